/*
 * Runs the opcodes that change how a value is shown rather than what it is worth, along with
 * simplification, comparison signs and letter case. executeDisplayForm handles the rounding forms
 * itself and passes other opcodes to executeExactForm and then executeTextFunction. Each handler
 * pops its operands into the shared work values, topmost first, and pushes one result. A false
 * return means that no operand was popped, so the opcode can still be offered to another family.
 */
#include "WzEvaluator.h"

#include "CalcForms.h"
#include "CalcSimplify.h"
#include "EngineMarkers.h"
#include "EvaluatorOpcodes.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <QtMath>

#include <climits>

namespace {

// An absolute margin, not scaled to the operands: 1e-9 and 5e-9 compare as equal.
constexpr double kTolerance = 1e-8;

// Decimal places as asked for, truncated toward zero; beyond int, the nearest int, since how
// many places print is the value text's own bound.
int placesOf(double value)
{
    // Both tests are negated so that a NaN, which fails every comparison, ends here as INT_MIN
    // instead of reaching the cast, which is undefined for values outside int. In range, 2.9 gives
    // 2 and -2.9 gives -2.
    if (!(value > double(INT_MIN)))
        return INT_MIN;
    if (!(value < double(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(value);
}

struct RoundingForm
{
    int opcode;
    int form;
};

constexpr RoundingForm kRoundingForms[] = {
    {Opcode::Round, CalcForm::Rounded},
    {Opcode::Fix, CalcForm::FixedDecimals},
    {Opcode::Scientific, CalcForm::Scientific},
    {Opcode::SignificantFigures, CalcForm::SignificantFigures},
};

// Returns -1 for an opcode outside the table; the caller tests for >= 0, so a form listed there
// must not be negative.
int roundingFormOf(int opcode)
{
    for (const RoundingForm &entry : kRoundingForms) {
        if (entry.opcode == opcode)
            return entry.form;
    }
    return -1;
}

// One text, read back as a text run so that the locale's list separator (";" in German) does
// not split it into a list.
void setTextRun(WzCalcValue &value, const QString &text)
{
    value.setFromText(QChar(EngineMarker::TextRunOpen) + text + QChar(EngineMarker::TextRunClose));
}

} // namespace

bool WzEvaluator::executeDisplayForm(int opcode)
{
    const int roundingForm = roundingFormOf(opcode);
    if (roundingForm >= 0) {
        // The number of places is on top of the stack and the value to show lies beneath it.
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        m_work2.setDisplayForm(roundingForm, true);
        m_work2.setDecimalPlaces(placesOf(m_work1.toDouble()));
        pushValue(m_work2);
        m_formFixed = true;
        return true;
    }
    if (opcode == Opcode::Decimal) {
        m_work1.assign(popValue());
        m_work1.setDisplayForm(CalcForm::Rounded, true);
        m_work1.setDecimalPlaces(6);
        pushValue(m_work1);
        m_formFixed = true;
        return true;
    }
    return executeExactForm(opcode) || executeTextFunction(opcode);
}

bool WzEvaluator::executeExactForm(int opcode)
{
    // This first switch decides before anything is popped, so an opcode of another family leaves
    // the stack untouched.
    switch (opcode) {
    case Opcode::Exact:
    case Opcode::Unsimplified:
    case Opcode::Mixed:
    case Opcode::ToEnglish:
    case Opcode::ToEnglishCapitalised:
    case Opcode::ToRoman:
    case Opcode::Binary:
    case Opcode::Hexadecimal:
        break;
    case Opcode::Simplify:
        m_work1.assign(popValue());
        CalcSimplify::simplify(m_work1);
        pushValue(m_work1);
        return true;
    // The top operand is the result to give and the one beneath is the value tested. The result
    // becomes an empty text when simplify returns false for that value; the simplified value
    // itself is dropped.
    case Opcode::IfNotSimple:
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        if (!CalcSimplify::simplify(m_work2))
            m_work1.setFromText(QString());
        pushValue(m_work1);
        return true;
    default:
        return false;
    }

    m_work1.assign(popValue());
    const int form = m_work1.displayForm();
    // A value shown exactly stays exact under the word and numeral forms.
    const bool wordsKeepExact = CalcForm::isExact(form);
    switch (opcode) {
    case Opcode::Exact:
        // A value already in this form is pushed back as it is, without being simplified again.
        if (form != CalcForm::Exact) {
            m_work1.makeExact();
            CalcSimplify::simplify(m_work1);
            m_work1.setDisplayForm(CalcForm::Exact, true);
        }
        break;
    case Opcode::Unsimplified:
    case Opcode::Mixed: {
        const int target
            = opcode == Opcode::Mixed ? CalcForm::MixedNumber : CalcForm::ExactUnsimplified;
        if (form != target) {
            m_work1.makeExact();
            m_work1.setDisplayForm(target, true);
        }
        break;
    }
    case Opcode::ToEnglish:
        if (!wordsKeepExact)
            m_work1.setDisplayForm(CalcForm::Words, true);
        break;
    case Opcode::ToEnglishCapitalised:
        if (!wordsKeepExact)
            m_work1.setDisplayForm(CalcForm::CapitalisedWords, true);
        break;
    case Opcode::ToRoman:
        if (!wordsKeepExact)
            m_work1.setDisplayForm(CalcForm::Roman, true);
        break;
    case Opcode::Binary:
        m_work1.setDisplayForm(CalcForm::Binary, true);
        break;
    // Only Hexadecimal can arrive here, because the first switch lets through just the opcodes
    // named there. An opcode added to that list needs its own case here, or it will be shown as
    // hexadecimal.
    default:
        m_work1.setDisplayForm(CalcForm::Hexadecimal, true);
        break;
    }
    pushValue(m_work1);
    m_formFixed = true;
    return true;
}

bool WzEvaluator::executeTextFunction(int opcode)
{
    switch (opcode) {
    case Opcode::Compare:
    case Opcode::CompareOrEqual: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        // The top operand is the right-hand side: with 2 pushed before 3, a is 2 and b is 3, and
        // the sign is "less than", written as an HTML entity.
        const double b = m_work1.toDouble();
        const double a = m_work2.toDouble();
        const bool orEqual = opcode == Opcode::CompareOrEqual;
        // Two values that are neither equal nor ordered (a NaN) give the second one unchanged.
        if (qAbs(a - b) <= kTolerance)
            setTextRun(m_work1, QStringLiteral("="));
        else if (a < b)
            setTextRun(m_work1, orEqual ? QStringLiteral("&lt;=") : QStringLiteral("&lt;"));
        else if (a > b)
            setTextRun(m_work1, orEqual ? QStringLiteral("&gt;=") : QStringLiteral("&gt;"));
        pushValue(m_work1);
        m_formFixed = true;
        return true;
    }
    case Opcode::ToUpper:
    case Opcode::ToLower:
        m_work1.assign(popValue());
        // A value that is not text passes through unchanged.
        if (m_work1.isTextKind()) {
            const QString text = m_work1.toText(false);
            m_work1.setFromText(opcode == Opcode::ToUpper ? text.toUpper() : text.toLower());
        }
        pushValue(m_work1);
        return true;
    case Opcode::Capitalise: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        if (m_work2.isTextKind()) {
            QString text = m_work2.toText(false);
            // The old markers go first because setTextRun puts a new pair around the result.
            removeEngineMarkers(text);
            setTextRun(m_work2, capitalizeWords(text, m_work1.toDouble() != 0.0));
        }
        pushValue(m_work2);
        return true;
    }
    default:
        return false;
    }
}
