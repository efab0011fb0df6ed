/*
 * Checks that an extent starts with all its measures at zero, and that scaling changes the box and
 * its offsets but not the values taken from the font.
 */
#include "WzQExtent.h"

#include <QTest>

class TestWzQExtent : public QObject
{
    Q_OBJECT
private slots:
    void constructsAllZero();
    void scaleLeavesFontMetricsAlone();
};

void TestWzQExtent::constructsAllZero()
{
    const WzQExtent e;
    QCOMPARE(e, WzQExtent {});
    QCOMPARE(e.width + e.height + e.depth + e.baselineShift + e.childRaise + e.lineHeight
            + e.xHeight + e.ruleAdvance + e.alignPoint,
        0.0);
}

void TestWzQExtent::scaleLeavesFontMetricsAlone()
{
    WzQExtent e;
    e.width = 10;
    e.height = 8;
    e.depth = 2;
    e.baselineShift = 1;
    // A negative offset, to show that scaling keeps the sign.
    e.childRaise = -3;
    e.lineHeight = 12;
    e.xHeight = 5;
    e.ruleAdvance = 7;
    e.alignPoint = 4;
    e.scale(2.0);
    QCOMPARE(e.width, 20.0);
    QCOMPARE(e.height, 16.0);
    QCOMPARE(e.depth, 4.0);
    // The ascent follows the scaled box: height 16 less depth 4 gives 12.
    QCOMPARE(e.ascent(), 12.0);
    QCOMPARE(e.baselineShift, 2.0);
    QCOMPARE(e.childRaise, -6.0);
    QCOMPARE(e.alignPoint, 8.0);
    // These three keep the values set above, although everything checked before them doubled.
    QCOMPARE(e.lineHeight, 12.0);
    QCOMPARE(e.xHeight, 5.0);
    QCOMPARE(e.ruleAdvance, 7.0);
}

QTEST_GUILESS_MAIN(TestWzQExtent)
#include "tst_wzqextent.moc"
