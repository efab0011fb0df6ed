/*
 * Tests a collection of graphics through TestCollection and TestGraphic: the order of its list,
 * the current index, scale and zoom, published links, shared parameter records and input events.
 * Before each test row, init() clears the settings and builds an empty collection, and cleanup()
 * destroys it, so a test adds the graphics it needs with addCaption() and then checks the list and
 * the index together. Signal counts from QSignalSpy are part of the contract, because some calls
 * that change nothing still have to announce themselves. Links sent to the browser end up in a
 * list of the test object, filled by a handler that init() installs.
 */
#include "TestCollection.h"
#include "TestGraphic.h"

#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "UserNotifier.h"
#include "WzGlobalParameters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot of the same name, and init() and cleanup() run around each row of that
// table.
class TestWzGraphicCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newCollection();
    void storedSettings_data();
    void storedSettings();
    void addGraphicPlacesAndSelects();
    void setCurrentIndexKeepsAnIndexOutOfRange();
    void moveAtTheEndsChangesNothing_data();
    void moveAtTheEndsChangesNothing();
    void moveSwapsNeighbours();
    void deleteWidgetRemovesAndDeletes();
    void deleteWidgetOfAStrangerChangesNothing();
    void changeSelectionPreparesTheGraphic();
    void trackingOnlyWhileEnabled();
    void updateListNeedsTheSameLength();
    void fixedScaleGivesOne();
    void zoomReachesEveryGraphic();
    void createNewIdsForgetsPublishedPaths();
    void publishedLinks_data();
    void publishedLinks();
    void linksGoToClipboardAndBrowser();
    void currentRecordWithoutAGraphic();
    void parameterRecordsAreTakenOver();
    void inputReachesTheCurrentGraphic();
    void refreshOfAGraphicReachesTheFilmStrip();

private:
    TemporaryUserFolders m_folders;
    // Rebuilt for each test row by init(). A test that needs other stored settings has to build
    // its own collection, because this one has already been constructed by then.
    std::unique_ptr<TestCollection> m_collection;
    // Filled by the handler that init() installs and emptied there too, so a test sees just the
    // addresses it opened itself.
    QList<QUrl> m_openedUrls;
};

void TestWzGraphicCollection::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("CollectionTest")));
    // A QSettings built without a format then uses INI files instead of the platform's native
    // store, such as the registry on Windows.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setRunningProduct(molvaneProductIndex);
    // Fixes the resolution for the whole run, so that the results do not depend on the screen. The
    // scale of 2540 / 96, about 26.46, expected in newCollection() rests on it.
    setScreenDpi(96);
}

void TestWzGraphicCollection::init()
{
    // Has to come before the collection is built below, since a collection takes its start values
    // from the stored settings.
    QSettings().clear();
    m_openedUrls.clear();
    // The handler keeps the address and reports success, so visitSite() starts no browser. It
    // refers to this object, and cleanup() takes it out again after each row.
    setUserNotifier(UserNotifier {{}, {},
        [this](const QUrl &url) {
            m_openedUrls.append(url);
            return true;
        },
        {}, {}});
    m_collection = std::make_unique<TestCollection>();
}

void TestWzGraphicCollection::cleanup()
{
    // The collection goes first, while the notifier of this test is still installed, so nothing it
    // does on destruction can reach the standard one.
    m_collection.reset();
    resetUserNotifier();
}

void TestWzGraphicCollection::newCollection()
{
    const TestCollection &collection = *m_collection;
    // An index of -1 stands for no current graphic, and currentGraphic() then gives null. The
    // other tests rely on this pair.
    QCOMPARE(collection.currentIndex(), -1);
    QCOMPARE(collection.currentGraphic(), nullptr);
    QCOMPARE(collection.count(), 0);
    QCOMPARE(collection.scale(), 2540.0 / 96.0);
    QCOMPARE(collection.viewZoom(), 1.5);
    QVERIFY(collection.useHighResolution);
    QVERIFY(collection.transparentPNG);
    QVERIFY(!collection.addSVGToClipboard);
    QVERIFY(!collection.svgRurivArur);
    QVERIFY(collection.alwaysAltEmbed);
    QVERIFY(!collection.interviewed);
    QVERIFY(!collection.checkedWordIntegration);
    QCOMPARE(collection.normalExportDpi(), 288);
    QCOMPARE(collection.highExportDpi(), 576);
    QCOMPARE(collection.background(), QColor(QStringLiteral("white")));
    QVERIFY(collection.activeCheck());
    // QUuid::fromString() gives a null id for text it cannot parse, so this one check covers both
    // a malformed id and an empty one.
    QVERIFY(!QUuid::fromString(collection.id()).isNull());
}

void TestWzGraphicCollection::storedSettings_data()
{
    // Each row writes "stored" under "key", then compares the value that "member" picks from a new
    // collection with "expected".
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("alwaysAltEmbed false is read as true")
        << "alwaysAltEmbed" << QVariant(false) << "alwaysAltEmbed" << QVariant(true);
    QTest::newRow("useHighResolution")
        << "useHighResolution" << QVariant(false) << "useHighResolution" << QVariant(false);
    QTest::newRow("addSVGToClipboard")
        << "addSVGToClipboard" << QVariant(true) << "addSVGToClipboard" << QVariant(true);
    QTest::newRow("interviewed") << "interviewed" << QVariant(true) << "interviewed"
                                 << QVariant(true);
    QTest::newRow("viewZoom") << "viewZoom" << QVariant(2.25) << "viewZoom" << QVariant(2.25);
    // Zero is a valid number but lies below the smallest zoom, so it is raised to 0.1 and not
    // replaced by the default of 1.5.
    QTest::newRow("viewZoom zero is clamped")
        << "viewZoom" << QVariant(0.0) << "viewZoom" << QVariant(0.1);
    // Qt converts text that is no number to 0, so without a check of the conversion this row would
    // end at the clamped 0.1 and not at 1.5.
    QTest::newRow("viewZoom unreadable is the default")
        << "viewZoom" << QVariant(QStringLiteral("wide")) << "viewZoom" << QVariant(1.5);
}

void TestWzGraphicCollection::storedSettings()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    {
        // The inner block ends the life of this object, which writes the value out before the
        // collection below reads it.
        QSettings settings;
        settings.setValue(QStringLiteral("BaseDoc/") + key, stored);
    }
    // The collection from init() was built before the value was stored and would still show the
    // defaults.
    TestCollection collection;
    const QMap<QString, QVariant> members = {
        {"alwaysAltEmbed", collection.alwaysAltEmbed},
        {"useHighResolution", collection.useHighResolution},
        {"addSVGToClipboard", collection.addSVGToClipboard},
        {"interviewed", collection.interviewed},
        {"viewZoom", collection.viewZoom()},
    };
    // A name missing from the map gives an invalid QVariant, so a mistyped "member" fails here
    // instead of passing unnoticed.
    QCOMPARE(members.value(member), expected);
}

void TestWzGraphicCollection::addGraphicPlacesAndSelects()
{
    TestCollection &collection = *m_collection;
    // Created before the first addition, so the counts below include all of them: two after a and
    // b, five at the end.
    QSignalSpy selection(&collection, &WzGraphicCollection::updateSelection);
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    QCOMPARE(collection.currentIndex(), 1);
    QCOMPARE(selection.size(), 2);
    QCOMPARE(a->collection(), &collection);

    auto *before = static_cast<TestGraphic *>(collection.createGraphic(QString(), QString()));
    // The second argument names the graphic to insert in front of. The new graphic takes index 0,
    // moves a and b up by one and becomes current.
    collection.addGraphic(before, a);
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({before, a, b}));
    QCOMPARE(collection.currentIndex(), 0);

    // Inserted after a, with a as the current graphic.
    auto *after = static_cast<TestGraphic *>(collection.createGraphic(QString(), QString()));
    collection.addGraphic(after, nullptr, a);
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({before, a, after, b}));
    // Index 1 is a, the neighbour named in the call, while the new graphic sits at 2. Inserting in
    // front of a graphic, or appending, makes the new one current instead.
    QCOMPARE(collection.currentIndex(), 1);

    // After the last graphic it is appended.
    auto *last = static_cast<TestGraphic *>(collection.createGraphic(QString(), QString()));
    // With b at the end of the list there is no following place to insert at. The new graphic
    // becomes the fifth, and the selection goes to its index 4.
    collection.addGraphic(last, nullptr, b);
    QCOMPARE(collection.graphics().last(), last);
    QCOMPARE(collection.currentIndex(), 4);
    QCOMPARE(selection.size(), 5);
    // With five graphics the valid indexes are 0 to 4. One step outside at either end has to give
    // null and not read past the list.
    QCOMPARE(collection.graphicAt(5), nullptr);
    QCOMPARE(collection.graphicAt(-1), nullptr);
}

void TestWzGraphicCollection::setCurrentIndexKeepsAnIndexOutOfRange()
{
    TestCollection &collection = *m_collection;
    collection.addCaption(QStringLiteral("a"));
    collection.addCaption(QStringLiteral("b"));
    QSignalSpy selection(&collection, &WzGraphicCollection::updateSelection);
    // Although -1 is what currentIndex() returns without a selection, it cannot be used to clear
    // one: the index stays at 1, where adding b had put it.
    collection.setCurrentIndex(-1);
    QCOMPARE(collection.currentIndex(), 1);
    collection.setCurrentIndex(2);
    QCOMPARE(collection.currentIndex(), 1);
    collection.setCurrentIndex(0);
    QCOMPARE(collection.currentIndex(), 0);
    // One signal per call, including the two that were refused. A listener therefore cannot take
    // the signal as proof that the index has changed.
    QCOMPARE(selection.size(), 3);
}

void TestWzGraphicCollection::moveAtTheEndsChangesNothing_data()
{
    QTest::addColumn<bool>("left");
    QTest::newRow("first to the left") << true;
    QTest::newRow("last to the right") << false;
}

void TestWzGraphicCollection::moveAtTheEndsChangesNothing()
{
    QFETCH(bool, left);
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    const QList<WzGraphicBase *> order = collection.graphics();
    // This is 1, because b was added last. In the left row the graphic named in the call is a, so
    // the check below also shows that a failed move does not select it.
    const int current = collection.currentIndex();
    QSignalSpy selection(&collection, &WzGraphicCollection::updateSelection);
    if (left)
        collection.moveLeft(a);
    else
        collection.moveRight(b);
    QCOMPARE(collection.graphics(), order);
    QCOMPARE(collection.currentIndex(), current);
    // A move that is not possible still emits the signal once.
    QCOMPARE(selection.size(), 1);
}

void TestWzGraphicCollection::moveSwapsNeighbours()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    TestGraphic *c = collection.addCaption(QStringLiteral("c"));
    collection.moveLeft(c);
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({a, c, b}));
    // The moved graphic is current at its new place: c went from index 2 to 1 and the index
    // followed it.
    QCOMPARE(collection.currentIndex(), 1);
    collection.moveRight(a);
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({c, a, b}));
    // The number is the same as before but the graphic is not. c now stands at 0, so index 1 means
    // that the selection has passed to a, the graphic just moved.
    QCOMPARE(collection.currentIndex(), 1);
}

void TestWzGraphicCollection::deleteWidgetRemovesAndDeletes()
{
    TestCollection &collection = *m_collection;
    // A QPointer becomes null when its object is destroyed, which lets the test see the moment of
    // deletion without touching freed memory.
    QPointer<TestGraphic> a = collection.addCaption(QStringLiteral("a"));
    QPointer<TestGraphic> b = collection.addCaption(QStringLiteral("b"));
    collection.setCurrentIndex(0);
    collection.deleteWidget(a);
    // The current index drops by one, here from 0 to -1. Nothing is selected afterwards even
    // though b is still in the list.
    QCOMPARE(collection.currentIndex(), -1);
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({b.data()}));
    // Deleted once control returns to the event loop.
    QVERIFY(a);
    // The test does not return to an event loop here, so the pending deletion is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a);
    QVERIFY(b);

    TestGraphic *c = collection.addCaption(QStringLiteral("c"));
    QCOMPARE(collection.currentIndex(), 1);
    collection.deleteWidget(b);
    // The list was b, c with c current at 1. Removing b moves c down to 0, and the index drops
    // with it, so c stays the current graphic.
    QCOMPARE(collection.currentIndex(), 0);
    QCOMPARE(collection.currentGraphic(), c);
}

void TestWzGraphicCollection::deleteWidgetOfAStrangerChangesNothing()
{
    TestCollection &collection = *m_collection;
    collection.addCaption(QStringLiteral("a"));
    // Lives on the stack, so the collection must neither remove nor delete it. A null pointer has
    // to be ignored in the same way.
    TestGraphic stranger;
    collection.deleteWidget(&stranger);
    collection.deleteWidget(nullptr);
    QCOMPARE(collection.count(), 1);
    QCOMPARE(collection.currentIndex(), 0);
}

void TestWzGraphicCollection::changeSelectionPreparesTheGraphic()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    collection.addCaption(QStringLiteral("b"));
    // Created after the two additions, so their signals are not counted.
    QSignalSpy selection(&collection, &WzGraphicCollection::updateSelection);
    collection.changeSelection(a);
    QCOMPARE(collection.currentIndex(), 0);
    QCOMPARE(a->prepareCount, 1);
    QCOMPARE(selection.size(), 1);
    // Null leaves the selection alone and emits nothing, unlike a graphic that the collection does
    // not hold.
    collection.changeSelection(nullptr);
    QCOMPARE(collection.currentIndex(), 0);
    QCOMPARE(selection.size(), 1);
    TestGraphic stranger;
    collection.changeSelection(&stranger);
    // A graphic that is not in the list clears the selection. This differs from
    // setCurrentIndex(-1), which keeps the old index.
    QCOMPARE(collection.currentIndex(), -1);
}

void TestWzGraphicCollection::trackingOnlyWhileEnabled()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    // Tracking has not been enabled yet, so the request is dropped and is not remembered: it has
    // to be made again after setTrackingEnabled().
    collection.setTracking(true);
    QVERIFY(!collection.isTracking());
    QVERIFY(!a->isTracking());
    QVERIFY(!collection.anyTracking());
    collection.setTrackingEnabled(true);
    collection.setTracking(true);
    QVERIFY(collection.isTracking());
    QVERIFY(a->isTracking());
    collection.setTracking(false);
    QVERIFY(!a->isTracking());
    QVERIFY(!collection.anyTracking());
    // Set on the graphic itself, after the collection has switched its own tracking off.
    // anyTracking() must look at the graphics and not just at the collection's flag.
    a->setTracking(true);
    QVERIFY(collection.anyTracking());
}

void TestWzGraphicCollection::updateListNeedsTheSameLength()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    QSignalSpy filmStrip(&collection, &WzGraphicCollection::updateFilmStrip);
    // A list of one cannot replace a list of two. The call is for reordering and would otherwise
    // lose a from the collection.
    collection.updateList({b});
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({a, b}));
    collection.updateList({b, a});
    QCOMPARE(collection.graphics(), QList<WzGraphicBase *>({b, a}));
    // The refused list counts as well: both calls emit the signal.
    QCOMPARE(filmStrip.size(), 2);
}

void TestWzGraphicCollection::fixedScaleGivesOne()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    collection.setScale(20.0);
    QCOMPARE(a->scale(), 20.0);
    collection.setFixedScale(true);
    // The same value that was taken above is now replaced by 1.0, in the collection and in both
    // graphics.
    collection.setScale(20.0);
    QCOMPARE(collection.scale(), 1.0);
    QCOMPARE(a->scale(), 1.0);
    QCOMPARE(b->scale(), 1.0);
}

void TestWzGraphicCollection::zoomReachesEveryGraphic()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    collection.setViewZoom(2.0);
    QCOMPARE(a->viewZoom(), 2.0);
    // The first graphic is asked for its stored zoom and the second for the zoom applied to it, so
    // both effects of setViewZoom() are covered.
    QCOMPARE(b->appliedZoom(), 2.0);
    collection.setZoom(1.25);
    QCOMPARE(collection.viewZoom(), 1.25);
    QCOMPARE(b->viewZoom(), 1.25);
}

void TestWzGraphicCollection::createNewIdsForgetsPublishedPaths()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    for (int profile = 0; profile < 4; ++profile)
        collection.metadata().publishedPath[profile] = QStringLiteral("p%1").arg(profile);
    const QString documentId = collection.id();
    const QString idA = a->id();
    QSignalSpy newA(a, &WzGraphicBase::newIDCreated);
    collection.createNewIDs();
    QVERIFY(collection.id() != documentId);
    QVERIFY(a->id() != idA);
    // QUuid().toString() is the text of the null id, so b must have received a real one.
    QVERIFY(b->id() != QUuid().toString());
    QCOMPARE(newA.size(), 1);
    // value() gives an empty string for an entry that is missing as well as for one that is empty,
    // so either way of forgetting the path passes.
    QCOMPARE(collection.metadata().publishedPath.value(0), QString());
    QCOMPARE(collection.metadata().publishedPath.value(1), QString());
    QCOMPARE(collection.metadata().publishedPath.value(2), QString());
    // Just the profiles 0 to 2 are forgotten. The path of profile 3 has to survive new ids.
    QCOMPARE(collection.metadata().publishedPath.value(3), QStringLiteral("p3"));
}

// The access code is appended as "?oac=" plus the code. "withCode" contains it whatever the kind,
// while "published" follows the kind: 1 takes the form with the code and 0 the plain one.
void TestWzGraphicCollection::publishedLinks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("withCode");
    QTest::addColumn<QString>("published");

    QTest::newRow("access-code kind") << "docs/a.html" << 1 << "https://site.example/docs/a.html"
                                      << "https://site.example/docs/a.html?oac=K7"
                                      << "https://site.example/docs/a.html?oac=K7";
    QTest::newRow("plain kind") << "docs/a.html" << 0 << "https://site.example/docs/a.html"
                                << "https://site.example/docs/a.html?oac=K7"
                                << "https://site.example/docs/a.html";
    // Without a published path the first two links turn into a hint for the user, while
    // publishedLink() gives no text that could be taken for a link.
    QTest::newRow("not published") << "" << 1 << "Publish To Create Link"
                                   << "Publish To Create Link"
                                   << "";
}

void TestWzGraphicCollection::publishedLinks()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    TestCollection &collection = *m_collection;
    // The address ends in a slash and the path has none in front, since the expected links are the
    // two simply joined.
    collection.setSiteAddress(QStringLiteral("https://site.example/"));
    collection.setAccessCode(QStringLiteral("K7"));
    collection.metadata().publishedPath[2] = path;
    collection.metadata().linkKind[2] = kind;
    // QTEST compares with the named column of the current row.
    QTEST(collection.plainLink(2), "plain");
    QTEST(collection.accessCodeLink(2), "withCode");
    QTEST(collection.publishedLink(2), "published");
}

void TestWzGraphicCollection::linksGoToClipboardAndBrowser()
{
    TestCollection &collection = *m_collection;
    collection.setSiteAddress(QStringLiteral("https://site.example/"));
    collection.setAccessCode(QStringLiteral("K7"));
    // No link kind is set here. Copying and visiting are both expected to use the form with the
    // access code.
    collection.metadata().publishedPath[1] = QStringLiteral("p.html");
    collection.copyLinkToClipboard(1);
    QCOMPARE(
        QGuiApplication::clipboard()->text(), QStringLiteral("https://site.example/p.html?oac=K7"));
    collection.copyOACToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("K7"));
    collection.visitSite(1);
    QCOMPARE(
        m_openedUrls, QList<QUrl>({QUrl(QStringLiteral("https://site.example/p.html?oac=K7"))}));
}

void TestWzGraphicCollection::currentRecordWithoutAGraphic()
{
    const WzGraphicsDatabaseRecord record = m_collection->currentRecord();
    // With no current graphic there is nothing to read from, and the result has to equal a default
    // record.
    QCOMPARE(record, WzGraphicsDatabaseRecord());
    TestGraphic *a = m_collection->addCaption(QStringLiteral("a"));
    QCOMPARE(m_collection->currentRecord().id, a->id());
    QCOMPARE(m_collection->currentRecord().product, 2);
}

void TestWzGraphicCollection::parameterRecordsAreTakenOver()
{
    TestCollection &collection = *m_collection;
    TestGraphic *older = collection.addCaption(QStringLiteral("older"));
    TestGraphic *newer = collection.addCaption(QStringLiteral("newer"));
    TestGraphic *other = collection.addCaption(QStringLiteral("other"));
    for (TestGraphic *graphic : {older, newer})
        graphic->parameters().id = QStringLiteral("DP-SHARED1");
    // The record saved below carries the time 200, so one graphic with the same id is older than
    // it and one is newer.
    older->parameters().updated = 100;
    newer->parameters().updated = 300;
    WzGlobalParameters saved;
    saved.id = QStringLiteral("DP-SHARED1");
    saved.updated = 200;
    saved.current = QStringLiteral("$a:1:0,");
    // A graphic takes the record over when the ids match and its own time is earlier. 100 is
    // before 200, so "older" gets the text and the time; 300 is not, so "newer" keeps its own;
    // "other" has a different id.
    collection.updateAllGlobalParameters(saved);
    QCOMPARE(older->parameters().current, QStringLiteral("$a:1:0,"));
    QCOMPARE(older->parameters().updated, 200);
    // Taking over a record turns tracking on for that graphic, although tracking was not enabled
    // for the collection in this test.
    QVERIFY(older->isTracking());
    QCOMPARE(newer->parameters().current, QString());
    QVERIFY(!newer->isTracking());
    QVERIFY(other->parameters().current.isEmpty());
    QVERIFY(!other->isTracking());

    // A record without an id is never shared.
    other->parameters().id.clear();
    // A time of 0 is earlier than 200, and both ids are now empty and so equal. Only the rule
    // about missing ids can stop the record here.
    other->parameters().updated = 0;
    saved.id.clear();
    collection.updateAllGlobalParameters(saved);
    QVERIFY(!other->isTracking());
}

void TestWzGraphicCollection::inputReachesTheCurrentGraphic()
{
    TestCollection &collection = *m_collection;
    collection.resize(200, 100);
    // Input without a current graphic has to be swallowed. The counts of exactly one below also
    // show that it is not kept for a graphic added later.
    QTest::mouseClick(&collection, Qt::LeftButton);
    QTest::keyClick(&collection, Qt::Key_A);
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    TestGraphic *b = collection.addCaption(QStringLiteral("b"));
    QTest::mouseClick(&collection, Qt::LeftButton);
    QTest::keyClick(&collection, Qt::Key_A);
    // b was added last and is therefore current, so the click and the key reach it and not a.
    QCOMPARE(b->mousePressCount, 1);
    QCOMPARE(b->keyPressCount, 1);
    QCOMPARE(a->mousePressCount, 0);
}

void TestWzGraphicCollection::refreshOfAGraphicReachesTheFilmStrip()
{
    TestCollection &collection = *m_collection;
    TestGraphic *a = collection.addCaption(QStringLiteral("a"));
    QSignalSpy filmStrip(&collection, &WzGraphicCollection::updateFilmStrip);
    a->updateAll();
    QCOMPARE(filmStrip.size(), 1);
    collection.deleteWidget(a);
    // The graphic still exists, because deleteWidget() leaves the deletion to the event loop. Its
    // refresh must no longer reach the collection, so the count stays at 1.
    a->updateAll();
    QCOMPARE(filmStrip.size(), 1);
}

QTEST_MAIN(TestWzGraphicCollection)
#include "tst_wzgraphiccollection.moc"
