// WzQToken's measuring dispatcher: one token measured by its kind and cached.
#include "WzQToken.h"

#include "EngineMarkers.h"
#include "LayoutMetrics.h"
#include "TableLayout.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

namespace {

// Markers that can survive in a token's text and must never be measured or drawn.
void cleanMarkers(QString &text, int kind)
{
    const QChar dataOpen(EngineMarker::DataBlockOpen);
    const QChar dataClose(EngineMarker::DataBlockClose);
    // Raw text loses only the two marks and keeps what stands between them; in other kinds a text
    // with either mark is emptied below.
    if (kind == TK_RAW) {
        text.remove(dataOpen);
        text.remove(dataClose);
    }
    // A value mark empties the text only when it is the whole text; next to other characters it
    // stays.
    if (text == QChar(EngineMarker::ValueClose) || text == QChar(EngineMarker::ValueOpen)
        || text.contains(dataOpen) || text.contains(dataClose))
        text.clear();
}

} // namespace

// Sets up the font, cleans the text, lets the helper for the kind fill r and stores r as the
// token's extent. The cache is not keyed by the arguments: new options, formats, x or previous
// take effect only once needsMeasure is set again.
WzQExtent WzQToken::GetExtent(QPainter *painter, double x, const WzQExtent &previous,
    WzQOptions *options, WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    // Without options the old extent comes back and needsMeasure stays as it was, so a later call
    // can still measure.
    if (!needsMeasure || !options)
        return extent;
    // Has to come first: it puts the token's font and pen into layout() and into an active painter
    // before the metrics are taken and a helper runs.
    _setupPainter(painter, *options, formats);
    // Written into the caller's options, so the value outlasts this call and replaces whatever was
    // there.
    options->OperatorSpaceDivisor = 3.0;
    cleanMarkers(text, kind);
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);

    WzQExtent r;
    // A kind without a case leaves r empty, so a new kind needs a case here to take up any room.
    switch (kind) {
    case TK_NUMBER:
        _extentNumber(painter, *options, r, formats);
        break;
    // Powers and subscripts are handed the extent of the token before them, which the list passes
    // on from its last step; for the first token of a list it is an empty one.
    case TK_POWER:
    case TK_BRACKETPOWER:
        _extentPower(painter, options, r, factory, previous, formats);
        break;
    case TK_NEWLINE:
    case TK_NEWCELL:
        // The text is emptied for good, so a break is measured as an empty symbol and has nothing
        // left to show.
        text.clear();
        _extentSymbol(painter, *options, r, formats);
        break;
    // These kinds share one helper; their different fonts have already been chosen by
    // _setupPainter.
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_VARIABLE:
    case TK_ABS:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_SPACEDCOLON:
    case TK_EQUATIONNUMBER:
    case TK_CARD:
        _extentSymbol(painter, *options, r, formats);
        break;
    case TK_ARCSINCOSTAN:
        _extentArcSinCosTan(painter, options, r, factory, formats);
        break;
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        // The list passes the width laid out so far as x. Operators and tabs are the kinds that
        // receive it, so their size may depend on where they stand in the line.
        _extentOperator(painter, *options, r, x, formats);
        break;
    case TK_MULTIPLY:
        _extentMultiply(painter, *options, r, formats);
        break;
    case TK_SPACE:
        _extentSpace(painter, *options, r, formats);
        break;
    case TK_DOUBLEDOLLAR:
        _extentDoubleDollar(painter, *options, r, formats);
        break;
    case TK_QUOTED:
        _extentQuoted(painter, *options, r);
        break;
    case TK_DEGREE:
        _extentDegree(painter, r);
        break;
    case TK_MODIFIER:
        _extentModifier(painter, options, r, factory, formats);
        break;
    case TK_SUBTRACT:
        _extentSubtract(painter, *options, r);
        break;
    case TK_SUBSCRIPT:
        _extentSubscript(painter, options, r, factory, previous, formats);
        break;
    case TK_DELTA:
        _extentDelta(painter, r);
        break;
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_ARC:
    case TK_ARCUNDER:
    case TK_BRACEUNDER:
    case TK_BRACKETUNDER:
        _extentDecorated(painter, options, r, factory, formats);
        break;
    case TK_BRACEOVER:
    case TK_BRACKETOVER:
        _extentBraceOver(painter, options, r, factory, formats);
        break;
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
        _extentInterval(painter, options, r, factory, formats);
        break;
    case TK_BOX:
    case TK_DBOX:
    case TK_CANCEL:
    case TK_UNDERLINE:
    case TK_STRIKE:
    case TK_DOUBLEUNDERLINE:
    case TK_CROSS:
        _extentBoxed(painter, options, r, factory, formats);
        break;
    case TK_TRI:
        _extentTriangle(painter, options, r, factory, formats);
        break;
    case TK_LIMIT:
        _extentLimit(painter, options, r, factory, formats);
        break;
    case TK_TALLY:
        _extentTally(painter, r);
        break;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        _extentPermComb(painter, options, r, factory, formats);
        break;
    case TK_TERMGROUP:
    case TK_TABLECELL:
        _extentTermGroup(painter, options, r, factory, formats);
        break;
    case TK_COLUMN:
    case TK_SMALLFRACTION:
        _extentStacked(painter, options, r, factory, formats);
        break;
    case TK_TEXTOVER:
    case TK_TEXTUNDER:
        _extentTextOverUnder(painter, options, r, factory, formats);
        break;
    case TK_LONGDIV:
        _extentLongDivision(painter, options, r, factory, formats);
        break;
    case TK_TAB:
        _extentTab(painter, *options, r, x);
        break;
    case TK_HORIZONTALLINE:
    case TK_DOTTEDHORIZONTAL:
    case TK_DOUBLEHORIZONTALLINE:
    case TK_DOUBLEDOTTEDHORIZONTAL:
        _extentRule(painter, r);
        break;
    case TK_MATRIX:
        _extentMatrix(painter, options, r, factory, formats);
        break;
    case TK_TABLE:
    case TK_TABLEC:
    case TK_TABLEL:
    case TK_TABLER:
    case TK_TABLEN:
    case TK_GRID:
    case TK_GRIDC:
    case TK_GRIDR:
    case TK_GRIDL:
    case TK_GRIDN:
    case TK_MATRIXC:
    case TK_MATRIXR:
    case TK_MATRIXL:
    case TK_MATRIXN:
    case TK_MATRIXNEW:
    case TK_LABELMATRIX:
    case TK_RLABELMATRIX:
        // The table kinds differ in this call only by the alignment worked out from the kind and
        // the options.
        _extentTable(
            painter, options, r, TableLayout::familyAlignment(kind, *options), factory, formats);
        break;
    case TK_SQRT:
        _extentSqrt(painter, r, options, factory, formats);
        break;
    case TK_ROOT:
        _extentRoot(painter, r, options, factory, formats);
        break;
    case TK_CODEDRAW2:
        _extentCodeDraw2(painter, options, r, factory, formats);
        break;
    case TK_INTEGRAL:
        _extentIntegral(painter, options, r, factory, formats);
        break;
    case TK_BRACKETS:
        _extentBrackets(painter, options, r, factory, formats);
        break;
    case TK_FRACTION:
        _extentFraction(painter, options, r, factory, formats);
        break;
    default:
        // Rows and the remaining kinds measure and draw nothing here.
        break;
    }

    // Set after the switch, so they replace whatever a helper has put there, and taken from
    // metrics made before a helper could change the painter's font. Kinds that measure nothing get
    // them too.
    r.lineHeight = metrics.height();
    r.xHeight = metrics.xHeight();
    extent = r;
    needsMeasure = false;
    return r;
}
