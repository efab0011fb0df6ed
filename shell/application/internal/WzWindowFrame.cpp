/*
 * Manages the main window's outer side: what it opens and where it stands at start, its title,
 * central widget and status bar, and whether it may close. It keeps no state beyond the window
 * reference and reads and writes the window's members directly. The OLE status and run modes steer
 * many of the decisions, so a window started for another program opens, names itself and closes
 * differently from one started by the user.
 */
#include "WzWindowFrame.h"

#include "AdminFlags.h"
#include "CommandWords.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "ShellRunModes.h"
#include "ToolbarIcon.h"
#include "UserNotifier.h"
#include "WzGoogleSearchLineEdit.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"
#include "WzNotificationDatabase.h"
#include "WzScrollArea.h"
#include "WzZoomSpinBox.h"

#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

WzWindowFrame::WzWindowFrame(WzMainWindow &window)
    : m_window(window)
{
}

void WzWindowFrame::restoreWindowState()
{
    setUpSettingsFiles();
    QSettings settings;
    const CommandWords words = readCommandWords(m_window.commandArguments());
    // A start without arguments brings back the saved geometry and begins with a new graphic. With
    // no saved value the byte array is empty, and restoreGeometry then leaves the window as it is.
    if (!words.hasFirst) {
        m_window.restoreGeometry(
            settings.value(QStringLiteral("mainWindowGeometry")).toByteArray());
        m_window.setWindowState(
            Qt::WindowStates(settings.value(QStringLiteral("mainWindowState2"), 0).toInt()));
        m_window.newGraphic(nullptr);
        if (m_window.m_collection)
            m_window.m_collection->setTracking(false);
        return;
    }
    // An "updateword" start opens no graphic here and must leave before the switch, where status
    // none would treat the word as a document path.
    if (words.updateWord)
        return;
    // The window's own status is used and not words.oleStatus, because it can also hold the
    // automatic codes, which readCommandWords does not produce.
    switch (m_window.m_oleStatus) {
    case OleStatus::none: {
        const int product = productNumber();
        // The product's exchange files are removed before a document is opened, so none from an
        // earlier exchange is left behind. A file that does not exist simply makes remove() return
        // false.
        for (const QString &path : {productToPath(product), productFromPath(product),
                 productToPathInDataFolder(product), productFromPathInDataFolder(product)})
            QFile::remove(path);
        m_window.openRelatedFile(words.first);
        if (m_window.m_collection)
            m_window.m_collection->repaint();
        m_window.focusInCheck();
        break;
    }
    case OleStatus::oleNew:
    case OleStatus::oleEdit:
    case OleStatus::oleUpdate:
    case OleStatus::autoRegenerate:
    case OleStatus::autoShowSolutions:
    case OleStatus::autoHideSolutions:
        m_window.openOLEFile();
        if (m_window.m_collection)
            m_window.m_collection->repaint();
        break;
    default:
        break;
    }
}

void WzWindowFrame::keepOnScreen()
{
    const QScreen *screen = m_window.screen();
    if (!screen)
        return;
    // The available area leaves out task bars and docks. With an area 1920 wide starting at 0,
    // right() is 1919; a frame 800 wide at x 1500 ends at 2299 and is moved to 50, 50. The size is
    // not changed.
    const QRect available = screen->availableGeometry();
    const QRect frame = m_window.frameGeometry();
    if (frame.right() > available.right() || frame.bottom() > available.bottom())
        m_window.move(50, 50);
}

void WzWindowFrame::updateWindowTitle()
{
    const QString date = buildDateText();
    // Drops the first two characters of the build date text, so one beginning with 2024 shows as
    // "V24".
    QString title = productDisplayName() + QStringLiteral(" - V") + date.mid(2);
    if (rurivArurMode())
        title.replace(
            productDisplayName(), productDisplayName() + QStringLiteral(" - RurivArur Edition"));
    const int oleStatus = m_window.m_oleStatus;
    // Word and PowerPoint jobs deliberately add nothing: they get neither the inserted-object text
    // nor a file name.
    if (oleStatus == OleStatus::wordJob || oleStatus == OleStatus::powerPointJob) {
    } else if (oleStatus != OleStatus::none) {
        title += tr(" - 'Classic Mode' Inserted Object");
    } else if (!m_window.currentFile().isEmpty()) {
        title += QStringLiteral(" - ") + m_window.currentFile();
    }
    if (m_window.notifications().updateAvailable())
        title += tr(" - UPDATE AVAILABLE");
    if (examModeOn())
        title += QStringLiteral(" - EXAM MODE");
    // Unsaved changes show as a star before the name, as in the usual editors.
    if (m_window.isModified())
        title.prepend(QLatin1Char('*'));
    m_window.setWindowTitle(title);
}

void WzWindowFrame::setupCentralWidget()
{
    WzGraphicCollection *collection = m_window.m_collection;
    if (!collection)
        return;
    if (m_window.m_useScrollArea) {
        // A reference to the window's pointer, so a newly made scroll area is stored there and
        // reused when this method is called again.
        WzScrollArea *&scrollArea = m_window.m_scrollArea;
        if (!scrollArea) {
            scrollArea = new WzScrollArea(&m_window);
            scrollArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
            scrollArea->setMinimumSize(200, 200);
        }
        m_window.m_centralWidget = scrollArea;
        collection->setScrollArea(scrollArea);
        collection->setFixedSize(133, 133);
        scrollArea->setWidget(collection);
        scrollArea->setWidgetResizable(true);
    } else {
        // Without scrolling, a central widget that has already been set is kept, and the
        // collection is used only when there is none.
        if (!m_window.m_centralWidget)
            m_window.m_centralWidget = collection;
        collection->setGeometry(100, 100, 300, 300);
    }
    // QMainWindow takes ownership of the widget given to it here.
    m_window.setCentralWidget(m_window.m_centralWidget);
}

void WzWindowFrame::createStatusBar()
{
    WzMainWindow &window = m_window;
    // Created without a parent; addPermanentWidget below hands the buttons to the status bar,
    // which then owns them.
    window.m_notificationButton
        = new QPushButton(toolbarIcon(QStringLiteral("notificationIcon.svg")), QString());
    window.m_historyButton
        = new QPushButton(toolbarIcon(QStringLiteral("historyIcon.svg")), QString());
    for (QPushButton *button : {window.m_notificationButton, window.m_historyButton}) {
        button->setMaximumSize(scaledSize(24, 24));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setFlat(true);
    }
    window.m_notificationButton->setToolTip(tr("Notifications"));
    window.m_historyButton->setToolTip(tr("History"));
    QObject::connect(
        window.m_notificationButton, SIGNAL(clicked()), &window, SLOT(viewNotifications()));
    QObject::connect(window.m_historyButton, SIGNAL(clicked()), &window, SLOT(viewHistory()));
    // In exam mode the button is hidden but still created, so the window's pointer to it stays
    // valid.
    window.m_historyButton->setVisible(!examModeOn());
    window.m_searchBox = new WzGoogleSearchLineEdit(&window);
    window.m_searchBox->setMinimumWidth(scaledSquareSize(150).width());
    window.m_searchBox->setMaximumWidth(scaledSquareSize(180).width());
    window.m_searchBox->setPlaceholderText(tr("How Do I Create?"));
    // Permanent widgets appear in the order they are added: search box, zoom box where the product
    // has one, notifications, history.
    window.statusBar()->addPermanentWidget(window.m_searchBox);
    if (window.productTraits().zoomInStatusBar) {
        window.m_zoomSpinBox = new WzZoomSpinBox;
        QObject::connect(
            window.m_zoomSpinBox, SIGNAL(valueChanged(int)), &window, SLOT(zoomChanged(int)));
        window.statusBar()->addPermanentWidget(window.m_zoomSpinBox);
    }
    window.statusBar()->addPermanentWidget(window.m_notificationButton);
    window.statusBar()->addPermanentWidget(window.m_historyButton);
}

void WzWindowFrame::showAtStart()
{
    m_window.show();
    QObject::connect(
        &m_window.m_showWatcher, SIGNAL(fileChanged(QString)), &m_window, SLOT(showWindow()));
    // A silent window waits for a change to the watched file, which calls showWindow. Qt hides a
    // visible window when its flags are changed, and no show() follows in this branch, so the
    // window stays out of sight until then.
    if (m_window.m_silentStart) {
        m_window.m_showWatcher.addPath(wordSilentPath());
        m_window.setWindowFlag(Qt::SubWindow, true);
    } else {
        m_window.show();
    }
}

// Returns true only if the window may really close. The checks run in order: the user's
// confirmation, then a running exchange, then unsaved changes.
bool WzWindowFrame::acceptClose()
{
    if (rurivArurMode()) {
        UserNotice notice {QMessageBox::Question, QStringLiteral("Really Close?"),
            tr("When using RurivArur you do not usually shut down Volqen products. Are you sure "
               "you want to close?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
        notice.autoYesMilliseconds = 7000;
        const QMessageBox::StandardButton answer = notifyUser(nullptr, notice);
        // Minimises the window for either answer, so a refused close still takes it out of the
        // way.
        m_window.showMinimized();
        if (answer != QMessageBox::Yes)
            return false;
    }
    // An exchange's window answers its container instead of closing.
    const int oleStatus = m_window.m_oleStatus;
    // A Word job goes on to close like an ordinary window; every other exchange status, a
    // PowerPoint job included, ends here and keeps the window open.
    if (oleStatus != OleStatus::none && oleStatus != OleStatus::wordJob) {
        m_window.greenTick();
        return false;
    }
    QSettings settings;
    // Stored before maybeSave asks about changes, so the geometry is kept even if the user then
    // cancels the close.
    settings.setValue(QStringLiteral("mainWindowGeometry"), m_window.saveGeometry());
    settings.setValue(QStringLiteral("mainWindowState"), m_window.saveState(0));
    settings.sync();
    return m_window.maybeSave();
}
