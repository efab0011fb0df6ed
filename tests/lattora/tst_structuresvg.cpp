#include "TestData.h"
#include "WzChemicalStructureSet.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// Structures exported as SVG go through Qt's SVG writer. How many paint calls and pen, brush and
// font changes a structure makes decides how much that writer has to write, so the drawing keeps
// them few; the pictures the SVG gives back must stay those of the recorded SVGs, which were
// written when every label, bond and state change went out on its own.
// WZ_RECORD_OUTPUTS=1 writes the records anew (only after a deliberate change of the picture).

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 400;
const QString fontFamily = QStringLiteral("DejaVu Sans");

enum Look
{
    Plain,
    Electrons,
    ThickLines,
};

WzLOptions optionsFor(Look look)
{
    WzLOptions options;
    options.fontColor.font.setFamily(fontFamily);
    options.fontColor.font.setPointSize(14);
    options.fontColor.color = Qt::black;
    if (look == Electrons)
        options.ShowAllElectrons = true;
    if (look == ThickLines)
        options.LineWidth = 3;
    return options;
}

// The line as the graphic exports it: an SVG document of its own, centred in the area.
QByteArray structureSvg(const QString &line, Look look)
{
    WzChemicalStructureSet set;
    set.m_options = optionsFor(look);
    set.setTypedText(line);
    QByteArray bytes;
    QBuffer output(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&output);
    svg.setSize(QSize(kWidth, kHeight));
    svg.setViewBox(QRect(0, 0, kWidth, kHeight));
    QPainter painter(&svg);
    set.render(&painter, QRect(0, 0, kWidth, kHeight), false);
    painter.end();
    return bytes;
}

// The SVG read back by Qt's renderer, as a program that takes the export shows it.
QImage shown(const QByteArray &svg)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Pixels whose colour differs by more than smoothing at an edge could account for.
int differingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])),
                std::abs(qGreen(p[x]) - qGreen(q[x])), std::abs(qBlue(p[x]) - qBlue(q[x]))});
            n += d > 64 ? 1 : 0;
        }
    }
    return n;
}

int inkedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += qGray(p[x]) < 192 ? 1 : 0;
    }
    return n;
}

QString recordPath(const QString &name)
{
    return testDataPath(QStringLiteral("lattora/svg/") + name + QStringLiteral(".svg"));
}

} // namespace

class TestStructureSvg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void looksAsRecorded_data();
    void looksAsRecorded();
};

void TestStructureSvg::initTestCase()
{
    if (!QFontDatabase::hasFamily(fontFamily))
        QSKIP("the records were written with DejaVu Sans, which is not installed");
}

void TestStructureSvg::looksAsRecorded_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("record");

    // The lines bench_structureset draws (the typical structures of a chemistry class) ...
    const QStringList typical = {QStringLiteral("H2O"), QStringLiteral("CO2"),
        QStringLiteral("NH3"), QStringLiteral("CH4"), QStringLiteral("O2"), QStringLiteral("N2"),
        QStringLiteral("HCl"), QStringLiteral("NaCl"), QStringLiteral("H2SO4"),
        QStringLiteral("HNO3"), QStringLiteral("C2H6"), QStringLiteral("C2H4"),
        QStringLiteral("C2H2"), QStringLiteral("CH3OH"), QStringLiteral("C2H5OH"),
        QStringLiteral("CH3COOH"), QStringLiteral("HCN"), QStringLiteral("SO2"),
        QStringLiteral("SO3"), QStringLiteral("PCl5"), QStringLiteral("BF3"), QStringLiteral("SF6"),
        QStringLiteral("NH4+"), QStringLiteral("OH-"), QStringLiteral("H3O+"),
        QStringLiteral("CO32-"), QStringLiteral("NO3-"), QStringLiteral("SO42-"),
        QStringLiteral("CH2CH2CH2CH2CH2CH2"), QStringLiteral("PhOH"), QStringLiteral("CH3Cl"),
        QStringLiteral("CCl4"), QStringLiteral("H2O2"), QStringLiteral("N2O4"),
        QStringLiteral("C3H8"), QStringLiteral("CH3CHO"), QStringLiteral("HCOOH"),
        QStringLiteral("Ca(OH)2"), QStringLiteral("2H2O(l)"), QStringLiteral("MgO")};
    int n = 0;
    for (const QString &line : typical) {
        QTest::newRow(qPrintable(line))
            << line << int(Plain) << QStringLiteral("typical-%1").arg(++n, 2, 10, QLatin1Char('0'));
    }
    // ... then what else a line can hold: signs, an arrow, plain words, a benzene ring, a
    // coordinate bond, dots and crosses, thick lines and a salt of two polyatomic ions.
    QTest::newRow("equation with an arrow")
        << QStringLiteral("N2 + 3H2 => 2NH3") << int(Plain) << QStringLiteral("arrow");
    QTest::newRow("quoted words") << QStringLiteral("CH4 \"burns\"") << int(Plain)
                                  << QStringLiteral("quoted");
    QTest::newRow("benzene") << QStringLiteral("C6H6") << int(Plain) << QStringLiteral("benzene");
    QTest::newRow("ozone") << QStringLiteral("O3") << int(Plain) << QStringLiteral("ozone");
    QTest::newRow("dots and crosses")
        << QStringLiteral("CO2 + H2O") << int(Electrons) << QStringLiteral("electrons");
    QTest::newRow("thick lines") << QStringLiteral("CH3COOH") << int(ThickLines)
                                 << QStringLiteral("thick");
    QTest::newRow("ammonium sulfate")
        << QStringLiteral("(NH4)2SO4") << int(Plain) << QStringLiteral("ammonium-sulfate");
}

void TestStructureSvg::looksAsRecorded()
{
    QFETCH(QString, line);
    QFETCH(int, look);
    QFETCH(QString, record);

    const QByteArray svg = structureSvg(line, Look(look));
    QFile file(recordPath(record));
    if (qEnvironmentVariableIntValue("WZ_RECORD_OUTPUTS") == 1) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(svg);
        QSKIP("SVG recorded");
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QImage before = shown(file.readAll());
    const QImage now = shown(svg);
    QVERIFY(!before.isNull());
    QVERIFY2(!now.isNull(), "Qt's renderer reads the SVG back");
    const int inked = inkedPixels(before);
    QVERIFY(inked > 0);
    QCOMPARE(inkedPixels(now), inked);
    QCOMPARE(differingPixels(before, now), 0);
    // Qt's writer opens a group with the whole style for every change of pen, brush or font. A
    // line changes them only between its label fonts, its fills and its arrow's text, where it
    // used to change them for every label and bond (up to 94 groups for these lines).
    QVERIFY2(svg.count("<g ") <= 12, qPrintable(QString::number(svg.count("<g "))));
}

QTEST_MAIN(TestStructureSvg)
#include "tst_structuresvg.moc"
