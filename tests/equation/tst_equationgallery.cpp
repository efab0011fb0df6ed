#include "LayoutFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSvgGenerator>
#include <QTest>

// A page of typical school equations, parsed, measured and drawn onto an image that is saved in
// the build folder as PNG and as SVG for a person to look at. The test asserts only that the
// ink of each equation lies inside its measured box.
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
    "(a + b)/(c + d) = 1/2",
    "x = (-b + sqrt(b^2 - 4ac))/(2a)",
    "3root(x + 1) + sqrt(2)",
    "sqrt(1/2)",
    "((1/2) + 1)/3",
    "[x/2] + {y/3} + |z/4|",
    "sum(i=1,n) i^2",
    "product(k=1,n) k",
    "int(0,1) x^2 dx",
};

// Antialiasing and italic overhang may reach this far outside a box.
constexpr int tolerance = 3;
constexpr int rowHeight = 150;
constexpr int left = 30;

// Draws every equation on its row; the boxes are the measured ones, where the drawing put them.
QList<QRectF> drawPage(QPainter &painter)
{
    QList<QRectF> boxes;
    const int count = int(std::size(equations));
    for (int i = 0; i < count; ++i) {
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

} // namespace

void TestEquationGallery::inkStaysInsideMeasuredBoxes()
{
    const int count = int(std::size(equations));
    const QSize pageSize(900, rowHeight * count);
    QImage page(pageSize, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QList<QRectF> boxes;
    {
        QPainter painter(&page);
        boxes = drawPage(painter);
    }
    for (int i = 0; i < count; ++i)
        QVERIFY2(boxes[i].width() > 0, equations[i]);
    const QDir folder(QCoreApplication::applicationDirPath());
    QVERIFY(page.save(folder.filePath(QStringLiteral("equation-gallery.png"))));
    {
        QSvgGenerator svg;
        svg.setFileName(folder.filePath(QStringLiteral("equation-gallery.svg")));
        svg.setSize(pageSize);
        svg.setViewBox(QRect(QPoint(0, 0), pageSize));
        svg.setResolution(page.logicalDpiX());
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), pageSize), Qt::white);
        drawPage(painter);
    }
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("equation-gallery.svg"))).size() > 0);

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
