#pragma once

#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QString>

class WzQOptions;
class WzQTranslationTable;

// The fixed keywords of equation text and the modifier marks, each held once and read both ways:
// the keyword table builder turns a typed word into a token kind, the linear and numeric writers
// turn a kind back into its word, and the modifier pass and the token dump do the same for marks.
// Words that come from the options' lists (functions, units, symbols, Greek letters) are not here:
// their tokens keep the word as typed, and the writers write that.
namespace EquationKeywords {

// Where the table builder adds a keyword among the option lists. Tables are sorted longest word
// first and, among equally long words, the one added later first, so the place decides ties.
enum class Place
{
    ArrowTable, // the arrow table rather than the keyword table
    AfterLatexLists, // after the built-in LaTeX Greek, relation and symbol lists
    BeforeLargeOperators, // before the options' big-operator list
    AfterLargeOperators, // between the big-operator and the modifier lists
    AfterModifiers, // after the options' modifier list, last of all
    WrittenOnly, // no typed word makes the kind; only the writers know the word
};

// The options a keyword needs. Plain mode and the table it goes into are decided by the place.
enum class Gate
{
    Always,
    Decorations, // UseDecorations
    LongDivision, // UseLongDivision
    LatexSymbols, // UseLaTexSymbols
    NoLatexSymbols, // UseLaTexSymbols off
    PlusMinus, // PlusMinusShortcut
    PlusMinusAndLatexSymbols, // PlusMinusShortcut and UseLaTexSymbols
};

struct Keyword
{
    const char16_t *word;
    int kind;
    Place place;
    Gate gate;
    // The text the token carries in place of the word; empty when it keeps the word as typed.
    const char16_t *replacement;
    // The word the writers write for a token of this kind (followed by its list 0), the same in
    // every row of the kind; nullptr when the kind is written in another form.
    const char16_t *writtenAs;
};

// In the order the builder adds them within each place.
inline constexpr Keyword keywords[] = {
    // Indicated vectors: written back as typed.
    {u"-->", TK_IVRIGHT, Place::ArrowTable, Gate::Always, u"", nullptr},
    {u"<--", TK_IVLEFT, Place::ArrowTable, Gate::Always, u"", nullptr},
    {u"<->", TK_IVBOTH, Place::ArrowTable, Gate::Always, u"", nullptr},
    {u"+>", TK_IVRIGHT, Place::ArrowTable, Gate::Always, u"", nullptr},
    {u"<+", TK_IVLEFT, Place::ArrowTable, Gate::Always, u"", nullptr},

    // LaTeX commands beside the built-in LaTeX lists, in every mode.
    {u"el", TK_MTEXTRASYMBOL, Place::AfterLatexLists, Gate::LatexSymbols, u"\u2113", nullptr},
    {u"\\mp", TK_MTEXTRASYMBOL, Place::AfterLatexLists, Gate::LatexSymbols, u"\u2213", nullptr},
    {u"\\times", TK_MULTIPLY, Place::AfterLatexLists, Gate::LatexSymbols, u"*", nullptr},
    {u"\\hline", TK_HORIZONTALLINE, Place::AfterLatexLists, Gate::LatexSymbols, u"", u"hl"},

    {u"sqrt", TK_SQRT, Place::BeforeLargeOperators, Gate::Always, u"", u"sqrt"},
    {u"sr", TK_SQRT, Place::BeforeLargeOperators, Gate::Always, u"", u"sqrt"},
    // Written as a power with the exponent 1 over the index.
    {u"root", TK_ROOT, Place::BeforeLargeOperators, Gate::Always, u"", nullptr},
    // Lines other than the plain one have no linear form.
    {u"ddottedhl", TK_DOUBLEDOTTEDHORIZONTAL, Place::BeforeLargeOperators, Gate::Always, u"",
        nullptr},
    {u"dottedhl", TK_DOTTEDHORIZONTAL, Place::BeforeLargeOperators, Gate::Always, u"", nullptr},
    {u"dhl", TK_DOUBLEHORIZONTALLINE, Place::BeforeLargeOperators, Gate::Always, u"", nullptr},
    {u"hl", TK_HORIZONTALLINE, Place::BeforeLargeOperators, Gate::Always, u"", u"hl"},
    {u"sl", TK_HORIZONTALLINE, Place::BeforeLargeOperators, Gate::Always, u"", u"hl"},
    {u"arc", TK_ARC, Place::BeforeLargeOperators, Gate::Decorations, u"", u"arc"},
    {u"box", TK_BOX, Place::BeforeLargeOperators, Gate::Decorations, u"", u"box"},
    {u"tri", TK_TRI, Place::BeforeLargeOperators, Gate::Decorations, u"", u"tri"},
    {u"dbox", TK_DBOX, Place::BeforeLargeOperators, Gate::Decorations, u"", u"dbox"},
    {u"cancel", TK_CANCEL, Place::BeforeLargeOperators, Gate::Decorations, u"", u"cancel"},
    {u"cross", TK_CROSS, Place::BeforeLargeOperators, Gate::Decorations, u"", u"cross"},
    {u"dul", TK_DOUBLEUNDERLINE, Place::BeforeLargeOperators, Gate::Decorations, u"", u"dul"},
    {u"ul", TK_UNDERLINE, Place::BeforeLargeOperators, Gate::Decorations, u"", u"ul"},
    {u"arcunder", TK_ARCUNDER, Place::BeforeLargeOperators, Gate::Decorations, u"", u"arcunder"},
    {u"braceunder", TK_BRACEUNDER, Place::BeforeLargeOperators, Gate::Decorations, u"",
        u"braceunder"},
    {u"braceover", TK_BRACEOVER, Place::BeforeLargeOperators, Gate::Decorations, u"", u"braceover"},
    {u"bracketunder", TK_BRACKETUNDER, Place::BeforeLargeOperators, Gate::Decorations, u"",
        u"bracketunder"},
    {u"bracketover", TK_BRACKETOVER, Place::BeforeLargeOperators, Gate::Decorations, u"",
        u"bracketover"},
    {u"strike", TK_STRIKE, Place::BeforeLargeOperators, Gate::Decorations, u"", u"strike"},
    // Written between the dividend and the divisor.
    {u"div", TK_LONGDIV, Place::BeforeLargeOperators, Gate::LongDivision, u"", u"div"},
    // Limits, tallies and integrals have no linear form.
    {u"lim", TK_LIMIT, Place::BeforeLargeOperators, Gate::Always, u"", nullptr},
    {u"tally", TK_TALLY, Place::BeforeLargeOperators, Gate::Always, u"", nullptr},

    {u"int", TK_INTEGRAL, Place::AfterLargeOperators, Gate::Always, u"", nullptr},

    // Untyped text: the replacement is split again by the later passes.
    {u"+-", TK_RAW, Place::AfterModifiers, Gate::PlusMinus, u"\u00B1", nullptr},
    {u"\\pm", TK_RAW, Place::AfterModifiers, Gate::PlusMinusAndLatexSymbols, u"\u00B1", nullptr},
    // Bracket words: written by the bracket pair they become part of.
    {u"|[", TK_OPEN, Place::AfterModifiers, Gate::Always, u"", nullptr},
    {u"[|", TK_OPEN, Place::AfterModifiers, Gate::Always, u"", nullptr},
    {u"]|", TK_CLOSE, Place::AfterModifiers, Gate::Always, u"", nullptr},
    {u"|]", TK_CLOSE, Place::AfterModifiers, Gate::Always, u"", nullptr},
    // Layout words with no linear form of their own.
    {u"!!", TK_NOSPACE, Place::AfterModifiers, Gate::Always, u"", nullptr},
    {u"$$", TK_DOUBLEDOLLAR, Place::AfterModifiers, Gate::Always, u"", nullptr},
    {u" :", TK_SPACEDCOLON, Place::AfterModifiers, Gate::Always, u" :", nullptr},
    {u"\\\\", TK_NEWLINE, Place::AfterModifiers, Gate::Always, u"", nullptr},
    {u"&&", TK_NEWCELL, Place::AfterModifiers, Gate::NoLatexSymbols, u"", nullptr},
    // Families of tables, grids and matrices: the writers keep the family, not the variant.
    {u"tablec", TK_TABLEC, Place::AfterModifiers, Gate::Always, u"", u"table"},
    {u"tabler", TK_TABLER, Place::AfterModifiers, Gate::Always, u"", u"table"},
    {u"tablel", TK_TABLEL, Place::AfterModifiers, Gate::Always, u"", u"table"},
    {u"tablen", TK_TABLEN, Place::AfterModifiers, Gate::Always, u"", u"table"},
    {u"table", TK_TABLE, Place::AfterModifiers, Gate::Always, u"", u"table"},
    {u"gridc", TK_GRIDC, Place::AfterModifiers, Gate::Always, u"", u"grid"},
    {u"gridr", TK_GRIDR, Place::AfterModifiers, Gate::Always, u"", u"grid"},
    {u"gridl", TK_GRIDL, Place::AfterModifiers, Gate::Always, u"", u"grid"},
    {u"gridn", TK_GRIDN, Place::AfterModifiers, Gate::Always, u"", u"grid"},
    {u"grid", TK_GRID, Place::AfterModifiers, Gate::Always, u"", u"grid"},
    {u"rlabelmatrix", TK_RLABELMATRIX, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    {u"labelmatrix", TK_LABELMATRIX, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    {u"matrixc", TK_MATRIXC, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    {u"matrixr", TK_MATRIXR, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    {u"matrixl", TK_MATRIXL, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    {u"matrixn", TK_MATRIXN, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    {u"matrix", TK_MATRIXNEW, Place::AfterModifiers, Gate::Always, u"", u"matrix"},
    // The numeric text writes the keyword; the linear text, which the options step stores as
    // the token's text, writes only the options.
    {u"opt", TK_OPTIONS, Place::AfterModifiers, Gate::Always, u"", u"opt"},

    {u"textover", TK_TEXTOVER, Place::WrittenOnly, Gate::Always, u"", u"textover"},
    {u"textunder", TK_TEXTUNDER, Place::WrittenOnly, Gate::Always, u"", u"textunder"},
};

// Adds the keywords of one place whose options are on, in table order.
void addKeywords(WzQTranslationTable &table, Place place, const WzQOptions &options);

// The word the writers write for a kind, empty when the kind is written in another form.
QString writtenKeyword(int kind);

// A mark after a token (WzQToken::Modifier).
struct ModifierMark
{
    int modifier;
    const char *name; // the enumerator name, for test dumps
    // The TK_MODIFIER word that puts the mark on the bracket group before it; nullptr when no
    // typed word does.
    const char16_t *typed;
    // A hiding mark replaces the bracket glyphs and takes any word; the others stand beside the
    // brackets and only a bare word sets them.
    bool hidesBrackets;
    // The mark the token dump prints after the token's text.
    const char16_t *written;
};

inline constexpr ModifierMark modifierMarks[] = {
    {WzQToken::DotModifier, "DotModifier", nullptr, false, u"."},
    {WzQToken::ColonModifier, "ColonModifier", nullptr, false, u":"},
    // A single "^" is a power, so the hat is typed twice.
    {WzQToken::HatModifier, "HatModifier", u"^^", true, u"^"},
    {WzQToken::BarModifier, "BarModifier", u"_", true, u"_"},
    {WzQToken::PrimeModifier, "PrimeModifier", u"'", false, u"'"},
    {WzQToken::DoublePrimeModifier, "DoublePrimeModifier", u"''", false, u"''"},
    {WzQToken::TriplePrimeModifier, "TriplePrimeModifier", u"'''", false, u"'''"},
};

// The mark row of a typed TK_MODIFIER word, or nullptr.
const ModifierMark *markForTypedWord(const QString &typed);
// The printed mark of a modifier, empty for none or an unknown value.
QString writtenMark(int modifier);
// The enumerator name of a modifier ("NoModifier" for 0), empty for an unknown value.
QString modifierName(int modifier);

} // namespace EquationKeywords
