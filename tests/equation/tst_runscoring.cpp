/*
 * Checks how runs of text are sorted into mathematics and prose. The tests cover the shape a run
 * is boiled down to, its score as a product of a starting factor and character weights, the weight
 * of one character by its position, and finally whole texts whose marked runs come back either
 * quoted or bare. A score of at least one means mathematics; anything below is quoted. The shapes
 * depend on the macro list, so initTestCase has to write it to the common settings file before the
 * first run is examined.
 */
#include "Folders.h"
#include "RunScoring.h"
#include "TemporaryUserFolders.h"

#include <QSettings>
#include <QTest>

class TestRunScoring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shapeText_data();
    void shapeText();
    void score_data();
    void score();
    void characterWeight_data();
    void characterWeight();
    void markedRuns_data();
    void markedRuns();

private:
    // A member, not a local of initTestCase, so it lives as long as the test object and outlasts
    // the tests that rely on the folders.
    TemporaryUserFolders m_folders;
};

void TestRunScoring::initTestCase()
{
    // The macro words come from the process-wide options, read once from the common file.
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    // The folders have to be in place before the files are set up and before commonSettingsPath is
    // asked for.
    setUpSettingsFiles();
    QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    // Split at the percent signs this is mymac with velocity, an empty pair, and zap with kilo.
    // The empty pair shows that the words after it are still read in step.
    settings.setValue(QStringLiteral("Global Equation Options/MacroList"),
        QStringLiteral("mymac%velocity%%%zap%kilo%"));
    // Writes the value out at once, so that it is in the file for the later read, and lets status
    // report a failed write.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

void TestRunScoring::shapeText_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("shape");

    QTest::newRow("five capitals are an abbreviation") << "ABCDE"
                                                       << "a";
    QTest::newRow("four capitals become letters") << "ABCD"
                                                  << "axxx";
    QTest::newRow("capitalised word at the start") << "State"
                                                   << "to";
    QTest::newRow("capitalised word later") << "a State"
                                            << "a to";
    QTest::newRow("function and letter") << "sin x"
                                         << "x x";
    // "the" shrinks to "to", and sin is replaced even at the start of a longer word, so sine
    // leaves an x and its e.
    QTest::newRow("common word before a function name") << "the sine"
                                                        << "to xe";
    QTest::newRow("macro word") << "mymac"
                                << "x";
    // kilo is what the macro zap stands for. Only the macro's own word is a shortcut, so zap
    // becomes x and kilo stays.
    QTest::newRow("macro replacement is left") << "kilo"
                                               << "kilo";
    QTest::newRow("macro word after an empty pair") << "zap"
                                                    << "x";
    // Either pair of separators turns into one character, U+2008, which makes the shape one
    // shorter than the run.
    QTest::newRow("two ampersands") << "a&&b" << QString("a") + QChar(0x2008) + "b";
    QTest::newRow("two backslashes") << "a\\\\b" << QString("a") + QChar(0x2008) + "b";
    QTest::newRow("factorial pair and quotes") << "n!!\"q\""
                                               << "n2q";
    // A shape can be longer than its run: RR gives six x, and $or further down gives four.
    QTest::newRow("set letters") << "RR"
                                 << "xxxxxx";
    QTest::newRow("logic word") << "p $or q"
                                << "p xxxx q";
    QTest::newRow("units") << "5 kg"
                           << "5 x";
}

void TestRunScoring::shapeText()
{
    QFETCH(QString, run);
    QFETCH(QString, shape);
    QCOMPARE(autoReplaceShortcuts(run), shape);
}

// The expected values are written as products, a starting factor followed by character weights, so
// a changed weight can be traced to its place. The starting factor is 1.26 for the single letters,
// 0.999999 for "the cat" and 1.01 for f(x).
void TestRunScoring::score_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<double>("score");

    // 1.26 * 0.8 is 1.008, just over one, while the factor for a leaves its product a hair below
    // one. In markedRuns b therefore stays bare and a is quoted.
    QTest::newRow("single letter b") << "b" << 1.26 * 0.8;
    QTest::newRow("single letter a falls just short") << "a" << 1.26 * 0.793650793;
    QTest::newRow("empty") << "" << 1.0;
    QTest::newRow("a trailing blank is dropped") << " " << 1.0;
    QTest::newRow("already quoted") << "\"hi\"" << -1.0;
    QTest::newRow("already a run") << QString(QChar(0x2514)) + "hi\"" << -1.0;
    QTest::newRow("horizontal rule") << "hline" << 2.0;
    QTest::newRow("short rule") << "sl" << 2.0;
    QTest::newRow("3D") << "3D" << 1.0;
    QTest::newRow("capital I") << "I" << 1.0;
    QTest::newRow("element") << "element" << 1.0;
    QTest::newRow("a number") << "2.5" << 1.0;
    // 2.5 gets a flat 1.0, but 0 goes the way of the letters: 1.26 times the digit weight 2.0,
    // which is 2.52.
    QTest::newRow("zero is scored by its shape") << "0" << 1.26 * 2.0;
    QTest::newRow("two capitals") << "AB" << 1.26;
    QTest::newRow("LHS is no abbreviation") << "LHS" << 0.999999 * 0.8 * 0.8 * 0.8;
    QTest::newRow("Wz is no abbreviation") << "Wz" << 0.999999 * 0.8 * 0.8;
    // Three weights for four characters: x, the inner blank and y. The trailing blank adds none.
    QTest::newRow("letters with a blank") << "x y " << 0.999999 * 1.1 * 1.0 * 1.1;
    QTest::newRow("function call") << "f(x)" << 1.01 * 0.8 * 1.3 * 1.1 * 1.0;
    QTest::newRow("braces") << "{ab}c" << 2.0 * 2.0 * 0.793650793 * 0.8 * 2.0 * 0.8;
    QTest::newRow("quoted part inside does not count")
        << "ab\"cdefgh\"" << 0.999999 * 0.793650793 * 0.8;
    // The shape is scored, not the run: "the cat" becomes "to cat", hence six weights and not
    // seven.
    QTest::newRow("words") << "the cat" << 0.999999 * 0.8 * 0.8 * 1.0 * 0.8 * 0.793650793 * 0.8;
}

void TestRunScoring::score()
{
    QFETCH(QString, run);
    QFETCH(double, score);
    // The tolerance allows for rounding in the chain of products. Twelve digits in the message are
    // enough to show a score that lies just below one.
    QVERIFY2(qAbs(autoReplaceQuoted(run) - score) < 1e-9,
        qPrintable(QString::number(autoReplaceQuoted(run), 'g', 12)));
}

void TestRunScoring::characterWeight_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("weight");

    // 0.793650793 is slightly less than 1 / 1.26, so together with the factor for a single letter
    // it ends just below one.
    QTest::newRow("I first") << QChar('I') << 0 << 0.793650793;
    QTest::newRow("I later") << QChar('I') << 1 << 1.00001;
    QTest::newRow("minus first") << QChar('-') << 0 << 2.0;
    QTest::newRow("minus later") << QChar('-') << 3 << 1.0;
    QTest::newRow("ring operator") << QChar(0x2218) << 2 << 4.0;
    QTest::newRow("Greek") << QChar(0x03B1) << 0 << 0.9;
    QTest::newRow("digit") << QChar('7') << 5 << 2.0;
    QTest::newRow("star") << QChar('*') << 1 << 1.6;
    QTest::newRow("k") << QChar('k') << 1 << 1.0;
    QTest::newRow("other small letter") << QChar('q') << 1 << 0.8;
    QTest::newRow("tilde") << QChar('~') << 1 << 2.0;
    QTest::newRow("at sign") << QChar('@') << 1 << 1.75;
    QTest::newRow("value marker") << QChar(0x251C) << 1 << 1.0;
    QTest::newRow("comma") << QChar(',') << 1 << 1.0;
}

void TestRunScoring::characterWeight()
{
    QFETCH(QChar, c);
    QFETCH(int, position);
    QFETCH(double, weight);
    QCOMPARE(equationCharacterWeight(c, position), weight);
}

void TestRunScoring::markedRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");

    // These two characters open and close a run in the text handed over.
    const QString o(QChar(0x2514));
    const QString c(QChar(0x2518));
    QTest::newRow("prose is quoted") << "x=" + o + "the cat" + c << "x=\"the cat\"";
    QTest::newRow("a letter b is mathematics") << o + "b" + c + "+1"
                                               << "b+1";
    QTest::newRow("a letter a is prose") << o + "a" + c << "\"a\"";
    QTest::newRow("further markers are dropped") << QString(QChar(0x250C)) + "x" + QChar(0x2510)
            + QChar(0x2024) + o + "hline" + c << "xhline";
    // An unclosed run reaches to the end of the text. "3 x" counts as mathematics, so it comes
    // back bare.
    QTest::newRow("missing close takes the rest") << "y=" + o + "3 x"
                                                  << "y=3 x";
    QTest::newRow("two runs keep their places")
        << o + "the end" + c + " and " + o + "x" + c << "\"the end\" and x";
    // The sign inside the first run must not be taken for a place where a run is put back, or the
    // second run would land in the wrong spot.
    QTest::newRow("a placeholder character inside a run")
        << o + QString::fromUtf8("a§b") + c + " " + o + "x" + c << QString::fromUtf8("\"a§b\" x");
    // A run that begins with a quote scores -1. That is below one as well, so it gets a second
    // pair of quotes.
    QTest::newRow("quoted run is quoted again") << o + "\"q\"" + c << "\"\"q\"\"";
    QTest::newRow("a text placeholder left over")
        << QString::fromUtf8("§ ") + o + "x" + c << QString::fromUtf8("§ x");
    QTest::newRow("no runs") << "a+b"
                             << "a+b";
}

void TestRunScoring::markedRuns()
{
    QFETCH(QString, text);
    QFETCH(QString, marked);
    // The text is rewritten in place, so the fetched copy is both input and result.
    markQuotedText(text);
    QCOMPARE(text, marked);
}

QTEST_GUILESS_MAIN(TestRunScoring)
#include "tst_runscoring.moc"
