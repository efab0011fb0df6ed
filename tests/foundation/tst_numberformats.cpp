/*
 * Pins down the exact text or value that the number formatting functions give for chosen inputs,
 * including results that look odd but are expected, such as sixty minutes or a mantissa of 10.
 * Tables feed the rounding, scientific, significant-figure, word, clock and Roman forms, one row
 * per rule. Scientific and significant-figure texts are written with a point and converted to the
 * system's decimal point before comparison. A last test feeds NaN, infinities and extreme
 * magnitudes, where it mostly asks for some bounded, non-empty text.
 */
#include "NumberFormats.h"
#include "NumberText.h"

#include <QTest>

#include <limits>

// Rows write "." for the decimal point and "•" for the exponent separator U+2022.
static QString localised(QString text)
{
    text.replace(QLatin1Char('.'), systemDecimalPoint());
    return text;
}

// The slots share their names with the free functions they test. Inside the class the member name
// hides the function, hence the leading :: on the calls.
class TestNumberFormats : public QObject
{
    Q_OBJECT
private slots:
    void roundToDecimals_data();
    void roundToDecimals();
    void scientificText_data();
    void scientificText();
    void significantFiguresText_data();
    void significantFiguresText();
    void numberToWords_data();
    void numberToWords();
    void decimalToClockText_data();
    void decimalToClockText();
    void romanNumeral_data();
    void romanNumeral();
    void formsSurviveNonFiniteValues();
};

void TestNumberFormats::roundToDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("expected");
    // Halves go towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2.
    // std::round would give -3 for the second.
    QTest::newRow("half rounds up") << 2.5 << 0 << 3.0;
    QTest::newRow("negative half rounds up") << -2.5 << 0 << -2.0;
    // 1.25 is exact in binary, so this is a true half: 12.5 becomes 13, which gives 1.3.
    QTest::newRow("one place") << 1.25 << 1 << 1.3;
    // A negative count rounds to the left of the point: 1234 is 123.4 tens, which rounds to 123
    // tens, or 1230.
    QTest::newRow("negative places round to tens") << 1234.0 << -1 << 1230.0;
}

void TestNumberFormats::roundToDecimals()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(double, expected);
    QCOMPARE(::roundToDecimals(value, places), expected);
}

void TestNumberFormats::scientificText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    // 12345 is 1.2345 times ten to the 4; the mantissa is cut to two places and the exponent
    // follows the separator.
    QTest::newRow("mantissa rounded") << 12345.0 << 2 << "1.23•4";
    QTest::newRow("negative small value") << -0.00042 << 1 << "-4.2•-4";
    // Zero has no power of ten, so it is written as a bare 0 without separator or exponent, and
    // negative zero loses its sign.
    QTest::newRow("zero") << 0.0 << 3 << "0";
    QTest::newRow("negative zero") << -0.0 << 3 << "0";
    // The exponent is settled before the mantissa is rounded. 9.996 has exponent 0 and rounds to
    // 10.00, which is shown as 10 and not carried over to 1 with exponent 1.
    QTest::newRow("rounded mantissa not normalised") << 9.996 << 2 << "10•0";
    QTest::newRow("one") << 1.0 << 2 << "1•0";
}

void TestNumberFormats::scientificText()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(QString, expected);
    expected.replace(QStringLiteral("•"), QChar(0x2022));
    QCOMPARE(::scientificText(value, places), localised(expected));
}

void TestNumberFormats::significantFiguresText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("figures");
    QTest::addColumn<QString>("expected");
    // Digits beyond the requested figures turn into zeros, so the size of the number is kept.
    QTest::newRow("integer digits rounded away") << 12345.0 << 2 << "12000";
    QTest::newRow("negative") << -12345.0 << 3 << "-12300";
    QTest::newRow("figure zeros kept") << 1.5 << 3 << "1.50";
    // Zeros ahead of the first nonzero digit do not count as figures: the 2 and the 0 after it are
    // the two requested.
    QTest::newRow("small value zeros kept") << 0.002 << 2 << "0.0020";
    // An exact power of ten gets one figure more than requested: three here for a request of two,
    // and likewise 0.00100 in the next row.
    QTest::newRow("power of ten shows one more") << 1.0 << 2 << "1.00";
    QTest::newRow("small power of ten") << 0.001 << 2 << "0.00100";
    // A value this small is treated as zero and written without the padding zeros that three
    // figures would otherwise bring.
    QTest::newRow("below tolerance is zero") << 0.000000001 << 3 << "0";
}

void TestNumberFormats::significantFiguresText()
{
    QFETCH(double, value);
    QFETCH(int, figures);
    QFETCH(QString, expected);
    QCOMPARE(::significantFiguresText(value, figures), localised(expected));
}

void TestNumberFormats::numberToWords_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("capitalise");
    QTest::addColumn<QString>("expected");
    QTest::newRow("teen") << qint64(15) << true << "Fifteen";
    QTest::newRow("tens and units without hyphen") << qint64(21) << false << "twenty one";
    QTest::newRow("hundreds with and") << qint64(105) << false << "one hundred and five";
    QTest::newRow("thousand and small rest") << qint64(1002) << false << "one thousand and two";
    // A comma follows the thousands when hundreds come next, while a rest below one hundred is
    // joined with "and", as in the row for 1002.
    QTest::newRow("comma before hundreds")
        << qint64(1203) << false << "one thousand, two hundred and three";
    QTest::newRow("last comma becomes and") << qint64(2000005) << false << "two million and five";
    QTest::newRow("round million") << qint64(1000000) << false << "one million";
    // The capital goes to the first word of the whole text, here the sign, and the number words
    // stay in lower case.
    QTest::newRow("negative capitalised") << qint64(-21) << true << "Negative twenty one";
    QTest::newRow("zero never capitalised") << qint64(0) << true << "zero";
    QTest::newRow("largest with words")
        << qint64(999999999999) << false
        << "nine hundred and ninety nine billion, nine hundred and ninety nine million, nine "
           "hundred and ninety nine thousand, nine hundred and ninety nine";
    // Words stop at 999999999999. Beyond that the number part is empty, and a negative value
    // leaves just the sign word with its trailing blank.
    QTest::newRow("trillion has no words") << qint64(1000000000000) << true << "";
    QTest::newRow("negative trillion") << qint64(-1000000000000) << false << "negative ";
    // The magnitude of this value does not fit in a qint64, so simply negating it would overflow.
    // It must end like any other negative number out of range.
    QTest::newRow("most negative value")
        << std::numeric_limits<qint64>::min() << false << "negative ";
}

void TestNumberFormats::numberToWords()
{
    QFETCH(qint64, value);
    QFETCH(bool, capitalise);
    QFETCH(QString, expected);
    QCOMPARE(::numberToWords(value, capitalise), expected);
}

void TestNumberFormats::decimalToClockText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("withSeconds");
    QTest::addColumn<QString>("expected");
    // The separator is a colon between two double quotes, and those quotes are part of the result.
    QTest::newRow("half hour") << 1.5 << false << "1\":\"30";
    // The fraction 0.2525 is 15.15 minutes, and 0.15 minutes is 9 seconds, written without a
    // leading zero.
    QTest::newRow("with seconds unpadded") << 1.2525 << true << "1\":\"15\":\"9";
    // 0.9999 hours is 59.994 minutes, which rounds to 60 and is not carried into the hours.
    QTest::newRow("rounded minutes may reach sixty") << 2.9999 << false << "2\":\"60";
    QTest::newRow("whole hours") << 3.0 << true << "3\":\"0\":\"0";
}

void TestNumberFormats::decimalToClockText()
{
    QFETCH(double, value);
    QFETCH(bool, withSeconds);
    QFETCH(QString, expected);
    QCOMPARE(::decimalToClockText(value, withSeconds), expected);
}

void TestNumberFormats::romanNumeral_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << "I";
    // 1994 splits into M, CM, XC and IV, so it covers the subtractive pairs for hundreds, tens and
    // units in one row.
    QTest::newRow("subtractive pairs") << 1994 << "MCMXCIV";
    QTest::newRow("largest") << 3999 << "MMMCMXCIX";
    QTest::newRow("zero is plain") << 0 << "0";
    QTest::newRow("past the range is plain") << 4000 << "4000";
    QTest::newRow("negative is plain") << -5 << "-5";
}

void TestNumberFormats::romanNumeral()
{
    QFETCH(int, value);
    QFETCH(QString, expected);
    // The cast narrows the table's int; the rows run from -5 to 4000, well within qint16, so no
    // value changes.
    QCOMPARE(::romanNumeral(static_cast<qint16>(value)), expected);
}

void TestNumberFormats::formsSurviveNonFiniteValues()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e308 is close to the largest double and 5e-324 is the smallest positive one, so scaling
    // either by a power of ten can overflow or underflow.
    for (double value : {nan, inf, -inf, 1e308, 5e-324}) {
        QVERIFY(!::scientificText(value, 3).isEmpty());
        QVERIFY(!::significantFiguresText(value, 3).isEmpty());
        QVERIFY(!::decimalToClockText(value, true).isEmpty());
    }
    QCOMPARE(::significantFiguresText(nan, 3), numberToText(nan));
    // The requested figure count must be capped, or the text would grow to about 100000
    // characters.
    QVERIFY(::significantFiguresText(1.5, 100000).size() < 2000);
    // Ten to the 400 is too large for a double and its inverse underflows to zero, so a scale
    // built from -400 places is useless; some text must still come out.
    QVERIFY(!::scientificText(12.5, -400).isEmpty());
}

QTEST_GUILESS_MAIN(TestNumberFormats)
#include "tst_numberformats.moc"
