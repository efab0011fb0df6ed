/*
 * Checks how typed lengths become a unit and a size, and how numbers convert from a unit code to
 * hundredths of a millimetre. Both tests are table driven: a _data slot fills the rows, and Qt
 * Test runs the slot of the same name once per row. Units travel as int codes, and one point
 * counts as 35.2777777777 hundredths of a millimetre. Comparisons use absolute tolerances because
 * that factor is rounded.
 */
#include "WzMeasurement.h"

#include <QTest>

#include <cmath>

class TestWzMeasurement : public QObject
{
    Q_OBJECT
private slots:
    void parsesTypedLengths_data();
    void parsesTypedLengths();
    void convertsUnits_data();
    void convertsUnits();
};

void TestWzMeasurement::parsesTypedLengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("defaultUnit");
    QTest::addColumn<int>("expectedUnit");
    QTest::addColumn<double>("expectedPoints");

    // Kept as int because a value streamed into a row must have exactly the type of its column; an
    // enumerator would not match.
    const int mm = WzMeasurement::Millimetre;
    const int pt = WzMeasurement::Point;
    const int inch = WzMeasurement::Inch;
    QTest::newRow("points with unit") << "12pt" << mm << pt << 12.0;
    QTest::newRow("blank before unit") << "12 pt" << mm << pt << 12.0;
    // Blanks are dropped even between digits, so "1 2" reads as 12 rather than ending at the 1.
    QTest::newRow("blanks around and inside") << "  1 2 p t " << mm << pt << 12.0;
    QTest::newRow("no unit takes the default") << "12" << pt << pt << 12.0;
    QTest::newRow("no unit in millimetres") << "25.4" << mm << mm << 72.0;
    QTest::newRow("inch as in") << "1in" << mm << inch << 72.0;
    QTest::newRow("inch as inch") << "1inch" << mm << inch << 72.0;
    QTest::newRow("inch as apostrophe") << "1'" << mm << inch << 72.0;
    QTest::newRow("inch as two apostrophes") << "1''" << mm << inch << 72.0;
    QTest::newRow("inch as double quote") << "1\"" << mm << inch << 72.0;
    QTest::newRow("centimetres") << "2.54cm" << pt << int(WzMeasurement::Centimetre) << 72.0;
    QTest::newRow("decimal comma") << "2,54cm" << pt << int(WzMeasurement::Centimetre) << 72.0;
    QTest::newRow("millimetres") << "25.4mm" << pt << mm << 72.0;
    // The unit is still found as millimetres, but the leading m stays in front of the digits, so
    // the number is unreadable and counts as 0.
    QTest::newRow("millimetre letters stripped only at the end") << "m25.4m" << pt << mm << 0.0;
    QTest::newRow("metres") << "0.0254m" << pt << int(WzMeasurement::Metre) << 72.0;
    QTest::newRow("kilometres") << "0.0000254km" << pt << int(WzMeasurement::Kilometre) << 72.0;
    QTest::newRow("negative length") << "-6pt" << mm << pt << -6.0;
    // Finding the unit and reading the number are separate outcomes: PT sets the unit to points
    // although the length becomes 0.
    QTest::newRow("capital unit keeps letters in number") << "12PT" << mm << pt << 0.0;
    QTest::newRow("unknown unit with pi letter") << "12px" << pt << pt << 0.0;
    QTest::newRow("unit without number") << "pt" << mm << pt << 0.0;
    QTest::newRow("empty text") << "" << pt << pt << 0.0;
    QTest::newRow("words") << "twelve points" << mm << mm << 0.0;
    // Text with no known unit keeps the default unit, and the leftover letters make the number 0.
    QTest::newRow("feet are no typed unit") << "1ft" << mm << mm << 0.0;
}

void TestWzMeasurement::parsesTypedLengths()
{
    QFETCH(QString, text);
    QFETCH(int, defaultUnit);
    QFETCH(int, expectedUnit);
    QFETCH(double, expectedPoints);

    WzMeasurement length(WzMeasurement::Millimetre, defaultUnit);
    length.parse(text);
    QCOMPARE(length.unit(), expectedUnit);
    QVERIFY2(std::abs(length.points() - expectedPoints) < 1e-8,
        qPrintable(QString::number(length.points(), 'g', 17)));
    // The stored value must agree with points(): 12 pt is about 423.33 hundredths of a millimetre.
    QVERIFY(std::abs(length.value() - expectedPoints * 35.2777777777) < 1e-6);
}

void TestWzMeasurement::convertsUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("number");
    QTest::addColumn<double>("hundredthsMm");

    QTest::newRow("millimetre") << int(WzMeasurement::Millimetre) << 2.5 << 250.0;
    QTest::newRow("centimetre") << int(WzMeasurement::Centimetre) << 2.5 << 2500.0;
    QTest::newRow("point") << int(WzMeasurement::Point) << 2.0 << 70.5555555554;
    QTest::newRow("inch") << int(WzMeasurement::Inch) << 2.0 << 5080.0;
    QTest::newRow("no unit") << int(WzMeasurement::NoUnit) << 2.0 << 0.0;
    QTest::newRow("metre") << int(WzMeasurement::Metre) << 2.0 << 200000.0;
    QTest::newRow("kilometre") << int(WzMeasurement::Kilometre) << 2.0 << 2e8;
    QTest::newRow("foot") << int(WzMeasurement::Foot) << 2.0 << 60960.0;
    QTest::newRow("yard") << int(WzMeasurement::Yard) << 2.0 << 182880.0;
    // A mile is 1609.344 m, or 160934400 hundredths of a millimetre, and two of them give
    // 3.218688e8.
    QTest::newRow("mile") << int(WzMeasurement::Mile) << 2.0 << 3.218688e8;
    // Codes outside the known units, on either side, must convert to 0 like NoUnit does.
    QTest::newRow("code below the table") << 0 << 2.0 << 0.0;
    QTest::newRow("code above the table") << 11 << 2.0 << 0.0;
    QTest::newRow("negative code") << -1 << 2.0 << 0.0;
}

void TestWzMeasurement::convertsUnits()
{
    QFETCH(int, unit);
    QFETCH(double, number);
    QFETCH(double, hundredthsMm);

    WzMeasurement length;
    length.setUnit(unit);
    QVERIFY(std::abs(length.toHundredthsMm(number) - hundredthsMm) < 1e-6);
}

QTEST_GUILESS_MAIN(TestWzMeasurement)
#include "tst_wzmeasurement.moc"
