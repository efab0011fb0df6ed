/*
 * Turns the untyped text of an equation into a token tree by running a fixed table of passes over
 * its root list. The early passes translate words and cut the text into typed tokens, the middle
 * ones bracket operands, and the later ones move those groups into child lists, pair brackets,
 * build tables and set levels. runParsePasses walks the table by number, asks each gate about the
 * options and runs the pass or queues it: single-character cuts wait in a queue and are made
 * together before the next enabled pass of another sort. The passes share the equation itself,
 * above all its root list and token factory.
 */
#include "ParsePasses.h"

#include "BracketGrouping.h"
#include "EngineMarkers.h"
#include "NumberLetterPasses.h"
#include "OperandBracketing.h"
#include "OperatorGrouping.h"
#include "Quenra.h"
#include "TablePasses.h"
#include "TextSplitting.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <algorithm>
#include <array>

namespace {

using Context = ParsePassContext;

// For passes that plain text mode needs too: numbers, spaces, divisions and variables are still
// handled there, and fractions are still built. The unnamed parameter keeps the signature that
// ParsePass::enabled requires.
bool always(const Context &)
{
    return true;
}

// Many gates combine this test with an option of their own. A gate that leaves it out, such as the
// one on DetectColumnVectors, also lets its pass run in plain text mode.
bool notPlain(const Context &c)
{
    return !c.options.PlainTextMode;
}

// Used by the run functions of the single-character passes. runParsePasses takes characters and
// kind from characterSplits instead, so these calls serve a caller that invokes run through
// parsePasses().
void split(Quenra &e, const QString &characters, int kind)
{
    splitByCharacters(e, characters, kind);
}

// Cuts one mark at a time, all to the same kind, so the order of the five does not matter. The
// array spacingMarks below holds the same marks for the joined cut and has to stay equal to this
// list.
void splitSpacingMarks(Quenra &e, const Context &)
{
    for (const char16_t mark : {EngineMarker::MediumSpace, EngineMarker::ThinSpace,
             EngineMarker::ThickSpace, EngineMarker::EnSpace, EngineMarker::QuadSpace})
        split(e, QString(QChar(mark)), TK_SPACE);
}

// A decoration inside another's argument is found whichever of the two kinds stands first here,
// because groupKeywords also walks nested lists.
void groupDecorations(Quenra &e, const Context &)
{
    groupKeywords(e.rootList, e.factory,
        {TK_ARC, TK_BOX, TK_TRI, TK_DBOX, TK_CANCEL, TK_CROSS, TK_STRIKE, TK_UNDERLINE,
            TK_DOUBLEUNDERLINE, TK_ARCUNDER, TK_BRACEUNDER, TK_BRACEOVER, TK_BRACKETUNDER,
            TK_BRACKETOVER});
}

// Has no plain text gate, so it runs in that mode as well. It comes directly before buildTables so
// that the keywords hold their argument groups by then.
void groupTableKeywords(Quenra &e, const Context &)
{
    groupKeywords(e.rootList, e.factory,
        {TK_TALLY, TK_TABLEC, TK_TABLER, TK_TABLEL, TK_TABLEN, TK_TABLE, TK_GRIDC, TK_GRIDR,
            TK_GRIDL, TK_GRIDN, TK_GRID, TK_MATRIXC, TK_MATRIXR, TK_MATRIXL, TK_MATRIXN,
            TK_MATRIXNEW, TK_LABELMATRIX, TK_RLABELMATRIX});
}

// A bracket group followed by a power becomes, with the power, one bracketed operand for the
// second round of bracket grouping. Root list only.
void bracketPoweredGroups(Quenra &e, const Context &)
{
    WzQTokenList &list = e.rootList;
    // Walking from the end keeps the indexes still to be visited valid, because both insertions
    // land at i or after it.
    for (int i = list.count() - 1; i >= 0; --i) {
        const WzQToken *token = list.GetAt(i);
        const WzQToken *next = list.GetAt(i + 1);
        if (token->kind == TK_BRACKETS && next
            && (next->kind == TK_POWER || next->kind == TK_BRACKETPOWER)) {
            // The close goes in first, since an open inserted at i would shift the place after the
            // power by one. With a group at 0 and its power at 1, the close goes to 2 and the open
            // to 0, which gives open, group, power, close. The second groupBracketPairs, at place
            // 80, pairs the two new tokens.
            list.insertNewToken(i + 2, TK_CLOSE, &e.factory);
            list.insertNewToken(i, TK_OPEN, &e.factory);
        }
    }
}

// Entries must stand in rising order of number, because runParsePasses finds its start by binary
// search and stops at the first number past the end. Gaps are allowed: nothing is listed between
// 58 and 72 or at 90. The word tables at 3 to 8 come before the cuts, while words are still whole,
// and the bracketing passes among 39 to 49 come before the grouping passes from 52 on, which
// expect explicit groups as operands.
const std::array passes = std::to_array<ParsePass>({
    {1, "splitEquationTextRuns",
        [](const Context &c) { return notPlain(c) && c.options.SplitTextRuns; },
        [](Quenra &e, const Context &) { splitEquationTextRuns(e); }},
    {2, "splitQuotedRuns", [](const Context &c) { return notPlain(c) && c.options.SplitTextRuns; },
        [](Quenra &e, const Context &) { splitQuotedRuns(e); }},
    {3, "macro table",
        [](const Context &c) { return notPlain(c) && c.options.UseMacros && !c.examMode; },
        [](Quenra &e, const Context &) { applyTranslationTable(e, e.tables[Quenra::MacroTable]); }},
    {4, "arrow table",
        [](const Context &c) {
            // Either condition is enough: StyleNumber 0 switches the arrow table on even without
            // UseIndicatedVectors.
            return notPlain(c) && (c.options.UseIndicatedVectors || c.options.StyleNumber == 0);
        },
        [](Quenra &e, const Context &) { applyTranslationTable(e, e.tables[Quenra::ArrowTable]); }},
    {5, "equation-number table", [](const Context &c) { return c.options.UseWingdings; },
        [](Quenra &e, const Context &) {
            // Unlike the other tables this one goes through the delimited form of the translation,
            // and its gate leaves out notPlain, so it can also run in plain text mode.
            applyDelimitedTranslationTable(e, e.tables[Quenra::EquationNumberTable]);
        }},
    {6, "keyword table", always,
        [](Quenra &e, const Context &) {
            // Comes after the macro and arrow tables, so it works on the text as those left it.
            applyTranslationTable(e, e.tables[Quenra::KeywordTable]);
        }},
    {7, "card table", [](const Context &c) { return c.options.lastContext == 5; },
        [](Quenra &e, const Context &) { applyTranslationTable(e, e.tables[Quenra::CardTable]); }},
    {8, "shortcut table",
        [](const Context &c) { return notPlain(c) && c.options.UseDerarevivEntry; },
        [](Quenra &e, const Context &) {
            applyTranslationTable(e, e.tables[Quenra::ShortcutTable]);
        }},
    {9, "splitNumbers", always, [](Quenra &e, const Context &) { splitNumbers(e); }},
    {10, "spaces", always,
        [](Quenra &e, const Context &) { split(e, QStringLiteral(" "), TK_SPACE); }},
    {11, "LaTeX spacing", [](const Context &c) { return c.options.UseLaTexSymbols; },
        splitSpacingMarks},
    {12, "bars", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("|"), TK_ABS); }},
    {13, "pairAbsoluteBars", notPlain, [](Quenra &e, const Context &) { pairAbsoluteBars(e); }},
    {14, "open brackets", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("[{("), TK_OPEN); }},
    {15, "close brackets", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral(")}]#"), TK_CLOSE); }},
    {16, "typed bracket mark", notPlain,
        [](Quenra &e, const Context &) {
            // The mark becomes an open token like the brackets cut at place 14, so the bracket
            // passes take it as the start of a group.
            split(e, QString(QChar(EngineMarker::FactorialHash)), TK_OPEN);
        }},
    {17, "value open marker", notPlain,
        [](Quenra &e, const Context &) {
            // The two value markers become ordinary open and close tokens, so a substituted value
            // goes through the bracket passes as one group. Both are cut under the same gate;
            // otherwise one half would be left without its partner.
            split(e, QString(QChar(EngineMarker::ValueOpen)), TK_OPEN);
        }},
    {18, "value close marker", notPlain,
        [](Quenra &e, const Context &) {
            split(e, QString(QChar(EngineMarker::ValueClose)), TK_CLOSE);
        }},
    {19, "groupKeyword options", notPlain,
        [](Quenra &e, const Context &) { groupKeywords(e.rootList, e.factory, {TK_OPTIONS}); }},
    {20, "flattenOptionTokens", notPlain,
        [](Quenra &e, const Context &) { flattenOptionTokens(e.rootList); }},
    {21, "plus", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("+"), TK_ADD); }},
    {22, "minus", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("-"), TK_SUBTRACT); }},
    {23, "times", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("*"), TK_MULTIPLY); }},
    {24, "list separator", notPlain,
        [](Quenra &e, const Context &c) {
            // A null separator cuts nothing. For the joined cut, listSeparator below covers the
            // same case with an empty text.
            if (!c.options.ListSeparator.isNull())
                split(e, QString(c.options.ListSeparator), TK_SEPARATOR);
        }},
    {25, "ampersand", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("&"), TK_UNAMBIGUOUSSEPARATOR); }},
    {26, "equals", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("="), TK_EQUAL); }},
    {27, "greater", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral(">"), TK_GREATER); }},
    {28, "less", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("<"), TK_LESS); }},
    {29, "tab marks", [](const Context &c) { return notPlain(c) && c.options.UseTabMarks; },
        [](Quenra &e, const Context &) { split(e, QString(QChar(0x204D)), TK_TAB); }},
    {30, "equation markers",
        [](const Context &c) { return notPlain(c) && c.options.UseEquationMarkers; },
        [](Quenra &e, const Context &) { split(e, QStringLiteral("#"), TK_EQUATIONMARKER); }},
    {31, "degree marks", [](const Context &c) { return c.options.UseDegreeMark; },
        [](Quenra &e, const Context &) { split(e, QString(QChar(0x0060)), TK_DEGREE); }},
    {32, "divide", always,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("/"), TK_DIVIDE); }},
    {33, "power", notPlain,
        [](Quenra &e, const Context &) { split(e, QStringLiteral("^"), TK_POWER); }},
    {34, "subscript marks",
        [](const Context &c) { return notPlain(c) && c.options.UseSubscriptMarks; },
        [](Quenra &e, const Context &) {
            // The text holds two characters, the backslash and the mark, and either one becomes a
            // subscript token. subscriptMarks below holds the same pair.
            split(e, QStringLiteral("\\") + QChar(EngineMarker::QuotedString), TK_SUBSCRIPT);
        }},
    {35, "variables", always,
        [](Quenra &e, const Context &) { split(e, e.variableAlphabet, TK_VARIABLE); }},
    {36, "attachModifiers", notPlain,
        [](Quenra &e, const Context &) { attachModifiers(e.rootList, e.factory); }},
    {37, "expandScientificNotation",
        [](const Context &c) { return notPlain(c) && c.options.ExpandScientificNotation; },
        [](Quenra &e, const Context &) { expandScientificNotation(e.rootList, e.factory); }},
    {38, "markPermutationCombination",
        [](const Context &c) { return notPlain(c) && c.options.UsePermutations; },
        [](Quenra &e, const Context &) { markPermutationCombination(e.rootList); }},
    {39, "bracketExponentsAndSubscripts", notPlain,
        [](Quenra &e, const Context &) { bracketExponentsAndSubscripts(e); }},
    {40, "bracketSqrtArguments", notPlain,
        [](Quenra &e, const Context &) { bracketSqrtArguments(e); }},
    {41, "bracketBigOperators", notPlain,
        [](Quenra &e, const Context &) { bracketBigOperators(e); }},
    {42, "bracketOperatorOperands divide", always,
        [](Quenra &e, const Context &) {
            // First half of building a fraction: the operands of "/" are bracketed here, and
            // groupInfixOperands takes the two groups at place 75. Powers, roots and keywords are
            // grouped in between, so an operand is already built when the fraction takes it.
            bracketOperatorOperands(e.rootList, TK_DIVIDE, e.factory);
        }},
    {43, "markTableCellSeparators", always,
        [](Quenra &e, const Context &) { markTableCellSeparators(e.rootList, e.factory); }},
    {44, "bracketOperatorOperands ampersand", always,
        [](Quenra &e, const Context &) {
            // Runs after the division pass and so meets divisions whose operands are bracketed
            // already. The groups made here are used at place 76.
            bracketOperatorOperands(e.rootList, TK_UNAMBIGUOUSSEPARATOR, e.factory);
        }},
    {45, "bracketOperatorOperands separator",
        [](const Context &c) { return c.options.DetectColumnVectors; },
        [](Quenra &e, const Context &) {
            // This gate has to stay equal to the one at place 74, where the separators take these
            // groups. With just one of the two on, the brackets would go unused or the operands
            // would come without them.
            bracketOperatorOperands(e.rootList, TK_SEPARATOR, e.factory);
        }},
    {46, "joinNegativeNumbers", always,
        [](Quenra &e, const Context &) { joinNegativeNumbers(e.rootList); }},
    {47, "insertImpliedPowers", notPlain,
        [](Quenra &e, const Context &) { insertImpliedPowers(e); }},
    {48, "bracketKeywordArguments", notPlain,
        [](Quenra &e, const Context &) { bracketKeywordArguments(e); }},
    {49, "bracketBinaryKeywordOperands", notPlain,
        [](Quenra &e, const Context &) { bracketBinaryKeywordOperands(e); }},
    {50, "joinCapitalPairs",
        [](const Context &c) { return notPlain(c) && c.options.UseAutomaticVectors; },
        [](Quenra &e, const Context &) { joinCapitalPairs(e); }},
    {51, "markLowerCaseVectors",
        [](const Context &c) { return notPlain(c) && c.options.UseAutomaticVectors; },
        [](Quenra &e, const Context &c) { markLowerCaseVectors(e.rootList, c.options); }},
    {52, "groupPowers", notPlain,
        [](Quenra &e, const Context &) { groupPowers(e.rootList, e.factory); }},
    {53, "groupArrowArguments", notPlain,
        [](Quenra &e, const Context &) { groupArrowArguments(e.rootList); }},
    {54, "groupSubscripts",
        [](const Context &c) {
            // Wider than the gate at place 34: GroupSubscripts groups subscript tokens even when
            // the marks were not cut. Powers were grouped before this, at 52, because groupPowers
            // sees the root list alone and would miss a power that another operator had already
            // moved into a child list.
            return notPlain(c) && (c.options.UseSubscriptMarks || c.options.GroupSubscripts);
        },
        [](Quenra &e, const Context &) { groupSubscripts(e.rootList, e.factory); }},
    {55, "groupSquareRoots", notPlain,
        [](Quenra &e, const Context &) { groupSquareRoots(e.rootList, e.factory); }},
    {56, "groupRoots", notPlain,
        [](Quenra &e, const Context &) { groupRoots(e.rootList, e.factory); }},
    {57, "groupBigOperatorLimits", notPlain,
        [](Quenra &e, const Context &) { groupBigOperatorLimits(e.rootList, e.factory); }},
    {58, "decorations", [](const Context &c) { return notPlain(c) && c.options.UseDecorations; },
        groupDecorations},
    {72, "long division", [](const Context &c) { return notPlain(c) && c.options.UseLongDivision; },
        [](Quenra &e, const Context &) {
            // Done before the separators, fractions and "&" columns are grouped, so those find a
            // long division that already holds both operands.
            groupTwoOperandKeyword(e.rootList, e.factory, TK_LONGDIV);
        }},
    {73, "combinations and permutations",
        [](const Context &c) { return notPlain(c) && c.options.UsePermutations; },
        [](Quenra &e, const Context &) {
            // Both walks go into nested lists, so a permutation inside an operand of a combination
            // is still found. The gate matches the one at place 38, which marks these keywords.
            groupTwoOperandKeyword(e.rootList, e.factory, TK_COMBINATION);
            groupTwoOperandKeyword(e.rootList, e.factory, TK_PERMUTATION);
        }},
    {74, "columns", [](const Context &c) { return c.options.DetectColumnVectors; },
        [](Quenra &e, const Context &) {
            // The infix kinds are grouped in the order separator, division, ampersand, each with
            // the groups that its own bracketing pass made at 45, 42 and 44.
            groupInfixOperands(e.rootList, TK_SEPARATOR, e.factory);
        }},
    {75, "fractions", always,
        [](Quenra &e, const Context &) { groupInfixOperands(e.rootList, TK_DIVIDE, e.factory); }},
    {76, "ampersand columns", always,
        [](Quenra &e, const Context &) {
            // The last infix grouping before the remaining brackets are paired at 77.
            // removeParameterMarkers has to wait until after that pairing, since it drops the
            // markers still outside a group; the second pairing at 80 is for the brackets inserted
            // at 79.
            groupInfixOperands(e.rootList, TK_UNAMBIGUOUSSEPARATOR, e.factory);
        }},
    {77, "groupBracketPairs", always,
        [](Quenra &e, const Context &) { groupBracketPairs(e.rootList, e.factory); }},
    {78, "removeParameterMarkers", always,
        [](Quenra &e, const Context &) { removeParameterMarkers(e.rootList); }},
    {79, "powered brackets", always, bracketPoweredGroups},
    {80, "groupBracketPairs again", always,
        [](Quenra &e, const Context &) { groupBracketPairs(e.rootList, e.factory); }},
    {81, "attachModifierMarks", always,
        [](Quenra &e, const Context &) { attachModifierMarks(e.rootList); }},
    {82, "hideBracketsAroundSubscriptedBase", always,
        [](Quenra &e, const Context &) { hideBracketsAroundSubscriptedBase(e.rootList); }},
    {83, "attachBracketLimits", [](const Context &c) { return c.options.MarkColumnBrackets; },
        [](Quenra &e, const Context &) { attachBracketLimits(e.rootList, e.factory); }},
    {84, "old-style matrices", [](const Context &c) { return c.options.InsertMatrixGaps; },
        [](Quenra &e, const Context &) {
            // The matrices are built first, so the gaps are inserted into the list that the
            // building leaves.
            buildOldStyleMatrices(e.rootList, 1.0, e.factory);
            insertMatrixGaps(e.rootList, e.factory);
        }},
    {85, "table keywords", always, groupTableKeywords},
    {86, "buildTables", always,
        [](Quenra &e, const Context &) { buildTables(e.rootList, e.factory); }},
    {87, "markMixedNumbers", [](const Context &c) { return c.options.ShrinkNonAlgebraicFractions; },
        [](Quenra &e, const Context &c) { markMixedNumbers(e.rootList, c.options); }},
    {88, "setFractionDepth", always,
        [](Quenra &e, const Context &) { e.rootList.setFractionDepth(0); }},
    {89, "setLevel", always, [](Quenra &e, const Context &) { e.rootList.setLevel(0); }},
    {91, "insertImpliedProducts", always,
        [](Quenra &e, const Context &) { insertImpliedProducts(e.rootList, e.factory); }},
});

// The passes above that only cut single characters out of untyped text, with their characters
// and kind. Cutting the characters of several such passes in one go gives the tokens that the
// passes one after another give, so the driver runs each unbroken row of them as one cut.
struct CharacterSplit
{
    // Must be the number of an entry in passes and at most 99, the last index of the lookup table
    // in characterSplitFor.
    int number;
    int kind;
    const char16_t *characters; // or, when null, the characters computed
    // Has to be set when characters is null, because charactersFor then calls it without a test.
    // When both are set, characters wins.
    QString (*computed)(const Quenra &equation, const Context &context) = nullptr;

    QString charactersFor(const Quenra &equation, const Context &context) const;
};

// The fixed sets of engine marks, as texts that end in a zero.
constexpr char16_t spacingMarks[] = {EngineMarker::MediumSpace, EngineMarker::ThinSpace,
    EngineMarker::ThickSpace, EngineMarker::EnSpace, EngineMarker::QuadSpace, 0};
constexpr char16_t factorialHash[] = {EngineMarker::FactorialHash, 0};
constexpr char16_t valueOpen[] = {EngineMarker::ValueOpen, 0};
constexpr char16_t valueClose[] = {EngineMarker::ValueClose, 0};
constexpr char16_t tabMark[] = {EngineMarker::TabMark, 0};
constexpr char16_t subscriptMarks[] = {u'\\', EngineMarker::QuotedString, 0};

// With no separator the text is empty: the entry still joins the queue but brings no character to
// cut.
QString listSeparator(const Quenra &, const Context &c)
{
    return c.options.ListSeparator.isNull() ? QString() : QString(c.options.ListSeparator);
}

// Read when the pass is reached, before the queued cuts are made, so a queued cut must not be
// expected to change the alphabet first.
QString variableLetters(const Quenra &e, const Context &)
{
    return e.variableAlphabet;
}

// An entry here replaces the pass's own run function in runParsePasses, so a change of characters
// or kind in one table needs the same change in the other. A pass may be listed only if it does
// nothing but cut. Passes 13, 19 and 20 are absent and act as barriers, so outside plain text mode
// the joined rows are 10 to 12, 14 to 18 and 21 to 35.
const std::array characterSplits = std::to_array<CharacterSplit>({
    {10, TK_SPACE, u" "},
    {11, TK_SPACE, spacingMarks},
    {12, TK_ABS, u"|"},
    {14, TK_OPEN, u"[{("},
    {15, TK_CLOSE, u")}]#"},
    {16, TK_OPEN, factorialHash},
    {17, TK_OPEN, valueOpen},
    {18, TK_CLOSE, valueClose},
    {21, TK_ADD, u"+"},
    {22, TK_SUBTRACT, u"-"},
    {23, TK_MULTIPLY, u"*"},
    {24, TK_SEPARATOR, nullptr, listSeparator},
    {25, TK_UNAMBIGUOUSSEPARATOR, u"&"},
    {26, TK_EQUAL, u"="},
    {27, TK_GREATER, u">"},
    {28, TK_LESS, u"<"},
    {29, TK_TAB, tabMark},
    {30, TK_EQUATIONMARKER, u"#"},
    {31, TK_DEGREE, u"`"},
    {32, TK_DIVIDE, u"/"},
    {33, TK_POWER, u"^"},
    {34, TK_SUBSCRIPT, subscriptMarks},
    {35, TK_VARIABLE, nullptr, variableLetters},
});

QString CharacterSplit::charactersFor(const Quenra &equation, const Context &context) const
{
    if (!characters)
        return computed(equation, context);
    // The fixed sets are made into texts once, not at every parse.
    static const auto texts = [] {
        // Has the length and order of characterSplits, so one index serves both. The slots of
        // computed entries stay null and are not read, because charactersFor has returned before
        // it gets here.
        std::array<QString, characterSplits.size()> made;
        for (std::size_t i = 0; i < characterSplits.size(); ++i) {
            // fromUtf16 gets no length and reads up to the closing zero, which the literals have
            // by themselves and the mark arrays carry explicitly.
            if (characterSplits[i].characters)
                made[i] = QString::fromUtf16(characterSplits[i].characters);
        }
        return made;
    }();
    // The index is the distance from the start of the table, so the object must be an element of
    // characterSplits itself. On a copy the subtraction would have no meaning.
    return texts[std::size_t(this - characterSplits.data())];
}

// Looked up for every pass of every parse, so by a table indexed by pass number.
const CharacterSplit *characterSplitFor(int number)
{
    static const auto byNumber = [] {
        // Numbers 0 to 99 fit, and the writes below are not checked, so a split numbered 100 or
        // more needs a larger array. The empty braces set each slot to null, which marks a pass
        // that runs its own function.
        std::array<const CharacterSplit *, 100> table {};
        for (const CharacterSplit &split : characterSplits)
            table[std::size_t(split.number)] = &split;
        return table;
    }();
    return number >= 0 && std::size_t(number) < byNumber.size() ? byNumber[std::size_t(number)]
                                                                : nullptr;
}

} // namespace

// The span refers to the static table, so callers may keep it without copying.
std::span<const ParsePass> parsePasses()
{
    return passes;
}

// Both ends are included and need not be listed numbers. From 60 to 75 the search lands on 72, and
// passes 72 to 75 are considered; when first is greater than last, nothing runs. No queued cut is
// carried over to a later call.
void runParsePasses(Quenra &equation, const ParsePassContext &context, int first, int last)
{
    // A pass that is switched off changes nothing, so the cuts on either side of it join too.
    QList<std::pair<QString, int>> pendingSplits;
    pendingSplits.reserve(qsizetype(characterSplits.size()));
    // Makes the queued cuts in pass order. A single entry takes the simple cut, several go into
    // one joined cut, and an empty queue leaves the equation alone.
    const auto splitPending = [&] {
        if (pendingSplits.size() == 1)
            splitByCharacters(equation, pendingSplits.first().first, pendingSplits.first().second);
        else if (!pendingSplits.isEmpty())
            splitByCharacterSets(equation, pendingSplits);
        // Without this the next flush would repeat cuts already made.
        pendingSplits.clear();
    };
    // The passes are in the order of their numbers, so the range is one run of them.
    const auto begin = std::lower_bound(passes.begin(), passes.end(), first,
        [](const ParsePass &pass, int number) { return pass.number < number; });
    for (auto it = begin; it != passes.end() && it->number <= last; ++it) {
        const ParsePass &pass = *it;
        // A skipped pass does not flush the queue. In plain text mode passes 12 to 30 are all off,
        // so spaces, divisions, variables and, if enabled, degree marks end up in one cut.
        if (!pass.enabled(context))
            continue;
        if (const CharacterSplit *split = characterSplitFor(pass.number)) {
            pendingSplits.append({split->charactersFor(equation, context), split->kind});
            continue;
        }
        // The pass may rely on tokens that are still queued: pairAbsoluteBars at 13, for example,
        // needs the bars of pass 12 to exist as tokens.
        splitPending();
        pass.run(equation, context);
    }
    // Cuts at the end of the range have no later pass to trigger them, for instance when last is
    // 35.
    splitPending();
}
