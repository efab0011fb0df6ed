#include "WzEvaluator.h"

#include "CalcForms.h"
#include "DisplayType.h"
#include "EngineMarkers.h"
#include "EvaluatorLogging.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <utility>

namespace {

// Texts copied out of the rich-text editor carry its style sheet; they are never expressions.
bool isRichText(const QString &text)
{
    return text.contains(u"white-space: pre-wrap;")
        || text.contains(u"{ height: 1px; border-width: 0; }") || text.contains(u"{ content:");
}

QString withoutBraces(QString text)
{
    text.remove(u'{');
    text.remove(u'}');
    return text;
}

// Each placeholder becomes its quoted text as a text run; substituteRunsFromList adds the run
// markers itself, so the texts go in as they were taken out (wrapped twice, a run would read as
// two empty runs around its text, and "Al3+" would be parsed as mathematics).
void restoreQuotedRuns(QString &text, const QStringList &quoted)
{
    substituteRunsFromList(text, quoted, QChar(EngineMarker::QuotedString));
}

} // namespace

WzCalcValue WzEvaluator::evaluate(QString text, bool formatResult)
{
    if (isRichText(text))
        return WzCalcValue(undefinedNumber);
    if (text.size() > 10)
        qCDebug(wzEvaluator) << "Evaluating" << text;

    WzCalcValue result;
    stripSpanTags(text);
    // Most expressions hold neither entities nor quotes, and each search would walk the text.
    if (text.contains(u'&')) {
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    }
    if (text.contains(u'"')) {
        text.replace(QStringLiteral("!\""), QString(QChar(EngineMarker::EquationTextOpen)));
        text.replace(QStringLiteral("\"!"), QString(QChar(EngineMarker::EquationTextClose)));
    }

    const QString sourceText = text;

    text.remove(QChar(EngineMarker::KeptSpace));
    const QStringList dataBlocks = extractDataBlocks(text);
    const QStringList literals = extractLiteralText(text);
    const QStringList protectedParts = extractProtectedText(text);
    QStringList quoted = extractQuotedText(text);
    text = text.toLower();
    restoreQuotedRuns(text, quoted);

    m_equation.Set(text, m_equationOptions, nullptr, true);
    const bool minusAsProduct = !text.contains(QChar(EngineMarker::SecondListSeparator))
        && !text.contains(QChar(EngineMarker::DataBlockOpen));
    QString linear = m_equation.toCalculatorText(minusAsProduct);
    m_equation.clear();

    restoreProtectedText(linear, protectedParts);
    restoreLiteralText(linear, literals);
    restoreDataBlocks(linear, dataBlocks);
    quoted = extractQuotedText(linear);
    // The degree mark switches degrees on for this expression only: an owner that evaluates
    // several expressions with one evaluator would otherwise see later ones change meaning.
    const bool degreeMark = linear.contains(u'`');
    linear.remove(u'`');
    restoreQuotedRuns(linear, quoted);

    if (!buildProgram(linear)) {
        // A value that ran takes its source text after the run, which replaces any text before.
        result.setSourceText(sourceText);
        result.setText(sourceText);
        // Text that was not run is reported as such: it keeps its source text but is never
        // read as a number that nothing computed.
        if (result.allNumeric() && !result.m_elements.isEmpty()) {
            result.m_elements.clear();
            result.m_yElements.clear();
            result.m_single = false;
            result.m_error = true;
        }
        m_resultText = withoutBraces(sourceText);
        return result;
    }

    const bool savedDegrees = useDegrees;
    if (degreeMark)
        useDegrees = true;
    m_resultTextFollows = formatResult
        && (isDisplayType(displayType, DisplayType::Exact)
            || isDisplayType(displayType, DisplayType::ExactUnsimplified));
    result.assign(execute(0.0));
    const bool textPending = std::exchange(m_resultTextPending, false);
    useDegrees = savedDegrees;
    result.setSourceText(sourceText);

    if (sourceText.size() == 1 && !(sourceText[0] >= u'0' && sourceText[0] <= u'9')
        && sourceText != u"e")
        result.setText(sourceText);
    // A result whose form an opcode fixed (grouped data, a chosen display form) keeps it: the
    // exact display types would otherwise rewrite a list whose own flags they cannot see.
    const bool exact = isDisplayType(displayType, DisplayType::Exact);
    if (formatResult && (exact || isDisplayType(displayType, DisplayType::ExactUnsimplified))
        && !m_formFixed && result.allNumeric() && result.takesDisplayType()) {
        result.makeExact();
        result.setDisplayForm(exact ? CalcForm::Exact : CalcForm::ExactUnsimplified, false);
        m_resultText = result.toText(false);
    } else if (textPending) {
        m_resultText = m_pendingResult.toText(primeSurds);
    }
    return result;
}
