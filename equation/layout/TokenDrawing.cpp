// WzQToken's drawing dispatcher: one measured token drawn by its kind.
#include "WzQToken.h"

#include "EngineMarkers.h"
#include "LayoutKinds.h"
#include "NumberText.h"
#include "TextFunctions.h"
#include "WzLocaleInfo.h"
#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QPainter>

namespace {

// The text as shown: without engine markers, and with the marks of value lists as what they
// stand for.
QString shownText(const QString &text)
{
    QString shown = text;
    removeEngineMarkers(shown);
    const QChar listSeparator = systemListSeparator();
    shown.replace(QChar(EngineMarker::KeptSpace), QLatin1Char(' '));
    shown.replace(QChar(EngineMarker::ListSeparator), listSeparator);
    shown.replace(QChar(EngineMarker::FrequencySeparator), QLatin1Char(':'));
    shown.replace(QChar(EngineMarker::SecondListSeparator), listSeparator);
    shown.replace(QChar(EngineMarker::ExponentMark), QLatin1Char('E'));
    return shown;
}

} // namespace

WzQExtent WzQToken::Draw(QPainter *painter, double x, double y, bool firstOfLine,
    WzQOptions *options, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    if (!painter || !painter->isActive() || !options)
        return extent;
    _setupPainter(painter, *options, formats);
    if (text == QChar(EngineMarker::ValueClose) || text == QChar(EngineMarker::ValueOpen))
        text.clear();

    switch (kind) {
    case TK_NUMBER:
        _drawNumber(painter, *options, x, y, formats);
        break;
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_MULTIPLY:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        _drawOperator(*options, firstOfLine, painter, x, y, formats);
        break;
    case TK_MODIFIER:
        _drawModifier(painter, options, factory, x, y, formats, strike);
        break;
    case TK_POWER:
    case TK_SUBSCRIPT:
    case TK_BRACKETPOWER:
        _drawPowerOrSubscript(painter, options, factory, x, y, formats, strike);
        break;
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_QUOTED:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_ABS:
    case TK_WHOLENUMBER:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_SPACEDCOLON:
        _drawText(painter, x, y, shownText(text));
        break;
    case TK_VARIABLE:
    case TK_WDSYMBOL:
    case TK_EQUATIONNUMBER:
        _drawText(painter, x, y, text);
        break;
    case TK_DEGREE:
        _drawText(painter, x, y - LayoutMetrics::tokenMetrics(*this, painter).descent(), text);
        break;
    case TK_DOUBLEDOLLAR:
        _drawText(painter, x, y, WzLocaleInfo().currencySymbol());
        break;
    case TK_CARD:
        _drawCard(painter, x, y);
        break;
    case TK_ARCSINCOSTAN:
        _drawArcSinCosTan(painter, options, factory, x, y, formats, strike);
        break;
    case TK_SUBTRACT:
        _drawSubtract(painter, *options, x, y);
        break;
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_ARC:
    case TK_BRACEOVER:
    case TK_BRACKETOVER:
        _drawDecorated(painter, options, factory, x, y, formats, strike);
        break;
    case TK_ARCUNDER:
        _drawArcUnder(painter, options, x, y, factory, formats, strike);
        break;
    case TK_BRACEUNDER:
        _drawBraceUnder(painter, options, x, y, factory, formats, strike);
        break;
    case TK_BRACKETUNDER:
        _drawBracketUnder(painter, options, x, y, factory, formats, strike);
        break;
    case TK_IVRIGHT:
        _drawIvRight(painter, options, x, y, factory, formats, strike);
        break;
    case TK_IVLEFT:
        _drawIvLeft(painter, options, x, y, factory, formats, strike);
        break;
    case TK_IVBOTH:
        _drawIvBoth(painter, options, x, y, factory, formats, strike);
        break;
    case TK_SQRT:
        _drawSqrt(painter, x, y, options, factory, formats, strike);
        break;
    case TK_ROOT:
        _drawRoot(painter, x, y, options, factory, formats, strike);
        break;
    case TK_FRACTION:
        _drawFraction(painter, options, x, y, factory, formats, strike);
        break;
    case TK_CODEDRAW2:
        _drawCodeDraw2(painter, options, x, y, factory, formats, strike);
        break;
    case TK_INTEGRAL:
        _drawIntegral(painter, options, x, y, factory, formats, strike);
        break;
    case TK_BRACKETS:
        _drawBrackets(painter, options, x, y, factory, formats, strike);
        break;
    default:
        if (isNotYetLaidOut(kind))
            _drawNotYetLaidOut(painter, options, factory, x, y, formats, strike);
        break;
    }
    return extent;
}
