// WzQToken's drawing dispatcher: one measured token drawn by its kind.
#include "WzQToken.h"

#include "EngineMarkers.h"
#include "WzLocaleInfo.h"
#include "LayoutMetrics.h"
#include "TableLayout.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QPainter>

// Draws one token at x on the baseline y through the method for its kind, then returns the token's
// extent. The painter is set up for the token first, so simple kinds can draw at once, while kinds
// with nested lists hand on the factory, formats and strike record to their contents. Measuring
// has to come earlier, because drawing methods place parts from the extent and use what measuring
// left behind, such as the degree sign in the text. Drawing can change the token as well: a value
// marker is cleared from its text, and a tab updates its ruleAdvance.
WzQExtent WzQToken::Draw(QPainter *painter, double x, double y, bool firstOfLine,
    WzQOptions *options, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    // Without an active painter or options nothing is drawn and the stored extent goes back
    // unchanged. The check has to stay ahead of the first use of *options.
    if (!painter || !painter->isActive() || !options)
        return extent;
    // The second line of a double rule keeps the spacing of the font the caller left.
    const bool doubleRule = kind == TK_DOUBLEHORIZONTALLINE || kind == TK_DOUBLEDOTTEDHORIZONTAL;
    // Has to be read before _setupPainter changes the painter. Other kinds get 0, which does no
    // harm because _drawRule uses the distance for double rules alone.
    const double callerTwoNinths = doubleRule ? LayoutMetrics::twoNinthsLineHeight(painter) : 0.0;
    // Cases that call _drawText directly rely on this setup. Methods that draw nested lists, such
    // as _drawSmallFraction, repeat it before adding their own lines, since the lists share the
    // painter.
    _setupPainter(painter, *options, formats);
    // Matches only when the marker is the whole text. The token itself is emptied, so the text
    // stays empty after this call and _drawText then skips it.
    if (text == QChar(EngineMarker::ValueClose) || text == QChar(EngineMarker::ValueOpen))
        text.clear();

    switch (kind) {
    // With RaiseDecimal set, _drawNumber replaces the point in the token's own text by a middle
    // dot, so a later measure meets the dot; groupedDigits accepts either form.
    case TK_NUMBER:
        _drawNumber(painter, *options, x, y, formats);
        break;
    // Operators are the one group here that is told whether it starts the line.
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
    // These kinds go through shownText, as quoted text does when it is measured; the next group
    // draws its text unconverted.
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
        _drawText(painter, x, y, LayoutMetrics::shownText(text));
        break;
    case TK_VARIABLE:
    case TK_WDSYMBOL:
    case TK_EQUATIONNUMBER:
        _drawText(painter, x, y, text);
        break;
    // Raised by one descent, as y grows downwards. The measure gives the sign a depth of 0.
    case TK_DEGREE:
        _drawText(painter, x, y - LayoutMetrics::tokenMetrics(*this, painter).descent(), text);
        break;
    // The locale's currency symbol is drawn in place of the token's text, and _extentDoubleDollar
    // measures that same symbol.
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
    case TK_BOX:
        _drawBox(painter, options, x, y, factory, formats, strike);
        break;
    case TK_DBOX:
        _drawDBox(painter, options, x, y, factory, formats, strike);
        break;
    case TK_CANCEL:
        _drawCancel(painter, options, x, y, factory, formats, strike);
        break;
    case TK_CROSS:
        _drawCross(painter, options, x, y, factory, formats, strike);
        break;
    case TK_STRIKE:
        _drawStrike(painter, options, x, y, factory, formats, strike);
        break;
    case TK_UNDERLINE:
        _drawUnderline(painter, options, x, y, factory, formats, strike);
        break;
    case TK_DOUBLEUNDERLINE:
        _drawDoubleUnderline(painter, options, x, y, factory, formats, strike);
        break;
    case TK_TRI:
        _drawTriangle(painter, options, x, y, factory, formats, strike);
        break;
    case TK_LIMIT:
        _drawLimit(painter, options, x, y, factory, formats, strike);
        break;
    // Needs no options or formats: the strokes use the painter as set up above, and the counts
    // come from the token's first list.
    case TK_TALLY:
        _drawTally(painter, x, y);
        break;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        _drawPermComb(painter, options, x, y, factory, formats, strike);
        break;
    // The group's ruleLength must be known by now, because _drawTermGroup passes it to the list as
    // the length left for rules inside.
    case TK_TERMGROUP:
        _drawTermGroup(painter, options, x, y, factory, formats, strike);
        break;
    // Columns and small fractions share one measuring method but not their gap: a column takes it
    // from FractionGap, a small fraction from the painter's line height, read before its lists are
    // drawn. The small fraction also adds a bar.
    case TK_COLUMN:
        _drawColumn(painter, options, x, y, factory, formats, strike);
        break;
    case TK_SMALLFRACTION:
        _drawSmallFraction(painter, options, x, y, factory, formats, strike);
        break;
    case TK_TEXTOVER:
        _drawTextOver(painter, options, x, y, factory, formats, strike);
        break;
    case TK_TEXTUNDER:
        _drawTextUnder(painter, options, x, y, factory, formats, strike);
        break;
    // The second list, the divisor, goes to the left of the bracket and the first list, the
    // dividend, to its right. A dividend without height still gets a bracket one line tall.
    case TK_LONGDIV:
        _drawLongDivision(painter, options, x, y, factory, formats, strike);
        break;
    // The one case in this switch that assigns to the extent directly, so the caller finds the new
    // ruleAdvance in the returned value.
    case TK_TAB:
        // Nothing shows; the tab takes its spacing off the rules after it.
        extent.ruleAdvance = LayoutMetrics::tabSpacing(
            LayoutMetrics::tokenMetrics(*this, painter), options->TabWidth);
        break;
    // A rule draws only once its ruleLength is positive; its measured width of -1 is no length to
    // draw by. The second line of a double rule lies above the first, at y - callerTwoNinths.
    case TK_HORIZONTALLINE:
    case TK_DOTTEDHORIZONTAL:
    case TK_DOUBLEHORIZONTALLINE:
    case TK_DOUBLEDOTTEDHORIZONTAL:
        _drawRule(painter, x, y, callerTwoNinths);
        break;
    // This kind has a method of its own and is given no alignment, unlike the matrix kinds further
    // down.
    case TK_MATRIX:
        _drawOldStyleMatrix(painter, options, x, y, factory, formats, strike);
        break;
    // The five table kinds share one method, since the alignment worked out from the kind and
    // options is passed in. The grids below follow the same pattern.
    case TK_TABLE:
    case TK_TABLEC:
    case TK_TABLEL:
    case TK_TABLER:
    case TK_TABLEN:
        _drawTable(painter, options, x, y, TableLayout::familyAlignment(kind, *options), factory,
            formats, strike);
        break;
    case TK_GRID:
    case TK_GRIDC:
    case TK_GRIDR:
    case TK_GRIDL:
    case TK_GRIDN:
        _drawGrid(painter, options, x, y, TableLayout::familyAlignment(kind, *options), factory,
            formats, strike);
        break;
    case TK_MATRIXC:
    case TK_MATRIXR:
    case TK_MATRIXL:
    case TK_MATRIXN:
    case TK_MATRIXNEW:
    case TK_LABELMATRIX:
    case TK_RLABELMATRIX:
        // Drawn with the alignment the columns were measured with, labels too.
        _drawMatrix(painter, options, x, y, TableLayout::familyAlignment(kind, *options),
            kindLabelMode(kind), factory, formats, strike);
        break;
    // Roots take x and y ahead of the options, unlike most calls here.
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
        // Rows and the remaining kinds measure and draw nothing here.
        break;
    }
    // Kinds that drew nothing also end here, so the caller can advance by the extent in either
    // case.
    return extent;
}
