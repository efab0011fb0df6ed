/*
 * Checks the vector between two points: fromPoints(a, b) leads from b to a, so adding it to b
 * gives a and subtracting it from a gives b. The rows give the expected components as literals,
 * and the sums are compared with the points themselves.
 */
#include "WzVector2D.h"

#include <QTest>

class TestWzVector2D : public QObject
{
    Q_OBJECT
private slots:
    void movesPointsAlongVectors_data();
    void movesPointsAlongVectors();
};

void TestWzVector2D::movesPointsAlongVectors_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<double>("expectedX");
    QTest::addColumn<double>("expectedY");

    // The second point is subtracted from the first: 5 - 2 = 3 and 7 - 3 = 4.
    QTest::newRow("positive offset") << QPointF(5, 7) << QPointF(2, 3) << 3.0 << 4.0;
    QTest::newRow("towards origin") << QPointF(0, 0) << QPointF(2, -3) << -2.0 << 3.0;
    QTest::newRow("same point") << QPointF(1.5, 1.5) << QPointF(1.5, 1.5) << 0.0 << 0.0;
}

void TestWzVector2D::movesPointsAlongVectors()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(double, expectedX);
    QFETCH(double, expectedY);

    const WzVector2D fromBToA = WzVector2D::fromPoints(a, b);
    QCOMPARE(fromBToA.x, expectedX);
    QCOMPARE(fromBToA.y, expectedY);
    QCOMPARE(fromBToA[0], expectedX);
    QCOMPARE(fromBToA[1], expectedY);
    QCOMPARE(b + fromBToA, a);
    QCOMPARE(a - fromBToA, b);
    QCOMPARE(fromBToA + fromBToA, 2.0 * fromBToA);
    // A default vector has to be the zero vector for this to hold.
    QCOMPARE(fromBToA - fromBToA, WzVector2D {});
}

QTEST_GUILESS_MAIN(TestWzVector2D)
#include "tst_wzvector2d.moc"
