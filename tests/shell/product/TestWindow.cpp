/*
 * Gives the main window framework the smallest product it can run with. Creation steps note their
 * names in a shared list and mostly pass on to the base builders, commands without a role in the
 * tests do nothing, and others only count. createGraphics() supplies the collection that the
 * document, parameter and new-graphic functions work on, so it has to run before a document can be
 * written or a graphic added.
 */
#include "TestWindow.h"

#include "CloudRequests.h"
#include "CollectionDocument.h"
#include "DocumentFileContents.h"
#include "ProcessValues.h"
#include "TestCollection.h"
#include "TestGraphic.h"

#include <QFileInfo>
#include <QSaveFile>

TestWindow::TestWindow(bool useScrollArea)
    : WzMainWindow(nullptr, Qt::WindowFlags(), useScrollArea)
{
    // While the base constructor runs, virtual calls do not reach this class, so the traits count
    // from here on and the title is updated once they are set.
    traits.graphicCommandsInFileMenu = true;
    traits.allOutputTargets = false;
    traits.greenTickText = QStringLiteral("Copy Graphic and Return");
    traits.onlineManualPath = QStringLiteral("/documentation/index.html?lattora.htm");
    traits.quickReferencePath = QStringLiteral("/downloads/WzL_QR.pdf");
    traits.overviewVideoPath = QStringLiteral("/videoserve.php?video=lattorapromo");
    traits.gettingStartedVideoPath = QStringLiteral("/videoserve.php?video=lattoraoverview");
    updateWindowTitle();
    // The cloud services of a test window talk to a closed port of this machine, never to the
    // maker's service.
    setCloudServiceBase(QStringLiteral("http://127.0.0.1:9"));
}

void TestWindow::createActions()
{
    calls << QStringLiteral("createActions");
    createBaseActions();
}

void TestWindow::createToolBars()
{
    calls << QStringLiteral("createToolBars");
    createBaseToolBars();
}

void TestWindow::createMenus()
{
    calls << QStringLiteral("createMenus");
    createBaseMenus(false, false);
}

// Only noted; unlike the three steps above, no base builder is called.
void TestWindow::createZoomActions()
{
    calls << QStringLiteral("createZoomActions");
}

void TestWindow::createGraphics()
{
    calls << QStringLiteral("createGraphics");
    m_collection = new TestCollection;
}

void TestWindow::refreshEntryFromGraphic()
{
}

const WzProductTraits &TestWindow::productTraits() const
{
    return traits;
}

void TestWindow::updateMainToolbar()
{
    ++toolbarUpdates;
    updateOutputTargetIcon();
}

bool TestWindow::writeDocument(QString file)
{
    // QSaveFile writes beside the target and replaces it in commit(), so a failure at any of these
    // steps leaves an existing document as it was. The window's geometry and state go into the
    // file with the collection.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !m_collection
        || !writeCollectionDocumentTo(out, *m_collection, false, {saveGeometry(), saveState(0)})
        || !out.commit())
        return false;
    // The file name and the modified mark change only after the commit, so a failed save still
    // counts as unsaved.
    setCurrentFile(file);
    setModified(false);
    return true;
}

std::unique_ptr<DocumentFileContents> TestWindow::readDocumentContents(const QString &fileName)
{
    // suffix() comes without the dot and is compared with regard to case; any other form is left
    // to the base class.
    if (QFileInfo(fileName).suffix() != documentExtension())
        return WzMainWindow::readDocumentContents(fileName);
    auto contents = std::make_unique<DocumentFileContents>();
    // A failed read gives null, so a partly filled object does not reach the caller.
    if (!readCollectionDocumentFile(fileName, *contents))
        return nullptr;
    return contents;
}

WzGlobalParameters *TestWindow::currentGlobalParameters()
{
    // Null both before createGraphics() has run and while there is no current graphic.
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    return graphic ? graphic->globalParameters() : nullptr;
}

void TestWindow::toolsPreferences()
{
}
void TestWindow::editGraphic()
{
}
void TestWindow::editSelection(WzGraphicBase *)
{
}

void TestWindow::newGraphic(WzGraphicBase *)
{
    ++newGraphicCount;
    // The graphic passed in is ignored and the new one goes to the end. Its caption lets a test
    // recognise a graphic that nothing was loaded into.
    static_cast<TestCollection *>(m_collection)->addCaption(QStringLiteral("new"));
}

void TestWindow::newCopyGraphic()
{
}
void TestWindow::cleanUp()
{
}

void TestWindow::focusInCheck()
{
    // Counted and then passed on, so the framework's own check still runs.
    ++focusInChecks;
    WzMainWindow::focusInCheck();
}
