#pragma once

#include "Quenra.h"
#include "WzCalcValue.h"
#include "WzExecArray.h"
#include "WzFunctionEntry.h"
#include "WzQOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WzFunctionPoint;

// Turns an expression text into a value: the text is parsed by the equation parser and written
// out as linear calculator text, compiled into a program of opcodes (EvaluatorOpcodes.h),
// rearranged into postfix order by the passes, and run on a stack of values. Expensive to build
// (it holds an equation object with its tables), so an owner keeps one and reuses it; the
// function-analysis opcodes run their functions on temporary evaluators of their own.
//
// The compiler and the passes are in WzEvaluatorCompile.cpp and WzEvaluatorPasses.cpp, the
// take-out and put-back of protected parts in WzEvaluatorProtectedText.cpp, evaluate in
// WzEvaluatorEvaluate.cpp, the interpreter in WzEvaluatorInterpreter.cpp and power with the
// elementary functions in WzEvaluatorFunctions.cpp. Rounding, number theory and time are in
// WzEvaluatorNumberTheory.cpp, display forms and texts in WzEvaluatorDisplayForms.cpp, the list
// and set functions in WzEvaluatorLists.cpp, statistics and data sets in WzEvaluatorStatistics.cpp,
// the chemistry functions in WzEvaluatorChemistry.cpp, and the opcodes that run a sub-program or a
// text on an evaluator of their own in WzEvaluatorSubPrograms.cpp.
class WzEvaluator
{
public:
    // The four settings stay unset until setOptions.
    WzEvaluator();
    WzEvaluator(bool useDegrees, int displayType, int dp, bool primeSurds);
    ~WzEvaluator();

    WzEvaluator(const WzEvaluator &) = delete;
    WzEvaluator &operator=(const WzEvaluator &) = delete;

    void setOptions(bool useDegrees, int displayType, int dp, bool primeSurds);

    // Evaluates one expression text; sets the linear text, the program and m_resultText. A text
    // that does not compile or holds a word that is not run becomes the value read from the text.
    WzCalcValue evaluate(QString text, bool formatResult);

    // The interpreter: runs m_program with x as the value of the letter X and leaves the display
    // text in m_resultText.
    WzCalcValue execute(double x);
    double numericValueAt(double x);
    WzCalcValue popValue();
    void pushNumber(double value);
    void pushValue(const WzCalcValue &value);

    // The number a power stores when it has no real value or leaves the range of doubles; any
    // magnitude from undefinedMarkerBound up counts as undefined in a division.
    static constexpr double powerMarker = 1000000000001.5;
    static constexpr double undefinedMarkerBound = 1000000000001.1;

    // Vocabulary.
    void buildFunctionTable();
    const QList<WzFunctionEntry> &functions() const { return m_functions; }
    // The opcode of one word or operator group, compared whole and case-sensitively; 0 when
    // unknown.
    int lookupFunction(const QString &word) const;

    // Compiling: the program's instructions are replaced by the infix program of the linear
    // text, and it starts without sub-programs. 0 on success, otherwise the position (at least 1)
    // in the prepared text at which the error was found.
    int compile(QString text, WzExecArray &program);

    // The passes over m_program, in the order evaluate runs them.
    bool isEvaluable() const;
    void insertDefaultArguments();
    void insertDefaultArgument(int i, int opcode);
    void cutOutSubPrograms();
    static void toPostfix(WzExecArray &program, bool mapYToX);
    static void removeNoOps(WzExecArray &program);

    // Compiles the linear text into m_program and runs the passes, ready to execute; false when
    // the text does not compile or the program is one that is not run.
    bool buildProgram(const QString &linearText);

    WzExecArray &program() { return m_program; }
    const WzExecArray &program() const { return m_program; }
    const QString &linearText() const { return m_linearText; }

    // Protected parts of an expression: each part with its markers becomes a placeholder
    // character and is kept in the returned list; putting back replaces the placeholders, the
    // last one first, by marker + part + marker.
    static QStringList extractLiteralText(QString &text);
    static void restoreLiteralText(QString &text, QStringList parts);
    static QStringList extractProtectedText(QString &text);
    static void restoreProtectedText(QString &text, QStringList parts);
    static QStringList extractDataBlocks(QString &text);
    static void restoreDataBlocks(QString &text, QStringList parts);
    // extractQuotedStrings (TextFunctions.h), which leaves a text without quotes or text runs as
    // it is.
    static QStringList extractQuotedText(QString &text);
    // Removes every "</span>" and every opening span tag.
    static void stripSpanTags(QString &text);

    // Settings.
    bool useDegrees = false;
    qint32 dp = -1;
    bool primeSurds = false;
    qint32 displayType = 0;

    // The display text of the last result; callers read it.
    QString m_resultText;

    // How deeply evaluate may nest inside itself: an evaluated text may call evaluate again.
    static constexpr int maximumEvaluateDepth = 8;

    // The sub-program opcodes: each pops its operands and pushes one value.
    WzFunctionPoint scanExtremum(bool findMaximum);
    void opFnMaxVal();
    void opFnMinVal();
    void opFnValue();
    void opFnZero();
    void opEvaluate();

private:
    void prepareEquationOptions();

    // The interpreter's parts: one opcode of each family, true when the family handles it.
    void executeInstruction(int i, double x);
    bool executeArithmetic(int opcode);
    bool executeRelationOrLogic(int opcode);
    void pushTextLiteral(int opcode, const QString &text);
    bool executeElementary(int opcode);
    bool executeTrigonometric(int opcode);
    bool executeSubProgram(int opcode);
    void pushFunctionExtremum(bool findMaximum);
    bool hasSubProgram(double index) const;
    WzExecArray subProgramAt(double index) const;
    void loadSubProgram(WzEvaluator &target, double index) const;
    template<typename Analysis>
    void pushFunctionAnalysis(Analysis analysis, const WzCalcValue &withoutFunction);
    void opPower();
    // Rounding, number theory, quadratics and time (WzEvaluatorNumberTheory.cpp).
    bool executeNumberTheory(int opcode);
    bool executeRounding(int opcode);
    bool executeFactorials(int opcode);
    bool executeDivisors(int opcode);
    bool executeWholeNumberTests(int opcode);
    bool executeQuadratics(int opcode);
    bool executeTimeOfDay(int opcode);
    void pushNumberOrUndefined(double value);
    // Display forms, simplification, relation texts and case (WzEvaluatorDisplayForms.cpp).
    bool executeDisplayForm(int opcode);
    bool executeExactForm(int opcode);
    bool executeTextFunction(int opcode);
    bool executeListOrSet(int opcode);
    void opMinimumOrMaximum(bool maximum);
    void opUnion();
    bool executeStatistics(int opcode);
    bool executeChemistry(int opcode);
    void opCompound();
    void opCharge();
    void opMolarMass();
    void opNeed();
    void opName();
    void pushUndefinedNumber();
    void pushErrorValue();
    // Gives the result its text and display form and writes m_resultText; with deferText, the
    // text of a defined result goes to m_pendingResult instead, for evaluate to write when it
    // does not write a text of its own.
    void finishResult(WzCalcValue &result, bool deferText);
    void replaceFunctionNames(QString &text) const;

    QString m_linearText;
    WzExecArray m_program;
    bool m_undefinedResult = false;
    double m_angleFactor = 1.0;
    WzCalcValue m_work1;
    WzCalcValue m_work2;
    WzCalcValue m_work3;
    bool m_negativeExponent = false;
    bool m_negativeBase = false;
    Quenra m_equation;
    WzQOptions m_equationOptions;
    bool m_formFixed = false;
    // Set by evaluate before it runs a program whose result it may write in an exact form itself;
    // the run it starts takes and clears it, so a nested evaluation does not see it.
    bool m_resultTextFollows = false;
    // The result whose text finishResult left to evaluate.
    bool m_resultTextPending = false;
    WzCalcValue m_pendingResult;
    QList<WzFunctionEntry> m_functions;
    // The first two capitals of each function's name as one number, 26 * first + second, in
    // table order: the compiler tests them against the pairs of the text.
    QList<int> m_functionPairs;
    QList<WzCalcValue> m_stack;
    // The number of evaluate opcodes this evaluator runs inside.
    int m_evaluateDepth = 0;
};
