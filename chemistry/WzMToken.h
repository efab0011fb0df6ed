#pragma once

#include "WzFontColor.h"
#include "WzPen.h"
#include "WzQExtent.h"

#include <QFont>
#include <QString>

#include <array>
#include <memory>
#include <utility>

class QPainter;
class WzMOptions;
class WzMTokenList;

// What a character of typed chemical text is, as the classifier and the symbol passes decide.
// The numbers are stored and read by the structure program; they never change.
namespace WzMTokenType {
enum Value : int
{
    Unclassified = 0,
    Coefficient = 1,
    Subscript = 2,
    Charge = 3,
    ArrowAbove = 4,
    ArrowBelow = 5,
    OpenBracket = 6,
    CloseParen = 7,
    State = 8,
    Count = 9,
    Letter = 10,
    Plus = 11,
    Element = 12,
    Minus = 13,
    Space = 14,
    ReactionArrow = 15,
    EquilibriumArrow = 16,
    Closer = 17,
    Comma = 18,
    CloseSquare = 19,
    QuoteOpen = 20,
    QuoteClose = 21,
    BraceOpen = 22,
    BraceClose = 23,
    MassNumber = 24,
    AtomicNumber = 25,
    QuotedText = 26,
    Special = 27,
};
}

// How a token is measured, painted and exported.
namespace WzMTokenRole {
enum Value : int
{
    Normal = 0,
    SymbolGlyph = 1,
    Superscript = 2,
    Subscript = 3,
    State = 4,
    UpperCase = 5,
    Hidden = 6,
    ReactionArrow = 7,
    EquilibriumArrow = 8,
    Closer = 9,
    NucleonPrefix = 10,
    BarredGlyph = 11,
    MassNumber = 12,
    AtomicNumber = 13,
    Quoted = 14,
};
}

// Vertical offsets and arrow sizes of one token list, recomputed at each measurement:
// superscript raise, subscript offset, arrow line raise, arrow head unit, arrow margin and
// state symbol offset.
using WzMOffsets = std::array<double, 6>;

// One character (or spelled-out symbol, arrow or nucleon prefix) of a typeset chemical text.
// A plain value: copying a token copies the texts above and below it.
class WzMToken
{
public:
    // A piece of exported markup and how the list writer combines it with the previous one.
    struct Chunk
    {
        enum Flag
        {
            Plain = 0,
            ContainsPrevious = 1,
            Template = 2
        };
        QString text;
        int flag = Plain;
        // Where the previous chunk starts inside text, for ContainsPrevious.
        int previousAt = 0;
    };

    WzMToken();
    explicit WzMToken(const QString &tokenText);
    WzMToken(const WzMToken &other);
    WzMToken(WzMToken &&other) noexcept;
    WzMToken &operator=(const WzMToken &other);
    WzMToken &operator=(WzMToken &&other) noexcept;
    ~WzMToken();

    void applyFont(QPainter *painter, const WzMOptions &options);
    WzQExtent measure(QPainter *painter, const WzMOptions &options, const WzMOffsets &offsets);
    WzQExtent draw(
        QPainter *painter, int x, int y, const WzMOptions &options, const WzMOffsets &offsets);

    Chunk toLatex(const WzMOptions &options, const QString &previous) const;
    Chunk toLibreOffice(const WzMOptions &options, const QString &previous) const;
    Chunk toMathML(const WzMOptions &options, const QString &previous) const;
    Chunk toWord(const WzMOptions &options, const QString &previous, double scale) const;

    // Multiplies the size of the token's font by the factor; a size that could not be drawn
    // leaves the font as it was.
    void scaleFont(double factor);

    QString htmlSpanStart(const WzMOptions &options, double scale) const;
    QString htmlSpanEnd(const WzMOptions &options) const;

    // A coordinate or count truncated toward zero and held at int's ends, so that damaged
    // options still draw somewhere; not-a-number gives 0.
    static int saturatedInt(double value);

    // The text as it is painted: minus as an en dash, Greek letters where the platform's
    // Symbol font has none at the Latin positions.
    QString displayText() const;

    int type = WzMTokenType::Unclassified;
    int role = WzMTokenRole::Normal;
    QString text;
    WzFontColor format;
    mutable QFont drawFont; // scratch: derived while measuring, drawing and writing Word
    WzPen pen;
    std::unique_ptr<WzMTokenList> upper;
    std::unique_ptr<WzMTokenList> lower;

private:
    QFont roleFont(const WzMOptions &options) const;
    QFont stateFont(const WzMOptions &options) const;
    // The font that Word's spans describe: the state font with italics exactly as the options
    // say, the token font for every other role.
    QFont wordFont(const WzMOptions &options) const;
    // The arrow drawn in MathML and Word; none for an equilibrium style those cannot show.
    QString arrowCharacter(const WzMOptions &options) const;
    QString exportText() const;
    // The extents of the texts above and below, all zero where there is none.
    std::pair<WzQExtent, WzQExtent> nestedExtents(QPainter *painter, const WzMOptions &options);
    void drawArrow(
        QPainter *painter, int x, int y, const WzMOptions &options, const WzMOffsets &offsets);
};
