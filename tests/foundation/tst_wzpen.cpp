/*
 * Checks a pen that keeps its line width in three forms: points, a text such as "0.5pt", and the
 * device width of the underlying QPen. Points and device width are tied by the screen dpi, with
 * device = points / 72 * dpi. The dpi is process-wide state, so it is set before the pen under
 * test is built and put back to 96 after each run. The remaining tests cover the comma-separated
 * text form: writing it, reading it with bad or missing parts, and reading back what was written.
 */
#include "WzPen.h"

#include "NumberText.h"
#include "ProcessValues.h"

#include <QTest>

#include <cmath>

namespace {

// The tolerance is absolute, so it also works around zero, and it is wide enough for a width
// rounded to eight decimals.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-8;
}

// The width text as this locale writes it: "0.5pt" or "0,5pt".
QString localized(QString text)
{
    // Commas between the parts are untouched, so under a decimal comma "0.5pt,1,0,0,0,255" is
    // expected as "0,5pt,1,0,0,0,255". The parameter is a copy, so the caller's string does not
    // change.
    return text.replace(QLatin1Char('.'), systemDecimalPoint());
}

} // namespace

class TestWzPen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void takesWidthFromPenInPoints_data();
    void takesWidthFromPenInPoints();
    void setsWidthInPoints_data();
    void setsWidthInPoints();
    void readsTypedWidth_data();
    void readsTypedWidth();
    void writesText_data();
    void writesText();
    void readsText_data();
    void readsText();
    void readsBackOwnText_data();
    void readsBackOwnText();
};

void TestWzPen::initTestCase()
{
    setScreenDpi(96);
}

void TestWzPen::cleanup()
{
    // Qt Test calls this after every data row too. Without it a row run at 144 dpi would shift the
    // expected widths of the tests that assume 96.
    setScreenDpi(96);
}

void TestWzPen::takesWidthFromPenInPoints_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("deviceWidth");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("expectedPoints");
    QTest::addColumn<QString>("expectedText");

    // One device unit at 96 dpi is 72 / 96 = 0.75 pt. The default pen has these points but an
    // empty text, unlike a pen built from a colour or style.
    QTest::newRow("default pen has no width text") << "default" << 1.0 << 96 << 0.75 << "";
    QTest::newRow("from colour") << "colour" << 1.0 << 96 << 0.75 << "0.75pt";
    QTest::newRow("from style") << "style" << 1.0 << 96 << 0.75 << "0.75pt";
    QTest::newRow("from colour at 144 dpi rounds to quarter")
        << "colour" << 1.0 << 144 << 0.5 << "0.5pt";
    // 72 / 120 gives 0.6 pt, and the nearest quarter is 0.5.
    QTest::newRow("from colour at 120 dpi rounds to quarter")
        << "colour" << 1.0 << 120 << 0.5 << "0.5pt";
    // 1.1 * 72 / 96 is 0.825 pt. Construction keeps it, while assigning the same QPen rounds it to
    // 0.75.
    QTest::newRow("constructed from pen keeps exact points")
        << "pen" << 1.1 << 96 << 0.825 << "0.825pt";
    QTest::newRow("assigned pen rounds to quarter") << "assign" << 1.1 << 96 << 0.75 << "0.75pt";
    // 0.5 * 72 / 96 is 0.375 pt, exactly one and a half quarters, which rounds up to two quarters.
    QTest::newRow("assigned pen rounds half away from zero")
        << "assign" << 0.5 << 96 << 0.5 << "0.5pt";
    // The text falls back to "0.5pt" while the points stay 0, so the text does not always describe
    // the width.
    QTest::newRow("zero-width pen gets default text") << "pen" << 0.0 << 96 << 0.0 << "0.5pt";
}

void TestWzPen::takesWidthFromPenInPoints()
{
    QFETCH(QString, how);
    QFETCH(double, deviceWidth);
    QFETCH(int, dpi);
    QFETCH(double, expectedPoints);
    QFETCH(QString, expectedText);

    // This must come before the pens are built, because their points are derived from the device
    // width at this dpi.
    setScreenDpi(dpi);
    WzPen pen;
    if (how == u"default") {
        QCOMPARE(QPen(pen), QPen());
    } else if (how == u"colour") {
        pen = WzPen(QColor(Qt::red));
        QCOMPARE(pen.color(), QColor(Qt::red));
    } else if (how == u"style") {
        pen = WzPen(Qt::DashLine);
        QCOMPARE(pen.style(), Qt::DashLine);
    } else {
        // Both branches end in an assignment to pen, but WzPen(source) arrives as a finished WzPen
        // with exact points, while source arrives as a QPen and has its points rounded.
        QPen source(Qt::blue);
        source.setWidthF(deviceWidth);
        if (how == u"pen")
            pen = WzPen(source);
        else
            pen = source;
        QCOMPARE(pen.color(), QColor(Qt::blue));
    }
    QVERIFY2(
        near(pen.widthPoints(), expectedPoints), qPrintable(QString::number(pen.widthPoints())));
    QCOMPARE(pen.widthText(), localized(expectedText));
    // Rounding affects the points and the text; the device width stays as the QPen gave it, such
    // as 1.1 beside 0.75 pt.
    QCOMPARE(pen.widthF(), deviceWidth);
}

void TestWzPen::setsWidthInPoints_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("expectedDeviceWidth");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("half point") << 0.5 << 96 << 2.0 / 3.0 << "0.5pt";
    QTest::newRow("one and a half at 120 dpi") << 1.5 << 120 << 2.5 << "1.5pt";
    // At 72 dpi points and device units are equal. The points keep full precision and just the
    // text is cut to eight decimals.
    QTest::newRow("eight decimals") << 1.0 / 3.0 << 72 << 1.0 / 3.0 << "0.33333333pt";
    QTest::newRow("zero width") << 0.0 << 96 << 0.0 << "0.5pt";
    QTest::newRow("just below the text limit") << 99.5 << 72 << 99.5 << "99.5pt";
    // From 100 points up the text becomes the default "0.5pt", though the width itself is still
    // applied in full.
    QTest::newRow("at the text limit") << 100.0 << 72 << 100.0 << "0.5pt";
    // The points read back as -2 while the device width is held at 0.
    QTest::newRow("negative width draws nothing") << -2.0 << 96 << 0.0 << "0.5pt";
}

void TestWzPen::setsWidthInPoints()
{
    QFETCH(double, points);
    QFETCH(int, dpi);
    QFETCH(double, expectedDeviceWidth);
    QFETCH(QString, expectedText);

    setScreenDpi(dpi);
    // A pen built from a style already has the text "0.75pt", so the checks below prove that the
    // text is replaced.
    WzPen pen(Qt::SolidLine);
    pen.setWidthPoints(points);
    QCOMPARE(pen.widthPoints(), points);
    QVERIFY(near(pen.widthF(), expectedDeviceWidth));
    QCOMPARE(pen.widthText(), localized(expectedText));
}

void TestWzPen::readsTypedWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expectedPoints");

    QTest::newRow("points") << "2pt" << 2.0;
    QTest::newRow("plain number is points") << "1.5" << 1.5;
    QTest::newRow("inch") << "1in" << 72.0;
    // The cap limits the points and so the device width, about 133.33 at 96 dpi, but the text
    // still reads "150pt".
    QTest::newRow("capped at 100 points") << "150pt" << 100.0;
    QTest::newRow("unreadable") << "thick" << 0.0;
    QTest::newRow("not a number") << "nanpt" << 0.0;
}

void TestWzPen::readsTypedWidth()
{
    QFETCH(QString, text);
    QFETCH(double, expectedPoints);

    WzPen pen(Qt::SolidLine);
    pen.setWidthFromText(text);
    QVERIFY(near(pen.widthPoints(), expectedPoints));
    // The typed text is kept verbatim, even when unreadable, so it is compared without adapting
    // the decimal point.
    QCOMPARE(pen.widthText(), text);
    QVERIFY(near(pen.widthF(), expectedPoints / 72.0 * 96.0));
}

void TestWzPen::writesText_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");

    // The parts are width, style number, red, green, blue and alpha. The style is the numeric
    // Qt::PenStyle value, where a solid line is 1.
    QTest::newRow("solid black half point")
        << 0.5 << int(Qt::SolidLine) << QColor(Qt::black) << "0.5pt,1,0,0,0,255";
    QTest::newRow("dash-dot-dot translucent")
        << 2.25 << int(Qt::DashDotDotLine) << QColor(10, 200, 30, 128) << "2.25pt,5,10,200,30,128";
    QTest::newRow("no pen") << 1.0 << int(Qt::NoPen) << QColor(255, 255, 255)
                            << "1pt,0,255,255,255,255";
    // An unset colour leaves its four parts empty but keeps the commas, so the text still has six
    // parts and differs from opaque black.
    QTest::newRow("unset colour") << 0.5 << int(Qt::SolidLine) << QColor() << "0.5pt,1,,,,";
}

void TestWzPen::writesText()
{
    QFETCH(double, points);
    QFETCH(int, style);
    QFETCH(QColor, color);
    QFETCH(QString, expected);

    WzPen pen(color);
    pen.setStyle(Qt::PenStyle(style));
    pen.setWidthPoints(points);
    QCOMPARE(pen.toText(), localized(expected));
}

void TestWzPen::readsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expectedPoints");
    QTest::addColumn<int>("expectedStyle");
    QTest::addColumn<QColor>("expectedColor");

    // These values must match the pen prepared in readsText(), since rows use them to show that a
    // part was left alone.
    const QColor unchangedColor(1, 2, 3, 4);
    const int unchangedStyle = Qt::DotLine;
    QTest::newRow("six parts") << "2pt,2,255,0,0,128" << 2.0 << int(Qt::DashLine)
                               << QColor(255, 0, 0, 128);
    // An eighth of an inch is 72 / 8 = 9 points.
    QTest::newRow("width in inches")
        << "0.125in,1,0,0,0,255" << 9.0 << int(Qt::SolidLine) << QColor(0, 0, 0, 255);
    // The decimal comma splits this text into seven pieces, yet it is read as six parts with a
    // width of 0.75. The seven-part row below has a whole first piece "2pt" and is refused.
    QTest::newRow("decimal comma width")
        << "0,75pt,1,0,0,0,255" << 0.75 << int(Qt::SolidLine) << QColor(0, 0, 0, 255);
    // A wrong number of parts rejects the text as a whole: even the readable width is ignored and
    // stays at 3.
    QTest::newRow("five parts") << "2pt,2,255,0,0" << 3.0 << unchangedStyle << unchangedColor;
    QTest::newRow("seven parts") << "2pt,2,255,0,0,128,7" << 3.0 << unchangedStyle
                                 << unchangedColor;
    QTest::newRow("empty text") << "" << 3.0 << unchangedStyle << unchangedColor;
    // With six parts each field stands on its own, so a bad style does not stop the width and
    // colour from being applied.
    QTest::newRow("unreadable style keeps style")
        << "2pt,solid,255,0,0,128" << 2.0 << unchangedStyle << QColor(255, 0, 0, 128);
    // 1e20 is a valid number but does not fit an int, so it must be rejected before any conversion
    // to a style.
    QTest::newRow("huge style keeps style")
        << "2pt,1e20,255,0,0,128" << 2.0 << unchangedStyle << QColor(255, 0, 0, 128);
    // The highest Qt::PenStyle a pen can take is CustomDashLine, which is 6.
    QTest::newRow("style past custom keeps style")
        << "2pt,7,255,0,0,128" << 2.0 << unchangedStyle << QColor(255, 0, 0, 128);
    QTest::newRow("fractional style truncated")
        << "2pt,4.9,255,0,0,128" << 2.0 << int(Qt::DashDotLine) << QColor(255, 0, 0, 128);
    QTest::newRow("colour out of range keeps colour")
        << "2pt,2,256,0,0,128" << 2.0 << int(Qt::DashLine) << unchangedColor;
    QTest::newRow("unreadable colour keeps colour")
        << "2pt,2,red,0,0,128" << 2.0 << int(Qt::DashLine) << unchangedColor;
    // Four empty parts mean an unset colour. If just some are empty, as in the row below, the
    // colour is unreadable and the old one stays.
    QTest::newRow("empty colour parts unset the colour")
        << "2pt,2,,,," << 2.0 << int(Qt::DashLine) << QColor();
    QTest::newRow("some empty colour parts keep colour")
        << "2pt,2,,,0,255" << 2.0 << int(Qt::DashLine) << unchangedColor;
    // Unlike a bad style or colour, a bad width does not keep the old value but becomes 0.
    QTest::newRow("unreadable width reads as zero")
        << "wide,2,255,0,0,128" << 0.0 << int(Qt::DashLine) << QColor(255, 0, 0, 128);
}

void TestWzPen::readsText()
{
    QFETCH(QString, text);
    QFETCH(double, expectedPoints);
    QFETCH(int, expectedStyle);
    QFETCH(QColor, expectedColor);

    // Every property starts at a value that differs from the ones the texts set, so an untouched
    // property can be told from one that was read.
    WzPen pen(QColor(1, 2, 3, 4));
    pen.setStyle(Qt::DotLine);
    pen.setWidthPoints(3.0);
    pen.fromText(text);
    QVERIFY2(
        near(pen.widthPoints(), expectedPoints), qPrintable(QString::number(pen.widthPoints())));
    QCOMPARE(int(pen.style()), expectedStyle);
    QCOMPARE(pen.color(), expectedColor);
}

void TestWzPen::readsBackOwnText_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("color");

    QTest::newRow("whole points") << 2.0 << QColor(12, 34, 56, 78);
    QTest::newRow("fractional points") << 0.75 << QColor(0, 0, 0);
    QTest::newRow("many decimals") << 1.0 / 3.0 << QColor(255, 255, 255, 0);
    QTest::newRow("unset colour") << 1.5 << QColor();
}

void TestWzPen::readsBackOwnText()
{
    QFETCH(double, points);
    QFETCH(QColor, color);

    WzPen written(color);
    // A style other than the solid default, so the later comparison fails if the style is not read
    // back.
    written.setStyle(Qt::DashDotLine);
    written.setWidthPoints(points);

    WzPen read;
    read.fromText(written.toText());
    // One third is written as 0.33333333, which is off by about 3.3e-9 and so within the
    // tolerance.
    QVERIFY(std::abs(read.widthPoints() - points) < 1e-8);
    QCOMPARE(read.widthText(), written.widthText());
    QCOMPARE(read.style(), Qt::DashDotLine);
    QCOMPARE(read.color(), color);
    // Writing again must give the same text, so repeated saving and loading does not let the width
    // drift.
    QCOMPARE(read.toText(), written.toText());
}

QTEST_GUILESS_MAIN(TestWzPen)
#include "tst_wzpen.moc"
