/*
 * Checks the process-wide values: the screen's dpi with its two scale factors, and the identity of
 * the running product, looked up by its index in fixed tables. These values live outside the test
 * object and keep what the last setter wrote, so one slot can see what another left behind. Qt
 * Test runs the slots in declaration order, which is why the check of the defaults is declared
 * first. The slots that change the resolution set it back to 96 as their last step.
 */
#include "ProcessValues.h"

#include <QTest>

#include <limits>

class TestProcessValues : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has been set yet.
    void defaultsBeforeStartUp();
    void screenResolutionSetsFactors_data();
    void screenResolutionSetsFactors();
    void badResolutionIsIgnored();
    void productTables_data();
    void productTables();
    void runningProduct_data();
    void runningProduct();
};

void TestProcessValues::defaultsBeforeStartUp()
{
    QCOMPARE(referenceDpi, 96);
    QCOMPARE(screenDpi(), 96);
    QCOMPARE(sizeScaleFactor(), 1.0);
    QCOMPARE(areaScaleFactor(), 1.0);
    QCOMPARE(scaledSize(40, 30), QSize(40, 30));
    QCOMPARE(scaledSquareSize(24), QSize(24, 24));
    QCOMPARE(productNumber(), -1);
    QVERIFY(programCode().isEmpty());
    QVERIFY(instanceName().isEmpty());
    QCOMPARE(documentFileVersion(), 0);
    QCOMPARE(currentStreamForm(), false);
}

void TestProcessValues::screenResolutionSetsFactors_data()
{
    QTest::addColumn<double>("logicalDpi");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("sizeFactor");
    QTest::addColumn<double>("areaFactor");
    QTest::addColumn<QSize>("scaled100x50");
    QTest::addColumn<QSize>("square10");

    QTest::newRow("reference screen")
        << 96.0 << 96 << 1.0 << 1.0 << QSize(100, 50) << QSize(10, 10);
    // The size factor keeps the fraction, the area factor and the dpi do not.
    QTest::newRow("fractional high dpi")
        << 144.7 << 144 << 144.7 / 96.0 << 1.5 << QSize(122, 61) << QSize(15, 15);
    // scaledSize() multiplies each side by the square root of the area factor, so that the area
    // grows by the factor itself: 100 * 1.4142 = 141.4 and 50 * 1.4142 = 70.7, cut to 141 and 70,
    // not rounded. scaledSquareSize() applies the full factor to the side: 10 * 2 = 20.
    QTest::newRow("double density")
        << 192.0 << 192 << 2.0 << 2.0 << QSize(141, 70) << QSize(20, 20);
}

void TestProcessValues::screenResolutionSetsFactors()
{
    QFETCH(double, logicalDpi);
    QFETCH(int, dpi);
    QFETCH(double, sizeFactor);
    QFETCH(double, areaFactor);
    QFETCH(QSize, scaled100x50);
    QFETCH(QSize, square10);

    setScreenResolution(logicalDpi);
    QCOMPARE(screenDpi(), dpi);
    // QCOMPARE compares doubles with a relative tolerance, so a quotient such as 144.7 / 96 need
    // not match to the last bit.
    QCOMPARE(sizeScaleFactor(), sizeFactor);
    QCOMPARE(areaScaleFactor(), areaFactor);
    QCOMPARE(scaledSize(100, 50), scaled100x50);
    QCOMPARE(scaledSquareSize(10), square10);

    // A product window changes only the dpi.
    setScreenDpi(72);
    QCOMPARE(screenDpi(), 72);
    QCOMPARE(sizeScaleFactor(), sizeFactor);
    // The values outlive the row, so the reference resolution is restored; this also replaces the
    // 72 dpi set above.
    setScreenResolution(96.0);
}

void TestProcessValues::badResolutionIsIgnored()
{
    // 120 dpi gives 120 / 96 = 1.25, which differs from the defaults, so a bad value that reset
    // the state instead of being ignored would show.
    setScreenResolution(120.0);
    // NaN makes every ordering comparison false, so a plain "less than or equal to zero" test
    // would let it through. 1e12 is finite and positive but does not fit a 32-bit dpi.
    for (double bad : {0.0, -96.0, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity(), 1e12}) {
        setScreenResolution(bad);
        QCOMPARE(screenDpi(), 120);
        QCOMPARE(sizeScaleFactor(), 1.25);
    }
    // The dpi setter has a guard of its own: zero and negative values leave the 120 in place.
    setScreenDpi(0);
    setScreenDpi(-3);
    QCOMPARE(screenDpi(), 120);
    setScreenResolution(96.0);
}

void TestProcessValues::productTables_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("name");

    QTest::newRow("drawing product") << 0 << "wzp"
                                     << "wzp"
                                     << "Pellio";
    QTest::newRow("equation product") << 1 << "wzq"
                                      << "wzq"
                                      << "Quenra";
    QTest::newRow("chemistry text") << 2 << "wzm"
                                    << "wzm"
                                    << "Molvane";
    // The instance name usually repeats the code, but rows 3 and 12 differ, so neither may stand
    // in for the other.
    QTest::newRow("statistics has its own instance") << 3 << "wzn"
                                                     << "qnv"
                                                     << "Nastel";
    QTest::newRow("graphing") << 4 << "wzh"
                              << "wzh"
                              << "Hovin";
    QTest::newRow("science drawing") << 5 << "wzk"
                                     << "wzk"
                                     << "Korrim";
    QTest::newRow("structure") << 6 << "wzl"
                               << "wzl"
                               << "Lattora";
    QTest::newRow("physics") << 7 << "wzb"
                             << "wzb"
                             << "Brevan";
    // A row inside the table may be blank; callers have to expect an empty code for a valid index.
    QTest::newRow("row without a code") << 8 << ""
                                        << ""
                                        << "";
    QTest::newRow("online has its own instance") << 12 << "wzr"
                                                 << "umbreo"
                                                 << "Umbreo BETA";
    QTest::newRow("last row") << 17 << ""
                              << ""
                              << "";
    QTest::newRow("past the table") << 18 << ""
                                    << ""
                                    << "";
    QTest::newRow("negative") << -1 << ""
                              << ""
                              << "";
}

void TestProcessValues::productTables()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, instance);
    QFETCH(QString, name);
    QCOMPARE(productCodes().size(), productTableSize);
    QCOMPARE(instanceNames().size(), productTableSize);
    QCOMPARE(productNames().size(), productTableSize);
    // value() returns an empty string for an index outside the list, which the rows for 18 and -1
    // rely on; at() would assert there.
    QCOMPARE(productCodes().value(index), code);
    QCOMPARE(instanceNames().value(index), instance);
    QCOMPARE(productNames().value(index), name);
}

void TestProcessValues::runningProduct_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("display");

    QTest::newRow("Molvane") << molvaneProductIndex << 2 << "wzm"
                             << "wzm"
                             << "Molvane";
    QTest::newRow("Lattora") << lattoraProductIndex << 6 << "wzl"
                             << "wzl"
                             << "Lattora";
    QTest::newRow("instance differs from code") << 12 << 12 << "wzr"
                                                << "umbreo"
                                                << "Umbreo BETA";
    // The row before this one leaves product 12 running, so the empty strings also show that an
    // index outside the table clears the old identity instead of keeping it.
    QTest::newRow("outside the table") << 40 << -1 << ""
                                       << ""
                                       << "";
}

void TestProcessValues::runningProduct()
{
    QFETCH(int, index);
    QFETCH(int, number);
    QFETCH(QString, code);
    QFETCH(QString, instance);
    QFETCH(QString, display);
    setRunningProduct(index);
    QCOMPARE(productNumber(), number);
    QCOMPARE(programCode(), code);
    // The document extension is compared with the program code, not the instance name: for product
    // 12 it is "wzr", not "umbreo".
    QCOMPARE(documentExtension(), code);
    QCOMPARE(instanceName(), instance);
    QCOMPARE(productDisplayName(), display);
}

QTEST_GUILESS_MAIN(TestProcessValues)
#include "tst_processvalues.moc"
