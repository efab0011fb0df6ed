#include "WzMainWindow.h"

#include "AdminFlags.h"
#include "ClipboardFlush.h"
#include "CollectionDocument.h"
#include "CommandWords.h"
#include "ExchangeFiles.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "ImageUtilities.h"
#include "MakerAddresses.h"
#include "NumberText.h"
#include "OfficeScripts.h"
#include "ParameterStore.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "RecentFiles.h"
#include "ShellLogging.h"
#include "ShellRunModes.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzApplication.h"
#include "WzFilmStrip.h"
#include "WzGoogleSearchLineEdit.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicProperties.h"
#include "WzGraphicThumbnails.h"
#include "WzScrollArea.h"
#include "WzZoomSpinBox.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

const QString iconFolder = QStringLiteral(":/Toolbar/Resources/");

QString dateStamp()
{
    return numberToDotText(oleDateNow(), 8);
}

QIcon toolbarIcon(const QString &name)
{
    return QIcon(iconFolder + name);
}

struct TargetIcon
{
    int code;
    const char *icon;
};

constexpr TargetIcon targetIcons[] = {
    {1, "microsoftOfficeWin.svg"},
    {2, "powerpointWin.svg"},
    {3, "pagesMac.svg"},
    {4, "keynoteMac.svg"},
    {6, "oneNoteWin.svg"},
    {7, "libreOffice.svg"},
    {8, "mathML.svg"},
    {9, "latex.svg"},
    {10, "graphicIcon.svg"},
    {11, "latex.svg"},
    {12, "latex.svg"},
    {13, "latex.svg"},
};

void removeFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        QFile::remove(path);
}

const QString recoveredName = QStringLiteral("Recovered");
const QString recentFileListKey = QStringLiteral("recentFileList");
const QString lastDirectoryKey = QStringLiteral("lastDirectory");

bool canConnect()
{
    if (auto *application = qobject_cast<WzApplication *>(qApp))
        return application->canConnect();
    return networkAllowed();
}

// The wait cursor for the life of the object.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

WzMainWindow::WzMainWindow(QWidget *parent, Qt::WindowFlags flags, bool useScrollArea)
    : QMainWindow(parent, flags)
    , m_graphicSync(&m_localDatabase, QString())
    , m_useScrollArea(useScrollArea)
{
    saveTextFile(wordSilentPath(), dateStamp());
    saveTextFile(wordRunningPath(), dateStamp());
    saveTextFile(wordExchangeFolder() + QStringLiteral("YelvarToolsInstalled.txt"),
        QStringLiteral("Installed"));
    removeFiles({wordWorkingFilePath(), wordIntegrationFileInPath(), wordOutPath(), wordDataPath(),
        wordImagePath()});

    connect(qApp, SIGNAL(focusChanged(QWidget *, QWidget *)), this,
        SLOT(focusChanged(QWidget *, QWidget *)));
    connect(&m_cloudDatabase, SIGNAL(recordAvailable(QString)), this,
        SLOT(cloudRecordReceived(QString)));
    connect(&m_optionsSync, SIGNAL(optionsSyncComplete()), this, SLOT(finishedOptionsSync()));
    connect(
        &m_notifications, SIGNAL(notificationsLoaded()), this, SLOT(updateNotificationsButton()));
    if (qobject_cast<WzApplication *>(qApp))
        connect(qApp, SIGNAL(fileOpenDblClick(QString)), this, SLOT(fileOpen(QString)));

    removeFiles({tempFolder() + documentExtension() + QStringLiteral("DBExtractFinished.ini"),
        tempFolder() + documentExtension() + QStringLiteral("ExtractFinished.ini")});
    saveTextFile(wordPathFile(), numberToText(QCoreApplication::applicationPid()));
}

WzMainWindow::~WzMainWindow()
{
    if (!QGuiApplication::clipboard()->text().isEmpty())
        flushClipboardToSystem();
    // The spare graphic is parented to the collection's widget tree only when the product adds
    // it; delete it first so the collection never deletes it a second time.
    delete m_spareGraphic;
    m_spareGraphic = nullptr;
    delete m_collection;
    m_collection = nullptr;
    // Another instance's recovery file is not this window's to remove.
    if (m_recoveryLock)
        QFile::remove(recoveryFilePath());
    QFile::remove(wordRunningPath());
}

void WzMainWindow::initialise()
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setOrganizationDomain(makerWebDomain());
    QCoreApplication::setApplicationVersion(buildDateText());
    QCoreApplication::setApplicationName(productDisplayName());

    setExamModeOn(false);
    m_silentStart = false;
    const QStringList arguments = commandArguments();
    qCDebug(wzShell) << arguments;
    const CommandWords words = readCommandWords(arguments);

    if (words.word) {
        m_officeIntegration.applyWordIntegration(true);
        oleExit();
        return;
    }
    if (words.rurivArur || words.silent) {
        setRurivArurMode(true);
        m_officeIntegration.setModernMode();
    }
    m_silentStart = words.silent;

    setUpSettingsFiles();
    createGraphics();
    createActions();
    createZoomActions();

    readAdminSettings();
    if (words.examMode) {
        writeExamModeSetting(true);
        notifyUser(this,
            {QMessageBox::Information, tr("Examination Mode"),
                tr("Quenra has been set to examination mode. Students using this computer "
                   "can no longer reach the network, the library history or the cloud.")});
        oleExit();
        return;
    }
    if (words.noExamMode) {
        // The administrator's flag wins: a command word cannot lift examination mode that the
        // settings file already imposes.
        if (examModeOn()) {
            notifyUser(this,
                {QMessageBox::Information, tr("Examination Mode"),
                    tr("Examination mode was set by the administrator and stays on.")});
        } else {
            writeExamModeSetting(false);
            notifyUser(this,
                {QMessageBox::Information, tr("Examination Mode"),
                    tr("Quenra has been set to normal mode.")});
        }
        oleExit();
        return;
    }

    if (auto *application = qobject_cast<WzApplication *>(qApp))
        application->startNetworking();
    m_optionsSync.setOwner(m_officeIntegration.accountUserName());
    m_optionsSync.setUser(m_officeIntegration.accountCode());

    if (m_collection)
        m_spareGraphic = m_collection->createGraphic(
            m_officeIntegration.accountUserName(), m_officeIntegration.accountCode());

    m_oleStatus = words.oleStatus;
    createMenus();
    createToolBars();
    connectCollection();
    setupCentralWidget();

    m_notificationButton
        = new QPushButton(toolbarIcon(QStringLiteral("notificationIcon.svg")), QString());
    m_historyButton = new QPushButton(toolbarIcon(QStringLiteral("historyIcon.svg")), QString());
    for (QPushButton *button : {m_notificationButton, m_historyButton}) {
        button->setMaximumSize(scaledSize(24, 24));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setFlat(true);
    }
    m_notificationButton->setToolTip(tr("Notifications"));
    m_historyButton->setToolTip(tr("History"));
    connect(m_notificationButton, SIGNAL(clicked()), this, SLOT(viewNotifications()));
    connect(m_historyButton, SIGNAL(clicked()), this, SLOT(viewHistory()));
    m_historyButton->setVisible(!examModeOn());
    m_searchBox = new WzGoogleSearchLineEdit(this);
    m_searchBox->setMinimumWidth(scaledSquareSize(150).width());
    m_searchBox->setMaximumWidth(scaledSquareSize(180).width());
    m_searchBox->setPlaceholderText(tr("How Do I Create?"));
    statusBar()->addPermanentWidget(m_searchBox);
    if (productTraits().zoomInStatusBar) {
        m_zoomSpinBox = new WzZoomSpinBox;
        connect(m_zoomSpinBox, SIGNAL(valueChanged(int)), this, SLOT(zoomChanged(int)));
        statusBar()->addPermanentWidget(m_zoomSpinBox);
    }
    statusBar()->addPermanentWidget(m_notificationButton);
    statusBar()->addPermanentWidget(m_historyButton);

    m_localDatabase.setDefaultOwner(m_officeIntegration.accountUserName());
    m_graphicSync.setOwner(m_officeIntegration.accountUserName());
    m_graphicSync.cloud().setOwner(m_officeIntegration.accountUserName());
    m_graphicSync.setUser(m_officeIntegration.accountCode());

    connect(&m_syncTimer, SIGNAL(timeout()), this, SLOT(sync()));
    connect(&m_officeJobTimer, SIGNAL(timeout()), this, SLOT(checkModernMode()));
    m_syncTimer.start(30000);
    m_versionTimer.setSingleShot(true);
    m_feedTimer.setSingleShot(true);
    m_optionsTimer.setSingleShot(true);
    connect(&m_versionTimer, SIGNAL(timeout()), this, SLOT(checkVersionNotifications()));
    connect(&m_feedTimer, SIGNAL(timeout()), this, SLOT(checkWordPressNotifications()));
    connect(&m_optionsTimer, SIGNAL(timeout()), this, SLOT(syncOptions()));
    m_versionTimer.start(36542);
    m_feedTimer.start(48562);
    m_optionsTimer.start(60100);
    m_officeJobTimer.start(500);
    connect(&m_autoSaveTimer, SIGNAL(timeout()), this, SLOT(timedAutoSave()));
    m_autoSaveTimer.start(60009);

    if (!words.hasFirst) {
        const int product = productNumber();
        removeFiles({productBitmapPath(product), productTempBitmapPath(product),
            productToPath(product), productFromPath(product),
            productBitmapPathInDataFolder(product), productTempBitmapPathInDataFolder(product),
            productToPathInDataFolder(product), productFromPathInDataFolder(product)});
    } else {
        if (m_oleStatus != 0)
            cleanOLEOutputFiles();
        else
            loadDocumentFile(words.first, false);
        m_commandArgument2 = words.argument2;
        m_commandArgument3 = words.argument3;
    }

    restoreWindowState();
    if (m_oleStatus != 4)
        QFile::remove(tempFolder() + documentExtension() + QStringLiteral("SubExtract.ini"));
    if (m_collection) {
        m_collection->setDefaultOwner(m_officeIntegration.accountUserName());
        m_collection->setDefaultUsername(m_officeIntegration.accountCode());
    }
    setCurrentFile(QString());
    focusInCheck();
    checkRecoverySave();
    // Start-up is a load like any other: changes made from now on are tracked, so that the
    // first document is not dropped without a question.
    startTracking();

    show();
    connect(&m_showWatcher, SIGNAL(fileChanged(QString)), this, SLOT(showWindow()));
    if (m_silentStart) {
        m_showWatcher.addPath(wordSilentPath());
        setWindowFlag(Qt::SubWindow, true);
    } else {
        show();
    }
    update();
}

QStringList WzMainWindow::commandArguments() const
{
    return m_argumentsSet ? m_arguments : QCoreApplication::arguments();
}

void WzMainWindow::restoreWindowState()
{
    setUpSettingsFiles();
    QSettings settings;
    const CommandWords words = readCommandWords(commandArguments());
    if (!words.hasFirst) {
        restoreGeometry(settings.value(QStringLiteral("mainWindowGeometry")).toByteArray());
        setWindowState(
            Qt::WindowStates(settings.value(QStringLiteral("mainWindowState2"), 0).toInt()));
        newGraphic(nullptr);
        if (m_collection)
            m_collection->setTracking(false);
        return;
    }
    if (words.updateWord)
        return;
    switch (m_oleStatus) {
    case 0: {
        const int product = productNumber();
        removeFiles({productToPath(product), productFromPath(product),
            productToPathInDataFolder(product), productFromPathInDataFolder(product)});
        openRelatedFile(words.first);
        if (m_collection)
            m_collection->repaint();
        focusInCheck();
        break;
    }
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
        openOLEFile();
        if (m_collection)
            m_collection->repaint();
        break;
    default:
        break;
    }
}

void WzMainWindow::connectCollection()
{
    const auto unique = Qt::UniqueConnection;
    if (m_filmStrip) {
        connect(m_filmStrip, SIGNAL(selectionChanged(WzGraphicBase *)), this,
            SLOT(changeSelection(WzGraphicBase *)), unique);
        connect(m_filmStrip, SIGNAL(selectionEdited(WzGraphicBase *)), this,
            SLOT(editSelection(WzGraphicBase *)), unique);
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
    }
    connect(qApp, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
        SLOT(applicationStateChanged(Qt::ApplicationState)), unique);
}

void WzMainWindow::setupCentralWidget()
{
    if (!m_collection)
        return;
    if (m_useScrollArea) {
        if (!m_scrollArea) {
            m_scrollArea = new WzScrollArea(this);
            m_scrollArea->setSizePolicy(
                QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
            m_scrollArea->setMinimumSize(200, 200);
        }
        m_centralWidget = m_scrollArea;
        m_collection->setScrollArea(m_scrollArea);
        m_collection->setFixedSize(133, 133);
        m_scrollArea->setWidget(m_collection);
        m_scrollArea->setWidgetResizable(true);
    } else {
        if (!m_centralWidget)
            m_centralWidget = m_collection;
        m_collection->setGeometry(100, 100, 300, 300);
    }
    setCentralWidget(m_centralWidget);
}

void WzMainWindow::keepOnScreen()
{
    const QScreen *window = screen();
    if (!window)
        return;
    const QRect available = window->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.right() > available.right() || frame.bottom() > available.bottom())
        move(50, 50);
}

void WzMainWindow::setCurrentFile(const QString &file)
{
    m_currentFile = file;
    if (m_collection)
        m_collection->setTracking(false);
    setWindowModified(false);
    setWindowFilePath(file);
    QSettings settings;
    const QStringList stored = settings.value(recentFileListKey).toStringList();
    const QStringList list = updatedRecentFiles(stored, file, m_oleStatus == 0);
    settings.setValue(recentFileListKey, list);
    settings.setValue(QStringLiteral("currentFile"), file);
    settings.sync();
    updateRecentFileActions();
    updateWindowTitle();
}

void WzMainWindow::updateWindowTitle()
{
    const QString date = buildDateText();
    QString title = productDisplayName() + QStringLiteral(" - V") + date.mid(2);
    if (rurivArurMode())
        title.replace(
            productDisplayName(), productDisplayName() + QStringLiteral(" - RurivArur Edition"));
    if (m_oleStatus == 8 || m_oleStatus == 9) {
    } else if (m_oleStatus != 0) {
        title += tr(" - 'Classic Mode' Inserted Object");
    } else if (!m_currentFile.isEmpty()) {
        title += QStringLiteral(" - ") + m_currentFile;
    }
    if (m_notifications.updateAvailable())
        title += tr(" - UPDATE AVAILABLE");
    if (examModeOn())
        title += QStringLiteral(" - EXAM MODE");
    setWindowTitle(title);
}

void WzMainWindow::updateOutputTargetIcon()
{
    if (!m_connectAction)
        return;
    for (const TargetIcon &entry : targetIcons)
        if (entry.code == m_outputTarget)
            m_connectAction->setIcon(toolbarIcon(QString::fromLatin1(entry.icon)));
}

void WzMainWindow::openUrl(const QString &url, bool onlyIfExisting)
{
    qCDebug(wzShell) << "Attempting to load URL" << url;
    const bool inProgramFolder = url.contains(QStringLiteral("%APP%"));
    QString address = url;
    address.replace(QStringLiteral("%APP%"), QCoreApplication::applicationDirPath());
    if (onlyIfExisting && !resolveAppPath(url))
        return;
    QUrl target;
    if (inProgramFolder && QFile::exists(address)) {
        target = QUrl::fromLocalFile(address);
    } else {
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

bool WzMainWindow::maybeSave()
{
    if (!m_collection || m_collection->count() == 0 || !m_collection->anyTracking())
        return true;
    // A document that never had a file, or came back from the recovery file, is asked about
    // too: dropping it without a question would lose the work.
    const bool ownForm = m_currentFile.endsWith(collectionDocumentTag())
        || m_currentFile.endsWith(documentExtension()) || m_currentFile.isEmpty()
        || m_currentFile == recoveredName;
    return ownForm ? fileSaveChecked() : true;
}

bool WzMainWindow::includesParameters()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return false;
    const WzGlobalParameters *parameters = graphic->globalParameters();
    return parameters && parameters->hasWorkers();
}

void WzMainWindow::showSolutions(bool show)
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    graphic->setShowSolutions(show);
    m_collection->setTracking(true);
    graphic->parametersChanged();
    graphic->updateAll();
}

bool WzMainWindow::event(QEvent *event)
{
    qCDebug(wzShell) << "WzMainWindowEvent" << event->type();
    return QMainWindow::event(event);
}

void WzMainWindow::keyPressEvent(QKeyEvent *event)
{
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr)
        QCoreApplication::sendEvent(graphic, event);
}

void WzMainWindow::resizeEvent(QResizeEvent *)
{
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr)
        graphic->clearCachedImage();
}

void WzMainWindow::closeEvent(QCloseEvent *event)
{
    if (rurivArurMode()) {
        UserNotice notice {QMessageBox::Question, QStringLiteral("Really Close?"),
            tr("When using RurivArur you do not usually shut down Volqen products. Are you sure "
               "you want to close?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
        notice.autoYesMilliseconds = 7000;
        const QMessageBox::StandardButton answer = notifyUser(nullptr, notice);
        showMinimized();
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (m_oleStatus != 0 && m_oleStatus != 8) {
        event->ignore();
        greenTick();
        return;
    }
    QSettings settings;
    settings.setValue(QStringLiteral("mainWindowGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("mainWindowState"), saveState(0));
    settings.sync();
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void WzMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}

QAction *WzMainWindow::makeAction(const QString &text, const QString &icon, const char *slot)
{
    auto *action = new QAction(text, this);
    if (!icon.isEmpty())
        action->setIcon(toolbarIcon(icon));
    // Slots are reached by name, so that a product window may supply one the framework lacks.
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    action->setProperty("wzSlot", signature);
    if (metaObject()->indexOfSlot(signature.constData()) < 0)
        m_unreachedSlots.append(QString::fromLatin1(signature));
    else
        connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

QAction *WzMainWindow::makeTargetAction(
    const QString &text, const QString &icon, const QString &tip, const char *slot)
{
    QAction *action = makeAction(text, icon, slot);
    action->setToolTip(tip);
    return action;
}

void WzMainWindow::createBaseActions()
{
    const WzProductTraits &traits = productTraits();
    const QString newPage = QStringLiteral("ToolbarNewPage.svg");
    m_newGraphicAction = makeAction(tr("Create New Graphic"), newPage, SLOT(createNewGraphic()));
    m_newGraphicToolAction = makeAction(QString(), newPage, SLOT(createNewGraphic()));
    m_newGraphicToolAction->setToolTip(tr("Create New Graphic"));
    m_cloneGraphicAction = makeAction(tr("Clone Current Graphic"),
        QStringLiteral("ToolbarClonePage.svg"), SLOT(createNewCopyGraphic()));
    m_newAction = makeAction(tr("New"), QStringLiteral("ToolbarNewFile.svg"), SLOT(fileNew()));
    m_openAction = makeAction(tr("Open..."), QStringLiteral("ToolbarOpen.svg"), SLOT(fileOpen()));
    m_openAction->setShortcut(QKeySequence::Open);
    m_exportDatabaseAction
        = makeAction(tr("Export Graphics Database..."), QString(), SLOT(fileExportDatabase()));
    m_compressWordAction
        = makeAction(tr("Compress Word File (BETA)..."), QString(), SLOT(fileCompressWordFile()));
    m_mergeDatabaseAction
        = makeAction(tr("Merge a Graphics Database..."), QString(), SLOT(fileMergeDatabase()));
    m_closeAction = makeAction(tr("Close"), QString(), SLOT(fileClose()));
    m_closeAction->setShortcut(QKeySequence::Close);
    const QString save = QStringLiteral("ToolbarSave.svg");
    m_saveAction = makeAction(tr("Save"), save, SLOT(fileSave()));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveToolAction = makeAction(QString(), save, SLOT(fileSave()));
    m_saveToolAction->setToolTip(tr("Save"));
    const QString print = QStringLiteral("ToolbarPrint.svg");
    m_printAction = makeAction(tr("Print"), print, SLOT(filePrint()));
    m_printAction->setShortcut(QKeySequence::Print);
    m_printToolAction = makeAction(QString(), print, SLOT(filePrint()));
    m_printToolAction->setToolTip(tr("Print"));
    const QString copy = QStringLiteral("ToolbarCopy.svg");
    const QString cut = QStringLiteral("ToolbarCut.svg");
    const QString paste = QStringLiteral("ToolbarPaste.svg");
    m_copyAction = makeAction(tr("Copy"), copy, SLOT(editCopy()));
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_cutAction = makeAction(tr("Cut"), cut, SLOT(editCut()));
    m_cutAction->setShortcut(QKeySequence::Cut);
    m_pasteAction = makeAction(tr("Paste"), paste, SLOT(editPaste()));
    m_pasteAction->setShortcut(QKeySequence::Paste);
    m_copyToolAction = makeAction(QString(), copy, SLOT(editCopy()));
    m_copyToolAction->setToolTip(tr("Copy"));
    m_cutToolAction = makeAction(QString(), cut, SLOT(editCut()));
    m_cutToolAction->setToolTip(tr("Cut"));
    m_pasteToolAction = makeAction(QString(), paste, SLOT(editPaste()));
    m_pasteToolAction->setToolTip(tr("Paste"));
    const QString tick = QStringLiteral("GreenTick.svg");
    m_greenTickAction = makeAction(traits.greenTickText, tick, SLOT(greenTick()));
    m_greenTickAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    m_greenTickToolAction = makeAction(QString(), tick, SLOT(greenTick()));
    m_greenTickToolAction->setToolTip(traits.greenTickText);
    const QString cross = QStringLiteral("RedCross.svg");
    m_redCrossAction = makeAction(tr("Return without Update"), cross, SLOT(redCross()));
    m_redCrossToolAction = makeAction(QString(), cross, SLOT(redCross()));
    m_redCrossToolAction->setToolTip(tr("Return without Update"));
    m_connectAction = makeAction(tr("Connect to External Program"),
        QStringLiteral("microsoftOfficeWin.svg"), SLOT(connectToFile()));
    m_undoAction = makeAction(tr("&Undo"), QStringLiteral("undo.svg"), SLOT(editUndo()));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = makeAction(tr("&Redo"), QStringLiteral("redo.svg"), SLOT(editRedo()));
    m_redoAction->setShortcut(QKeySequence::Redo);
    m_onlineHelpAction
        = makeAction(tr("Read Online Reference &Manual"), QString(), SLOT(helpOnlineHelp()));
    m_quickRefAction
        = makeAction(tr("Read &Quick Reference (PDF)"), QString(), SLOT(helpReadQuickRef()));
    m_manageOfficeAction
        = makeAction(tr("Manage Office Integration"), QString(), SLOT(manageWordIntegration()));
    m_networkToolAction = makeAction(tr("Windows Network Installation Tool (for Network Admins)"),
        QString(), SLOT(windowsNetworkInstallationTool()));
    m_introVideoAction
        = makeAction(tr("Introduction To Volqen (Video)"), QString(), SLOT(showIntroToVolqen()));
    m_overviewVideoAction = makeAction(tr("%1 Overview (Video)").arg(productDisplayName(), 0, ' '),
        QString(), SLOT(showProductOverview()));
    m_gettingStartedAction
        = makeAction(tr("Get Started With %1 (Video)").arg(productDisplayName(), 0, ' '), QString(),
            SLOT(showProductGettingStarted()));
    m_newUserRurivarurAction
        = makeAction(tr("Get Started With RurivArur"), QString(), SLOT(showNewUserRurivarur()));
    m_existingUserRurivarurAction = makeAction(
        tr("Get Started With RurivArur"), QString(), SLOT(showExistingUserRurivarur()));
    for (QAction *action : {m_newUserRurivarurAction, m_existingUserRurivarurAction}) {
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    m_supportFaqAction = makeAction(tr("Support FAQ"), QString(), SLOT(showSupportFAQ()));
    m_deploymentAction
        = makeAction(tr("Network Deployment Information"), QString(), SLOT(showDeploymentInfo()));
    m_usingEquationsAction
        = makeAction(tr("Using Your Equations (Videos)"), QString(), SLOT(showUsingEquations()));

    m_officeTargetAction = makeTargetAction(tr("Output as Microsoft Office Equation"),
        QStringLiteral("microsoftOfficeWin.svg"), tr("Office"), SLOT(setOutputToOfficeEquation()));
    m_pagesTargetAction = makeTargetAction(tr("Output as Pages Equation"),
        QStringLiteral("pagesMac.svg"), tr("Pages"), SLOT(setOutputToPages()));
    m_keynoteTargetAction = makeTargetAction(tr("Output as Keynote Equation"),
        QStringLiteral("keynoteMac.svg"), tr("Keynote"), SLOT(setOutputToKeynote()));
    m_libreTargetAction = makeTargetAction(tr("Output as LibreOffice/OpenOffice Equation"),
        QStringLiteral("libreOffice.svg"), tr("LibreOffice"), SLOT(setOutputToLibreMath()));
    m_mathMLTargetAction = makeTargetAction(tr("Output Equations as MathML"),
        QStringLiteral("mathML.svg"), tr("MathML"), SLOT(setOutputToMathML()));
    const QString latex = QStringLiteral("latex.svg");
    m_latexTargetAction = makeTargetAction(
        tr("Output Equations as Latex"), latex, tr("Latex"), SLOT(setOutputToLatex()));
    m_simpleLatexTargetAction = makeTargetAction(tr("Output Equations as Simple LaTeX"), latex,
        tr("Simple Latex"), SLOT(setOutputToStrippedLatex()));
    m_mathJaxTargetAction = makeTargetAction(
        tr("Output Equations as MathJax"), latex, tr("MathJax"), SLOT(setOutputToMathJax()));
    m_moodleTargetAction = makeTargetAction(
        tr("Output Equations as Moodle Latex"), latex, tr("Moodle"), SLOT(setOutputToMoodle()));
    m_graphicTargetAction = makeTargetAction(tr("Output Equations as a Graphic"),
        QStringLiteral("graphicIcon.svg"), tr("Graphic"), SLOT(setOutputToGraphic()));

    m_convertWordAction = makeAction(tr("Convert OLE Graphics in Word Document"), QString(),
        SLOT(extractFromWordOLEtoDatabase()));
    m_convertFolderAction = makeAction(tr("Convert OLE Graphics in A Folder"), QString(),
        SLOT(extractFromSubdirectoryToDatabase()));
    m_aboutAction = makeAction(tr("About ") + productDisplayName() + QStringLiteral("..."),
        QStringLiteral("ToolbarHelp.svg"), SLOT(about()));
    m_notificationsAction = makeAction(tr("View Notifications..."),
        QStringLiteral("notificationIcon.svg"), SLOT(viewNotifications()));
    m_historyAction
        = makeAction(tr("View History..."), QStringLiteral("historyIcon.svg"), SLOT(viewHistory()));
    const QString cloud = QStringLiteral("graphicCloudSync.svg");
    m_syncAction = makeAction(tr("Synchronize recent graphics with cloud"), cloud, SLOT(sync()));
    m_syncAllAction = makeAction(tr("Synchronize ALL graphics with cloud"), cloud, SLOT(syncAll()));

    struct ExportEntry
    {
        QString text;
        QString data;
        const char *slot;
    };
    const ExportEntry exports[] = {
        {productDisplayName() + tr(" File"), (documentExtension() + QLatin1Char('x')).toUpper(),
            SLOT(fileSaveAsEx())},
        {tr("SVG (Recommended)..."), QStringLiteral("SVG"), SLOT(fileSaveAsSVG())},
        {tr("JPG (Not recommended)..."), QStringLiteral("JPG"), SLOT(fileExport())},
        {tr("PNG..."), QStringLiteral("PNG"), SLOT(fileExport())},
        {tr("BMP (Not recommended)..."), QStringLiteral("BMP"), SLOT(fileExport())},
        {tr("TIF (Not recommended)..."), QStringLiteral("TIF"), SLOT(fileExport())},
    };
    for (const ExportEntry &entry : exports) {
        QAction *action = makeAction(entry.text, QString(), entry.slot);
        action->setData(entry.data);
        m_exportActions.append(action);
    }

    m_exitAction = makeAction(tr("E&xit"), QString(), SLOT(wzClose()));
    m_exitAction->setShortcuts(QKeySequence::Quit);
    for (QAction *&action : m_recentFileActions) {
        action = makeAction(QString(), QString(), SLOT(openRecentFile()));
        action->setVisible(false);
    }
    m_selectAllAction = makeAction(tr("Select &All"), QString(), SLOT(editSelectAll()));
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    m_preferencesAction = makeAction(tr("&Preferences..."), QString(), SLOT(toolsPreferences()));
    m_preferencesAction->setShortcut(QKeySequence::Preferences);
    m_rerunInterviewAction = makeAction(
        tr("&Rerun Initial Preference Selection..."), QString(), SLOT(rerunInterview()));

    auto *crash = new QShortcut(
        QKeySequence(tr("Ctrl+Shift+Alt+", "Cause unhandled exception") + QChar(0x60)), this);
    crash->setContext(Qt::WindowShortcut);
    connect(crash, SIGNAL(activated()), this, SLOT(crashMe()));
}

QAction *WzMainWindow::targetActionFor(int code) const
{
    switch (code) {
    case 1:
        return m_officeTargetAction;
    case 3:
        return m_pagesTargetAction;
    case 4:
        return m_keynoteTargetAction;
    case 7:
        return m_libreTargetAction;
    case 8:
        return m_mathMLTargetAction;
    case 9:
        return m_latexTargetAction;
    case 10:
        return m_graphicTargetAction;
    case 11:
        return m_simpleLatexTargetAction;
    case 12:
        return m_moodleTargetAction;
    case 13:
        return m_mathJaxTargetAction;
    default:
        return nullptr;
    }
}

void WzMainWindow::addOutputTargets(QMenu *menu) const
{
    if (!productTraits().allOutputTargets) {
        menu->addAction(m_officeTargetAction);
        return;
    }
    menu->addActions({m_officeTargetAction, m_libreTargetAction, m_mathMLTargetAction,
        m_latexTargetAction, m_simpleLatexTargetAction, m_mathJaxTargetAction, m_moodleTargetAction,
        m_graphicTargetAction});
}

void WzMainWindow::addOutputTargets(QToolBar *toolBar) const
{
    if (!productTraits().allOutputTargets) {
        toolBar->addAction(m_officeTargetAction);
        return;
    }
    toolBar->addActions({m_officeTargetAction, m_libreTargetAction, m_mathMLTargetAction,
        m_latexTargetAction, m_simpleLatexTargetAction, m_mathJaxTargetAction, m_moodleTargetAction,
        m_graphicTargetAction});
}

void WzMainWindow::createBaseMenus(bool withClipboardEdits, bool)
{
    m_saveAsMenu = new QMenu(tr("&Save As"), this);
    m_fileMenu = new QMenu(tr("&File"), this);
    m_editMenu = new QMenu(tr("&Edit"), this);
    m_toolsMenu = new QMenu(tr("&Tools"), this);
    m_helpMenu = new QMenu(tr("&Help"), this);
    m_connectMenu = new QMenu(tr("Connect"), this);
    populateMenus(withClipboardEdits);
    for (QMenu *menu : {m_fileMenu, m_editMenu, m_toolsMenu, m_helpMenu})
        menuBar()->addMenu(menu);
}

void WzMainWindow::populateMenus(bool withClipboardEdits)
{
    m_saveAsMenu->addActions(m_exportActions);
    if (m_exportActions.size() > 1)
        m_saveAsMenu->insertSeparator(m_exportActions.at(1));

    if (m_oleStatus != 0) {
        m_fileMenu->addAction(m_saveAction);
        m_fileMenu->addMenu(m_saveAsMenu);
        m_editMenu->addActions({m_undoAction, m_redoAction});
        m_editMenu->addSeparator();
        m_editMenu->addAction(m_copyAction);
        if (withClipboardEdits)
            m_editMenu->addActions({m_cutAction, m_pasteAction});
        m_editMenu->addAction(m_selectAllAction);
        m_toolsMenu->addAction(m_preferencesAction);
        populateHelpMenu();
        return;
    }

    if (productTraits().graphicCommandsInFileMenu)
        m_fileMenu->addActions({m_newGraphicAction, m_cloneGraphicAction});
    m_fileMenu->addActions({m_newAction, m_openAction, m_closeAction, m_saveAction});
    m_fileMenu->addMenu(m_saveAsMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_printAction);
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_exportDatabaseAction, m_mergeDatabaseAction, m_compressWordAction});
    m_recentFilesSeparator = m_fileMenu->addSeparator();
    for (QAction *action : m_recentFileActions)
        m_fileMenu->addAction(action);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_exitAction);

    m_editMenu->addActions({m_undoAction, m_redoAction});
    m_editMenu->addSeparator();
    if (withClipboardEdits)
        m_editMenu->addActions({m_copyAction, m_greenTickAction, m_cutAction, m_pasteAction});
    else
        m_editMenu->addAction(m_greenTickAction);
    m_editMenu->addAction(m_selectAllAction);

    m_toolsMenu->addActions({m_preferencesAction, m_rerunInterviewAction});
    m_toolsMenu->addSeparator();
    m_toolsMenu->addActions({m_notificationsAction, m_historyAction});
    if (uploadAllowed())
        m_toolsMenu->addActions({m_syncAction, m_syncAllAction});
    if (productTraits().allOutputTargets) {
        m_toolsMenu->addSeparator();
        addOutputTargets(m_toolsMenu);
    }
    addOutputTargets(m_connectMenu);

    QSettings settings;
    m_defaultOutputTarget = settings.value(QStringLiteral("defaultConnect"), 0).toInt();
    m_connectMenu->setDefaultAction(m_officeTargetAction);
    if (QAction *chosen = targetActionFor(m_defaultOutputTarget))
        m_connectMenu->setDefaultAction(chosen);
    m_connectAction->setMenu(m_connectMenu);
    m_connectAction->setText(m_connectMenu->defaultAction()->toolTip());

    populateHelpMenu();
}

void WzMainWindow::populateHelpMenu()
{
    QMenu *newTo = m_helpMenu->addMenu(tr("New To %1").arg(productDisplayName()));
    newTo->addActions({m_introVideoAction, m_overviewVideoAction, m_gettingStartedAction});
    newTo->addSeparator();
    newTo->addActions({m_usingEquationsAction, m_newUserRurivarurAction});
    newTo->addSeparator();
    newTo->addActions({m_quickRefAction, m_onlineHelpAction});
    QMenu *usedBefore = m_helpMenu->addMenu(tr("Used %1 Previously").arg(productDisplayName()));
    usedBefore->addActions({m_usingEquationsAction, m_existingUserRurivarurAction});
    usedBefore->addSeparator();
    usedBefore->addActions({m_quickRefAction, m_onlineHelpAction});
    m_helpMenu->addSeparator();
    m_helpMenu->addActions({m_manageOfficeAction, m_supportFaqAction});
    QMenu *deploying = m_helpMenu->addMenu(tr("Deploying Volqen Products"));
    deploying->addActions({m_deploymentAction, m_networkToolAction});
    m_helpMenu->addSeparator();
    m_helpMenu->addActions({m_quickRefAction, m_onlineHelpAction});
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(m_aboutAction);
}

void WzMainWindow::createBaseToolBars()
{
    m_filmStrip = new WzFilmStrip(this);
    m_graphsToolBar = new QToolBar(tr("Graphs"), this);
    m_graphsToolBar->setObjectName(QStringLiteral("Graphs"));
    m_graphsToolBar->addWidget(m_filmStrip);
    m_graphsToolBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_graphsToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_graphsToolBar->setMinimumHeight(82);
    m_graphsToolBar->setMaximumHeight(82);
    addToolBar(Qt::BottomToolBarArea, m_graphsToolBar);
    hideFilmStrip();
    m_connectToolBar = new QToolBar(tr("Connect"), this);
    m_connectToolBar->setObjectName(QStringLiteral("Connect"));
    addOutputTargets(m_connectToolBar);
    m_connectToolBar->hide();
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
    m_filmStrip->setCurrentGraphic(m_collection ? m_collection->currentGraphic() : nullptr);
    m_filmStrip->update();
}

void WzMainWindow::hideFilmStrip()
{
    if (m_graphsToolBar)
        m_graphsToolBar->hide();
}

void WzMainWindow::sync()
{
    saveTextFile(wordRunningPath(), numberToDotText(oleDateNow(), -1));
    if (!canConnect() || !uploadAllowed())
        return;
    m_syncTimer.stop();
    m_syncTimer.start(180000);
    const QString text = tr("Syncing recent graphics with cloud");
    showStatusMessage(text, 3000);
    qCDebug(wzShell) << text;
    m_graphicSync.syncRecent();
}

void WzMainWindow::syncAll()
{
    if (!uploadAllowed())
        return;
    if (canConnect()) {
        showStatusMessage(tr("Syncing ALL graphics with cloud"), 3000);
        m_graphicSync.syncAll();
    } else {
        showStatusMessage(tr("No connection: nothing can be synchronised with the cloud"), 10000);
    }
}

void WzMainWindow::syncOptions()
{
    if (networkAllowed())
        m_optionsSync.requestOptions();
}

void WzMainWindow::checkVersionNotifications()
{
    if (networkAllowed())
        m_notifications.fetch(0);
}

void WzMainWindow::checkWordPressNotifications()
{
    if (networkAllowed())
        m_notifications.fetch(1);
}

void WzMainWindow::setOutputToOfficeEquation()
{
    maybeSave();
    // A program that does not answer leaves both the shown and the stored target as they were.
    if (!wordSaveAndReportPathScript() || !readInstructionFile())
        return;
    m_outputTarget = 1;
    m_connectMenu->setDefaultAction(m_officeTargetAction);
    _saveDefaultConnect();
    updateMainToolbar();
    raise();
}

void WzMainWindow::setOutputToPages()
{
    maybeSave();
    if (!pagesSaveScript() || !readInstructionFile())
        return;
    m_outputTarget = 3;
    m_connectMenu->setDefaultAction(m_pagesTargetAction);
    _saveDefaultConnect();
    updateMainToolbar();
    raise();
}

void WzMainWindow::setOutputToKeynote()
{
    maybeSave();
    if (!keynoteSaveScript() || !readInstructionFile())
        return;
    m_outputTarget = 4;
    m_connectMenu->setDefaultAction(m_keynoteTargetAction);
    _saveDefaultConnect();
    updateMainToolbar();
    raise();
}

void WzMainWindow::setOutputToLibreMath()
{
    m_outputTarget = 7;
    m_connectMenu->setDefaultAction(m_libreTargetAction);
    _saveDefaultConnect();
    updateMainToolbar();
    raise();
}

void WzMainWindow::_saveDefaultConnect()
{
    m_defaultOutputTarget = m_outputTarget;
    QSettings settings;
    settings.setValue(QStringLiteral("defaultConnect"), m_defaultOutputTarget);
    settings.sync();
    if (m_connectAction && m_connectMenu && m_connectMenu->defaultAction()) {
        m_connectAction->setText(m_connectMenu->defaultAction()->toolTip());
        m_connectAction->setToolTip(tr("Choose Equation Output Style"));
    }
}

void WzMainWindow::helpOnlineHelp()
{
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
    setWindowFlag(Qt::SubWindow, true);
}

void WzMainWindow::showWindow()
{
    qCDebug(wzShell) << "I'm here";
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
        if (WzGraphicBase *leaving = m_collection->currentGraphic())
            leaving->setWindowRect(geometry());
        m_collection->changeSelection(graphic);
        if (WzGraphicBase *current = m_collection->currentGraphic()) {
            const QRect size = current->windowRect();
            setGeometry(geometry().left(), geometry().top(), size.width(), size.height());
        }
    }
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
void WzMainWindow::cloudRecordReceived(QString)
{
}
void WzMainWindow::imageDownloaded()
{
}
void WzMainWindow::cancelCloudRequest()
{
}
void WzMainWindow::viewNotifications()
{
}
void WzMainWindow::viewHistory()
{
}
void WzMainWindow::viewPreview()
{
}
void WzMainWindow::processClipboardImage(QImage)
{
}
void WzMainWindow::deleteID(QString)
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
void WzMainWindow::uploadPageStatic(QString, QString, QString, QString, QString)
{
}
void WzMainWindow::publishToWeb()
{
}
void WzMainWindow::loadCloudRecord(QString)
{
}
void WzMainWindow::loadFromIDHelper()
{
}
void WzMainWindow::loadFromEquationText(QString)
{
}
void WzMainWindow::editCut()
{
}
void WzMainWindow::editPaste()
{
}
void WzMainWindow::wzClose()
{
    close();
}
void WzMainWindow::setOutputToMathML()
{
}
void WzMainWindow::setOutputToLatex()
{
}
void WzMainWindow::copyWordTemplateFileToUserProfile(bool)
{
}
void WzMainWindow::manageWordIntegration()
{
}
void WzMainWindow::extractFromWordOLE()
{
}
void WzMainWindow::extractFromWordOLEtoDatabase()
{
}
void WzMainWindow::extractFromSubdirectoryToDatabase()
{
}
void WzMainWindow::saveLoweringInformation()
{
}
void WzMainWindow::showFilmStrip()
{
}
void WzMainWindow::focusInCheck()
{
}
void WzMainWindow::reservedJobHook()
{
}
void WzMainWindow::about()
{
}
void WzMainWindow::visitSite()
{
}
void WzMainWindow::updateNotificationsButton()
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
    m_modified = true;
    if (m_saveOnChange) {
        m_changeSave = true;
        fileSave();
    }
}

void WzMainWindow::deleteAllGraphics(WzGraphicCollection *collection)
{
    if (!collection)
        return;
    // The film strip holds guarded pointers, so it may be cleared after the graphics are gone.
    const QList<WzGraphicBase *> graphics = collection->graphics();
    collection->clear();
    qDeleteAll(graphics);
}

void WzMainWindow::updateRecentFileActions()
{
    const QStringList files = QSettings().value(recentFileListKey).toStringList();
    const int shown = int(std::min<qsizetype>(files.size(), maximumRecentFiles));
    for (int i = 0; i < int(m_recentFileActions.size()); ++i) {
        QAction *action = m_recentFileActions[i];
        if (!action)
            continue;
        if (i < shown) {
            action->setText(tr("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()));
            action->setData(files.at(i));
        }
        action->setVisible(i < shown);
    }
    if (m_recentFilesSeparator)
        m_recentFilesSeparator->setVisible(shown > 0);
}

QString WzMainWindow::lastDirectory() const
{
    return QSettings().value(lastDirectoryKey, QDir::homePath()).toString();
}

void WzMainWindow::rememberDirectory(const QString &fileName)
{
    QSettings settings;
    settings.setValue(lastDirectoryKey, QFileInfo(fileName).absolutePath());
    settings.sync();
}

bool WzMainWindow::ownsRecoveryFile()
{
    if (m_recoveryLock)
        return true;
    // One instance at a time holds the program's recovery file; a lock left by a process that
    // has ended is taken over.
    auto lock = std::make_unique<QLockFile>(recoveryFilePath() + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_recoveryLock = std::move(lock);
    return true;
}

// Collection document and recovery file

bool WzMainWindow::writeCollectionDocument(QString file, bool verbose, bool silent)
{
    // The previous file stays as it was until the new one is complete.
    QSaveFile out(file);
    bool written = out.open(QIODevice::WriteOnly);
    if (written) {
        WaitCursor wait;
        written = m_collection
            && writeCollectionDocumentTo(
                out, *m_collection, verbose, {saveGeometry(), saveState(0)});
        written = written && out.commit();
        if (!written)
            out.cancelWriting();
    }
    if (!written) {
        qCDebug(wzShell) << "Collection document not written" << file;
        // A recovery write that keeps failing has warned once already.
        if (!(silent && m_recoveryWarned))
            notifyUser(this,
                {QMessageBox::Warning, productDisplayName(),
                    tr("Cannot write file %1:\n%2.").arg(file, out.errorString())});
        return false;
    }
    if (!silent) {
        setCurrentFile(file);
        m_modified = false;
        cleanRecoverySaveFile();
    }
    return true;
}

bool WzMainWindow::fileRecoverySave()
{
    return writeCollectionDocument(recoveryFilePath(), false, true);
}

void WzMainWindow::timedAutoSave()
{
    if (m_modified && ownsRecoveryFile())
        m_recoveryWarned = !fileRecoverySave();
}

void WzMainWindow::checkRecoverySave()
{
    // The first instance to start takes the recovery file, whether or not one was left behind.
    if (ownsRecoveryFile() && QFileInfo(recoveryFilePath()).isFile())
        fileRecoveryLoad();
}

void WzMainWindow::fileRecoveryLoad()
{
    QFile::remove(recoveryModFilePath());
    QFile::rename(recoveryFilePath(), recoveryModFilePath());
    loadDocumentFile(recoveryModFilePath(), true);
}

void WzMainWindow::cleanRecoverySaveFile()
{
    if (ownsRecoveryFile())
        QFile::remove(recoveryFilePath());
}

// Document file commands

bool WzMainWindow::readDocument(
    QString fileName, WzGraphicCollection *collection, QByteArray *windowData)
{
    if (!collection || !hasCollectionDocumentSuffix(fileName))
        return false;
    CollectionDocumentWindow window;
    if (!readCollectionDocumentFile(fileName, *collection, &window))
        return false;
    if (windowData)
        *windowData = window.geometry;
    return true;
}

bool WzMainWindow::writeDocument(QString file)
{
    qCDebug(wzShell) << "No document form of its own to write" << file;
    return false;
}

int WzMainWindow::mergeDocument(QString, QByteArray *)
{
    return 0;
}

void WzMainWindow::reconnectGraphics(QByteArray)
{
    rebuildFilmStrip();
}

void WzMainWindow::loadDocumentFile(const QString &file, bool recovered)
{
    if (!recovered && !closeDocument())
        return;
    readIntoCollection(file, recovered);
}

void WzMainWindow::readIntoCollection(const QString &fileName, bool recovered)
{
    bool ok = false;
    QByteArray windowData;
    {
        WaitCursor wait;
        m_refusalReported = false;
        ok = readDocument(fileName, m_collection, &windowData);
        if (ok) {
            setCurrentFile(recovered ? recoveredName : fileName);
            reconnectGraphics(windowData);
            if (m_collection && m_collection->currentGraphic()) {
                for (WzGraphicBase *graphic : m_collection->graphics()) {
                    graphic->createNewID();
                    graphic->setOwner(m_officeIntegration.accountUserName());
                    graphic->setUsername(m_officeIntegration.accountCode());
                    graphic->setScale(2540.0 / screenDpi());
                }
            }
        }
    }
    if (!ok) {
        // The readers say nothing themselves; a file that is there but was refused is reported.
        if (QFileInfo::exists(fileName) && !m_refusalReported)
            notifyUser(this,
                {QMessageBox::Warning, productDisplayName(),
                    tr("Cannot read file %1.").arg(QDir::toNativeSeparators(fileName))});
        fileNew();
        setCurrentFile(QString());
    }
    updateGlobalParametersFromDatabase();
    if (m_collection) {
        m_collection->setZoom(storedViewZoom());
        for (WzGraphicBase *graphic : m_collection->graphics())
            graphic->setThumbnailDirty(true);
    }
}

bool WzMainWindow::closeDocument()
{
    stopTracking();
    const bool dropped = maybeSave();
    if (dropped) {
        cleanUp();
        if (m_filmStrip)
            m_filmStrip->clear();
        deleteAllGraphics(m_collection);
        if (m_collection)
            m_collection->repaint();
        updateFilmStrip();
        setCurrentFile(QString());
    }
    cleanRecoverySaveFile();
    startTracking();
    return dropped;
}

void WzMainWindow::fileClose()
{
    closeDocument();
}

void WzMainWindow::fileNew()
{
    fileClose();
    if (m_collection)
        m_collection->setTrackingEnabled(false);
    newGraphic(nullptr);
    setCurrentFile(QString());
    m_saveOnChange = false;
    if (m_collection)
        m_collection->setTrackingEnabled(true);
}

void WzMainWindow::fileNewEmpty()
{
    fileClose();
    setCurrentFile(QString());
    m_saveOnChange = false;
}

void WzMainWindow::fileOpen()
{
    cleanRecoverySaveFile();
    stopTracking();
    if (maybeSave()) {
        const QString name = askOpenFileName(this, tr("Open File"), lastDirectory(),
            productDisplayName() + QStringLiteral(" (*.") + collectionDocumentTag()
                + QStringLiteral(" *.") + documentExtension() + QLatin1Char(')'));
        if (!name.isEmpty()) {
            // The question was answered above: the document is dropped without another.
            cleanUp();
            if (m_filmStrip)
                m_filmStrip->clear();
            deleteAllGraphics(m_collection);
            if (m_collection)
                m_collection->repaint();
            loadDocumentFile(name, false);
            rememberDirectory(name);
            saveFileToCloud();
            m_saveOnChange = false;
        }
    }
    startTracking();
}

void WzMainWindow::fileOpen(QString fn)
{
    loadDocumentFile(fn, false);
    rememberDirectory(fn);
    saveFileToCloud();
    m_saveOnChange = false;
}

void WzMainWindow::openRecentFile()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    if (!action)
        return;
    loadDocumentFile(action->data().toString(), false);
    saveFileToCloud();
    m_saveOnChange = false;
}

bool WzMainWindow::fileSaveChecked()
{
    if (!m_collection || !m_collection->anyTracking())
        return true;
    const QMessageBox::StandardButton answer = notifyUser(this,
        {QMessageBox::Question, QStringLiteral("Save File?"),
            QStringLiteral("Do you want to save your changes to this file?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save});
    // A save that failed or was cancelled keeps the document open.
    if (answer == QMessageBox::Save)
        return fileSave();
    return answer == QMessageBox::Discard;
}

bool WzMainWindow::fileSave()
{
    saveGlobalParameters();
    const bool changeSave = std::exchange(m_changeSave, false);
    const bool named = !m_currentFile.isEmpty() && m_currentFile != recoveredName;
    if (!named && !changeSave) {
        saveSelectedToID(m_collection);
        return fileSaveAsEx();
    }
    if (named) {
        if (QFileInfo(m_currentFile).suffix() == collectionDocumentTag()) {
            saveSelectedToID(m_collection);
            return writeCollectionDocument(m_currentFile, false, false);
        }
        return writeDocument(m_currentFile);
    }
    m_modified = false;
    cleanRecoverySaveFile();
    return false;
}

QString WzMainWindow::askSaveName(const QString &extension)
{
    QString name = askSaveFileName(this, tr("Save File"), lastDirectory(),
        productDisplayName() + QStringLiteral(" (*.") + extension + QLatin1Char(')'));
    if (name.isEmpty())
        return name;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + extension;
    rememberDirectory(name);
    return name;
}

bool WzMainWindow::fileSaveAs()
{
    const QString name = askSaveName(documentExtension());
    if (name.isEmpty())
        return false;
    if (m_collection)
        m_collection->createNewIDs();
    return writeDocument(name);
}

bool WzMainWindow::fileSaveAsEx()
{
    const QString name = askSaveName(collectionDocumentTag());
    if (name.isEmpty())
        return false;
    if (m_collection)
        m_collection->createNewIDs();
    return writeCollectionDocument(name, false, false);
}

bool WzMainWindow::fileSaveAsVerbose()
{
    const QString name = askSaveName(collectionDocumentTag());
    if (name.isEmpty())
        return false;
    return writeCollectionDocument(name, true, false);
}

void WzMainWindow::fileMerge()
{
    const QString name = askOpenFileName(this, tr("Open File"), lastDirectory(),
        productDisplayName() + QStringLiteral(" (*.") + documentExtension() + QLatin1Char(')'));
    if (name.isEmpty())
        return;
    mergeFile(name, true);
    rememberDirectory(name);
    m_saveOnChange = false;
}

void WzMainWindow::mergeFile(QString fileName, bool verbose)
{
    int merged = 0;
    {
        WaitCursor wait;
        QByteArray windowData;
        merged = mergeDocument(fileName, &windowData);
        if (merged > 0)
            reconnectGraphics(windowData);
        if (m_collection && m_collection->count() == 0) {
            newGraphic(nullptr);
            fileSave();
            updateFilmStrip();
        }
        if (m_collection)
            m_collection->repaint();
    }
    if (verbose)
        notifyUser(nullptr,
            {QMessageBox::Information, tr("Merge File"),
                tr("%1 graphics merged from %2").arg(merged).arg(fileName)});
}

void WzMainWindow::fileMergeDatabase()
{
    const QString name = askOpenFileName(
        this, tr("Open File"), lastDirectory(), QStringLiteral("Database File (*.db)"));
    if (name.isEmpty())
        return;
    mergeDatabase(name, true);
    rememberDirectory(name);
    m_saveOnChange = false;
}

void WzMainWindow::mergeDatabase(QString fileName, bool verbose)
{
    int merged = 0;
    {
        WaitCursor wait;
        merged = m_localDatabase.mergeDatabase(fileName, QStringLiteral("Graphics"));
    }
    if (verbose)
        notifyUser(nullptr,
            {QMessageBox::Information, tr("Merge Database"),
                tr("%1 graphics merged from %2").arg(merged).arg(fileName)});
}

// Edit commands and the graphic list

void WzMainWindow::editUndo()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    graphic->undo();
    emit undoRedoCalled();
    m_collection->update();
}

void WzMainWindow::editRedo()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    graphic->redo();
    emit undoRedoCalled();
    m_collection->update();
}

void WzMainWindow::editSelectAll()
{
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr)
        graphic->selectAll();
}

void WzMainWindow::editCopy()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    graphic->createNewID();
    int dpi = m_collection->useHighResolution ? m_collection->highExportDpi()
                                              : m_collection->normalExportDpi();
    const std::unique_ptr<QImage> image = m_collection->renderCurrentImage(dpi, true, true);
    if (!image || image->isNull())
        return;
    extendImageRows(*image, true, 576, -1.0);
    m_collection->setTracking(true);
    QGuiApplication::clipboard()->setImage(*image);
    markModified();
}

void WzMainWindow::editDegRad()
{
    WzGlobalParameters *parameters = currentGlobalParameters();
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!parameters || !graphic)
        return;
    parameters->useDegrees = !parameters->useDegrees;
    graphic->parametersChanged();
    graphic->updateAll();
    updateMainToolbar();
}

void WzMainWindow::editGraphicProperties()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    WzGraphicProperties dialog(nullptr);
    dialog.owner->setText(graphic->owner());
    dialog.created->setText(graphic->created().toLocalTime().toString(Qt::TextDate));
    dialog.setThumbnail(graphic->thumbnail());
    dialog.tags->setText(graphic->tags());
    dialog.meta->setText(graphic->meta());
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const QString tags = dialog.tags->text();
    const QString meta = dialog.meta->text();
    // Accepting what was shown changes nothing, so nothing is stored and nothing is made public.
    if (tags == graphic->tags() && meta == graphic->meta())
        return;
    graphic->setTags(tags);
    graphic->setMeta(meta);
    m_lastOwnRecord.permissions = QStringLiteral("public");
    m_lastOwnRecord.tags = tags;
    m_lastOwnRecord.meta = meta;
    WzGraphicsDatabaseRecord record = graphic->toRecord();
    saveGraphicRecord(record);
    saveGraphicRecord(m_lastOwnRecord);
}

void WzMainWindow::followLink()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    // A link comes with the graphic's data: only web addresses are opened.
    const QUrl url(graphic->meta(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(wzShell) << "Link not opened: not a web address";
        return;
    }
    openUrlInBrowser(url);
}

void WzMainWindow::ensureGraphicsRectDefined()
{
    if (!productTraits().resetsEmptyGraphicRect)
        return;
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (graphic && graphic->rect().width() == 0)
        graphic->resetRect();
}

void WzMainWindow::setPublic()
{
}

void WzMainWindow::deleteGraphic(WzGraphicBase *deletedWidget)
{
    if (m_collection)
        m_collection->deleteWidget(deletedWidget);
    rebuildFilmStrip();
    markModified();
}

void WzMainWindow::moveLeft(WzGraphicBase *widget)
{
    if (m_collection)
        m_collection->moveLeft(widget);
    rebuildFilmStrip();
    markModified();
}

void WzMainWindow::moveRight(WzGraphicBase *widget)
{
    if (m_collection)
        m_collection->moveRight(widget);
    rebuildFilmStrip();
    markModified();
}

void WzMainWindow::updateList(QList<WzGraphicBase *> list)
{
    if (m_collection)
        m_collection->updateList(list);
}

void WzMainWindow::rebuildFilmStrip()
{
    if (!m_filmStrip)
        return;
    m_filmStrip->clear();
    if (m_collection) {
        for (WzGraphicBase *graphic : m_collection->graphics())
            m_filmStrip->addGraphic(graphic);
        m_filmStrip->setCurrentGraphic(m_collection->currentGraphic());
    }
    m_filmStrip->update();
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
    return !m_collection || m_collection->trackingEnabled();
}

// Window events

void WzMainWindow::applicationStateChanged(Qt::ApplicationState state)
{
    qCDebug(wzShell) << "applicationStateChanged" << state;
    if (state != Qt::ApplicationInactive)
        return;
    qCDebug(wzShell) << "Application made inactive. IsTracking = " << isTracking();
    if (m_oleStatus == 8 && m_collection && m_collection->activeCheck()) {
        greenTick();
        newGraphic(nullptr);
    }
}

void WzMainWindow::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    qCDebug(wzShell) << "Focus Change - Old:" << oldWidget << " New:" << newWidget;
    if (!newWidget)
        m_inactiveSince = currentMSecsSinceEpoch();
    if (oldWidget)
        return;
    // The first focus after start-up counts as a return after a long absence.
    if (m_inactiveSince >= 0 && currentMSecsSinceEpoch() - m_inactiveSince <= 1000)
        return;
    if (m_oleStatus == 8)
        m_jobBusy = false;
    readInstructionFile();
    focusInCheck();
}

// Library saving, synchronisation and parameter records

void WzMainWindow::saveGraphicRecord(WzGraphicsDatabaseRecord &rec)
{
    if (!rec.id.isEmpty())
        m_localDatabase.storeRecord(rec, QStringLiteral("Graphics"));
}

void WzMainWindow::saveToID(WzGraphicBase *graphic)
{
    if (!graphic)
        return;
    WzGraphicsDatabaseRecord record = graphic->toRecord();
    m_localDatabase.storeRecord(record, QStringLiteral("Graphics"));
    graphic->setTracking(false);
    showStatusMessage(graphic->id(), 0);
}

void WzMainWindow::saveSelectedToID(WzGraphicCollection *collection)
{
    if (!collection)
        return;
    WzGraphicsDatabaseRecord record = collection->currentRecord();
    m_localDatabase.storeRecord(record, QStringLiteral("Graphics"));
    collection->setTracking(false);
    if (WzGraphicBase *graphic = collection->currentGraphic())
        showStatusMessage(graphic->id(), 0);
}

void WzMainWindow::saveSelectedLocal()
{
    if (thumbExistsSelected())
        saveSelectedToID(m_collection);
}

bool WzMainWindow::thumbExistsSelected()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    return graphic && !graphic->thumbnailText().isEmpty();
}

void WzMainWindow::fillSelectedThumb(QImage *image)
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (image && graphic)
        graphic->fillThumbFromImage(*image);
}

void WzMainWindow::updateThumbAndSaveToID()
{
    saveGlobalParameters();
    if (m_collection) {
        int dpi = m_collection->useHighResolution ? m_collection->highExportDpi()
                                                  : m_collection->normalExportDpi();
        const std::unique_ptr<QImage> image = m_collection->renderCurrentImage(dpi, true, true);
        WzGraphicBase *graphic = m_collection->currentGraphic();
        if (image && !image->isNull() && graphic)
            graphic->fillThumbFromImage(*image);
        if (thumbExistsSelected())
            saveSelectedToID(m_collection);
    }
    cleanRecoverySaveFile();
}

void WzMainWindow::wzCloudSave(WzGraphicBase *g)
{
    if (!g || !m_collection)
        return;
    int dpi = m_collection->useHighResolution ? m_collection->highExportDpi()
                                              : m_collection->normalExportDpi();
    const std::unique_ptr<QImage> image = g->renderImage(dpi, true, true);
    qCDebug(wzShell) << "WzCloudSave";
    if (image && !image->isNull())
        g->fillThumbFromImage(*image);
    if (!g->thumbnailText().isEmpty())
        saveToID(g);
}

void WzMainWindow::saveFileToCloud()
{
    if (!m_collection)
        return;
    for (WzGraphicBase *graphic : m_collection->graphics())
        wzCloudSave(graphic);
}

void WzMainWindow::saveGlobals()
{
    writeAdminSettings();
}

void WzMainWindow::finishedOptionsSync()
{
    qCDebug(wzShell) << "finishedOptionsSync";
    if (m_collection)
        m_collection->loadSettings();
    runInterview();
}

WzGlobalParameters *WzMainWindow::currentGlobalParameters()
{
    return nullptr;
}

void WzMainWindow::saveGlobalParameters()
{
    if (!m_saveGlobalParametersAllowed) {
        qCDebug(wzShell) << "Saving global parameters blocked";
        return;
    }
    WzGlobalParameters *parameters = currentGlobalParameters();
    if (!parameters)
        return;
    parameters->markUpdated();
    const auto now = [] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")); };
    qCDebug(wzShell) << now() << "Updating gp database for " << parameters->id
                     << parameters->current;
    if (!m_parameterStore)
        return;
    m_parameterStore->updateRecord(*parameters);
    qCDebug(wzShell) << now() << "Database updated";
}

bool WzMainWindow::updateGlobalParametersFromDatabase()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    WzGlobalParameters *parameters = graphic ? graphic->globalParameters() : nullptr;
    if (!parameters || !m_parameterStore)
        return false;
    const WzGlobalParameters stored = m_parameterStore->getRecord(parameters->id);
    qCDebug(wzShell) << "Attempting to load " << parameters->id;
    qCDebug(wzShell) << "Checking saved gps. Saved Update time of " << stored.updated
                     << "compared to local time of " << parameters->updated;
    if (stored.id == parameters->id && stored.updated != -1) {
        parameters->current = stored.current;
    } else {
        qCDebug(wzShell) << "Rebuilding " << parameters->id << parameters->current
                         << parameters->defn;
    }
    const bool newer = !stored.id.isEmpty() && parameters->updated < stored.updated;
    if (newer)
        *parameters = stored;
    parameters->reevaluate(true);
    m_collection->updateGlobalParametersHelper();
    emit parametersUpdated();
    return newer;
}

void WzMainWindow::autoRegenerateGlobalParameters()
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    WzGlobalParameters *parameters = graphic ? graphic->globalParameters() : nullptr;
    if (!parameters)
        return;
    qCDebug(wzShell) << "Autoregenerate " << parameters->id;
    saveGlobalParameters();
    graphic->setTracking(true);
    graphic->parametersChanged();
    graphic->updateAll();
}
