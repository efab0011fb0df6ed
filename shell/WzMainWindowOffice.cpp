// The main window's Office slots and operations. Products, tests and the action tables call them
// by these names; the work is the window's Office exchange part's.

#include "WzMainWindow.h"

#include "OfficeJobRequest.h"
#include "WzOfficeExchange.h"

#include <QImage>

// The job protocol

void WzMainWindow::checkModernMode()
{
    // The methods here use m_office without a null test, so the window must have its Office part
    // before any of them is called; requestTimestamp is the exception.
    m_office->checkModernMode();
}

void WzMainWindow::processModernJob()
{
    m_office->processModernJob();
}

void WzMainWindow::setIntegrationFileNames()
{
    m_office->setIntegrationFileNames();
}

// The bool is the Office part's own answer, passed back unchanged; nothing is loaded or checked
// here.
bool WzMainWindow::loadJobGraphic(bool fromLink, QString id)
{
    return m_office->loadJobGraphic(fromLink, id);
}

// Works from the request text alone through a free function, so it needs neither m_office nor a
// graphic.
double WzMainWindow::requestTimestamp(QString requestText)
{
    return officeRequestTimestamp(requestText);
}

// Answers

std::unique_ptr<QImage> WzMainWindow::gtGetLowerableImage(bool transparent)
{
    // The caller owns the returned image and must test it for null before use.
    return m_office->lowerableImage(transparent);
}

// Goes through gtGetLowerableImage, so a change there reaches callers of both names.
std::unique_ptr<QImage> WzMainWindow::getSelectedImageEncoded(bool transparent)
{
    return gtGetLowerableImage(transparent);
}

// The unnamed second argument is ignored; the word information is built from the first lowering
// value alone. writeModernModeInformation, by contrast, hands on both of its values.
QString WzMainWindow::_getModernModeWordInfo(int lowering, int)
{
    return m_office->modernModeWordInfo(lowering);
}

void WzMainWindow::writeModernModeImage(QImage *refImage)
{
    m_office->writeModernModeImage(refImage);
}

// The image argument is ignored and may be null: the SVG writer gets nothing from it, unlike
// writeModernModeImage, which passes its image on.
void WzMainWindow::writeModernModeSVG(QImage *)
{
    m_office->writeModernModeSVG();
}

void WzMainWindow::writeModernModeInformation(int lowering, int SVGlowering)
{
    m_office->writeModernModeInformation(lowering, SVGlowering);
}

void WzMainWindow::writeModernModeRedCross()
{
    m_office->writeModernModeRedCross();
}

void WzMainWindow::greenTick()
{
    m_office->greenTick();
}

void WzMainWindow::greenTickDataURL()
{
    m_office->greenTickDataURL();
}

void WzMainWindow::redCross(bool check)
{
    m_office->redCross(check);
}

// Classic OLE exchange

QString WzMainWindow::exchangeBitmapPath() const
{
    // This and the following path getters ask the Office part at each call and keep no copy here,
    // so a path that the part changes later shows up at the next call.
    return m_office->exchangeBitmapPath();
}

QString WzMainWindow::exchangeBitmapPathShared() const
{
    return m_office->exchangeBitmapPathShared();
}

QString WzMainWindow::exchangeTempBitmapPath() const
{
    return m_office->exchangeTempBitmapPath();
}

QString WzMainWindow::exchangeTempBitmapPathShared() const
{
    return m_office->exchangeTempBitmapPathShared();
}

QString WzMainWindow::exchangeFromPath() const
{
    return m_office->exchangeFromPath();
}

QString WzMainWindow::exchangeFromPathShared() const
{
    return m_office->exchangeFromPathShared();
}

void WzMainWindow::cleanOLE()
{
    m_office->cleanOLE();
}

void WzMainWindow::cleanOLEOutputFiles()
{
    m_office->cleanOLEOutputFiles();
}

void WzMainWindow::writeOLEBitmaps(bool writeBlank)
{
    m_office->writeOLEBitmaps(writeBlank);
}

void WzMainWindow::writeOLEDataFiles()
{
    m_office->writeOLEDataFiles();
}

void WzMainWindow::oleExit()
{
    m_office->oleExit();
}

void WzMainWindow::openOLEFile()
{
    m_office->openOLEFile();
}

// fileName is passed on as a non-const reference, so the Office part can replace it. A caller
// should read the variable again after the call.
bool WzMainWindow::mergeOLEConvertFiles(QString &fileName)
{
    return m_office->mergeOLEConvertFiles(fileName);
}

// Connected files

bool WzMainWindow::readInstructionFile()
{
    return m_office->readInstructionFile();
}

bool WzMainWindow::openRelatedFile(QString fileName)
{
    return m_office->openRelatedFile(fileName);
}

void WzMainWindow::connectToFile()
{
    m_office->connectToFile();
}

void WzMainWindow::openConnectedFolder()
{
    m_office->openConnectedFolder();
}

void WzMainWindow::handleConnectedProducts()
{
    m_office->handleConnectedProducts();
}
