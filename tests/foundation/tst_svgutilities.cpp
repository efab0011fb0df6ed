/*
 * Checks edits to SVG markup that work on it as plain text: setting the width or height in
 * millimetres, and removing attributes with default values along with surplus blanks and line
 * breaks. Literal matching decides what is found, so several rows fix the results where quotes,
 * units or letter case differ. The size functions return the new text, while the tidying function
 * changes its argument.
 */
#include "SvgUtilities.h"

#include <QTest>

class TestSvgUtilities : public QObject
{
    Q_OBJECT
private slots:
    void sizeAttributes_data();
    void sizeAttributes();
    void tidy_data();
    void tidy();
};

void TestSvgUtilities::sizeAttributes_data()
{
    QTest::addColumn<QString>("svg");
    QTest::addColumn<bool>("height"); // false: width
    QTest::addColumn<double>("valueMm");
    QTest::addColumn<QString>("expected");

    const QString header = "<svg width=\"120.5mm\" height=\"80mm\" viewBox=\"0 0 10 10\">";
    QTest::newRow("height") << header << true << 30.25
                            << "<svg width=\"120.5mm\" height=\"30.25mm\" viewBox=\"0 0 10 10\">";
    // Trailing zeros are not written: 12.0 becomes "12mm".
    QTest::newRow("width") << header << false << 12.0
                           << "<svg width=\"12mm\" height=\"80mm\" viewBox=\"0 0 10 10\">";
    QTest::newRow("eight places at most") << header << true << 1.0 / 3
                                          << "<svg width=\"120.5mm\" height=\"0.33333333mm\" "
                                             "viewBox=\"0 0 10 10\">";
    QTest::newRow("first attribute only") << "<svg height=\"1mm\"><rect height=\"2mm\"/>" << true
                                          << 5.0 << "<svg height=\"5mm\"><rect height=\"2mm\"/>";
    // The replaced span runs from the opening quote of the height to the next mm and its quote.
    // Here that is the one after the 10, so the width attribute in between disappears with it.
    QTest::newRow("pixel height runs to a later mm")
        << "<svg height=\"400\" width=\"10mm\" x=\"1\">" << true << 30.25
        << "<svg height=\"30.25mm\" x=\"1\">";
    // Without a closing mm there is no end to the span, and the text comes back unchanged.
    QTest::newRow("no mm after it")
        << "<svg height=\"400\">" << true << 30.0 << "<svg height=\"400\">";
    // The opening quote is part of what is searched for, so an unquoted value is not found.
    QTest::newRow("no attribute") << "<svg height=400mm>" << true << 30.0 << "<svg height=400mm>";
    QTest::newRow("empty text") << "" << false << 3.0 << "";
}

void TestSvgUtilities::sizeAttributes()
{
    QFETCH(QString, svg);
    QFETCH(bool, height);
    QFETCH(double, valueMm);
    QFETCH(QString, expected);
    QCOMPARE(height ? setSvgHeightAttribute(svg, valueMm) : setSvgWidthAttribute(svg, valueMm),
        expected);
}

void TestSvgUtilities::tidy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Each attribute goes together with one blank, so a single blank is left before the fill.
    QTest::newRow("default attributes go")
        << "<g fill-opacity=\"1\" stroke-opacity=\"1\" vector-effect=\"none\" "
           "fill-rule=\"evenodd\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\" "
           "transform=\"matrix(1,0,0,1,0,0)\" fill=\"#000\">"
        << "<g fill=\"#000\">";
    QTest::newRow("default widget font goes")
        << "<text font-family=\"MS Shell Dlg 2\" font-size=\"11\" font-weight=\"400\" "
           "font-style=\"normal\" x=\"1\">"
        << "<text x=\"1\">";
    QTest::newRow("other values stay") << "<g fill-opacity=\"0.5\" stroke-linecap=\"round\">"
                                       << "<g fill-opacity=\"0.5\" stroke-linecap=\"round\">";
    QTest::newRow("case matters") << "<g FILL-OPACITY=\"1\">"
                                  << "<g FILL-OPACITY=\"1\">";
    // Blanks are reduced by a limited amount, not to one in every case: eight give one, but nine
    // give two.
    QTest::newRow("eight blanks become one") << "a" + QString(8, ' ') + "b"
                                             << "a b";
    QTest::newRow("nine blanks become two") << "a" + QString(9, ' ') + "b"
                                            << "a  b";
    // Runs of four and of three line breaks both shrink to one, so lines stay separate.
    QTest::newRow("blank lines go") << "<a>\n\n\n\n<b>\n\n\n<c>"
                                    << "<a>\n<b>\n<c>";
}

void TestSvgUtilities::tidy()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // QFETCH made a local copy, so the change does not touch the stored row.
    tidySvgText(text);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestSvgUtilities)
#include "tst_svgutilities.moc"
