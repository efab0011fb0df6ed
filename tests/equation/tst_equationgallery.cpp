#include "LayoutFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QSvgGenerator>
#include <QTest>

// Pages of typical school equations and of tables, parsed, measured and drawn onto images that
// are saved in the build folder as PNG and SVG for a person to look at. The test asserts only
// that the ink of each equation lies inside its measured box.
class TestEquationGallery : public QObject
{
    Q_OBJECT
private slots:
    void inkStaysInsideMeasuredBoxes();
    void tablesGridsAndMatrices();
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

// Tables, grids, new-style and old-style matrices, with their options texts.
const char *const tables[] = {
    "table(a&b\\\\c&d)",
    "tablen(1.5&x\\\\12.25&y\\\\100&z)",
    "grid(opt(hl;vl)1&2&3\\\\4&5&6)",
    "grid(opt(ol;or;hi)a&b\\\\c&d)",
    "gridc(opt(hi;vi)x&b\\\\zzz&w)",
    "matrix(1&0\\\\0&1)",
    "labelmatrix(&x&y\\\\a&1&2\\\\b&3&4)",
    "rlabelmatrix(1&2&r\\\\3&4&s\\\\c&d&)",
    "matrixl(opt(m=1;vc)x^2&1\\\\a&bbb)",
    "table(opt(w=15;h=12)a&b)",
    "table(a\\\\)",
    "(1,2 3,4)",
    "(a,b,c x,y,z)",
};

// Antialiasing and italic overhang may reach this far outside a box.
constexpr int tolerance = 3;
constexpr int left = 30;

// Draws the equations one per row onto a page saved as PNG and SVG in the build folder, and
// checks that each equation's ink lies inside its measured box.
void checkPage(const QStringList &texts, const QString &name, int rowHeight)
{
    const int count = int(texts.size());
    const QSize size(900, rowHeight * count);
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    const QDir folder(QCoreApplication::applicationDirPath());
    QSvgGenerator svg;
    svg.setFileName(folder.filePath(name + QStringLiteral(".svg")));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    QList<QRectF> boxes;
    {
        QPainter painter(&page);
        QPainter vector(&svg);
        for (int i = 0; i < count; ++i) {
            const double baseline = i * rowHeight + rowHeight * 0.6;
            for (QPainter *p : {&painter, &vector}) {
                Quenra equation;
                WzQOptions options;
                options.Font = LayoutFixture::baseFont();
                options.FontColor = QColor(Qt::black);
                equation.Set(texts[i], options);
                p->setFont(LayoutFixture::baseFont());
                equation.Draw(p, left, baseline, &options);
                const WzQExtent e = equation.rootList.extent;
                QVERIFY2(e.width > 0, qPrintable(texts[i]));
                if (p == &painter)
                    boxes.append(QRectF(left, baseline + e.depth - e.height, e.width, e.height));
            }
        }
    }
    QVERIFY(page.save(folder.filePath(name + QStringLiteral(".png"))));
    QVERIFY(QFileInfo(folder.filePath(name + QStringLiteral(".svg"))).size() > 0);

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
                           .arg(texts[i])
                           .arg(outside)
                           .arg(allowed.left())
                           .arg(allowed.top())
                           .arg(first.x())
                           .arg(first.y())));
    }
}

QStringList textsOf(const char *const *equations, size_t count)
{
    QStringList texts;
    for (size_t i = 0; i < count; ++i)
        texts << QString::fromUtf8(equations[i]);
    return texts;
}

} // namespace

void TestEquationGallery::inkStaysInsideMeasuredBoxes()
{
    checkPage(textsOf(equations, std::size(equations)), QStringLiteral("equation-gallery"), 150);
}

void TestEquationGallery::tablesGridsAndMatrices()
{
    checkPage(textsOf(tables, std::size(tables)), QStringLiteral("equation-gallery-tables"), 220);
}

QTEST_MAIN(TestEquationGallery)
#include "tst_equationgallery.moc"
