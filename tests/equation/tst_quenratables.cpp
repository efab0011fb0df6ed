/*
 * Fills an equation's word tables from different options and checks which token kind and
 * replacement a word gets, in what order the entries stand and when a build really runs. The tests
 * call buildTranslationTables and then read the equation's tables, through lookUp for single words
 * or through words for the raw order. Every test makes its own equation and options, so nothing
 * carries over between tests. Within a test the RebuildTables flag of the options is shared with
 * the build, which clears it once it has run. The alphabet test is the exception: it reads a fresh
 * equation and builds nothing.
 */
#include "Quenra.h"

#include "TextSplitting.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QTest>

class TestQuenraTables : public QObject
{
    Q_OBJECT
private slots:
    void keywordTable_data();
    void keywordTable();
    void fixedTablesAreSortedLongestFirst();
    void buildsOnceUntilAskedAgain();
    void plainModeKeepsOnlyTheLetterLists();
    void largeOperatorsAgainstFixedKeywords();
    void variableAlphabet();
};

namespace {

// The result of a lookup. The replacement is empty both for a keyword that has none and for a word
// that was not found, so only the kind tells these two apart. The kind is an int to fit the data
// column and tokenKindName.
struct Found
{
    int kind;
    QString replacement;
};

// The entry a parse pass finds for exactly this word, or kind TK_ERROR.
Found lookUp(const WzQTranslationTable &table, const QString &word)
{
    // The lookup works on its own copy, so word is unchanged for the comparison that follows.
    QString text = word;
    const WzQTranslation entry = translationEntryFor(table, text);
    // An entry for some other word counts as not found. If the answer to "sin-1" were the entry of
    // the shorter "sin", this would give TK_ERROR instead of a false match.
    if (entry.word != word)
        return {TK_ERROR, QString()};
    return {entry.kind, entry.replacement};
}

// Joins the words of up to count entries with blanks, in table order. The loop also stops at the
// table's end, so asking for 10 of 3 macros returns the whole table and the comparison shows that
// nothing follows them.
QString words(const WzQTranslationTable &table, int first, int count)
{
    QStringList out;
    for (int i = first; i < first + count && i < table.count(); ++i)
        out << table.entry(i).word;
    return out.join(' ');
}

} // namespace

// Rows with TK_ERROR expect the word to be absent, so the list pins down what a style leaves out
// as well as what it offers.
void TestQuenraTables::keywordTable_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("replacement");

    // The style is part of the row name because the same word occurs under both styles with
    // different results: "tri" is a keyword in style 0 and a symbol in style 7. The brackets make
    // a blank that belongs to the word visible.
    auto row = [](int style, const QString &word, int kind, const QString &replacement) {
        QTest::addRow("style %d: [%s]", style, qPrintable(word))
            << style << word << kind << replacement;
    };
    const auto u = [](const char *text) { return QString::fromUtf8(text); };

    // Style 0, the typesetter's defaults.
    row(0, ">=", TK_SPACEDSYMBOL, u("≥"));
    // The trailing blank belongs to the word. lookUp compares whole words, so without it the row
    // would ask for a different entry.
    row(0, "<- ", TK_SPACEDSYMBOL, u("←"));
    row(0, "inf", TK_SYMBOL, u("∞"));
    row(0, "au", TK_SYMBOL, QString(QChar(0x212B))); // the angstrom sign
    row(0, "RR", TK_DOUBLESTRUCK, u("ℝ"));
    row(0, "-+", TK_MTEXTRASYMBOL, u("∓"));
    row(0, "`", TK_UNBOLDSYMBOL, u("°"));
    row(0, "_and", TK_UNBOLDSYMBOL, "");
    row(0, "ck", TK_WDSYMBOL, u("✓"));
    row(0, "pi", TK_GREEK, u("π"));
    row(0, "OM", TK_GREEK, u("Ω"));
    row(0, "\\pi", TK_GREEK, u("π"));
    row(0, "\\leftarrow ", TK_SPACEDSYMBOL, u("←"));
    row(0, "\\colon", TK_SPACEDSYMBOL, ":");
    row(0, "\\cdot", TK_SYMBOL, u("·"));
    row(0, "\\mp", TK_MTEXTRASYMBOL, u("∓"));
    row(0, "\\times", TK_MULTIPLY, "*");
    row(0, "\\hline", TK_HORIZONTALLINE, "");
    row(0, "cm", TK_UNIT, "");
    row(0, "round3", TK_FUNCTION, "");
    row(0, "cos-1", TK_ARCSINCOSTAN, "");
    row(0, "sr", TK_SQRT, "");
    row(0, "root", TK_ROOT, "");
    row(0, "ddottedhl", TK_DOUBLEDOTTEDHORIZONTAL, "");
    row(0, "sl", TK_HORIZONTALLINE, "");
    row(0, "tri", TK_TRI, "");
    row(0, "arcunder", TK_ARCUNDER, "");
    row(0, "div", TK_LONGDIV, "");
    row(0, "lim", TK_LIMIT, "");
    row(0, "sigma", TK_CODEDRAW2, "");
    row(0, "@", TK_CODEDRAW2, "");
    row(0, "int", TK_INTEGRAL, "");
    row(0, "tally", TK_TALLY, "");
    row(0, "''", TK_MODIFIER, "");
    row(0, "+-", TK_RAW, u("±"));
    row(0, "\\pm", TK_RAW, u("±"));
    row(0, "[|", TK_OPEN, "");
    row(0, "|]", TK_CLOSE, "");
    row(0, "!!", TK_NOSPACE, "");
    row(0, "$$", TK_DOUBLEDOLLAR, "");
    row(0, " :", TK_SPACEDCOLON, " :");
    row(0, "\\\\", TK_NEWLINE, "");
    row(0, "&&", TK_ERROR, ""); // a cell break only without LaTeX symbols
    row(0, "rlabelmatrix", TK_RLABELMATRIX, "");
    row(0, "matrix", TK_MATRIXNEW, "");
    row(0, "gridn", TK_GRIDN, "");
    row(0, "opt", TK_OPTIONS, "");
    row(0, "AC", TK_ERROR, ""); // cards have their own table
    row(0, "(3)", TK_ERROR, ""); // and so do equation numbers

    // Style 7, the evaluator's.
    row(7, ">=", TK_SPACEDSYMBOL, u("≥"));
    row(7, "->", TK_ERROR, "");
    row(7, "tri", TK_SYMBOL, u("∆"));
    row(7, "+-", TK_RAW, u("±")); // the plus-minus keyword comes after the symbol list
    row(7, "pi", TK_GREEK, u("π"));
    // Near neighbours can differ within a style: pi is a Greek word in style 7 while al is not,
    // and the backslash form of pi is gone although the plain one stays.
    row(7, "al", TK_ERROR, "");
    row(7, "\\pi", TK_ERROR, "");
    row(7, "`", TK_ERROR, "");
    row(7, "ck", TK_WDSYMBOL, u("✓"));
    row(7, "RR", TK_DOUBLESTRUCK, u("ℝ"));
    row(7, "sin", TK_FUNCTION, "");
    row(7, "sin-1", TK_ARCSINCOSTAN, "");
    row(7, "cm", TK_ERROR, "");
    row(7, "@", TK_CODEDRAW2, "");
    row(7, "sigma", TK_ERROR, "");
    row(7, "div", TK_ERROR, "");
    row(7, "box", TK_ERROR, "");
    row(7, "&&", TK_NEWCELL, "");
    row(7, "lim", TK_LIMIT, "");
    row(7, "table", TK_TABLE, "");
}

void TestQuenraTables::keywordTable()
{
    QFETCH(int, style);
    QFETCH(QString, word);
    QFETCH(int, kind);
    QFETCH(QString, replacement);
    WzQOptions options(style);
    // Set by hand, so the build is asked for whatever the style leaves in the flag. The new
    // equation for each row keeps words of an earlier style from being found.
    options.RebuildTables = true;
    Quenra equation;
    equation.buildTranslationTables(options);
    const Found found = lookUp(equation.tables[Quenra::KeywordTable], word);
    // Names instead of numbers, so a failure shows which kind was found.
    QCOMPARE(tokenKindName(found.kind), tokenKindName(kind));
    QCOMPARE(found.replacement, replacement);
}

// The order matters where one word begins another: a scan from the front has to meet "yyyyyy"
// before "yyyyy", or the shorter word would match first and leave a y behind.
void TestQuenraTables::fixedTablesAreSortedLongestFirst()
{
    WzQOptions options;
    Quenra equation;
    equation.buildTranslationTables(options);
    const auto &tables = equation.tables;
    QCOMPARE(words(tables[Quenra::MacroTable], 0, 10), QString("pv20 pv7 qf"));
    // Index 2 is qf only because of the order checked just before.
    QCOMPARE(tables[Quenra::MacroTable].entry(2).replacement, QString("x=(-b+-sr(b2-4ac))/2a"));
    QCOMPARE(tokenKindName(tables[Quenra::MacroTable].entry(2).kind), tokenKindName(TK_RAW));
    QCOMPARE(words(tables[Quenra::ArrowTable], 0, 10), QString("<-> <-- --> <+ +>"));
    QCOMPARE(
        tokenKindName(lookUp(tables[Quenra::ArrowTable], "+>").kind), tokenKindName(TK_IVRIGHT));
    QCOMPARE(
        tokenKindName(lookUp(tables[Quenra::ArrowTable], "<+").kind), tokenKindName(TK_IVLEFT));
    QCOMPARE(tables[Quenra::CardTable].count(), 52);
    // The four tens have three characters and so stand before the two-character KD.
    QCOMPARE(words(tables[Quenra::CardTable], 0, 5), QString("10D 10H 10S 10C KD"));
    QCOMPARE(tables[Quenra::EquationNumberTable].count(), 21);
    QCOMPARE(words(tables[Quenra::EquationNumberTable], 0, 2), QString("(20) (19)"));
    QCOMPARE(lookUp(tables[Quenra::EquationNumberTable], "(0)").replacement, QString(QChar(9450)));
    QCOMPARE(words(tables[Quenra::ShortcutTable], 0, 3), QString("yyyyyy xxxxxx yyyyy"));
    QCOMPARE(lookUp(tables[Quenra::ShortcutTable], "ang").replacement, QString(QChar(197)));
    // These two slots are addressed by bare number and stay empty after a default build.
    QCOMPARE(tables[4].count(), 0);
    QCOMPARE(tables[6].count(), 0);

    const WzQTranslationTable &keywords = tables[Quenra::KeywordTable];
    // Comparing neighbours is enough to prove the order of the whole table. Words of equal length
    // may follow each other, and the loop starts at 1 because it looks one entry back.
    for (int i = 1; i < keywords.count(); ++i)
        QVERIFY(keywords.entry(i - 1).word.size() >= keywords.entry(i).word.size());
}

// One equation goes through three calls: the first builds, the second must do nothing although the
// Greek list has changed, and the third builds because the flag is set again.
void TestQuenraTables::buildsOnceUntilAskedAgain()
{
    WzQOptions options;
    QVERIFY(options.RebuildTables);
    Quenra equation;
    QVERIFY(!equation.tablesBuilt);
    equation.buildTranslationTables(options);
    QVERIFY(equation.tablesBuilt);
    QVERIFY(!options.RebuildTables);
    // The yardstick for both later stages: the same count after the ignored change, a smaller one
    // after the rebuild.
    const int built = equation.tables[Quenra::KeywordTable].count();

    // A list of word and character number, so this leaves a single Greek word, zz, with character
    // 950 as its replacement.
    options.GreekList = "zz,950";
    equation.buildTranslationTables(options);
    QCOMPARE(tokenKindName(lookUp(equation.tables[Quenra::KeywordTable], "zz").kind),
        tokenKindName(TK_ERROR));
    QCOMPARE(equation.tables[Quenra::KeywordTable].count(), built);

    options.RebuildTables = true;
    equation.buildTranslationTables(options);
    QVERIFY(!options.RebuildTables);
    QCOMPARE(lookUp(equation.tables[Quenra::KeywordTable], "zz").replacement, QString(QChar(950)));
    // The new list takes the place of the old one instead of being added to it, which is also why
    // the count below must shrink.
    QCOMPARE(tokenKindName(lookUp(equation.tables[Quenra::KeywordTable], "th").kind),
        tokenKindName(TK_ERROR));
    QVERIFY(equation.tables[Quenra::KeywordTable].count() < built);
    // Two builds have run by now. If a rebuild appended to the fixed tables, there would be six
    // macros here.
    QCOMPARE(equation.tables[Quenra::MacroTable].count(), 3);
}

void TestQuenraTables::plainModeKeepsOnlyTheLetterLists()
{
    WzQOptions options;
    options.PlainTextMode = true;
    Quenra equation;
    equation.buildTranslationTables(options);
    const WzQTranslationTable &keywords = equation.tables[Quenra::KeywordTable];
    QCOMPARE(tokenKindName(lookUp(keywords, "pi").kind), tokenKindName(TK_GREEK));
    QCOMPARE(tokenKindName(lookUp(keywords, "\\pi").kind), tokenKindName(TK_GREEK));
    QCOMPARE(tokenKindName(lookUp(keywords, "sin").kind), tokenKindName(TK_ERROR));
    QCOMPARE(tokenKindName(lookUp(keywords, ">=").kind), tokenKindName(TK_ERROR));
    QCOMPARE(equation.tables[Quenra::MacroTable].count(), 0);
    QCOMPARE(equation.tables[Quenra::CardTable].count(), 0);

    // Switching an equation to plain mode drops the keywords of its earlier build, and building
    // again in plain mode does not pile the letter lists up.
    Quenra switched;
    WzQOptions full;
    switched.buildTranslationTables(full);
    QCOMPARE(tokenKindName(lookUp(switched.tables[Quenra::KeywordTable], "sin").kind),
        tokenKindName(TK_FUNCTION));
    // Fresh options with the flag set make the build run in each round although the equation
    // already has tables. A list that grew with each build would show in the count below.
    for (int round = 0; round < 3; ++round) {
        WzQOptions plain;
        plain.PlainTextMode = true;
        plain.RebuildTables = true;
        switched.buildTranslationTables(plain);
    }
    const WzQTranslationTable &plainKeywords = switched.tables[Quenra::KeywordTable];
    QCOMPARE(tokenKindName(lookUp(plainKeywords, "sin").kind), tokenKindName(TK_ERROR));
    QCOMPARE(tokenKindName(lookUp(plainKeywords, "pi").kind), tokenKindName(TK_GREEK));
    // The first equation was built once, in plain mode from the start, so its count is that of a
    // table without leftovers or repeats.
    QCOMPARE(plainKeywords.count(), keywords.count());
}

void TestQuenraTables::largeOperatorsAgainstFixedKeywords()
{
    WzQOptions options;
    // Both words are fixed keywords too, so each has two candidates of the same length and only
    // their order decides.
    options.LargeOperatorList = "lim,int";
    // Each switch turned off here has its check below: box goes with the decorations, +- with its
    // shortcut, and without LaTeX symbols \pi is gone while && becomes a cell break.
    options.UseDecorations = false;
    options.PlusMinusShortcut = false;
    options.UseLaTexSymbols = false;
    Quenra equation;
    equation.buildTranslationTables(options);
    const WzQTranslationTable &keywords = equation.tables[Quenra::KeywordTable];
    // Among words of equal length the later one wins: the list comes after "lim", before "int".
    QCOMPARE(tokenKindName(lookUp(keywords, "lim").kind), tokenKindName(TK_CODEDRAW2));
    QCOMPARE(tokenKindName(lookUp(keywords, "int").kind), tokenKindName(TK_INTEGRAL));
    QCOMPARE(tokenKindName(lookUp(keywords, "box").kind), tokenKindName(TK_ERROR));
    QCOMPARE(tokenKindName(lookUp(keywords, "+-").kind), tokenKindName(TK_ERROR));
    QCOMPARE(tokenKindName(lookUp(keywords, "&&").kind), tokenKindName(TK_NEWCELL));
    QCOMPARE(tokenKindName(lookUp(keywords, "\\pi").kind), tokenKindName(TK_ERROR));
}

void TestQuenraTables::variableAlphabet()
{
    const Quenra equation;
    const QString alphabet = equation.variableAlphabet;
    // 52 Latin and 48 Greek letters, 24 of them in both cases. The set of the same size proves
    // that no letter occurs twice.
    QCOMPARE(alphabet.size(), 100);
    QCOMPARE(QSet<QChar>(alphabet.begin(), alphabet.end()).size(), 100);
    // The literal fixes the order as well as the letters, with small t before small s.
    QVERIFY(alphabet.startsWith("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrtsuvwxyz"));
    QVERIFY(
        alphabet.endsWith(QString::fromUtf8("αΑβΒγΓδΔεΕζΖηΗθΘιΙκΚλΛμΜνΝξΞοΟπΠρΡσΣτΤυΥφΦχΧψΨωΩ")));
    QVERIFY(!alphabet.contains(QChar(0x03C2))); // final sigma
}

// Tables and strings need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestQuenraTables)
#include "tst_quenratables.moc"
