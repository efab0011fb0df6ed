#pragma once

#include "WzGlobalParameters.h"
#include "WzGlobalParametersDatabase.h"
#include "WzGraphicDatabaseCloud.h"
#include "WzGraphicDatabaseLocal.h"
#include "WzGraphicSyncService.h"
#include "WzGraphicsDatabaseRecord.h"
#include "WzImageDownloader.h"
#include "WzDocumentManager.h"
#include "WzImageInfo.h"
#include "WzNotificationDatabase.h"
#include "OleStatus.h"
#include "OutputTargetCode.h"
#include "WzOfficeIntegration.h"
#include "WzOptionsSyncService.h"
#include "WzProductTraits.h"
#include "WzWindowActions.h"
#include "WzZozeVedarurUploader.h"

#include <QFileSystemWatcher>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

class QAction;
class QLockFile;
class QMenu;
class QProgressDialog;
class QPushButton;
class QToolBar;
class WzClipboardExchange;
class WzDocumentCommands;
class WzEditCommands;
class WzFilmStrip;
class WzFontStyle;
class WzGlobalParametersDlg;
class WzGoogleSearchLineEdit;
class WzGraphicBase;
class WzGraphicCollection;
struct DocumentFileContents;
class WzGraphicLibrary;
class WzOfficeExchange;
class WzOutputTargetCommands;
class WzParameterCommands;
class WzScrollArea;
class WzServiceCommands;
class WzSyncSchedule;
class WzWindowFrame;
class WzWindowStart;
class WzWordCommands;
class WzZoomSpinBox;

// The abstract main window of both programs. A product window specialises it only through the
// virtual operations of the product contract below; actions and connections reach the slots by
// name, so a slot keeps its name. Framework versions whose behaviour belongs to commands not
// built yet do nothing and report no success.
class WzMainWindow : public QMainWindow
{
    Q_OBJECT
    // The slots pass lists of graphics; moc's meta-type code for them needs the whole class.
    Q_MOC_INCLUDE("WzGraphicBase.h")

public:
    WzMainWindow(QWidget *parent, Qt::WindowFlags flags, bool useScrollArea);
    ~WzMainWindow() override;

    // The command line that initialise reads: the program's own unless a test sets another.
    void setCommandArguments(const QStringList &arguments)
    {
        m_arguments = arguments;
        m_argumentsSet = true;
    }
    QStringList commandArguments() const;
    void restoreWindowState();
    void connectCollection();
    void createBaseActions();
    void createBaseMenus(bool withClipboardEdits, bool unused);
    void createBaseToolBars();
    void updateWindowTitle();
    void updateOutputTargetIcon();
    void openUrl(const QString &url, bool onlyIfExisting);
    // True when the open document may be dropped; asks first when it has unsaved changes.
    bool maybeSave();
    // An edit since the last save, load or new document, whether or not it has a file yet.
    bool hasUnsavedChanges() const;
    bool readInstructionFile();
    // Every change of the document ends here; a connected document saves at once.
    void markModified();
    // Deletes every graphic of the collection and empties it.
    void deleteAllGraphics(WzGraphicCollection *collection);
    // The recent-file entries of the File menu follow "recentFileList".
    void updateRecentFileActions();
    // The parameter store the window saves to and refreshes from: its own parameter database
    // unless another is put in its place (not owned; null leaves the window without one).
    void setParameterStore(ParameterStore *store);
    WzGlobalParametersDatabase &parametersDatabase();
    // The parameters dialog a product shows, while it is open (null when it closes): when the
    // user turns to another program, what it shows is taken over and stored.
    void setOpenParametersDialog(WzGlobalParametersDlg *dialog);
    // The recovery autosave period; tests shorten it.
    void setAutoSaveInterval(int milliseconds) { m_autoSaveTimer.setInterval(milliseconds); }
    // Whether this window holds the recovery file of the program for this user.
    bool ownsRecoveryFile();

    // What tests and products read.
    WzGraphicCollection *collection() const { return m_collection; }
    WzGraphicBase *spareGraphic() const { return m_spareGraphic; }
    int oleStatus() const { return m_oleStatus; }
    int outputTarget() const { return m_outputTarget; }
    int defaultOutputTarget() const { return m_defaultOutputTarget; }
    QString currentFile() const { return m_documents->currentFile(); }
    bool isModified() const { return m_documents->isModified(); }
    void setModified(bool modified) { m_documents->setModified(modified); }
    void setCurrentFile(const QString &file);
    WzGraphicDatabaseLocal &localDatabase() { return m_localDatabase; }
    const QFileSystemWatcher &showWatcher() const { return m_showWatcher; }
    // Cleared while an Office job loads its graphic, so that its parameters are not saved.
    void setSaveGlobalParametersAllowed(bool allowed);
    bool saveOnChange() const { return m_documents->saveOnChange(); }
    void setSaveOnChange(bool on) { m_documents->setSaveOnChange(on); }
    WzFilmStrip *filmStrip() const { return m_filmStrip; }
    const std::array<QAction *, 9> &recentFileActions() const
    {
        return m_documents->recentFileActions();
    }
    QAction *recentFilesSeparator() const { return m_documents->recentFilesSeparator(); }
    const WzGraphicsDatabaseRecord &lastOwnRecord() const { return m_lastOwnRecord; }
    void setLastOwnRecord(const WzGraphicsDatabaseRecord &record) { m_lastOwnRecord = record; }
    QAction *connectAction() const { return m_actions->action(WzWindowActions::connectTo); }
    QAction *preferencesAction() const { return m_actions->action(WzWindowActions::preferences); }
    QMenu *fileMenu() const { return m_actions->menu(WzWindowActions::fileMenu); }
    QMenu *editMenu() const { return m_actions->menu(WzWindowActions::editMenu); }
    QMenu *toolsMenu() const { return m_actions->menu(WzWindowActions::toolsMenu); }
    QMenu *saveAsMenu() const { return m_actions->menu(WzWindowActions::saveAsMenu); }
    QMenu *connectMenu() const { return m_actions->menu(WzWindowActions::connectMenu); }
    QToolBar *graphsToolBar() const { return m_graphsToolBar; }
    const QTimer &officeJobTimer() const { return m_officeJobTimer; }
    const QTimer &autoSaveTimer() const { return m_autoSaveTimer; }
    // The timed cloud synchronisations and notification fetches.
    const WzSyncSchedule &syncSchedule() const { return *m_schedule; }
    WzGoogleSearchLineEdit *searchBox() const { return m_searchBox; }
    WzZoomSpinBox *zoomSpinBox() const { return m_zoomSpinBox; }
    QPushButton *notificationButton() const { return m_notificationButton; }
    QPushButton *historyButton() const { return m_historyButton; }
    // Slot signatures that an action named but this window lacks.
    QStringList unreachedSlots() const { return m_actions->unreachedSlots(); }
    bool includesParameters();
    void showSolutions(bool show);

    // Office job protocol, answers and the classic OLE exchange: the window's Office part does
    // the work (WzMainWindowOffice.cpp forwards to it).
    WzOfficeExchange &officeExchange() { return *m_office; }
    void processModernJob();
    void setIntegrationFileNames();
    QString _getModernModeWordInfo(int lowering, int SVGlowering);
    void writeModernModeImage(QImage *refImage);
    void writeModernModeSVG(QImage *refImage);
    std::unique_ptr<QImage> getSelectedImageEncoded(bool transparent);
    void cleanOLE();
    void writeOLEDataFiles();
    QString connectedFile() const { return m_connectedFile; }
    void setOutputTarget(quint8 target) { m_outputTarget = target; }

    // Exchange files of the running program with OLE containers and sibling programs.
    QString exchangeBitmapPath() const;
    QString exchangeBitmapPathShared() const;
    QString exchangeTempBitmapPath() const;
    QString exchangeTempBitmapPathShared() const;
    QString exchangeFromPath() const;
    QString exchangeFromPathShared() const;

signals:
    void undoRedoCalled();
    void needFocus();
    void clearClipboard();
    void parametersUpdated();

public:
    // The product contract, from here to its end below: every virtual operation of the window.
    // A product supplies the pure ones and overrides others to add to or replace the framework's
    // version (Molvane's and Lattora's windows mark theirs `override`). Slots among them are
    // reached by name from the action tables and connections, so each keeps its name and
    // signature.
    virtual void initialise();
    virtual void keepOnScreen();
    virtual void loadDocumentFile(const QString &file, bool verbose);
    virtual void documentLoadedHook();
    virtual void createActions() = 0;
    virtual void createToolBars() = 0;
    virtual void createMenus() = 0;
    virtual void createZoomActions() = 0;
    virtual void createGraphics() = 0;
    virtual void refreshEntryFromGraphic() = 0;
    virtual void populateMenus(bool withClipboardEdits);
    virtual void populateHelpMenu();
    virtual void setupCentralWidget();
    virtual const WzProductTraits &productTraits() const = 0;

public slots:
    virtual void crashMe();
    virtual void update();
    virtual void runInterview();
    virtual void rerunInterview();
    virtual void cloudRecordReceived(QString s);
    virtual void imageDownloaded();
    virtual void cancelCloudRequest();
    virtual void viewNotifications();
    virtual void viewHistory();
    virtual void viewPreview();
    virtual void processClipboardImage(QImage image);
    virtual void graphicModified(WzGraphicBase *graphic);
    virtual void deleteID(QString id);
    virtual void incZoom();
    virtual void decZoom();
    virtual void zoomChanged(int v);
    virtual void updateFilmStrip();
    virtual void rebuildFilmStrip();
    virtual void saveGlobals();
    virtual bool updateGlobalParametersFromDatabase();
    virtual void saveGlobalParameters();
    virtual void updateMainToolbar() = 0;
    virtual void applyFontStyle(WzFontStyle &fs);
    virtual void toolsPreferences() = 0;
    virtual void editGraphic() = 0;
    virtual void editSelection(WzGraphicBase *graphic) = 0;
    virtual void newGraphic(WzGraphicBase *before) = 0;
    virtual void newCopyGraphic() = 0;
    virtual void editCourseProperties();
    virtual void saveGraphicRecord(WzGraphicsDatabaseRecord &rec);
    virtual void createNewGraphic();
    virtual void createNewCopyGraphic();
    virtual void saveToID(WzGraphicBase *graphic);
    virtual void saveSelectedToID(WzGraphicCollection *collection);
    virtual void uploadPageStatic(
        QString id, QString owner, QString user, QString code, QString svg);
    virtual void sync();
    virtual void checkModernMode();
    virtual void syncAll();
    virtual void publishToWeb();
    virtual void loadCloudRecord(QString s);
    virtual void finishedOptionsSync();
    virtual void syncOptions();
    virtual void cleanUp() = 0;
    virtual void changeSelection(WzGraphicBase *graphic);
    virtual bool loadFromID(WzImageInfo image, int maxDelay);
    virtual bool loadFromCompressedID(WzImageInfo image);
    virtual void loadFromIDinImageText(WzImageInfo image, QString data);
    virtual void loadFromIDHelper();
    virtual void loadFromEquationText(QString s);
    virtual void fileNew();
    virtual void fileNewEmpty();
    virtual void fileOpen(QString fn);
    virtual void fileOpen();
    virtual void fileMerge();
    virtual void fileExportDatabase();
    virtual void fileMergeDatabase();
    virtual void fileCompressWordFile();
    virtual void fileClose();
    virtual bool fileSave();
    virtual bool fileRecoverySave();
    virtual void fileRecoveryLoad();
    virtual void cleanRecoverySaveFile();
    virtual void checkRecoverySave();
    virtual bool fileSaveChecked();
    virtual bool fileSaveAs();
    virtual bool fileSaveAsEx();
    virtual bool fileSaveAsVerbose();
    virtual bool fileSaveAsSVG();
    virtual bool fileSaveAsTikz();
    virtual bool fileExport(QString fileName);
    virtual bool fileExport();
    virtual void filePrint();
    virtual void editSelectAll();
    virtual void editUndo();
    virtual void editRedo();
    virtual void editCopy();
    virtual void editCut();
    virtual void editPaste();
    virtual void editDegRad();
    virtual void helpReadFile();
    virtual void helpReadPDF();
    virtual void helpReadWhatsNew();
    virtual void helpReadQuickRef();
    virtual void helpRegisterVolqenNews();
    virtual void helpRegisterEmailTutes();
    virtual void helpOnlineHelp();
    virtual void wzClose();
    virtual void openRecentFile();
    virtual bool openRelatedFile(QString fileName);
    virtual void openOLEFile();
    virtual void connectToFile();
    virtual void setOutputToOfficeEquation();
    virtual void setOutputToPages();
    virtual void setOutputToKeynote();
    virtual void setOutputToLibreMath();
    virtual void setOutputToMathML();
    virtual void setOutputToLatex();
    virtual void copyWordTemplateFileToUserProfile(bool check = true);
    virtual void manageWordIntegration();
    virtual void showIntroToVolqen();
    virtual void showProductOverview();
    virtual void showProductGettingStarted();
    virtual void showNewUserRurivarur();
    virtual void showExistingUserInfo();
    virtual void showExistingUserRurivarur();
    virtual void showInDepthTraining();
    virtual void showSupportFAQ();
    virtual void showNewsSite();
    virtual void showDeploymentInfo();
    virtual void showUsingGraphics();
    virtual void showUsingEquations();
    virtual void _saveDefaultConnect();
    virtual void openConnectedFolder();
    virtual void extractFromWordOLE();
    virtual void extractFromWordOLEtoDatabase();
    virtual void extractFromSubdirectoryToDatabase();
    virtual bool mergeOLEConvertFiles(QString &fileName);
    virtual void deleteGraphic(WzGraphicBase *deletedWidget);
    virtual void moveLeft(WzGraphicBase *widget);
    virtual void moveRight(WzGraphicBase *widget);
    virtual void updateList(QList<WzGraphicBase *> list);
    virtual void writeModernModeInformation(int lowering, int SVGlowering);
    virtual void writeModernModeRedCross();
    virtual void greenTick();
    virtual void handleConnectedProducts();
    virtual void greenTickDataURL();
    virtual void redCross(bool check = true);
    virtual void saveLoweringInformation();
    virtual void writeOLEBitmaps(bool writeBlank = false);
    virtual void hideFilmStrip();
    virtual void showFilmStrip();
    virtual void checkVersionNotifications();
    virtual void checkWordPressNotifications();
    virtual void suspendFocusIn();
    virtual void focusChanged(QWidget *oldWidget, QWidget *newWidget);
    virtual void focusInCheck();
    virtual void reservedJobHook();

public:
    // The current graphic rendered for an answer, trimmed, without an id in its pixels; null
    // without a graphic. A product that marks its renders for Office overrides it.
    virtual std::unique_ptr<QImage> gtGetLowerableImage(bool transparent);
    virtual void mergeFile(QString fileName, bool verbose);
    virtual void mergeDatabase(QString fileName, bool verbose);
    // The product's own document form; the framework has none and writes nothing.
    virtual bool writeDocument(QString file);
    virtual bool writeCollectionDocument(QString file, bool verbose, bool silent);
    // Reads a whole document file into records, before anything of the open document is
    // touched; null when the file is refused. The framework reads the collection document form
    // (suffix tag, "recovery" or "recoverymod"); a product reads its own forms and hands the
    // collection form on to it. A product that refuses a file says why itself (and calls
    // documents().setRefusalReported()).
    virtual std::unique_ptr<DocumentFileContents> readDocumentContents(const QString &fileName);
    // Puts what was read in place of the collection's graphics, and into the window its output
    // target and connected file when the contents carry them and the collection is the
    // window's; windowData, when given, takes the stored geometry. False when the collection's
    // program takes none of the records, which leaves the collection as it was.
    virtual bool takeDocumentContents(
        DocumentFileContents &contents, WzGraphicCollection *collection, QByteArray *windowData);
    // Both of the above, in one.
    virtual bool readDocument(
        QString fileName, WzGraphicCollection *collection, QByteArray *windowData);
    // The number of graphics appended from the document; none when it was refused.
    virtual int mergeDocument(QString fileName, QByteArray *windowData);
    // After a load: the framework rebuilds the film strip and keeps the window's geometry.
    virtual void reconnectGraphics(QByteArray windowData);
    virtual WzGlobalParameters *currentGlobalParameters();
    // End of the product contract.

public slots:
    void hideWindow();
    void showWindow();
    void about();
    // Loads and stores in the library every graphic found in the document's media SVGs; true
    // when one of them has the id lookFor.
    bool extractSVGDataFromWordFile(QString filepath, QString lookFor);
    void newsArchive();
    void visitSite();
    void updateNotificationsButton();
    void oleExit();
    void cleanOLEOutputFiles();
    void timedAutoSave();
    void windowsNetworkInstallationTool();
    void applicationStateChanged(Qt::ApplicationState state);
    WzGraphicBase *createNewIDForSelected();
    void setPublic();
    void followLink();
    void editGraphicProperties();
    void startTracking();
    void stopTracking();
    bool isTracking();
    void autoRegenerateGlobalParameters();
    void fillSelectedThumb(QImage *image);
    bool thumbExistsSelected();
    void updateThumbAndSaveToID();
    void saveSelectedLocal();
    void wzCloudSave(WzGraphicBase *g);
    void saveFileToCloud();
    void ensureGraphicsRectDefined();
    QString fillThumbImage(QString id);
    void addImageToClipboard(QImage *image);
    void addSVGToClipboard();
    void flushClipboard();
    void copyLinkToClipboard();
    void copyOACToClipboard();
    // Asks for the cloud user name and hands an accepted one to the cloud services.
    void changeCloudUserName();
    void publishingComplete();
    void publishingFailed(QString text);

public:
    // Loading graphics by id and by data string. A load that fails answers false.
    bool loadFromClipID(QString text);
    bool loadFromClipCompressedID(QString text);
    bool loadDataStringToCurrent(QString text);
    bool loadCompressedToCurrent(QString data);
    // The graphic of an Office job: the data file, else the request's data string, else the id
    // (a link's id from the library, else from the graphics kept in the job's document).
    bool loadJobGraphic(bool fromLink, QString id);
    // The request's "Timestamp:" as an OLE date; 0 when it is missing or unreadable.
    double requestTimestamp(QString requestText);
    // What focus-in does with the clipboard: loads a graphic of ours and leaves everything else
    // as it is. True when a graphic was loaded.
    bool processClipboard();
    // What the paste command does: as focus-in, and also converts pasted markup to equation text
    // and downloads a remote image of pasted HTML.
    bool pasteClipboard();
    bool convertClipboardMathML();
    // The cloud library the window asks; tests put a fake in place of the window's own.
    WzGraphicDatabaseCloud &cloudDatabase();
    void setCloudDatabase(WzGraphicDatabaseCloud *cloud);
    QProgressDialog *cloudProgress() const;
    WzImageDownloader &imageDownloader();
    // The window's graphic library part: keeping graphics, loading them by id, the cloud
    // request and the pasted image's download (the library slots forward to it).
    WzGraphicLibrary &graphicLibrary() { return *m_library; }
    // The web services; the window's sync part keeps them.
    WzNotificationDatabase &notifications();
    WzOfficeIntegration &officeIntegration() { return m_officeIntegration; }
    WzZozeVedarurUploader &uploader();
    // The cloud user name the window hands to the cloud services; empty until one is stored.
    QString currentCloudUserName() const { return m_cloudUserName; }
    QAction *publishAction() const { return m_actions->action(WzWindowActions::publish); }
    QAction *cloudUserNameAction() const
    {
        return m_actions->action(WzWindowActions::cloudUserName);
    }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    // The window's commands and menus; a product adds its own commands through it.
    WzWindowActions &windowActions() { return *m_actions; }
    // The open document's name, unsaved state, recent files and recovery file.
    WzDocumentManager &documents() { return *m_documents; }

    WzGraphicCollection *m_collection = nullptr;
    std::unique_ptr<WzDocumentManager> m_documents = std::make_unique<WzDocumentManager>(this);
    QWidget *m_centralWidget = nullptr;
    WzScrollArea *m_scrollArea = nullptr;
    QString m_commandArgument2;
    QString m_commandArgument3;
    QFileSystemWatcher m_showWatcher;
    WzGraphicDatabaseLocal m_localDatabase;
    QString m_cloudUserName;
    QString m_connectedFile;
    quint8 m_outputTarget = OutputTarget::none;
    int m_defaultOutputTarget = OutputTarget::officeEquation;
    // An OleStatus code.
    int m_oleStatus = OleStatus::none;
    WzGraphicsDatabaseRecord m_lastOwnRecord;

    QToolBar *m_graphsToolBar = nullptr;
    WzGoogleSearchLineEdit *m_searchBox = nullptr;
    WzZoomSpinBox *m_zoomSpinBox = nullptr;
    WzFilmStrip *m_filmStrip = nullptr;
    QPushButton *m_notificationButton = nullptr;
    QPushButton *m_historyButton = nullptr;
    WzGraphicBase *m_spareGraphic = nullptr;
    QTimer m_autoSaveTimer;
    QTimer m_officeJobTimer;
    WzOfficeIntegration m_officeIntegration;
    bool m_useScrollArea;
    bool m_silentStart = false;
    QStringList m_arguments;
    bool m_argumentsSet = false;
    // When the application last lost the focus, from the clock of the time source; -1 before.
    qint64 m_inactiveSince = -1;

private:
    void showStatusMessage(const QString &text, int milliseconds);

    // The export commands' common first step (WzMainWindowExport.cpp).
    void prepareExport();

    // The Office exchange reads and sets the window's exchange state (the OLE status, the
    // connected file, the command line's document), runs the job poll's timer and reads the
    // parameter store its parameter jobs use.
    friend class WzOfficeExchange;
    std::unique_ptr<WzOfficeExchange> m_office;
    // The graphic library reads the window's collection, library database, account and last own
    // record, and reports in the status bar.
    friend class WzGraphicLibrary;
    std::unique_ptr<WzGraphicLibrary> m_library;
    std::unique_ptr<WzWindowActions> m_actions;
    // The global parameter commands with the parameter store; the Office exchange's parameter
    // jobs read and write that store.
    std::unique_ptr<WzParameterCommands> m_parameters;
    // The web services and their timers.
    std::unique_ptr<WzSyncSchedule> m_schedule;
    // The clipboard reports in the status bar.
    friend class WzClipboardExchange;
    std::unique_ptr<WzClipboardExchange> m_clipboard;
    // The Word commands read the command line's document name and the dialog folder.
    friend class WzWordCommands;
    std::unique_ptr<WzWordCommands> m_word;
    // The document file commands read and set the open document's state and run the recovery
    // file's timer.
    friend class WzDocumentCommands;
    std::unique_ptr<WzDocumentCommands> m_fileCommands;
    // The edit commands keep the last own record the graphic's properties make public.
    friend class WzEditCommands;
    std::unique_ptr<WzEditCommands> m_edit;
    // The history, notification and publishing commands read the library and the account, set
    // the cloud user name and hand it to the services.
    friend class WzServiceCommands;
    std::unique_ptr<WzServiceCommands> m_services;
    // The frame reads the exchange state and the collection, and sets up the central widgets,
    // the status bar's widgets and the silent start's show watcher.
    friend class WzWindowFrame;
    std::unique_ptr<WzWindowFrame> m_frame;
    // The output target commands keep the stored default target and select the menus' default.
    friend class WzOutputTargetCommands;
    std::unique_ptr<WzOutputTargetCommands> m_targets;
    // The start-up steps set the run modes, the account and the command line's document names.
    friend class WzWindowStart;
    std::unique_ptr<WzWindowStart> m_start;
};
