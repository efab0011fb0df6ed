/*
 * Exercises an undo store through its public calls, using records that write each undo or redo
 * into a shared log and count their own deletion. Tests hand lists of new records to recordEvent,
 * then replay them in a fixed order: open, fetch records until null comes back, close. The log
 * shows the replay order, the deletion count shows when the store frees records it was given, and
 * the depths show where the store stands between undo and redo.
 */
#include "WzUndo.h"

#include "DebugLines.h"
#include "WzUndoRecord.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A record that logs what was applied and counts its own deletion.
class LoggingRecord : public WzUndoRecord
{
public:
    // The log and the counter are held by reference, so both must outlive the record. Here they
    // are members of the test object, while the stores are locals of the test functions and die
    // first.
    LoggingRecord(QString name, QStringList &log, int &deleted, bool changes = true)
        : m_name(std::move(name))
        , m_log(log)
        , m_deleted(deleted)
        , m_changes(changes)
    {
    }
    ~LoggingRecord() override { ++m_deleted; }
    QString describe() const override { return m_name; }
    bool undo() override
    {
        m_log.append(QStringLiteral("undo ") + m_name);
        // The replay helpers ignore this result, so the loop goes on to the next record whatever
        // it is.
        return m_changes;
    }
    bool redo() override
    {
        m_log.append(QStringLiteral("redo ") + m_name);
        return m_changes;
    }

private:
    QString m_name;
    QStringList &m_log;
    int &m_deleted;
    bool m_changes;
};

// One replay as the graphic's drivers run it.
void replayUndo(WzUndo &store)
{
    // The open result is not checked: on an empty store the first fetch returns null, the loop
    // body never runs, and the close still follows.
    store.OpenForUndo();
    while (WzUndoRecord *record = store.GetUndoRec())
        record->undo();
    store.CloseForUndo();
}

void replayRedo(WzUndo &store)
{
    store.OpenForRedo();
    while (WzUndoRecord *record = store.GetRedoRec())
        record->redo();
    store.CloseForRedo();
}

} // namespace

class TestWzUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newStoreIsEmpty();
    void openAndCloseResults();
    void recordsWithoutAnOpenReplay();
    void debugLinesOnEveryCall();
    void eventsReplayLastRecordFirst();
    void newEventDropsWhatCouldBeRedone();
    void recordingIsRefusedDuringAReplay();
    void oldestEventsAreDropped();

private:
    QStringList m_log;
    int m_deleted = 0;
};

// Qt Test runs this before each test function. One object serves them all, so without the reset
// the log and deletion count would carry over.
void TestWzUndo::init()
{
    m_log.clear();
    m_deleted = 0;
}

void TestWzUndo::newStoreIsEmpty()
{
    WzUndo store;
    QCOMPARE(store.undoDepth(), 0);
    QCOMPARE(store.redoDepth(), 0);
}

void TestWzUndo::openAndCloseResults()
{
    WzUndo store;
    // Closing with nothing open gives 2 and leaves the depth at 0.
    QCOMPARE(store.CloseForUndo(), 2);
    QCOMPARE(store.undoDepth(), 0);
    // On an empty store the result is 4, yet the replay counts as open: a second open gives 1 and
    // the later close gives 0.
    QCOMPARE(store.OpenForUndo(), 4);
    QCOMPARE(store.OpenForUndo(), 1);
    // Redo does not open while undo is open: its records stay where they are.
    store.OpenForRedo();
    QCOMPARE(store.GetRedoRec(), nullptr);
    QCOMPARE(store.CloseForUndo(), 0);
    // Closing undo at event 0 takes the event below zero, as the store always has.
    QCOMPARE(store.undoDepth(), -1);

    WzUndo other;
    other.recordEvent({new LoggingRecord(QStringLiteral("a"), m_log, m_deleted)});
    QCOMPARE(other.OpenForUndo(), 0);
    QCOMPARE(other.CloseForUndo(), 0);
    QCOMPARE(other.CloseForRedo(), 0);
    QCOMPARE(other.OpenForRedo(), 0);
}

void TestWzUndo::recordsWithoutAnOpenReplay()
{
    WzUndo store;
    QCOMPARE(store.GetUndoRec(), nullptr);
    QCOMPARE(store.GetRedoRec(), nullptr);
    store.OpenForUndo();
    QCOMPARE(store.GetUndoRec(), nullptr);
    store.CloseForUndo();

    WzUndo filled;
    filled.recordEvent({new LoggingRecord(QStringLiteral("a"), m_log, m_deleted)});
    QCOMPARE(filled.GetUndoRec(), nullptr);
    // A fetch with no replay open returns null and does not use up the event.
    QCOMPARE(filled.undoDepth(), 1);
}

void TestWzUndo::debugLinesOnEveryCall()
{
    showDebugLines(QStringLiteral("wz.shell"));
    WzUndo store;
    const auto expect = [](const char *pattern) {
        // Each expectation must be set before the call that logs. Qt Test fails the test if an
        // expected message never arrives, and the anchors make the pattern match the whole line.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QString::fromLatin1(pattern)));
    };
    // Calls without effect write their lines too.
    expect("^WzUndo::CloseForUndo Event 0$");
    store.CloseForUndo();
    expect("^WzUndo::CloseForRedo$");
    store.CloseForRedo();
    expect("^WzUndo::RecordEvent Event 1$");
    store.recordEvent({new LoggingRecord(QStringLiteral("first"), m_log, m_deleted)});
    expect("^WzUndo::OpenForUndo Event 1$");
    store.OpenForUndo();
    expect("^WzUndo::OpenForUndo Event 1$");
    store.OpenForUndo();
    expect("^WzUndo::GetUndoRec \"first\"$");
    QVERIFY(store.GetUndoRec());
    // The line carries the event number after the step down: the replay opened at event 1 and its
    // close reports 0.
    expect("^WzUndo::CloseForUndo Event 0$");
    store.CloseForUndo();
    expect("^WzUndo::OpenForRedo$");
    store.OpenForRedo();
    expect("^WzUndo::GetRedoRec \"first\"$");
    QVERIFY(store.GetRedoRec());
    expect("^WzUndo::CloseForRedo$");
    store.CloseForRedo();
    // Logging filter rules are process-wide, so rules left in place would affect the tests that
    // run later.
    QLoggingCategory::setFilterRules(QString());
}

void TestWzUndo::eventsReplayLastRecordFirst()
{
    WzUndo store;
    store.recordEvent({new LoggingRecord(QStringLiteral("a"), m_log, m_deleted),
        new LoggingRecord(QStringLiteral("b"), m_log, m_deleted)});
    store.recordEvent({new LoggingRecord(QStringLiteral("c"), m_log, m_deleted)});
    QCOMPARE(store.undoDepth(), 2);

    replayUndo(store);
    QCOMPARE(store.undoDepth(), 1);
    QCOMPARE(store.redoDepth(), 1);
    replayUndo(store);
    QCOMPARE(store.undoDepth(), 0);
    QVERIFY(store.redoDepth() > 0);
    replayRedo(store);
    replayRedo(store);
    QCOMPARE(store.undoDepth(), 2);
    QCOMPARE(store.redoDepth(), 0);
    // Undo reverses both the events and the records within one: c, then b before a. Redo restores
    // recording order: a, b, then c.
    QCOMPARE(m_log,
        QStringList({QStringLiteral("undo c"), QStringLiteral("undo b"), QStringLiteral("undo a"),
            QStringLiteral("redo a"), QStringLiteral("redo b"), QStringLiteral("redo c")}));
}

void TestWzUndo::newEventDropsWhatCouldBeRedone()
{
    WzUndo store;
    for (const char *name : {"a", "b", "c"})
        store.recordEvent({new LoggingRecord(QString::fromLatin1(name), m_log, m_deleted)});
    replayUndo(store);
    replayUndo(store);
    QCOMPARE(store.undoDepth(), 1);
    store.recordEvent({new LoggingRecord(QStringLiteral("d"), m_log, m_deleted)});
    // Two undos leave only a applied, so recording d deletes b and c. The depth then goes from 1
    // to 2, with nothing left to redo.
    QCOMPARE(m_deleted, 2);
    QCOMPARE(store.undoDepth(), 2);
    QCOMPARE(store.redoDepth(), 0);
    m_log.clear();
    replayUndo(store);
    replayUndo(store);
    QCOMPARE(m_log, QStringList({QStringLiteral("undo d"), QStringLiteral("undo a")}));
}

void TestWzUndo::recordingIsRefusedDuringAReplay()
{
    WzUndo store;
    // An event without records is refused.
    QVERIFY(!store.recordEvent({}));
    store.recordEvent({new LoggingRecord(QStringLiteral("a"), m_log, m_deleted)});
    store.OpenForUndo();
    QVERIFY(!store.recordEvent({new LoggingRecord(QStringLiteral("x"), m_log, m_deleted)}));
    // A refused record is deleted by the store, so the caller must not use or free it after the
    // call.
    QCOMPARE(m_deleted, 1);
    store.CloseForUndo();
    store.OpenForRedo();
    QVERIFY(!store.recordEvent({new LoggingRecord(QStringLiteral("y"), m_log, m_deleted)}));
    QCOMPARE(m_deleted, 2);
    store.CloseForRedo();
    QCOMPARE(store.undoDepth(), 0);
}

void TestWzUndo::oldestEventsAreDropped()
{
    {
        WzUndo store;
        const int events = WzUndo::maximumEvents + 5;
        for (int i = 1; i <= events; ++i)
            store.recordEvent({new LoggingRecord(QString::number(i), m_log, m_deleted)});
        QCOMPARE(store.undoDepth(), WzUndo::maximumEvents);
        // With five events over the limit, records 1 to 5 are deleted while recording, and 6
        // becomes the oldest that can be undone.
        QCOMPARE(m_deleted, 5);
        while (store.undoDepth() > 0)
            replayUndo(store);
        QCOMPARE(m_log.size(), WzUndo::maximumEvents);
        QCOMPARE(m_log.first(), QStringLiteral("undo %1").arg(events));
        QCOMPARE(m_log.last(), QStringLiteral("undo 6"));
    }
    // The inner block has destroyed the store, which deletes the records it still held: 5 dropped
    // earlier plus maximumEvents.
    QCOMPARE(m_deleted, WzUndo::maximumEvents + 5);
}

QTEST_GUILESS_MAIN(TestWzUndo)
#include "tst_wzundo.moc"
