#include "LayoutFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSvgGenerator>
#include <QTest>

// A page of typical school equations, parsed, measured and drawn onto an image that is saved in
// the build folder, as PNG and as SVG, for a person to look at. The test asserts only that the ink
// of each equation lies inside its measured box.
class TestEquationGallery : public QObject
{
    Q_OBJECT
private slots:
    void inkStaysInsideMeasuredBoxes();
};

namespace {

const char *const equations[] = {
    "x^2 + 3x - 4 = 0",
    "a^2 + b^2 = c^2",
    "E = mc^2",
    "y = mx + c",
    "sin^2 x + cos^2 x = 1",
    "x\\1 + x\\2 = 10",
    "f'(x) = 6x^2 - 2",
    "2x - 5 > 7",
    "v^2 = u^2 + 2as",
    "-12.5 + 3.75 = -8.75",
    "10^-3 m",
    "arcsin x",
    "x^(x^(x^2))",
    "a\\n = a\\1 + (n - 1)d",
    "arc(AB)",
    "braceunder(x + y)",
    "braceover(a + b)",
    "bracketunder(2x)",
    "x-->(y)",
    "12345678 + 0.5",
    "3 * 4 = 12",
    "y'' + y = 0",
    "box(x + 1) = dbox(2y)",
    "cancel(3x) + cross(ab)",
    "strike(xy) - ul(mn) + dul(pq)",
    "tri(ABC) = tri(PQR)",
    "lim(x-->0+) f",
    "tally(12) + tally(17,2)",
    "5P2 + nCr",
    "7 div 1234",
    "1 2/3 + 4 5/6",
    "a\u204Db\u204Dc",
};

// Antialiasing and italic overhang may reach this far outside a box.
constexpr int tolerance = 3;
constexpr int rowHeight = 90;
constexpr int left = 30;

} // namespace

namespace {

// Draws every equation on its row of the page; returns the measured box of each.
QList<QRectF> drawPage(QPainter &painter)
{
    QList<QRectF> boxes;
    for (int i = 0; i < int(std::size(equations)); ++i) {
        Quenra equation;
        WzQOptions options;
        options.Font = LayoutFixture::baseFont();
        options.FontColor = QColor(Qt::black);
        equation.Set(QString::fromUtf8(equations[i]), options);
        painter.setFont(LayoutFixture::baseFont());
        const double baseline = i * rowHeight + rowHeight * 0.6;
        equation.Draw(&painter, left, baseline, &options);
        const WzQExtent e = equation.rootList.extent;
        boxes.append(QRectF(left, baseline + e.depth - e.height, e.width, e.height));
    }
    return boxes;
}

QString inBuildFolder(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

} // namespace

void TestEquationGallery::inkStaysInsideMeasuredBoxes()
{
    const int count = int(std::size(equations));
    QImage page(900, rowHeight * count, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QList<QRectF> boxes;
    {
        QPainter painter(&page);
        boxes = drawPage(painter);
    }
    for (int i = 0; i < count; ++i)
        QVERIFY2(boxes[i].width() > 0, equations[i]);
    QVERIFY(page.save(inBuildFolder("equation-gallery.png")));

    QSvgGenerator svg;
    svg.setFileName(inBuildFolder("equation-gallery.svg"));
    svg.setSize(page.size());
    svg.setViewBox(QRect(QPoint(0, 0), page.size()));
    {
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), page.size()), Qt::white);
        drawPage(painter);
    }
    QVERIFY(QFileInfo(svg.fileName()).size() > 0);

    const QRgb white = qRgb(255, 255, 255);
    for (int i = 0; i < count; ++i) {
        const QRect allowed
            = boxes[i].toAlignedRect().adjusted(-tolerance, -tolerance, tolerance, tolerance);
        int outside = 0;
        QPoint first;
        for (int y = i * rowHeight; y < (i + 1) * rowHeight; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixel(x, y) != white && !allowed.contains(x, y)) {
                    if (outside++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        QVERIFY2(outside == 0,
            qPrintable(QStringLiteral("%1: %2 pixels outside (%3, %4), first at (%5, %6)")
                           .arg(QString::fromUtf8(equations[i]))
                           .arg(outside)
                           .arg(allowed.left())
                           .arg(allowed.top())
                           .arg(first.x())
                           .arg(first.y())));
    }
}

QTEST_MAIN(TestEquationGallery)
#include "tst_equationgallery.moc"
