/*
 * Runs the program's main window: it builds the parts in a fixed order, wires their signals and
 * passes many commands on to helper objects that hold a reference to the window. The constructor
 * makes the helpers and prepares the exchange files; initialise() then does the real start-up and
 * must follow it. Selections and edits come back through changeSelection() and markModified(),
 * which keep the document state, the title and saving in step. The slots share m_collection,
 * m_filmStrip and m_oleStatus; the first two can be null, so they are tested before use.
 */
#include "WzMainWindow.h"

#include "ClipboardFlush.h"
#include "CollectionDocument.h"
#include "CommandWords.h"
#include "WzClipboardExchange.h"
#include "WzDocumentCommands.h"
#include "WzEditCommands.h"
#include "WzServiceCommands.h"
#include "WzWordCommands.h"
#include "ExchangeFiles.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "MakerAddresses.h"
#include "NumberText.h"
#include "OutputTargetTable.h"
#include "ParameterStore.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "TimeSource.h"
#include "ToolbarIcon.h"
#include "UserNotifier.h"
#include "WzAboutDialog.h"
#include "WzApplication.h"
#include "WzFilmStrip.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicLibrary.h"
#include "WzGraphicThumbnails.h"
#include "WzOfficeExchange.h"
#include "WzOutputTargetCommands.h"
#include "WzParameterCommands.h"
#include "WzSyncSchedule.h"
#include "WzWindowFrame.h"
#include "WzWindowStart.h"
#include "WzDocumentManager.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

namespace {

QString dateStamp()
{
    return numberToDotText(oleDateNow(), 8);
}

void removeFiles(const QStringList &paths)
{
    // A file that is not there is no error: remove() returns false and the result is ignored.
    for (const QString &path : paths)
        QFile::remove(path);
}

} // namespace

// m_documents is dereferenced in this list, so the class must declare it before m_actions: members
// are built in the order of their declaration, not in the order written here. The helpers receive
// a window that is still under construction.
WzMainWindow::WzMainWindow(QWidget *parent, Qt::WindowFlags flags, bool useScrollArea)
    : QMainWindow(parent, flags)
    , m_useScrollArea(useScrollArea)
    , m_office(std::make_unique<WzOfficeExchange>(*this))
    , m_library(std::make_unique<WzGraphicLibrary>(*this))
    , m_actions(std::make_unique<WzWindowActions>(*this, *m_documents))
    , m_parameters(std::make_unique<WzParameterCommands>(*this))
    , m_schedule(std::make_unique<WzSyncSchedule>(*this, m_localDatabase))
    , m_clipboard(std::make_unique<WzClipboardExchange>(*this))
    , m_word(std::make_unique<WzWordCommands>(*this))
    , m_fileCommands(std::make_unique<WzDocumentCommands>(*this))
    , m_edit(std::make_unique<WzEditCommands>(*this))
    , m_services(std::make_unique<WzServiceCommands>(*this))
    , m_frame(std::make_unique<WzWindowFrame>(*this))
    , m_targets(std::make_unique<WzOutputTargetCommands>(*this))
    , m_start(std::make_unique<WzWindowStart>(*this))
{
    // The file at wordSilentPath() must exist before hideWindow() puts it under watch. The one at
    // wordRunningPath() is deleted again by the destructor.
    saveTextFile(wordSilentPath(), dateStamp());
    saveTextFile(wordRunningPath(), dateStamp());
    saveTextFile(wordExchangeFolder() + QStringLiteral("YelvarToolsInstalled.txt"),
        QStringLiteral("Installed"));
    // Exchange files left by an earlier run are removed here, well before initialise() starts the
    // office polling.
    removeFiles({wordWorkingFilePath(), wordIntegrationFileInPath(), wordOutPath(), wordDataPath(),
        wordImagePath()});

    connect(qApp, SIGNAL(focusChanged(QWidget *, QWidget *)), this,
        SLOT(focusChanged(QWidget *, QWidget *)));
    m_officeIntegration.setDocumentationSite(makerWebService());
    // A string-based connect is checked at run time only. With a plain QApplication, which lacks
    // this signal, it would fail with a warning, hence the cast.
    if (qobject_cast<WzApplication *>(qApp))
        connect(qApp, SIGNAL(fileOpenDblClick(QString)), this, SLOT(fileOpen(QString)));

    removeFiles({tempFolder() + documentExtension() + QStringLiteral("DBExtractFinished.ini"),
        tempFolder() + documentExtension() + QStringLiteral("ExtractFinished.ini")});
    saveTextFile(wordPathFile(), numberToText(QCoreApplication::applicationPid()));
}

WzMainWindow::~WzMainWindow()
{
    // Clipboard contents offered by this process can vanish when it ends, so they are flushed
    // before anything is torn down. Only text triggers this; a clipboard that holds just an image
    // does not.
    if (!QGuiApplication::clipboard()->text().isEmpty())
        flushClipboardToSystem();
    // The spare graphic is parented to the collection's widget tree only when the product adds
    // it; delete it first so the collection never deletes it a second time.
    delete m_spareGraphic;
    m_spareGraphic = nullptr;
    // Deleted in the body, while the helper objects still exist: members are destroyed after it,
    // and the remaining child widgets only after those. The pointer is then cleared so that a slot
    // called during the rest of the teardown finds no collection.
    delete m_collection;
    m_collection = nullptr;
    QFile::remove(wordRunningPath());
}

void WzMainWindow::initialise()
{
    // Strong focus lets the window itself receive keys, which keyPressEvent() passes to the
    // current graphic.
    setFocusPolicy(Qt::StrongFocus);
    // Otherwise QMainWindow would show its own menu for switching tool bars on and off.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The words are tested at two points: mode words before any settings or graphics exist, exam
    // words only once the account has been read. Either return leaves the window without menus,
    // connections and timers, so nothing after initialise() may count on them.
    const CommandWords words = m_start->readCommandLine();
    if (m_start->endedByModeWords(words))
        return;
    setUpSettingsFiles();
    createGraphics();
    createActions();
    createZoomActions();
    m_start->readAccount();
    if (m_start->endedByExamWords(words))
        return;
    m_start->startNetworking();
    // The spare graphic is created with the account names, so this has to stay behind
    // readAccount(). The destructor deletes it.
    if (m_collection)
        m_spareGraphic
            = m_collection->createGraphic(m_officeIntegration.accountUserName(), m_cloudUserName);
    // Must be set before the menus are built, since populateMenus() fills them differently during
    // an exchange.
    m_oleStatus = words.oleStatus;
    createMenus();
    createToolBars();
    // Has to follow the tool bars, because createBaseToolBars() makes the film strip; without a
    // strip its signals are passed over.
    connectCollection();
    setupCentralWidget();
    m_frame->createStatusBar();
    m_localDatabase.setDefaultOwner(m_officeIntegration.accountUserName());
    // The schedule is told both user names before it starts, so its first run already has them.
    m_schedule->setAccount(m_officeIntegration.accountUserName(), m_cloudUserName);
    m_schedule->start();
    m_office->startPolling();
    m_fileCommands->startAutoSave();
    m_start->openFirstDocument(words);
    restoreWindowState();
    m_start->finish();
    m_frame->showAtStart();
    update();
}

QStringList WzMainWindow::commandArguments() const
{
    // A separate flag is needed because an empty list set on purpose must also replace the
    // process's own arguments.
    return m_argumentsSet ? m_arguments : QCoreApplication::arguments();
}

void WzMainWindow::restoreWindowState()
{
    m_frame->restoreWindowState();
}

void WzMainWindow::connectCollection()
{
    // Qt refuses a unique connection that already exists. The method can therefore run again, for
    // instance after the collection was replaced, without a slot being called twice for one
    // signal.
    const auto unique = Qt::UniqueConnection;
    if (m_filmStrip) {
        connect(m_filmStrip, SIGNAL(selectionChanged(WzGraphicBase *)), this,
            SLOT(changeSelection(WzGraphicBase *)), unique);
        connect(m_filmStrip, SIGNAL(selectionEdited(WzGraphicBase *)), this,
            SLOT(editSelection(WzGraphicBase *)), unique);
        // Deleting and moving are signalled by the thumbnails widget inside the strip, not by the
        // strip, so that child has to be looked up.
        if (auto *thumbnails = m_filmStrip->findChild<WzGraphicThumbnails *>()) {
            connect(thumbnails, SIGNAL(deleteWidget(WzGraphicBase *)), this,
                SLOT(deleteGraphic(WzGraphicBase *)), unique);
            connect(thumbnails, SIGNAL(updateList(QList<WzGraphicBase *>)), this,
                SLOT(updateList(QList<WzGraphicBase *>)), unique);
            connect(thumbnails, SIGNAL(moveLeft(WzGraphicBase *)), this,
                SLOT(moveLeft(WzGraphicBase *)), unique);
            connect(thumbnails, SIGNAL(moveRight(WzGraphicBase *)), this,
                SLOT(moveRight(WzGraphicBase *)), unique);
        }
    }
    if (m_collection) {
        connect(m_collection, SIGNAL(hideFilmStrip()), this, SLOT(hideFilmStrip()), unique);
        connect(m_collection, SIGNAL(showFilmStrip()), this, SLOT(showFilmStrip()), unique);
        connect(m_collection, SIGNAL(updateFilmStrip()), this, SLOT(updateFilmStrip()), unique);
        connect(m_collection, SIGNAL(publishToWeb()), this, SLOT(publishToWeb()), unique);
    }
    connect(qApp, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
        SLOT(applicationStateChanged(Qt::ApplicationState)), unique);
}

void WzMainWindow::setupCentralWidget()
{
    m_frame->setupCentralWidget();
}

void WzMainWindow::keepOnScreen()
{
    m_frame->keepOnScreen();
}

void WzMainWindow::setCurrentFile(const QString &file)
{
    if (m_collection)
        m_collection->setTracking(false);
    m_documents->setCurrentFile(file, m_oleStatus == OleStatus::none);
    setWindowModified(false);
    setWindowFilePath(file);
    updateWindowTitle();
}

void WzMainWindow::updateWindowTitle()
{
    m_frame->updateWindowTitle();
}

void WzMainWindow::updateOutputTargetIcon()
{
    QAction *connect = connectAction();
    if (!connect)
        return;
    // A target without an icon of its own leaves the previous icon in place.
    if (const QString icon = QString::fromLatin1(outputTargetIcon(m_outputTarget)); !icon.isEmpty())
        connect->setIcon(toolbarIcon(icon));
}

void WzMainWindow::openUrl(const QString &url, bool onlyIfExisting)
{
    qCDebug(wzShell) << "Attempting to load URL" << url;
    // Noted before the replacement below removes the marker. With the program in /opt/app,
    // "%APP%/help.html" becomes "/opt/app/help.html" and is opened as a local file if it exists.
    const bool inProgramFolder = url.contains(QStringLiteral("%APP%"));
    QString address = url;
    address.replace(QStringLiteral("%APP%"), QCoreApplication::applicationDirPath());
    if (onlyIfExisting && !resolveAppPath(url))
        return;
    QUrl target;
    if (inProgramFolder && QFile::exists(address)) {
        target = QUrl::fromLocalFile(address);
    } else {
        // What is not an existing program file must be a well-formed http or https address; strict
        // mode refuses malformed text instead of repairing it. A "%APP%" path whose file is
        // missing also ends up here and is refused, because "/opt/app/help.html" has no scheme.
        target = QUrl(address, QUrl::StrictMode);
        const QString scheme = target.scheme().toLower();
        if (!target.isValid()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            qCDebug(wzShell) << "Load failed";
            return;
        }
    }
    if (!openUrlInBrowser(target))
        qCDebug(wzShell) << "Load failed";
}

bool WzMainWindow::hasUnsavedChanges() const
{
    return m_documents->hasUnsavedChanges(m_collection);
}

// True means that the document may be dropped: nothing was changed, no question is needed, or
// fileSaveChecked() returned true. On false the caller must keep the document.
bool WzMainWindow::maybeSave()
{
    if (!hasUnsavedChanges())
        return true;
    // A document that never had a file, or came back from the recovery file, is asked about
    // too: dropping it without a question would lose the work.
    return m_documents->asksBeforeDrop(collectionDocumentTag(), documentExtension())
        ? fileSaveChecked()
        : true;
}

void WzMainWindow::setParameterStore(ParameterStore *store)
{
    m_parameters->setStore(store);
}

WzGlobalParametersDatabase &WzMainWindow::parametersDatabase()
{
    return m_parameters->database();
}

void WzMainWindow::setOpenParametersDialog(WzGlobalParametersDlg *dialog)
{
    m_parameters->setOpenDialog(dialog);
}

void WzMainWindow::setSaveGlobalParametersAllowed(bool allowed)
{
    m_parameters->setSaveAllowed(allowed);
}

bool WzMainWindow::includesParameters()
{
    return m_parameters->currentHasWorkers();
}

void WzMainWindow::showSolutions(bool show)
{
    m_parameters->showSolutions(show);
}

bool WzMainWindow::event(QEvent *event)
{
    qCDebug(wzShell) << "WzMainWindowEvent" << event->type();
    return QMainWindow::event(event);
}

void WzMainWindow::keyPressEvent(QKeyEvent *event)
{
    // sendEvent() delivers at once and does not take ownership, so Qt's own event object can be
    // handed on. Without a current graphic the key has no effect.
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr)
        QCoreApplication::sendEvent(graphic, event);
}

void WzMainWindow::resizeEvent(QResizeEvent *)
{
    // The graphic's cached image was made for the old window size and has to be made anew.
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr)
        graphic->clearCachedImage();
}

void WzMainWindow::closeEvent(QCloseEvent *event)
{
    // A close event that is not accepted keeps the window open, so acceptClose() can call the
    // closing off.
    event->setAccepted(m_frame->acceptClose());
}

void WzMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}

void WzMainWindow::createBaseActions()
{
    m_actions->createCommands();
}

void WzMainWindow::createBaseMenus(bool withClipboardEdits, bool)
{
    // The menus have to exist before populateMenus() fills them; the loop then puts them on the
    // menu bar in the order listed.
    m_actions->createMenus();
    populateMenus(withClipboardEdits);
    for (WzWindowActions::Menu menu : {WzWindowActions::fileMenu, WzWindowActions::editMenu,
             WzWindowActions::toolsMenu, WzWindowActions::helpMenu})
        menuBar()->addMenu(m_actions->menu(menu));
}

void WzMainWindow::populateMenus(bool withClipboardEdits)
{
    const bool inExchange = m_oleStatus != OleStatus::none;
    m_actions->fillMenus(inExchange, withClipboardEdits);
    // During an exchange the stored default target is neither read nor shown, and
    // m_defaultOutputTarget keeps the value it had.
    if (!inExchange) {
        QSettings settings;
        // A missing setting gives OutputTarget::none, while a stored text that is no number
        // becomes 0 through toInt().
        m_defaultOutputTarget
            = settings.value(QStringLiteral("defaultConnect"), OutputTarget::none).toInt();
        m_actions->showDefaultTarget(m_defaultOutputTarget);
    }
    populateHelpMenu();
}

void WzMainWindow::populateHelpMenu()
{
    m_actions->fillHelpMenu();
}

void WzMainWindow::createBaseToolBars()
{
    m_filmStrip = new WzFilmStrip(this);
    m_graphsToolBar = new QToolBar(tr("Graphs"), this);
    // QMainWindow's saveState() and restoreState() recognise a tool bar by its object name, so
    // this one stays untranslated, unlike the title.
    m_graphsToolBar->setObjectName(QStringLiteral("Graphs"));
    m_graphsToolBar->addWidget(m_filmStrip);
    m_graphsToolBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_graphsToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_graphsToolBar->setMinimumHeight(82);
    m_graphsToolBar->setMaximumHeight(82);
    addToolBar(Qt::BottomToolBarArea, m_graphsToolBar);
    // The strip starts out hidden until showFilmStrip() is called. Hiding acts on m_graphsToolBar,
    // which must be set by now.
    hideFilmStrip();
    m_actions->createConnectToolBar();
}

void WzMainWindow::createNewGraphic()
{
    newGraphic(nullptr);
}

void WzMainWindow::createNewCopyGraphic()
{
    newCopyGraphic();
}

WzGraphicBase *WzMainWindow::createNewIDForSelected()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (graphic)
        graphic->createNewID();
    return graphic;
}

void WzMainWindow::crashMe()
{
    qCDebug(wzShell) << "Developer shortcut pressed; nothing done";
}

// Hides QWidget::update(), which is not virtual: a call through a QWidget pointer repaints the
// window alone and leaves the film strip as it was.
void WzMainWindow::update()
{
    if (m_centralWidget)
        m_centralWidget->update();
    updateFilmStrip();
}

void WzMainWindow::graphicModified(WzGraphicBase *)
{
    update();
}

void WzMainWindow::updateFilmStrip()
{
    if (!m_filmStrip)
        return;
    {
        // The strip follows the collection here. Passed back as the user's choice, it would
        // select the collection's own graphic again in the middle of the edit that repainted it,
        // and refill the entry bars from a graphic that is halfway through that edit.
        const QSignalBlocker following(m_filmStrip);
        m_filmStrip->setCurrentGraphic(m_collection ? m_collection->currentGraphic() : nullptr);
    }
    m_filmStrip->update();
}

void WzMainWindow::hideFilmStrip()
{
    if (m_graphsToolBar)
        m_graphsToolBar->hide();
}

void WzMainWindow::sync()
{
    m_schedule->syncRecent();
}

void WzMainWindow::syncAll()
{
    m_schedule->syncAll();
}

void WzMainWindow::syncOptions()
{
    m_schedule->syncOptions();
}

void WzMainWindow::checkVersionNotifications()
{
    m_schedule->fetchNotifications(0);
}

void WzMainWindow::checkWordPressNotifications()
{
    m_schedule->fetchNotifications(1);
}

void WzMainWindow::setOutputToOfficeEquation()
{
    m_targets->select(OutputTarget::officeEquation);
}

void WzMainWindow::setOutputToPages()
{
    m_targets->select(OutputTarget::pages);
}

void WzMainWindow::setOutputToKeynote()
{
    m_targets->select(OutputTarget::keynote);
}

void WzMainWindow::setOutputToLibreMath()
{
    m_targets->select(OutputTarget::libreOfficeMath);
}

void WzMainWindow::_saveDefaultConnect()
{
    m_targets->saveDefault();
}

void WzMainWindow::helpOnlineHelp()
{
    // With false, openUrl() skips the test for an existing program file and judges the address
    // alone. The web pages opened through it below work the same way.
    openUrl(makerWebService() + productTraits().onlineManualPath, false);
}

void WzMainWindow::helpReadQuickRef()
{
    openUrl(makerWebService() + productTraits().quickReferencePath, false);
}

void WzMainWindow::helpRegisterVolqenNews()
{
    openUrl(makerWebService() + QStringLiteral("/newsletter.php"), false);
}

void WzMainWindow::helpRegisterEmailTutes()
{
    openUrl(makerWebService() + QStringLiteral("/emailtutes.php"), false);
}

void WzMainWindow::helpReadFile()
{
}
void WzMainWindow::helpReadPDF()
{
}
void WzMainWindow::helpReadWhatsNew()
{
}

void WzMainWindow::showIntroToVolqen()
{
    openUrl(makerWebService() + QStringLiteral("/videoserve.php?video=yelvartoolsoverview"), false);
}

void WzMainWindow::showProductOverview()
{
    openUrl(makerWebService() + productTraits().overviewVideoPath, false);
}

void WzMainWindow::showProductGettingStarted()
{
    openUrl(makerWebService() + productTraits().gettingStartedVideoPath, false);
}

void WzMainWindow::showNewUserRurivarur()
{
    openUrl(makerWebService() + QStringLiteral("/rurivarur/mdnewwin.php"), false);
}

void WzMainWindow::showExistingUserInfo()
{
}

void WzMainWindow::showExistingUserRurivarur()
{
    openUrl(makerWebService() + QStringLiteral("/rurivarur/mdoldwin.php"), false);
}

void WzMainWindow::showInDepthTraining()
{
    openUrl(makerWebService() + QStringLiteral("/vid_indepth.php"), false);
}

void WzMainWindow::showSupportFAQ()
{
    openUrl(makerWebService() + QStringLiteral("/documentation/index.html?support_questions.htm"),
        false);
}

void WzMainWindow::showNewsSite()
{
    openUrl(makerNewsSite(), false);
}

void WzMainWindow::showDeploymentInfo()
{
    openUrl(makerWebService()
            + QStringLiteral("/documentation/index.html?installation_notes_for_network.htm"),
        false);
}

void WzMainWindow::showUsingGraphics()
{
    openUrl(makerWebService() + QStringLiteral("/usingGraphics.php"), false);
}

void WzMainWindow::showUsingEquations()
{
    openUrl(makerWebService() + QStringLiteral("/usingEquations.php"), false);
}

void WzMainWindow::windowsNetworkInstallationTool()
{
    openUrl(makerWebService() + QStringLiteral("/requestNetworkInstallInfo.php"), false);
}

void WzMainWindow::newsArchive()
{
    openUrlInBrowser(QUrl(makerNewsBlog()));
}

void WzMainWindow::hideWindow()
{
    m_showWatcher.addPath(wordSilentPath());
    // Changing the window flags makes Qt hide the window, so no call to hide() is needed.
    setWindowFlag(Qt::SubWindow, true);
}

void WzMainWindow::showWindow()
{
    qCDebug(wzShell) << "I'm here";
    // The flag change hides the window once more, so show() has to come after it; activateWindow()
    // then asks for the focus, which show() alone does not ensure.
    setWindowFlag(Qt::SubWindow, false);
    show();
    activateWindow();
}

void WzMainWindow::suspendFocusIn()
{
}

void WzMainWindow::changeSelection(WzGraphicBase *graphic)
{
    if (graphic && m_collection) {
        // The window's size is kept per graphic. It must be stored before the collection switches,
        // while currentGraphic() still gives the graphic being left; afterwards it would overwrite
        // the new one's size.
        if (WzGraphicBase *leaving = m_collection->currentGraphic())
            leaving->setWindowRect(geometry());
        m_collection->changeSelection(graphic);
        if (WzGraphicBase *current = m_collection->currentGraphic()) {
            // Only the size is taken over, the position stays. A window at (100, 50) that changes
            // to a graphic stored with 800 by 600 becomes (100, 50, 800, 600).
            const QRect size = current->windowRect();
            setGeometry(geometry().left(), geometry().top(), size.width(), size.height());
        }
    }
    // Choosing another graphic counts as a change of the document, and can therefore start a save
    // when saving on change is on.
    markModified();
}

// The commands below belong to the document, edit, library, exchange and dialog commands of the
// window; until those are built they do nothing here and report no success.
void WzMainWindow::documentLoadedHook()
{
}
void WzMainWindow::runInterview()
{
}
void WzMainWindow::rerunInterview()
{
}
void WzMainWindow::viewPreview()
{
}
void WzMainWindow::incZoom()
{
}
void WzMainWindow::decZoom()
{
}
void WzMainWindow::zoomChanged(int)
{
}
void WzMainWindow::applyFontStyle(WzFontStyle &)
{
}
void WzMainWindow::loadFromEquationText(QString)
{
}
void WzMainWindow::editCut()
{
}
void WzMainWindow::wzClose()
{
    // Goes through closeEvent(), so the window may stay open.
    close();
}
void WzMainWindow::setOutputToMathML()
{
}
void WzMainWindow::setOutputToLatex()
{
}
void WzMainWindow::copyWordTemplateFileToUserProfile(bool check)
{
    m_word->copyWordTemplateFileToUserProfile(check);
}
void WzMainWindow::manageWordIntegration()
{
    m_officeIntegration.updateOffice();
}
bool WzMainWindow::extractSVGDataFromWordFile(QString filepath, QString lookFor)
{
    return m_word->extractSVGDataFromWordFile(filepath, lookFor);
}

void WzMainWindow::extractFromWordOLE()
{
    m_word->extractFromWordOLE();
}

void WzMainWindow::extractFromWordOLEtoDatabase()
{
    m_word->extractFromWordOLEtoDatabase();
}

void WzMainWindow::extractFromSubdirectoryToDatabase()
{
    m_word->extractFromSubdirectoryToDatabase();
}
void WzMainWindow::saveLoweringInformation()
{
}
void WzMainWindow::showFilmStrip()
{
    // The bar exists only after createBaseToolBars(); an earlier call does nothing.
    if (m_graphsToolBar)
        m_graphsToolBar->show();
}
void WzMainWindow::reservedJobHook()
{
}
void WzMainWindow::about()
{
    // The dialog lives on the stack, so runDialog() must not return before it is finished.
    WzAboutDialog dialog;
    runDialog(dialog);
}
void WzMainWindow::visitSite()
{
}

void WzMainWindow::editCourseProperties()
{
}

void WzMainWindow::showStatusMessage(const QString &text, int milliseconds)
{
    statusBar()->showMessage(text, milliseconds);
}

void WzMainWindow::markModified()
{
    // The title is rebuilt only when the document manager answers true, which spares the work on
    // the other edits.
    if (m_documents->markModified())
        updateWindowTitle();
    if (m_documents->saveOnChange()) {
        // Set before fileSave(), because the mark concerns the save that follows.
        m_documents->markChangeSave();
        fileSave();
    }
}

void WzMainWindow::deleteAllGraphics(WzGraphicCollection *collection)
{
    if (!collection)
        return;
    // The film strip holds guarded pointers, so it may be cleared after the graphics are gone.
    const QList<WzGraphicBase *> graphics = collection->graphics();
    // The list is copied first, since clear() empties the collection, and the graphics are deleted
    // last, so the collection never holds pointers to deleted ones.
    collection->clear();
    qDeleteAll(graphics);
}

void WzMainWindow::updateRecentFileActions()
{
    m_documents->updateRecentFileActions();
}

bool WzMainWindow::ownsRecoveryFile()
{
    return m_documents->ownsRecoveryFile();
}

// Edit commands and the graphic list

void WzMainWindow::editUndo()
{
    m_edit->editUndo();
}

void WzMainWindow::editRedo()
{
    m_edit->editRedo();
}

void WzMainWindow::editSelectAll()
{
    m_edit->editSelectAll();
}

void WzMainWindow::editCopy()
{
    m_edit->editCopy();
}

void WzMainWindow::editDegRad()
{
    m_edit->editDegRad();
}

void WzMainWindow::editGraphicProperties()
{
    m_edit->editGraphicProperties();
}

void WzMainWindow::followLink()
{
    m_edit->followLink();
}

void WzMainWindow::ensureGraphicsRectDefined()
{
    m_edit->ensureGraphicsRectDefined();
}

void WzMainWindow::setPublic()
{
}

void WzMainWindow::deleteGraphic(WzGraphicBase *deletedWidget)
{
    m_edit->deleteGraphic(deletedWidget);
}

void WzMainWindow::moveLeft(WzGraphicBase *widget)
{
    m_edit->moveLeft(widget);
}

void WzMainWindow::moveRight(WzGraphicBase *widget)
{
    m_edit->moveRight(widget);
}

void WzMainWindow::updateList(QList<WzGraphicBase *> list)
{
    m_edit->updateList(list);
}

void WzMainWindow::rebuildFilmStrip()
{
    m_edit->rebuildFilmStrip();
}

void WzMainWindow::startTracking()
{
    if (m_collection)
        m_collection->setTrackingEnabled(true);
}

void WzMainWindow::stopTracking()
{
    if (m_collection)
        m_collection->setTrackingEnabled(false);
}

bool WzMainWindow::isTracking()
{
    // With no collection, tracking counts as on.
    return !m_collection || m_collection->trackingEnabled();
}

// Window events

void WzMainWindow::applicationStateChanged(Qt::ApplicationState state)
{
    qCDebug(wzShell) << "applicationStateChanged" << state;
    // Only the loss of activity matters here; becoming active again is dealt with in
    // focusChanged().
    if (state != Qt::ApplicationInactive)
        return;
    // An open parameters dialog is accepted before the job below is finished, so its entries are
    // not left behind.
    m_parameters->acceptOpenDialog();
    qCDebug(wzShell) << "Application made inactive. IsTracking = " << isTracking();
    // Switching to another program during a Word job finishes the job as the tick command does,
    // provided activeCheck() is on. The new graphic must come second, or greenTick() would meet
    // that one instead of the finished work.
    if (m_oleStatus == OleStatus::wordJob && m_collection && m_collection->activeCheck()) {
        greenTick();
        newGraphic(nullptr);
    }
}

void WzMainWindow::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    qCDebug(wzShell) << "Focus Change - Old:" << oldWidget << " New:" << newWidget;
    // Qt reports no new widget when the focus leaves the program; the absence is timed from here.
    if (!newWidget)
        m_inactiveSince = currentMSecsSinceEpoch();
    // Only focus that comes from outside the program goes on, and only after more than a second
    // away. Left at 5000 ms and back at 5800 ms makes 800, so nothing happens; back at 6001 ms
    // makes 1001, and the instruction file is read. If both widgets are null, the time was set
    // just above and the short absence ends the method.
    if (oldWidget)
        return;
    // The first focus after start-up counts as a return after a long absence.
    if (m_inactiveSince >= 0 && currentMSecsSinceEpoch() - m_inactiveSince <= 1000)
        return;
    if (m_oleStatus == OleStatus::wordJob)
        m_office->setJobBusy(false);
    readInstructionFile();
    focusInCheck();
}
