// The main window's side of the Office exchange: the add-ins' job protocol, the answers, the
// classic OLE exchange and connected files. The add-ins and OLE containers are other programs
// that share folders with this one, so what they leave is read within bounds, only from the
// user's own files, and the paths it names are followed only where this program goes anyway.

#include "WzMainWindow.h"

#include "ClipboardFlush.h"
#include "ExchangeFileChecks.h"
#include "ExchangeFiles.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "ImageUtilities.h"
#include "OfficeAnswerText.h"
#include "OfficeHandOver.h"
#include "OfficeJobRequest.h"
#include "ParameterStore.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "WzFilmStrip.h"
#include "WzFingerPrinter.h"
#include "WzFontStyle.h"
#include "WzFontStyleDlg.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>

#include <algorithm>

namespace {

// A request may carry a graphic's data string inline; anything larger is not a request.
constexpr qint64 maximumRequestBytes = 16 * 1024 * 1024;
// Data strings handed over in the data file are bounded like the keyed text they decode to.
constexpr qint64 maximumDataFileBytes = 64 * 1024 * 1024;
constexpr qint64 maximumInstructionBytes = 64 * 1024;
// A loaded data string is longer than this; shorter texts are placeholders of the add-in.
constexpr int shortestDataString = 10;
// Conversion files are numbered with four digits.
constexpr int conversionFileLimit = 10000;
// The host of OneDrive web documents: a Filepath: there asks for the data in the image's
// alternative text.
const QString webDocumentHost = QStringLiteral("d.docs.live.net");
const QString statusFileName = QStringLiteral("WzAutoUpdateStatus.txt");

enum OleStatus
{
    NoExchange = 0,
    OleNew = 1,
    OleEdit = 2,
    OleMerging = 3,
    OleUpdate = 4,
    AutoRegenerate = 5,
    AutoShowSolutions = 6,
    AutoHideSolutions = 7,
    WordJob = 8,
    PowerPointJob = 9,
};

bool isClassicStatus(int status)
{
    return status >= OleNew && status <= AutoHideSolutions;
}

void removeAndWait(const QString &path)
{
    QFile::remove(path);
    waitForFileDeletion(path);
}

QString readRequestFile(const QString &path)
{
    bool refused = false;
    const QString text = readOwnExchangeFile(path, maximumRequestBytes, &refused);
    if (refused)
        qCWarning(wzShell) << "Office request refused:" << path;
    return text;
}

bool isWebAddress(const QString &path)
{
    return path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// An existing file or folder of this user's home, not a link.
bool isOwnEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !isPathInsideFolder(path, homeFolder()))
        return false;
    return info.isDir() || isOwnRegularFile(path);
}

} // namespace

// The job protocol

void WzMainWindow::checkModernMode()
{
    if (m_jobBusy)
        return;
    if (QFileInfo::exists(wordWorkingFilePath()) || QFileInfo::exists(powerPointWorkingPath()))
        processModernJob();
}

void WzMainWindow::resetJobState()
{
    *m_jobRequest = OfficeJobRequest();
}

QString WzMainWindow::job() const
{
    return m_jobRequest->job;
}

double WzMainWindow::jobTimestamp() const
{
    return m_jobRequest->timestamp;
}

bool WzMainWindow::jobInline() const
{
    return m_jobRequest->inlineGraphic;
}

bool WzMainWindow::jobAltEmbed() const
{
    return m_jobRequest->altEmbed;
}

QString WzMainWindow::jobFilePath() const
{
    return m_jobRequest->filePath;
}

QString WzMainWindow::jobNewParameters() const
{
    return m_jobRequest->newParameters;
}

void WzMainWindow::removeWorkingMarkers()
{
    removeAndWait(wordWorkingFilePath());
    removeAndWait(powerPointWorkingPath());
}

QStringList WzMainWindow::officeAllowedFolders() const
{
    return {tempFolder(), wordExchangeFolder(), powerPointExchangeFolder(), makerDataFolder()};
}

void WzMainWindow::setIntegrationFileNames()
{
    if (m_oleStatus == AutoRegenerate || m_oleStatus == WordJob) {
        m_integrationOutFile = wordOutPath();
        m_integrationDataFile = wordDataPath();
        m_integrationImageFile = wordImagePath();
        m_integrationSvgFile = wordSvgImagePath();
    } else if (m_oleStatus == PowerPointJob) {
        m_integrationOutFile = powerPointOutPath();
        m_integrationDataFile = powerPointDataPath();
        m_integrationImageFile = powerPointImagePath();
    }
}

void WzMainWindow::processModernJob()
{
    resetJobState();
    m_jobBusy = true;
    if (m_oleStatus == OleEdit || m_oleStatus == OleUpdate) {
        removeWorkingMarkers();
        removeAndWait(wordIntegrationFileInPath());
        removeAndWait(powerPointInPath());
        finishModernJob();
        return;
    }

    QString requestText;
    OfficeJobRequest request;
    if (QFileInfo::exists(wordWorkingFilePath()) || QFileInfo::exists(powerPointWorkingPath())) {
        if (!waitForFileCreation(wordIntegrationFileInPath()))
            waitForFileCreation(powerPointInPath());
        const QString wordRequest = readRequestFile(wordIntegrationFileInPath());
        const QString powerPointRequest = readRequestFile(powerPointInPath());
        const double wordTime = requestTimestamp(wordRequest);
        const double powerPointTime = requestTimestamp(powerPointRequest);
        const bool powerPoint = powerPointTime > wordTime;
        m_oleStatus = powerPoint ? PowerPointJob : WordJob;
        requestText = powerPoint ? powerPointRequest : wordRequest;
        setIntegrationFileNames();

        request = readOfficeJobRequest(requestText, programCode(), oleDateNow(), webDocumentHost);
        *m_jobRequest = request;
        if (!m_jobRequest->filePath.isEmpty() && !isWebAddress(m_jobRequest->filePath)
            && !isAllowedExchangePath(m_jobRequest->filePath, officeAllowedFolders(),
                {homeFolder()}, {QStringLiteral("docx"), QStringLiteral("pptx")})) {
            qCWarning(wzShell) << "Office request names a path outside the allowed folders:"
                               << m_jobRequest->filePath;
            m_jobRequest->filePath.clear();
        }
        if (m_jobRequest->job == QLatin1String("ModernNew"))
            newGraphic(nullptr);
        reservedJobHook();
        removeAndWait(wordIntegrationFileInPath());
        removeAndWait(powerPointInPath());
    }

    if (m_jobRequest->job == QLatin1String("ParamsRegen")) {
        paramsRegenJob();
        return;
    }
    if (m_jobRequest->job == QLatin1String("Reparametize")) {
        reparametizeJob();
        return;
    }
    if (m_jobRequest->job == QLatin1String("FontSelect")
        && productNumber() == molvaneProductIndex) {
        fontSelectJob();
        return;
    }

    bool loaded = false;
    if (m_jobRequest->job == QLatin1String("ModernConvert"))
        // The add-in asks for the conversion, as the paste command does: markup is converted.
        loaded = pasteClipboard();
    else if (request.fresh)
        loaded = loadJobGraphic(request.idFromLink, request.id);
    if (loaded) {
        if (m_collection && m_collection->alwaysAltEmbed)
            m_jobRequest->altEmbed = true;
        if (runLoadedGraphicJob())
            return;
    }
    finishModernJob();
}

bool WzMainWindow::loadJobGraphic(bool fromLink, QString id)
{
    if (WzGlobalParameters *parameters = currentGlobalParameters())
        parameters->clear();
    m_saveGlobalParametersAllowed = false;
    if (m_collection && !m_collection->currentGraphic())
        newGraphic(nullptr);

    if (m_jobRequest->dataLength > 0)
        waitForFileCreation(m_integrationDataFile);
    bool loaded = false;
    if (QFileInfo::exists(m_integrationDataFile)) {
        bool refused = false;
        const QString text
            = readOwnExchangeFile(m_integrationDataFile, maximumDataFileBytes, &refused);
        if (refused)
            qCWarning(wzShell) << "Office data file refused:" << m_integrationDataFile;
        if (text.size() > shortestDataString)
            loaded = loadDataStringToCurrent(text);
        WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
        qCDebug(wzShell) << "Loaded" << (graphic ? graphic->id() : QString()) << "from"
                         << m_integrationDataFile;
        removeAndWait(m_integrationDataFile);
    }
    if (m_jobRequest->data.size() > shortestDataString)
        loaded = loadDataStringToCurrent(m_jobRequest->data);
    if (!loaded) {
        if (fromLink) {
            loaded = loadFromClipCompressedID(id);
            // The document keeps a copy of each graphic: a link whose graphic this library has
            // not seen is found there. The path was checked when the request was read.
            if (!loaded && !m_jobRequest->filePath.isEmpty()) {
                extractSVGDataFromWordFile(m_jobRequest->filePath, id);
                loaded = loadFromClipCompressedID(id);
            }
        } else {
            loaded = loadFromClipID(id);
        }
        qCDebug(wzShell) << "Loading data from id";
    }
    return loaded;
}

double WzMainWindow::requestTimestamp(QString requestText)
{
    return officeRequestTimestamp(requestText);
}

bool WzMainWindow::runLoadedGraphicJob()
{
    if (m_jobRequest->job == QLatin1String("ParamsNew")) {
        paramsNewJob();
        return false;
    }
    if (m_jobRequest->job == QLatin1String("ModernConvert")) {
        updateGlobalParametersFromDatabase();
        update();
        qCDebug(wzShell) << "ModernConvert GreenTicking";
        greenTick();
    } else if (m_jobRequest->job == QLatin1String("ParamsUpdate")) {
        qCDebug(wzShell) << "UPDATING PARAMETERS";
        m_saveGlobalParametersAllowed = false;
        updateGlobalParametersFromDatabase();
        m_saveGlobalParametersAllowed = true;
        update();
        greenTick();
    } else if (m_jobRequest->job == QLatin1String("ParamsSave")) {
        WzGlobalParameters *parameters = currentGlobalParameters();
        qCDebug(wzShell) << "SAVING PARAMETERS for" << (parameters ? parameters->id : QString());
        m_saveGlobalParametersAllowed = true;
        if (parameters && m_parameterStore)
            m_parameterStore->insertRecord(*parameters);
        greenTick();
    } else if (m_jobRequest->job == QLatin1String("FontChange")) {
        qCDebug(wzShell) << "FontChange Now";
        WzFontStyle style;
        style.fromString(m_jobRequest->newParameters);
        applyFontStyle(style);
        update();
        greenTick();
    }
    return false;
}

void WzMainWindow::paramsNewJob()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    WzGlobalParameters *graphicParameters = graphic ? graphic->globalParameters() : nullptr;
    if (!m_jobRequest->newParameters.isEmpty() && graphicParameters) {
        graphicParameters->setId(m_jobRequest->newParameters);
        WzGlobalParameters *current = currentGlobalParameters();
        if (current && m_parameterStore) {
            m_globalParameters = m_parameterStore->getRecord(current->id);
            m_globalParameters.reevaluate(true);
        }
        if (!m_globalParameters.id.isEmpty() && current) {
            *current = m_globalParameters;
            m_collection->updateGlobalParametersHelper();
        }
    }
    updateGlobalParametersFromDatabase();
    m_saveGlobalParametersAllowed = true;
    update();
    greenTick();
}

void WzMainWindow::paramsRegenJob()
{
    m_saveGlobalParametersAllowed = false;
    const QString id = m_jobRequest->newParameters;
    if (!id.isEmpty() && m_parameterStore) {
        m_globalParameters = m_parameterStore->getRecord(id);
        if (m_globalParameters.id != id) {
            m_globalParameters.setId(id);
            m_globalParameters.updated = -1;
            m_parameterStore->updateRecord(m_globalParameters);
            m_saveGlobalParametersAllowed = false;
        } else {
            m_globalParameters.updated = 0;
            m_globalParameters.regenerateIfDue();
            m_globalParameters.reevaluate(true);
            m_globalParameters.markUpdated();
            m_parameterStore->updateRecord(m_globalParameters);
            m_saveGlobalParametersAllowed = true;
        }
    }
    update();
    redCross(false);
}

void WzMainWindow::reparametizeJob()
{
    const QString id = m_jobRequest->newParameters;
    if (!id.isEmpty() && m_parameterStore) {
        WzGlobalParameters *current = currentGlobalParameters();
        if (!m_parameterStore->hasRecord(id) && current)
            m_parameterStore->insertRecord(*current);
        m_globalParameters = m_parameterStore->getRecord(id);
        m_globalParameters.updated = 0;
        m_globalParameters.newId();
        m_globalParameters.regenerateIfDue();
        m_globalParameters.reevaluate(true);
        m_globalParameters.markUpdated();
        m_parameterStore->insertRecord(m_globalParameters);
    }
    update();
    lower();
    writeAnswerFile(
        m_integrationOutFile, reparametizeAnswerText(m_globalParameters.id, oleDateNow()));
    waitForFileCreation(m_integrationOutFile);
    writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
    removeWorkingMarkers();
    m_oleStatus = NoExchange;
    if (m_collection)
        m_collection->setTracking(false);
    m_jobBusy = false;
}

void WzMainWindow::fontSelectJob()
{
    QString answer;
    {
        WzFontStyleDlg dialog(this);
        dialog.setSettingsPath(commonSettingsPath());
        dialog.regenButtons();
        dialog.showApplyOptions();
        if (runDialog(dialog) == QDialog::Accepted)
            answer = QStringLiteral("Font:") + dialog.chosenStyle().toString();
    }
    lower();
    writeAnswerFile(m_integrationOutFile, answer);
    waitForFileCreation(m_integrationOutFile);
    writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
    removeWorkingMarkers();
    m_oleStatus = NoExchange;
    if (m_collection)
        m_collection->setTracking(false);
    m_jobBusy = false;
    redCross(false);
}

void WzMainWindow::finishModernJob()
{
    m_saveGlobalParametersAllowed = true;
    updateGlobalParametersFromDatabase();
    refreshEntryFromGraphic();
    if (m_jobRequest->job == QLatin1String("Edit")) {
        activateWindow();
        raise();
    }
}

// Answers

std::unique_ptr<QImage> WzMainWindow::gtGetLowerableImage(bool transparent)
{
    if (!m_collection || !m_collection->currentGraphic())
        return nullptr;
    int dpi = m_collection->useHighResolution ? m_collection->highExportDpi()
                                              : m_collection->normalExportDpi();
    return m_collection->renderCurrentImage(dpi, !transparent, true);
}

std::unique_ptr<QImage> WzMainWindow::getSelectedImageEncoded(bool transparent)
{
    return gtGetLowerableImage(transparent);
}

QString WzMainWindow::_getModernModeWordInfo(int lowering, int)
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    OfficeAnswerInfo info;
    info.productCode = programCode();
    info.inlineGraphic = m_jobRequest->inlineGraphic;
    info.lowering = lowering;
    info.left = m_jobRequest->left;
    info.top = m_jobRequest->top;
    info.wrap = m_jobRequest->wrap;
    info.widthRelative = m_jobRequest->widthRelative;
    info.heightRelative = m_jobRequest->heightRelative;
    info.timestamp = oleDateNow();
    info.useSvg = m_collection && m_collection->svgRurivArur;
    info.altEmbed = m_jobRequest->altEmbed;
    if (graphic) {
        info.graphicId = graphic->id();
        info.widthMm = graphic->widthMm();
        info.heightMm = graphic->heightMm();
        const WzGlobalParameters *parameters = graphic->globalParameters();
        if (parameters && parameters->hasVariations())
            info.parametersId = parameters->id;
        info.hyperlink = graphic->link();
        info.description = graphic->objectDescription();
    }
    return officeInformationText(info);
}

void WzMainWindow::writeModernModeImage(QImage *refImage)
{
    // Classic exchanges that no add-in waits for have no answer files.
    if (m_integrationImageFile.isEmpty())
        return;
    if (!refImage || refImage->isNull()) {
        QFile::remove(m_integrationImageFile);
        return;
    }
    if (!refImage->save(m_integrationImageFile, "png")) {
        qCWarning(wzShell) << "Office answer image could not be written:" << m_integrationImageFile;
        m_answerWriteFailed = true;
        return;
    }
    waitForFileCreation(m_integrationImageFile);
}

void WzMainWindow::writeModernModeSVG(QImage *)
{
    if (!m_collection || !m_collection->svgRurivArur || m_integrationSvgFile.isEmpty())
        return;
    if (!m_collection->writeSvgFile(m_integrationSvgFile, true, 0)) {
        qCWarning(wzShell) << "Office answer SVG could not be written:" << m_integrationSvgFile;
        m_answerWriteFailed = true;
        return;
    }
    waitForFileCreation(m_integrationSvgFile);
}

void WzMainWindow::writeModernModeInformation(int lowering, int SVGlowering)
{
    if (m_integrationOutFile.isEmpty())
        return;
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!writeAnswerFile(m_integrationOutFile, _getModernModeWordInfo(lowering, SVGlowering)))
        m_answerWriteFailed = true;
    if (!writeAnswerFile(m_integrationDataFile, graphic ? graphic->toDataString() : QString()))
        m_answerWriteFailed = true;
    waitForFileCreation(m_integrationOutFile);
    waitForFileCreation(m_integrationDataFile);
}

void WzMainWindow::writeModernModeRedCross()
{
    writeAnswerFile(m_integrationOutFile, redCrossAnswer);
    waitForFileCreation(m_integrationOutFile);
}

void WzMainWindow::greenTick()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (graphic)
        graphic->createNewID();
    saveGlobalParameters();
    if (m_collection) {
        const QSettings settings;
        m_collection->setViewZoom(
            settings.value(QStringLiteral("BaseDoc/viewZoom"), 1.5).toDouble());
    }
    if (graphic && graphic->graphicRectangle().width() == 0)
        graphic->setGraphicRect(QRect(0, 0, 1000, 1000));

    m_answerWriteFailed = false;
    if (graphic) {
        const QRect savedRect = graphic->graphicRectangle();
        const std::unique_ptr<QImage> opaque = gtGetLowerableImage(false);
        graphic->setGraphicRect(savedRect);
        const std::unique_ptr<QImage> transparent = gtGetLowerableImage(true);
        const int lowering = qRound(graphic->lowering());
        if (opaque && !opaque->isNull())
            graphic->fillThumbFromImage(*opaque);

        switch (m_oleStatus) {
        case NoExchange:
            if (opaque && !opaque->isNull())
                QGuiApplication::clipboard()->setImage(*opaque);
            writeModernModeImage(transparent.get());
            saveSelectedLocal();
            handleConnectedProducts();
            break;
        case WordJob:
        case PowerPointJob:
            writeModernModeImage(transparent.get());
            writeModernModeSVG(transparent.get());
            saveSelectedLocal();
            writeModernModeInformation(lowering, qRound(graphic->lowering()));
            if (m_answerWriteFailed) {
                qCWarning(wzShell) << "Office job answered REDCROSS: its answer files could not "
                                      "be written";
                writeModernModeRedCross();
                writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
            }
            break;
        default:
            saveLoweringInformation();
            saveSelectedLocal();
            writeOLEBitmaps(false);
            writeOLEDataFiles();
            writeModernModeImage(transparent.get());
            writeModernModeSVG(transparent.get());
            writeModernModeInformation(lowering, qRound(graphic->lowering()));
            // The automatic update finishes the exchange itself.
            if (m_oleStatus == AutoRegenerate)
                return;
            break;
        }
    }

    if (!QGuiApplication::clipboard()->text().isEmpty())
        flushClipboardToSystem();
    cleanRecoverySaveFile();
    updateWindowTitle();
    m_jobBusy = false;
    removeWorkingMarkers();
    if (m_oleStatus != OleUpdate)
        sync();
    if (m_oleStatus == OleNew || m_oleStatus == OleEdit) {
        oleExit();
        return;
    }
    lower();
    if (m_oleStatus == WordJob)
        m_oleStatus = NoExchange;
}

void WzMainWindow::greenTickDataURL()
{
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr) {
        graphic->createNewID();
        const std::unique_ptr<QImage> image = gtGetLowerableImage(false);
        if (image && !image->isNull()) {
            graphic->fillThumbFromImage(*image);
            const QImage small = image->scaled(int(image->width() * 0.3),
                int(image->height() * 0.3), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QGuiApplication::clipboard()->setText(htmlImageTag(small, graphic->id()));
        }
        saveSelectedLocal();
    }
    lower();
    sync();
}

void WzMainWindow::redCross(bool check)
{
    if (check) {
        const UserNotice notice {QMessageBox::Question, QStringLiteral("Unsaved Changes"),
            QStringLiteral("Discard your changes and return?"),
            QMessageBox::Cancel | QMessageBox::Ok, QMessageBox::NoButton};
        if (notifyUser(this, notice) != QMessageBox::Ok)
            return;
    }
    m_jobBusy = false;
    if (m_collection)
        m_collection->setTracking(false);
    if (m_oleStatus == NoExchange) {
        lower();
    } else if (m_oleStatus == WordJob || m_oleStatus == PowerPointJob) {
        writeModernModeRedCross();
        lower();
        writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
        m_oleStatus = NoExchange;
    } else if (isClassicStatus(m_oleStatus)) {
        classicRedCross();
    }
    removeWorkingMarkers();
}

void WzMainWindow::classicRedCross()
{
    struct Step
    {
        QString writePath;
        QString renameTo;
    };
    const Step steps[] = {
        {exchangeFromPath(), QString()},
        {exchangeTempBitmapPath(), exchangeBitmapPath()},
        {exchangeFromPathShared(), QString()},
        {exchangeTempBitmapPathShared(), exchangeBitmapPathShared()},
    };
    for (const Step &step : steps) {
        QFile file(step.writePath);
        if (!file.open(QIODevice::WriteOnly)) {
            qCWarning(wzShell) << "OLE exchange file could not be written:" << step.writePath;
            break;
        }
        file.write("noupdate");
        file.close();
        if (!step.renameTo.isEmpty()) {
            QFile::remove(step.renameTo);
            QFile::rename(step.writePath, step.renameTo);
        }
    }
    oleExit();
}

// Classic OLE exchange

QString WzMainWindow::exchangeBitmapPath() const
{
    return productBitmapPath(productNumber());
}

QString WzMainWindow::exchangeBitmapPathShared() const
{
    return productBitmapPathInDataFolder(productNumber());
}

QString WzMainWindow::exchangeTempBitmapPath() const
{
    return productTempBitmapPath(productNumber());
}

QString WzMainWindow::exchangeTempBitmapPathShared() const
{
    return productTempBitmapPathInDataFolder(productNumber());
}

QString WzMainWindow::exchangeFromPath() const
{
    return productFromPath(productNumber());
}

QString WzMainWindow::exchangeFromPathShared() const
{
    return productFromPathInDataFolder(productNumber());
}

void WzMainWindow::cleanOLE()
{
    const int product = productNumber();
    for (const QString &path : {productBitmapPath(product), productTempBitmapPath(product),
             productToPath(product), productFromPath(product),
             productBitmapPathInDataFolder(product), productTempBitmapPathInDataFolder(product),
             productToPathInDataFolder(product), productFromPathInDataFolder(product)})
        QFile::remove(path);
}

void WzMainWindow::cleanOLEOutputFiles()
{
    for (const QString &path : {exchangeBitmapPath(), exchangeTempBitmapPath(), exchangeFromPath(),
             exchangeBitmapPathShared(), exchangeTempBitmapPathShared(), exchangeFromPathShared()})
        QFile::remove(path);
}

void WzMainWindow::writeOLEBitmaps(bool writeBlank)
{
    QFile::remove(exchangeBitmapPath());
    QFile::remove(exchangeBitmapPathShared());
    if (m_collection)
        m_collection->setScale(2540.0 / screenDpi());
    const QString temporary = exchangeTempBitmapPath();
    if (writeBlank)
        QImage().save(temporary, "bmp");
    else if (m_collection)
        m_collection->exportImage(temporary, QStringLiteral("bmp"), true, true, false);
    // Readers of the .bmp files never see a bitmap that is still being written.
    QFile::remove(exchangeTempBitmapPathShared());
    QFile::copy(temporary, exchangeTempBitmapPathShared());
    QFile::rename(temporary, exchangeBitmapPath());
    QFile::rename(exchangeTempBitmapPathShared(), exchangeBitmapPathShared());
}

void WzMainWindow::writeOLEDataFiles()
{
    setCurrentFile(exchangeFromPath());
    fileSave();
    setCurrentFile(exchangeFromPathShared());
    fileSave();
}

void WzMainWindow::oleExit()
{
    QFile::remove(wordRunningPath());
    hide();
    sleepMs(1000);
    exitProcess(0);
}

void WzMainWindow::writeAutoUpdateDone()
{
    saveTextFile(tempFolder() + statusFileName, QStringLiteral("Done"));
}

void WzMainWindow::saveAsOLEDocument()
{
    // Without a document named on the command line there is nothing to save under: asking for a
    // name would stop a start that no user may be watching.
    if (m_commandArgument2.isEmpty())
        return;
    setCurrentFile(m_commandArgument2);
    fileSave();
}

void WzMainWindow::loadOLEDocument()
{
    m_saveGlobalParametersAllowed = false;
    loadDocumentFile(m_commandArgument2, false);
}

void WzMainWindow::openOLEFile()
{
    const QString statusPath = tempFolder() + statusFileName;
    if (QFileInfo::exists(statusPath)) {
        const QString status = readOwnExchangeFile(statusPath, maximumInstructionBytes);
        if (status.contains(QLatin1String("Regenerate"), Qt::CaseInsensitive)) {
            m_oleStatus = AutoRegenerate;
            setIntegrationFileNames();
        }
        if (status.contains(QLatin1String("ShowSolutions"), Qt::CaseInsensitive))
            m_oleStatus = AutoShowSolutions;
        if (status.contains(QLatin1String("HideSolutions"), Qt::CaseInsensitive))
            m_oleStatus = AutoHideSolutions;
    }

    const bool objectExists
        = (!m_commandArgument2.isEmpty() && QFileInfo::exists(m_commandArgument2))
        || (!m_commandArgument3.isEmpty() && QFileInfo::exists(m_commandArgument3));
    if (!objectExists) {
        if (m_oleStatus == AutoRegenerate) {
            QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            fileNew();
            saveAsOLEDocument();
            writeOLEBitmaps(true);
            writeOLEDataFiles();
            writeModernModeImage(&blank);
            writeModernModeSVG(&blank);
            writeModernModeInformation(0, 0);
            writeAutoUpdateDone();
            oleExit();
        } else {
            writeAutoUpdateDone();
            fileNew();
            saveAsOLEDocument();
            restoreGeometry(QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
        }
    } else {
        switch (m_oleStatus) {
        case OleEdit:
            QFile::remove(tempFolder() + programCode() + QStringLiteral("DBExtract.ini"));
            QFile::remove(tempFolder() + programCode() + QStringLiteral("DBExtractFinished.ini"));
            loadOLEDocument();
            m_saveGlobalParametersAllowed = true;
            show();
            break;
        case OleUpdate:
            loadOLEDocument();
            greenTick();
            oleExit();
            break;
        case AutoRegenerate:
            loadOLEDocument();
            documentLoadedHook();
            m_saveGlobalParametersAllowed = true;
            autoRegenerateGlobalParameters();
            greenTick();
            QFile::remove(statusPath);
            writeAutoUpdateDone();
            oleExit();
            break;
        case AutoShowSolutions:
        case AutoHideSolutions:
            loadOLEDocument();
            m_saveGlobalParametersAllowed = true;
            showSolutions(m_oleStatus == AutoShowSolutions);
            update();
            greenTick();
            writeAutoUpdateDone();
            oleExit();
            break;
        default:
            break;
        }
    }
    setSaveOnChange(true);
    m_saveGlobalParametersAllowed = true;
}

bool WzMainWindow::mergeOLEConvertFiles(QString &fileName)
{
    const int savedStatus = m_oleStatus;
    m_oleStatus = OleMerging;
    const QString stem = fileName + programCode();
    if (!QFileInfo::exists(stem + QStringLiteral("0000.temp"))) {
        m_oleStatus = savedStatus;
        return false;
    }
    for (int n = 0; n < conversionFileLimit; ++n) {
        const QString name = stem + QStringLiteral("%1.temp").arg(n, 4, 10, QLatin1Char('0'));
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            break;
        file.close();
        mergeFile(name, false);
        QFile::remove(name);
    }
    reconnectGraphics(saveGeometry());
    if (m_collection)
        m_collection->repaint();
    writeDocument(fileName + QLatin1Char('.') + programCode());
    m_oleStatus = savedStatus;
    return true;
}

// Connected files

bool WzMainWindow::readInstructionFile()
{
    const QString folder = tempFolder();
    if (folder.isEmpty())
        return false;
    const QString path = folder + programCode() + QStringLiteral("2011.dat");
    bool refused = false;
    const QString text = readOwnExchangeFile(path, maximumInstructionBytes, &refused);
    if (!QFileInfo::exists(path) || refused) {
        qCDebug(wzShell) << "FAILED to open instruction file " + path;
        QFile::remove(path);
        return false;
    }
    qCDebug(wzShell) << "Opened instruction file " + path;
    const QString line = text.section(QLatin1Char('\n'), 0, 0);
    QFile::remove(path);

    // The file to connect to is where the program saves at every change: it must be one of the
    // program's documents or lie in the exchange folders.
    QString plain = line;
    plain.remove(QLatin1Char('\n'));
    plain.remove(QLatin1Char('\r'));
    QString name = plain;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + programCode();
    const QStringList folders = officeAllowedFolders();
    const bool plainAllowed = plain.isEmpty() || plain == name
        || std::any_of(folders.begin(), folders.end(),
            [&](const QString &f) { return isPathInsideFolder(plain, f); })
        || isOwnEntry(plain);
    if (!plain.isEmpty()
        && (!plainAllowed
            || !isAllowedExchangePath(
                name, folders, {homeFolder()}, {programCode(), documentExtension()}))) {
        qCWarning(wzShell) << "Instruction file names a path outside the allowed folders:" << plain;
        return false;
    }
    return openRelatedFile(line);
}

bool WzMainWindow::openRelatedFile(QString fileName)
{
    if (fileName.isEmpty())
        return true;
    QString plain = fileName;
    plain.remove(QLatin1Char('\n'));
    m_connectedFile = plain;
    QString name = plain;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + programCode();
    if (!QFileInfo::exists(plain)) {
        qCDebug(wzShell).noquote()
            << tr("Unable to connect to %1.  The file was not found.").arg(plain);
        return false;
    }
    fileClose();
    setCurrentFile(QString());
    if (QFileInfo::exists(name)) {
        fileClose();
        setCurrentFile(QString());
        cleanUp();
        deleteAllGraphics(m_collection);
        if (m_collection)
            m_collection->repaint();
        if (m_filmStrip)
            m_filmStrip->clear();
        updateFilmStrip();
        loadDocumentFile(name, false);
        mergeOLEConvertFiles(plain);
        updateFilmStrip();
        connectCollection();
        WzFingerPrinter fingerPrinter(m_collection);
        fingerPrinter.process();
    } else {
        fileNewEmpty();
        if (!mergeOLEConvertFiles(plain))
            fileNew();
        setCurrentFile(name);
        fileSave();
        updateFilmStrip();
    }
    return true;
}

void WzMainWindow::connectToFile()
{
    if (!maybeSave())
        return;
    if (QAction *action = m_connectMenu ? m_connectMenu->defaultAction() : nullptr)
        action->trigger();
}

void WzMainWindow::openConnectedFolder()
{
    if (m_outputTarget == OutputTarget::none) {
        beepAtUser();
        return;
    }
    showInExplorer(m_connectedFile);
}

void WzMainWindow::handleConnectedProducts()
{
    switch (m_outputTarget) {
    case OutputTarget::powerPoint:
        powerPointInsertImageScript();
        break;
    case OutputTarget::pages:
        pagesPasteScript();
        break;
    case OutputTarget::keynote:
        keynotePasteScript();
        break;
    default:
        break;
    }
}
