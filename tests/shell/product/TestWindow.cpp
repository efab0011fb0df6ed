#include "TestWindow.h"

#include "TestCollection.h"

TestWindow::TestWindow(bool useScrollArea)
    : WzMainWindow(nullptr, Qt::WindowFlags(), useScrollArea)
{
    traits.graphicCommandsInFileMenu = true;
    traits.allOutputTargets = false;
    traits.greenTickText = QStringLiteral("Copy Graphic and Return");
    traits.onlineManualPath = QStringLiteral("/documentation/index.html?lattora.htm");
    traits.quickReferencePath = QStringLiteral("/downloads/WzL_QR.pdf");
    traits.overviewVideoPath = QStringLiteral("/videoserve.php?video=lattorapromo");
    traits.gettingStartedVideoPath = QStringLiteral("/videoserve.php?video=lattoraoverview");
    updateWindowTitle();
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
    updateOutputTargetIcon();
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
    static_cast<TestCollection *>(m_collection)->addCaption(QStringLiteral("new"));
}

void TestWindow::newCopyGraphic()
{
}
void TestWindow::cleanUp()
{
}
