/*
 * Decides for each marked text run whether it reads as mathematics or as prose, and puts quotes
 * round the prose. markQuotedText lifts the runs out of the text, scores each with
 * autoReplaceQuoted and puts them back. The score is a product of character weights, taken not
 * from the run itself but from a simplified shape in which autoReplaceShortcuts has replaced known
 * words by a few letters. A product of 1.0 or more means mathematics, so weights above 1 pull that
 * way and weights below 1 towards prose.
 */
#include "RunScoring.h"

#include "EngineMarkers.h"
#include "TextFunctions.h"
#include "WzQOptions.h"

#include <QStringList>

#include <utility>

namespace {

const QChar runOpen(EngineMarker::TextRunOpen);
const QChar runClose(EngineMarker::TextRunClose);
const QChar placeholder(EngineMarker::QuotedString);

using Replacement = std::pair<const char16_t *, const char16_t *>;
using Replacements = QList<std::pair<QString, QString>>;

template<std::size_t N>
Replacements toReplacements(const Replacement (&table)[N])
{
    Replacements result;
    result.reserve(N);
    for (const Replacement &r : table)
        result.append({QString::fromUtf16(r.first), QString::fromUtf16(r.second)});
    return result;
}

// Each pair works on the result of the pairs before it, so the order of a table is part of its
// meaning.
void replaceAll(QString &text, const Replacements &replacements)
{
    for (const auto &[word, replacement] : replacements)
        text.replace(word, replacement);
}

// Common words whose letters would otherwise read as function names or units. The forms with
// "x" catch capitalised words whose capital has already become "x".
const char16_t *const everyDayWordList[] = {u"defined", u"angles", u"physical", u"state", u"xtate",
    u"tax", u"lay", u"oral", u"chick", u"trick", u"tribe", u"trite", u"label", u"trial", u"takes",
    u"trips", u"decision", u"volqen", u"xolqen", u"limph", u"limps", u"teal", u"tech", u"faint",
    u"fate", u"fade", u"faze", u"pita", u"pips", u"alps", u"deal", u"deep", u"deck", u"gate",
    u"gaga", u"gala", u"gaps", u"late", u"lala", u"laze", u"laps", u"mute", u"much", u"site",
    u"sick", u"side", u"size", u"sips", u"zeal", u"zeta", u"etch", u"iota", u"nude", u"tacos",
    u"taxi", u"taps", u"the", u"six", u"ial", u"ion", u"pick", u"xet", u"yet"};

// Longer words must stand before the words they contain: "bracketunder" becomes "x", but after
// "bracket" it would be "aunder". An "x" weighs 1.1 and an "a" about 0.79. The text is lower case
// by now, so a capital "B" can only come from this table, and the last entry uses that: "boxy"
// becomes "By" and then "a".
const Replacement keywordShapes[] = {{u"\\hline", u"x"}, {u"arcunder", u"x"}, {u"braceunder", u"x"},
    {u"braceover", u"x"}, {u"bracketunder", u"x"}, {u"bracketover", u"x"}, {u"bracket", u"a"},
    {u"table", u"a"}, {u"grid", u"a"}, {u"dottedhl", u"x"}, {u"notelement", u"x"},
    {u"propersubset", u"x"}, {u"notsubset", u"x"}, {u"element", u"a"}, {u"cancel", u"a"},
    {u"strike", u"a"}, {u"tally", u"a"}, {u"cross", u"a"}, {u"nabla", u"x"}, {u"root", u"a"},
    {u"opt", u"a"}, {u"subset", u"a"}, {u"be", u"a"}, {u"xe", u"a"}, {u"es", u"a"}, {u"sec", u"x"},
    {u"cot", u"x"}, {u"ck", u"x"}, {u"f-g", u"x"}, {u"sigma", u"a"}, {u"sum", u"a"},
    {u"product", u"a"}, {u"dbox", u"x"}, {u"box", u"B"}, {u"arc(", u"x"}, {u"arc", u"a"},
    {u"dul", u"B"}, {u"ul", u"B"}, {u"prop", u"x"}, {u"By", u"a"}};

// The same rule of longer names first holds here, as with "arcsin", "asin" and "sin". The few
// entries that give "a" instead of "x" count towards prose.
const Replacement functionShapes[] = {{u"arcsin", u"x"}, {u"arccos", u"x"}, {u"arctan", u"x"},
    {u"cosec", u"x"}, {u"_and", u"x"}, {u"_or", u"x"}, {u"_nor", u"x"}, {u"_imp", u"x"},
    {u"_qed", u"x"}, {u"_iff", u"x"}, {u"_not", u"x"}, {u"fofof", u"x"}, {u"fof", u"x"},
    {u"fog", u"a"}, {u"foh", u"x"}, {u"gof", u"x"}, {u"gog", u"x"}, {u"goh", u"x"}, {u"hof", u"x"},
    {u"hog", u"a"}, {u"hoh", u"x"}, {u"perp", u"x"}, {u"asin", u"x"}, {u"sqrt", u"x"},
    {u"acos", u"x"}, {u"atan", u"x"}, {u"cosh", u"x"}, {u"sinh", u"x"}, {u"tanh", u"x"},
    {u"sech", u"x"}, {u"coth", u"x"}, {u"csch", u"x"}, {u"gint", u"x"}, {u"tri", u"x"},
    {u"ang", u"x"}, {u"inf", u"x"}, {u"sin", u"x"}, {u"cos", u"x"}, {u"tan", u"x"}, {u"log", u"x"},
    {u"arc", u"x"}, {u"abs", u"x"}, {u"arg", u"x"}, {u"cis", u"x"}, {u"mod", u"x"}, {u"csc", u"x"},
    {u"sgn", u"x"}, {u"int", u"x"}, {u"lim", u"x"}, {u"sr", u"x"}, {u"tf", u"x"}, {u"bc", u"x"},
    {u"pd", u"x"}, {u"te", u"x"}, {u"fa", u"x"}, {u"dp", u"x"}, {u"pi", u"x"}, {u"th", u"x"},
    {u"al", u"x"}, {u"ch", u"x"}, {u"de", u"x"}, {u"ph", u"x"}, {u"ga", u"x"}, {u"la", u"x"},
    {u"mu", u"x"}, {u"rh", u"x"}, {u"om", u"x"}, {u"si", u"x"}, {u"ep", u"x"}, {u"ze", u"x"},
    {u"et", u"x"}, {u"io", u"x"}, {u"ka", u"x"}, {u"nu", u"x"}, {u"xi", u"x"}, {u"ta", u"x"},
    {u"up", u"a"}, {u"ps", u"x"}, {u"ck", u"x"}, {u"tk", u"x"}, {u"cr", u"x"}, {u"cm", u"x"},
    {u"km", u"x"}, {u"mm", u"x"}, {u"mg", u"x"}, {u"kg", u"x"}, {u"ln", u"x"}, {u"dx", u"x"},
    {u"dy", u"x"}, {u"au", u"x"}, {u"qf", u"x"}};

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// The macro words of the process-wide options: the pieces at even places of its "%" list. The
// process-wide options load once, so the words are taken once.
const QStringList &globalMacroWords()
{
    static const QStringList words = [] {
        QStringList result;
        // Words and their expansions alternate, so "p%q%r%s" yields "p" and "r".
        const QStringList pieces = globalEquationOptions().MacroList.split(QLatin1Char('%'));
        for (int i = 0; i < pieces.size(); i += 2) {
            // An empty word would make QString::replace insert its replacement around every
            // character.
            if (!pieces.at(i).isEmpty())
                result.append(pieces.at(i));
        }
        return result;
    }();
    return words;
}

bool containsAnyOf(const QString &text, QStringView characters)
{
    for (const QChar c : characters) {
        if (text.contains(c))
            return true;
    }
    return false;
}

} // namespace

// The first matching test wins, so the special letters must be tested before the general
// lower-case rule: "x" gives 1.1 and "k" 1.0 instead of 0.8, and Greek letters give 0.9. A
// character that no test names is neutral at 1.0.
double equationCharacterWeight(QChar c, int position)
{
    const char16_t u = c.unicode();
    if (u == u' ' || u == EngineMarker::ValueOpen || u == EngineMarker::ValueClose)
        return 1.0;
    if (u == 0x2283 || u == 0x2218)
        return 4.0;
    if (u == EngineMarker::KeptSpace)
        return 2.0;
    if (u == u'x' || u == u'y')
        return 1.1;
    if (u == u'k')
        return 1.0;
    if (u == u'a' || u == u'"' || (position == 0 && (u == u'I' || u == u'A')))
        return 0.793650793;
    if (u >= u'0' && u <= u'9')
        return 2.0;
    if (u >= 0x0386 && u <= 0x03E2)
        return 0.9;
    if (c.isLower())
        return 0.8;
    if (c.isUpper())
        return 1.00001;
    // Only a leading minus counts as mathematics; a hyphen later in the run is neutral.
    if (u == u'-' && position == 0)
        return 2.0;
    if (u == u'$' || u == u'@')
        return 1.75;
    if (u == u'&' || u == u'(')
        return 1.3;
    if (u == u'*')
        return 1.6;
    if (QStringView(u"+/<=>[\\]^_{|}~").contains(c))
        return 2.0;
    return 1.0;
}

// Returns the shape to be weighed, not text to be shown. For "sin x", with no macro word matching,
// it gives "x x", which weighs 1.1 * 1.0 * 1.1 = 1.21.
QString autoReplaceShortcuts(QString run)
{
    // A capitalised first word is lowered at once; otherwise "The" would become "xhe" below and
    // miss the entry "the".
    if (run.size() > 1 && isAsciiUpper(run.at(0)) && isAsciiLower(run.at(1)))
        run = run.toLower();
    if (run.size() > 4 && isUpperCaseLetters(run))
        return QStringLiteral("a");

    // These words contain capitals, so they must be replaced before the loop below turns "nCr"
    // into "nxr".
    static const Replacement logicAndSetTable[]
        = {{u"$or", u"xxxx"}, {u"$and", u"xxxx"}, {u"!or", u"xxxx"}, {u"!and", u"xxxx"},
            {u"nCr", u"x"}, {u"nPr", u"x"}, {u"Wz", u"to"}, {u"RR", u"xxxxxx"}, {u"QQ", u"xxxxxx"},
            {u"NN", u"xxxxxx"}, {u"ZZ", u"xxxxxx"}, {u"CC", u"xxxxxx"}};
    static const Replacements logicAndSets = toReplacements(logicAndSetTable);
    replaceAll(run, logicAndSets);
    for (char16_t capital = u'B'; capital <= u'Z'; ++capital) {
        if (capital != u'I')
            run.replace(QChar(capital), QLatin1Char('x'));
    }
    run = run.toLower();

    static const Replacements everyDayWords = [] {
        Replacements result;
        for (const char16_t *word : everyDayWordList)
            result.append({QString::fromUtf16(word), QStringLiteral("to")});
        return result;
    }();
    static const Replacements keywords = toReplacements(keywordShapes);
    static const Replacements functions = toReplacements(functionShapes);
    // Everyday words go first to shield them from the shorter names. "tax" becomes "to" and weighs
    // 0.64; left to the function table it would become "xx" and weigh 1.21.
    replaceAll(run, everyDayWords);
    replaceAll(run, keywords);
    for (const QString &word : globalMacroWords())
        run.replace(word, QLatin1String("x"));
    replaceAll(run, functions);

    run.replace(QLatin1String("!!"), QLatin1String("2"));
    run.remove(QLatin1Char('"'));
    // The pair becomes one character of weight 2.0, where two separate ampersands would give 1.3 *
    // 1.3 = 1.69.
    run.replace(QLatin1String("&&"), QString(QChar(EngineMarker::KeptSpace)));
    run.replace(QLatin1String("\\\\"), QString(QChar(EngineMarker::KeptSpace)));
    return run;
}

double autoReplaceQuoted(QString run)
{
    if (run.endsWith(QLatin1Char(' ')) || run.endsWith(QLatin1Char('\n'))
        || run.endsWith(QLatin1Char('\r')))
        run.chop(1);
    // An empty run counts as mathematics and stays unquoted; the test also protects front() and
    // back() below.
    if (run.isEmpty())
        return 1.0;
    const QChar first = run.front();
    const QChar last = run.back();
    if ((first == QLatin1Char('"') || first == runOpen)
        && (last == QLatin1Char('"') || last == runClose))
        return -1.0;
    if (run.startsWith(QLatin1String("hl")) || run.startsWith(QLatin1String("dhl"))
        || run == QLatin1String("sl"))
        return 2.0;

    // Quoted parts inside the run do not count towards its shape.
    const bool keepQuotedParts = run.contains(QChar(EngineMarker::EquationTextOpen));
    bool inQuote = false;
    QString unquoted;
    unquoted.reserve(run.size());
    for (const QChar c : std::as_const(run)) {
        // The delimiters themselves are kept and only the text between them is dropped: ab"cd"e
        // becomes ab""e.
        if (c == QLatin1Char('"') || c == runOpen || c == runClose) {
            inQuote = !inQuote;
            unquoted += c;
        } else if (!inQuote || keepQuotedParts) {
            unquoted += c;
        }
    }
    run = unquoted;

    static const QStringList mathematicalWords = {QStringLiteral("element"), QStringLiteral("I"),
        QStringLiteral("A"), QStringLiteral("subset"), QStringLiteral("be"), QStringLiteral("3D")};
    if (mathematicalWords.contains(run) || run.toDouble() != 0.0)
        return 1.0;

    const int n = static_cast<int>(run.size());
    // Starts just under 1.0 so that a run of neutral characters, such as "....", stays prose. A
    // single capital in the shape, at 1.00001, is enough to tip it over.
    double score = 0.999999;
    const QString unchanged = run;
    // Lowering these two makes the comparison with the upper-case form below fail, so "LHS" is
    // scored as letters, 0.8 each, and ends as prose.
    run.replace(QLatin1String("LHS"), QLatin1String("lhs"));
    run.replace(QLatin1String("RHS"), QLatin1String("rhs"));

    const bool hasSquareOrBrace = containsAnyOf(unchanged, u"]{}[");
    const bool hasParenthesis = containsAnyOf(unchanged, u"()");
    if (n == 1) {
        score = 1.26;
    } else {
        // Up to three characters without a lower-case letter, such as "AB" or "2+3", are
        // mathematics without further scoring.
        if (n <= 3 && unchanged.toUpper() == run && (n == 3 || run != QLatin1String("Wz")))
            return 1.26;
        if (hasSquareOrBrace)
            score = 2.0;
        // Replaces the 2.0 given for square brackets or braces when both sorts occur. "f(x)"
        // scores 1.01 * 0.8 * 1.3 * 1.1, about 1.16.
        if (hasParenthesis) {
            score = 1.01;
            // A half-open label such as "(a" loses its bracket and scores about 0.80, so it is
            // prose; with the bracket it would reach about 1.04.
            if (n == 2) {
                run.replace(QLatin1String("(a"), QLatin1String("a"));
                run.replace(QLatin1String("(i"), QLatin1String("a"));
            }
        }
    }

    const QString shape = autoReplaceShortcuts(run);
    // The shape can be longer than the run, and then only as many characters as the run has are
    // weighed: "x in RR" has seven, its shape eleven.
    const int limit = std::min(n, static_cast<int>(shape.size()));
    for (int i = 0; i < limit; ++i)
        score *= equationCharacterWeight(shape.at(i), i);
    return score;
}

// Rewrites the text in place. The run marks disappear in either case: a run comes back bare or
// between plain double quotes.
void markQuotedText(QString &text)
{
    for (const char16_t marker : {EngineMarker::EquationTextOpen, EngineMarker::EquationTextClose,
             EngineMarker::ProtectedOpen, EngineMarker::ProtectedClose, EngineMarker::Dropped})
        text.remove(QChar(marker));

    QStringList runs;
    for (qsizetype open = text.indexOf(runOpen); open >= 0; open = text.indexOf(runOpen)) {
        const qsizetype close = text.indexOf(runClose, open + 1);
        // A run without a closing mark reaches to the end of the text. Each turn replaces one
        // opening mark by the placeholder, so the loop ends.
        const qsizetype end = close < 0 ? text.size() : close + 1;
        runs.append(text.mid(open + 1, (close < 0 ? text.size() : close) - open - 1));
        text.replace(open, end - open, placeholder);
    }

    // Each run goes back at the last placeholder to the left of the one filled before, so a
    // "§" inside a run that was put back is never taken for a placeholder.
    qsizetype searchFrom = text.size() - 1;
    while (!runs.isEmpty() && searchFrom >= 0) {
        const qsizetype at = text.lastIndexOf(placeholder, searchFrom);
        if (at < 0)
            break;
        // The search moves leftwards, so the runs are taken from the end of the list as well.
        const QString run = runs.takeLast();
        // The untrimmed run is restored, including a trailing space that the scoring ignored.
        const QString restored
            = autoReplaceQuoted(run) >= 1.0 ? run : QLatin1Char('"') + run + QLatin1Char('"');
        text.replace(at, 1, restored);
        // At position 0 this becomes -1, which lastIndexOf would read as the last character; the
        // loop condition stops before that.
        searchFrom = at - 1;
    }
}
