// The add-ins and OLE containers are other programs that share folders with this one, so what
// they leave is read within bounds, only from the user's own files, and the paths it names are
// followed only where this program goes anyway.

#include "WzOfficeExchange.h"

#include "ClipboardFlush.h"
#include "ExchangeFileChecks.h"
#include "ExchangeFiles.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "ImageUtilities.h"
#include "OfficeAnswerText.h"
#include "OfficeHandOver.h"
#include "OfficeJobRequest.h"
#include "OfficeScripts.h"
#include "OleStatus.h"
#include "ParameterStore.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzFilmStrip.h"
#include "WzFingerPrinter.h"
#include "WzFontStyle.h"
#include "WzFontStyleDlg.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"
#include "WzParameterCommands.h"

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
// Shared cap for the status file read in openOLEFile() and the instruction file read in
// readInstructionFile().
constexpr qint64 maximumInstructionBytes = 64 * 1024;
// A loaded data string is longer than this; shorter texts are placeholders of the add-in.
constexpr int shortestDataString = 10;
// Conversion files are numbered with four digits.
constexpr int conversionFileLimit = 10000;
// The host of OneDrive web documents: a Filepath: there asks for the data in the image's
// alternative text.
const QString webDocumentHost = QStringLiteral("d.docs.live.net");
// Carries messages both ways: openOLEFile() looks for an order in it, and writeAutoUpdateDone()
// overwrites it with the reply.
const QString statusFileName = QStringLiteral("WzAutoUpdateStatus.txt");

// Relies on the numeric order of the OleStatus values. A value added between these two counts as
// classic, and redCross() then answers it through classicRedCross(), which ends the program.
bool isClassicStatus(int status)
{
    return status >= OleStatus::oleNew && status <= OleStatus::autoHideSolutions;
}

// Waits for the file to vanish, because the polling and the job code take the mere existence of
// these files as a signal.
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

// Such addresses are exempt from the local folder check in processModernJob().
bool isWebAddress(const QString &path)
{
    return path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// An existing file or folder of this user's home, not a link.
bool isOwnEntry(const QString &path)
{
    const QFileInfo info(path);
    // The link test comes first, since isDir() follows links and would accept a link to a folder
    // elsewhere.
    if (info.isSymLink() || !isPathInsideFolder(path, homeFolder()))
        return false;
    return info.isDir() || isOwnRegularFile(path);
}

} // namespace

WzOfficeExchange::WzOfficeExchange(WzMainWindow &window)
    : m_window(window)
{
}

WzGraphicCollection *WzOfficeExchange::collection() const
{
    // May be null; the callers here test it before use.
    return m_window.collection();
}

// The job protocol

void WzOfficeExchange::startPolling()
{
    // The timer calls the window's slot by name, so renaming that slot breaks the polling only at
    // run time. Call this once: a second call would add a second connection and run the check
    // twice per tick.
    QObject::connect(
        &m_window.m_officeJobTimer, SIGNAL(timeout()), &m_window, SLOT(checkModernMode()));
    m_window.m_officeJobTimer.start(500);
}

void WzOfficeExchange::checkModernMode()
{
    // The timer keeps ticking every half second while a job is open. The flag is set in
    // processModernJob() and cleared by whatever ends the job, so an open edit is not restarted by
    // its own marker file.
    if (m_jobBusy)
        return;
    if (QFileInfo::exists(wordWorkingFilePath()) || QFileInfo::exists(powerPointWorkingPath()))
        processModernJob();
}

void WzOfficeExchange::resetJobState()
{
    // Only the request is cleared; the answer file names stay until setIntegrationFileNames() sets
    // others.
    m_jobRequest = OfficeJobRequest();
}

// The markers are what checkModernMode() looks for. A job that ended without removing them would
// be started again at the next tick once the busy flag is clear.
void WzOfficeExchange::removeWorkingMarkers()
{
    removeAndWait(wordWorkingFilePath());
    removeAndWait(powerPointWorkingPath());
}

QStringList WzOfficeExchange::officeAllowedFolders() const
{
    // Used for the document path in an add-in's request and for the file named in the instruction
    // file, so a folder added here widens both.
    return {tempFolder(), wordExchangeFolder(), powerPointExchangeFolder(), makerDataFolder()};
}

// Reads m_oleStatus, so the status must be set first. Automatic regeneration answers through
// Word's files. Other statuses leave the names unchanged, and a name that is still empty makes the
// matching write function do nothing.
void WzOfficeExchange::setIntegrationFileNames()
{
    if (m_window.m_oleStatus == OleStatus::autoRegenerate
        || m_window.m_oleStatus == OleStatus::wordJob) {
        m_integrationOutFile = wordOutPath();
        m_integrationDataFile = wordDataPath();
        m_integrationImageFile = wordImagePath();
        m_integrationSvgFile = wordSvgImagePath();
    } else if (m_window.m_oleStatus == OleStatus::powerPointJob) {
        m_integrationOutFile = powerPointOutPath();
        m_integrationDataFile = powerPointDataPath();
        m_integrationImageFile = powerPointImagePath();
    }
}

// Runs one add-in job: reads the newer request, then either hands over to a job that answers by
// itself and returns, or loads the graphic, runs what the job asks for and calls
// finishModernJob(). A job that only opens the graphic stays busy until greenTick() or redCross()
// ends it.
void WzOfficeExchange::processModernJob()
{
    resetJobState();
    m_jobBusy = true;
    // While an OLE object is being edited or updated the add-in's request is dropped: its markers
    // and request files are deleted so that the status and the open graphic are not replaced.
    if (m_window.m_oleStatus == OleStatus::oleEdit
        || m_window.m_oleStatus == OleStatus::oleUpdate) {
        removeWorkingMarkers();
        removeAndWait(wordIntegrationFileInPath());
        removeAndWait(powerPointInPath());
        finishModernJob();
        return;
    }

    QString requestText;
    OfficeJobRequest request;
    if (QFileInfo::exists(wordWorkingFilePath()) || QFileInfo::exists(powerPointWorkingPath())) {
        // The marker may appear before the request file. PowerPoint's file is waited for only when
        // Word's did not come.
        if (!waitForFileCreation(wordIntegrationFileInPath()))
            waitForFileCreation(powerPointInPath());
        const QString wordRequest = readRequestFile(wordIntegrationFileInPath());
        const QString powerPointRequest = readRequestFile(powerPointInPath());
        const double wordTime = officeRequestTimestamp(wordRequest);
        const double powerPointTime = officeRequestTimestamp(powerPointRequest);
        // The later stamp wins and a tie goes to Word. A missing request has the stamp 0, so a
        // Word request stamped 45000.5 beats an absent PowerPoint one.
        const bool powerPoint = powerPointTime > wordTime;
        m_window.m_oleStatus = powerPoint ? OleStatus::powerPointJob : OleStatus::wordJob;
        requestText = powerPoint ? powerPointRequest : wordRequest;
        // Must follow the status set just above, which selects the names.
        setIntegrationFileNames();

        request = readOfficeJobRequest(requestText, programCode(), oleDateNow(), webDocumentHost);
        m_jobRequest = request;
        // A local path must be a ".docx" or ".pptx" in the exchange folders or the home folder.
        // Otherwise only the path is cleared and the job goes on; loadJobGraphic() then cannot
        // look the graphic up in the document.
        if (!m_jobRequest.filePath.isEmpty() && !isWebAddress(m_jobRequest.filePath)
            && !isAllowedExchangePath(m_jobRequest.filePath, officeAllowedFolders(), {homeFolder()},
                {QStringLiteral("docx"), QStringLiteral("pptx")})) {
            qCWarning(wzShell) << "Office request names a path outside the allowed folders:"
                               << m_jobRequest.filePath;
            m_jobRequest.filePath.clear();
        }
        if (m_jobRequest.job == QLatin1String("ModernNew"))
            m_window.newGraphic(nullptr);
        m_window.reservedJobHook();
        // Everything needed is in memory by now, so both request files go and cannot be read again
        // by the next job.
        removeAndWait(wordIntegrationFileInPath());
        removeAndWait(powerPointInPath());
    }

    // This job and the next two return without loading a graphic and bring their own ending, so
    // finishModernJob() is not called for them.
    if (m_jobRequest.job == QLatin1String("ParamsRegen")) {
        paramsRegenJob();
        return;
    }
    if (m_jobRequest.job == QLatin1String("Reparametize")) {
        reparametizeJob();
        return;
    }
    // Only one product answers this job; in the others it goes on like a job without special
    // handling.
    if (m_jobRequest.job == QLatin1String("FontSelect") && productNumber() == molvaneProductIndex) {
        fontSelectJob();
        return;
    }

    bool loaded = false;
    // The conversion takes its input from the clipboard and does not depend on the request being
    // fresh. Every other job reaching this point loads a graphic only from a fresh request.
    if (m_jobRequest.job == QLatin1String("ModernConvert"))
        // The add-in asks for the conversion, as the paste command does: markup is converted.
        loaded = m_window.pasteClipboard();
    else if (request.fresh)
        loaded = loadJobGraphic(request.idFromLink, request.id);
    if (loaded) {
        // The collection's own setting can switch this on, but never off, for a request.
        if (collection() && collection()->alwaysAltEmbed)
            m_jobRequest.altEmbed = true;
        if (runLoadedGraphicJob())
            return;
    }
    finishModernJob();
}

// Tries the sources in turn: the data file, then data inside the request, then the library by id.
// Data in the request is tried even when the file has loaded, and its result then decides. The id
// is used only when neither gave a graphic.
bool WzOfficeExchange::loadJobGraphic(bool fromLink, const QString &id)
{
    if (WzGlobalParameters *parameters = m_window.currentGlobalParameters())
        parameters->clear();
    // Saving stays off while a foreign graphic is loaded; finishModernJob() turns it on again at
    // the latest.
    m_window.setSaveGlobalParametersAllowed(false);
    if (collection() && !collection()->currentGraphic())
        m_window.newGraphic(nullptr);

    // The wait is made only when the request announces data, so a job without it is not delayed. A
    // data file that happens to exist is read either way.
    if (m_jobRequest.dataLength > 0)
        waitForFileCreation(m_integrationDataFile);
    bool loaded = false;
    if (QFileInfo::exists(m_integrationDataFile)) {
        bool refused = false;
        const QString text
            = readOwnExchangeFile(m_integrationDataFile, maximumDataFileBytes, &refused);
        if (refused)
            qCWarning(wzShell) << "Office data file refused:" << m_integrationDataFile;
        // A text of up to 10 characters is ignored, such as the single space this program itself
        // writes as a placeholder.
        if (text.size() > shortestDataString)
            loaded = m_window.loadDataStringToCurrent(text);
        WzGraphicBase *graphic = collection() ? collection()->currentGraphic() : nullptr;
        qCDebug(wzShell) << "Loaded" << (graphic ? graphic->id() : QString()) << "from"
                         << m_integrationDataFile;
        // Removed after reading, so that the existence test of the next job does not find this
        // job's data.
        removeAndWait(m_integrationDataFile);
    }
    if (m_jobRequest.data.size() > shortestDataString)
        loaded = m_window.loadDataStringToCurrent(m_jobRequest.data);
    if (!loaded) {
        if (fromLink) {
            loaded = m_window.loadFromClipCompressedID(id);
            // The document keeps a copy of each graphic: a link whose graphic this library has
            // not seen is found there. The path was checked when the request was read.
            if (!loaded && !m_jobRequest.filePath.isEmpty()) {
                m_window.extractSVGDataFromWordFile(m_jobRequest.filePath, id);
                loaded = m_window.loadFromClipCompressedID(id);
            }
        } else {
            loaded = m_window.loadFromClipID(id);
        }
        qCDebug(wzShell) << "Loading data from id";
    }
    return loaded;
}

// Returns false on every path, so the caller goes on to finishModernJob(). A job name that matches
// nothing here, such as "Edit", just leaves the loaded graphic open for the user; the named ones
// end in greenTick().
bool WzOfficeExchange::runLoadedGraphicJob()
{
    if (m_jobRequest.job == QLatin1String("ParamsNew")) {
        paramsNewJob();
        return false;
    }
    if (m_jobRequest.job == QLatin1String("ModernConvert")) {
        m_window.updateGlobalParametersFromDatabase();
        m_window.update();
        qCDebug(wzShell) << "ModernConvert GreenTicking";
        m_window.greenTick();
    } else if (m_jobRequest.job == QLatin1String("ParamsUpdate")) {
        qCDebug(wzShell) << "UPDATING PARAMETERS";
        // Saving is off while the stored values are taken over and on again before greenTick(),
        // which saves the parameters.
        m_window.setSaveGlobalParametersAllowed(false);
        m_window.updateGlobalParametersFromDatabase();
        m_window.setSaveGlobalParametersAllowed(true);
        m_window.update();
        m_window.greenTick();
    } else if (m_jobRequest.job == QLatin1String("ParamsSave")) {
        WzGlobalParameters *parameters = m_window.currentGlobalParameters();
        qCDebug(wzShell) << "SAVING PARAMETERS for" << (parameters ? parameters->id : QString());
        m_window.setSaveGlobalParametersAllowed(true);
        // Writes the current parameters to the store directly, under the id they carry; nothing is
        // read from the store first.
        if (parameters && m_window.m_parameters->store())
            m_window.m_parameters->store()->insertRecord(*parameters);
        m_window.greenTick();
    } else if (m_jobRequest.job == QLatin1String("FontChange")) {
        qCDebug(wzShell) << "FontChange Now";
        WzFontStyle style;
        // For this job the field holds a font style as text, not the id of a parameter record.
        style.fromString(m_jobRequest.newParameters);
        m_window.applyFontStyle(style);
        m_window.update();
        m_window.greenTick();
    }
    return false;
}

// Gives the graphic's parameters the requested id, takes over the stored record and answers with
// greenTick(). Without an id or a graphic the renaming is left out, but the answer is still
// written.
void WzOfficeExchange::paramsNewJob()
{
    WzGraphicBase *graphic = collection() ? collection()->currentGraphic() : nullptr;
    WzGlobalParameters *graphicParameters = graphic ? graphic->globalParameters() : nullptr;
    if (!m_jobRequest.newParameters.isEmpty() && graphicParameters) {
        graphicParameters->setId(m_jobRequest.newParameters);
        WzGlobalParameters *current = m_window.currentGlobalParameters();
        if (current && m_window.m_parameters->store()) {
            m_jobRecord = m_window.m_parameters->store()->getRecord(current->id);
            m_jobRecord.reevaluate(true);
        }
        // A record without an id is not copied over the current parameters.
        if (!m_jobRecord.id.isEmpty() && current) {
            *current = m_jobRecord;
            collection()->updateGlobalParametersHelper();
        }
    }
    m_window.updateGlobalParametersFromDatabase();
    m_window.setSaveGlobalParametersAllowed(true);
    m_window.update();
    m_window.greenTick();
}

// Regenerates one stored parameter record without touching a graphic. An empty id or a missing
// store skips the work, but the job is still ended, so the add-in gets its answer.
void WzOfficeExchange::paramsRegenJob()
{
    m_window.setSaveGlobalParametersAllowed(false);
    const QString id = m_jobRequest.newParameters;
    if (!id.isEmpty() && m_window.m_parameters->store()) {
        m_jobRecord = m_window.m_parameters->store()->getRecord(id);
        // A returned record with another id means that the store has none under the requested one.
        // The record is then stored under that id with updated set to -1 and is not regenerated,
        // and saving stays off.
        if (m_jobRecord.id != id) {
            m_jobRecord.setId(id);
            m_jobRecord.updated = -1;
            m_window.m_parameters->store()->updateRecord(m_jobRecord);
            m_window.setSaveGlobalParametersAllowed(false);
        } else {
            // The order matters: updated is reset before regenerateIfDue() looks at the record,
            // the values are evaluated afterwards, and the record is stored only once it is
            // marked.
            m_jobRecord.updated = 0;
            m_jobRecord.regenerateIfDue();
            m_jobRecord.reevaluate(true);
            m_jobRecord.markUpdated();
            m_window.m_parameters->store()->updateRecord(m_jobRecord);
            m_window.setSaveGlobalParametersAllowed(true);
        }
    }
    m_window.update();
    // Ends the job without asking the user. The status is still that of the add-in, so redCross()
    // writes the red cross answer, removes the markers and clears the busy flag.
    m_window.redCross(false);
}

// Makes a regenerated copy of a parameter record under a new id and answers with that id. With an
// empty id nothing is created, but an answer is still written so that the add-in does not wait in
// vain.
void WzOfficeExchange::reparametizeJob()
{
    const QString id = m_jobRequest.newParameters;
    if (!id.isEmpty() && m_window.m_parameters->store()) {
        WzGlobalParameters *current = m_window.currentGlobalParameters();
        if (!m_window.m_parameters->store()->hasRecord(id) && current)
            m_window.m_parameters->store()->insertRecord(*current);
        m_jobRecord = m_window.m_parameters->store()->getRecord(id);
        m_jobRecord.updated = 0;
        // The new id is set on the member copy before it is inserted, so the copy does not go into
        // the store under the requested id.
        m_jobRecord.newId();
        m_jobRecord.regenerateIfDue();
        m_jobRecord.reevaluate(true);
        m_jobRecord.markUpdated();
        m_window.m_parameters->store()->insertRecord(m_jobRecord);
    }
    m_window.update();
    m_window.lower();
    writeAnswerFile(m_integrationOutFile, reparametizeAnswerText(m_jobRecord.id, oleDateNow()));
    waitForFileCreation(m_integrationOutFile);
    // The data file must exist as part of the answer although no graphic is returned. A single
    // space is shorter than any text loadJobGraphic() would load.
    writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
    removeWorkingMarkers();
    m_window.m_oleStatus = OleStatus::none;
    if (collection())
        collection()->setTracking(false);
    // Cleared last: a timer tick during the waits above is still turned away, and by now the
    // markers are gone.
    m_jobBusy = false;
}

// Lets the user pick a font style and answers with it as text. Cancelling leaves the answer empty,
// but the file is written all the same, so the add-in is not left waiting.
void WzOfficeExchange::fontSelectJob()
{
    QString answer;
    {
        // The inner block destroys the dialog before the window is lowered and the answer is
        // written.
        WzFontStyleDlg dialog(&m_window);
        dialog.setSettingsPath(commonSettingsPath());
        dialog.regenButtons();
        dialog.showApplyOptions();
        if (runDialog(dialog) == QDialog::Accepted)
            answer = QStringLiteral("Font:") + dialog.chosenStyle().toString();
    }
    m_window.lower();
    writeAnswerFile(m_integrationOutFile, answer);
    waitForFileCreation(m_integrationOutFile);
    writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
    removeWorkingMarkers();
    m_window.m_oleStatus = OleStatus::none;
    if (collection())
        collection()->setTracking(false);
    m_jobBusy = false;
    // The status is already none, so redCross() takes its first branch and only lowers the window.
    // Called before the reset, it would overwrite the font answer with the red cross answer.
    m_window.redCross(false);
}

// Prepares the window after loading; it does not end the exchange. The busy flag and the markers
// are left alone, because the user may now edit until greenTick() or redCross(). Only an "Edit"
// job brings the window to the front.
void WzOfficeExchange::finishModernJob()
{
    m_window.setSaveGlobalParametersAllowed(true);
    m_window.updateGlobalParametersFromDatabase();
    m_window.refreshEntryFromGraphic();
    if (m_jobRequest.job == QLatin1String("Edit")) {
        m_window.activateWindow();
        m_window.raise();
    }
}

// Answers

std::unique_ptr<QImage> WzOfficeExchange::lowerableImage(bool transparent) const
{
    if (!collection() || !collection()->currentGraphic())
        return nullptr;
    // The collection's setting picks one of two resolutions, so the opaque and the transparent
    // picture of one answer get the same one.
    int dpi = collection()->useHighResolution ? collection()->highExportDpi()
                                              : collection()->normalExportDpi();
    return collection()->renderCurrentImage(dpi, !transparent, true);
}

QString WzOfficeExchange::modernModeWordInfo(int lowering) const
{
    WzGraphicBase *graphic = collection() ? collection()->currentGraphic() : nullptr;
    OfficeAnswerInfo info;
    info.productCode = programCode();
    // The placement values go back as the add-in sent them, or with the request's defaults, such
    // as -1 for left and top. Size, id, link and description come from the current graphic and
    // keep their defaults when there is none.
    info.inlineGraphic = m_jobRequest.inlineGraphic;
    info.lowering = lowering;
    info.left = m_jobRequest.left;
    info.top = m_jobRequest.top;
    info.wrap = m_jobRequest.wrap;
    info.widthRelative = m_jobRequest.widthRelative;
    info.heightRelative = m_jobRequest.heightRelative;
    info.timestamp = oleDateNow();
    info.useSvg = collection() && collection()->svgRurivArur;
    info.altEmbed = m_jobRequest.altEmbed;
    if (graphic) {
        info.graphicId = graphic->id();
        info.widthMm = graphic->widthMm();
        info.heightMm = graphic->heightMm();
        const WzGlobalParameters *parameters = graphic->globalParameters();
        // The id of the parameters is passed on only when they have variations; otherwise the
        // field stays empty.
        if (parameters && parameters->hasVariations())
            info.parametersId = parameters->id;
        info.hyperlink = graphic->link();
        info.description = graphic->objectDescription();
    }
    return officeInformationText(info);
}

void WzOfficeExchange::writeModernModeImage(const QImage *refImage)
{
    // Classic exchanges that no add-in waits for have no answer files.
    if (m_integrationImageFile.isEmpty())
        return;
    // Without a picture the old file is removed, so that the add-in cannot take the image of an
    // earlier job for this answer.
    if (!refImage || refImage->isNull()) {
        QFile::remove(m_integrationImageFile);
        return;
    }
    if (!refImage->save(m_integrationImageFile, "png")) {
        qCWarning(wzShell) << "Office answer image could not be written:" << m_integrationImageFile;
        // Only noted here. greenTick() looks at the flag after all the files of an add-in answer
        // were tried and then replaces the whole answer.
        m_answerWriteFailed = true;
        return;
    }
    waitForFileCreation(m_integrationImageFile);
}

void WzOfficeExchange::writeModernModeSVG()
{
    // The SVG is an optional part of the answer: it needs both the collection's setting and a file
    // name.
    if (!collection() || !collection()->svgRurivArur || m_integrationSvgFile.isEmpty())
        return;
    if (!collection()->writeSvgFile(m_integrationSvgFile, true, 0)) {
        qCWarning(wzShell) << "Office answer SVG could not be written:" << m_integrationSvgFile;
        m_answerWriteFailed = true;
        return;
    }
    waitForFileCreation(m_integrationSvgFile);
}

// Writes the information text and the graphic's data string, then waits for both files. Either
// failure sets the same flag as the picture writers. Without a graphic the data file is written
// empty.
void WzOfficeExchange::writeModernModeInformation(int lowering, int)
{
    if (m_integrationOutFile.isEmpty())
        return;
    WzGraphicBase *graphic = collection() ? collection()->currentGraphic() : nullptr;
    if (!writeAnswerFile(m_integrationOutFile, modernModeWordInfo(lowering)))
        m_answerWriteFailed = true;
    if (!writeAnswerFile(m_integrationDataFile, graphic ? graphic->toDataString() : QString()))
        m_answerWriteFailed = true;
    waitForFileCreation(m_integrationOutFile);
    waitForFileCreation(m_integrationDataFile);
}

// Writes only the answer text; the callers add the placeholder to the data file themselves.
void WzOfficeExchange::writeModernModeRedCross()
{
    writeAnswerFile(m_integrationOutFile, redCrossAnswer);
    waitForFileCreation(m_integrationOutFile);
}

// Accepts the current graphic and delivers it by status: to the clipboard and a connected program
// when there is none, through the answer files for an add-in job, and through the OLE files for a
// classic exchange. Afterwards it ends the job, and the process too when an OLE object was created
// or edited. Without a graphic nothing is delivered, but the job is still ended.
void WzOfficeExchange::greenTick()
{
    WzGraphicBase *graphic = collection() ? collection()->currentGraphic() : nullptr;
    if (graphic)
        graphic->createNewID();
    m_window.saveGlobalParameters();
    // The stored zoom as every reader takes it: a number beyond the zoom's range, or no number,
    // would draw the answer's pictures at an absurd size.
    if (collection())
        collection()->setViewZoom(storedViewZoom());
    // A rectangle without width would give an empty picture, so it is replaced by 1000 by 1000.
    if (graphic && graphic->graphicRectangle().width() == 0)
        graphic->setGraphicRect(QRect(0, 0, 1000, 1000));

    m_answerWriteFailed = false;
    if (graphic) {
        const QRect savedRect = graphic->graphicRectangle();
        const std::unique_ptr<QImage> opaque = m_window.gtGetLowerableImage(false);
        // The rectangle saved before the first rendering is put back, so both pictures start from
        // the same area even if rendering changed it.
        graphic->setGraphicRect(savedRect);
        const std::unique_ptr<QImage> transparent = m_window.gtGetLowerableImage(true);
        const int lowering = qRound(graphic->lowering());
        if (opaque && !opaque->isNull())
            graphic->fillThumbFromImage(*opaque);

        switch (m_window.m_oleStatus) {
        case OleStatus::none:
            // The clipboard gets the opaque picture, while the transparent one goes to the answer
            // file if a name is set.
            if (opaque && !opaque->isNull())
                QGuiApplication::clipboard()->setImage(*opaque);
            writeModernModeImage(transparent.get());
            m_window.saveSelectedLocal();
            m_window.handleConnectedProducts();
            break;
        case OleStatus::wordJob:
        case OleStatus::powerPointJob:
            writeModernModeImage(transparent.get());
            writeModernModeSVG();
            m_window.saveSelectedLocal();
            m_window.writeModernModeInformation(lowering, qRound(graphic->lowering()));
            // Some answer files may be good and others missing. The information file is
            // overwritten with the red cross answer and the data file with the placeholder, so the
            // add-in does not use half an answer.
            if (m_answerWriteFailed) {
                qCWarning(wzShell) << "Office job answered REDCROSS: its answer files could not "
                                      "be written";
                m_window.writeModernModeRedCross();
                writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
            }
            break;
        default:
            // The remaining statuses are the OLE exchanges. They get bitmap and document files,
            // and the add-in files as well where names are set, as for automatic regeneration.
            m_window.saveLoweringInformation();
            m_window.saveSelectedLocal();
            m_window.writeOLEBitmaps(false);
            writeOLEDataFiles();
            writeModernModeImage(transparent.get());
            writeModernModeSVG();
            m_window.writeModernModeInformation(lowering, qRound(graphic->lowering()));
            // The automatic update finishes the exchange itself.
            if (m_window.m_oleStatus == OleStatus::autoRegenerate)
                return;
            break;
        }
    }

    if (!QGuiApplication::clipboard()->text().isEmpty())
        flushClipboardToSystem();
    m_window.cleanRecoverySaveFile();
    m_window.updateWindowTitle();
    m_jobBusy = false;
    removeWorkingMarkers();
    if (m_window.m_oleStatus != OleStatus::oleUpdate)
        m_window.sync();
    // These two ran only for one object, so the process ends here. An update is not in the list
    // because openOLEFile() calls oleExit() itself after this returns.
    if (m_window.m_oleStatus == OleStatus::oleNew || m_window.m_oleStatus == OleStatus::oleEdit) {
        oleExit();
        return;
    }
    m_window.lower();
    if (m_window.m_oleStatus == OleStatus::wordJob)
        m_window.m_oleStatus = OleStatus::none;
}

// Puts the graphic on the clipboard as the text of an HTML image tag that carries its id. The
// thumbnail is made from the full picture and the tag from the reduced one.
void WzOfficeExchange::greenTickDataURL()
{
    if (WzGraphicBase *graphic = collection() ? collection()->currentGraphic() : nullptr) {
        graphic->createNewID();
        const std::unique_ptr<QImage> image = m_window.gtGetLowerableImage(false);
        if (image && !image->isNull()) {
            graphic->fillThumbFromImage(*image);
            // A picture of 1000 by 500 pixels becomes 300 by 150, which keeps the text on the
            // clipboard short.
            const QImage small = image->scaled(int(image->width() * 0.3),
                int(image->height() * 0.3), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QGuiApplication::clipboard()->setText(htmlImageTag(small, graphic->id()));
        }
        m_window.saveSelectedLocal();
    }
    m_window.lower();
    m_window.sync();
}

// Ends the exchange without delivering a graphic. With check the user is asked first, and any
// reply but OK returns before anything is changed. Otherwise the status decides: lower the window,
// send the add-in a red cross answer, or answer an OLE container and leave the program.
void WzOfficeExchange::redCross(bool check)
{
    if (check) {
        const UserNotice notice {QMessageBox::Question, QStringLiteral("Unsaved Changes"),
            QStringLiteral("Discard your changes and return?"),
            QMessageBox::Cancel | QMessageBox::Ok, QMessageBox::NoButton};
        if (notifyUser(&m_window, notice) != QMessageBox::Ok)
            return;
    }
    m_jobBusy = false;
    if (collection())
        collection()->setTracking(false);
    if (m_window.m_oleStatus == OleStatus::none) {
        m_window.lower();
    } else if (m_window.m_oleStatus == OleStatus::wordJob
        || m_window.m_oleStatus == OleStatus::powerPointJob) {
        m_window.writeModernModeRedCross();
        m_window.lower();
        // Goes with the red cross answer: the data file exists but holds no graphic. Both are
        // written before the status is reset and the markers are removed.
        writeAnswerFile(m_integrationDataFile, QStringLiteral(" "));
        m_window.m_oleStatus = OleStatus::none;
    } else if (isClassicStatus(m_window.m_oleStatus)) {
        classicRedCross();
    }
    removeWorkingMarkers();
}

// Tells the OLE container to keep its object by writing the word "noupdate" where it expects the
// document and the bitmap, once in each of the two exchange places. The program then exits, even
// if a file could not be written.
void WzOfficeExchange::classicRedCross()
{
    struct Step
    {
        QString writePath;
        // Empty when the file is written directly under its final name.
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
            // The first failure ends the loop, so the files after it are not written.
            break;
        }
        file.write("noupdate");
        file.close();
        if (!step.renameTo.isEmpty()) {
            // QFile::rename() does not replace an existing file, so the old bitmap has to go
            // first. Renaming makes the finished text appear under the name being watched in one
            // step.
            QFile::remove(step.renameTo);
            QFile::rename(step.writePath, step.renameTo);
        }
    }
    oleExit();
}

// Classic OLE exchange

QString WzOfficeExchange::exchangeBitmapPath() const
{
    // The name depends on the product number, as it does for the other exchange paths below.
    return productBitmapPath(productNumber());
}

QString WzOfficeExchange::exchangeBitmapPathShared() const
{
    return productBitmapPathInDataFolder(productNumber());
}

QString WzOfficeExchange::exchangeTempBitmapPath() const
{
    return productTempBitmapPath(productNumber());
}

QString WzOfficeExchange::exchangeTempBitmapPathShared() const
{
    return productTempBitmapPathInDataFolder(productNumber());
}

QString WzOfficeExchange::exchangeFromPath() const
{
    return productFromPath(productNumber());
}

QString WzOfficeExchange::exchangeFromPathShared() const
{
    return productFromPathInDataFolder(productNumber());
}

// Removes the files of both directions in both places, the "to" files included.
void WzOfficeExchange::cleanOLE()
{
    const int product = productNumber();
    for (const QString &path : {productBitmapPath(product), productTempBitmapPath(product),
             productToPath(product), productFromPath(product),
             productBitmapPathInDataFolder(product), productTempBitmapPathInDataFolder(product),
             productToPathInDataFolder(product), productFromPathInDataFolder(product)})
        QFile::remove(path);
}

// Unlike cleanOLE() this keeps the "to" files and removes only what this program itself writes.
void WzOfficeExchange::cleanOLEOutputFiles()
{
    for (const QString &path : {exchangeBitmapPath(), exchangeTempBitmapPath(), exchangeFromPath(),
             exchangeBitmapPathShared(), exchangeTempBitmapPathShared(), exchangeFromPathShared()})
        QFile::remove(path);
}

// Renews the bitmap in both exchange places. The old files go first, the picture is written under
// a temporary name and copied to the second place, and the final names appear only by renaming.
void WzOfficeExchange::writeOLEBitmaps(bool writeBlank)
{
    QFile::remove(exchangeBitmapPath());
    QFile::remove(exchangeBitmapPathShared());
    if (collection())
        collection()->setScale(2540.0 / screenDpi());
    const QString temporary = exchangeTempBitmapPath();
    if (writeBlank)
        QImage().save(temporary, "bmp");
    else if (collection())
        collection()->exportImage(temporary, QStringLiteral("bmp"), true, true, false);
    // Readers of the .bmp files never see a bitmap that is still being written.
    QFile::remove(exchangeTempBitmapPathShared());
    // The copy has to come before the renaming below, which takes the temporary file away.
    // QFile::copy() needs a free target, hence the removal above it.
    QFile::copy(temporary, exchangeTempBitmapPathShared());
    QFile::rename(temporary, exchangeBitmapPath());
    QFile::rename(exchangeTempBitmapPathShared(), exchangeBitmapPathShared());
}

// Saves the same document twice by redirecting the window's current file. Afterwards the current
// file is the one in the data folder, not the one the document was loaded from.
void WzOfficeExchange::writeOLEDataFiles()
{
    m_window.setCurrentFile(exchangeFromPath());
    m_window.fileSave();
    m_window.setCurrentFile(exchangeFromPathShared());
    m_window.fileSave();
}

// Ends the process with code 0, so callers must have written all their files before. The window is
// hidden first, so the user does not see it during the one second of waiting.
void WzOfficeExchange::oleExit()
{
    QFile::remove(wordRunningPath());
    m_window.hide();
    sleepMs(1000);
    exitProcess(0);
}

void WzOfficeExchange::writeAutoUpdateDone()
{
    // Replaces the order in the file, so a later start does not find one of the words
    // openOLEFile() looks for.
    saveTextFile(tempFolder() + statusFileName, QStringLiteral("Done"));
}

void WzOfficeExchange::saveAsOLEDocument()
{
    // Without a document named on the command line there is nothing to save under: asking for a
    // name would stop a start that no user may be watching.
    if (m_window.m_commandArgument2.isEmpty())
        return;
    m_window.setCurrentFile(m_window.m_commandArgument2);
    m_window.fileSave();
}

// Leaves saving of parameters off after loading; callers that want changes stored have to switch
// it on again.
void WzOfficeExchange::loadOLEDocument()
{
    m_window.setSaveGlobalParametersAllowed(false);
    m_window.loadDocumentFile(m_window.m_commandArgument2, false);
}

// Handles a start for an OLE object. The status file can first replace the status by an automatic
// one; then either a new document is made because the object's file does not exist, or the object
// is loaded and treated by status. Automatic runs report "Done" and exit, while creating or
// editing leaves the window open.
void WzOfficeExchange::openOLEFile()
{
    const QString statusPath = tempFolder() + statusFileName;
    if (QFileInfo::exists(statusPath)) {
        const QString status = readOwnExchangeFile(statusPath, maximumInstructionBytes);
        // The three words are looked for independently and in any letter case, so when several
        // occur the last test that matches decides. The reply "Done" matches none.
        if (status.contains(QLatin1String("Regenerate"), Qt::CaseInsensitive)) {
            m_window.m_oleStatus = OleStatus::autoRegenerate;
            // Automatic regeneration also writes the add-in's answer files, so their names must be
            // set before anything is delivered.
            setIntegrationFileNames();
        }
        if (status.contains(QLatin1String("ShowSolutions"), Qt::CaseInsensitive))
            m_window.m_oleStatus = OleStatus::autoShowSolutions;
        if (status.contains(QLatin1String("HideSolutions"), Qt::CaseInsensitive))
            m_window.m_oleStatus = OleStatus::autoHideSolutions;
    }

    const bool objectExists
        = (!m_window.m_commandArgument2.isEmpty() && QFileInfo::exists(m_window.m_commandArgument2))
        || (!m_window.m_commandArgument3.isEmpty()
            && QFileInfo::exists(m_window.m_commandArgument3));
    if (!objectExists) {
        if (m_window.m_oleStatus == OleStatus::autoRegenerate) {
            // There is nothing to regenerate, but the waiting program still gets a complete set of
            // files, with a transparent picture of one pixel.
            QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            m_window.fileNew();
            saveAsOLEDocument();
            m_window.writeOLEBitmaps(true);
            writeOLEDataFiles();
            writeModernModeImage(&blank);
            writeModernModeSVG();
            m_window.writeModernModeInformation(0, 0);
            writeAutoUpdateDone();
            oleExit();
        } else {
            writeAutoUpdateDone();
            m_window.fileNew();
            saveAsOLEDocument();
            m_window.restoreGeometry(
                QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
        }
    } else {
        switch (m_window.m_oleStatus) {
        case OleStatus::oleEdit:
            QFile::remove(tempFolder() + programCode() + QStringLiteral("DBExtract.ini"));
            QFile::remove(tempFolder() + programCode() + QStringLiteral("DBExtractFinished.ini"));
            loadOLEDocument();
            m_window.setSaveGlobalParametersAllowed(true);
            m_window.show();
            break;
        case OleStatus::oleUpdate:
            loadOLEDocument();
            m_window.greenTick();
            // greenTick() does not exit for an update, so the exit is made here.
            oleExit();
            break;
        case OleStatus::autoRegenerate:
            loadOLEDocument();
            m_window.documentLoadedHook();
            m_window.setSaveGlobalParametersAllowed(true);
            // The parameters are renewed before greenTick(), so the pictures and files it writes
            // show the new values.
            m_window.autoRegenerateGlobalParameters();
            m_window.greenTick();
            QFile::remove(statusPath);
            writeAutoUpdateDone();
            oleExit();
            break;
        case OleStatus::autoShowSolutions:
        case OleStatus::autoHideSolutions:
            loadOLEDocument();
            m_window.setSaveGlobalParametersAllowed(true);
            m_window.showSolutions(m_window.m_oleStatus == OleStatus::autoShowSolutions);
            m_window.update();
            // One delivery serves both orders; showSolutions() above received true only for the
            // showing one.
            m_window.greenTick();
            writeAutoUpdateDone();
            oleExit();
            break;
        default:
            break;
        }
    }
    // Matters for the starts that keep the window open, since loading has switched the saving of
    // parameters off.
    m_window.setSaveOnChange(true);
    m_window.setSaveGlobalParametersAllowed(true);
}

// Merges the numbered conversion files that lie beside fileName into the open collection and
// writes the result as one document. Returns false, with nothing changed, when the file numbered
// 0000 does not exist.
bool WzOfficeExchange::mergeOLEConvertFiles(const QString &fileName)
{
    const int savedStatus = m_window.m_oleStatus;
    // Set only for the time of the merge; both ways out restore the earlier status.
    m_window.m_oleStatus = OleStatus::oleMerging;
    const QString stem = fileName + programCode();
    if (!QFileInfo::exists(stem + QStringLiteral("0000.temp"))) {
        m_window.m_oleStatus = savedStatus;
        return false;
    }
    for (int n = 0; n < conversionFileLimit; ++n) {
        // For "C:/doc" with a program code of "abc", number 7 gives "C:/docabc0007.temp".
        const QString name = stem + QStringLiteral("%1.temp").arg(n, 4, 10, QLatin1Char('0'));
        QFile file(name);
        // Opened only to see whether it can be read, as mergeFile() works from the name. The first
        // gap in the numbering ends the loop, and files after it stay where they are.
        if (!file.open(QIODevice::ReadOnly))
            break;
        file.close();
        m_window.mergeFile(name, false);
        // Removed once merged, so that the next call does not add the same graphics again.
        QFile::remove(name);
    }
    m_window.reconnectGraphics(m_window.saveGeometry());
    if (collection())
        collection()->repaint();
    m_window.writeDocument(fileName + QLatin1Char('.') + programCode());
    m_window.m_oleStatus = savedStatus;
    return true;
}

// Connected files

bool WzOfficeExchange::readInstructionFile()
{
    const QString path = officeInstructionFile();
    if (path.isEmpty())
        return false;
    bool refused = false;
    const QString text = readOwnExchangeFile(path, maximumInstructionBytes, &refused);
    // An empty text alone does not tell a missing file from an empty one, so existence is asked
    // separately. An empty file is no failure: it leads to an empty name, which openRelatedFile()
    // accepts.
    if (!QFileInfo::exists(path) || refused) {
        qCDebug(wzShell) << "FAILED to open instruction file " + path;
        QFile::remove(path);
        return false;
    }
    qCDebug(wzShell) << "Opened instruction file " + path;
    const QString line = text.section(QLatin1Char('\n'), 0, 0);
    // Deleted before its content is judged, so a refused instruction is not read again.
    QFile::remove(path);

    // The file to connect to is where the program saves at every change: it must be one of the
    // program's documents or lie in the exchange folders.
    QString plain = line;
    plain.remove(QLatin1Char('\n'));
    plain.remove(QLatin1Char('\r'));
    QString name = plain;
    // A path without an extension stands for a document with the program code as extension:
    // "C:/x/lesson" becomes "C:/x/lesson.abc" for the code "abc".
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + programCode();
    const QStringList folders = officeAllowedFolders();
    // When an extension was added, the bare path is a second file that openRelatedFile() looks at.
    // It must therefore lie in an exchange folder or be the user's own entry, in addition to the
    // check of the full name below.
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
    return m_window.openRelatedFile(line);
}

// Connects the program to a file: closes the current document, loads the file's document or
// creates it, and merges waiting conversion files into it. An empty name counts as success and
// changes nothing.
bool WzOfficeExchange::openRelatedFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    QString plain = fileName;
    plain.remove(QLatin1Char('\n'));
    // Set before the existence test, so the name is kept even when connecting fails;
    // openConnectedFolder() uses it.
    m_window.m_connectedFile = plain;
    QString name = plain;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + programCode();
    // The path as given has to exist, not only the name with the extension added. Nothing has been
    // closed up to here, so a wrong path leaves the open document alone.
    if (!QFileInfo::exists(plain)) {
        qCDebug(wzShell).noquote()
            << WzMainWindow::tr("Unable to connect to %1.  The file was not found.").arg(plain);
        return false;
    }
    m_window.fileClose();
    m_window.setCurrentFile(QString());
    if (QFileInfo::exists(name)) {
        m_window.fileClose();
        m_window.setCurrentFile(QString());
        m_window.cleanUp();
        m_window.deleteAllGraphics(collection());
        if (collection())
            collection()->repaint();
        if (m_window.filmStrip())
            m_window.filmStrip()->clear();
        m_window.updateFilmStrip();
        m_window.loadDocumentFile(name, false);
        // Runs after loading, so that the conversions are added to the document's own graphics. It
        // takes the path without the added extension, since the numbered names are built from
        // that.
        m_window.mergeOLEConvertFiles(plain);
        m_window.updateFilmStrip();
        m_window.connectCollection();
        WzFingerPrinter fingerPrinter(collection());
        fingerPrinter.process();
    } else {
        // Starts from an empty document so that conversion files can fill it; only when there are
        // none does fileNew() provide the usual new one.
        m_window.fileNewEmpty();
        if (!m_window.mergeOLEConvertFiles(plain))
            m_window.fileNew();
        // The name is set only now, and the save directly after it creates the document on disk.
        m_window.setCurrentFile(name);
        m_window.fileSave();
        m_window.updateFilmStrip();
    }
    return true;
}

void WzOfficeExchange::connectToFile()
{
    // The user can cancel here, and then the menu's default action is not triggered.
    if (!m_window.maybeSave())
        return;
    // There may be no menu or no default action; nothing happens then.
    if (QAction *action
        = m_window.connectMenu() ? m_window.connectMenu()->defaultAction() : nullptr)
        action->trigger();
}

void WzOfficeExchange::openConnectedFolder()
{
    // Without an output target no file is connected, so there is no folder to show.
    if (m_window.outputTarget() == OutputTarget::none) {
        beepAtUser();
        return;
    }
    showInExplorer(m_window.m_connectedFile);
}

void WzOfficeExchange::handleConnectedProducts()
{
    // Runs from greenTick() when no exchange is active, after the clipboard was filled and the
    // graphic saved. Targets not named here need no script, and the user pastes the result.
    switch (m_window.outputTarget()) {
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
