#include "LayoutFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

// A page of typical school equations, parsed, measured and drawn onto an image that is saved in
// the build folder for a person to look at. The test asserts only that the ink of each equation
// lies inside its measured box.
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
};

// Antialiasing and italic overhang may reach this far outside a box.
constexpr int tolerance = 3;
constexpr int rowHeight = 90;
constexpr int left = 30;

} // namespace

void TestEquationGallery::inkStaysInsideMeasuredBoxes()
{
    const int count = int(std::size(equations));
    QImage page(900, rowHeight * count, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QList<QRectF> boxes;
    {
        QPainter painter(&page);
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
            QVERIFY2(e.width > 0, equations[i]);
            boxes.append(QRectF(left, baseline + e.depth - e.height, e.width, e.height));
        }
    }
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("equation-gallery.png"));
    QVERIFY(page.save(path));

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
