/*
 * Builds the main window around one LattoraCollection and carries edits, zoom and documents
 * between it and the bars. createGraphics() makes the collection and the entry widgets, and
 * createToolBars() afterwards houses them in tool bars, leaving out any that are still null. New
 * graphics enter through setCollectionWidget(), while those of a loaded document are wired up by
 * reconnectGraphics(). The output target is shared state: it shapes the main tool bar, is written
 * with the document and helps decide whether each change is saved at once. Tool bar areas and the
 * zoom are kept in QSettings between sessions.
 */
#include "LattoraWindow.h"

#include "LattoraCollection.h"
#include "DocumentFileContents.h"
#include "LattoraDocumentFile.h"
#include "LattoraWidget.h"
#include "OutputTargetCode.h"
#include "ProcessValues.h"
#include "ProgramMain.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzFilmStrip.h"
#include "WzLDisplayOptionsBar.h"
#include "WzLEntryButtonBar.h"
#include "WzLEntryTextBar.h"
#include "WzLPreferencesTree.h"
#include "WzLineEdit.h"
#include "WzProductTraits.h"
#include "WzZoomSpinBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The location keys are read in createToolBars() and written in the destructor; both must use the
// same text or a bar forgets its place.
const QString buttonBarKey = QStringLiteral("ButtonBar Location");
const QString optionsKey = QStringLiteral("Options Location");
const QString textBarKey = QStringLiteral("TextBar Location");
const QString defaultsGroup = QStringLiteral("Default");

// Tool-bar areas as the settings keep them: 1 left, 2 right, 4 top, 8 bottom.
Qt::ToolBarArea storedToolBarArea(const QSettings &settings, const QString &key)
{
    // A missing key reads as 4, the top. Anything that is not exactly one area also ends at the
    // top, such as 3 (left and right together) or a text that does not convert and so reads as 0.
    switch (const int stored = settings.value(key, 4).toInt()) {
    case Qt::LeftToolBarArea:
    case Qt::RightToolBarArea:
    case Qt::TopToolBarArea:
    case Qt::BottomToolBarArea:
        return Qt::ToolBarArea(stored);
    default:
        return Qt::TopToolBarArea;
    }
}

} // namespace

LattoraWindow::LattoraWindow(QWidget *parent, Qt::WindowFlags flags)
    : WzMainWindow(parent, flags, false)
{
    setupUi();
    updateWindowTitle();
    setScreenDpi(referenceDpi);
    setScreenDpi(logicalDpiX());
}

LattoraWindow::~LattoraWindow()
{
    QSettings settings;
    const std::pair<QToolBar *, QString> bars[] = {
        {m_buttonBarToolBar, buttonBarKey},
        {m_optionsToolBar, optionsKey},
        {m_textBarToolBar, textBarKey},
    };
    // The bars are children of the window, which deletes them only after this body has run, so
    // their areas can still be asked for here. A bar is null when createToolBars() never ran.
    for (const auto &[bar, key] : bars)
        if (bar)
            settings.setValue(key, int(toolBarArea(bar)));
    settings.sync();
}

void LattoraWindow::setupUi()
{
    setupWindowFrame(*this, "LattoraWindow", "Lattora2");
}

const WzProductTraits &LattoraWindow::productTraits() const
{
    // Built at the first call and then kept, so the translated text stays in the language that was
    // active at that moment.
    static const WzProductTraits traits {true, false, true, false, tr("Copy Graphic and Return"),
        QStringLiteral("/documentation/lattora/index.html"),
        QStringLiteral("/documentation/lattora/quickref.pdf"),
        QStringLiteral("/videoserve.php?video=lattoraoverview"),
        QStringLiteral("/videoserve.php?video=lattoragettingstarted")};
    return traits;
}

LattoraCollection *LattoraWindow::lattoraCollection() const
{
    // The cast is unchecked and relies on createGraphics() being what fills m_collection. Null
    // stays null, as before createGraphics() has run.
    return static_cast<LattoraCollection *>(m_collection);
}

void LattoraWindow::focusEntryLine()
{
    if (m_textBar)
        m_textBar->lineEdit()->setFocus(Qt::OtherFocusReason);
    if (m_buttonBar)
        m_buttonBar->updateToolbar();
}

void LattoraWindow::initialise()
{
    WzMainWindow::initialise();
    updateMainToolbar();
    focusEntryLine();
    LattoraCollection *collection = lattoraCollection();
    if (!collection)
        return;
    collection->setViewZoom(storedViewZoom());
    // The value comes from the collection itself, so the spin box takes it silently instead of
    // reporting it as a change by the user. A zoom of 1.5 shows as 150.
    if (m_zoomSpinBox) {
        const QSignalBlocker blocker(m_zoomSpinBox);
        m_zoomSpinBox->setValue(int(collection->viewZoom() * 100));
    }
}

void LattoraWindow::createGraphics()
{
    auto *collection = new LattoraCollection(this);
    m_collection = collection;
    connect(collection, &LattoraCollection::incZoom, this, &LattoraWindow::incZoom);
    connect(collection, &LattoraCollection::decZoom, this, &LattoraWindow::decZoom);

    // The bars sit in tool bars of the window; the collection edits its current graphic
    // through them.
    m_textBar = new WzLEntryTextBar;
    // The text bar has to exist first, because this bar is handed its line edit and clear button.
    m_buttonBar = new WzLEntryButtonBar;
    m_buttonBar->setLineEdit(m_textBar->lineEdit());
    m_buttonBar->setClearButton(m_textBar->clearButton());
    m_buttonBar->connectControls();
    m_buttonBar->setSettingsGroup(defaultsGroup);
    collection->setEntryLine(m_textBar->lineEdit());
    // The binder holds a plain pointer to the button bar, so the bar must live for as long as the
    // collection may call it. The options are set before the refresh so that the bar shows the
    // ones just bound.
    WzLEntryButtonBar *buttonBar = m_buttonBar;
    collection->setFontBarBinder([buttonBar](WzLOptions *options) {
        buttonBar->setOptions(options);
        buttonBar->updateToolbar();
    });
    connect(m_buttonBar, &WzLEntryButtonBar::needUpdate, collection,
        &LattoraCollection::updateFromTextEditor);
    connect(m_buttonBar, &WzLEntryButtonBar::optionsEdited, this, &LattoraWindow::markEdited);
    // textEdited is sent for the user's typing but not for setText(), so filling the line from a
    // graphic does not by itself mark the document as changed.
    connect(m_textBar->lineEdit(), &QLineEdit::textEdited, this, &LattoraWindow::markEdited);
    if (WzLDisplayOptionsBar *display = collection->displayOptionsBar())
        connect(display, &WzLDisplayOptionsBar::needUpdate, this, &LattoraWindow::markEdited);
}

void LattoraWindow::markEdited()
{
    if (m_collection)
        m_collection->setTracking(true);
    markModified();
}

void LattoraWindow::refreshEntryFromGraphic()
{
    focusEntryLine();
}

void LattoraWindow::createActions()
{
    createBaseActions();
    // The slot is named by a string and looked up at run time, so renaming greenTickDataURL()
    // would break the action without a compile error.
    m_dataUrlReturnAction = windowActions().makeAction(tr("Copy Graphic As A Data URL and Return"),
        QStringLiteral("GreenTick.svg"), SLOT(greenTickDataURL()));
    m_dataUrlReturnAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    m_dataUrlReturnAction->setToolTip(m_dataUrlReturnAction->text());
}

void LattoraWindow::createMenus()
{
    createBaseMenus(true, false);
    QMenu *edit = editMenu();
    QAction *greenTick = windowActions().action(WzWindowActions::greenTick);
    if (edit && greenTick) {
        const QList<QAction *> actions = edit->actions();
        // The new action goes right after the green tick: with the tick at index 4 it is inserted
        // before the action at 5. If the tick is last, value() returns null and insertAction()
        // appends. If the menu lacks it, the index is -1 and the action lands at the top.
        const qsizetype tick = actions.indexOf(greenTick);
        edit->insertAction(actions.value(tick + 1), m_dataUrlReturnAction);
    }
}

void LattoraWindow::createZoomActions()
{
    // The key texts pass through tr(), so a translation can assign other keys.
    m_zoomInShortcut = new QShortcut(QKeySequence(tr("Ctrl++", "Zoom In")), this);
    m_zoomOutShortcut = new QShortcut(QKeySequence(tr("Ctrl+-", "Zoom Out")), this);
    connect(m_zoomInShortcut, &QShortcut::activated, this, &LattoraWindow::incZoom);
    connect(m_zoomOutShortcut, &QShortcut::activated, this, &LattoraWindow::decZoom);
}

void LattoraWindow::createToolBars()
{
    m_mainToolBar = addToolBar(tr("Manage Quenra"));
    // saveState() identifies tool bars by object name, so the names here must stay unique and
    // unchanged for window states already stored in documents to find their bars.
    m_mainToolBar->setObjectName(QStringLiteral("ManageQuenra"));
    m_mainToolBar->setIconSize(scaledSquareSize(24));
    m_mainToolBar->setFloatable(false);
    m_mainToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
    createBaseToolBars();
    updateMainToolbar();

    m_buttonBarToolBar = new QToolBar(tr("Font"));
    m_buttonBarToolBar->setObjectName(QStringLiteral("EntryButtonBar"));
    m_optionsToolBar = new QToolBar(tr("Display Options"));
    m_optionsToolBar->setObjectName(QStringLiteral("DisplayOptionsBar"));
    m_textBarToolBar = new QToolBar(tr("Formula"));
    m_textBarToolBar->setObjectName(QStringLiteral("EntryTextBar"));
    // addWidget() hands the widget to the tool bar; the entry bars were made without a parent and
    // get their owner here.
    if (m_buttonBar)
        m_buttonBarToolBar->addWidget(m_buttonBar);
    if (LattoraCollection *collection = lattoraCollection())
        if (WzLDisplayOptionsBar *display = collection->displayOptionsBar())
            m_optionsToolBar->addWidget(display);
    if (m_textBar)
        m_textBarToolBar->addWidget(m_textBar);

    const QSettings settings;
    const std::pair<QToolBar *, QString> bars[] = {
        {m_buttonBarToolBar, buttonBarKey},
        {m_optionsToolBar, optionsKey},
        {m_textBarToolBar, textBarKey},
    };
    // The break before each bar gives it a row of its own. With no stored locations they all go to
    // the top, in the order of the list.
    for (const auto &[bar, key] : bars) {
        bar->setFloatable(false);
        const Qt::ToolBarArea area = storedToolBarArea(settings, key);
        addToolBarBreak(area);
        addToolBar(area, bar);
    }
}

void LattoraWindow::incZoom()
{
    // The zoom is not touched directly: the spin box decides the step and the limits. Without a
    // spin box only a repaint follows.
    if (m_zoomSpinBox)
        m_zoomSpinBox->stepUp();
    update();
}

void LattoraWindow::decZoom()
{
    if (m_zoomSpinBox)
        m_zoomSpinBox->stepDown();
    update();
}

void LattoraWindow::zoomChanged(int value)
{
    // Percent to factor: 150 becomes 1.5, the reverse of what initialise() does for the spin box.
    // The setting is stored even while there is no collection to apply it to.
    const double zoom = value / 100.0;
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
    settings.sync();
    if (m_collection)
        m_collection->setViewZoom(zoom);
}

void LattoraWindow::updateMainToolbar()
{
    if (!m_mainToolBar)
        return;
    // The bar is refilled from empty because this runs repeatedly, for example from initialise(),
    // connectBreak() and reconnectGraphics(). Without clearing, another separator would be added
    // each time. The shared actions belong to the window's action set and survive the clearing.
    m_mainToolBar->clear();
    m_mainToolBar->setFocusPolicy(Qt::NoFocus);
    const WzWindowActions &actions = windowActions();
    m_mainToolBar->addAction(
        actions.action(m_oleStatus != OleStatus::none ? WzWindowActions::saveTool
                                                      : WzWindowActions::newGraphicTool));
    m_mainToolBar->addActions({actions.action(WzWindowActions::printTool),
        actions.action(WzWindowActions::cutTool), actions.action(WzWindowActions::copyTool),
        actions.action(WzWindowActions::pasteTool), actions.action(WzWindowActions::greenTickTool),
        actions.action(WzWindowActions::redCrossTool)});
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(actions.action(WzWindowActions::onlineHelp));
    // Passed on at every refresh, so m_outputTarget must be up to date before this method is
    // called.
    if (m_buttonBar)
        m_buttonBar->setupForConnection(m_outputTarget);
    m_mainToolBar->setEnabled(true);
    statusBar()->setEnabled(true);
}

void LattoraWindow::toolsPreferences()
{
    // The dialog lives on the stack, so runDialog() has to be finished with it when it returns.
    WzLPreferencesTree preferences(lattoraCollection(), QSettings().fileName(), this);
    runDialog(preferences);
}

void LattoraWindow::editGraphic()
{
}

void LattoraWindow::editSelection(WzGraphicBase *)
{
}

void LattoraWindow::cleanUp()
{
}

void LattoraWindow::editCopyAs()
{
}

void LattoraWindow::setCollectionWidget(LattoraWidget *graphic)
{
    LattoraCollection *collection = lattoraCollection();
    if (!collection || !graphic)
        return;
    const QRect rectangle = geometry();
    // The graphic takes the collection's zoom before it is added, so it does not first appear at
    // another scale.
    graphic->setViewZoom(collection->viewZoom());
    collection->addGraphic(graphic);
    restoreDrawingArea();
    collection->updateSelected();
    if (WzGraphicBase *current = collection->currentGraphic()) {
        current->setWindowRect(rectangle);
        current->setGeometry(rectangle);
    }
    // Plain connections, meant for a graphic that has just been made; passing the same one twice
    // would run every update twice. reconnectGraphics() asks for unique connections instead.
    connect(graphic, SIGNAL(needUpdate()), collection, SLOT(update()));
    if (m_filmStrip)
        connect(graphic, SIGNAL(needUpdate()), m_filmStrip, SLOT(update()));
    collection->repaint();
    // The strip is the only way back to the graphics made before this one.
    rebuildFilmStrip();
    markModified();
}

// A graphic shrinks its collection to a dot when it is made; the collection is no scroll
// area's content here, so nothing else would give it back its place in the window until the
// window is resized.
void LattoraWindow::restoreDrawingArea()
{
    // Outside the central place the window's layout does not size the collection, so there is
    // nothing to redo.
    if (!m_collection || centralWidget() != m_collection)
        return;
    if (QLayout *windowLayout = layout()) {
        // activate() returns at once while the layout counts as up to date, so it must be
        // invalidated first.
        windowLayout->invalidate();
        windowLayout->activate();
    }
}

// The argument is ignored, so null is fine, as reconnectGraphics() passes it.
void LattoraWindow::newGraphic(WzGraphicBase *)
{
    LattoraCollection *collection = lattoraCollection();
    if (!collection)
        return;
    auto *graphic = new LattoraWidget(collection);
    graphic->setOwner(collection->defaultOwner());
    graphic->setUsername(collection->defaultUsername());
    setCollectionWidget(graphic);
    if (m_buttonBar)
        m_buttonBar->clearTextEdit();
}

void LattoraWindow::newCopyGraphic()
{
    LattoraCollection *collection = lattoraCollection();
    if (!collection)
        return;
    auto *graphic = new LattoraWidget(collection);
    graphic->setOwner(collection->defaultOwner());
    graphic->setUsername(collection->defaultUsername());
    // Copied before the graphic is installed, so the collection's selection update already meets
    // the finished drawing. Without a current graphic the result is an empty new one. The entry
    // text is left alone, unlike in newGraphic().
    if (const LattoraWidget *current = collection->currentLattoraGraphic())
        graphic->copyDrawingFrom(*current);
    setCollectionWidget(graphic);
}

void LattoraWindow::loadFromIDHelper()
{
    // The base step comes first, so the bars are matched to whichever graphic is current after
    // loading.
    WzMainWindow::loadFromIDHelper();
    if (LattoraCollection *collection = lattoraCollection())
        if (LattoraWidget *graphic = collection->currentLattoraGraphic())
            collection->syncEntryBars(graphic);
}

void LattoraWindow::editCopy()
{
    WzMainWindow::editCopy();
}

void LattoraWindow::editCut()
{
    // Cutting works on the text selected in the entry line and not on the graphic, and does
    // nothing without a selection; editCopy() leaves its work to the base window.
    if (!m_textBar)
        return;
    m_textBar->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_textBar->lineEdit()->cut();
}

void LattoraWindow::editPaste()
{
    if (!m_textBar)
        return;
    // The pasted text replaces the entry line's selection, or goes in at the cursor when there is
    // none.
    m_textBar->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_textBar->lineEdit()->paste();
}

void LattoraWindow::connectBreak()
{
    // Reset before updateMainToolbar(), which passes the target on to the button bar.
    m_outputTarget = OutputTarget::none;
    setWindowTitle(tr("Lattora"));
    updateMainToolbar();
    raise();
}

// The document format.

bool LattoraWindow::writeDocument(QString file)
{
    LattoraCollection *collection = lattoraCollection();
    if (!collection)
        return false;
    LattoraDocumentWindow window;
    window.outputTarget = quint8(m_outputTarget);
    window.connectedFile = m_connectedFile;
    window.geometry = saveGeometry();
    window.state = saveState(0);
    // The name, the modified mark and the collection's saved state change only after a successful
    // write, so a failed save leaves the document still marked as unsaved work.
    if (!writeLattoraDocumentFile(file, *collection, window, this))
        return false;
    setCurrentFile(file);
    setModified(false);
    collection->setDocumentSaved();
    return true;
}

void LattoraWindow::refuseDocument(const QString &fileName, const QString &reason)
{
    documents().setRefusalReported();
    // Both texts go into one arg() call, which fills the places in a single pass; with chained
    // calls a file name containing "%2" would be taken for a place itself.
    notifyUser(this,
        {QMessageBox::Warning, productDisplayName(),
            tr("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(fileName), reason)});
}

// Reads into a fresh object and not into the window, so a refused file changes nothing in the
// collection here. Every result other than Read shows its reason and returns null, which the
// caller must expect. The suffix test is case-sensitive and looks only behind the last dot:
// "a.b.wzl" has the suffix "wzl".
std::unique_ptr<DocumentFileContents> LattoraWindow::readDocumentContents(const QString &fileName)
{
    auto contents = std::make_unique<DocumentFileContents>();
    switch (readLattoraDocumentFile(fileName, *contents)) {
    case LattoraReadResult::Read:
        break;
    case LattoraReadResult::Unreadable:
        refuseDocument(fileName, tr("it cannot be opened"));
        return nullptr;
    case LattoraReadResult::NotADocument:
        refuseDocument(fileName, tr("it is not a %1 document").arg(productDisplayName()));
        return nullptr;
    case LattoraReadResult::Newer:
        refuseDocument(
            fileName, tr("it was written by a newer version of %1").arg(productDisplayName()));
        return nullptr;
    case LattoraReadResult::Damaged:
        refuseDocument(fileName, tr("it is damaged"));
        return nullptr;
    }
    // A file under the document's own suffix sets the window's target and file, to nothing when
    // its form keeps none.
    contents->carriesConnection = QFileInfo(fileName).suffix() == documentExtension();
    return contents;
}

void LattoraWindow::reconnectGraphics(QByteArray windowData)
{
    LattoraCollection *collection = lattoraCollection();
    if (!collection)
        return;
    // The graphics may already be connected, and this method may run again for the same ones;
    // unique connections keep a single change from causing several repaints.
    const auto unique = Qt::UniqueConnection;
    for (WzGraphicBase *graphic : collection->graphics()) {
        connect(graphic, SIGNAL(needUpdate()), collection, SLOT(update()), unique);
        if (m_filmStrip)
            connect(graphic, SIGNAL(needUpdate()), m_filmStrip, SLOT(update()), unique);
        graphic->setWindowRect(geometry());
        graphic->setGeometry(geometry());
    }
    // An empty document still gets one graphic to type into. It is made after the loop, since
    // setCollectionWidget() connects and places it by itself.
    if (collection->count() == 0)
        newGraphic(nullptr);
    // Index 0 is usable here because an empty collection has just been given a graphic.
    if (!collection->currentGraphic())
        collection->setCurrentIndex(0);
    updateMainToolbar();
    // Only a document connected to an Office document saves at every change; an unsaved one
    // would lose its recovery file at every key.
    setSaveOnChange(m_outputTarget != OutputTarget::none && !m_connectedFile.isEmpty());
    rebuildFilmStrip();
    restoreDrawingArea();
    // Comes after the graphics have been placed by the present geometry. Empty or unreadable data
    // makes it return false and leaves the window where it is.
    restoreGeometry(windowData);
    activateWindow();
}
