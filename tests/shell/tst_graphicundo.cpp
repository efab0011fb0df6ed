/*
 * Edits a TestGraphic through its setters and load methods, then steps back and forth with undo
 * and redo and checks values, stack depths and signals. An edit that changes something adds one
 * event to the graphic's undo store; undo moves the event to the redo side and redo moves it back.
 * The notifier is replaced by a counter, so a request that finds nothing to do can be seen as a
 * beep.
 */
#include "TestGraphic.h"

#include "DebugLines.h"
#include "ProcessValues.h"
#include "UserNotifier.h"
#include "WzUndo.h"
#include "WzUndoRecord.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// A record that never changes anything, as a product's record of an edit already undone
// elsewhere would.
class IdleRecord : public WzUndoRecord
{
public:
    QString describe() const override { return QStringLiteral("idle"); }
    // false reports that nothing changed, which makes the graphic go on to the next record within
    // the same undo call.
    bool undo() override { return false; }
    bool redo() override { return false; }
};

} // namespace

class TestGraphicUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void threeEditsUndoneAndRedone();
    void undoRefreshesTheGraphic();
    void withoutAStoreNothingHappens();
    void emptyStoreBeepsOnce();
    void newEditDropsTheRedo();
    void replayRecordsNothing();
    void loadingADataStringIsUndoable();
    void loadingARecordIsUndoneWithItsId();
    void editThatChangesNothingRecordsNothing();
    void endlessUndoStopsAfterFiftyPasses();

private:
    // Set back to zero by init, so a test counts its own beeps.
    int m_beeps = 0;
};

void TestGraphicUndo::initTestCase()
{
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
}

void TestGraphicUndo::init()
{
    m_beeps = 0;
    // The second callback is the beep; the others are left empty because these tests do not need
    // them.
    setUserNotifier(UserNotifier {{}, [this] { ++m_beeps; }, {}, {}, {}});
}

void TestGraphicUndo::cleanup()
{
    resetUserNotifier();
}

// Undoes in reverse order and redoes in the original order, with two kinds of edit interleaved so
// that a mix-up shows in the wrong property.
void TestGraphicUndo::threeEditsUndoneAndRedone()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("one"));
    graphic.setPoints(20);
    graphic.setCaption(QStringLiteral("two"));
    QCOMPARE(graphic.undoStore()->undoDepth(), 3);

    graphic.undo();
    QCOMPARE(graphic.caption(), QStringLiteral("one"));
    QCOMPARE(graphic.points(), 20);
    graphic.undo();
    // 12 is the size a new graphic starts with, so this undo reaches back past the first change of
    // size.
    QCOMPARE(graphic.points(), 12);
    graphic.undo();
    QCOMPARE(graphic.caption(), QString());
    QCOMPARE(graphic.undoStore()->undoDepth(), 0);

    graphic.redo();
    QCOMPARE(graphic.caption(), QStringLiteral("one"));
    graphic.redo();
    QCOMPARE(graphic.points(), 20);
    graphic.redo();
    QCOMPARE(graphic.caption(), QStringLiteral("two"));
    QCOMPARE(graphic.undoStore()->redoDepth(), 0);
    QCOMPARE(m_beeps, 0);
    // Nothing is left to redo; until here no step has beeped.
    graphic.redo();
    QCOMPARE(m_beeps, 1);
}

void TestGraphicUndo::undoRefreshesTheGraphic()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("one"));
    // Planted so that dropping it can be observed: an undo that kept the cached image would go on
    // showing the old picture.
    graphic.setCachedImage(std::make_unique<QImage>(4, 4, QImage::Format_ARGB32));
    // Drawing the thumbnail clears its dirty flag, so the flag found set at the end must come from
    // the undo.
    graphic.thumbnail();
    QVERIFY(!graphic.thumbnailDirty());
    // The spies start after the edit, so its own signals are not counted.
    QSignalSpy state(&graphic, &WzGraphicBase::stateChanged);
    QSignalSpy screen(&graphic, &WzGraphicBase::refreshScreen);
    QSignalSpy thumbs(&graphic, &WzGraphicBase::refreshThumbs);
    graphic.undo();
    QCOMPARE(state.size(), 1);
    QCOMPARE(screen.size(), 1);
    QCOMPARE(thumbs.size(), 1);
    QCOMPARE(graphic.cachedImage(), nullptr);
    QVERIFY(graphic.thumbnailDirty());
}

void TestGraphicUndo::withoutAStoreNothingHappens()
{
    // Overrides just what is needed to create an object and provides no undo store.
    class PlainGraphic : public WzGraphicBase
    {
    public:
        void drawThumbnailInRect(QPainter *, QColor *, int, int, int, int) override { }
        bool paint(QPainter *, QRect *) override { return false; }
        void selectAll() override { }
    } graphic;
    QSignalSpy state(&graphic, &WzGraphicBase::stateChanged);
    graphic.undo();
    graphic.redo();
    QCOMPARE(graphic.undoStore(), nullptr);
    QVERIFY(!graphic.isUndoCapable());
    QCOMPARE(state.size(), 0);
    // A graphic that cannot undo stays silent, whereas one with an empty store beeps.
    QCOMPARE(m_beeps, 0);
}

void TestGraphicUndo::emptyStoreBeepsOnce()
{
    TestGraphic graphic;
    QVERIFY(graphic.isUndoCapable());
    QSignalSpy state(&graphic, &WzGraphicBase::stateChanged);
    QSignalSpy screen(&graphic, &WzGraphicBase::refreshScreen);
    graphic.undo();
    QCOMPARE(m_beeps, 1);
    // A failed undo must not report a change or cause a repaint.
    QCOMPARE(state.size(), 0);
    QCOMPARE(screen.size(), 0);
}

// After undoing "two", the new edit takes its place. The store then holds "one" and "three", so
// redo beeps and one undo leads back to "one".
void TestGraphicUndo::newEditDropsTheRedo()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("one"));
    graphic.setCaption(QStringLiteral("two"));
    graphic.undo();
    graphic.setCaption(QStringLiteral("three"));
    graphic.redo();
    QCOMPARE(m_beeps, 1);
    QCOMPARE(graphic.caption(), QStringLiteral("three"));
    graphic.undo();
    QCOMPARE(graphic.caption(), QStringLiteral("one"));
}

// Undo restores the old value while recording is held back. If the replay were recorded, the
// depths would not be one on each side.
void TestGraphicUndo::replayRecordsNothing()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("one"));
    graphic.setCaption(QStringLiteral("two"));
    graphic.undo();
    QCOMPARE(graphic.undoStore()->undoDepth(), 1);
    QCOMPARE(graphic.undoStore()->redoDepth(), 1);
}

void TestGraphicUndo::loadingADataStringIsUndoable()
{
    TestGraphic source;
    source.setCaption(QStringLiteral("pasted"));
    source.setPoints(30);
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("typed"));
    // The load replaces caption and size together but counts as one event, so a single undo brings
    // both back.
    QVERIFY(graphic.loadDataString(source.toDataString()));
    QCOMPARE(graphic.caption(), QStringLiteral("pasted"));
    graphic.undo();
    QCOMPARE(graphic.caption(), QStringLiteral("typed"));
    QCOMPARE(graphic.points(), 12);
    graphic.redo();
    QCOMPARE(graphic.caption(), QStringLiteral("pasted"));
    QCOMPARE(graphic.points(), 30);
}

void TestGraphicUndo::loadingARecordIsUndoneWithItsId()
{
    TestGraphic source;
    source.createNewID();
    source.setCaption(QStringLiteral("library"));
    source.setTags(QStringLiteral("tagged"));
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(QStringLiteral("mine"));
    // Kept now because loading the record overwrites the graphic's id.
    const QString ownId = graphic.id();
    QVERIFY(graphic.fromRecord(source.toRecord()));
    QCOMPARE(graphic.id(), source.id());
    QVERIFY(graphic.isTracking());
    graphic.undo();
    QCOMPARE(graphic.caption(), QStringLiteral("mine"));
    QCOMPARE(graphic.id(), ownId);
    QCOMPARE(graphic.tags(), QString());
    // Tracking began with the load, so undoing the load has to end it along with the id and tags.
    QVERIFY(!graphic.isTracking());
}

void TestGraphicUndo::editThatChangesNothingRecordsNothing()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("same"));
    graphic.setCaption(QStringLiteral("same"));
    // Equal to the starting size, so like the repeated caption it adds no event.
    graphic.setPoints(12);
    QCOMPARE(graphic.undoStore()->undoDepth(), 1);
}

// One undo call skips records that change nothing, but gives up after 50. Of the 60 events here,
// 10 remain.
void TestGraphicUndo::endlessUndoStopsAfterFiftyPasses()
{
    showDebugLines(QStringLiteral("wz.shell"));
    TestGraphic graphic;
    for (int i = 0; i < 60; ++i)
        graphic.undoStore()->recordEvent({new IdleRecord});
    QTest::ignoreMessage(QtDebugMsg, "Undo Fail - Endless Undo Loop");
    graphic.undo();
    QCOMPARE(graphic.undoStore()->undoDepth(), 10);
    // cleanup resets just the notifier in this class, so the test turns the debug lines off
    // itself.
    QLoggingCategory::setFilterRules(QString());
}

QTEST_MAIN(TestGraphicUndo)
#include "tst_graphicundo.moc"
