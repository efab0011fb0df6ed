#include "MolvaneText.h"

#include "ChemistryLogging.h"
#include "EngineMarkers.h"
#include "NumberText.h"
#include "WzFontColor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

int truncated(double value)
{
    return WzMToken::saturatedInt(value);
}

} // namespace

MolvaneText::MolvaneText() = default;

MolvaneText::~MolvaneText() = default;

bool MolvaneText::acceptText(const QString &newText, const WzMOptions &newOptions)
{
    if (newText == text && newOptions == options && !needsLayout)
        return false;
    text = newText;
    options = newOptions;
    needsLayout = false;
    extentStale = true;
    return true;
}

bool MolvaneText::setText(const QString &newText, const WzMOptions &newOptions)
{
    if (!acceptText(newText, newOptions))
        return true;
    if (text.isEmpty())
        return false;
    const bool result = tokens.tokenise(text, options);
    for (WzMToken &token : tokens.tokens) {
        token.format.font = options.Font;
        token.format.color = options.FontColor;
    }
    tokens.format(options);
    return result;
}

bool MolvaneText::setFormattedText(const QString &newText, const QStringList &runTexts,
    const QList<WzFontColor> &runFormats, const WzMOptions &newOptions)
{
    QString cleaned = newText;
    cleaned.remove(QChar(EngineMarker::KeptSpace));
    if (!acceptText(cleaned, newOptions))
        return true;
    if (text.isEmpty())
        return false;
    return tokens.setFormattedText(text, runTexts, runFormats, options);
}

WzQExtent MolvaneText::draw(QPainter *painter, int x, int y, const WzMOptions &drawOptions)
{
    if (!painter)
        return WzQExtent();
    if (!tokens.tokens.isEmpty())
        tokens.tokens.first().applyFont(painter, drawOptions);
    const WzQExtent e = tokens.measure(painter, drawOptions);
    int dy = 0;
    switch (verticalAlignment) {
    case Qt::AlignTop:
        dy = truncated(e.height - e.depth);
        break;
    case Qt::AlignVCenter:
        dy = truncated(e.height * 0.5 - e.depth);
        break;
    case Qt::AlignBottom:
        dy = truncated(-e.depth);
        break;
    default:
        break;
    }
    int dx = 0;
    if (horizontalAlignment == Qt::AlignRight)
        dx = truncated(-e.width);
    else if (horizontalAlignment == Qt::AlignHCenter)
        dx = truncated(-e.width * 0.5);
    return tokens.draw(painter, truncated(double(x) + dx), truncated(double(y) + dy), drawOptions);
}

WzQExtent MolvaneText::boundingRect(QPainter *painter, const WzMOptions &measureOptions)
{
    if (extentStale && painter) {
        extent = tokens.measure(painter, measureOptions);
        extentStale = false;
    }
    return extent;
}

QString MolvaneText::toLatex(WzMOptions &exportOptions) const
{
    exportOptions.connectTarget = 9;
    return tokens.toLatex(exportOptions);
}

QString MolvaneText::toLibreOffice(WzMOptions &exportOptions) const
{
    exportOptions.connectTarget = 7;
    return tokens.toLibreOffice(exportOptions);
}

QString MolvaneText::toMathML(WzMOptions &exportOptions) const
{
    exportOptions.connectTarget = 8;
    return tokens.toMathML(exportOptions);
}

QString MolvaneText::toWord(WzMOptions &exportOptions, double scale) const
{
    exportOptions.connectTarget = 1;
    return tokens.toWord(exportOptions, scale);
}

QStringList MolvaneText::typedCharacters() const
{
    QStringList characters;
    int position = 0;
    for (const WzMToken &token : tokens.tokens) {
        if (position >= text.size())
            break;
        const int length = std::max<int>(1, token.text.size());
        characters.append(text.mid(position, length));
        position += length;
    }
    return characters;
}

int MolvaneText::leadingCount() const
{
    if (tokens.tokens.isEmpty() || tokens.tokens.first().type != WzMTokenType::Coefficient)
        return 1;
    const QStringList characters = typedCharacters();
    QString digits;
    for (int i = 0; i < characters.size() && tokens.tokens.at(i).type == WzMTokenType::Coefficient;
         ++i)
        digits += characters.at(i);
    return truncated(textToNumber(digits, false));
}

QString MolvaneText::firstRunOf(std::initializer_list<int> types) const
{
    const QStringList characters = typedCharacters();
    QString run;
    for (int i = 0; i < characters.size(); ++i) {
        const int type = tokens.tokens.at(i).type;
        const bool inRun = std::find(types.begin(), types.end(), type) != types.end();
        if (inRun)
            run += characters.at(i);
        else if (!run.isEmpty())
            break;
    }
    return run;
}

QString MolvaneText::stateText() const
{
    return firstRunOf({WzMTokenType::State});
}

int MolvaneText::charge() const
{
    QString collected = firstRunOf({WzMTokenType::Charge, WzMTokenType::Minus});
    if (collected.isEmpty())
        return 0;
    const int sign = collected.contains(QLatin1Char('-')) ? -1 : 1;
    collected.remove(QLatin1Char('-'));
    collected.remove(QLatin1Char('+'));
    if (collected.isEmpty())
        collected = QStringLiteral("1");
    return truncated(textToNumber(collected, false)) * sign;
}

QString MolvaneText::typedFormula(std::initializer_list<int> typesAsTyped, bool debugLines) const
{
    const QStringList characters = typedCharacters();
    QString result;
    for (int i = 0; i < characters.size(); ++i) {
        const int type = tokens.tokens.at(i).type;
        if (debugLines)
            qCDebug(wzChemistry) << "Mode" << type;
        if (type == WzMTokenType::Element)
            result += characters.at(i).toUpper();
        else if (std::find(typesAsTyped.begin(), typesAsTyped.end(), type) != typesAsTyped.end())
            result += characters.at(i);
    }
    return result;
}

QString MolvaneText::formula() const
{
    return typedFormula({WzMTokenType::Letter, WzMTokenType::Count, WzMTokenType::Subscript,
                            WzMTokenType::OpenBracket, WzMTokenType::CloseParen},
        false);
}

QString MolvaneText::getIonString() const
{
    const QString result
        = typedFormula({WzMTokenType::Subscript, WzMTokenType::Charge, WzMTokenType::OpenBracket,
                           WzMTokenType::CloseParen, WzMTokenType::Count, WzMTokenType::Letter,
                           WzMTokenType::Minus},
            true);
    qCDebug(wzChemistry) << "getIonString" << result;
    return result;
}
