/*
 * Pins the equation keywords from both sides: the kind a typed word is given, and the word that
 * the linear text of the parsed equation carries for it. The expectations sit in lists of rows,
 * which the _data functions hand to the test functions one at a time, and each test parses its
 * text with a Quenra of its own. Two further tests compare the words and marks of those rows with
 * the ones EquationKeywords holds, so neither side can gain or lose an entry unnoticed. A row
 * whose text changes on the way back has to carry a reason, or its test fails.
 */
#include "EquationKeywords.h"

#include "EquationTreeBuilder.h"
#include "Quenra.h"
#include "TextSplitting.h"
#include "WzLocaleInfo.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QSet>
#include <QTest>

class TestEquationKeywords : public QObject
{
    Q_OBJECT
private slots:
    void keywordsRoundTrip_data();
    void keywordsRoundTrip();
    void writtenOnlyKeywords_data();
    void writtenOnlyKeywords();
    void everyKeywordHasARow();
    void modifierMarksRoundTrip_data();
    void modifierMarksRoundTrip();
    void everyModifierMarkHasARow();
};

namespace {

// The system currency symbol, which the double dollar is written as.
const QString currency = QStringLiteral("{currency}");

// One typed keyword: a short text that uses it, the kind the keyword table gives the word, the
// linear text the parse of that text writes back, and the word the writer writes for it. A
// keyword that does not come back as itself says why.
struct RoundTripRow
{
    // The exact spelling held by the keyword tables, including a leading blank as in " :", because
    // the lookup and the coverage test compare whole strings.
    const char *word;
    bool latexSymbols; // the option UseLaTexSymbols
    // Parsed on its own as a complete equation, so the linear text expected below comes from this
    // sample alone.
    const char *text;
    // This is the kind found by looking the word up in the tables. The kinds of the tokens that
    // the parse produces are not compared with it.
    int kind;
    // The complete linear text, compared for equality. It may contain {currency}, which is
    // replaced by the system's symbol before the row is used.
    const char *linear;
    // The part of the linear text that stands for the word. Null means the word itself, while an
    // empty string means that nothing is written for it, so the two must not be swapped.
    const char *writes;
    // Required as soon as the written word differs from the typed one; keywordsRoundTrip fails on
    // a row that leaves it empty then.
    const char *reason;
};

// A null pointer rather than an empty string, because keywordsRoundTrip_data replaces only null by
// the row's own word.
const char *const sameWord = nullptr;

// Builds the list anew on each call. Both the data function and everyKeywordHasARow walk it, so a
// row added here is tested and counted as covered at the same time.
QList<RoundTripRow> roundTripRows()
{
    const char *const family = "the writers keep the family and drop the variant";
    const char *const noLinearForm = "the kind has no linear form";
    // The order of the rows does not affect the result: each text is parsed separately and the
    // coverage test compares sets. TK_CONFUSED in a linear text is the literal text the writer
    // puts out for a token without a linear form, so it is expected here like any other word.
    return {
        {"-->", true, "x-->", TK_IVRIGHT, "x-->", sameWord, ""},
        {"<--", true, "x<--", TK_IVLEFT, "x<--", sameWord, ""},
        {"<->", true, "x<->", TK_IVBOTH, "x<->", sameWord, ""},
        {"+>", true, "x+>", TK_IVRIGHT, "x+>", sameWord, ""},
        {"<+", true, "x<+", TK_IVLEFT, "x<+", sameWord, ""},
        {"el", true, "2el", TK_MTEXTRASYMBOL, "2el", sameWord, ""},
        {"\\mp", true, "2\\mp", TK_MTEXTRASYMBOL, "2\\mp", sameWord, ""},
        {"\\times", true, "a\\times b", TK_MULTIPLY, "a*b", "*",
            "every product is written as the evaluator's \"*\""},
        {"\\hline", true, "\\hline", TK_HORIZONTALLINE, "hl", "hl",
            "every plain line is written as \"hl\""},
        {"sqrt", true, "sqrt(x)", TK_SQRT, "(sqrt(x))", sameWord, ""},
        {"sr", true, "sr(x)", TK_SQRT, "(sqrt(x))", "sqrt", "the short form is written in full"},
        {"root", true, "3root(x)", TK_ROOT, "((x)^((1)/(3)))", "^",
            "a root is written as the power 1 over its index, which the evaluator reads"},
        {"ddottedhl", true, "ddottedhl", TK_DOUBLEDOTTEDHORIZONTAL, "", "", noLinearForm},
        {"dottedhl", true, "dottedhl", TK_DOTTEDHORIZONTAL, "", "", noLinearForm},
        {"dhl", true, "dhl", TK_DOUBLEHORIZONTALLINE, "", "", noLinearForm},
        {"hl", true, "hl", TK_HORIZONTALLINE, "hl", sameWord, ""},
        {"sl", true, "sl", TK_HORIZONTALLINE, "hl", "hl", "every plain line is written as \"hl\""},
        {"arc", true, "arc(x)", TK_ARC, "(arc(x))", sameWord, ""},
        {"box", true, "box(x)", TK_BOX, "(box(x))", sameWord, ""},
        {"tri", true, "tri(x)", TK_TRI, "tri(x)", sameWord, ""},
        {"dbox", true, "dbox(x)", TK_DBOX, "(dbox(x))", sameWord, ""},
        {"cancel", true, "cancel(x)", TK_CANCEL, "(cancel(x))", sameWord, ""},
        {"cross", true, "cross(x)", TK_CROSS, "(cross(x))", sameWord, ""},
        {"dul", true, "dul(x)", TK_DOUBLEUNDERLINE, "(dul(x))", sameWord, ""},
        {"ul", true, "ul(x)", TK_UNDERLINE, "(ul(x))", sameWord, ""},
        {"arcunder", true, "arcunder(x)", TK_ARCUNDER, "(arcunder(x))", sameWord, ""},
        {"braceunder", true, "braceunder(x)", TK_BRACEUNDER, "(braceunder(x))", sameWord, ""},
        {"braceover", true, "braceover(x)", TK_BRACEOVER, "(braceover(x))", sameWord, ""},
        {"bracketunder", true, "bracketunder(x)", TK_BRACKETUNDER, "(bracketunder(x))", sameWord,
            ""},
        {"bracketover", true, "bracketover(x)", TK_BRACKETOVER, "(bracketover(x))", sameWord, ""},
        {"strike", true, "strike(x)", TK_STRIKE, "(strike(x))", sameWord, ""},
        // The divisor comes first in list 0, the dividend after the keyword.
        {"div", true, "6div 3", TK_LONGDIV, "((3)div(6))", sameWord, ""},
        {"lim", true, "lim(x)", TK_LIMIT, "(TK_CONFUSED)", "TK_CONFUSED", noLinearForm},
        {"tally", true, "tally(5)", TK_TALLY, "TK_CONFUSED", "TK_CONFUSED", noLinearForm},
        {"int", true, "int(x)", TK_INTEGRAL, "(TK_CONFUSED)", "TK_CONFUSED", noLinearForm},
        {"+-", true, "x+-1", TK_RAW,
            "x\u00B1"
            "1",
            "\u00B1", "the shortcut is untyped text that stands for the sign itself"},
        {"\\pm", true, "x\\pm 1", TK_RAW,
            "x\u00B1"
            "1",
            "\u00B1", "the shortcut is untyped text that stands for the sign itself"},
        {"|[", true, "|[x]|", TK_OPEN, "(abs(x))", "(abs(",
            "the bracket pair is written as the evaluator's absolute value"},
        {"]|", true, "|[x]|", TK_CLOSE, "(abs(x))", "))",
            "the bracket pair is written as the evaluator's absolute value"},
        {"[|", true, "[|x|]", TK_OPEN, "(gint(x))", "(gint(",
            "the bracket pair is written as the evaluator's greatest integer"},
        {"|]", true, "[|x|]", TK_CLOSE, "(gint(x))", "))",
            "the bracket pair is written as the evaluator's greatest integer"},
        {"!!", true, "a!!b", TK_NOSPACE, "a*b", "", "a layout word with no linear form"},
        {"$$", true, "x$$", TK_DOUBLEDOLLAR, "x{currency}", "{currency}",
            "written as the system currency symbol"},
        {" :", true, "a :b", TK_SPACEDCOLON, "a\" :\"b", "\" :\"", "written as quoted text"},
        {"\\\\", true, "a\\\\b", TK_NEWLINE, "ab", "", "a layout word with no linear form"},
        {"&&", false, "a&&b", TK_NEWCELL, "ab", "", "a layout word with no linear form"},
        // A built table's rows and cells have no linear form of their own.
        {"tablec", true, "tablec(a)", TK_TABLEC, "(tableTK_CONFUSED)", "table", family},
        {"tabler", true, "tabler(a)", TK_TABLER, "(tableTK_CONFUSED)", "table", family},
        {"tablel", true, "tablel(a)", TK_TABLEL, "(tableTK_CONFUSED)", "table", family},
        {"tablen", true, "tablen(a)", TK_TABLEN, "(tableTK_CONFUSED)", "table", family},
        {"table", true, "table(a)", TK_TABLE, "(tableTK_CONFUSED)", sameWord, ""},
        {"gridc", true, "gridc(a)", TK_GRIDC, "(gridTK_CONFUSED)", "grid", family},
        {"gridr", true, "gridr(a)", TK_GRIDR, "(gridTK_CONFUSED)", "grid", family},
        {"gridl", true, "gridl(a)", TK_GRIDL, "(gridTK_CONFUSED)", "grid", family},
        {"gridn", true, "gridn(a)", TK_GRIDN, "(gridTK_CONFUSED)", "grid", family},
        {"grid", true, "grid(a)", TK_GRID, "(gridTK_CONFUSED)", sameWord, ""},
        {"rlabelmatrix", true, "rlabelmatrix(a)", TK_RLABELMATRIX, "(matrixTK_CONFUSED)", "matrix",
            family},
        {"labelmatrix", true, "labelmatrix(a)", TK_LABELMATRIX, "(matrixTK_CONFUSED)", "matrix",
            family},
        {"matrixc", true, "matrixc(a)", TK_MATRIXC, "(matrixTK_CONFUSED)", "matrix", family},
        {"matrixr", true, "matrixr(a)", TK_MATRIXR, "(matrixTK_CONFUSED)", "matrix", family},
        {"matrixl", true, "matrixl(a)", TK_MATRIXL, "(matrixTK_CONFUSED)", "matrix", family},
        {"matrixn", true, "matrixn(a)", TK_MATRIXN, "(matrixTK_CONFUSED)", "matrix", family},
        {"matrix", true, "matrix(a)", TK_MATRIXNEW, "(matrixTK_CONFUSED)", sameWord, ""},
        {"opt", true, "opt(x)y", TK_OPTIONS, "y", "",
            "the options step keeps the options as the token's text, which the linear text does "
            "not write"},
    };
}

// Kinds that only the writers have a word for.
struct WrittenOnlyRow
{
    // Used in two ways: as a typed word that must be missing from the keyword table, and as the
    // prefix expected in the linear text, for example "textover" in "textover(x)".
    const char *word;
    int kind;
};

const WrittenOnlyRow writtenOnlyRows[] = {
    {"textover", TK_TEXTOVER},
    {"textunder", TK_TEXTUNDER},
};

// One mark after a bracket group: the modifier word that sets it (empty when none does) and the
// mark the token dump prints for it.
struct MarkRow
{
    const char *name;
    int modifier;
    // Appended directly to "(a)" before parsing, so the hat row parses "(a)^^". An empty text
    // limits the test to the printed mark.
    const char *typed;
    // Expected from modifierText twice: for the modifier constant itself and for the modifier that
    // the parse set on the bracket group.
    const char *written;
    const char *reason;
};

const MarkRow markRows[] = {
    {"prime", WzQToken::PrimeModifier, "'", "'", ""},
    {"double prime", WzQToken::DoublePrimeModifier, "''", "''", ""},
    {"triple prime", WzQToken::TriplePrimeModifier, "'''", "'''", ""},
    {"bar", WzQToken::BarModifier, "_", "_", ""},
    {"hat", WzQToken::HatModifier, "^^", "^",
        "a single caret is a power, so the hat is typed twice"},
    {"dot", WzQToken::DotModifier, "", ".", "no typed word sets the mark"},
    {"colon", WzQToken::ColonModifier, "", ":", "no typed word sets the mark"},
};

// The kind a table gives exactly this word, TK_ERROR when it has no entry for it.
int kindOfWord(const WzQTranslationTable &table, const QString &word)
{
    // The lookup works on a copy, so the comparison below still has the word that was asked for.
    QString text = word;
    const WzQTranslation entry = translationEntryFor(table, text);
    // An entry for a different word counts as no entry. Without this comparison a match on only
    // part of the word could pass for the keyword itself.
    return entry.word == word ? entry.kind : int(TK_ERROR);
}

} // namespace

// Resolves the shorthands of the rows before the test sees them: {currency} becomes the system's
// symbol and a null written word becomes the typed word.
void TestEquationKeywords::keywordsRoundTrip_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("latexSymbols");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("linear");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QString>("reason");
    // Read from the system at run time, so the "$$" row holds whatever currency the machine is set
    // to.
    const QString currencySymbol = WzLocaleInfo().currencySymbol();
    for (const RoundTripRow &row : roundTripRows()) {
        const QString word = QString::fromUtf8(row.word);
        QString linear = QString::fromUtf8(row.linear);
        linear.replace(currency, currencySymbol);
        // The null check has to come before the conversion, which would turn a null pointer into
        // an empty text and so lose the difference between "the same word" and "nothing".
        QString writes = row.writes ? QString::fromUtf8(row.writes) : word;
        writes.replace(currency, currencySymbol);
        // The brackets keep blanks at the edge of a word visible in the test log, as in "[ :]".
        QTest::addRow("[%s]", row.word)
            << word << row.latexSymbols << QString::fromUtf8(row.text) << row.kind << linear
            << writes << QString::fromUtf8(row.reason);
    }
}

void TestEquationKeywords::keywordsRoundTrip()
{
    QFETCH(QString, word);
    QFETCH(bool, latexSymbols);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, linear);
    QFETCH(QString, writes);
    QFETCH(QString, reason);
    // Checks the row itself before the program: "sr" comes back as "sqrt" and passes this line
    // only because its row gives a reason.
    QVERIFY2(writes == word || !reason.isEmpty(), "a keyword that does not come back says why");

    WzQOptions options;
    // The option has to be set before the call to Set, which is what hands it to the equation. The
    // "&&" row is the one that switches it off.
    options.UseLaTexSymbols = latexSymbols;
    Quenra equation;
    QVERIFY(equation.Set(text, options, nullptr, false));
    // A word may be in either table, and the table without it answers TK_ERROR. Taking the larger
    // value picks the real kind, which relies on TK_ERROR being the smaller number.
    const int tableKind = qMax(kindOfWord(equation.tables[Quenra::KeywordTable], word),
        kindOfWord(equation.tables[Quenra::ArrowTable], word));
    // Comparing names instead of numbers makes a mismatch readable in the log.
    QCOMPARE(tokenKindName(tableKind), tokenKindName(kind));

    const QString written = equation.rootList.toLinearText(false);
    QCOMPARE(written, linear);
    // Ties the two expectations of a row together: the whole text is already known to match, and
    // this shows that the claimed word is part of it. For "\\times" the text is "a*b" and the word
    // "*". An empty word passes without saying anything.
    QVERIFY2(written.contains(writes), qPrintable(writes));
}

void TestEquationKeywords::writtenOnlyKeywords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind");
    for (const WrittenOnlyRow &row : writtenOnlyRows)
        QTest::addRow("[%s]", row.word) << QString::fromUtf8(row.word) << row.kind;
}

// No typed word makes these kinds, so the typed word stays letters while the writers still
// write the kind as keyword + list 0.
void TestEquationKeywords::writtenOnlyKeywords()
{
    QFETCH(QString, word);
    QFETCH(int, kind);
    WzQOptions options;
    Quenra equation;
    // The result of the parse is not looked at; the call is made so that the tables are examined
    // in the state an equation uses them in.
    equation.Set(word, options, nullptr, false);
    QCOMPARE(tokenKindName(kindOfWord(equation.tables[Quenra::KeywordTable], word)),
        tokenKindName(TK_ERROR));

    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    // List 0 receives one bracket group around x. The group supplies the parentheses of the
    // expected "(x)", so the kind itself has to contribute no more than its word.
    WzQToken *token = b.token(kind, QString(),
        {b.token(TK_BRACKETS, QStringLiteral("(,)"), {b.token(TK_VARIABLE, QStringLiteral("x"))})});
    QCOMPARE(token->toLinearText(false), word + QLatin1String("(x)"));
}

// A keyword added to the table needs a row above, so both of its directions are pinned.
void TestEquationKeywords::everyKeywordHasARow()
{
    // Keywords are split by their place, because a written-only word belongs in the other list of
    // rows: its typed form is no keyword and could not pass keywordsRoundTrip.
    QSet<QString> typed;
    QSet<QString> writtenOnly;
    for (const EquationKeywords::Keyword &keyword : EquationKeywords::keywords) {
        const QString word = QString::fromUtf16(keyword.word);
        if (keyword.place == EquationKeywords::Place::WrittenOnly)
            writtenOnly.insert(word);
        else
            typed.insert(word);
    }
    QSet<QString> typedRows;
    for (const RoundTripRow &row : roundTripRows())
        typedRows.insert(QString::fromUtf8(row.word));
    QSet<QString> writtenOnlyRowWords;
    for (const WrittenOnlyRow &row : writtenOnlyRows)
        writtenOnlyRowWords.insert(QString::fromUtf8(row.word));
    // Equality of the sets works in both directions, so a keyword without a row and a row whose
    // keyword was removed both fail. Two rows for the same word count as one.
    QCOMPARE(typedRows, typed);
    QCOMPARE(writtenOnlyRowWords, writtenOnly);
}

void TestEquationKeywords::modifierMarksRoundTrip_data()
{
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("reason");
    for (const MarkRow &row : markRows) {
        QTest::newRow(row.name) << row.modifier << QString::fromUtf8(row.typed)
                                << QString::fromUtf8(row.written) << QString::fromUtf8(row.reason);
    }
}

// A mark typed after a bracket group is set on the group and printed back by the token dump.
void TestEquationKeywords::modifierMarksRoundTrip()
{
    QFETCH(int, modifier);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, reason);
    QVERIFY2(written == typed || !reason.isEmpty(), "a mark that does not come back says why");
    // Checked for every row, including the dot and the colon, for which the test ends just below
    // because they have no typed form.
    QCOMPARE(WzQToken::modifierText(modifier), written);
    if (typed.isEmpty())
        return;

    WzQOptions options;
    Quenra equation;
    QVERIFY(equation.Set(QLatin1String("(a)") + typed, options, nullptr, false));
    // A single token shows that the mark was taken into the group. Had the parse left it as a
    // token of its own, "(a)'" would give two.
    QCOMPARE(equation.rootList.count(), 1);
    const WzQToken *group = equation.rootList.GetAt(0);
    QCOMPARE(tokenKindName(group->kind), tokenKindName(TK_BRACKETS));
    QCOMPARE(
        EquationKeywords::modifierName(group->modifier), EquationKeywords::modifierName(modifier));
    QCOMPARE(WzQToken::modifierText(group->modifier), written);
}

void TestEquationKeywords::everyModifierMarkHasARow()
{
    QSet<int> marks;
    for (const EquationKeywords::ModifierMark &mark : EquationKeywords::modifierMarks)
        marks.insert(mark.modifier);
    QSet<int> rows;
    for (const MarkRow &row : markRows)
        rows.insert(row.modifier);
    // Two-way as well: a mark added to EquationKeywords needs a row, and a row needs a mark that
    // still exists there.
    QCOMPARE(rows, marks);
    // The state without a mark has a name but prints as nothing. It is checked here because it has
    // no row of its own.
    QCOMPARE(EquationKeywords::modifierName(WzQToken::NoModifier), QString("NoModifier"));
    QCOMPARE(WzQToken::modifierText(WzQToken::NoModifier), QString());
}

// This main creates no GUI application, which is enough as long as the tests here only parse and
// write text. A test that needs fonts or a painter would require QTEST_MAIN.
QTEST_GUILESS_MAIN(TestEquationKeywords)
#include "tst_equationkeywords.moc"
