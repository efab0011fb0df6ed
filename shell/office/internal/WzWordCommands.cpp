/*
 * Carries out the Word commands by starting Word scripts or by reading a document's SVG texts
 * directly. The script commands share one pattern: start the script, wait for a finished file in
 * the temporary folder, then delete the request and finished files so that the next run starts
 * without them. Their names begin with programCode(), and the open-document extraction uses a
 * different pair from the database extraction. The SVG command needs no script: it loads each
 * block into the window's current graphic and saves it from there. Messages and progress boxes are
 * parented to the window.
 */
#include "WzWordCommands.h"

#include "EncodedBlock.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "OfficeScripts.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "UserNotifier.h"
#include "WordExtraction.h"
#include "WordStartupFolder.h"
#include "WordTemplates.h"
#include "WzDocumentManager.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicDatabaseLocal.h"
#include "WzMainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSaveFile>

namespace {

// The progress box of the Word scripts: modal, without a cancel button, shown at once.
void prepareWordProgress(QProgressDialog &progress)
{
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::ApplicationModal);
    // A progress dialog otherwise holds back for about four seconds, and a script call could be
    // over or stuck before the user saw anything.
    progress.setMinimumDuration(0);
}

// Word writes the finished file when a script is done; a script that did not start is not
// waited for, and the wait for one that did is bounded.
bool wordScriptFinished(bool started, const QString &finishedFile)
{
    // The order of the operands matters: when the script did not start, the wait is skipped and
    // the result is false at once.
    return started && waitForWordFile(finishedFile);
}

// A free function has no tr(), so the window's translation context is named explicitly; it must
// stay the same as the one in the class's Q_DECLARE_TR_FUNCTIONS.
void reportWordSilent(QWidget *parent)
{
    notifyUser(parent,
        {QMessageBox::Warning, QCoreApplication::translate("WzMainWindow", "Word Not Responding"),
            QCoreApplication::translate(
                "WzMainWindow", "Word did not finish extracting the graphics.")});
}

} // namespace

WzWordCommands::WzWordCommands(WzMainWindow &window)
    : m_window(window)
{
}

// Finds Word's startup folder and installs the templates there. With check false the method stays
// quiet about a missing folder and about success, but a problem during the installation itself is
// reported either way.
void WzWordCommands::copyWordTemplateFileToUserProfile(bool check)
{
    const WordStartupSources sources = systemWordStartupSources();
    const WordStartupChoice startup = wordStartupFolder(sources);
    // An empty folder has two causes with different texts: a startup path in the registry that was
    // refused, which the message quotes, or no Word found for this user.
    if (startup.folder.isEmpty()) {
        if (check)
            notifyUser(&m_window,
                {QMessageBox::Information, tr("Problem With Word Integration"),
                    startup.settingRefused
                        ? refusedStartupSettingText(sources.registryStartupPath)
                        : tr("Microsoft Word was not found for this user, so its templates were "
                             "not installed.")});
        return;
    }
    const QString problem = wordTemplateProblemText(
        installWordTemplates(wordTemplateSourceFolder(), startup.folder, check));
    if (!problem.isEmpty()) {
        notifyUser(
            &m_window, {QMessageBox::Information, tr("Problem With Word Integration"), problem});
    } else if (check) {
        notifyUser(&m_window,
            {QMessageBox::Information, tr("Word Integration Complete"),
                tr("Word integration is complete. You must restart Word to load the "
                   "integration")});
    }
}

// Loads the blocks found in the document's SVGs into the library and returns whether one of them
// has the id lookFor. An empty path, or a document without SVG texts, gives false before any
// graphic is touched.
bool WzWordCommands::extractSVGDataFromWordFile(const QString &filepath, const QString &lookFor)
{
    if (filepath.isEmpty())
        return false;
    qCDebug(wzShell) << "Extracting SVG data from word file" << filepath;
    QString document = filepath;
    // A path that does not exist on this machine is tried as a OneDrive path. When no local
    // counterpart is found the original path is kept, and the reading below decides what comes of
    // it.
    if (!QFileInfo::exists(document)) {
        qCDebug(wzShell) << "I'm lost - probable OneDrive File" << filepath;
        QProgressDialog locating(tr("Finding your OneDrive Folder"), QString(), 0, 1, &m_window);
        locating.setWindowTitle(tr("Locating OneDrive"));
        locating.setValue(1);
        const QString local = oneDriveLocalPath(filepath);
        if (!local.isEmpty())
            document = local;
    }
    const QStringList svgs = wordDocumentSvgTexts(document);
    if (svgs.isEmpty())
        return false;
    QProgressDialog progress(tr("Extracting Volqen Data From Your Word File"), QString(), 0,
        int(svgs.size()), &m_window);
    progress.setWindowTitle(tr("Extracting Data"));
    bool found = false;
    for (int i = 0; i < svgs.size(); ++i) {
        qCDebug(wzShell) << "SVG " << svgs.at(i);
        progress.setValue(i + 1);
        const QString block = findEncodedPaths(svgs.at(i));
        const QString id = encodedBlockId(block);
        const QString dataString = encodedBlockDataString(block);
        qCDebug(wzShell) << "Loading" << id << "Looking for" << lookFor;
        // Set before the library check, so the answer is true even when the wanted graphic is
        // already in the library and its block is skipped.
        if (!id.isEmpty() && id == lookFor)
            found = true;
        // The library's graphic of that id belongs to another document, or is this one's own:
        // a block that names it never replaces it.
        if (recordExists(m_window.localDatabase(), id, QStringLiteral("Graphics"))) {
            qCDebug(wzShell) << "Library already holds" << id;
            continue;
        }
        WzGraphicBase *graphic
            = m_window.collection() ? m_window.collection()->currentGraphic() : nullptr;
        // The current graphic serves as the work space: each block that loads replaces its
        // content, so after the loop it holds the last one loaded. The id is set after the load
        // and before the save, so that the graphic carries the block's id when the window saves
        // it.
        if (graphic && !dataString.isEmpty() && graphic->loadCompressed(dataString)) {
            graphic->setId(id);
            m_window.saveSelectedToID(m_window.collection());
        }
    }
    return found;
}

// Has Word extract the embedded graphics of the open document, then makes the Office equation the
// window's output. The wait's result is not used here: the clean-up and the change of output
// follow in either case.
void WzWordCommands::extractFromWordOLE()
{
    QProgressDialog progress(
        tr("Extracting embedded graphics from Word Document"), QString(), 0, 100, &m_window);
    prepareWordProgress(progress);
    progress.setValue(10);
    // Gives the progress box a chance to be painted before the script is started.
    QCoreApplication::processEvents();
    const bool started = wordExtractScript();
    progress.setValue(40);
    const QString finished = tempFolder() + programCode() + QStringLiteral("ExtractFinished.ini");
    wordScriptFinished(started, finished);
    progress.setValue(50);
    // The name comes from the command line: only a plain file name of the temporary folder.
    if (!m_window.m_commandArgument2.isEmpty()
        && !m_window.m_commandArgument2.contains(QLatin1Char('/'))
        && !m_window.m_commandArgument2.contains(QLatin1Char('\\'))
        && m_window.m_commandArgument2 != QStringLiteral(".."))
        QFile::remove(tempFolder() + m_window.m_commandArgument2 + QStringLiteral(".temp"));
    QFile::remove(tempFolder() + programCode() + QStringLiteral("Extract.ini"));
    QFile::remove(finished);
    progress.setValue(60);
    m_window.setOutputToOfficeEquation();
    progress.setValue(100);
}

// Same course as extractFromWordOLE, but with the database script and its own file names, without
// a change of output, and with a message for either result.
void WzWordCommands::extractFromWordOLEtoDatabase()
{
    QProgressDialog progress(
        tr("Extracting embedded graphics from Word Document"), QString(), 0, 100, &m_window);
    prepareWordProgress(progress);
    progress.setValue(10);
    QCoreApplication::processEvents();
    const bool started = wordDatabaseExtractScript();
    progress.setValue(40);
    const QString finished = tempFolder() + programCode() + QStringLiteral("DBExtractFinished.ini");
    const bool done = wordScriptFinished(started, finished);
    progress.setValue(50);
    // Both files go before the result is looked at, so the failing path cleans up as well.
    QFile::remove(tempFolder() + programCode() + QStringLiteral("DBExtract.ini"));
    QFile::remove(finished);
    progress.setValue(60);
    progress.setValue(100);
    if (!done) {
        reportWordSilent(&m_window);
        return;
    }
    notifyUser(&m_window,
        {QMessageBox::Information, tr("Extraction Complete"),
            tr("All graphics have been extracted from the current Word document")});
}

// Runs the database extraction on the Word documents below a chosen folder, one after another.
// Nothing is opened until the count is within the limit and the user has agreed.
void WzWordCommands::extractFromSubdirectoryToDatabase()
{
    const QString folder
        = askExistingFolder(&m_window, tr("Select Folder"), m_window.m_documents->lastDirectory());
    if (folder.isEmpty())
        return;
    const QStringList documents = wordDocumentsBelow(folder);
    const qsizetype count = documents.size();
    if (count > maxFolderDocuments) {
        notifyUser(&m_window,
            {QMessageBox::Warning, tr("Too Many Documents"),
                tr("Extracting graphics can be a long process and %1 (max 199) documents were "
                   "found in that folder.\nPlease select a folder with fewer documents.")
                    .arg(count)});
        return;
    }
    // For display only, the common folder is shortened. With the folder C:/Work/Maths, the path
    // C:\Work\Maths\a.docx is listed as ...\a.docx; the slashes are turned first because the
    // replacement compares the text literally. The scripts still get the full paths from
    // documents.
    QString shownFolder = folder;
    shownFolder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QStringList shown = documents;
    for (QString &path : shown)
        path.replace(shownFolder, QStringLiteral("..."));
    QMessageBox question(QMessageBox::Warning, tr("WARNING: Long Process"),
        tr("WARNING: Long Process"), QMessageBox::Yes | QMessageBox::No, &m_window);
    question.setInformativeText(
        tr("Please ensure that all documents have been backed up before starting this "
           "process.\n\nThere are %1 Word documents in the selected folder. Extracting "
           "graphics can be a long process. Do you wish to continue?")
            .arg(count));
    question.setDetailedText(shown.join(QLatin1Char('\n')));
    question.setDefaultButton(QMessageBox::Yes);
    if (runDialog(question) != QMessageBox::Yes)
        return;

    QProgressDialog progress(
        tr("Extracting embedded graphics from Word Document"), QString(), 0, int(count), &m_window);
    prepareWordProgress(progress);
    const QString subExtract = tempFolder() + programCode() + QStringLiteral("SubExtract.ini");
    {
        // The marker lies in the temporary folder for the whole run and is removed after the loop.
        // QSaveFile puts it in place complete at commit, so a half-written marker is never seen.
        // The run goes on if it cannot be opened.
        QSaveFile marker(subExtract);
        if (marker.open(QIODevice::WriteOnly)) {
            marker.write("Extracting Sub\n");
            marker.commit();
        }
    }
    const QString request = tempFolder() + programCode() + QStringLiteral("DBExtract.ini");
    const QString finished = tempFolder() + programCode() + QStringLiteral("DBExtractFinished.ini");
    bool answered = true;
    // The first document without an answer ends the run: if the third of five stays silent, the
    // last two are never opened.
    for (int i = 0; i < count && answered; ++i) {
        // The value is the number of documents already done, 0 to 2 for three documents. It stays
        // below the maximum, at which the box would reset and hide itself.
        progress.setValue(i);
        const bool opened = wordOpenDocumentScript(documents.at(i));
        // A document that did not open is not given to the extraction script and counts as
        // unanswered.
        answered = wordScriptFinished(opened && wordDatabaseExtractScript(), finished);
        QFile::remove(request);
        // Must happen before the next document: a finished file left over would end the next wait
        // at once, before Word had done the work.
        QFile::remove(finished);
        // Runs before the loop looks at answered, so after a silent document too.
        wordSaveAndQuitScript();
    }
    QFile::remove(subExtract);
    if (!answered) {
        reportWordSilent(&m_window);
        return;
    }
    notifyUser(&m_window,
        {QMessageBox::Information, tr("Extraction Complete"),
            tr("All graphics have been extracted from folder")});
}
