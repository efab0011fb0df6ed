/*
 * Sets up an evaluator and turns a linear text into a program ready to run. Both constructors fill
 * the function table and the equation options before any text is compiled. Building a program then
 * compiles the text and runs the passes over the result in a fixed order.
 */
#include "WzEvaluator.h"

#include "EvaluatorFunctionNames.h"
#include "EvaluatorOpcodes.h"
#include "FunctionTable.h"

WzEvaluator::WzEvaluator()
{
    buildFunctionTable();
    prepareEquationOptions();
}

WzEvaluator::WzEvaluator(bool useDegrees, int displayType, int dp, bool primeSurds)
    : useDegrees(useDegrees)
    , dp(dp)
    , primeSurds(primeSurds)
    , displayType(displayType)
{
    buildFunctionTable();
    prepareEquationOptions();
}

WzEvaluator::~WzEvaluator() = default;

// Replaces only these four settings; the compiled program and the function table stay as they are.
void WzEvaluator::setOptions(bool newUseDegrees, int newDisplayType, int newDp, bool newPrimeSurds)
{
    useDegrees = newUseDegrees;
    displayType = newDisplayType;
    dp = newDp;
    primeSurds = newPrimeSurds;
}

void WzEvaluator::prepareEquationOptions()
{
    // The parse must set the evaluator's function names upright and whole, so style 7 takes them
    // from the evaluator's own list.
    setStyle7FunctionNamesSource(&defaultFunctionNames);
    m_equationOptions.setDefaults(7);
}

void WzEvaluator::buildFunctionTable()
{
    m_functions.clear();
    m_functionPairs.clear();
    const auto rows = functionTableRows();
    m_functions.reserve(qsizetype(rows.size()));
    m_functionPairs.reserve(qsizetype(rows.size()));
    for (const FunctionRow &row : rows) {
        m_functions.append(WzFunctionEntry(
            QString::fromUtf16(row.upperName), QString::fromUtf16(row.code), row.opcode));
        // Packs the first two capitals into one number, at the same index as the entry above: "SI"
        // gives 18 * 26 + 8 = 476.
        m_functionPairs.append((row.upperName[0] - u'A') * 26 + (row.upperName[1] - u'A'));
    }
}

int WzEvaluator::lookupFunction(const QString &word) const
{
    return wordOpcode(word);
}

bool WzEvaluator::buildProgram(const QString &linearText)
{
    m_linearText = linearText;
    // A nonzero compile result skips the second test. On false the new text is already stored, but
    // none of the passes below has run.
    if (compile(linearText, m_program) != 0 || !isEvaluable())
        return false;
    insertDefaultArguments();
    cutOutSubPrograms();
    toPostfix(m_program, true);
    removeNoOps(m_program);
    return true;
}
