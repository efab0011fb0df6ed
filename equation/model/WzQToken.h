#pragma once

#include "WzQExtent.h"
#include "WzQFormat.h"
#include "WzQTableColumn.h"
#include "WzQTokenLayout.h"
#include "WzQTokenList.h"

#include <QFont>
#include <QList>
#include <QString>

#include <array>
#include <memory>

class QFontMetricsF;
class QPainter;
class WzQOptions;
class WzQTokenFactory;
struct WzQStrikeRecord;
struct WzQTableFormat;

// One node of an equation's token tree. Only the equation's token factory makes and deletes
// tokens; lists merely point at them. Most members are plain state shared by the parser (kind,
// texts, children) and by the layout code (extents, levels); the rest of the layout and drawing
// state lives in a record the token makes only when it is measured or drawn.
class WzQToken
{
public:
    static constexpr int childListCount = 3;

    // Modifier marks after a token.
    enum Modifier : int
    {
        NoModifier = 0,
        DotModifier = 1, // .
        ColonModifier = 2, // :
        HatModifier = 3, // ^
        BarModifier = 4, // _
        PrimeModifier = 5, // '
        DoublePrimeModifier = 6, // ''
        TriplePrimeModifier = 7, // '''
    };

    WzQToken(const WzQToken &) = delete;

    // Copies the parsed content and the measured layout but not the drawing state: kind, text,
    // the child pointer lists (children are shared, not copied), modifier, first extent,
    // fraction and size levels, both numbers, the third text and the table layout.
    WzQToken &operator=(const WzQToken &other);

    // Changing the kind or a text always asks for a new measure.
    void setText(const QString &newText);
    void setKindAndText(
        int newKind, const QString &newText, const QString &newSecondText, int newModifier);

    // The token and its children as one line of equation text. The calculator flag applies to
    // this token only; children are always written in the plain form.
    QString toLinearText(bool forCalculator) const;

    // The token and its children in the numeric form: numbers with the system decimal point,
    // quoted text kept, bracket pairs as typed. Written into debug lines of the parser.
    QString toNumericText() const;

    // The modifier's printed mark ("'" for PrimeModifier), empty for none.
    static QString modifierText(int modifier);

    // Measuring and drawing (defined in layout/). GetExtent measures the token with the painter
    // set up for it when needsMeasure is set and caches the result; later calls return the cache
    // whatever painter or options they pass. x is the token's left position in its list and
    // previous the extent of the token before it there (all zero for the first). Measuring
    // rewrites some texts and the options' operator spacing divisor.
    WzQExtent GetExtent(QPainter *painter, double x, const WzQExtent &previous, WzQOptions *options,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    // Draws the measured token with its left side at x and its baseline at y; returns the cached
    // extent. firstOfLine drops the space before an operator that starts a line.
    WzQExtent Draw(QPainter *painter, double x, double y, bool firstOfLine, WzQOptions *options,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    // The font and colour of the token: the options' or its format's, styled by kind and, with
    // applyLevels, made smaller by its fraction and power levels.
    WzQFormat _font(
        const WzQOptions &options, const QList<WzQFormat> &formats, bool applyLevels) const;
    // Gives an active painter the token's font (107 percent letter spacing), a pen from the
    // options' general pen sized by the font, and a solid brush of the pen's colour. Stores the
    // pen and the font in the token.
    void _setupPainter(
        QPainter *painter, const WzQOptions &options, const QList<WzQFormat> &formats);
    // Metrics of the painter's font, "Cambria Math" measured as "Cambria"; the token's own font
    // when the painter is not active.
    QFontMetricsF _fontMetrics(QPainter *painter) const;
    // The font the token was last set up with; the default font before that.
    QFont setupFont() const { return m_layout && m_layout->font ? *m_layout->font : QFont(); }
    // Whether the text is exactly one of the letters g, j, p, q, y.
    static bool hasDescender(const QString &text);

    // The token's layout and drawing record, made at the first call: the layout code asks for
    // it, the parse never does.
    WzQTokenLayout &layout();
    // The record when one was made, null before.
    const WzQTokenLayout *madeLayout() const { return m_layout.get(); }

    std::array<WzQTokenList, childListCount> m_tokenlist;
    int modifier = NoModifier;
    WzQExtent extent;
    int number = 0;
    int secondNumber = 0;
    int offset = 0; // running position in its list, see WzQTokenList::setRunningOffsets
    int ruleLength = 0;
    int kind = 0;
    QString text;
    QString secondText; // the keyword as typed, beside its replacement in text
    QString thirdText;
    int fractionLevel = 0;
    double powerLevel = 0.0; // size level: 0 at the top, raised in exponents and limits
    bool needsMeasure = true;
    int m_formatIndex = -1; // index into the equation's formats, -1 for none

private:
    friend class WzQTokenFactory;
    friend class WzQTokenList;

    WzQToken() = default;
    ~WzQToken() = default;

    std::unique_ptr<WzQTokenLayout> m_layout;

    QString toLinearTextAt(bool forCalculator, int depth) const;
    QString childText(int list, int depth) const;
    QString toNumericTextAt(int depth) const;

    // Per-kind measuring: each fills width, height and depth (and where it has them the shift,
    // raise, rule advance and alignment point) of an all-zero record; the dispatcher adds the
    // line height and x-height. The painter is set up for the token.
    void _extentNumber(QPainter *painter, const WzQOptions &options, WzQExtent &out,
        const QList<WzQFormat> &formats);
    void _extentSymbol(QPainter *painter, const WzQOptions &options, WzQExtent &out,
        const QList<WzQFormat> &formats);
    void _extentDoubleDollar(QPainter *painter, const WzQOptions &options, WzQExtent &out,
        const QList<WzQFormat> &formats);
    void _extentQuoted(QPainter *painter, const WzQOptions &options, WzQExtent &out);
    void _extentDegree(QPainter *painter, WzQExtent &out);
    void _extentDelta(QPainter *painter, WzQExtent &out);
    void _extentOperator(QPainter *painter, const WzQOptions &options, WzQExtent &out, double x,
        const QList<WzQFormat> &formats);
    void _extentMultiply(QPainter *painter, const WzQOptions &options, WzQExtent &out,
        const QList<WzQFormat> &formats);
    void _extentSubtract(QPainter *painter, const WzQOptions &options, WzQExtent &out);
    void _extentSpace(QPainter *painter, const WzQOptions &options, WzQExtent &out,
        const QList<WzQFormat> &formats);
    void _extentPower(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const WzQExtent &previous, const QList<WzQFormat> &formats);
    void _extentSubscript(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const WzQExtent &previous, const QList<WzQFormat> &formats);
    void _extentModifier(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentArcSinCosTan(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentDecorated(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentBraceOver(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentInterval(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentMatrix(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentTable(QPainter *painter, WzQOptions *options, WzQExtent &out, int alignment,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    // Measures the cells of this row: one record per cell; sets the row's extent.
    QList<WzQTableColumn> _extentTableCells(QPainter *painter, WzQOptions *options,
        const WzQTableFormat &format, WzQExtent &out, WzQTokenFactory *factory,
        const QList<WzQFormat> &formats);
    // Brackets, fractions, radicals, big operators and integrals.
    void _extentBrackets(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    // Widens the contents' extent for the upper and lower value after the closing bracket.
    void bracketsPrePostExtent(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
        const QList<WzQFormat> &formats, WzQExtent &contents);
    void _extentFraction(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentSqrt(QPainter *painter, WzQExtent &out, WzQOptions *options,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentRoot(QPainter *painter, WzQExtent &out, WzQOptions *options,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentCodeDraw2(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentIntegral(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    // Boxes, strike-outs, underlines, triangles and limits around child list 0.
    void _extentBoxed(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentTriangle(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentLimit(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentTally(QPainter *painter, WzQExtent &out);
    void _extentPermComb(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    // Term groups, table cells, columns, small fractions, text over and under, long division.
    void _extentTermGroup(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentStacked(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentTextOverUnder(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    void _extentLongDivision(QPainter *painter, WzQOptions *options, WzQExtent &out,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats);
    // Tabs reach the next tab stop from their left position x; rules measure no width.
    void _extentTab(QPainter *painter, const WzQOptions &options, WzQExtent &out, double x);
    void _extentRule(QPainter *painter, WzQExtent &out);

    // Per-kind drawing: the painter is set up for the token, which is measured.
    void _drawText(QPainter *painter, double x, double y, const QString &shown);
    void _drawNumber(QPainter *painter, const WzQOptions &options, double x, double y,
        const QList<WzQFormat> &formats);
    void _drawCard(QPainter *painter, double x, double y);
    void _drawOperator(const WzQOptions &options, bool firstOfLine, QPainter *painter, double x,
        double y, const QList<WzQFormat> &formats);
    void _drawSubtract(QPainter *painter, const WzQOptions &options, double x, double y);
    void _drawPowerOrSubscript(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
        double x, double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawModifier(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory, double x,
        double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawArcSinCosTan(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
        double x, double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawDecorated(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory, double x,
        double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawArcUnder(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawBraceUnder(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawBracketUnder(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawUnderDecoration(const QString &keyword, QPainter *painter, WzQOptions *options,
        double x, double y, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
        WzQStrikeRecord &strike);
    void _drawIvRight(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawIvLeft(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawIvBoth(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawInterval(const QString &keyword, QPainter *painter, WzQOptions *options, double x,
        double y, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
        WzQStrikeRecord &strike);
    void _drawOldStyleMatrix(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTable(QPainter *painter, WzQOptions *options, double x, double y, int alignment,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawGrid(QPainter *painter, WzQOptions *options, double x, double y, int alignment,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawMatrix(QPainter *painter, WzQOptions *options, double x, double y, int alignment,
        int labelMode, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
        WzQStrikeRecord &strike);
    // Draws the rows of a table, grid or matrix from (x, y); returns per row whether it is a
    // rule row.
    QList<bool> _drawTableRows(QPainter *painter, WzQOptions *options, double x, double y,
        int alignment, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
        WzQStrikeRecord &strike);
    // Draws the cells of this row on the baseline y; true when the row is a rule row.
    bool _drawTableCells(QPainter *painter, WzQOptions *options, const WzQTableFormat &format,
        double x, double y, const QList<WzQTableColumn> &columns, const QList<int> &alignments,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTableCell(QPainter *painter, WzQOptions *options, const WzQTableFormat &format,
        double x, double y, const WzQTableColumn &column, const WzQExtent &row, int alignment,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    // Brackets, fractions, radicals, big operators and integrals.
    void _drawBrackets(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawFraction(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawSqrt(QPainter *painter, double x, double y, WzQOptions *options,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawRoot(QPainter *painter, double x, double y, WzQOptions *options,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawCodeDraw2(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawIntegral(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawBox(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawDBox(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawCancel(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawCross(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawStrike(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawUnderline(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawDoubleUnderline(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTriangle(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawLimit(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTally(QPainter *painter, double x, double y);
    void _drawTallyGroup(QPainter *painter, double x, double y, int count);
    void _drawPermComb(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTermGroup(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawColumn(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawSmallFraction(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTextOver(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawTextUnder(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    void _drawLongDivision(QPainter *painter, WzQOptions *options, double x, double y,
        WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike);
    // tn is the two-ninths line height of the font the caller left on the painter.
    void _drawRule(QPainter *painter, double x, double y, double tn);
};
