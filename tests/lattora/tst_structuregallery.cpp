/*
 * Draws a fixed list of chemical species into a grid, once as a PNG and once as an SVG, for a
 * person to look over. The same drawing routine serves both passes through whichever painter it is
 * given, and returns the species that came out blank. The test compares that list with an empty
 * one, so a failure names the species concerned.
 */
#include "WzChemicalStructureSet.h"
#include "WzQExtent.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTest>

namespace {

// Species a chemistry class draws, for a person to look over: common molecules and ions, then
// like atoms bonded, cations of nitrogen, nitro groups, ammonium salts and benzene.
const QStringList gallery = {QStringLiteral("H2O"), QStringLiteral("CO2"), QStringLiteral("NH3"),
    QStringLiteral("CH4"), QStringLiteral("O2"), QStringLiteral("N2"), QStringLiteral("HCl"),
    QStringLiteral("NaCl"), QStringLiteral("H2SO4"), QStringLiteral("HNO3"), QStringLiteral("C2H4"),
    QStringLiteral("C2H2"), QStringLiteral("C2H5OH"), QStringLiteral("CH3COOH"),
    QStringLiteral("HCN"), QStringLiteral("NH4+"), QStringLiteral("OH-"), QStringLiteral("CO32-"),
    QStringLiteral("CH2CH2CH2CH2CH2CH2"), QStringLiteral("PhOH"), QStringLiteral("N2H4"),
    QStringLiteral("O22-"), QStringLiteral("NO+"), QStringLiteral("NO2+"),
    QStringLiteral("N(CH3)4"), QStringLiteral("CH3NO2"), QStringLiteral("HNO2"),
    QStringLiteral("(NH4)2SO4"), QStringLiteral("C6H6"), QStringLiteral("BF4-"),
    QStringLiteral("C2O42-"), QStringLiteral("N2H5+"), QStringLiteral("N(CH3)4Cl"),
    QStringLiteral("NH4NO3"), QStringLiteral("CaC2O4"), QStringLiteral("S22-")};

constexpr int kCellWidth = 360;
constexpr int kCellHeight = 200;
constexpr int kColumns = 4;

// Draws every species in its own cell; returns the cells whose drawing has no ink.
QStringList drawGallery(QPainter &painter)
{
    QStringList blank;
    // One set serves all the species: the font options are set once, and each pass of the loop
    // replaces the typed text.
    WzChemicalStructureSet set;
    set.m_options.fontColor.font.setFamily(QStringLiteral("DejaVu Sans"));
    set.m_options.fontColor.color = Qt::black;
    for (int i = 0; i < gallery.size(); ++i) {
        // Cells fill row by row: index 5 gives column 1, row 1, so its corner is at (360, 200).
        const QRect cell(
            (i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, kCellWidth, kCellHeight);
        set.setTypedText(gallery.at(i));
        set.render(&painter, cell, false);
        const WzQExtent extent = set.getExtent(&painter);
        // Judged from the measured extent and the compound list; no pixels are read, so the check
        // works for the SVG painter too.
        if (extent.width <= 0 || extent.height <= 0 || set.m_compounds.isEmpty())
            blank.append(gallery.at(i));
    }
    return blank;
}

} // namespace

class TestStructureGallery : public QObject
{
    Q_OBJECT

private slots:
    void drawsEverySpecies();
};

void TestStructureGallery::drawsEverySpecies()
{
    // Rounds up so that a partly filled last row still gets its height: 36 species give 39 / 4 = 9
    // rows, 37 would give 10.
    const int rows = int((gallery.size() + kColumns - 1) / kColumns);
    const QSize size(kColumns * kCellWidth, rows * kCellHeight);
    const QString folder = QDir::currentPath();

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // A failed comparison leaves the function here, before either picture is saved.
        QCOMPARE(drawGallery(painter), QStringList());
    }
    const QString png = folder + QStringLiteral("/structure_gallery.png");
    QVERIFY(image.save(png));

    QSvgGenerator svg;
    const QString svgPath = folder + QStringLiteral("/structure_gallery.svg");
    svg.setFileName(svgPath);
    svg.setSize(size);
    // The view box equals the size, so cell coordinates mean the same as in the PNG.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    {
        // The generator writes its document when painting ends, so this painter must be gone
        // before the file size is read.
        QPainter painter(&svg);
        QCOMPARE(drawGallery(painter), QStringList());
    }
    // A missing file has size 0 and fails here as well.
    QVERIFY(QFileInfo(svgPath).size() > 1000);
    qInfo() << "Gallery written to" << png << "and" << svgPath;
}

QTEST_MAIN(TestStructureGallery)
#include "tst_structuregallery.moc"
