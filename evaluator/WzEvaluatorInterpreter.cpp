/*
 * Runs the compiled program as a stack machine. execute resets the state of the run, passes each
 * instruction to executeInstruction, pops the final value and lets finishResult give it its
 * display form and text. Constants are pushed directly; other opcodes go from family to family
 * until one accepts them. The families share the stack, the work values m_work1 to m_work3 and the
 * flag m_undefinedResult. evaluate sets useDegrees and m_resultTextFollows before a run and
 * collects a postponed text after it.
 */
#include "WzEvaluator.h"

#include "CalcForms.h"
#include "DisplayType.h"
#include "CalcSimplify.h"
#include "EngineMarkers.h"
#include "EvaluatorOpcodes.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <QtMath>

#include <utility>

namespace {

constexpr double kTolerance = 1e-8;
// Radians per degree as the angle mode has always used it.
constexpr double kDegreeFactor = 1.0 / 57.29577951;

// Also the truth test of the logic opcodes: a number within 1e-8 of 0 is false and any other, such
// as -3, is true.
bool isZero(double value)
{
    return qAbs(value) <= kTolerance;
}

bool isOne(double value)
{
    return qAbs(value - 1.0) <= kTolerance;
}

// Letters other than X, brackets and separators that survive compilation, the no-op, and the
// function names that leave their argument as it is.
bool isIgnored(int opcode)
{
    if (opcode >= 2 && opcode <= 14)
        return true;
    // An opcode accepted here counts as handled and leaves the stack alone, so the argument of
    // such a function name simply remains as its result. This test runs before the families, so a
    // number added here hides any family's case for the same opcode.
    switch (opcode) {
    case 29:
    case 30:
    case 42:
    case 47:
    case 53:
    case 54:
    case 55:
    case 56:
    case 58:
    case 59:
    case 62:
    case 63:
    case 67:
    case 68:
    case 69:
    case 70:
    case 72:
    case 73:
    case 74:
    case 80:
    case 93:
    case 123:
        return true;
    default:
        return false;
    }
}

void removeAll(QString &text, std::initializer_list<char16_t> markers)
{
    for (const char16_t marker : markers)
        text.remove(QChar(marker));
}

} // namespace

// An empty stack gives an error value instead of an invalid access, so an operator with a missing
// operand can still run. Add relies on this for a leading plus sign.
WzCalcValue WzEvaluator::popValue()
{
    if (m_stack.isEmpty()) {
        WzCalcValue error;
        error.m_error = true;
        return error;
    }
    return m_stack.takeLast();
}

void WzEvaluator::pushNumber(double value)
{
    m_stack.append(WzCalcValue(value));
}

void WzEvaluator::pushValue(const WzCalcValue &value)
{
    m_stack.append(value);
}

// Leaves a number on the stack for the opcodes that follow. The flag belongs to the run and not to
// this number, so finishResult can still report the result as undefined after later arithmetic has
// changed the number beyond recognition.
void WzEvaluator::pushUndefinedNumber()
{
    m_undefinedResult = true;
    pushNumber(undefinedNumber);
}

// Like pushUndefinedNumber, but the pushed value carries the error mark itself, so an opcode that
// pops it can test for it.
void WzEvaluator::pushErrorValue()
{
    m_undefinedResult = true;
    WzCalcValue error;
    error.m_error = true;
    m_stack.append(error);
}

// A full run of the program already built, with x put in for the letter X. It resets the stack and
// the flags, and finishResult goes through its text handling again, so a caller that needs the
// earlier result text must take it first.
double WzEvaluator::numericValueAt(double x)
{
    return execute(x).toDouble();
}

// Needs a built program. evaluate passes 0 for x, while numericValueAt passes the point it is
// asked for.
WzCalcValue WzEvaluator::execute(double x)
{
    // The work values are members and outlive a run, so a display form left by the previous one is
    // taken off first.
    for (WzCalcValue *work : {&m_work1, &m_work2, &m_work3})
        work->setDisplayForm(CalcForm::ExactUnsimplified, false);
    m_undefinedResult = false;
    m_formFixed = false;
    // Reading the request also clears it, so it holds for one run only; a later run that nobody
    // announced writes its text itself.
    const bool deferText = std::exchange(m_resultTextFollows, false);
    m_resultTextPending = false;
    // Values left from an earlier run would serve as operands here, or make finishResult report an
    // error, as it expects an empty stack.
    m_stack.clear();
    // Fixed once for the whole run, so useDegrees has to be set before execute is called.
    m_angleFactor = useDegrees ? kDegreeFactor : 1.0;

    for (int i = 0; m_program.opcodeAt(i) != Opcode::None; ++i)
        executeInstruction(i, x);

    // A well-formed program leaves exactly one value. Whatever remains below it is checked in
    // finishResult.
    WzCalcValue result = popValue();
    finishResult(result, deferText);
    return result;
}

void WzEvaluator::executeInstruction(int i, double x)
{
    const int opcode = m_program.opcodeAt(i);
    switch (opcode) {
    case Opcode::LetterX:
        pushNumber(x);
        return;
    case Opcode::Number:
    case Opcode::SubProgramReference:
        pushNumber(m_program.valueAt(i));
        return;
    case Opcode::Pi:
        pushNumber(3.141592653589793);
        return;
    case Opcode::NumberE:
        pushNumber(2.718281828459045);
        return;
    case Opcode::ImaginaryUnit:
        pushValue(WzCalcValue::imaginaryUnit());
        return;
    case Opcode::TextLiteral:
    case Opcode::QuotedTextLiteral:
    case Opcode::ProtectedTextLiteral:
    case Opcode::PlainTextLiteral:
        pushTextLiteral(opcode, m_program.textAt(i));
        return;
    case Opcode::Power:
        opPower();
        return;
    default:
        break;
    }
    // The first family to return true ends the chain. A family must therefore return false only
    // while the stack is still as it found it, or the next one would pop the wrong operands.
    if (isIgnored(opcode) || executeArithmetic(opcode) || executeRelationOrLogic(opcode)
        || executeElementary(opcode) || executeTrigonometric(opcode) || executeNumberTheory(opcode)
        || executeDisplayForm(opcode) || executeListOrSet(opcode) || executeStatistics(opcode)
        || executeChemistry(opcode) || executeSubProgram(opcode))
        return;
    // An opcode that no family knows does nothing.
}

// Markers already in the text are removed before one fresh pair is put around it, so that runs
// never nest. The pair records which kind of literal it was, and a plain literal gets none. Only a
// TextLiteral can end up as a number.
void WzEvaluator::pushTextLiteral(int opcode, const QString &instructionText)
{
    using namespace EngineMarker;
    QString text = instructionText;
    switch (opcode) {
    case Opcode::TextLiteral: {
        removeAll(text,
            {TextRunOpen, TextRunClose, ValueOpen, ValueClose, DataBlockOpen, DataBlockClose});
        // The long dash becomes a hyphen before the text is tried as a number, so that it can be
        // read as a minus sign.
        text.replace(QChar(u'\u2014'), QStringLiteral("-"));
        text.remove(QChar(Dropped));
        // The quotes are dropped only in this copy, which is tried as a number. If that fails, the
        // text is stored with its quotes.
        QString unquoted = text;
        unquoted.remove(u'"');
        const WzCalcValue parsed(unquoted);
        if (parsed.allNumeric()) {
            pushValue(parsed);
            return;
        }
        m_work1.setFromText(QChar(TextRunOpen) + text + QChar(TextRunClose));
        break;
    }
    case Opcode::QuotedTextLiteral:
        removeAll(text, {TextRunOpen, TextRunClose, EquationTextOpen, EquationTextClose, Dropped});
        text.replace(QChar(u'\u2014'), QStringLiteral("-"));
        m_work1.setFromText(QChar(EquationTextOpen) + text + QChar(EquationTextClose));
        break;
    case Opcode::ProtectedTextLiteral:
        removeAll(text, {TextRunOpen, TextRunClose, ProtectedOpen, ProtectedClose, Dropped});
        m_work1.setFromText(QChar(ProtectedOpen) + text + QChar(ProtectedClose));
        break;
    default:
        removeAll(text,
            {TextRunOpen, TextRunClose, EquationTextOpen, EquationTextClose, ValueOpen, ValueClose,
                DataBlockOpen, DataBlockClose, Dropped});
        m_work1.setFromText(text);
        break;
    }
    pushValue(m_work1);
}

// The right operand is on top of the stack and lands in m_work1. Divide and subtract therefore
// pass m_work2 first: 7 - 2 pops 2, then 7, and computes 7 - 2 = 5.
bool WzEvaluator::executeArithmetic(int opcode)
{
    switch (opcode) {
    case Opcode::Multiply:
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        pushValue(WzCalcValue::multiply(m_work1, m_work2));
        return true;
    case Opcode::Divide: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        const double divisor = m_work1.toDouble();
        if (m_work1.m_elements.size() <= 1
            && (divisor == 0.0 || qAbs(divisor) >= undefinedMarkerBound))
            pushUndefinedNumber();
        else
            pushValue(WzCalcValue::divide(m_work2, m_work1));
        return true;
    }
    case Opcode::Add:
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        // A missing left operand counts as 0, so a leading plus sign adds nothing.
        if (m_work2.isUndefined())
            m_work2.assign(WzCalcValue(0.0));
        pushValue(WzCalcValue::add(m_work1, m_work2));
        return true;
    case Opcode::Subtract:
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        pushValue(WzCalcValue::subtract(m_work2, m_work1));
        return true;
    default:
        return false;
    }
}

bool WzEvaluator::executeRelationOrLogic(int opcode)
{
    switch (opcode) {
    case Opcode::Greater:
    case Opcode::GreaterOrEqual:
    case Opcode::Less:
    case Opcode::LessOrEqual:
    case Opcode::Equal:
    case Opcode::NotEqual:
    case Opcode::And:
    case Opcode::Or:
    case Opcode::Nor:
    case Opcode::Xor: {
        // Relations see each operand as one double, the right one popped first. The outcome is
        // pushed as 1 or 0, which the logic opcodes and If read back as a truth value.
        const double b = popValue().toDouble();
        const double a = popValue().toDouble();
        bool truth = false;
        switch (opcode) {
        case Opcode::Greater:
            truth = a > b;
            break;
        case Opcode::GreaterOrEqual:
            truth = a >= b;
            break;
        case Opcode::Less:
            truth = a < b;
            break;
        case Opcode::LessOrEqual:
            truth = a <= b;
            break;
        case Opcode::Equal:
            // The tolerance absorbs rounding: 0.1 + 0.2 differs from 0.3 by about 5e-17 and still
            // counts as equal.
            truth = qAbs(a - b) <= kTolerance;
            break;
        case Opcode::NotEqual:
            truth = qAbs(a - b) > kTolerance;
            break;
        case Opcode::And:
            truth = !isZero(a) && !isZero(b);
            break;
        case Opcode::Or:
            truth = !isZero(a) || !isZero(b);
            break;
        // nor is "not or": true only when both operands are zero.
        case Opcode::Nor:
            truth = isZero(a) && isZero(b);
            break;
        default:
            truth = (isOne(b) && isZero(a)) || (isZero(b) && isOne(a));
            break;
        }
        pushNumber(truth ? 1.0 : 0.0);
        return true;
    }
    case Opcode::Not:
        pushNumber(isZero(popValue().toDouble()) ? 1.0 : 0.0);
        return true;
    case Opcode::If:
        // The arguments come off in reverse: the value for false, the value for true, then the
        // condition. With 0, 5 and 7 pushed in that order the condition is 0 and 7 is the result.
        // Both values were computed before this opcode runs, so neither branch is skipped.
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        m_work3.assign(popValue());
        pushValue(isZero(m_work3.toDouble()) ? m_work1 : m_work2);
        return true;
    default:
        return false;
    }
}

// Chooses the display form, writes or postpones the result text, and last turns a failed run into
// an error value. The failure step must stay at the end because the steps before it still need the
// elements that it clears.
void WzEvaluator::finishResult(WzCalcValue &result, bool deferText)
{
    QString text = m_linearText;
    text.remove(u'{');
    text.remove(u'}');
    removeEngineMarkers(text);
    result.m_text = text;

    const int form = result.displayForm();
    // A result that is text, or whose form an opcode has fixed, skips the display type altogether.
    if (m_formFixed || form == CalcForm::Text || form == CalcForm::QuotedText
        || form == CalcForm::NonArithmetic) {
        m_resultText = result.toText(primeSurds);
        // A fixed form keeps a defined result defined; an undefined one stays undefined.
        if (!result.isUndefined())
            m_undefinedResult = false;
    } else {
        // A number form holds no bounds: an interval takes the value it counts by, its
        // midpoint, before the display type gives it one, or it would show its empty
        // coefficient.
        if (isDisplayType(displayType)) {
            for (QList<WzCalcNumber> *list : {&result.m_elements, &result.m_yElements}) {
                for (WzCalcNumber &number : *list) {
                    // An interval from 2 to 4 gets the coefficient 3. The y values of paired data
                    // are treated the same way.
                    if (number.isInterval())
                        number.m_coefficient = (number.m_lower + number.m_upper) * 0.5;
                }
            }
        }
        result.setDecimalPlaces(dp);
        switch (DisplayType(displayType)) {
        case DisplayType::Decimal:
            // A current-year result keeps its form under the decimal display; the other types
            // named here replace it.
            if (form != CalcForm::CurrentYear)
                result.setDisplayForm(CalcForm::Decimal, false);
            break;
        case DisplayType::Rounded:
            result.setDisplayForm(CalcForm::Rounded, false);
            break;
        case DisplayType::Fixed:
            result.setDisplayForm(CalcForm::FixedDecimals, false);
            break;
        case DisplayType::Scientific:
            result.setDisplayForm(CalcForm::Scientific, false);
            break;
        case DisplayType::Exact:
            result.setDisplayForm(CalcForm::Exact, false);
            // Fractions are looked for before simplifying, so that the simplifier works on them.
            // ExactUnsimplified does the first step and leaves out the second.
            result.exactFractions();
            CalcSimplify::simplify(result);
            break;
        case DisplayType::SignificantFigures:
            result.setDisplayForm(CalcForm::SignificantFigures, false);
            break;
        case DisplayType::ExactUnsimplified:
            result.setDisplayForm(CalcForm::ExactUnsimplified, false);
            result.exactFractions();
            break;
        default:
            break;
        }
        // Writing the text costs as much as the run of a short program; evaluate mostly writes an
        // exact form instead. Only a result that stays as it is now can wait.
        if (deferText && !m_undefinedResult && m_stack.isEmpty()) {
            // A copy is kept because evaluate goes on to change the returned value, for example
            // its source text. It asks the copy for the text only if it has not written an exact
            // form itself.
            m_pendingResult = result;
            m_resultTextPending = true;
        } else {
            m_resultText = result.toText(primeSurds);
        }
    }

    // The power's marker is a number only to the opcodes that test for it; shown, it would read
    // as a huge value, so such a result is shown as the undefined value it becomes below.
    const bool powerMarkerShown
        = m_undefinedResult && !result.m_elements.isEmpty() && result.toDouble() == powerMarker;
    // A run fails if an opcode flagged it or if operands are left over, as when two numbers are
    // pushed and no operator joins them. The value loses its elements and becomes an error, but
    // the text written above stays, except for the power marker, whose text is written again from
    // the emptied value.
    if (m_undefinedResult || !m_stack.isEmpty()) {
        result.m_error = false;
        result.m_single = false;
        result.m_isDataSet = false;
        result.m_elements.clear();
        result.m_yElements.clear();
        result.m_bivariate = false;
        result.m_frequencyStyle = false;
        result.m_error = true;
        if (powerMarkerShown)
            m_resultText = result.toText(primeSurds);
    }
}
