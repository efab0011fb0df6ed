/*
 * Rewrites an equation's linear text step by step: powers on a function name move outside the
 * call, logarithms to a base become quotients, minus signs become products, and value markers
 * become parentheses. The first two steps find their pieces by matching parentheses and leave a
 * form alone when a pair they need is not closed. The markers go last, because the minus step
 * reads them to spare the signs inside values.
 */
#include "CalculatorText.h"

#include "EngineMarkers.h"
#include "TextFunctions.h"

#include <QStringView>

namespace {

// The ")" that closes the "(" at the position; -1 when there is none or no "(" stands there.
int closingParenthesis(const QString &text, int position)
{
    // Callers pass positions counted on from an earlier match, which may lie past the end or on
    // another character.
    if (position < 0 || position >= text.size() || text.at(position) != QLatin1Char('('))
        return -1;
    return findMatchingParenthesis(text, position);
}

// Where the "^" of "(sin^(" and its kin stands, relative to the "(" at i; 0 for none.
int functionPowerOffset(const QString &text, int i)
{
    // Every form opens with "(".
    if (text.at(i) != QLatin1Char('('))
        return 0;
    const QStringView rest = QStringView(text).mid(i);
    for (const char16_t *name : {u"(sin^(", u"(cos^(", u"(tan^(", u"(cot^(", u"(sec^("}) {
        if (rest.startsWith(QStringView(name)))
            return 4;
    }
    return rest.startsWith(u"(cosec^(") ? 6 : 0;
}

// (sin^(2)*(x)) becomes ((sin(x))^(2)).
void applyFunctionsBeforePowers(QString &text)
{
    // Every form holds "^(", which most texts do not.
    if (!text.contains(QLatin1String("^(")))
        return;
    for (int i = 0; i < text.size(); ++i) {
        const int offset = functionPowerOffset(text, i);
        if (offset == 0 || closingParenthesis(text, i) < 0)
            continue;
        // For "(sin^(2)*(x))" at i = 0, p is 4 (the "^"), q is 7 and r is 11; q + 2 steps over the
        // ")" and the "*".
        const int p = i + offset;
        const int q = closingParenthesis(text, p + 1);
        const int r = q < 0 ? -1 : closingParenthesis(text, q + 2);
        if (q < 0 || r < 0)
            continue;
        // The scan goes on through the text just written, so a form nested in the argument or the
        // exponent still gets its turn.
        text = text.left(i) + QLatin1Char('(') + text.mid(i, p - i) + text.mid(q + 2, r - q - 2)
            + QLatin1String("))") + text.mid(p, q - p) + text.mid(r);
    }
}

// (log\(2)(x)) becomes (log(x))/(log(2)).
void rewriteLogarithmsToABase(QString &text)
{
    if (!text.contains(QLatin1String("(log\\(")))
        return;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('(') || !QStringView(text).mid(i).startsWith(u"(log\\(")
            || closingParenthesis(text, i) < 0)
            continue;
        // In "(log\(2)(x))" b is 7 and r is 10; the tail from r supplies the two ")" that close
        // "(log(2))".
        const int b = closingParenthesis(text, i + 5);
        const int r = b < 0 ? -1 : closingParenthesis(text, b + 1);
        if (b < 0 || r < 0)
            continue;
        text = text.left(i) + QLatin1String("(log") + text.mid(b + 1, r - b - 1)
            + QLatin1String("))/(log(") + text.mid(i + 6, b - i - 6) + text.mid(r);
    }
}

void writeMinusAsProduct(QString &text)
{
    // Only the minus signs change: the text between them is copied a run at a time, and a text
    // without one is left as it is.
    const QStringView view(text);
    QString result;
    qsizetype copied = 0;
    bool inQuotes = false;
    int valueDepth = 0;
    int equationTextDepth = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        switch (view.at(i).unicode()) {
        case u'"':
        case EngineMarker::TextRunOpen:
        case EngineMarker::TextRunClose:
            inQuotes = !inQuotes;
            break;
        case EngineMarker::ValueOpen:
            ++valueDepth;
            break;
        case EngineMarker::ValueClose:
            --valueDepth;
            break;
        case EngineMarker::EquationTextOpen:
            ++equationTextDepth;
            break;
        case EngineMarker::EquationTextClose:
            --equationTextDepth;
            break;
        case u'-':
        case 0x2014:
            // Outside quotes, values and equation text "a-b" becomes "a-1*b"; both depths must be
            // back at exactly 0.
            if (!inQuotes && valueDepth == 0 && equationTextDepth == 0) {
                // Each replaced sign adds two characters: for 40 characters the 53 reserved hold
                // six signs without growing.
                if (copied == 0 && result.isNull())
                    result.reserve(text.size() + text.size() / 4 + 3);
                result += view.mid(copied, i - copied);
                result += QLatin1String("-1*");
                copied = i + 1;
            }
            break;
        default:
            break;
        }
    }
    if (result.isNull())
        return;
    result += view.mid(copied);
    text = result;
}

} // namespace

QString calculatorTextFromLinear(QString text, bool minusAsProduct, bool rewriteFunctionForms)
{
    if (rewriteFunctionForms) {
        applyFunctionsBeforePowers(text);
        rewriteLogarithmsToABase(text);
    }
    if (minusAsProduct)
        writeMinusAsProduct(text);
    // With minusAsProduct, a marked -5 followed by -2 ends as "(-5)-1*2".
    text.replace(QChar(EngineMarker::ValueOpen), QLatin1Char('('));
    text.replace(QChar(EngineMarker::ValueClose), QLatin1Char(')'));
    return text;
}
