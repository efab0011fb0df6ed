/*
 * Checks that a text scrambled with a key comes back unchanged with the same key, and that the
 * scrambled form stays identical from build to build. Rows from the _data functions feed the round
 * trip, the fixed stored forms and the random text, while the other two tests hold their inputs
 * inline. Random text draws on a shared generator, so its test seeds that generator before each
 * call.
 */
#include "WzTextScrambler.h"

#include "RandomValues.h"

#include <QTest>

class TestWzTextScrambler : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void storedFormIsFrozen_data();
    void storedFormIsFrozen();
    void wrongKeyGivesAnotherText();
    void foreignCharactersPassThrough();
    void randomText_data();
    void randomText();
};

void TestWzTextScrambler::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("user name") << "proxy"
                               << "j.smith";
    QTest::newRow("password with symbols") << "proxy"
                                           << "p@ss{w}0rd|~!#$%&()*+";
    QTest::newRow("trailing blanks") << "proxy"
                                     << "pass   ";
    QTest::newRow("only blanks") << "k"
                                 << "     ";
    QTest::newRow("empty key") << ""
                               << "still scrambled";
    QTest::newRow("empty text") << "proxy"
                                << "";
    // None of these key characters can be looked up like a plain letter: one is non-ASCII and the
    // other two are quotes. Such a key must still give a form that can be undone.
    QTest::newRow("key outside the alphabet") << "\u00e9\"'"
                                              << "abc";
    QTest::newRow("quotes and non-ASCII pass") << "proxy"
                                               << "a\"b'c\\d`e\u00fcf\ng";
    QTest::newRow("long text") << "key" << QString(5000, QLatin1Char('Z')) + " x ";
}

void TestWzTextScrambler::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, text);

    const WzTextScrambler scrambler;
    const QString scrambled = scrambler.scramble(key, text);
    // Scrambling replaces characters one for one, so the empty text stays empty and trailing
    // blanks still count.
    QCOMPARE(scrambled.size(), text.size());
    QCOMPARE(scrambler.unscramble(key, scrambled), text);
}

void TestWzTextScrambler::storedFormIsFrozen_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scrambled");

    // Settings files keep these forms: the alphabets, step and modulus must never change.
    QTest::newRow("password") << "proxy"
                              << "secret pass"
                              << "#%zovUAZuu)";
    QTest::newRow("empty key") << ""
                               << "a b c   "
                               << "#_( pr(<";
    // The last two letters, x and Y, both turn into blanks here. Code that trims the stored value
    // on saving or loading would cut the text to two characters.
    QTest::newRow("scrambled form ending in blanks") << "proxy"
                                                     << "pwxY"
                                                     << "tc  ";
}

// Both directions are compared with literals. A round trip alone would still pass after a change
// of alphabet, although older settings could no longer be read.
void TestWzTextScrambler::storedFormIsFrozen()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, scrambled);

    const WzTextScrambler scrambler;
    QCOMPARE(scrambler.scramble(key, text), scrambled);
    QCOMPARE(scrambler.unscramble(key, scrambled), text);
}

void TestWzTextScrambler::wrongKeyGivesAnotherText()
{
    const WzTextScrambler scrambler;
    const QString text = QStringLiteral("confidential");
    const QString scrambled = scrambler.scramble(QStringLiteral("right"), text);
    QVERIFY(scrambled != text);
    QVERIFY(scrambler.scramble(QStringLiteral("wrong"), text) != scrambled);
    // A wrong key is not reported: unscrambling yields some other text of the same length, so the
    // caller cannot tell from the result that the key was wrong.
    const QString misread = scrambler.unscramble(QStringLiteral("wrong"), scrambled);
    QCOMPARE(misread.size(), text.size());
    QVERIFY(misread != text);
}

void TestWzTextScrambler::foreignCharactersPassThrough()
{
    const WzTextScrambler scrambler;
    const QString plain = QStringLiteral("abcdef");
    const QString mixed = QStringLiteral("ab\"c\u00e9d\nef");
    const QString scrambledPlain = scrambler.scramble(QStringLiteral("k"), plain);
    const QString scrambledMixed = scrambler.scramble(QStringLiteral("k"), mixed);
    QCOMPARE(scrambledMixed.at(2), QLatin1Char('"'));
    QCOMPARE(scrambledMixed.at(4), QChar(0xe9));
    QCOMPARE(scrambledMixed.at(6), QLatin1Char('\n'));
    QString stripped = scrambledMixed;
    stripped.remove(QLatin1Char('"')).remove(QChar(0xe9)).remove(QLatin1Char('\n'));
    // Without the three foreign characters the rest equals the scrambled "abcdef", so a foreign
    // character does not move the scrambling on for the letters after it.
    QCOMPARE(stripped, scrambledPlain);
}

void TestWzTextScrambler::randomText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::newRow("twenty") << 20 << 20;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -4 << 0;
}

void TestWzTextScrambler::randomText()
{
    QFETCH(int, count);
    QFETCH(int, length);
    const WzTextScrambler scrambler;
    seedRandomValues(7);
    const QString text = scrambler.randomText(count);
    QCOMPARE(text.size(), length);
    // Without this second seeding the generator would go on from where the first call left it.
    seedRandomValues(7);
    QCOMPARE(scrambler.randomText(count), text);
    for (const QChar c : text) {
        // The range 32 to 126 is printable ASCII, the blank included.
        QVERIFY(c.unicode() >= 32 && c.unicode() < 127);
        QVERIFY(!QStringLiteral("\"'\\`").contains(c));
    }
}

QTEST_GUILESS_MAIN(TestWzTextScrambler)
#include "tst_wztextscrambler.moc"
