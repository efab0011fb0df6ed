/*
 * Tests WzGraphicDocument as an ordered list of records with one current index, and the signals
 * that report its changes. Helpers build records around a Formula payload and reduce the list to
 * ids, so a test can compare the order and the current record as plain strings. List edits must
 * keep the same record current where it survives, and report a reset, while edits of a single
 * record report that record and raise its revision. Spies are attached after the setup, so they
 * count just the signals of the step under test.
 */
#include "WzGraphicDocument.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A program's payload as the document keeps it.
struct Formula
{
    QString text;
};

WzGraphicRecord recordOf(const QString &id, const QString &text = QString())
{
    WzGraphicRecord record;
    record.id = id;
    // The content is held by shared pointer and wrapped with its type, which lets payload return
    // null when asked for a different type.
    record.content = std::make_shared<WzGraphicContentOf<Formula>>(Formula {text});
    return record;
}

QStringList idsOf(const WzGraphicDocument &document)
{
    QStringList ids;
    for (int i = 0; i < document.count(); ++i)
        ids << document.record(i).id;
    return ids;
}

QString currentId(const WzGraphicDocument &document)
{
    const WzGraphicRecord *record = document.currentRecord();
    // With no current record the result is a null string, which matches none of the ids used here.
    return record ? record->id : QString();
}

// "a b c" with c current.
void fillThree(WzGraphicDocument &document)
{
    std::vector<WzGraphicRecord> records;
    for (const char *id : {"a", "b", "c"})
        records.push_back(recordOf(QString::fromLatin1(id)));
    // The second argument is the index that becomes current, 2 for c.
    document.replaceRecords(std::move(records), 2);
}

} // namespace

class TestGraphicDocument : public QObject
{
    Q_OBJECT

private slots:
    void firstRecordBecomesCurrent();
    void listEditsKeepTheCurrentRecord_data();
    void listEditsKeepTheCurrentRecord();
    void indexesOutOfRangeChangeNothing();
    void contentIsSharedAndReplacedNeverChanged();
    void eachChangeGivesTheRecordANewRevision();
    void replacingTheRecordsIsOneReset();
};

// The first record added to an empty document becomes current without a call to setCurrentIndex,
// moving the index from -1 to 0. Later appends leave the index alone and send no currentChanged.
void TestGraphicDocument::firstRecordBecomesCurrent()
{
    WzGraphicDocument document;
    QCOMPARE(document.currentIndex(), -1);
    QVERIFY(!document.currentRecord());
    QSignalSpy current(&document, &WzGraphicDocument::currentChanged);
    QCOMPARE(document.appendRecord(recordOf(QStringLiteral("a"), QStringLiteral("H2O"))), 0);
    QCOMPARE(document.currentIndex(), 0);
    QCOMPARE(current.size(), 1);
    QCOMPARE(document.currentRecord()->payload<Formula>()->text, QStringLiteral("H2O"));
    // Another program's payload is not taken for this one's.
    QVERIFY(!document.currentRecord()->payload<QString>());
    document.appendRecord(recordOf(QStringLiteral("b")));
    QCOMPARE(current.size(), 1);
    QCOMPARE(currentId(document), QStringLiteral("a"));
}

// Each row starts from "a b c" with the given index current. currentSignalled is true when the
// current index moves or when a different record takes over the same index; an edit that touches
// neither must stay silent.
void TestGraphicDocument::listEditsKeepTheCurrentRecord_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("currentAfter");
    QTest::addColumn<bool>("currentSignalled");

    // b stays current but moves from index 1 to 2, and the signal carries an index, so it must be
    // sent.
    QTest::newRow("insert before the current") << "insert 0" << 1 << "x a b c"
                                               << "b" << true;
    QTest::newRow("insert after the current") << "insert 2" << 1 << "a b x c"
                                              << "b" << false;
    // Index 9 is beyond the three records and is cut to 3, the end of the list.
    QTest::newRow("insert past the end appends") << "insert 9" << 1 << "a b c x"
                                                 << "b" << false;
    QTest::newRow("remove before the current") << "remove 0" << 1 << "b c"
                                               << "b" << true;
    QTest::newRow("remove after the current") << "remove 2" << 1 << "a b"
                                              << "b" << false;
    // The index stays 1 but now means c instead of b, so comparing indexes alone would miss this
    // change.
    QTest::newRow("remove the current: the next takes its place") << "remove 1" << 1 << "a c"
                                                                  << "c" << true;
    // Nothing follows c, so the index falls from 2 to 1.
    QTest::newRow("remove the current last: the new last") << "remove 2" << 2 << "a b"
                                                           << "b" << true;
    // The second number is the position the record has after the move: a ends at index 2 of "b c
    // a".
    QTest::newRow("move the current") << "move 0 2" << 0 << "b c a"
                                      << "a" << true;
    // Taking a from in front of b shifts b from index 1 to 0.
    QTest::newRow("move across the current, rightwards") << "move 0 2" << 1 << "b c a"
                                                         << "b" << true;
    // Putting c in front of b shifts b from index 1 to 2.
    QTest::newRow("move across the current, leftwards") << "move 2 0" << 1 << "c a b"
                                                        << "b" << true;
    QTest::newRow("move beside the current") << "move 1 2" << 0 << "a c b"
                                             << "a" << false;
}

void TestGraphicDocument::listEditsKeepTheCurrentRecord()
{
    QFETCH(QString, edit);
    QFETCH(int, current);
    QFETCH(QString, order);
    QFETCH(QString, currentAfter);
    QFETCH(bool, currentSignalled);

    WzGraphicDocument document;
    fillThree(document);
    // Set before the spies are created, so this call is not counted in the signals below.
    document.setCurrentIndex(current);
    QSignalSpy reset(&document, &WzGraphicDocument::recordsReset);
    QSignalSpy changedCurrent(&document, &WzGraphicDocument::currentChanged);
    QSignalSpy changed(&document, &WzGraphicDocument::changed);

    // An edit is a verb followed by one index, or by two for a move, as in "move 0 2".
    const QStringList words = edit.split(QLatin1Char(' '));
    const int first = words.at(1).toInt();
    if (words.first() == QLatin1String("insert"))
        document.insertRecord(first, recordOf(QStringLiteral("x")));
    else if (words.first() == QLatin1String("remove"))
        QVERIFY(document.removeRecord(first));
    else
        QVERIFY(document.moveRecord(first, words.at(2).toInt()));

    QCOMPARE(idsOf(document).join(QLatin1Char(' ')), order);
    QCOMPARE(currentId(document), currentAfter);
    // Every list edit, whatever its kind, is reported as one reset and one changed, even when the
    // current record is unaffected.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(changedCurrent.size(), currentSignalled ? 1 : 0);
    if (currentSignalled)
        QCOMPARE(changedCurrent.first().first().toInt(), document.currentIndex());
    QCOMPARE(changed.size(), 1);
}

// Calls with an index outside the list return false or do nothing, and so do calls that would
// change nothing, such as selecting index 2 again or moving a record onto itself.
void TestGraphicDocument::indexesOutOfRangeChangeNothing()
{
    WzGraphicDocument document;
    fillThree(document);
    QSignalSpy changed(&document, &WzGraphicDocument::changed);
    document.setCurrentIndex(3);
    document.setCurrentIndex(-1);
    document.setCurrentIndex(2);
    QVERIFY(!document.removeRecord(3));
    QVERIFY(!document.moveRecord(0, 3));
    QVERIFY(!document.moveRecord(1, 1));
    QVERIFY(!document.setRecord(-1, recordOf(QStringLiteral("x"))));
    // The index is what gets refused here; null content is accepted for a valid index, as
    // eachChangeGivesTheRecordANewRevision shows.
    QVERIFY(!document.setContent(3, nullptr));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(idsOf(document), QStringList({"a", "b", "c"}));
    QCOMPARE(document.currentIndex(), 2);
    QCOMPARE(document.revision(3), quint64(0));

    // Emptied one record at a time, the document ends with no current record.
    while (!document.isEmpty())
        QVERIFY(document.removeRecord(0));
    // c was current at index 2, and each removal in front of it lowered the index by one, to 1 and
    // then 0. Removing c itself left nothing to select, hence -1.
    QCOMPARE(document.currentIndex(), -1);
    QVERIFY(!document.currentRecord());
}

void TestGraphicDocument::contentIsSharedAndReplacedNeverChanged()
{
    WzGraphicDocument document;
    document.appendRecord(recordOf(QStringLiteral("a"), QStringLiteral("NH3")));
    // A copy taken for a save or an undo step keeps what it held when the record changes.
    const WzGraphicRecord saved = document.record(0);
    // Copying a record copies the pointer, not the payload, so copies are cheap as long as content
    // is treated as immutable.
    QCOMPARE(saved.content.get(), document.record(0).content.get());
    QVERIFY(document.setContent(
        0, std::make_shared<WzGraphicContentOf<Formula>>(Formula {QStringLiteral("NH4+")})));
    // setContent put a new object in the record instead of writing into the old one, which the
    // copy still holds.
    QCOMPARE(saved.payload<Formula>()->text, QStringLiteral("NH3"));
    QCOMPARE(document.record(0).payload<Formula>()->text, QStringLiteral("NH4+"));
    QCOMPARE(document.record(0).id, QStringLiteral("a"));
    QCOMPARE(document.indexOfId(QStringLiteral("a")), 0);
    QCOMPARE(document.indexOfId(QStringLiteral("z")), -1);
}

void TestGraphicDocument::eachChangeGivesTheRecordANewRevision()
{
    WzGraphicDocument document;
    fillThree(document);
    QSignalSpy changedRecord(&document, &WzGraphicDocument::recordChanged);
    QSignalSpy reset(&document, &WzGraphicDocument::recordsReset);
    const quint64 a = document.revision(0);
    const quint64 b = document.revision(1);
    QVERIFY(a != b);
    // Null content counts as a change like any other and gets a signal and a new revision.
    QVERIFY(document.setContent(1, nullptr));
    QCOMPARE(changedRecord.size(), 1);
    QCOMPARE(changedRecord.first().first().toInt(), 1);
    QVERIFY(document.revision(1) > b);
    QCOMPARE(document.revision(0), a);
    // A changed field goes in through a modified copy handed to setRecord, so the document sees
    // the change and can report it.
    WzGraphicRecord renamed = document.record(0);
    renamed.tags = QStringLiteral("acids");
    QVERIFY(document.setRecord(0, renamed));
    // Revisions rise across the whole document, not per record: record 0, changed last, now
    // exceeds record 1. A cache can therefore compare revisions without knowing which record was
    // edited first.
    QVERIFY(document.revision(0) > document.revision(1));
    QCOMPARE(document.record(0).tags, QStringLiteral("acids"));
    QCOMPARE(changedRecord.size(), 2);
    // Editing a record in place leaves the list as it is, so views need not rebuild.
    QCOMPARE(reset.size(), 0);
    // A revision goes with its record when the list is reordered.
    const quint64 moved = document.revision(0);
    QVERIFY(document.moveRecord(0, 2));
    // Anything cached under a revision stays valid after a reorder, because the number follows the
    // record from index 0 to 2.
    QCOMPARE(document.revision(2), moved);
}

void TestGraphicDocument::replacingTheRecordsIsOneReset()
{
    WzGraphicDocument document;
    fillThree(document);
    QSignalSpy reset(&document, &WzGraphicDocument::recordsReset);
    QSignalSpy current(&document, &WzGraphicDocument::currentChanged);
    QSignalSpy changed(&document, &WzGraphicDocument::changed);
    std::vector<WzGraphicRecord> records;
    for (int i = 0; i < 500; ++i)
        records.push_back(recordOf(QString::number(i)));
    // A current index beyond the list is the last record.
    document.replaceRecords(std::move(records), 900);
    QCOMPARE(document.count(), 500);
    QCOMPARE(document.currentIndex(), 499);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(current.size(), 1);
    QCOMPARE(changed.size(), 1);
    document.clear();
    QVERIFY(document.isEmpty());
    QCOMPARE(document.currentIndex(), -1);
    // Clearing also reports the loss of the current record, with -1 as the index.
    QCOMPARE(current.last().first().toInt(), -1);
}

// The document needs no window system, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(TestGraphicDocument)
#include "tst_graphicdocument.moc"
