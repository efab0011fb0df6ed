#include "WzEvaluator.h"

#include "EngineMarkers.h"
#include "EvaluatorOpcodes.h"
#include "NumberText.h"
#include "WzFunctionAnalyser.h"

#include <QtMath>

#include <algorithm>

namespace {

// Settings of the evaluators that run a function for fnmax, fnmin and fnval.
constexpr int kFunctionDisplayType = 0;
constexpr int kFunctionDecimals = 9;
constexpr int kScanRounds = 3;
constexpr double kScanDivisions = 30.0;
// A round visits at most 61 points (twice the last step's range in steps of a thirtieth); more
// means the step no longer moves x.
constexpr int kScanPointsPerRound = 128;

} // namespace

bool WzEvaluator::executeSubProgram(int opcode)
{
    switch (opcode) {
    case Opcode::FunctionMaximum:
        pushFunctionExtremum(true);
        return true;
    case Opcode::FunctionMinimum:
        pushFunctionExtremum(false);
        return true;
    case Opcode::FunctionMaximumValue:
        opFnMaxVal();
        return true;
    case Opcode::FunctionMinimumValue:
        opFnMinVal();
        return true;
    case Opcode::FunctionValue:
        opFnValue();
        return true;
    case Opcode::FunctionZero:
        opFnZero();
        return true;
    case Opcode::Evaluate:
        opEvaluate();
        return true;
    default:
        return false;
    }
}

bool WzEvaluator::hasSubProgram(double index) const
{
    // The index is a number on the stack, so anything may stand there; only a real index loads.
    return index >= 0.0 && index < double(m_program.subPrograms.size());
}

WzExecArray WzEvaluator::subProgramAt(double index) const
{
    return hasSubProgram(index) ? m_program.subProgram(int(index)) : WzExecArray();
}

void WzEvaluator::loadSubProgram(WzEvaluator &target, double index) const
{
    target.program().assign(subProgramAt(index));
    toPostfix(target.program(), true);
}

WzFunctionPoint WzEvaluator::scanExtremum(bool findMaximum)
{
    const double b = popValue().toDouble();
    const double a = popValue().toDouble();
    const double index = popValue().toDouble();
    WzFunctionPoint best {0.0, findMaximum ? -1e18 : 1e18};
    // Without a function every value would be undefined. A function inside a function is never
    // cut out, so this also keeps a nested analysis from building evaluators on every run.
    if (!hasSubProgram(index))
        return best;
    WzEvaluator function(useDegrees, kFunctionDisplayType, kFunctionDecimals, false);
    loadSubProgram(function, index);

    double hi = std::max(a, b);
    double lo = std::min(a, b);
    double range = hi - lo;
    if (qAbs(range) <= 1e-8)
        range = 1e-6;
    double x = lo;
    for (int round = 0; round < kScanRounds; ++round) {
        range /= kScanDivisions;
        for (int visited = 0; x <= hi && visited < kScanPointsPerRound; ++visited) {
            const double y = function.numericValueAt(x);
            if (!isUndefinedNumber(y) && (findMaximum ? y > best.y : y < best.y))
                best = {x, y};
            x += range;
        }
        lo = std::max(best.x - range, lo);
        hi = std::min(best.x + range, hi);
        x = lo;
    }
    return best;
}

void WzEvaluator::pushFunctionExtremum(bool findMaximum)
{
    const WzFunctionPoint best = scanExtremum(findMaximum);
    // Where the function has no defined value there is no position to give.
    if (best.y == (findMaximum ? -1e18 : 1e18))
        pushUndefinedNumber();
    else
        pushNumber(best.x);
}

template<typename Analysis>
void WzEvaluator::pushFunctionAnalysis(Analysis analysis, const WzCalcValue &withoutFunction)
{
    const double b = popValue().toDouble();
    const double a = popValue().toDouble();
    const double index = popValue().toDouble();
    // What the analysis of a function undefined everywhere gives, without the runs.
    if (!hasSubProgram(index)) {
        pushValue(withoutFunction);
        return;
    }
    WzFunctionAnalyser analyser(useDegrees);
    analyser.setProgram(subProgramAt(index));
    pushValue(analysis(analyser, a, b));
}

void WzEvaluator::opFnMaxVal()
{
    pushFunctionAnalysis(
        [](WzFunctionAnalyser &analyser, double a, double b) { return analyser.maxValue(a, b); },
        WzCalcValue(undefinedNumber));
    if (isUndefinedNumber(m_stack.constLast().toDouble()))
        m_undefinedResult = true;
}

void WzEvaluator::opFnMinVal()
{
    pushFunctionAnalysis(
        [](WzFunctionAnalyser &analyser, double a, double b) { return analyser.minValue(a, b); },
        WzCalcValue(undefinedNumber));
    if (isUndefinedNumber(m_stack.constLast().toDouble()))
        m_undefinedResult = true;
}

void WzEvaluator::opFnZero()
{
    pushFunctionAnalysis(
        [](WzFunctionAnalyser &analyser, double a, double b) {
            analyser.sampleFunction(a, b);
            return analyser.zeros();
        },
        WzCalcValue());
}

void WzEvaluator::opFnValue()
{
    const double x = popValue().toDouble();
    const double index = popValue().toDouble();
    if (!hasSubProgram(index)) {
        WzCalcValue error;
        error.m_error = true;
        pushValue(error);
        return;
    }
    WzEvaluator function(useDegrees, kFunctionDisplayType, kFunctionDecimals, false);
    loadSubProgram(function, index);
    pushValue(function.execute(x));
}

void WzEvaluator::opEvaluate()
{
    m_work1.assign(popValue());
    // A text that evaluates itself again would otherwise nest one evaluator per level.
    if (m_evaluateDepth >= maximumEvaluateDepth) {
        pushErrorValue();
        return;
    }
    QString text = m_work1.toText(false);
    text.remove(QChar(EngineMarker::EquationTextOpen));
    text.remove(QChar(EngineMarker::EquationTextClose));
    // A text typed in plain double quotes arrives as a text run; it is evaluated as its contents.
    if (text.size() >= 2 && text.front() == QChar(EngineMarker::TextRunOpen)
        && text.back() == QChar(EngineMarker::TextRunClose))
        text = text.mid(1, text.size() - 2);
    WzEvaluator inner(useDegrees, displayType, dp, primeSurds);
    inner.m_evaluateDepth = m_evaluateDepth + 1;
    pushValue(inner.evaluate(text, true));
}
