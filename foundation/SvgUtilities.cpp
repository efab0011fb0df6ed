/*
 * Edits SVG text by plain string search, without parsing it as XML. Both size setters go through
 * one helper that swaps the number between the attribute's opening quote and the next "mm";
 * tidySvgText deletes fixed attribute texts and then shrinks the gaps they leave.
 */
#include "SvgUtilities.h"

#include "NumberText.h"

namespace {

QString setLengthAttributeInMm(const QString &svgText, const QString &attribute, double valueMm)
{
    const qsizetype start = svgText.indexOf(attribute);
    if (start < 0)
        return svgText;
    const qsizetype unit = svgText.indexOf(QStringLiteral("mm"), start);
    if (unit < 0)
        return svgText;
    // The attribute text includes the opening quote, so the value starts right after it and the
    // unit survives: height="12.5mm" set to 30 becomes height="30mm".
    const qsizetype valueStart = start + attribute.size();
    QString value = numberToText(valueMm, -1);
    // numberToText follows the system locale, but SVG numbers need a point.
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    QString result = svgText;
    result.replace(valueStart, unit - valueStart, value);
    return result;
}

} // namespace

QString setSvgHeightAttribute(const QString &svgText, double heightMm)
{
    return setLengthAttributeInMm(svgText, QStringLiteral("height=\""), heightMm);
}

QString setSvgWidthAttribute(const QString &svgText, double widthMm)
{
    return setLengthAttributeInMm(svgText, QStringLiteral("width=\""), widthMm);
}

void tidySvgText(QString &text)
{
    // These are matched character for character, so an attribute written with another value or
    // spacing stays in the text.
    static const QString defaults[] = {
        QStringLiteral("fill-opacity=\"1\""),
        QStringLiteral("stroke-opacity=\"1\""),
        QStringLiteral("vector-effect=\"none\""),
        QStringLiteral("fill-rule=\"evenodd\""),
        QStringLiteral("stroke-linecap=\"square\""),
        QStringLiteral("stroke-linejoin=\"bevel\""),
        QStringLiteral("transform=\"matrix(1,0,0,1,0,0)\""),
        QStringLiteral("font-family=\"MS Shell Dlg 2\" font-size=\"11\" font-weight=\"400\" "
                       "font-style=\"normal\" "),
    };
    for (const QString &attribute : defaults)
        text.remove(attribute);
    // Each pass turns pairs into single characters, so three passes bring a run of up to eight
    // down to one, while sixteen blanks still leave two.
    for (int pass = 0; pass < 3; ++pass) {
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
        text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    }
}
