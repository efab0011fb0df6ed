/*
 * Checks the conversion of SVG path text into a QPainterPath and of "x,y" text into a scaled
 * point. Expected paths are built from small step functions, and both paths are written out as
 * text before they are compared, so a failure shows the coordinates. The rows fix the behaviour
 * for odd input too: commands stand alone between blanks, and an unreadable point counts as (0, 0)
 * instead of stopping the parse.
 */
#include "SvgPathParser.h"

#include <QTest>

#include <cmath>

namespace {

QPainterPath pathOf(std::initializer_list<std::function<void(QPainterPath &)>> steps)
{
    QPainterPath path;
    for (const auto &step : steps)
        step(path);
    return path;
}

// The step runs later, inside pathOf(), so the coordinates are captured by value.
auto moveTo(double x, double y)
{
    return [=](QPainterPath &p) { p.moveTo(x, y); };
}
auto lineTo(double x, double y)
{
    return [=](QPainterPath &p) { p.lineTo(x, y); };
}
auto quadTo(double cx, double cy, double x, double y)
{
    return [=](QPainterPath &p) { p.quadTo(cx, cy, x, y); };
}
auto close()
{
    return [](QPainterPath &p) { p.closeSubpath(); };
}

// Writes each element as its type number and position: a move to 10,20 and a line to 15,20 give
// "0(10,20) 1(15,20) ". A quadratic curve appears as three elements because QPainterPath stores it
// as a cubic one.
QString describe(const QPainterPath &path)
{
    QString text;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        text += QStringLiteral("%1(%2,%3) ").arg(int(e.type)).arg(e.x).arg(e.y);
    }
    return text;
}

} // namespace

class TestSvgPathParser : public QObject
{
    Q_OBJECT
private slots:
    void points_data();
    void points();
    void paths_data();
    void paths();
};

void TestSvgPathParser::points_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("expected");

    // With the factors 2 and 3 used below, 1.5 * 2 = 3 and -2 * 3 = -6.
    QTest::newRow("pair") << "1.5,-2" << QPointF(3, -6);
    QTest::newRow("blanks round the numbers") << " 1 ,2 " << QPointF(2, 6);
    QTest::newRow("three numbers") << "1,2,3" << QPointF();
    QTest::newRow("empty") << "" << QPointF();
    QTest::newRow("missing y") << "1," << QPointF();
    QTest::newRow("one number") << "7" << QPointF();
    QTest::newRow("not a number") << "a,2" << QPointF();
}

void TestSvgPathParser::points()
{
    QFETCH(QString, text);
    QFETCH(QPointF, expected);
    QCOMPARE(parseSvgPoint(text, 2, 3), expected);
}

void TestSvgPathParser::paths_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<QPainterPath>("expected");

    QTest::newRow("relative move, line, vertical, close")
        << "m 10,20 l 5,0 v 5 z" << 1.0 << 1.0
        << pathOf({moveTo(10, 20), lineTo(15, 20), lineTo(15, 25), close()});
    // QPainterPath replaces a move that directly follows another, so both sides come down to the
    // single move to 4,6.
    QTest::newRow("further points of M move again")
        << "M 1,1 2,2" << 2.0 << 3.0 << pathOf({moveTo(2, 3), moveTo(4, 6)});
    // The second pair is relative to the end of the first curve at 2,2: control 3 + 2 = 5, end 4 +
    // 2 = 6.
    QTest::newRow("q repeats for its points")
        << "q 1,1 2,2 3,3 4,4" << 1.0 << 1.0 << pathOf({quadTo(1, 1, 2, 2), quadTo(5, 5, 6, 6)});
    QTest::newRow("absolute Q scaled")
        << "M 0,0 Q 1,2 3,4" << 2.0 << 0.5 << pathOf({moveTo(0, 0), quadTo(2, 1, 6, 2)});
    // Relative steps are scaled as well: h 10 adds 5 to x and v 10 adds 20 to y.
    QTest::newRow("relative box, scaled")
        << "m 1,1 h 10 v 10 h -10 z" << 0.5 << 2.0
        << pathOf({moveTo(0.5, 2), lineTo(5.5, 2), lineTo(5.5, 22), lineTo(0.5, 22), close()});
    QTest::newRow("absolute lines")
        << "M 1,1 L 2,3 4,5 H 7 V 9" << 1.0 << 1.0
        << pathOf({moveTo(1, 1), lineTo(2, 3), lineTo(4, 5), lineTo(7, 5), lineTo(7, 9)});
    // Closing does not move the current point back to the sub-path's start.
    QTest::newRow("two sub-paths")
        << "M 0,0 l 1,0 Z m 5,5 l 1,0 z" << 1.0 << 1.0
        << pathOf({moveTo(0, 0), lineTo(1, 0), close(), moveTo(6, 5), lineTo(7, 5), close()});
    // The second blank leaves an empty token while M is still in force, hence the extra move.
    QTest::newRow("empty token is the point (0, 0)")
        << "M 10,20  L 5,5" << 1.0 << 1.0 << pathOf({moveTo(10, 20), moveTo(0, 0), lineTo(5, 5)});
    // "M1,1" is dropped, so the line starts from the path's implicit origin.
    QTest::newRow("letter glued to a number is no command")
        << "M1,1 L 2,2" << 1.0 << 1.0 << pathOf({lineTo(2, 2)});
    QTest::newRow("arguments before any command")
        << "5,5 M 1,1" << 1.0 << 1.0 << pathOf({moveTo(1, 1)});
    QTest::newRow("curve commands draw nothing")
        << "M 0,0 C 1,1 2,2 3,3 A 4,4 L 4,4" << 1.0 << 1.0 << pathOf({moveTo(0, 0), lineTo(4, 4)});
    // The missing end point is taken as (0, 0), so the curve is still drawn.
    QTest::newRow("Q without its end point")
        << "M 1,1 Q 2,2" << 1.0 << 1.0 << pathOf({moveTo(1, 1), quadTo(2, 2, 0, 0)});
    QTest::newRow("unreadable points")
        << "L a,b 1,2,3" << 1.0 << 1.0 << pathOf({lineTo(0, 0), lineTo(0, 0)});
    QTest::newRow("empty data") << "" << 1.0 << 1.0 << QPainterPath();
    QTest::newRow("only blanks") << "   " << 1.0 << 1.0 << QPainterPath();
}

void TestSvgPathParser::paths()
{
    QFETCH(QString, data);
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(QPainterPath, expected);

    const QPainterPath path = parseSvgPathData(data, sx, sy);
    QCOMPARE(describe(path), describe(expected));
    // The description leaves out the fill rule, so it needs its own check.
    QCOMPARE(path.fillRule(), Qt::OddEvenFill);
}

QTEST_GUILESS_MAIN(TestSvgPathParser)
#include "tst_svgpathparser.moc"
