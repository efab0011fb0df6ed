#pragma once

#include <QString>

#include <cstddef>
#include <iterator>

// The layout family of a token kind: which measuring and drawing code lays it out. Kinds of one
// family share that code and differ only where their traits say.
enum class WzQTokenFamily : unsigned char
{
    None, // measured and drawn as nothing: rows, markers and kinds the parse replaces
    Number,
    Symbol, // one text in the token's font: letters, names, signs, brackets left open
    Operator, // a sign with space around it
    Space,
    LineBreak,
    Script, // powers and subscripts
    Modifier,
    ArcSinCosTan,
    Decorated, // vectors, arcs, braces and brackets over or under
    Interval,
    Boxed, // boxes, strike-outs, underlines, triangles and limits around child list 0
    Tally,
    PermComb,
    TermGroup, // term groups and table cells
    Stacked, // columns, small fractions, text over or under, long division
    Tab,
    Rule,
    OldStyleMatrix,
    Table, // tables, grids and new-style matrices with their alignment variants
    Radical,
    BigOperator,
    Bracket,
    Fraction, // the last family
};
inline constexpr int tokenFamilyCount = int(WzQTokenFamily::Fraction) + 1;

// Traits of a kind, joined as bits.
namespace WzQTokenTrait {
enum : unsigned
{
    TableKind = 1u << 0, // of the table family, a table
    GridKind = 1u << 1, // of the table family, a grid (ruled cells)
    MatrixKind = 1u << 2, // of the table family, a new-style matrix
    AlignCentre = 1u << 3, // columns centred by the kind itself
    AlignLeft = 1u << 4,
    AlignRight = 1u << 5,
    AlignNumeric = 1u << 6, // columns aligned on the decimal point
    LabelsLeft = 1u << 7, // a matrix with its row labels left of the brackets
    LabelsRight = 1u << 8,
};
} // namespace WzQTokenTrait

// The kind of an equation token, from TokenKinds.def. The numbers are fixed: every switch over
// tokens in the parser, the linear writers and the layout code uses them, so a kind is stored as
// a plain int.
enum WzQTokenKind : int
{
#define WZ_TOKEN_KIND(kind, number, dumpName, family, traits) kind = number,
#include "TokenKinds.def"
#undef WZ_TOKEN_KIND
};

// One row of the kind table.
struct WzQTokenKindInfo
{
    const char *name;
    const char *dumpName;
    int number;
    WzQTokenFamily family;
    unsigned traits;
};

namespace TokenKindTable {
using namespace WzQTokenTrait;
// Indexed by kind.
inline constexpr WzQTokenKindInfo rows[] = {
#define WZ_TOKEN_KIND(kind, number, dumpName, family, traits)                                      \
    {#kind, #dumpName, number, WzQTokenFamily::family, traits},
#include "TokenKinds.def"
#undef WZ_TOKEN_KIND
};

constexpr bool numbersFollowTheRows()
{
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].number != int(i))
            return false;
    }
    return true;
}
static_assert(numbersFollowTheRows(), "TokenKinds.def lists the kinds by their numbers, 0 up");
} // namespace TokenKindTable

// Number of token kinds; every kind lies in 0 to tokenKindCount - 1.
inline constexpr int tokenKindCount = int(std::size(TokenKindTable::rows));

inline constexpr bool isTokenKind(int kind)
{
    return kind >= 0 && kind < tokenKindCount;
}

// The layout family of a kind; None outside the kinds.
inline constexpr WzQTokenFamily tokenFamily(int kind)
{
    return isTokenKind(kind) ? TokenKindTable::rows[kind].family : WzQTokenFamily::None;
}

// Whether the kind has every trait of the given bits.
inline constexpr bool hasTokenTrait(int kind, unsigned traits)
{
    return isTokenKind(kind) && (TokenKindTable::rows[kind].traits & traits) == traits;
}

// Tables, grids and new-style matrices with all their alignment variants.
inline constexpr bool isTableFamily(int kind)
{
    return tokenFamily(kind) == WzQTokenFamily::Table;
}
inline constexpr bool isGridKind(int kind)
{
    return hasTokenTrait(kind, WzQTokenTrait::GridKind);
}
// New-style matrices only; the old-style TK_MATRIX is a family of its own.
inline constexpr bool isMatrixKind(int kind)
{
    return hasTokenTrait(kind, WzQTokenTrait::MatrixKind);
}

// The column alignment a table-family kind sets itself: 0 left, 1 centre, 2 right, 3 on the
// decimal point; -1 when it takes its family's alignment from the options.
inline constexpr int kindColumnAlignment(int kind)
{
    using namespace WzQTokenTrait;
    if (hasTokenTrait(kind, AlignLeft))
        return 0;
    if (hasTokenTrait(kind, AlignCentre))
        return 1;
    if (hasTokenTrait(kind, AlignRight))
        return 2;
    if (hasTokenTrait(kind, AlignNumeric))
        return 3;
    return -1;
}

// 1 for a matrix with its labels left of the brackets, 2 right of them, else 0.
inline constexpr int kindLabelMode(int kind)
{
    if (hasTokenTrait(kind, WzQTokenTrait::LabelsLeft))
        return 1;
    return hasTokenTrait(kind, WzQTokenTrait::LabelsRight) ? 2 : 0;
}

// The enumerator name of a kind ("TK_NUMBER"), or an empty text outside 0 to 115.
QString tokenKindName(int kind);

// The name the token dump prints for a kind. Families print one name (every table variant
// prints "TK_TABLE"), and kinds the dump does not name print "TK_CONFUSED".
QString tokenKindDumpName(int kind);
