/*
 * Checks how formula text is cut into typed tokens, using Qt Test data tables. The whole text
 * starts as one TK_RAW token in the root list, each pass replaces raw tokens by shorter typed
 * ones, and a one-line dump of the list is compared with the expected string. Typed tokens are
 * stepped over, so a pass takes its text away from the passes after it and the order of calls
 * decides the result. Function composition is tested apart, because it rewrites the equation text
 * and not the tokens. The last test feeds awkward and very long input through a chain of passes
 * and checks the time and the form of the list.
 */
#include "TextSplitting.h"

#include "EngineMarkers.h"
#include "FunctionComposition.h"
#include "Quenra.h"
#include "TokenDump.h"
#include "WzLocaleInfo.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"
#include "CpuTimer.h"

#include <QTest>

#include <functional>

using Pass = std::function<void(Quenra &)>;
// QTest::addColumn and QFETCH carry values through the meta-type system, so the function type has
// to be declared to it before a pass can be a test column.
Q_DECLARE_METATYPE(Pass)

class TestTextSplitting : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests and calls the slot with the _data suffix first to
    // fill the rows of its partner, so the two names must stay in step.
    void passes_data();
    void passes();
    void numbers_data();
    void numbers();
    void splitDumps_data();
    void splitDumps();
    void typedTokensAreSteppedOver();
    void prefixLookups();
    void composition_data();
    void composition();
    void anyTextSplitsWithoutHanging_data();
    void anyTextSplitsWithoutHanging();
};

namespace {

// Puts the equation in the state the passes start from: no old tokens, and a root list with a
// single TK_RAW token that holds the whole text. The translation tables are left alone, so they
// may be filled before or after this call.
void startParse(Quenra &equation, const QString &text)
{
    equation.factory.clear();
    equation.rootList.clear();
    equation.text = text;
    WzQToken *raw = equation.factory.createToken(TK_RAW);
    raw->text = text;
    equation.rootList.append(raw);
}

// Gives one entry per token, as in 0 - TK_RAW "x" | with a space after the bar. Token text is not
// escaped, so a token that holds its own quotation marks shows them doubled.
QString dump(const Quenra &equation)
{
    QString out;
    dumpTokenList(equation.rootList, out, QString());
    return out;
}

// Reads the list as alternating words and replacements. A number as replacement is a code point:
// pi,960 turns pi into π (U+03C0), while qf,qfqf puts in the text qfqf. Sorting afterwards lets a
// longer word be tried before a shorter one that it begins with.
WzQTranslationTable pairTable(const QString &list, int kind)
{
    WzQTranslationTable table;
    addTranslations(table, list, kind, true, ',');
    table.sortLongestFirst();
    return table;
}

// Reads each list entry as a word that keeps its own text when matched, so arcunder gives a token
// with the text arcunder and only the kind is new.
WzQTranslationTable wordTable(const QString &list, int kind)
{
    WzQTranslationTable table;
    addTranslations(table, list, kind, false, ',');
    table.sortLongestFirst();
    return table;
}

// The table is captured by value because the pass runs in the test slot, long after the local
// tables of the data slot are gone.
Pass tablePass(WzQTranslationTable table)
{
    return [table](Quenra &e) { applyTranslationTable(e, table); };
}

// Same as tablePass, but a word counts only when it is delimited on both sides. The rows show a
// space, a bang, a guillemet and the start or end of the text as delimiters.
Pass delimitedPass(WzQTranslationTable table)
{
    return [table](Quenra &e) { applyDelimitedTranslationTable(e, table); };
}

// Turns each single character of the set into a token of its own. The string is a set of
// characters and not a word to be found.
Pass characterPass(const QString &characters, int kind)
{
    return [characters, kind](Quenra &e) { splitByCharacters(e, characters, kind); };
}

// The cutting passes of a parse, in the parse's order and with its gates, without the passes
// that build structure.
void splitAsAParse(Quenra &e, WzQOptions &options, const QString &text)
{
    // The tables and the gates below both come from the same options. Building the tables before
    // startParse is fine, since that call resets only the factory, the root list and the text.
    e.buildTranslationTables(options);
    startParse(e, text);
    const bool plain = options.PlainTextMode;
    // Text runs have to go first. Once "sin pi" sits in a TK_QUOTED token the later passes step
    // over it; if the keywords ran before, the words inside the quotes would be cut out as a
    // function and a Greek letter.
    if (!plain && options.SplitTextRuns) {
        splitEquationTextRuns(e);
        splitQuotedRuns(e);
    }
    // A macro leaves its replacement as raw text, so it must run before the passes that are to cut
    // that replacement into keywords, numbers and operators.
    if (!plain && options.UseMacros)
        applyTranslationTable(e, e.tables[Quenra::MacroTable]);
    // An arrow such as --> must be taken whole here. The character passes further down would make
    // two TK_SUBTRACT tokens and a TK_GREATER of it.
    if (!plain && (options.UseIndicatedVectors || options.StyleNumber == 0))
        applyTranslationTable(e, e.tables[Quenra::ArrowTable]);
    // Has to see (2) in one piece, with its neighbours still in the same raw token. After the
    // number and bracket passes it would be three tokens and no table word could match.
    if (options.UseWingdings)
        applyDelimitedTranslationTable(e, e.tables[Quenra::EquationNumberTable]);
    // Keywords come before numbers and single letters: cos-1 contains a digit and a minus, and sin
    // would otherwise end as three variables.
    applyTranslationTable(e, e.tables[Quenra::KeywordTable]);
    if (options.lastContext == 5)
        applyTranslationTable(e, e.tables[Quenra::CardTable]);
    if (!plain && options.UseDerarevivEntry)
        applyTranslationTable(e, e.tables[Quenra::ShortcutTable]);
    // A sign is not part of a number. The text 2-4 gives the numbers 2 and 4 with a raw minus
    // between them, which the character pass below turns into TK_SUBTRACT.
    splitNumbers(e);
    splitByCharacters(e, " ", TK_SPACE);
    if (options.UseLaTexSymbols) {
        for (char16_t c : {u'\u2571', u'\u2570', u'\u2572', u'\u2573', u'\u2574'})
            splitByCharacters(e, QString(QChar(c)), TK_SPACE);
    }
    // In plain text mode bars, brackets, operators, separators and relations stay raw. The slash
    // and variable passes below still run in both modes.
    if (!plain) {
        splitByCharacters(e, "|", TK_ABS);
        splitByCharacters(e, "[{(", TK_OPEN);
        splitByCharacters(e, ")}]#", TK_CLOSE);
        splitByCharacters(e, QString(QChar(EngineMarker::FactorialHash)), TK_OPEN);
        splitByCharacters(e, QString(QChar(EngineMarker::ValueOpen)), TK_OPEN);
        splitByCharacters(e, QString(QChar(EngineMarker::ValueClose)), TK_CLOSE);
        splitByCharacters(e, "+", TK_ADD);
        splitByCharacters(e, "-", TK_SUBTRACT);
        splitByCharacters(e, "*", TK_MULTIPLY);
        // Only the separator from the options is cut. Where that is a comma, a semicolon stays
        // raw, and the other way round.
        splitByCharacters(e, QString(options.ListSeparator), TK_SEPARATOR);
        splitByCharacters(e, "&", TK_UNAMBIGUOUSSEPARATOR);
        splitByCharacters(e, "=", TK_EQUAL);
        splitByCharacters(e, ">", TK_GREATER);
        splitByCharacters(e, "<", TK_LESS);
        if (options.UseTabMarks)
            splitByCharacters(e, QString(QChar(0x204D)), TK_TAB);
        if (options.UseEquationMarkers)
            splitByCharacters(e, "#", TK_EQUATIONMARKER);
    }
    if (options.UseDegreeMark)
        splitByCharacters(e, "`", TK_DEGREE);
    splitByCharacters(e, "/", TK_DIVIDE);
    if (!plain)
        splitByCharacters(e, "^", TK_POWER);
    // The set has two characters, the backslash and the section sign, and either one alone becomes
    // a TK_SUBSCRIPT token.
    if (!plain && options.UseSubscriptMarks)
        splitByCharacters(e, QString::fromUtf8("\\§"), TK_SUBSCRIPT);
    // Must stay last, because it breaks up every remaining run of letters into single variables.
    // What it does not know either, such as ±, is left as TK_RAW.
    splitByCharacters(e, e.variableAlphabet, TK_VARIABLE);
}

} // namespace

// Each row applies one pass to fresh raw text, so a failing row points at that pass and not at the
// order of a whole parse.
void TestTextSplitting::passes_data()
{
    QTest::addColumn<Pass>("pass");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const Pass equationText = [](Quenra &e) { splitEquationTextRuns(e); };
    const Pass quoted = [](Quenra &e) { splitQuotedRuns(e); };
    const WzQTranslationTable greek = pairTable("pi,960,th,952,al,945", TK_GREEK);
    const WzQTranslationTable equationNumbers = pairTable("(1),9312,(2),9313", TK_EQUATIONNUMBER);

    QTest::newRow("no match leaves the token") << tablePass(greek) << "xyz"
                                               << "0 - TK_RAW \"xyz\" | ";
    // The two markers are dropped from the tokens, while the space inside the run is kept.
    QTest::newRow("equation-text run")
        << equationText << QString::fromUtf8("a┌b c┐d")
        << "0 - TK_RAW \"a\" | 1 - TK_EQUATIONTEXT \"b c\" | 2 - TK_RAW \"d\" | ";
    // The first marker opens a run and the second closes it, whichever of the two characters they
    // are. The third opens another run, which has no closing marker and so reaches the end of the
    // text.
    QTest::newRow("either marker opens an equation-text run")
        << equationText << QString::fromUtf8("┐x┌┌y")
        << "0 - TK_EQUATIONTEXT \"x\" | 1 - TK_EQUATIONTEXT \"y\" | ";
    QTest::newRow("quoted run keeps its quotation marks")
        << quoted << "say \"hi\" now"
        << "0 - TK_RAW \"say \" | 1 - TK_QUOTED \"\"hi\"\" | 2 - TK_RAW \" now\" | ";
    // Quotation mark and typed-text markers share one open or closed state. The corner opens a
    // run, the quotation mark closes it and stays in its text, c is outside, and the second corner
    // opens a new run up to the end. The corners themselves are dropped.
    QTest::newRow("typed-text markers close each other and leave the text")
        << quoted << QString::fromUtf8("└ab\"c┘d")
        << "0 - TK_QUOTED \"ab\"\" | 1 - TK_RAW \"c\" | 2 - TK_QUOTED \"d\" | ";
    QTest::newRow("unclosed quote reaches the end")
        << quoted << "x\"abc"
        << "0 - TK_RAW \"x\" | 1 - TK_QUOTED \"\"abc\" | ";
    QTest::newRow("table word between text")
        << tablePass(greek) << "2pix"
        << QString::fromUtf8("0 - TK_RAW \"2\" | 1 - TK_GREEK \"π\" | 2 - TK_RAW \"x\" | ");
    QTest::newRow("every match, left to right")
        << tablePass(greek) << "pithalx"
        << QString::fromUtf8("0 - TK_GREEK \"π\" | 1 - TK_GREEK \"θ\" | 2 - TK_GREEK \"α\" | "
                             "3 - TK_RAW \"x\" | ");
    // Both words match at position 0, and arc alone would leave underx behind. The longest-first
    // order of the table decides.
    QTest::newRow("longer word wins at one position")
        << tablePass(wordTable("arc,arcunder", TK_ARC)) << "arcunderx"
        << "0 - TK_ARC \"arcunder\" | 1 - TK_RAW \"x\" | ";
    // Position counts before length: ab starts at 0 and bcd at 1, so ab is cut although bcd is
    // tried first in the sorted table. The remaining cd no longer holds bcd.
    QTest::newRow("shorter word further left wins")
        << tablePass(wordTable("ab,bcd", TK_UNIT)) << "abcd"
        << "0 - TK_UNIT \"ab\" | 1 - TK_RAW \"cd\" | ";
    QTest::newRow("matching is case-sensitive") << tablePass(greek) << "PI"
                                                << "0 - TK_RAW \"PI\" | ";
    // The replacement contains the macro word and is itself raw, so its kind does not protect it.
    // The pass must go on behind the replacement, or it would never end.
    QTest::newRow("macro replacement is not searched again")
        << tablePass(pairTable("qf,qfqf", TK_RAW)) << "qfxqf"
        << "0 - TK_RAW \"qfqf\" | 1 - TK_RAW \"x\" | 2 - TK_RAW \"qfqf\" | ";
    QTest::newRow("delimited word between spaces")
        << delimitedPass(equationNumbers) << "x (1) y"
        << QString::fromUtf8("0 - TK_RAW \"x \" | 1 - TK_EQUATIONNUMBER \"①\" | "
                             "2 - TK_RAW \" y\" | ");
    // The bangs on both sides vanish with the cut, unlike the spaces in the row above and the
    // guillemets in the row below, which stay in the neighbouring raw tokens.
    QTest::newRow("delimited word uses up its bangs")
        << delimitedPass(equationNumbers) << "a!(1)!b"
        << QString::fromUtf8("0 - TK_RAW \"a\" | 1 - TK_EQUATIONNUMBER \"①\" | "
                             "2 - TK_RAW \"b\" | ");
    QTest::newRow("guillemets stay")
        << delimitedPass(equationNumbers) << QString::fromUtf8("»(2)»")
        << QString::fromUtf8("0 - TK_RAW \"»\" | 1 - TK_EQUATIONNUMBER \"②\" | "
                             "2 - TK_RAW \"»\" | ");
    // The first number follows the letter f, and the second stands between a plus and x, so
    // neither is delimited.
    QTest::newRow("undelimited word stays") << delimitedPass(equationNumbers) << "f(1)+(2)x"
                                            << "0 - TK_RAW \"f(1)+(2)x\" | ";
    // The first number is followed by a bracket and the second is preceded by one, so neither
    // counts as delimited and no cut is made.
    QTest::newRow("remainder after a cut starts fresh") << delimitedPass(
        equationNumbers) << "(1)(2)" << QString::fromUtf8("0 - TK_RAW \"(1)(2)\" | ");
    // One bang serves both words. It closes (1) and is used up with it; the remainder (2) then
    // begins at its own start, which counts as a delimiter.
    QTest::newRow("bang-separated delimited words")
        << delimitedPass(equationNumbers) << "(1)!(2)"
        << QString::fromUtf8("0 - TK_EQUATIONNUMBER \"①\" | 1 - TK_EQUATIONNUMBER \"②\" | ");
    QTest::newRow("characters to tokens")
        << characterPass("+-", TK_ADD) << "a+b-c"
        << "0 - TK_RAW \"a\" | 1 - TK_ADD \"+\" | 2 - TK_RAW \"b\" | 3 - TK_ADD \"-\" | "
           "4 - TK_RAW \"c\" | ";
    QTest::newRow("marker characters keep their text")
        << characterPass(QString(QChar(EngineMarker::ValueOpen)), TK_OPEN)
        << QString::fromUtf8("├x") << QString::fromUtf8("0 - TK_OPEN \"├\" | 1 - TK_RAW \"x\" | ");
    QTest::newRow("empty character set") << characterPass("", TK_ADD) << "a+b"
                                         << "0 - TK_RAW \"a+b\" | ";
    // When tokens take up the whole text, no empty raw token may remain before, between or after
    // them.
    QTest::newRow("whole text consumed") << characterPass("xy", TK_VARIABLE) << "xy"
                                         << "0 - TK_VARIABLE \"x\" | 1 - TK_VARIABLE \"y\" | ";
    QTest::newRow("empty text disappears") << characterPass("x", TK_VARIABLE) << ""
                                           << "";
}

void TestTextSplitting::passes()
{
    QFETCH(Pass, pass);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Quenra equation;
    startParse(equation, text);
    pass(equation);
    QCOMPARE(dump(equation), expected);
}

// Each row has two expected dumps, because the decimal character comes from the locale. With a
// decimal comma a point is plain text, so 12.5 falls into two numbers with a raw point between
// them.
void TestTextSplitting::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withPoint");
    QTest::addColumn<QString>("withComma");
    QTest::newRow("decimal and letter")
        << "12.5x"
        << "0 - TK_NUMBER \"12.5\" | 1 - TK_RAW \"x\" | "
        << "0 - TK_NUMBER \"12\" | 1 - TK_RAW \".\" | 2 - TK_NUMBER \"5\" | 3 - TK_RAW \"x\" | ";
    // A point without a digit after it does not belong to the number. It becomes a TK_QUOTED
    // token, which the later passes leave alone.
    QTest::newRow("trailing full stop") << "5."
                                        << "0 - TK_NUMBER \"5\" | 1 - TK_QUOTED \".\" | "
                                        << "0 - TK_NUMBER \"5\" | 1 - TK_RAW \".\" | ";
    // A number takes one decimal point at most. The second point ends 1.2 and, since a digit
    // follows, opens the next number .3 without a leading zero.
    QTest::newRow("two points")
        << "1.2.3"
        << "0 - TK_NUMBER \"1.2\" | 1 - TK_NUMBER \".3\" | "
        << "0 - TK_NUMBER \"1\" | 1 - TK_RAW \".\" | "
           "2 - TK_NUMBER \"2\" | 3 - TK_RAW \".\" | 4 - TK_NUMBER \"3\" | ";
    QTest::newRow("lone point") << "."
                                << "0 - TK_QUOTED \".\" | "
                                << "0 - TK_RAW \".\" | ";
    QTest::newRow("decimal comma")
        << "12,5x"
        << "0 - TK_NUMBER \"12\" | 1 - TK_RAW \",\" | 2 - TK_NUMBER \"5\" | "
           "3 - TK_RAW \"x\" | "
        << "0 - TK_NUMBER \"12,5\" | 1 - TK_RAW \"x\" | ";
    // The comma is not treated like the point here: a trailing decimal comma stays in the number
    // token, where a trailing full stop is cut off.
    QTest::newRow("trailing comma stays in the number")
        << "5,x"
        << "0 - TK_NUMBER \"5\" | 1 - TK_RAW \",x\" | "
        << "0 - TK_NUMBER \"5,\" | 1 - TK_RAW \"x\" | ";
    QTest::newRow("no digits") << "abc"
                               << "0 - TK_RAW \"abc\" | "
                               << "0 - TK_RAW \"abc\" | ";
    QTest::newRow("digits only") << "2024"
                                 << "0 - TK_NUMBER \"2024\" | "
                                 << "0 - TK_NUMBER \"2024\" | ";
    // QChar::isDigit also accepts digits of other scripts, so a digit test built on it would fail
    // this row. Only 0 to 9 may form a number.
    QTest::newRow("other digit scripts stay text")
        << QString::fromUtf8("٣x") << QString::fromUtf8("0 - TK_RAW \"٣x\" | ")
        << QString::fromUtf8("0 - TK_RAW \"٣x\" | ");
}

void TestTextSplitting::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, withPoint);
    QFETCH(QString, withComma);
    Quenra equation;
    startParse(equation, text);
    splitNumbers(equation);
    // Only the column that fits the locale of the running machine is checked, so a change to
    // splitNumbers needs a run under both kinds of locale.
    const bool comma = WzLocaleInfo().decimalPoint() == QLatin1Char(',');
    QCOMPARE(dump(equation), comma ? withComma : withPoint);
}

void TestTextSplitting::splitDumps_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withPoint");
    QTest::addColumn<QString>("withComma"); // empty: as with the point
    // The parentheses matter in the rows: u("x") calls this helper, while u"x" would be a char16_t
    // literal.
    const auto u = [](const char *text) { return QString::fromUtf8(text); };

    QTest::newRow("formula")
        << 0 << "x^2 + sqrt(2x) = 3/4"
        << "0 - TK_VARIABLE \"x\" | 1 - TK_POWER \"^\" | 2 - TK_NUMBER \"2\" | "
           "3 - TK_SPACE \" \" | 4 - TK_ADD \"+\" | 5 - TK_SPACE \" \" | 6 - TK_SQRT \"sqrt\" | "
           "7 - TK_OPEN \"(\" | 8 - TK_NUMBER \"2\" | 9 - TK_VARIABLE \"x\" | "
           "10 - TK_CLOSE \")\" | 11 - TK_SPACE \" \" | 12 - TK_EQUAL \"=\" | "
           "13 - TK_SPACE \" \" | 14 - TK_NUMBER \"3\" | 15 - TK_DIVIDE \"/\" | "
           "16 - TK_NUMBER \"4\" | "
        << QString();
    // The same text is cut in two ways. With a point, 1.5 is a number, the comma separates and the
    // semicolon stays raw. With a comma, 5,2 becomes the number, the point stays raw and the
    // semicolon separates.
    QTest::newRow("numbers and separators")
        << 0 << "f(1.5,2;3)"
        << "0 - TK_VARIABLE \"f\" | 1 - TK_OPEN \"(\" | 2 - TK_NUMBER \"1.5\" | "
           "3 - TK_SEPARATOR \",\" | 4 - TK_NUMBER \"2\" | 5 - TK_RAW \";\" | "
           "6 - TK_NUMBER \"3\" | 7 - TK_CLOSE \")\" | "
        << "0 - TK_VARIABLE \"f\" | 1 - TK_OPEN \"(\" | 2 - TK_NUMBER \"1\" | "
           "3 - TK_RAW \".\" | 4 - TK_NUMBER \"5,2\" | 5 - TK_SEPARATOR \";\" | "
           "6 - TK_NUMBER \"3\" | 7 - TK_CLOSE \")\" | ";
    QTest::newRow("keywords and Greek words")
        << 0 << "sin(th)+al*cos-1x"
        << u("0 - TK_FUNCTION \"sin\" | 1 - TK_OPEN \"(\" | 2 - TK_GREEK \"θ\" | "
             "3 - TK_CLOSE \")\" | 4 - TK_ADD \"+\" | 5 - TK_GREEK \"α\" | "
             "6 - TK_MULTIPLY \"*\" | 7 - TK_ARCSINCOSTAN \"cos-1\" | 8 - TK_VARIABLE \"x\" | ")
        << QString();
    QTest::newRow("quoted text keeps its words")
        << 0 << "\"sin pi\" = pi r^2"
        << u("0 - TK_QUOTED \"\"sin pi\"\" | 1 - TK_SPACE \" \" | 2 - TK_EQUAL \"=\" | "
             "3 - TK_SPACE \" \" | 4 - TK_GREEK \"π\" | 5 - TK_SPACE \" \" | "
             "6 - TK_VARIABLE \"r\" | 7 - TK_POWER \"^\" | 8 - TK_NUMBER \"2\" | ")
        << QString();
    // The pair +- is replaced by ± but keeps the kind TK_RAW. It survives to the end because no
    // later character set contains it.
    QTest::newRow("symbols, arrows and plus-minus")
        << 0 << "a>=b+-c-->d"
        << u("0 - TK_VARIABLE \"a\" | 1 - TK_SPACEDSYMBOL \"≥\" | 2 - TK_VARIABLE \"b\" | "
             "3 - TK_RAW \"±\" | 4 - TK_VARIABLE \"c\" | 5 - TK_IVRIGHT \"-->\" | "
             "6 - TK_VARIABLE \"d\" | ")
        << QString();
    QTest::newRow("brackets and bars")
        << 0 << "[a]{b}|c|"
        << "0 - TK_OPEN \"[\" | 1 - TK_VARIABLE \"a\" | 2 - TK_CLOSE \"]\" | "
           "3 - TK_OPEN \"{\" | 4 - TK_VARIABLE \"b\" | 5 - TK_CLOSE \"}\" | "
           "6 - TK_ABS \"|\" | 7 - TK_VARIABLE \"c\" | 8 - TK_ABS \"|\" | "
        << QString();
    // The macro puts in a single raw text, which the later passes cut into 19 tokens. Even the sr
    // inside it is found by the keyword pass.
    QTest::newRow("macro text is split by the later passes")
        << 0 << "qf"
        << u("0 - TK_VARIABLE \"x\" | 1 - TK_EQUAL \"=\" | 2 - TK_OPEN \"(\" | "
             "3 - TK_SUBTRACT \"-\" | 4 - TK_VARIABLE \"b\" | 5 - TK_RAW \"±\" | "
             "6 - TK_SQRT \"sr\" | 7 - TK_OPEN \"(\" | 8 - TK_VARIABLE \"b\" | "
             "9 - TK_NUMBER \"2\" | 10 - TK_SUBTRACT \"-\" | 11 - TK_NUMBER \"4\" | "
             "12 - TK_VARIABLE \"a\" | 13 - TK_VARIABLE \"c\" | 14 - TK_CLOSE \")\" | "
             "15 - TK_CLOSE \")\" | 16 - TK_DIVIDE \"/\" | 17 - TK_NUMBER \"2\" | "
             "18 - TK_VARIABLE \"a\" | ")
        << QString();
    // The mark shows up as TK_UNBOLDSYMBOL and not TK_DEGREE: a table pass has already replaced it
    // when the character pass for the degree mark runs.
    QTest::newRow("equation number and degree mark")
        << 0 << "30` (2)"
        << u("0 - TK_NUMBER \"30\" | 1 - TK_UNBOLDSYMBOL \"°\" | 2 - TK_SPACE \" \" | "
             "3 - TK_EQUATIONNUMBER \"②\" | ")
        << QString();
    // The style changes the tables: here al is no Greek word and falls through to the variable
    // pass as two letters, while pi is still matched.
    QTest::newRow("evaluator style leaves words to letters")
        << 7 << "al+pi"
        << u("0 - TK_VARIABLE \"a\" | 1 - TK_VARIABLE \"l\" | 2 - TK_ADD \"+\" | "
             "3 - TK_GREEK \"π\" | ")
        << QString();
}

void TestTextSplitting::splitDumps()
{
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(QString, withPoint);
    QFETCH(QString, withComma);
    WzQOptions options(style);
    options.RebuildTables = true;
    Quenra equation;
    splitAsAParse(equation, options, text);
    const bool comma = WzLocaleInfo().decimalPoint() == QLatin1Char(',');
    QCOMPARE(dump(equation), comma && !withComma.isEmpty() ? withComma : withPoint);
}

// Of three tokens only the first is cut. The plus in the quoted token is left alone, and the empty
// raw token is dropped from the list.
void TestTextSplitting::typedTokensAreSteppedOver()
{
    Quenra equation;
    startParse(equation, "a+b");
    WzQToken *quoted = equation.factory.createToken(TK_QUOTED);
    quoted->text = "c+d";
    equation.rootList.append(quoted);
    WzQToken *empty = equation.factory.createToken(TK_RAW);
    equation.rootList.append(empty);
    splitByCharacters(equation, "+", TK_ADD);
    QCOMPARE(dump(equation),
        QString("0 - TK_RAW \"a\" | 1 - TK_ADD \"+\" | 2 - TK_RAW \"b\" | "
                "3 - TK_QUOTED \"c+d\" | "));
}

void TestTextSplitting::prefixLookups()
{
    // The doubled comma makes an empty entry. It must never match, since an empty word would be a
    // prefix of every text.
    WzQTranslationTable table = wordTable("arc,arcunder,,box", TK_ARC);
    // The result is the index of the last matched character, not the length: arcunder has 8
    // letters and gives 7, arc gives 2. No match at the very start gives -1.
    QCOMPARE(findTranslationPrefix(table, u"arcunderline"), 7);
    QCOMPARE(findTranslationPrefix(table, u"arcs"), 2);
    QCOMPARE(findTranslationPrefix(table, u"xarc"), -1);
    QCOMPARE(findTranslationPrefix(table, u""), -1);
    QString text = "boxed";
    // The text is passed by reference and shortened to the matched word, so boxed comes back as
    // box. If nothing matches, the entry has the kind TK_ERROR.
    const WzQTranslation found = translationEntryFor(table, text);
    QCOMPARE(found.word, QString("box"));
    QCOMPARE(text, QString("box"));
    text = "none";
    QCOMPARE(tokenKindName(translationEntryFor(table, text).kind), tokenKindName(TK_ERROR));
}

// An o between function letters becomes the ring operator only if the chain stands free: a letter
// directly before it, or directly after its last function letter, makes it part of a word.
void TestTextSplitting::composition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("f of g") << "fog(x)" << QString::fromUtf8("f∘g(x)");
    QTest::newRow("inverse on the left") << "g^(-1)of" << QString::fromUtf8("g^(-1)∘f");
    QTest::newRow("inverse on the right") << "fog^(-1)(x)" << QString::fromUtf8("f∘g^(-1)(x)");
    // The chain ends with the closing bracket of the inverse here, so the letter x after it does
    // not turn it into a word, as it would in fogx.
    QTest::newRow("inverse on the right before a letter")
        << "fog^(-1)x" << QString::fromUtf8("f∘g^(-1)x");
    // The middle f is the right side of one ring and the left side of the next, so a search that
    // used up both letters at each match would miss the second o.
    QTest::newRow("chain") << "fofof" << QString::fromUtf8("f∘f∘f");
    QTest::newRow("chain of three letters") << "(hogof)(2)" << QString::fromUtf8("(h∘g∘f)(2)");
    QTest::newRow("after a number or operator") << "2fog+hoh" << QString::fromUtf8("2f∘g+h∘h");
    QTest::newRow("before a power") << "fog^2" << QString::fromUtf8("f∘g^2");
    QTest::newRow("underscore o") << "a_ob" << QString::fromUtf8("a∘b");
    // The part q_or has the same shape as a_ob, so the logic keyword has to be ruled out before
    // the underscore form is accepted.
    QTest::newRow("logic keyword or stays") << "p _or q_or r"
                                            << "p _or q_or r";
    QTest::newRow("underscore o beside the logic or")
        << "a_ob _or c" << QString::fromUtf8("a∘b _or c");
    QTest::newRow("capitals are not matched") << "FoG"
                                              << "FoG";
    QTest::newRow("word containing hog") << "hedgehog"
                                         << "hedgehog";
    QTest::newRow("word starting with fog") << "foggy day"
                                            << "foggy day";
    QTest::newRow("word ending in a chain") << "shofog"
                                            << "shofog";
    QTest::newRow("chain followed by letters") << "fofo"
                                               << "fofo";
    // Letters outside ASCII count as letters too, so this is read as the end of a word.
    QTest::newRow("Greek letter before") << QString::fromUtf8("αfog") << QString::fromUtf8("αfog");
    QTest::newRow("quoted text stays") << "\"fog\" fog" << QString::fromUtf8("\"fog\" f∘g");
    QTest::newRow("typed-text run stays")
        << QString::fromUtf8("└a_ob┘ a_ob") << QString::fromUtf8("└a_ob┘ a∘b");
    QTest::newRow("unclosed quote keeps the rest") << "x\"fog"
                                                   << "x\"fog";
    QTest::newRow("incomplete inverse") << "f^(-1o"
                                        << "f^(-1o";
    QTest::newRow("trailing letter o") << "fo"
                                       << "fo";
    QTest::newRow("empty") << ""
                           << "";
}

// Only the equation text is set, without startParse: the expansion needs no tokens and leaves its
// result in the same text field.
void TestTextSplitting::composition()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Quenra equation;
    equation.text = text;
    expandFunctionComposition(equation);
    QCOMPARE(equation.text, expected);
}

void TestTextSplitting::anyTextSplitsWithoutHanging_data()
{
    QTest::addColumn<QString>("text");
    QString markers;
    for (char16_t c : {u'\u2514', u'\u2518', u'\u250C', u'\u2510', u'\u250D', u'\u2511', u'\u2024',
             u'\u251C', u'\u2524', u'\u2552', u'\u2555', u'\u2570', u'\u2571', u'\u2572', u'\u2573',
             u'\u2574', u'\u256C', u'\u00A7', u'\u2022', u'"'})
        markers += QChar(c);
    QString control;
    // The first character is U+0000. It is appended as a QChar and so counts as text instead of
    // ending the string.
    for (char16_t c = 0; c < 32; ++c)
        control += QChar(c);
    QTest::newRow("every marker") << markers + "x" + markers;
    QTest::newRow("control characters") << control + "1.5" + control;
    QTest::newRow("unbalanced") << "((([[{\"abc|x|)]}}}\"";
    // The high surrogate comes first and the low one after pi, so the two never form a valid pair.
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "pi" + QChar(0xDC00);
    QTest::newRow("very long formula") << QString("2pix+(al/3.5)^th \"q\"!(1)! ").repeated(1000);
    QTest::newRow("very long single run") << QString("x").repeated(50000);
    QTest::newRow("very long number") << QString("9").repeated(50000) + ".";
}

void TestTextSplitting::anyTextSplitsWithoutHanging()
{
    QFETCH(QString, text);
    Quenra equation;
    // The tables are filled by hand, without options. They need no sorting, because no word in
    // them is the beginning of another.
    addTranslations(
        equation.tables[Quenra::KeywordTable], "pi,960,th,952,al,945", TK_GREEK, true, ',');
    addTranslations(
        equation.tables[Quenra::EquationNumberTable], "(1),9312", TK_EQUATIONNUMBER, true, ',');
    // Maps x to xx, with % as the separator. The replacement contains its own word, so a pass that
    // searched it again would run forever; the row with 50000 letters doubles once.
    addTranslations(equation.tables[Quenra::MacroTable], "x%xx%", TK_RAW, true, '%');
    CpuTimer timer;
    timer.start();
    startParse(equation, text);
    expandFunctionComposition(equation);
    splitEquationTextRuns(equation);
    splitQuotedRuns(equation);
    applyTranslationTable(equation, equation.tables[Quenra::MacroTable]);
    applyDelimitedTranslationTable(equation, equation.tables[Quenra::EquationNumberTable]);
    applyTranslationTable(equation, equation.tables[Quenra::KeywordTable]);
    splitNumbers(equation);
    splitByCharacters(equation, " ", TK_SPACE);
    splitByCharacters(equation, "[{(", TK_OPEN);
    splitByCharacters(equation, ")}]#", TK_CLOSE);
    // One kind for all operators is enough, since the tokens are not compared with an expected
    // dump here.
    splitByCharacters(equation, "+-*/^|", TK_ADD);
    splitByCharacters(equation, equation.variableAlphabet, TK_VARIABLE);
    // Reached only when all passes have returned, so the limit catches passes that grow too slow
    // with the length of the text.
    QVERIFY(timer.elapsed() < 20000);
    // Whatever the input, the list may hold no null pointer and no empty raw token. Tokens of
    // other kinds may be empty.
    for (const WzQToken *token : std::as_const(equation.rootList.tokens))
        QVERIFY(token && !(token->kind == TK_RAW && token->text.isEmpty()));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output has to be
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTextSplitting)
#include "tst_textsplitting.moc"
