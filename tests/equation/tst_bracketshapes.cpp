#include "BracketShapes.h"
#include "RecordingPaintDevice.h"
#include "WzQExtent.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace BracketShapes;

// The outlines of grown brackets as pure geometry: no font is involved, so every number here
// follows from the box, the thickness and the line height alone.
class TestBracketShapes : public QObject
{
    Q_OBJECT
private slots:
    void outlinesCloseInsideTheirBox_data();
    void outlinesCloseInsideTheirBox();
    void squareBracketsAndBarFollowTheirCorners();
    void closingShapesMirrorOpeningShapes();
    void arcsSampleOneDegreeApart();
    void vectorsWithoutLength();
    void degenerateBoxesStayBounded();
    void drawnShapesByText_data();
    void drawnShapesByText();
    void shapeExtentsByText_data();
    void shapeExtentsByText();
};

namespace {

constexpr double pi = 3.14159265358979323846;

// A bracket box of 30 x 120 with its baseline 20 above its bottom, on a 36 unit line.
WzQExtent box(double width = 30, double height = 120, double depth = 20, double line = 36)
{
    WzQExtent e;
    e.width = width;
    e.height = height;
    e.depth = depth;
    e.lineHeight = line;
    return e;
}

using Generator
    = std::function<Outline(WzBracketGeometry &, double, double, double, const WzQExtent &)>;

struct OutlineCase
{
    const char *name;
    Generator make;
    int arcs; // how many arcs the outline is made of
    int corners; // points that are not on an arc
};

QList<OutlineCase> outlineCases()
{
    return {
        {"open parenthesis", openParenOutline, 4, 4},
        {"close parenthesis", closeParenOutline, 4, 4},
        {"open square bracket",
            [](WzBracketGeometry &g, double x, double y, double t, const WzQExtent &e) {
                return openSquareBracketOutline(g, x, y, t, e, 1, 2);
            },
            0, 8},
        {"close square bracket",
            [](WzBracketGeometry &g, double x, double y, double t, const WzQExtent &e) {
                return closeSquareBracketOutline(g, x, y, t, e, 1, 2);
            },
            0, 8},
        {"vertical bar", verticalBarOutline, 0, 4},
        {"brace half, top right",
            [](WzBracketGeometry &g, double x, double y, double t, const WzQExtent &e) {
                return braceHalfOutlineTopRight(g, x, y + e.depth, t, e);
            },
            4, 2},
        {"brace half, top left",
            [](WzBracketGeometry &g, double x, double y, double t, const WzQExtent &e) {
                return braceHalfOutlineTopLeft(g, x, y + e.depth, t, e);
            },
            4, 2},
    };
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

void TestBracketShapes::outlinesCloseInsideTheirBox_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("height");
    const QList<OutlineCase> cases = outlineCases();
    for (int i = 0; i < cases.size(); ++i) {
        QTest::addRow("%s, tall", cases[i].name) << i << 120.0;
        QTest::addRow("%s, short", cases[i].name) << i << 50.0;
    }
}

void TestBracketShapes::outlinesCloseInsideTheirBox()
{
    QFETCH(int, index);
    QFETCH(double, height);
    const OutlineCase c = outlineCases().at(index);
    const WzQExtent e = box(30, height);
    const double x = 100;
    const double y = 200;
    const double t = 3;
    WzBracketGeometry geometry;
    const Outline outline = c.make(geometry, x, y, t, e);

    // Each arc of at most a half turn adds one point per started degree and one more.
    QVERIFY(outline.size() >= c.corners + 2 * c.arcs);
    QVERIFY2(
        outline.size() <= c.corners + c.arcs * 182, qPrintable(QString::number(outline.size())));

    // Every point lies in the box, give or take the last degree of an arc.
    const double slack = 0.03 * e.lineHeight;
    const QRectF inside = QRectF(x, y + e.depth - e.height, e.width, e.height)
                              .adjusted(-slack, -slack, slack, slack);
    for (const QPointF &p : outline)
        QVERIFY2(inside.contains(p), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));

    // Consecutive points are never far apart: the polygon that closes from the last point back
    // to the first traces the shape without a jump, so that closing edge is short as well.
    double longest = 0;
    for (int i = 1; i < outline.size(); ++i)
        longest = std::max(longest, distance(outline[i - 1], outline[i]));
    QVERIFY(longest <= e.height);
    if (c.arcs > 0) {
        // The last arc ends where the outline began, or (a brace half) straight below it, so
        // the closing edge runs up the stem.
        QVERIFY(std::abs(outline.last().x() - outline.first().x()) < 0.02 * e.lineHeight);
    }
}

void TestBracketShapes::squareBracketsAndBarFollowTheirCorners()
{
    WzBracketGeometry g;
    const WzQExtent e = box(30, 100, 10);
    // Bottom 110, top 10, thickness 2: a stem 2 wide, bars 6 long.
    const Outline open = openSquareBracketOutline(g, 0, 100, 2, e, 1, 2);
    const Outline expectedOpen {QPointF(0, 110), QPointF(0, 10), QPointF(6, 10), QPointF(6, 12),
        QPointF(2, 12), QPointF(2, 108), QPointF(6, 108), QPointF(6, 110)};
    QCOMPARE(open, expectedOpen);
    const Outline close = closeSquareBracketOutline(g, 0, 100, 2, e, 1, 4);
    const Outline expectedClose {QPointF(30, 110), QPointF(30, 10), QPointF(20, 10),
        QPointF(20, 12), QPointF(28, 12), QPointF(28, 108), QPointF(20, 108), QPointF(20, 110)};
    QCOMPARE(close, expectedClose);
    const Outline bar = verticalBarOutline(g, 5, 100, 2, e);
    const Outline expectedBar {QPointF(5, 108), QPointF(5, 12), QPointF(7, 12), QPointF(7, 108)};
    QCOMPARE(bar, expectedBar);
}

void TestBracketShapes::closingShapesMirrorOpeningShapes()
{
    const WzQExtent e = box();
    const double x = 50;
    const double y = 150;
    const double t = 2.5;
    const auto mirrored = [&](QPointF p) { return QPointF(2 * x + e.width - p.x(), p.y()); };
    // Arcs sampled from mirrored angles may differ by their last partial degree, so the two
    // outlines agree in their bounds, and in size up to a point per arc.
    const auto compareMirrored = [&](const Outline &a, const Outline &b) {
        QVERIFY(std::abs(a.size() - b.size()) <= 4);
        QPolygonF reflected;
        for (const QPointF &p : a)
            reflected.append(mirrored(p));
        const QRectF ra = reflected.boundingRect();
        const QRectF rb = QPolygonF(b).boundingRect();
        const double slack = 0.02 * e.lineHeight;
        QVERIFY(std::abs(ra.left() - rb.left()) < slack);
        QVERIFY(std::abs(ra.right() - rb.right()) < slack);
        QVERIFY(std::abs(ra.top() - rb.top()) < slack);
        QVERIFY(std::abs(ra.bottom() - rb.bottom()) < slack);
    };
    WzBracketGeometry g;
    const Outline openParen = openParenOutline(g, x, y, t, e);
    const Outline closeParen = closeParenOutline(g, x, y, t, e);
    compareMirrored(openParen, closeParen);
    QVERIFY(distance(mirrored(openParen[0]), closeParen[0]) < 1e-9);
    QVERIFY(distance(mirrored(openParen[1]), closeParen[1]) < 1e-9);

    // The halves of "}" are those of "{" mirrored: the stem is centred in the box.
    const double bottom = y + e.depth;
    compareMirrored(
        braceHalfOutlineTopRight(g, x, bottom, t, e), braceHalfOutlineTopLeft(g, x, bottom, t, e));

    // The open parenthesis's straight outer edge runs from the lower to the upper end of the
    // curves, which are 0.6 line heights high; its tip reaches w / tan 65 degrees sideways.
    const Outline open = openParenOutline(g, x, y, t, e);
    const double w = 0.6 * e.lineHeight;
    QCOMPARE(open[0], QPointF(x, bottom - w));
    QCOMPARE(open[1], QPointF(x, bottom - e.height + w));
    QVERIFY(qFuzzyCompare(g.tipReach, w / std::tan(65 * pi / 180)));
    QVERIFY(qFuzzyCompare(g.outerRadius, w / std::sin(50 * pi / 180)));
    // sin a1 = sin 2 a2: the outer arc meets the tip.
    double top = e.height;
    for (const QPointF &p : open)
        top = std::min(top, p.y());
    QVERIFY(std::abs(top - (bottom - e.height)) < 0.02 * e.lineHeight);
}

void TestBracketShapes::arcsSampleOneDegreeApart()
{
    const QPointF centre(10, 10);
    // A quarter turn counter-clockwise on the screen: from the right to the top.
    const Outline quarter = curveArcPoints(centre, QPointF(20, 10), QPointF(10, 0), false);
    QVERIFY(quarter.size() >= 91 && quarter.size() <= 92);
    QVERIFY(distance(quarter.first(), QPointF(20, 10)) < 1e-9);
    QVERIFY(distance(quarter.last(), QPointF(10, 0)) < 10 * 0.0175 + 1e-6);
    for (const QPointF &p : quarter)
        QVERIFY(std::abs(distance(p, centre) - 10) < 1e-3);
    // The same arc clockwise goes the long way round.
    const Outline rest = curveArcPoints(centre, QPointF(20, 10), QPointF(10, 0), true);
    QVERIFY(rest.size() >= 270 && rest.size() <= 272);
    QVERIFY(rest[1].y() > 10);

    // An end at the start's angle is a full turn counter-clockwise and one degree clockwise.
    QCOMPARE(curveArcPoints(centre, QPointF(20, 10), QPointF(30, 10), false).size(), 361);
    QCOMPARE(curveArcPoints(centre, QPointF(20, 10), QPointF(30, 10), true).size(), 2);
}

void TestBracketShapes::vectorsWithoutLength()
{
    QCOMPARE(vectorAngle(WzVector2D {0, 0}), 1000.0);
    QCOMPARE(vectorAngle(WzVector2D {1, 0}), 0.0);
    QVERIFY(std::abs(vectorAngle(WzVector2D {0, -1}) - pi / 2) < 1e-12);
    WzVector2D tiny {1e-6, 0};
    scaleVectorToLength(tiny, 5);
    QCOMPARE(tiny, (WzVector2D {0, 0}));
    WzVector2D v {3, 4};
    scaleVectorToLength(v, 10);
    QVERIFY(std::abs(v.x - 6) < 1e-12 && std::abs(v.y - 8) < 1e-12);
}

void TestBracketShapes::degenerateBoxesStayBounded()
{
    // A zero box or a zero line height yields a few points, never a runaway arc.
    for (const WzQExtent &e : {WzQExtent(), box(0, 0, 0, 36), box(10, 50, 5, 0)}) {
        for (const OutlineCase &c : outlineCases()) {
            WzBracketGeometry g;
            const Outline outline = c.make(g, 0, 0, 1, e);
            QVERIFY(outline.size() <= c.corners + c.arcs * 362);
            for (const QPointF &p : outline)
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        }
    }
}

void TestBracketShapes::drawnShapesByText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stretched");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("polygons");
    QTest::newRow("(") << "(" << true << true << 1;
    QTest::newRow(")") << ")" << true << true << 1;
    QTest::newRow("[") << "[" << true << true << 1;
    QTest::newRow("]") << "]" << true << true << 1;
    QTest::newRow("|") << "|" << true << true << 1;
    QTest::newRow("|[ draws only the bar") << "|[" << true << true << 1;
    QTest::newRow("]| draws only the bar") << "]|" << true << true << 1;
    QTest::newRow("{ in two halves") << "{" << true << true << 2;
    QTest::newRow("} in two halves") << "}" << true << true << 2;
    QTest::newRow("[| bracket and bar") << "[|" << true << true << 2;
    QTest::newRow("|] bracket and bar") << "|]" << true << true << 2;
    QTest::newRow("wide double bar has no shape") << QString(QChar(0x256C)) << true << true << 0;
    QTest::newRow("unknown text") << "<" << true << true << 0;
    QTest::newRow("unstretched ( is text") << "(" << false << false << 0;
    QTest::newRow("unstretched [| is a shape") << "[|" << false << true << 2;
    QTest::newRow("unstretched |] is a shape") << "|]" << false << true << 2;
}

void TestBracketShapes::drawnShapesByText()
{
    QFETCH(QString, text);
    QFETCH(bool, stretched);
    QFETCH(bool, drawn);
    QFETCH(int, polygons);
    RecordingPaintDevice device;
    QPainter painter(&device);
    painter.setBrush(Qt::black);
    WzBracketGeometry g;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(20);
    const WzQExtent e = box(40, 120, 20, 30);
    QCOMPARE(drawBracketShape(g, &painter, 100, 200, text, e, font, stretched, 2.0), drawn);
    int count = 0;
    QRectF bounds;
    for (const DrawCall &call : device.calls()) {
        if (call.kind != DrawCall::Polygon)
            continue;
        ++count;
        QVERIFY(call.brushFilled);
        QCOMPARE(call.pen.widthF(), 0.0);
        bounds |= call.polygon.boundingRect();
    }
    QCOMPARE(count, polygons);
    if (count > 0) {
        // The shape fills the box's height (a bar stops a stroke of 1.5 units short of its top
        // and bottom) and never leaves it.
        QVERIFY(bounds.bottom() <= 220 + 0.5);
        QVERIFY(bounds.top() >= 100 - 0.5);
        QVERIFY(bounds.height() >= 120 - 2 * 3.0 - 1e-6);
    }
    // The bold "Symbol" font stays on the painter.
    QCOMPARE(painter.font().family(), QStringLiteral("Symbol"));
    QVERIFY(painter.font().bold());
}

void TestBracketShapes::shapeExtentsByText_data()
{
    // Widths in units e of one eighteenth of the painter's line height.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("units");
    QTest::newRow("[") << "[" << 6.0;
    QTest::newRow("]") << "]" << 5.0;
    QTest::newRow("|") << "|" << 5.0;
    QTest::newRow("|[") << "|[" << 5.0;
    QTest::newRow("[|") << "[|" << 5.0;
    QTest::newRow("wide double bar") << QString(QChar(0x256C)) << 5.0;
}

void TestBracketShapes::shapeExtentsByText()
{
    QFETCH(QString, text);
    QFETCH(double, units);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(20);
    painter.setFont(font);
    const double e = QFontMetricsF(font, &image).height() / 18;
    const WzQExtent contents = box(50, 90, 15, 30);
    WzBracketGeometry g;
    WzQExtent out;
    bracketShapeExtent(g, out, &painter, text, contents, font, true);
    QVERIFY(std::abs(out.width - units * e) < 1e-9);
    QVERIFY(std::abs(out.height - (90 + 4 * e)) < 1e-9);
    QCOMPARE(out.depth, 15.0);

    // Parentheses and braces add the reach of their tips, computed from the contents' line.
    painter.setFont(font);
    bracketShapeExtent(g, out, &painter, QStringLiteral("("), contents, font, true);
    QVERIFY(std::abs(out.width - (3 * e + 0.6 * 30 / std::tan(65 * pi / 180))) < 1e-9);
    painter.setFont(font);
    bracketShapeExtent(g, out, &painter, QStringLiteral("}"), contents, font, true);
    QVERIFY(std::abs(out.width - (3 * e + 0.2 * 30 / std::tan(47.5 * pi / 180))) < 1e-9);

    // Nothing to measure: an empty text, or the value mark alone.
    painter.setFont(font);
    bracketShapeExtent(g, out, &painter, QString(), contents, font, true);
    QCOMPARE(out, WzQExtent());
    bracketShapeExtent(g, out, &painter, QString(QChar(0x251C)), contents, font, false);
    QCOMPARE(out, WzQExtent());
    // Unstretched: the text's own width, two units above the taller of text and contents.
    painter.setFont(font);
    bracketShapeExtent(g, out, &painter, QStringLiteral("]|"), contents, font, false);
    const QFontMetricsF fm(font, &image);
    QVERIFY(std::abs(out.width - fm.horizontalAdvance(QStringLiteral("|"))) < 1e-9);
    QVERIFY(std::abs(out.height - (2 * e + 90)) < 1e-9);
}

QTEST_MAIN(TestBracketShapes)
#include "tst_bracketshapes.moc"
