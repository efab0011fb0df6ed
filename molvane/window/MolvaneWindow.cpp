/*
 * Runs the main window of an equation editor: it builds menus and tool bars around one collection
 * of graphics, keeps the entry box in step with the current graphic, and sends the result to the
 * clipboard or to a connected program. Text flows from the entry box into the current graphic and
 * from there to the copy commands; the chosen output target decides which form is copied and what
 * the main tool bar offers. The set-up methods build on each other: the collection must exist
 * before the tool bars that hold its entry widgets, and the actions before the menus. Nearly every
 * method fetches the collection anew and does nothing when there is none.
 */
#include "MolvaneWindow.h"

#include "ExchangeFiles.h"
#include "Folders.h"
#include "MolvaneCollection.h"
#include "MolvaneLogging.h"
#include "MolvaneTextEdit.h"
#include "MolvaneWidget.h"
#include "OfficeHandOver.h"
#include "OutputTargets.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ProgramMain.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzFilmStrip.h"
#include "WzFontStyle.h"
#include "WzFontStyleDlg.h"
#include "WzGlobalParametersDlg.h"
#include "WzGraphicCollection.h"
#include "WzMEntryButtonBar.h"
#include "WzMEntryTextBar.h"
#include "WzMPreferencesTree.h"
#include "WzScrollArea.h"
#include "WzZoomSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {

const QString iconFolder = QStringLiteral(":/Toolbar/Resources/");

QIcon resourceIcon(const QString &name)
{
    return QIcon(iconFolder + name);
}

// The Copy As commands in the order of their menu.
struct CopyAsEntry
{
    const char *text;
    const char *icon;
    const char *tip;
    // A slot signature made by SLOT(), looked up by name at run time. The compiler does not check
    // it, so renaming a slot without changing the table leaves its menu entry without effect.
    const char *slot;
};

// The position of an entry is its number in the window's copy slots, from 0 for copyAsLaTeX() to 6
// for copyAsGraphic(). Moving or inserting an entry means changing those numbers too, or a command
// would mark another one as the default.
const CopyAsEntry copyAsEntries[] = {
    {"Copy As Latex", "latex.svg", "Latex", SLOT(copyAsLaTeX())},
    {"Copy As LaTeX (Simple)", "latex.svg", "Simple Latex", SLOT(copyAsUnwrappedLatex())},
    {"Copy As Moodle LaTeX", "latex.svg", "Moodle", SLOT(copyAsMoodle())},
    {"Copy As MathML", "mathML.svg", "MathML", SLOT(copyAsMathML())},
    {"Copy As LibreOffice Equation", "libreOffice.svg", "LibreOffice", SLOT(copyAsLibre())},
    {"Copy As Office Equation", "microsoftOfficeWin.svg", "Office", SLOT(copyAsOMML())},
    {"Copy As Graphic", "graphicIcon.svg", "Graphic", SLOT(copyAsGraphic())},
};

// Tool-bar areas as the settings keep them: 1 left, 2 right, 4 top, 8 bottom.
Qt::ToolBarArea storedToolBarArea(int stored)
{
    // The number comes from a settings file and may be anything, so it is cast only after matching
    // a real area: 2 gives the right side, while 0 or 3 falls back to the top.
    switch (stored) {
    case Qt::LeftToolBarArea:
    case Qt::RightToolBarArea:
    case Qt::TopToolBarArea:
    case Qt::BottomToolBarArea:
        return Qt::ToolBarArea(stored);
    default:
        return Qt::TopToolBarArea;
    }
}

// Copy gives the markup of these output targets; the others copy the graphic's image.
struct MarkupCopy
{
    quint8 target;
    void (MolvaneWidget::*copy)();
};

// Points at the widget's own copy methods, not at the window's slots of similar name, because
// those slots also change the default of the Copy As button.
const MarkupCopy markupCopies[] = {
    {OutputTarget::latex, &MolvaneWidget::copyAsLatex},
    {OutputTarget::simpleLatex, &MolvaneWidget::copyAsUnwrappedLatex},
    {OutputTarget::moodle, &MolvaneWidget::copyAsMoodle},
    {OutputTarget::mathML, &MolvaneWidget::copyAsMathML},
    {OutputTarget::libreOfficeMath, &MolvaneWidget::copyAsLibreOffice},
};

const QString noUpdate = QStringLiteral("noupdate");

// Room for the tool bars, the entry box and a few lines of the graphic.
constexpr int minimumWindowHeight = 480;

// The answer that tells the Office add-in to keep its graphic unchanged.
bool writeNoUpdate(const QString &path)
{
    // True only if the file opened and took all eight bytes of the answer. The file is closed when
    // the function returns, so the caller can rename it straight away.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(noUpdate.toUtf8()) == noUpdate.toUtf8().size();
}

} // namespace

MolvaneWindow::MolvaneWindow(QWidget *parent, Qt::WindowFlags flags)
    : WzMainWindow(parent, flags, true)
{
    setupUi();
    updateWindowTitle();
    setScreenDpi(referenceDpi);
    setScreenDpi(logicalDpiX());
    m_adjustStore = std::make_unique<MolvaneAdjustStore>();
}

// The tool bars are still laid out in the window at this point, so their areas can be asked for
// and stored. createToolBars() reads the same two keys at the next start.
MolvaneWindow::~MolvaneWindow()
{
    QSettings settings;
    if (m_buttonBarToolBar)
        settings.setValue(
            QStringLiteral("ButtonBar Location"), int(toolBarArea(m_buttonBarToolBar)));
    if (m_textBarToolBar)
        settings.setValue(QStringLiteral("TextBar Location"), int(toolBarArea(m_textBarToolBar)));
    settings.sync();
    m_adjustStore.reset();
}

void MolvaneWindow::setupUi()
{
    setupWindowFrame(*this, "Quenra5Class", "Quenra5");
}

const WzProductTraits &MolvaneWindow::productTraits() const
{
    // Built once, at the first call, and shared by every later one. The translated caption
    // therefore keeps the language that was active at that first call.
    static const WzProductTraits traits {false, true, true, true, tr("Copy Equation and Return"),
        QStringLiteral("/documentation/molvane/index.html"),
        QStringLiteral("/documentation/molvane/quickref.pdf"),
        QStringLiteral("/videoserve.php?video=molvaneoverview"),
        QStringLiteral("/videoserve.php?video=molvanegettingstarted")};
    return traits;
}

// The unchecked cast is valid because createGraphics() puts a MolvaneCollection into m_collection.
// Before that the result may be null, which is why callers test it.
MolvaneCollection *MolvaneWindow::molvaneCollection() const
{
    return static_cast<MolvaneCollection *>(m_collection);
}

// Finishes the start-up once the base class has done its part: restores the output target, fills
// the tool bar, puts the focus into the entry box and applies the stored zoom.
void MolvaneWindow::initialise()
{
    WzMainWindow::initialise();
    // The default output target is selected only when no Office document is being edited. Going
    // through the select slot also updates the menu default and the tool bar, which setting
    // m_outputTarget alone would not.
    if (m_oleStatus == OleStatus::none) {
        if (const char *slot = outputTargetSelectSlot(m_defaultOutputTarget)) {
            // invokeMethod() wants the bare method name, so the two parentheses are cut off:
            // "setOutputToLatex()" becomes "setOutputToLatex". The direct connection makes the
            // call finish before the next line.
            const QByteArray name = QByteArray(slot).chopped(2);
            QMetaObject::invokeMethod(this, name.constData(), Qt::DirectConnection);
        }
    }
    updateMainToolbar();
    MolvaneCollection *collection = molvaneCollection();
    if (!collection)
        return;
    collection->entryButtonBar()->focusEditor();
    connect(collection->entryTextBar(), SIGNAL(incZoom()), this, SLOT(incZoom()));
    connect(collection->entryTextBar(), SIGNAL(decZoom()), this, SLOT(decZoom()));
    collection->setViewZoom(storedViewZoom());
    if (m_zoomSpinBox) {
        // The zoom is already applied to the collection, so the spin box only has to show it. With
        // its signals blocked, setting the value is not taken for a zoom change by the user. The
        // collection holds a factor and the spin box a percentage: 1.5 is shown as 150.
        const QSignalBlocker blocker(m_zoomSpinBox);
        m_zoomSpinBox->setValue(int(collection->viewZoom() * 100));
    }
    // Narrower than its widest tool bar, the window would fold the entry controls away.
    int width = 0;
    for (const QToolBar *bar : {m_mainToolBar, m_buttonBarToolBar})
        if (bar)
            width = std::max(width, bar->sizeHint().width());
    setMinimumSize(width, minimumWindowHeight);
}

void MolvaneWindow::createGraphics()
{
    auto *collection = new MolvaneCollection(this);
    m_collection = collection;
    connect(collection, &MolvaneCollection::entryEdited, this, &WzMainWindow::markModified);
    // The collection calls this whenever it needs the parameters edited, and learns from the
    // result whether the user accepted. The dialog works on the caller's object through a pointer,
    // so that object must outlive the call.
    collection->setParametersDialog([this](WzGlobalParameters &parameters) {
        WzGlobalParametersDlg dialog;
        dialog.setParameters(&parameters);
        setOpenParametersDialog(&dialog);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // The dialog lives on the stack of this call. The registered pointer has to be cleared
        // before returning, or it would point at a destroyed dialog.
        setOpenParametersDialog(nullptr);
        return accepted;
    });
}

// Does nothing in this window. The entry box is refilled by loadGraphicIntoEditor(), called where
// the current graphic changes or a document has been loaded.
void MolvaneWindow::refreshEntryFromGraphic()
{
}

void MolvaneWindow::setupCentralWidget()
{
    WzMainWindow::setupCentralWidget();
    // The scroll connections need both the scroll area and the collection, so createGraphics() has
    // to run before this method; otherwise they are skipped and not made up for here.
    if (m_scrollArea && molvaneCollection())
        molvaneCollection()->buildScrollConnections();
}

// Fills m_copyAsActions in table order. createMenus() takes the first of these actions and the
// copy slots pick theirs by index, so this must run before either is used.
void MolvaneWindow::createActions()
{
    createBaseActions();
    for (const CopyAsEntry &entry : copyAsEntries) {
        auto *action
            = new QAction(resourceIcon(QString::fromLatin1(entry.icon)), tr(entry.text), this);
        action->setToolTip(tr(entry.tip));
        connect(action, SIGNAL(triggered()), this, entry.slot);
        m_copyAsActions.append(action);
    }
}

void MolvaneWindow::createMenus()
{
    createBaseMenus(true, false);
    const WzWindowActions &actions = windowActions();
    actions.action(WzWindowActions::convertWord)->setVisible(false);
    actions.action(WzWindowActions::convertFolder)->setVisible(false);

    m_copyAsButtonAction = new QAction(
        resourceIcon(QStringLiteral("mathML.svg")), tr("Copy as Equation/MathML"), this);
    m_copyAsButtonAction->setShortcut(QKeySequence(tr("Ctrl+E")));
    m_copyAsMenu = new QMenu(tr("Copy As"), this);
    m_copyAsMenu->addActions(m_copyAsActions);
    // The first entry is the default until a Copy As command is used, so the button starts with
    // the tool tip of that entry, "Latex", as its text. chooseCopyAs() changes both later.
    m_copyAsMenu->setDefaultAction(m_copyAsActions.first());
    m_copyAsButtonAction->setMenu(m_copyAsMenu);
    m_copyAsButtonAction->setText(m_copyAsMenu->defaultAction()->toolTip());
    connect(m_copyAsButtonAction, SIGNAL(triggered()), this, SLOT(editCopyAs()));

    const QIcon fontIcon = resourceIcon(QStringLiteral("fontSelect.svg"));
    auto *choose = new QAction(fontIcon, tr("Choose Font Style"), this);
    choose->setShortcut(QKeySequence(tr("Ctrl+F")));
    connect(choose, SIGNAL(triggered()), this, SLOT(applyFontStyle()));
    m_fontStyleActions = {choose};
    // The slot at index i belongs to style i + 1, as do the menu text and the shortcut: index 0 is
    // "Apply Font Style 1" on Alt+1 and calls applyFontStyle1(). The loop below counts to 4, so
    // the array and the loop bound must change together.
    const char *styleSlots[] = {SLOT(applyFontStyle1()), SLOT(applyFontStyle2()),
        SLOT(applyFontStyle3()), SLOT(applyFontStyle4())};
    for (int i = 0; i < 4; ++i) {
        auto *apply = new QAction(fontIcon, tr("Apply Font Style %1").arg(i + 1), this);
        apply->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(i + 1)));
        connect(apply, SIGNAL(triggered()), this, styleSlots[i]);
        m_fontStyleActions.append(apply);
    }
    editMenu()->addSeparator();
    editMenu()->addActions(m_fontStyleActions);
    // Every Copy As command is reachable from the menu bar, also without an Office document,
    // where the tool bar has no Copy As button.
    editMenu()->insertMenu(actions.action(WzWindowActions::greenTick), m_copyAsMenu);
    // Commands with nothing behind them in this program are not offered.
    for (WzWindowActions::Command idle :
        {WzWindowActions::cut, WzWindowActions::rerunInterview, WzWindowActions::manageOffice})
        actions.action(idle)->setVisible(false);
}

// Creates the bars first, fills them and then docks them. updateMainToolbar() adds the Copy As
// button made in createMenus(), so the menus have to exist by now.
void MolvaneWindow::createToolBars()
{
    m_mainToolBar = addToolBar(tr("Manage Quenra"));
    m_mainToolBar->setObjectName(QStringLiteral("ManageQuenra"));
    m_mainToolBar->setIconSize(scaledSquareSize(24));
    m_mainToolBar->setFloatable(false);
    m_mainToolBar->setMovable(false);

    createBaseToolBars();

    m_parameterBar = new QToolBar;
    m_parameterBar->setObjectName(QStringLiteral("Parameter Bar"));
    m_parameterBar->setIconSize(scaledSquareSize(32));
    if (MolvaneCollection *collection = molvaneCollection()) {
        collection->createParameterBar(m_parameterBar);
        QAction *edit = m_parameterBar->addAction(
            QIcon(QStringLiteral(":/editor/Resources/equationVariablesCopy.svg")),
            tr("Edit Parameters"), collection, &MolvaneCollection::globalParametersDisplay);
        edit->setObjectName(QStringLiteral("_editParameters"));
        QAction *regenerate = m_parameterBar->addAction(
            QIcon(QStringLiteral(":/Toolbar/Resources/shuffleParameters.svg")),
            tr("Regenerate Global Parameters"), collection,
            &MolvaneCollection::globalParametersRegen);
        regenerate->setObjectName(QStringLiteral("_regenerateParameters"));
    }
    m_parameterBar->setFloatable(false);
    m_parameterBar->setMovable(false);

    updateMainToolbar();

    m_buttonBarToolBar = new QToolBar(tr("Entry Buttons"), this);
    m_buttonBarToolBar->setObjectName(QStringLiteral("EntryButtonBar"));
    m_textBarToolBar = new QToolBar(tr("Entry Text"), this);
    m_textBarToolBar->setObjectName(QStringLiteral("EntryTextBar"));
    if (MolvaneCollection *collection = molvaneCollection()) {
        // QToolBar takes ownership of a widget added to it. From here on the two entry bars belong
        // to their tool bars, and deleting a tool bar deletes the entry bar inside it.
        m_buttonBarToolBar->addWidget(collection->entryButtonBar());
        m_textBarToolBar->addWidget(collection->entryTextBar());
    }
    for (QToolBar *bar : {m_buttonBarToolBar, m_textBarToolBar})
        bar->setFloatable(false);

    const QSettings settings;
    // Without a stored position both bars go to the top, area 4. The destructor writes these
    // values when the window closes.
    const Qt::ToolBarArea buttonArea
        = storedToolBarArea(settings.value(QStringLiteral("ButtonBar Location"), 4).toInt());
    const Qt::ToolBarArea textArea
        = storedToolBarArea(settings.value(QStringLiteral("TextBar Location"), 4).toInt());
    // A break before each bar starts a new row. If both bars are docked at the top, the buttons
    // get one row and the text bar the next, instead of sharing the row of the main tool bar.
    addToolBarBreak(buttonArea);
    addToolBar(buttonArea, m_buttonBarToolBar);
    addToolBarBreak(textArea);
    addToolBar(textArea, m_textBarToolBar);
    // The film strip keeps a row of its own, wide enough for its thumbnails.
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, m_parameterBar);
}

void MolvaneWindow::createZoomActions()
{
    m_zoomInShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl++")), this);
    m_zoomOutShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+-")), this);
    connect(m_zoomInShortcut, SIGNAL(activated()), this, SLOT(incZoom()));
    connect(m_zoomOutShortcut, SIGNAL(activated()), this, SLOT(decZoom()));
}

// The shortcut and the entry text bar both end here. Stepping the spin box, rather than setting a
// zoom directly, keeps the shown number right and holds the zoom within the spin box's range. The
// focus then goes back to the text so that typing can continue.
void MolvaneWindow::incZoom()
{
    if (m_zoomSpinBox)
        m_zoomSpinBox->stepUp();
    if (MolvaneCollection *collection = molvaneCollection())
        collection->editor()->setFocus(Qt::OtherFocusReason);
}

void MolvaneWindow::decZoom()
{
    if (m_zoomSpinBox)
        m_zoomSpinBox->stepDown();
    if (MolvaneCollection *collection = molvaneCollection())
        collection->editor()->setFocus(Qt::OtherFocusReason);
}

// Takes the zoom in percent and brings every graphic, the entry box and the stored setting to it.
// A value of 150 after 100 makes m_previousZoom 1.0 and m_newZoom 1.5, and the text in the entry
// box is scaled from the one to the other.
void MolvaneWindow::zoomChanged(int value)
{
    MolvaneCollection *collection = molvaneCollection();
    if (!collection)
        return;
    // Must be read before setViewZoom() below replaces it. Afterwards old and new zoom would be
    // equal and the text in the entry box would keep its old size.
    m_previousZoom = collection->viewZoom();
    m_newZoom = value / 100.0;
    // The entry box rescales the current graphic's text below; every other graphic's text is
    // rescaled here, or a change of view would change the size each was typed in.
    for (WzGraphicBase *graphic : collection->graphics())
        if (graphic != collection->currentGraphic())
            graphic->setZoom(m_newZoom);
    collection->setViewZoom(m_newZoom);
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), m_newZoom);
    settings.sync();
    collection->entryButtonBar()->applyDefaultFont(WzMOptions::defaultsGroup());
    collection->editor()->scaleSelectionFontSize(m_previousZoom, m_newZoom);
    collection->entryTextBar()->update();
}

// Rebuilds the bar from nothing, so it can be called after any change of output target or Office
// state. With an Office document the bar offers Save and the Copy As button; without one it offers
// New and the choice of output target.
void MolvaneWindow::updateMainToolbar()
{
    // Output targets can be selected before the tool bar exists; there is nothing to fill then,
    // and createToolBars() calls this method again.
    if (!m_mainToolBar)
        return;
    // Clearing takes the shared window actions off the bar without deleting them, because they are
    // owned elsewhere. The same actions can therefore be added again below.
    m_mainToolBar->clear();
    m_mainToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const WzWindowActions &actions = windowActions();
    if (m_oleStatus != OleStatus::none) {
        m_mainToolBar->addActions({actions.action(WzWindowActions::saveTool),
            actions.action(WzWindowActions::printTool), actions.action(WzWindowActions::copyTool),
            actions.action(WzWindowActions::pasteTool)});
        m_mainToolBar->addSeparator();
        m_mainToolBar->addAction(m_copyAsButtonAction);
        m_mainToolBar->addSeparator();
    } else {
        m_mainToolBar->addActions({actions.action(WzWindowActions::newGraphicTool),
            actions.action(WzWindowActions::printTool), actions.action(WzWindowActions::copyTool),
            actions.action(WzWindowActions::pasteTool)});
        m_mainToolBar->addSeparator();
        m_mainToolBar->addAction(connectAction());
        m_mainToolBar->addSeparator();
        updateOutputTargetIcon();
    }
    m_mainToolBar->addActions({actions.action(WzWindowActions::greenTickTool),
        actions.action(WzWindowActions::redCrossTool)});
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(actions.action(WzWindowActions::onlineHelp));
    if (MolvaneCollection *collection = molvaneCollection())
        collection->entryButtonBar()->setupForConnection(m_outputTarget);
}

// Used when a style is handed in from outside this window's own commands. Only here does the
// applyToEquations flag decide; the dialog and the numbered shortcuts apply the style the user
// asked for directly.
void MolvaneWindow::applyFontStyle(WzFontStyle &style)
{
    if (style.applyToEquations && molvaneCollection())
        molvaneCollection()->entryButtonBar()->_applyStyle(style);
}

void MolvaneWindow::applyFontStyle()
{
    WzFontStyleDlg dialog(this);
    dialog.setSettingsPath(commonSettingsPath());
    dialog.regenButtons();
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    WzFontStyle style = dialog.chosenStyle();
    if (molvaneCollection())
        molvaneCollection()->entryButtonBar()->_applyStyle(style);
}

// Reads the style afresh from the common settings file at every use, so a change made in the font
// style dialog counts at once. The number becomes part of the key: 3 reads "Style3".
void MolvaneWindow::applyStoredFontStyle(int number)
{
    QSettings common(commonSettingsPath(), QSettings::IniFormat);
    WzFontStyle style;
    style.load(common, QStringLiteral("Style%1").arg(number));
    if (molvaneCollection())
        molvaneCollection()->entryButtonBar()->_applyStyle(style);
}

void MolvaneWindow::applyFontStyle1()
{
    applyStoredFontStyle(1);
}

void MolvaneWindow::applyFontStyle2()
{
    applyStoredFontStyle(2);
}

void MolvaneWindow::applyFontStyle3()
{
    applyStoredFontStyle(3);
}

void MolvaneWindow::applyFontStyle4()
{
    applyStoredFontStyle(4);
}

void MolvaneWindow::toolsPreferences()
{
    WzMPreferencesTree preferences(molvaneCollection(), QSettings().fileName(), this);
    runDialog(preferences);
}

void MolvaneWindow::editGraphic()
{
}

void MolvaneWindow::editSelection(WzGraphicBase *)
{
}

void MolvaneWindow::newCopyGraphic()
{
}

void MolvaneWindow::cleanUp()
{
}

void MolvaneWindow::changeSelection(WzGraphicBase *graphic)
{
    // A thumbnail chosen in the film strip becomes the graphic shown and edited; without this
    // the film strip could never switch graphics.
    MolvaneCollection *collection = molvaneCollection();
    auto *chosen = qobject_cast<MolvaneWidget *>(graphic);
    // Choosing the graphic that is already current is ignored. Loading it again would needlessly
    // replace the text in the entry box while it is being edited.
    if (!collection || !chosen || collection->currentGraphic() == chosen)
        return;
    // The graphic becomes the current one before its text is loaded, so that the entry box and the
    // collection refer to the same graphic when editing goes on.
    collection->changeSelection(chosen);
    collection->loadGraphicIntoEditor(chosen);
    // The click went to the strip; the next keys belong to the chosen graphic's text.
    collection->entryButtonBar()->focusEditor();
}

// Adds an empty graphic and leaves the document marked as changed. The argument is not used: the
// new graphic takes its owner, user name and zoom from the collection. fileClose() and
// reconnectGraphics() call this to keep a document from having no graphic at all.
void MolvaneWindow::newGraphic(WzGraphicBase *)
{
    MolvaneCollection *collection = molvaneCollection();
    if (!collection)
        return;
    auto *graphic = new MolvaneWidget(collection);
    graphic->setOwner(collection->defaultOwner());
    graphic->setUsername(collection->defaultUsername());
    // Its text comes from the entry box, which writes sizes at the view zoom; recorded at any
    // other zoom, the next open would rescale them once more.
    graphic->setViewZoom(collection->viewZoom());
    collection->addGraphic(graphic);
    if (collection->currentGraphic()) {
        graphic->setWindowRect(geometry());
        graphic->setGeometry(geometry());
    }
    connect(graphic, SIGNAL(needUpdate()), collection, SLOT(update()));
    if (m_filmStrip)
        connect(graphic, SIGNAL(needUpdate()), m_filmStrip, SLOT(update()));
    collection->entryButtonBar()->clearTextEdit();
    collection->repaint();
    rebuildFilmStrip();
    markModified();
}

void MolvaneWindow::loadFromIDHelper()
{
    // The base class loads the graphic first; only then is there a text to show. Without the
    // second step the entry box would still hold the previous text.
    WzMainWindow::loadFromIDHelper();
    if (MolvaneCollection *collection = molvaneCollection())
        if (MolvaneWidget *graphic = collection->currentMolvaneGraphic())
            collection->loadGraphicIntoEditor(graphic);
}

void MolvaneWindow::fileClose()
{
    WzMainWindow::fileClose();
    MolvaneCollection *collection = molvaneCollection();
    // An empty collection is the sign that the close went through. The window then goes on with
    // one fresh graphic and no file name. After a cancelled close the graphics are still there and
    // nothing is replaced.
    if (collection && collection->count() == 0) {
        newGraphic(nullptr);
        setCurrentFile(QString());
    }
}

void MolvaneWindow::fileNew()
{
    // The close leaves the new graphic; a cancelled close keeps the document as it was.
    fileClose();
    setSaveOnChange(false);
}

void MolvaneWindow::editUndo()
{
    // The entry box holds the graphic's text: its own history is the one to step through.
    if (MolvaneCollection *collection = molvaneCollection(); collection && collection->editor())
        collection->editor()->undo();
}

void MolvaneWindow::editRedo()
{
    if (MolvaneCollection *collection = molvaneCollection(); collection && collection->editor())
        collection->editor()->redo();
}

void MolvaneWindow::editCopy()
{
    // Copy puts on the clipboard what the chosen output target takes, and leaves the Copy As
    // button as it was.
    MolvaneCollection *collection = molvaneCollection();
    MolvaneWidget *graphic = collection ? collection->currentMolvaneGraphic() : nullptr;
    if (!graphic)
        return;
    // The first matching target ends the search. With latex as the target the widget copies its
    // LaTeX and the method returns; graphic and officeEquation are not in the table and copy a
    // picture below; any remaining target is left to the base class.
    for (const MarkupCopy &entry : markupCopies) {
        if (entry.target == m_outputTarget) {
            (graphic->*entry.copy)();
            return;
        }
    }
    if (m_outputTarget == OutputTarget::graphic || m_outputTarget == OutputTarget::officeEquation)
        copyGraphicImage();
    else
        WzMainWindow::editCopy();
}

void MolvaneWindow::focusInCheck()
{
    WzMainWindow::focusInCheck();
}

// The pointer leads to parameters handed out by the current graphic, not to a copy made here. Ask
// again after a change of graphic instead of keeping it. Null means that there is no current
// graphic.
WzGlobalParameters *MolvaneWindow::currentGlobalParameters()
{
    MolvaneCollection *collection = molvaneCollection();
    MolvaneWidget *graphic = collection ? collection->currentMolvaneGraphic() : nullptr;
    return graphic ? &graphic->parameters() : nullptr;
}

// Output targets and the hand-over to the connected program.

void MolvaneWindow::selectOutputTarget(quint8 code)
{
    m_outputTarget = code;
    if (QAction *action = windowActions().targetAction(code); action && connectMenu())
        connectMenu()->setDefaultAction(action);
    _saveDefaultConnect();
    updateMainToolbar();
    raise();
}

void MolvaneWindow::setOutputToOfficeEquation()
{
    selectOutputTarget(OutputTarget::officeEquation);
}

void MolvaneWindow::setOutputToPages()
{
    selectOutputTarget(OutputTarget::pages);
}

void MolvaneWindow::setOutputToKeynote()
{
    selectOutputTarget(OutputTarget::keynote);
}

void MolvaneWindow::setOutputToMathML()
{
    selectOutputTarget(OutputTarget::mathML);
}

void MolvaneWindow::setOutputToLatex()
{
    selectOutputTarget(OutputTarget::latex);
}

void MolvaneWindow::setOutputToGraphic()
{
    selectOutputTarget(OutputTarget::graphic);
}

void MolvaneWindow::setOutputToStrippedLatex()
{
    selectOutputTarget(OutputTarget::simpleLatex);
}

void MolvaneWindow::setOutputToMoodle()
{
    selectOutputTarget(OutputTarget::moodle);
}

// Looks up what the output target needs, runs its copy slot and then, for some targets, a step in
// the other program. A target without an entry does nothing here.
void MolvaneWindow::handleConnectedProducts()
{
    const ConnectedHandOver *handOver = connectedHandOverFor(m_outputTarget);
    if (!handOver)
        return;
    const QByteArray slot = QByteArray(handOver->copySlot).chopped(2);
    // The direct connection matters: the copy is complete when this call returns, so the hand-over
    // below finds the new content on the clipboard.
    QMetaObject::invokeMethod(this, slot.constData(), Qt::DirectConnection);
    // An entry without a hand-over step is finished once its copy is made.
    if (!handOver->handOver)
        return;
    switch (*handOver->handOver) {
    case OfficeHandOver::BringWordToFront:
        bringWordToFront();
        break;
    case OfficeHandOver::PowerPointInsertImage:
        powerPointInsertImageScript();
        break;
    case OfficeHandOver::PagesPaste:
        pagesPasteScript();
        break;
    case OfficeHandOver::KeynotePaste:
        keynotePasteScript();
        break;
    }
}

std::unique_ptr<QImage> MolvaneWindow::gtGetLowerableImage(bool transparent)
{
    MolvaneCollection *collection = molvaneCollection();
    MolvaneWidget *graphic = collection ? collection->currentMolvaneGraphic() : nullptr;
    if (!graphic)
        return nullptr;
    // The mark mode stays set on the graphic after rendering, so it is chosen anew before each
    // export: 2 for a transparent picture, 1 for one with a background, the same value
    // copyGraphicImage() uses.
    graphic->setExportMarkMode(transparent ? 2 : 1);
    int dpi = collection->useHighResolution ? collection->highExportDpi()
                                            : collection->normalExportDpi();
    return collection->renderCurrentImage(dpi, !transparent, false);
}

// Without a current graphic an empty optional is reported, which stays distinct from a real
// baseline of 0. The store is created at the end of the constructor, so this must not be called
// earlier.
void MolvaneWindow::saveLoweringInformation()
{
    MolvaneCollection *collection = molvaneCollection();
    MolvaneWidget *graphic = collection ? collection->currentMolvaneGraphic() : nullptr;
    m_adjustStore->reportLowering(graphic ? std::optional<int>(graphic->baseline()) : std::nullopt);
}

void MolvaneWindow::redCross(bool check)
{
    // An add-in's job is answered by the framework.
    if (m_oleStatus == OleStatus::wordJob || m_oleStatus == OleStatus::powerPointJob) {
        WzMainWindow::redCross(check);
        return;
    }
    if (m_oleStatus == OleStatus::none) {
        copyAsOMML();
        lower();
        return;
    }
    // Leaving the Office edit is a close of the document: unsaved work is saved or the user is
    // asked first, and cancelling keeps the program running.
    if (!maybeSave())
        return;
    // One answer file. With renameTo empty it is written in place; otherwise it is written under a
    // temporary name and then given its final one, so that a program waiting for the final name
    // does not meet a half-written file.
    struct Step
    {
        QString writePath;
        QString renameTo;
    };
    const int product = productNumber();
    // The same pair of answers goes to two places, first the usual paths and then the data folder.
    // Within each pair the plain file comes before the bitmap, and the loop keeps that order.
    const Step steps[] = {
        {productFromPath(product), QString()},
        {productTempBitmapPath(product), productBitmapPath(product)},
        {productFromPathInDataFolder(product), QString()},
        {productTempBitmapPathInDataFolder(product), productBitmapPathInDataFolder(product)},
    };
    QString failed;
    for (const Step &step : steps) {
        if (!writeNoUpdate(step.writePath)) {
            failed = step.writePath;
            break;
        }
        if (!step.renameTo.isEmpty()) {
            // QFile::rename() does not overwrite an existing file, so an earlier bitmap has to be
            // removed first or the rename would fail.
            QFile::remove(step.renameTo);
            if (!QFile::rename(step.writePath, step.renameTo)) {
                failed = step.renameTo;
                break;
            }
        }
    }
    // The first failure stops the remaining steps, and its path is shown to the user. The program
    // ends in either case, so the message has to come before exitProcess().
    if (!failed.isEmpty())
        notifyUser(this,
            {QMessageBox::Warning, productDisplayName(),
                tr("The Office document could not be told to keep its graphic: %1 could not be "
                   "written.")
                    .arg(QDir::toNativeSeparators(failed))});
    exitProcess(0);
}

// Tells the caller that no EMF file was written; this window does not produce that format.
bool MolvaneWindow::saveAsEMF(QString)
{
    return false;
}

// Copy As.

MolvaneWidget *MolvaneWindow::chooseCopyAs(QAction *action)
{
    if (m_copyAsMenu && action) {
        m_copyAsMenu->setDefaultAction(action);
        m_copyAsButtonAction->setText(action->toolTip());
    }
    MolvaneCollection *collection = molvaneCollection();
    return collection ? collection->currentMolvaneGraphic() : nullptr;
}

// Repeats the last Copy As command by triggering its action, which leads back through the matching
// slot. After Copy As MathML, Ctrl+E copies MathML again; before any choice it copies LaTeX.
void MolvaneWindow::editCopyAs()
{
    if (QAction *action = m_copyAsMenu ? m_copyAsMenu->defaultAction() : nullptr)
        action->trigger();
}

// The number in this and the following slots is the position in copyAsEntries. The slots are also
// reached by name, through the table and the connected programs, so renaming one takes more than
// changing its callers.
void MolvaneWindow::copyAsLaTeX()
{
    if (MolvaneWidget *graphic = chooseCopyAs(m_copyAsActions.value(0)))
        graphic->copyAsLatex();
}

void MolvaneWindow::copyAsUnwrappedLatex()
{
    if (MolvaneWidget *graphic = chooseCopyAs(m_copyAsActions.value(1)))
        graphic->copyAsUnwrappedLatex();
}

void MolvaneWindow::copyAsMoodle()
{
    if (MolvaneWidget *graphic = chooseCopyAs(m_copyAsActions.value(2)))
        graphic->copyAsMoodle();
}

void MolvaneWindow::copyAsMathML()
{
    if (MolvaneWidget *graphic = chooseCopyAs(m_copyAsActions.value(3)))
        graphic->copyAsMathML();
}

void MolvaneWindow::copyAsLibre()
{
    if (MolvaneWidget *graphic = chooseCopyAs(m_copyAsActions.value(4)))
        graphic->copyAsLibreOffice();
}

void MolvaneWindow::copyAsOMML()
{
    if (MolvaneWidget *graphic = chooseCopyAs(m_copyAsActions.value(5)))
        graphic->copyAsOOML();
}

void MolvaneWindow::copyAsGraphic()
{
    if (chooseCopyAs(m_copyAsActions.value(6)))
        copyGraphicImage();
}

// Renders the current graphic and puts it on the clipboard both as an image and as SVG. It leaves
// the Copy As default alone, so editCopy() can use it as well as copyAsGraphic(). The identity and
// parameters are updated before rendering, and the local save comes last, after the thumbnail has
// been filled.
void MolvaneWindow::copyGraphicImage()
{
    MolvaneCollection *collection = molvaneCollection();
    MolvaneWidget *graphic = collection ? collection->currentMolvaneGraphic() : nullptr;
    if (!graphic)
        return;
    createNewIDForSelected();
    saveGlobalParameters();
    // A picture for a document is cut to its ink, with the baseline mark kept inside it.
    graphic->setExportMarkMode(1);
    int dpi = collection->useHighResolution ? collection->highExportDpi()
                                            : collection->normalExportDpi();
    // The image belongs to this function and is freed at its end; the calls below only borrow the
    // pointer.
    const std::unique_ptr<QImage> image = collection->renderCurrentImage(dpi, true, true);
    fillSelectedThumb(image.get());
    addImageToClipboard(image.get());
    addSVGToClipboard();
    saveSelectedLocal();
}

// The window stays where the user put it: the geometry saved with the document is not applied.
void MolvaneWindow::reconnectGraphics(QByteArray)
{
    MolvaneCollection *collection = molvaneCollection();
    if (!collection)
        return;
    // This method can meet graphics that are already connected. A unique connection is then not
    // made a second time, so one needUpdate() signal does not cause several repaints.
    const auto unique = Qt::UniqueConnection;
    for (WzGraphicBase *graphic : collection->graphics()) {
        connect(graphic, SIGNAL(needUpdate()), collection, SLOT(update()), unique);
        if (m_filmStrip)
            connect(graphic, SIGNAL(needUpdate()), m_filmStrip, SLOT(update()), unique);
        graphic->setWindowRect(geometry());
        graphic->setGeometry(geometry());
    }
    // A document without graphics gets one here, before the steps below that need a current
    // graphic. If graphics exist but none is current, the first is chosen.
    if (collection->count() == 0)
        newGraphic(nullptr);
    if (!collection->currentGraphic())
        collection->setCurrentIndex(0);
    updateMainToolbar();
    // Only a document connected to an Office document saves at every change; any other one
    // keeps its unsaved changes for the save question and the recovery file.
    setSaveOnChange(m_outputTarget != OutputTarget::none && !m_connectedFile.isEmpty());
    rebuildFilmStrip();
    if (collection->currentMolvaneGraphic()) {
        // Loaded last, when the current graphic is settled, so that the entry box shows the text
        // of the graphic that the next keys will change.
        collection->loadGraphicIntoEditor(collection->currentMolvaneGraphic());
        collection->entryButtonBar()->focusEditor();
    }
    activateWindow();
}
