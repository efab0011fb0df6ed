/*
 * Saves, opens and merges Lattora documents as real files and compares the collection, the entry
 * line and the window data afterwards. Documents come either from fillThree(), written out by the
 * test, or from stored fixtures copied into a temporary folder that init() renews for each test.
 * Opening replaces the graphics, merging appends them, and a refused document must leave
 * everything as it was. Messages to the user go to a notifier installed once in initTestCase(),
 * which collects them in m_notices instead of opening a message box.
 */
#include "LattoraDocumentFile.h"

#include "LattoraCollection.h"
#include "LattoraWidget.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "UserNotifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// False when the file cannot be opened or fewer bytes are taken than given. The file is closed on
// return, so the reader can open the path straight away.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives a text as QDataStream stores it: a big-endian byte count in four bytes, then UTF-16. "H2"
// becomes 00000004 0048 0032. Expected file starts and marker replacements are built from this.
QByteArray streamed(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_6);
    stream << text;
    return bytes;
}

// Lists the formulas in the collection's own order, so comparing the list checks order and number
// as well as content.
QStringList formulas(const LattoraCollection &collection)
{
    QStringList list;
    for (WzGraphicBase *graphic : collection.graphics())
        list << static_cast<LattoraWidget *>(graphic)->raw();
    return list;
}

// The cast is unchecked: the index must be in range and the graphic must be a LattoraWidget.
LattoraWidget *graphicAt(const LattoraCollection &collection, int index)
{
    return static_cast<LattoraWidget *>(collection.graphicAt(index));
}

// Three structure graphics: turned, reflected, clicked and with options changed.
void fillThree(LattoraCollection &collection)
{
    const QStringList typed {"CH3COOH", "NH4+ + Cl-", "C6H6"};
    for (const QString &formula : typed) {
        auto *graphic
            = static_cast<LattoraWidget *>(collection.createGraphic(QString(), QString()));
        graphic->setRaw(formula);
        // These collections are not shown, so the typed formula is put into the structure data by
        // hand rather than left to a repaint.
        graphic->structureData().m_typed = formula;
        collection.addGraphic(graphic);
    }
    // Each graphic gets different fields changed, so a value read back into the wrong graphic, or
    // lost, shows up as a difference.
    LattoraWidget *first = graphicAt(collection, 0);
    first->structureData().m_rotate[0] = 90;
    // The count has to match the click entries filled in below, here the entries 0 and 1.
    first->structureData().m_numClicks = 2;
    first->structureData().m_clicks[0].m_ItemID = 3;
    first->structureData().m_clicks[1].m_ItemID = 5;
    first->structureData().m_clicks[1].shift = 1;
    first->options().ShowChargeOption = 2;
    first->options().fontColor.font.setPointSize(20);
    LattoraWidget *second = graphicAt(collection, 1);
    second->structureData().m_reverse[1] = 1;
    second->structureData().m_reverseH[0] = 1;
    second->options().HideHydrogenBond = true;
    second->options().BenzeneSize = 70;
    graphicAt(collection, 2)->options().wzmOptions.EquilibriumArrow = 3;
    // The middle graphic is made current, so a reader that merely picked the first or the last one
    // would not pass.
    collection.changeSelection(second);
}

} // namespace

class TestLattoraDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void threeGraphicsSavedAndOpened();
    void lineWidthReopensInWholePoints_data();
    void lineWidthReopensInWholePoints();
    void frozenDocumentsOpen_data();
    void frozenDocumentsOpen();
    void refusedDocumentsLeaveTheOpenDocument_data();
    void refusedDocumentsLeaveTheOpenDocument();
    void mergeAddsGraphicsAndKeepsTheWindowsFile();
    void collectionStreamFindsTheOldGraphicFromTheStart();
    void failedWriteTellsTheUser();

private:
    // Usable only after init() has made the folder for the running test.
    QString path(const QString &name) const { return QDir(m_folder->path()).filePath(name); }

    TemporaryUserFolders m_folders;
    // Replaced by each init(), which also deletes the previous test's folder with the files in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<UserNotice> m_notices;
};

void TestLattoraDocumentFile::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    UserNotifier notifier;
    // Answers Ok at once, so no test waits for a person to close a dialog.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return QMessageBox::Ok;
    };
    setUserNotifier(notifier);
}

void TestLattoraDocumentFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Notices of an earlier test would upset the count in failedWriteTellsTheUser().
    m_notices.clear();
}

void TestLattoraDocumentFile::cleanup()
{
    // Objects left to deleteLater() are deleted now instead of during a later test; the null
    // receiver means this is done for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSettings().clear();
}

void TestLattoraDocumentFile::threeGraphicsSavedAndOpened()
{
    LattoraCollection written;
    fillThree(written);
    const LattoraDocumentWindow window {
        9, QStringLiteral("C:/docs/report.docx"), QByteArray("geometry"), QByteArray("state")};
    QVERIFY(writeLattoraDocumentFile(path("three.wzl"), written, window, nullptr));
    const QByteArray bytes = fileBytes(path("three.wzl"));
    // The expected start is a four-byte 6, three bytes led by the version 0x18, which is 24, and
    // the output target 9. The connected file follows, then the collection's name with its version
    // 1 and a count of three, then the first graphic's name, its version 2 and its formula.
    // fromHex() skips the spaces.
    QByteArray start = QByteArray::fromHex("00000006 18091A 09")
        + streamed(QStringLiteral("C:/docs/report.docx"))
        + streamed(QStringLiteral("LattoraCollection")) + QByteArray::fromHex("01 00000003")
        + streamed(QStringLiteral("LattoraWidget")) + QByteArray::fromHex("02")
        + streamed(QStringLiteral("CH3COOH"));
    // Compared as spaced hex, so a failure prints bytes that can be read side by side.
    QCOMPARE(bytes.left(start.size()).toHex(' '), start.toHex(' '));

    LattoraCollection read;
    QLineEdit line;
    // The line is handed over before reading, so opening the document itself has to fill it.
    read.setEntryLine(&line);
    LattoraDocumentWindow opened;
    QByteArray geometry;
    QCOMPARE(readLattoraDocumentFile(path("three.wzl"), read, &opened, &geometry),
        LattoraReadResult::Read);
    QCOMPARE(opened.outputTarget, quint8(9));
    QCOMPARE(opened.connectedFile, QStringLiteral("C:/docs/report.docx"));
    // The geometry is also handed out through an argument of its own, which is what is checked
    // here.
    QCOMPARE(geometry, QByteArray("geometry"));
    QCOMPARE(opened.state, QByteArray("state"));
    QCOMPARE(read.count(), 3);
    QCOMPARE(read.currentIndex(), 1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(graphicAt(read, i)->raw(), graphicAt(written, i)->raw());
        QVERIFY(graphicAt(read, i)->options() == graphicAt(written, i)->options());
        QVERIFY(graphicAt(read, i)->structureData() == graphicAt(written, i)->structureData());
        // A graphic that still pointed to another collection would report its changes to the wrong
        // place.
        QCOMPARE(graphicAt(read, i)->collection(), &read);
    }
    // The formula of the graphic at the saved index 1.
    QCOMPARE(line.text(), QStringLiteral("NH4+ + Cl-"));

    // Written again, the document is the same to the byte.
    QVERIFY(writeLattoraDocumentFile(path("again.wzl"), read, opened, nullptr));
    QCOMPARE(fileBytes(path("again.wzl")), bytes);
}

// The document keeps a structure's line width as a whole number of points, so a fractional width
// chosen in the options dialog reopens as the nearest whole point.
void TestLattoraDocumentFile::lineWidthReopensInWholePoints_data()
{
    QTest::addColumn<double>("chosen");
    QTest::addColumn<double>("reopened");
    QTest::newRow("0.75pt reopens as 1pt") << 0.75 << 1.0;
    // Halves go up: 0.5 gives 1 and, further down, 2.5 gives 3. Rounding halves to the nearest
    // even number would give 0 and 2.
    QTest::newRow("a half rounds up") << 0.5 << 1.0;
    QTest::newRow("0.25pt reopens as a hairline") << 0.25 << 0.0;
    QTest::newRow("2.25pt") << 2.25 << 2.0;
    QTest::newRow("2.5pt") << 2.5 << 3.0;
    QTest::newRow("whole width unchanged") << 4.0 << 4.0;
}

void TestLattoraDocumentFile::lineWidthReopensInWholePoints()
{
    QFETCH(double, chosen);
    QFETCH(double, reopened);
    LattoraCollection written;
    auto *graphic = static_cast<LattoraWidget *>(written.createGraphic(QString(), QString()));
    graphic->setRaw(QStringLiteral("H2O"));
    graphic->structureData().m_typed = QStringLiteral("H2O");
    graphic->options().LineWidth = chosen;
    written.addGraphic(graphic);
    QVERIFY(writeLattoraDocumentFile(path("width.wzl"), written, LattoraDocumentWindow(), nullptr));

    LattoraCollection read;
    // Both window arguments may be null when a caller wants only the graphics.
    QCOMPARE(readLattoraDocumentFile(path("width.wzl"), read, nullptr, nullptr),
        LattoraReadResult::Read);
    QCOMPARE(read.count(), 1);
    QCOMPARE(graphicAt(read, 0)->options().LineWidth, reopened);
    // The written width is not changed by saving.
    QCOMPARE(graphic->options().LineWidth, chosen);
}

// Each row names a stored file, the suffix it is copied under, and the formulas and current index
// expected after opening.
void TestLattoraDocumentFile::frozenDocumentsOpen_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("formulas");
    QTest::addColumn<int>("current");
    // The middle formula is empty because that graphic's record is of version 1, from which no
    // formula is taken.
    QTest::newRow("current form") << "three-structures.wzl"
                                  << "wzl" << QStringList {"CH3COOH", "", "NH4+ + Cl-"} << 2;
    QTest::newRow("collection document") << "one-structure.wzlx"
                                         << "wzlx" << QStringList {"NH3"} << 0;
    // The same bytes as in the row before; only the suffix differs.
    QTest::newRow("recovery file") << "one-structure.wzlx"
                                   << "recovery" << QStringList {"NH3"} << 0;
    QTest::newRow("old single graphic") << "legacy-structure.wzl"
                                        << "wzl" << QStringList {"CH4"} << 0;
    // Saved under a name whose suffix is not the form's, or renamed: the opening tag tells.
    QTest::newRow("collection document under the program's suffix")
        << "one-structure.wzlx"
        << "wzl" << QStringList {"NH3"} << 0;
    QTest::newRow("collection document with a dot of its own") << "one-structure.wzlx"
                                                               << "2" << QStringList {"NH3"} << 0;
}

void TestLattoraDocumentFile::frozenDocumentsOpen()
{
    QFETCH(QString, fixture);
    QFETCH(QString, suffix);
    QFETCH(QStringList, formulas);
    QFETCH(int, current);
    // The fixture is copied under the row's suffix, so one stored file can be opened under several
    // names.
    const QString file = path(QStringLiteral("opened.") + suffix);
    QVERIFY(writeBytes(file, fileBytes(testDataPath(QStringLiteral("lattora/") + fixture))));

    LattoraCollection collection;
    QLineEdit line;
    collection.setEntryLine(&line);
    QCOMPARE(readLattoraDocumentFile(file, collection, nullptr, nullptr), LattoraReadResult::Read);
    // The global qualifier is needed because QFETCH has declared a local variable called formulas,
    // which hides the helper.
    QCOMPARE(::formulas(collection), formulas);
    QCOMPARE(collection.currentIndex(), current);
    // The current graphic's formula is in the entry line, ready to be edited.
    QCOMPARE(line.text(), formulas.at(current));
    // Every row with a suffix other than wzl opens one-structure.wzlx, so the values below belong
    // to that one fixture.
    if (suffix != QLatin1String("wzl")) {
        const LattoraWidget *graphic = graphicAt(collection, 0);
        QCOMPARE(graphic->options().BenzeneSize, 60);
        QCOMPARE(graphic->options().ShowChargeOption, 2);
        QCOMPARE(graphic->structureData().m_rotate[0], 180);
        QCOMPARE(graphic->structureData().m_reverseH[0], 1);
        QCOMPARE(graphic->owner(), QStringLiteral("teacher"));
    }
}

// Each row spoils a good document in one way and names the expected result: Newer for a higher
// version, Damaged for a document that was recognised but does not hold together, NotADocument
// when nothing identifies it.
void TestLattoraDocumentFile::refusedDocumentsLeaveTheOpenDocument_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LattoraReadResult>("result");
    const QByteArray current
        = fileBytes(testDataPath(QStringLiteral("lattora/three-structures.wzl")));
    const QByteArray legacy
        = fileBytes(testDataPath(QStringLiteral("lattora/legacy-structure.wzl")));
    const QByteArray collection
        = fileBytes(testDataPath(QStringLiteral("lattora/one-structure.wzlx")));
    QByteArray newer = current;
    // The version is the byte after the four-byte number at the start, and 25 is one more than
    // this program writes.
    newer[4] = char(25);
    QTest::newRow("newer version") << "wzl" << newer << LattoraReadResult::Newer;
    QTest::newRow("cut in the second graphic")
        << "wzl" << current.left(current.size() / 2) << LattoraReadResult::Damaged;
    // Two bytes are missing from the very end, after all graphics have been read. Even then none
    // of them may reach the open collection.
    QTest::newRow("cut in the window state")
        << "wzl" << current.left(current.size() - 2) << LattoraReadResult::Damaged;
    // The replacement is as long as the original, so everything behind the marker stays in place
    // and just the marker is wrong.
    QByteArray wrongName = current;
    wrongName.replace(
        streamed(QStringLiteral("/LattoraWidget/")), streamed(QStringLiteral("/LattoraWidgex/")));
    QTest::newRow("wrong end marker") << "wzl" << wrongName << LattoraReadResult::Damaged;
    QByteArray withoutTag = legacy;
    // Without its tag the old form cannot be told from any other file, so the result is
    // NotADocument and not Damaged.
    withoutTag.replace(QByteArray("WzLq1"), QByteArray("WzLq2"));
    QTest::newRow("old document without its tag")
        << "wzl" << withoutTag << LattoraReadResult::NotADocument;
    QTest::newRow("old document cut")
        << "wzl" << legacy.left(legacy.size() - 5) << LattoraReadResult::Damaged;
    QTest::newRow("empty") << "wzl" << QByteArray() << LattoraReadResult::NotADocument;
    QByteArray otherTag = collection;
    // Under the wzlx suffix an unknown tag counts as damage, unlike the missing tag of the old
    // form under wzl.
    otherTag.replace(QByteArray("wzlx"), QByteArray("wzmx"));
    QTest::newRow("collection document of another tag")
        << "wzlx" << otherTag << LattoraReadResult::Damaged;
    QTest::newRow("recovery file cut")
        << "recovery" << collection.left(collection.size() - 6) << LattoraReadResult::Damaged;
}

void TestLattoraDocumentFile::refusedDocumentsLeaveTheOpenDocument()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, bytes);
    QFETCH(LattoraReadResult, result);
    const QString file = path(QStringLiteral("refused.") + suffix);
    QVERIFY(writeBytes(file, bytes));

    LattoraCollection collection;
    fillThree(collection);
    QLineEdit line;
    collection.setEntryLine(&line);
    // The line was set after the graphics were added, so it is brought up to date here. Otherwise
    // the text check at the end would not show whether the refused read had touched it.
    collection.updateSelected();
    // The pointers are kept, so graphics that were deleted and rebuilt with equal formulas would
    // be noticed too.
    const QList<WzGraphicBase *> before = collection.graphics();
    // Values unlike the defaults show whether a refused read has written to its output arguments.
    LattoraDocumentWindow opened {4, QStringLiteral("kept.docx"), {}, {}};
    QByteArray geometry("kept");
    QCOMPARE(readLattoraDocumentFile(file, collection, &opened, &geometry), result);
    QCOMPARE(collection.graphics(), before);
    QCOMPARE(::formulas(collection), (QStringList {"CH3COOH", "NH4+ + Cl-", "C6H6"}));
    QCOMPARE(collection.currentIndex(), 1);
    QCOMPARE(line.text(), QStringLiteral("NH4+ + Cl-"));
    QCOMPARE(opened.outputTarget, quint8(4));
    QCOMPARE(opened.connectedFile, QStringLiteral("kept.docx"));
    QCOMPARE(geometry, QByteArray("kept"));
}

void TestLattoraDocumentFile::mergeAddsGraphicsAndKeepsTheWindowsFile()
{
    const QString file = path(QStringLiteral("merged.wzl"));
    QVERIFY(
        writeBytes(file, fileBytes(testDataPath(QStringLiteral("lattora/three-structures.wzl")))));
    LattoraCollection collection;
    auto *own = static_cast<LattoraWidget *>(collection.createGraphic(QString(), QString()));
    own->setRaw(QStringLiteral("O3"));
    collection.addGraphic(own);

    // The return value is the number of graphics added, not the new total, which is 4 here.
    QCOMPARE(mergeLattoraDocumentFile(file, collection), 3);
    // Merged graphics go behind the existing ones, in the order of the file.
    QCOMPARE(::formulas(collection), (QStringList {"O3", "CH3COOH", "", "NH4+ + Cl-"}));
    for (WzGraphicBase *graphic : collection.graphics()) {
        // Both links have to be moved over: the collection the graphic reports to and the QObject
        // parent that deletes it.
        QCOMPARE(graphic->collection(), &collection);
        QCOMPARE(graphic->parent(), &collection);
    }
    // The merged graphics outlive the collection they were read into.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(collection.count(), 4);
    // Index 1 is the first merged graphic. Its turn of 90 shows that its data is still there after
    // the pending deletions.
    QCOMPARE(graphicAt(collection, 1)->structureData().m_rotate[0], 90);

    // A file that cannot be opened adds nothing and gives 0.
    QCOMPARE(mergeLattoraDocumentFile(path(QStringLiteral("missing.wzl")), collection), 0);
    QCOMPARE(collection.count(), 4);
}

void TestLattoraDocumentFile::collectionStreamFindsTheOldGraphicFromTheStart()
{
    QByteArray bytes = fileBytes(testDataPath(QStringLiteral("lattora/legacy-structure.wzl")));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_6);
    qint32 header = 0;
    // Takes the first four bytes away, as a caller that has already looked at the header would.
    // readStream() still has to recognise the old form.
    stream >> header;
    LattoraCollection collection;
    fillThree(collection);
    QVERIFY(collection.readStream(stream));
    // The three graphics from fillThree() are replaced by the single old one, which becomes
    // current.
    QCOMPARE(::formulas(collection), QStringList {"CH4"});
    QCOMPARE(collection.currentIndex(), 0);

    // Neither a collection record nor the old tag: nothing is replaced.
    QByteArray other("\0\0\0\x07some other file", 19);
    // The size of 19, a four-byte 7 and fifteen letters, is spelled out because the literal begins
    // with zero bytes and would otherwise count as empty.
    QDataStream refused(other);
    refused.setVersion(QDataStream::Qt_4_6);
    const QList<WzGraphicBase *> before = collection.graphics();
    QVERIFY(!collection.readStream(refused));
    QCOMPARE(collection.graphics(), before);
}

void TestLattoraDocumentFile::failedWriteTellsTheUser()
{
    LattoraCollection collection;
    fillThree(collection);
    // The parent folders do not exist, so the file cannot be created.
    const QString file = path(QStringLiteral("no/such/folder/doc.wzl"));
    QVERIFY(!writeLattoraDocumentFile(file, collection, LattoraDocumentWindow(), nullptr));
    QVERIFY(!QFile::exists(file));
    // One failed save gives one message, not one for each part that could not be written.
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().icon, QMessageBox::Warning);
    QCOMPARE(m_notices.first().title, QStringLiteral("Lattora"));
    // Only the start and the final full stop are compared, since the reason between them comes
    // from the system and differs by platform. The path must appear with native separators.
    QVERIFY(m_notices.first().text.startsWith(
        QStringLiteral("Cannot write file %1:\n").arg(QDir::toNativeSeparators(file))));
    QVERIFY(m_notices.first().text.endsWith(QLatin1Char('.')));
}

// Collections and line edits are widgets, so the tests need the full application object this macro
// creates.
QTEST_MAIN(TestLattoraDocumentFile)
#include "tst_lattoradocumentfile.moc"
