/*
 * Tests number writing and reading in both directions: locale-dependent and locale-free text,
 * padding, digit grouping, a tolerant reader and a stricter validated one. Most expectations
 * depend on the system's decimal point, so the same tables are meant to run under several system
 * locales. The round-trip test joins writers and reader. Two further tests compare results with
 * Qt's own conversions, since plain numbers take shortcuts that must not change the outcome. In
 * strict mode a failed read gives undefinedNumber, otherwise 0.
 */
#include "NumberText.h"
#include "WzLocaleInfo.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>
#include <random>

// Rows write "." for the decimal point; the test turns it into the system's before comparing, so
// the same table serves the English and the German run.
static QString localised(QString text)
{
    text.replace(QLatin1Char('.'), systemDecimalPoint());
    return text;
}

// Decides by the decimal comma, not by language or country, so any system locale that uses a comma
// takes the German expectations.
static bool germanRun()
{
    return systemDecimalPoint() == QLatin1Char(',');
}

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void localeFacts();
    void numberToText_data();
    void numberToText();
    void numberToFixedText_data();
    void numberToFixedText();
    void numberToDotTextIsLocaleFree();
    void numberToPaddedText_data();
    void numberToPaddedText();
    void roundTrip_data();
    void roundTrip();
    void insertDigitGrouping_data();
    void insertDigitGrouping();
    void textToNumber_data();
    void textToNumber();
    void validatedTextToNumber_data();
    void validatedTextToNumber();
    void validatedReaderFollowsLocaleSeparators();
    void readersSurviveHostileText();
    void plainNumbersReadAsTheGeneralReaderReadsThem_data();
    void plainNumbersReadAsTheGeneralReaderReadsThem();
    void fixedTextIsWhatQtWrites();
};

// The branches know an Arabic, a German and a United States setup. Under any other system locale
// the country names below do not match and the test fails.
void TestNumberText::localeFacts()
{
    const WzLocaleInfo info;
    // Arabic is recognised by language and first, because its decimal point is expected to be "."
    // and it would otherwise fall into the United States branch.
    if (QLocale::system().language() == QLocale::Arabic) {
        // Arabic-Indic digits would never read back, so numbers are written the C way.
        QCOMPARE(info.decimalPoint(), QChar('.'));
        QCOMPARE(info.listSeparator(), QChar(','));
        QCOMPARE(info.countryName(), QStringLiteral("Egypt"));
        QVERIFY(!info.americanSpelling());
        QCOMPARE(::numberToText(-2.5), QStringLiteral("-2.5"));
        QCOMPARE(::numberToFixedText(1234.5, 2), QStringLiteral("1234.50"));
        // Text written in this locale must be readable again, which is the reason for using plain
        // digits here.
        QCOMPARE(::textToNumber(::numberToText(-1234.125), true), -1234.125);
    } else if (germanRun()) {
        QCOMPARE(info.decimalPoint(), QChar(','));
        // The comma already serves as the decimal point, so lists need another separator.
        QCOMPARE(info.listSeparator(), QChar(';'));
        QCOMPARE(systemListSeparator(), QChar(';'));
        QCOMPARE(info.groupSeparator(), QChar('.'));
        QCOMPARE(info.countryName(), QStringLiteral("Germany"));
        QCOMPARE(info.currencySymbol(), QStringLiteral("€"));
        QVERIFY(!info.americanSpelling());
    } else {
        QCOMPARE(info.decimalPoint(), QChar('.'));
        QCOMPARE(info.listSeparator(), QChar(','));
        QCOMPARE(systemListSeparator(), QChar(','));
        QCOMPARE(info.groupSeparator(), QChar(','));
        QCOMPARE(info.countryName(), QStringLiteral("United States"));
        QCOMPARE(info.currencySymbol(), QStringLiteral("$"));
        QVERIFY(info.americanSpelling());
    }
}

// A count of -1 means up to eight places with trailing zeros removed. Other counts are trimmed as
// well, which is the difference from numberToFixedText.
void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trailing zeros go") << 2.50 << -1 << "2.5";
    QTest::newRow("one third keeps eight places") << 1.0 / 3.0 << -1 << "0.33333333";
    QTest::newRow("huge value has no exponent") << 1e20 << -1 << "100000000000000000000";
    // -0.000000001 rounds to zero at eight places, and the minus sign must go with the digits.
    QTest::newRow("negative tiny is plain zero") << -0.000000001 << -1 << "0";
    // Half a unit in the eighth place is 0.000000005, so 0.000000004 rounds down to zero.
    QTest::newRow("positive tiny rounds to zero") << 0.000000004 << -1 << "0";
    QTest::newRow("given places still trimmed") << 2.0 << 3 << "2";
    QTest::newRow("no group separators") << -1234567.25 << -1 << "-1234567.25";
    QTest::newRow("zero places rounds") << 2.6 << 0 << "3";
    QTest::newRow("negative rounding to zero") << -0.4 << 0 << "0";
    QTest::newRow("whole number plain digits") << 1702345678901.0 << -1 << "1702345678901";
    QTest::newRow("negative whole number") << -42.0 << 3 << "-42";
    QTest::newRow("negative zero") << -0.0 << -1 << "0";
    // This row and the next lie on either side of 1e15, where the way of writing whole numbers
    // changes; the form of the text must not.
    QTest::newRow("largest whole number written directly")
        << 999999999999999.0 << -1 << "999999999999999";
    QTest::newRow("whole number beyond it") << 1e15 << -1 << "1000000000000000";
    QTest::newRow("places other than minus one below zero mean eight")
        << 1.0 / 3.0 << -7 << "0.33333333";
}

void TestNumberText::numberToText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(::numberToText(value, decimals), localised(expected));
}

void TestNumberText::numberToFixedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("places keep trailing zeros") << 2.0 << 3 << "2.000";
    QTest::newRow("half keeps its zero") << 2.5 << 2 << "2.50";
    // Here -1 asks for the trimmed form even from the fixed writer, so 2.5 is not padded to eight
    // places.
    QTest::newRow("minus one trims like numberToText") << 2.5 << -1 << "2.5";
    QTest::newRow("zero places leave no point") << 2.4 << 0 << "2";
    // Rounding -0.4 to no places leaves zero, which is written without a sign.
    QTest::newRow("zero places minus zero") << -0.4 << 0 << "0";
}

void TestNumberText::numberToFixedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(::numberToFixedText(value, decimals), localised(expected));
}

// The expectations are literal and do not pass through localised(), so a comma from the system
// locale would make them fail.
void TestNumberText::numberToDotTextIsLocaleFree()
{
    QCOMPARE(numberToDotText(2.5, -1), QStringLiteral("2.5"));
    QCOMPARE(numberToDotText(-1234.126, 2), QStringLiteral("-1234.13"));
    QCOMPARE(numberToDotText(7.0, -1), QStringLiteral("7"));
}

void TestNumberText::numberToPaddedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    // A negative digit count is a minimum width for a whole number, so -3 makes 7 three characters
    // wide. Positive counts are decimal places instead.
    QTest::newRow("padded to width") << 7.0 << -3 << "007";
    QTest::newRow("longer text stays whole") << 12345.0 << -3 << "12345";
    QTest::newRow("positive digits are fixed places") << 2.5 << 2 << "2.50";
    // 6.6 is first rounded to 7 and then padded to two characters.
    QTest::newRow("rounded before padding") << 6.6 << -2 << "07";
    // The sign counts towards the width: one minus, two zeros and the digit make four.
    QTest::newRow("zeros follow the minus sign") << -7.0 << -4 << "-007";
    // A width of 40 would need 39 zeros for one digit, but the padding stops at 17, which leaves a
    // text of 18 characters.
    QTest::newRow("at most seventeen zeros")
        << 7.0 << -40 << QString(17, QLatin1Char('0')) + QLatin1Char('7');
}

void TestNumberText::numberToPaddedText()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(::numberToPaddedText(value, digits), localised(expected));
}

void TestNumberText::roundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << 42.0;
    QTest::newRow("negative half") << -2.5;
    QTest::newRow("third") << 1.0 / 3.0;
    QTest::newRow("thousands") << 1234567.875;
    QTest::newRow("small") << 0.00012345;
    QTest::newRow("large") << 1e15;
}

void TestNumberText::roundTrip()
{
    QFETCH(double, value);
    const QString shown = ::numberToText(value);
    // Writing keeps eight places, so one third comes back as 0.33333333, about 3.3e-9 off. That is
    // why the comparison uses a tolerance rather than equality.
    QVERIFY2(std::abs(::textToNumber(shown, true) - value) <= numberTolerance, qPrintable(shown));
    // The locale-free form must be readable whatever the system's decimal point is, because the
    // tolerant reader accepts both marks.
    const QString stored = numberToDotText(value, -1);
    QVERIFY2(std::abs(::textToNumber(stored, true) - value) <= numberTolerance, qPrintable(stored));
}

void TestNumberText::insertDigitGrouping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("four digits") << "1234" << QChar('\'') << "1'234";
    QTest::newRow("three digits unchanged") << "123" << QChar('\'') << "123";
    // The minus sign is not a digit. Counting characters instead would see four here and put a
    // separator straight after the sign.
    QTest::newRow("minus three digits unchanged") << "-123" << QChar('\'') << "-123";
    // Grouping works leftwards from the decimal point and leaves the digits after it alone.
    QTest::newRow("only integer part grouped") << "-123456.789" << QChar('\'') << "-123'456.789";
    QTest::newRow("seven digits") << "1234567" << QChar('\'') << "1'234'567";
    // A no-break space as separator switches grouping off, so the text comes back unchanged.
    QTest::newRow("no-break space inserts nothing") << "1234567" << QChar(0x00A0) << "1234567";
    QTest::newRow("empty text") << "" << QChar('\'') << "";
}

void TestNumberText::insertDigitGrouping()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    // The input is localised too, since the integer part has to end at the system's decimal point.
    QCOMPARE(::insertDigitGrouping(localised(text), separator), localised(expected));
}

void TestNumberText::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<double>("expected");

    const double pi = 3.141592653589793;
    const double e = 2.718281828459045;
    QTest::newRow("integer") << "12" << false << 12.0;
    QTest::newRow("blanks around") << " 12 " << false << 12.0;
    QTest::newRow("negative decimal") << "-3.5" << false << -3.5;
    // Both marks work in the tolerant reader, whatever the system locale.
    QTest::newRow("comma read as point") << "3,5" << false << 3.5;
    QTest::newRow("p is a factor of pi") << "2p" << false << 2 * pi;
    QTest::newRow("pi over two") << "pi/2" << false << pi / 2;
    QTest::newRow("minus e") << "-e" << false << -e;
    QTest::newRow("fraction") << "3/4" << false << 0.75;
    QTest::newRow("bracketed fraction") << "(1)/(3)" << false << 1.0 / 3.0;
    // The case of the letter decides: 1E5 is 100000, whereas the next row takes e as Euler's
    // number.
    QTest::newRow("capital E is an exponent") << "1E5" << false << 1e5;
    // The e is taken out and the digits around it close up, so 1 and 5 become 15, which is then
    // multiplied by e.
    QTest::newRow("small e is a factor") << "1e5" << false << 15 * e;
    // A sign with nothing after it stands for -1. In the same way a lone p counts as one times pi,
    // and an empty side of a fraction as 1.
    QTest::newRow("minus alone") << "-" << false << -1.0;
    QTest::newRow("p alone") << "p" << false << pi;
    QTest::newRow("bar alone") << "/" << false << 1.0;
    QTest::newRow("minus alone as denominator") << "1/-" << false << -1.0;
    // The comma is turned into a point ahead of the bar but not after it, so this denominator
    // cannot be read and the whole text fails.
    QTest::newRow("comma after the bar is no point") << "1/2,5" << true << 0.0;
    // These box-drawing characters are dropped before the number is read.
    QTest::newRow("engine markers ignored")
        << QStringLiteral("\u251C2.5\u2524\u2552\u2555") << false << 2.5;
    QTest::newRow("degree accent ignored") << "30`" << false << 30.0;
    QTest::newRow("empty") << "" << true << 0.0;
    // Once the markers are gone nothing is left, so this fails just like empty text.
    QTest::newRow("only markers") << QStringLiteral("\u251C\u2524") << true << 0.0;
    QTest::newRow("inner blank") << "1 000" << true << 0.0;
    QTest::newRow("bad denominator") << "1/x" << true << 0.0;
    QTest::newRow("two bars") << "1/2/3" << true << 0.0;
    QTest::newRow("word") << "abc" << true << 0.0;
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << true << 0.0;
}

void TestNumberText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, fails);
    QFETCH(double, expected);
    // The flag chooses how failure is reported. A caller passing false gets 0.0 and cannot tell a
    // failed read from a real zero.
    if (fails) {
        QCOMPARE(::textToNumber(text, true), undefinedNumber);
        QCOMPARE(::textToNumber(text, false), 0.0);
    } else {
        const double got = ::textToNumber(text, true);
        QVERIFY2(std::abs(got - expected) <= numberTolerance, qPrintable(QString::number(got)));
        QCOMPARE(::textToNumber(text, false), got);
    }
}

void TestNumberText::validatedTextToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << "12" << false << 12.0;
    QTest::newRow("negative") << "-3" << false << -3.0;
    // Written in the system's form because this reader refuses a point where the comma is the
    // decimal mark.
    QTest::newRow("decimal in system form") << localised("2.25") << false << 2.25;
    QTest::newRow("fraction") << "2/8" << false << 0.25;
    // This reader removes just this pair of markers; the pair in the last row makes the text
    // invalid.
    QTest::newRow("value markers removed") << QStringLiteral("\u251C4\u2524") << false << 4.0;
    QTest::newRow("pi factor not allowed") << "2p" << true << 0.0;
    QTest::newRow("e not allowed") << "1e5" << true << 0.0;
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("denominator with bar") << "1/2/3" << true << 0.0;
    QTest::newRow("blank not allowed") << " 12" << true << 0.0;
    QTest::newRow("other markers not removed") << QStringLiteral("\u25524\u2555") << true << 0.0;
}

void TestNumberText::validatedTextToNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, fails);
    QFETCH(double, expected);
    if (fails) {
        QCOMPARE(::validatedTextToNumber(text, true), undefinedNumber);
        QCOMPARE(::validatedTextToNumber(text, false), 0.0);
        // isNumberText() must give the same verdict as the reader, so both are checked on every
        // row.
        QVERIFY(!isNumberText(text));
    } else {
        QCOMPARE(::validatedTextToNumber(text, true), expected);
        QVERIFY(isNumberText(text));
    }
}

void TestNumberText::validatedReaderFollowsLocaleSeparators()
{
    // The comma is always read as a point once it passes the character check.
    QCOMPARE(::validatedTextToNumber(QStringLiteral("1,5"), true), 1.5);
    // In a comma locale the point is refused outright rather than skipped, which would silently
    // turn 1.5 into 15.
    if (germanRun()) {
        QCOMPARE(::validatedTextToNumber(QStringLiteral("1.5"), true), undefinedNumber);
        QCOMPARE(::validatedTextToNumber(QStringLiteral("1;5"), true), undefinedNumber);
    } else {
        QCOMPARE(::validatedTextToNumber(QStringLiteral("1.5"), true), 1.5);
    }
}

void TestNumberText::readersSurviveHostileText()
{
    // The largest double is about 1.8e308, so 200000 nines overflow by far and the result must not
    // be infinity.
    const QString longDigits(200000, QLatin1Char('9'));
    // Too large for a double: not a number.
    QCOMPARE(::textToNumber(longDigits, true), undefinedNumber);
    QCOMPARE(::textToNumber(QString(100000, QLatin1Char('/')), true), undefinedNumber);
    QCOMPARE(::validatedTextToNumber(QString(100000, QLatin1Char('-')), true), undefinedNumber);
    // 0xD800 is half of a surrogate pair and no character by itself; the 5 after it must not be
    // read alone.
    QCOMPARE(::textToNumber(QString(QChar(0xD800)) + QStringLiteral("5"), true), undefinedNumber);
    // Both sides of this fraction are valid numbers, so the division takes place and gives
    // infinity, not undefinedNumber.
    QVERIFY(std::isinf(::textToNumber(QStringLiteral("2/0"), true)));
    QVERIFY(!::numberToText(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    // Fixed notation writes out all digits: a one and 300 more make 301 characters.
    QCOMPARE(::numberToText(1e300).size(), 301);
    // The requested places must be limited, or the text would run to about 100000 characters.
    QVERIFY(::numberToText(1.5, 100000).size() < 1000);
}

void TestNumberText::plainNumbersReadAsTheGeneralReaderReadsThem_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << "0";
    QTest::newRow("negative zero") << "-0";
    QTest::newRow("leading zeros") << "007";
    QTest::newRow("negative") << "-123";
    QTest::newRow("fifteen digits") << "123456789012345";
    // 9007199254740993 is 2^53 + 1, which no double can hold, so the reader has to round it the
    // way Qt does, to 9007199254740992.
    QTest::newRow("sixteen digits") << "9007199254740993";
    // Twenty nines exceed the largest unsigned 64-bit integer, about 1.8e19, so collecting these
    // digits in one would overflow.
    QTest::newRow("twenty digits") << "-99999999999999999999";
    // A comma is a decimal mark to both readers in every locale the writer uses.
    QTest::newRow("tenth") << "0,1";
    QTest::newRow("negative decimal zero") << "-0,0";
    QTest::newRow("rounded last place") << "0,30000000000000004";
    QTest::newRow("eighteen digits with a mark") << "-123456789,123456789";
    // This row and the next differ by one character in length, and the extra digit must not change
    // the value read: both are nearest to 1.
    QTest::newRow("forty characters") << "1,00000000000000000000000000000000000001";
    QTest::newRow("forty-one characters") << "1,000000000000000000000000000000000000001";
}

// Texts of digits, with or without one decimal mark, take a shorter road; the value, down to the
// sign of zero and the last bit, is the one Qt's reader gives.
void TestNumberText::plainNumbersReadAsTheGeneralReaderReadsThem()
{
    QFETCH(QString, text);
    const double expected = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    for (const double read : {::textToNumber(text, true), ::validatedTextToNumber(text, true)}) {
        QCOMPARE(read, expected);
        // Zero and negative zero compare equal, so the sign has to be checked separately.
        QCOMPARE(std::signbit(read), std::signbit(expected));
    }
}

void TestNumberText::fixedTextIsWhatQtWrites()
{
    // The writer makes its fixed-point texts by a quicker way than Qt's formatter; every text
    // must be the one Qt writes. Values as generators and measurements make them: drawn at every
    // magnitude, rounded to a few places (just beside the halfway points of fewer places), the
    // halfway points themselves, and their neighbours.
    std::mt19937_64 generator(20261218);
    // Mantissas up to 10 in size times powers from -12 to 14 cover values up to about 1e15. The
    // generator's constant seed repeats the same values on each run with the same standard
    // library.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> magnitude(-12, 14);
    std::uniform_int_distribution<int> roundedTo(0, 6);
    // 2.675 and 1.005 are stored slightly below their decimal form, so at two places they round to
    // 2.67 and 1.00, while 0.125 is an exact half.
    QList<double> values = {0.0, -0.0, 1e-300, -1e-300, 0.5, -0.5, 2.675, 1.005, 0.125, -0.375,
        1e15 - 0.5, -(1e15 - 0.5), 999999999999999.9, 0.1 + 0.2, 5e-9, -5e-9, 4.9999999999e-9};
    for (int i = 0; i < 20000; ++i) {
        const double drawn = mantissa(generator) * std::pow(10.0, magnitude(generator));
        const double scale = std::pow(10.0, roundedTo(generator));
        // With a scale of 100, a drawn 3.14159 adds 3.14 as well, the kind of value that
        // measurements produce.
        values << drawn << std::round(drawn * scale) / scale;
    }
    for (int places = 0; places <= 18; ++places) {
        for (const double halfway : {1.0, 3.0, 12345.0}) {
            // An odd number over 2^(places + 1) ends in a 5 one digit beyond the given places, so
            // it is an exact half. For two places 1/8 = 0.125, midway between 0.12 and 0.13.
            // Changing just the exponent keeps it exact in binary.
            const double value = std::ldexp(halfway, -(places + 1));
            // For a value below 1 the two nextafter() calls give the nearest doubles above and
            // below, which must round up and down although they differ from the half in the last
            // bit alone.
            values << value << -value << std::nextafter(value, 1.0) << std::nextafter(value, 0.0);
        }
    }
    for (const double value : std::as_const(values)) {
        for (const int places : {0, 1, 2, 3, 4, 6, 8, 10, 15, 17, 18}) {
            QString written = ::numberToFixedText(value, places);
            // Qt's text below has a point in every locale, so the writer's decimal point is turned
            // back before comparing.
            written.replace(systemDecimalPoint(), QLatin1Char('.'));
            QString expected = QString::number(value, 'f', places);
            // The one agreed difference from Qt: a bare "-0" is written as "0". Texts with decimal
            // places are compared exactly as Qt writes them.
            if (expected == QLatin1String("-0"))
                expected = QStringLiteral("0");
            // Over 400000 texts are compared, so the message is built on a mismatch alone.
            // Seventeen significant digits identify the double exactly, and QFAIL leaves the test
            // at the first difference.
            if (written != expected)
                QFAIL(qPrintable(QStringLiteral("%1 at %2 places: %3, Qt writes %4")
                                     .arg(value, 0, 'g', 17)
                                     .arg(places)
                                     .arg(written, expected)));
        }
    }
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
