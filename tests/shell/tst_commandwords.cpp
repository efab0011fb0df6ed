/*
 * Feeds argument lists to readCommandWords and compares the result with a table. The five
 * yes-or-no words are folded into one string of letters, so a row names exactly the flags it
 * expects and an extra flag fails as well as a missing one.
 */
#include "CommandWords.h"

#include <QTest>

class TestCommandWords : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
};

void TestCommandWords::words_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("oleStatus");
    QTest::addColumn<bool>("updateWord");
    QTest::addColumn<QString>("argument2");

    const QString program = QStringLiteral("/opt/p/program");
    QTest::newRow("no argument") << QStringList {program} << "" << 0 << false << "";
    QTest::newRow("document path")
        << QStringList {program, "/home/u/a.wzlx"} << "" << 0 << false << "";
    // argument2 is the entry at index 2 of the list, here "x" and not "y". It is empty when the
    // list has fewer than three entries, and it is filled whether or not the entry is a known
    // word.
    QTest::newRow("oleedit in lower case")
        << QStringList {program, "oleedit", "x", "y"} << "" << 2 << false << "x";
    QTest::newRow("OLENEW") << QStringList {program, "OLENEW"} << "" << 1 << false << "";
    QTest::newRow("OleUpdate") << QStringList {program, "OleUpdate"} << "" << 4 << false << "";
    QTest::newRow("rurivarur anywhere, any case")
        << QStringList {program, "/a.wzlx", "rurivArur"} << "R" << 0 << false << "rurivArur";
    QTest::newRow("silent") << QStringList {program, "SILENT"} << "S" << 0 << false << "";
    QTest::newRow("word") << QStringList {program, "Word"} << "W" << 0 << false << "";
    QTest::newRow("exam and normal words")
        << QStringList {program, "a", "examMode", "NOEXAMMODE"} << "EN" << 0 << false << "examMode";
    QTest::newRow("updateword") << QStringList {program, "UpdateWord"} << "" << 0 << true << "";
    // A word counts only as a whole argument, so neither entry sets a letter, yet "xsilent" still
    // arrives as argument2.
    QTest::newRow("word inside another argument is no word")
        << QStringList {program, "WORDS", "xsilent"} << "" << 0 << false << "xsilent";
}

void TestCommandWords::words()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, flags);
    QFETCH(int, oleStatus);
    QFETCH(bool, updateWord);
    QFETCH(QString, argument2);

    const CommandWords words = readCommandWords(arguments);
    // The letters are added in the fixed order W, R, S, E, N, whatever the order of the arguments.
    QString seen;
    if (words.word)
        seen += QLatin1Char('W');
    if (words.rurivArur)
        seen += QLatin1Char('R');
    if (words.silent)
        seen += QLatin1Char('S');
    if (words.examMode)
        seen += QLatin1Char('E');
    if (words.noExamMode)
        seen += QLatin1Char('N');
    QCOMPARE(seen, flags);
    QCOMPARE(words.oleStatus, oleStatus);
    QCOMPARE(words.updateWord, updateWord);
    // The program's own path is entry 0, so a first argument exists from size 2 on.
    QCOMPARE(words.hasFirst, arguments.size() > 1);
    QCOMPARE(words.argument2, argument2);
}

// The function under test takes a plain list, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestCommandWords)
#include "tst_commandwords.moc"
