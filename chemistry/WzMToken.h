#pragma once

#include "WzFontColor.h"
#include "WzPen.h"
#include "WzQExtent.h"

#include <QFont>
#include <QString>

#include <array>
#include <memory>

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

// The type's name, such as "Subscript", for dumps and diagnostics; the number itself for a
// value that is not a type.
QString name(int type);
} // namespace WzMTokenType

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

// The role's name, such as "Superscript", for dumps and diagnostics; the number itself for a
// value that is not a role.
QString name(int role);
} // namespace WzMTokenRole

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
            // The text already holds the previous chunk, which it replaces.
            ContainsPrevious = 1,
            // The text holds the placeholder "%!%", which the next chunk fills.
            Template = 2
        };
        QString text;
        int flag = Plain;
        // Where the previous chunk starts inside text, for ContainsPrevious.
        int previousAt = 0;
    };

    // An unclassified token with the role Normal, an empty text and the default font.
    WzMToken();
    // The same with the given text.
    explicit WzMToken(const QString &tokenText);
    WzMToken(const WzMToken &other);
    WzMToken(WzMToken &&other) noexcept;
    WzMToken &operator=(const WzMToken &other);
    WzMToken &operator=(WzMToken &&other) noexcept;
    ~WzMToken();

    // Derives the role's font into drawFont and the one-point pen in the token colour, and sets
    // both on the painter (when there is one).
    void applyFont(QPainter *painter, const WzMOptions &options);
    // The token's size by its role; its nested lists are measured too. Zero without a painter.
    WzQExtent measure(QPainter *painter, const WzMOptions &options, const WzMOffsets &offsets);
    // Paints the token with its baseline at y and returns its measured size.
    WzQExtent draw(
        QPainter *painter, int x, int y, const WzMOptions &options, const WzMOffsets &offsets);

    // The token's piece of LaTeX; previous is the piece before it, which scripts wrap.
    Chunk toLatex(const WzMOptions &options, const QString &previous) const;
    // The token's piece of LibreOffice Math.
    Chunk toLibreOffice(const WzMOptions &options, const QString &previous) const;
    // The token's piece of MathML with the "mml:" prefix.
    Chunk toMathML(const WzMOptions &options, const QString &previous) const;
    // The token's piece of Word's equation markup, its font sizes divided by the scale.
    Chunk toWord(const WzMOptions &options, const QString &previous, double scale) const;

    // Multiplies the size of the token's font by the factor; a size that could not be drawn
    // leaves the font as it was.
    void scaleFont(double factor);

    // The opening tags of the HTML span that carries the token's font and colour into Word.
    QString htmlSpanStart(const WzMOptions &options, double scale) const;
    // The closing tags that match htmlSpanStart.
    QString htmlSpanEnd(const WzMOptions &options) const;

    // A coordinate or count truncated toward zero and held at int's ends, so that damaged
    // options still draw somewhere; not-a-number gives 0.
    static int saturatedInt(double value);

    // The text as it is painted: minus as an en dash, Greek letters where the platform's
    // Symbol font has none at the Latin positions, a raised point where the equation options
    // ask for one.
    QString displayText() const;

    int type = WzMTokenType::Unclassified;
    int role = WzMTokenRole::Normal;
    QString text;
    WzFontColor format;
    mutable QFont drawFont; // scratch: derived while measuring, drawing and writing Word
    WzPen pen;
    std::unique_ptr<WzMTokenList> upper;
    std::unique_ptr<WzMTokenList> lower;
};
