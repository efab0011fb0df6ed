/*
 * Checks that storedViewZoom reads the settings on each call unless a ViewZoomHold is alive, when
 * the first value read stays in force until the outermost hold is destroyed. The temporary user
 * folders are installed once, before any test touches QSettings, and init removes the key before
 * each test so that none inherits a value from another.
 */
#include "TemporaryUserFolders.h"
#include "ViewZoom.h"
#include "ViewZoomHold.h"

#include <QSettings>
#include <QTest>

namespace {

void storeZoom(const QVariant &value)
{
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), value);
}

} // namespace

class TestViewZoomHold : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void withoutAHoldEveryCallReads();
    void aHoldKeepsTheFirstReadUntilTheOutermostEnds();
    void aHoldReadsOnlyWhenAsked();

private:
    TemporaryUserFolders m_folders;
};

void TestViewZoomHold::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("tst_viewzoomhold")));
}

void TestViewZoomHold::init()
{
    QSettings().remove(QStringLiteral("BaseDoc/viewZoom"));
}

void TestViewZoomHold::withoutAHoldEveryCallReads()
{
    QCOMPARE(storedViewZoom(), defaultViewZoom);
    storeZoom(2.0);
    QCOMPARE(storedViewZoom(), 2.0);
    // Text that is no number gives the default, while a number above the range, such as 50.0
    // below, is brought down to highestViewZoom.
    storeZoom(QStringLiteral("wide"));
    QCOMPARE(storedViewZoom(), defaultViewZoom);
    storeZoom(50.0);
    QCOMPARE(storedViewZoom(), highestViewZoom);
}

void TestViewZoomHold::aHoldKeepsTheFirstReadUntilTheOutermostEnds()
{
    storeZoom(2.0);
    {
        const ViewZoomHold outer;
        QCOMPARE(storedViewZoom(), 2.0);
        // Stored behind the hold's back: 3.0 must stay unseen until outer ends.
        storeZoom(3.0);
        {
            const ViewZoomHold inner;
            QCOMPARE(storedViewZoom(), 2.0);
        }
        // The inner hold's end leaves the outer one holding.
        QCOMPARE(storedViewZoom(), 2.0);
    }
    QCOMPARE(storedViewZoom(), 3.0);
    // A new hold reads again.
    const ViewZoomHold again;
    QCOMPARE(storedViewZoom(), 3.0);
}

void TestViewZoomHold::aHoldReadsOnlyWhenAsked()
{
    storeZoom(2.0);
    const ViewZoomHold hold;
    // Nothing was read when the hold began: a value stored before the first call is the one held.
    storeZoom(4.0);
    QCOMPARE(storedViewZoom(), 4.0);
    storeZoom(5.0);
    QCOMPARE(storedViewZoom(), 4.0);
}

QTEST_MAIN(TestViewZoomHold)
#include "tst_viewzoomhold.moc"
