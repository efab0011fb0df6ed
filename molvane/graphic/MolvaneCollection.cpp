/*
 * Keeps the current graphic, the entry box and the parameter bar in step. Edits arrive through the
 * button bar's needUpdate signal and are written into the current graphic, while
 * loadGraphicIntoEditor carries a graphic's options and HTML the other way. Flags break the loops
 * that these two-way links would otherwise form: one marks loading, one marks filling the
 * parameter bar, and two stop the view and the editor from scrolling each other in turn. Changes
 * to parameter values go through the graphic's own record, then redraw, mark the document modified
 * and emit updatedGlobalParameters. Batches of added graphics load the box once, at the outermost
 * end.
 */
#include "MolvaneCollection.h"

#include "AdminFlags.h"
#include "DisplayType.h"
#include "EditorHtmlForm.h"
#include "GraphicLogging.h"
#include "MolvaneGraphicContent.h"
#include "MolvaneTextEdit.h"
#include "MolvaneWidget.h"
#include "NumberText.h"
#include "ProcessValues.h"
#include "RegenerationNotice.h"
#include "ViewZoomHold.h"
#include "WzGlobalParameters.h"
#include "WzGraphicDocument.h"
#include "WzMEntryButtonBar.h"
#include "WzMEntryTextBar.h"
#include "WzMainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizePolicy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How the display-style button and the spin box look for each display type of a parameter
// record, indexed by the type.
struct DisplayLook
{
    const char *text;
    const char *icon;
    const char *toolTip;
    // Whether the spin box applies to the type; showDisplayType enables or disables the box by it.
    bool decimalPlaces;
};

// The row number is the value stored in a record's displayType, so rows must not be reordered. The
// typeSlots list in createParameterBar and the setAs slots rely on the same numbering.
const DisplayLook displayTypes[MolvaneCollection::displayTypeCount] = {
    {"Decimal", "float.svg", "Leave numbers unrounded (or fixed)", false},
    {"Rounded", "round.svg", "Round to set number of decimal places", true},
    {"Fix", "fix.svg", "Fix to set number of decimal places, padding with zeros if necessary",
        true},
    {"Scientific Notation", "sci.svg",
        "Display as scientific notation with a set number of decimal places in mantissa", true},
    {"Exact", "exact.svg", "Display as a simplified rational if possible", false},
    {"Significant Figures", "significant.svg", "Display using given number of significant figures",
        true},
    {"Unsimplified Exact", "exactnosimp.svg", "Display as an UNSIMPLIFIED rational if possible",
        false},
};

// The order in which the actions are made, and the order of the style menu's first four.
constexpr int creationOrder[] = {0, 1, 2, 5, 3, 4, 6};
// createParameterBar puts only these four into the menu. Types 3, 4 and 6 still get an action,
// which displayAction() returns.
constexpr int menuOrder[] = {0, 1, 2, 5};

constexpr int wheelStepFactor = 40;
// How long the status bar says why a regeneration drew nothing.
constexpr int regenerationNoticeMilliseconds = 6000;

QIcon toolbarIcon(const char *name)
{
    return QIcon(QStringLiteral(":/Toolbar/Resources/") + QLatin1String(name));
}

// The first index whose entry passes the test, or the list's length.
template<typename Test>
qsizetype firstIndex(const QList<int> &list, Test test)
{
    // With no match find_if returns the end, so the difference is the list's length; callers must
    // compare the index with a size before using it.
    return std::find_if(list.cbegin(), list.cend(), test) - list.cbegin();
}

} // namespace

MolvaneCollection::MolvaneCollection(WzMainWindow *window)
    : WzGraphicCollection(nullptr)
    , m_buttonBar(new WzMEntryButtonBar)
    , m_textBar(new WzMEntryTextBar)
    , m_parameterHostBar(std::make_unique<QToolBar>())
{
    setFocusPolicy(Qt::StrongFocus);
    m_buttonBar->setEditor(m_textBar->editor());
    m_buttonBar->connectControls();
    // The box is emptied before the connections below exist, so this clearing reaches neither
    // updateFromTextEditor nor entryEdited.
    m_buttonBar->clearTextEdit();
    setBackground(QColor(100, 255, 100, 50));
    connect(m_buttonBar.data(), &WzMEntryButtonBar::needUpdate, this,
        qOverload<const QString &, const QString &, int, bool>(
            &MolvaneCollection::updateFromTextEditor));
    connect(m_buttonBar.data(), &WzMEntryButtonBar::edited, this, [this] {
        // Loading a graphic changes the editor just as typing does. Without this test, merely
        // making a graphic current would set tracking and announce an edit.
        if (m_loadingEditor || !currentGraphic())
            return;
        setTracking(true);
        emit entryEdited();
    });
    setZoom(1.0);
    m_window = window;
}

MolvaneCollection::~MolvaneCollection()
{
    m_parameterHostBar.reset();
    // The pointers are null if a tool bar has already deleted its bar, and deleting null does
    // nothing, so neither bar is deleted twice.
    delete m_textBar.data();
    delete m_buttonBar.data();
}

WzMEntryButtonBar *MolvaneCollection::entryButtonBar() const
{
    return m_buttonBar.data();
}

WzMEntryTextBar *MolvaneCollection::entryTextBar() const
{
    return m_textBar.data();
}

QAction *MolvaneCollection::displayStyleAction() const
{
    return m_displayStyleAction.data();
}

QSpinBox *MolvaneCollection::decimalPlacesBox() const
{
    return m_decimalPlaces.data();
}

MolvaneTextEdit *MolvaneCollection::editor() const
{
    return m_textBar ? m_textBar->editor() : nullptr;
}

MolvaneWidget *MolvaneCollection::currentMolvaneGraphic() const
{
    // Gives null both when there is no current graphic and when it is of another class, so callers
    // need one test only.
    return qobject_cast<MolvaneWidget *>(currentGraphic());
}

QAction *MolvaneCollection::displayAction(int type) const
{
    // The range test comes first because the type is used directly as an array index.
    return isDisplayType(type) ? m_displayActions[size_t(type)].data() : nullptr;
}

// Outside a batch the added graphic goes straight into the entry box. Inside one it is only given
// the shared form with which to work out the box's HTML later, and the box itself is left alone
// until endAddingGraphics.
void MolvaneCollection::addGraphic(
    WzGraphicBase *graphic, WzGraphicBase *before, WzGraphicBase *after)
{
    WzGraphicCollection::addGraphic(graphic, before, after);
    auto *added = qobject_cast<MolvaneWidget *>(graphic);
    if (m_addingGraphics == 0) {
        loadGraphicIntoEditor(added);
        return;
    }
    m_addedGraphics = true;
    if (!added || !m_buttonBar || !m_buttonBar->editor())
        return;
    if (!m_addingForm) {
        // The box's default font, as loading the graphic would have given it.
        m_buttonBar->applyDefaultFont(WzMEntryButtonBar::defaultFontGroup);
        // The form is made for the first graphic of a batch and shared by the rest. Shared
        // ownership lets a graphic that has not yet used it keep it after endAddingGraphics drops
        // this reference.
        m_addingForm = std::make_shared<const EditorHtmlForm>(*m_buttonBar->editor()->document());
    }
    added->deferEditorForm(m_addingForm);
}

void MolvaneCollection::beginAddingGraphics()
{
    ++m_addingGraphics;
}

void MolvaneCollection::endAddingGraphics()
{
    // A surplus call finds the count at 0 and returns before the decrement, so the count cannot go
    // negative. With two batches open, the inner end takes it from 2 to 1 and loads nothing.
    if (m_addingGraphics == 0 || --m_addingGraphics > 0)
        return;
    m_addingForm.reset();
    // The exchange clears the flag for the next batch while reading it for this one.
    if (std::exchange(m_addedGraphics, false))
        loadGraphicIntoEditor(currentMolvaneGraphic());
}

void MolvaneCollection::setZoom(double zoom)
{
    WzGraphicCollection::setZoom(zoom);
    if (MolvaneWidget *graphic = currentMolvaneGraphic())
        loadGraphicIntoEditor(graphic);
}

WzGraphicBase *MolvaneCollection::createGraphic(const QString &owner, const QString &username)
{
    auto *graphic = new MolvaneWidget(this);
    graphic->setOwner(owner);
    graphic->setUsername(username);
    return graphic;
}

WzGraphicBase *MolvaneCollection::graphicFromRecord(const WzGraphicRecord &record)
{
    const auto *content = record.payload<MolvaneGraphicContent>();
    // A record that carries no content of this program's type is left to the base class.
    if (!content)
        return WzGraphicCollection::graphicFromRecord(record);
    auto *graphic = new MolvaneWidget(this, content->options);
    graphic->setOwner(defaultOwner());
    graphic->setUsername(defaultUsername());
    graphic->setHtml(content->html);
    graphic->setMode(content->mode);
    // Zoom and parameters are optional in the content; without them the graphic keeps what its
    // construction gave it.
    if (content->zoom)
        graphic->restoreAppliedZoom(*content->zoom);
    if (content->parameters)
        graphic->parameters() = *content->parameters;
    return graphic;
}

bool MolvaneCollection::replaceGraphics(
    const std::vector<WzGraphicRecord> &records, int currentIndex)
{
    // Making the graphics and the entry box's form for the current one each ask for the zoom.
    const ViewZoomHold zoomHold;
    beginAddingGraphics();
    const bool replaced = WzGraphicCollection::replaceGraphics(records, currentIndex);
    // Called whether or not the replacement succeeded, so that the batch count is balanced;
    // m_addedGraphics then decides whether the box is loaded.
    endAddingGraphics();
    return replaced;
}

int MolvaneCollection::appendGraphics(const std::vector<WzGraphicRecord> &records)
{
    const ViewZoomHold zoomHold;
    beginAddingGraphics();
    const int added = WzGraphicCollection::appendGraphics(records);
    endAddingGraphics();
    return added;
}

MolvaneWidget *MolvaneCollection::newEmptyGraphic()
{
    return new MolvaneWidget(this);
}

bool MolvaneCollection::writeCurrentTextFile(const QString &fileName)
{
    return writeSvgFile(fileName, false, QVariant());
}

bool MolvaneCollection::exportCurrentImage(
    const QString &fileName, const QString &text, bool opaque, bool trim)
{
    return exportImage(fileName, text, opaque, trim, true);
}

void MolvaneCollection::update()
{
    updateParameterToolbar();
    // Qualified, since a plain update() would call this method again. QWidget::update is not
    // virtual, so a call through a QWidget pointer repaints without refreshing the parameter bar.
    QWidget::update();
}

// Does nothing without a graphic or once the button bar is gone. The flag set here holds back only
// the entryEdited signal: a needUpdate sent during the load still reaches updateFromTextEditor and
// writes the editor's HTML into the current graphic.
void MolvaneCollection::loadGraphicIntoEditor(MolvaneWidget *graphic)
{
    if (!graphic || !m_buttonBar)
        return;
    const QScopedValueRollback loading(m_loadingEditor, true);
    // An empty graphic empties the editor: the text of the graphic shown before must not be
    // typed on into this one.
    if (graphic->html().isEmpty() && m_buttonBar->editor())
        m_buttonBar->editor()->clear();
    // Font and options are set before the HTML, so that the text is loaded under this graphic's
    // settings rather than those of the one shown before.
    m_buttonBar->applyDefaultFont(WzMEntryButtonBar::defaultFontGroup);
    m_buttonBar->setOptions(&graphic->options());
    if (!graphic->html().isEmpty() && m_buttonBar->editor())
        m_buttonBar->editor()->setHtml(graphic->html());
}

void MolvaneCollection::updateFromTextEditor(const QString &html, const QString &, int, bool force)
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return;
    // A forced update passes through a one-space text, so the graphic is laid out afresh even when
    // the editor's HTML equals what it already holds.
    if (force) {
        graphic->setHtml(QStringLiteral(" "));
        graphic->updateAll();
    }
    graphic->updateAll();
    graphic->setHtml(html);
    graphic->updateAll();
    updateParameterToolbar();
}

void MolvaneCollection::updateFromTextEditor()
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (graphic) {
        const int mode = graphic->mode();
        // HTML and mode are copied out before the one-space text overwrites the graphic's content;
        // the mode is put back last, after both layouts. Marking the document as modified is left
        // to the callers.
        const QString html = graphic->html();
        graphic->setHtml(QStringLiteral(" "));
        graphic->updateAll();
        graphic->setHtml(html);
        graphic->updateAll();
        graphic->setMode(mode);
    }
    updateParameterToolbar();
}

// To be called once: a second call would connect each signal again and run every slot twice per
// change.
void MolvaneCollection::buildScrollConnections()
{
    qCDebug(wzMolvaneGraphic) << "buildScrollConnections";
    if (QScrollArea *area = scrollArea()) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MolvaneCollection::scrollValueChanged);
    }
    if (MolvaneTextEdit *textEdit = editor()) {
        connect(textEdit, &QTextEdit::textChanged, this, &MolvaneCollection::textEditChanged);
        connect(textEdit->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MolvaneCollection::textEditScrollValueChanged);
    }
}

void MolvaneCollection::textEditChanged()
{
    m_editorChanged = true;
}

// Finds the paragraph tops by probing the editor one pixel row at a time. With three paragraphs
// starting at rows 0, 18 and 40, the list becomes 0, 18, 40 and the scan stops at row 40. Rows are
// counted from the visible top, so the editor must be scrolled to its start first, as
// scrollValueChanged does.
void MolvaneCollection::recordEditorBlockTops(MolvaneTextEdit *textEdit)
{
    if (!m_editorChanged || !textEdit)
        return;
    m_editorBlockTops.clear();
    m_editorBlockTops.append(0);
    const int last = textEdit->document()->blockCount() - 1;
    // A paragraph that no pixel row reaches (one of no height) must not keep the scan going:
    // below the whole text there is nothing further to find.
    const int limit = int(std::ceil(textEdit->document()->size().height()))
        + textEdit->viewport()->height() + 1;
    int reached = 0;
    for (int y = 0; reached < last && y <= limit; ++y) {
        if (textEdit->cursorForPosition(QPoint(0, y)).blockNumber() > reached) {
            // Only one entry is added per row, even if the row skips a paragraph. The skipped one
            // gets this row and the next paragraph the row below, so an entry's index stays equal
            // to its block number.
            m_editorBlockTops.append(y);
            ++reached;
        }
    }
    // Cleared only after a scan, so further scrolling reuses the list until the text changes
    // again.
    m_editorChanged = false;
}

void MolvaneCollection::textEditScrollValueChanged(int)
{
    MolvaneTextEdit *textEdit = editor();
    if (!textEdit)
        return;
    const int block = textEdit->cursorForPosition(QPoint(0, 0)).blockNumber();
    // Setting the view's scroll bar below runs scrollValueChanged at once; with this flag false,
    // that call leaves the editor where the user put it.
    m_scrollEntry = false;
    qCDebug(wzMolvaneGraphic) << "scrollDisplay" << m_scrollDisplay;
    if (m_scrollDisplay && scrollArea()) {
        int value = 0;
        // The fallback of 0 covers a block for which the graphic has no paragraph, as when the
        // editor holds more paragraphs than the graphic has laid out.
        if (MolvaneWidget *graphic = currentMolvaneGraphic())
            value = graphic->document().paragraphBottoms().value(block, 0);
        scrollArea()->verticalScrollBar()->setValue(value);
    }
    // Must come after the view has moved, because scrollValueChanged sets the flag to false on its
    // way through.
    m_scrollDisplay = true;
    qCDebug(wzMolvaneGraphic) << "textEditScrollValueChanged()" << block;
}

void MolvaneCollection::scrollValueChanged(int value)
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    MolvaneTextEdit *textEdit = editor();
    if (!graphic || !textEdit)
        return;
    // Picks the first paragraph that ends below the view's top. With bottoms at 30, 75 and 120, a
    // value of 50 gives index 1, and editor tops of 0, 18 and 40 then scroll the editor to 18. A
    // value of 75 gives index 2, because the comparison is strict.
    const qsizetype destination = firstIndex(
        graphic->document().paragraphBottoms(), [value](int bottom) { return bottom > value; });
    qCDebug(wzMolvaneGraphic) << "Destination" << destination;
    qCDebug(wzMolvaneGraphic) << "scrollEntry" << m_scrollEntry;
    m_scrollDisplay = false;
    if (m_scrollEntry && m_editorChanged) {
        textEdit->verticalScrollBar()->setValue(0);
        recordEditorBlockTops(textEdit);
    }
    qCDebug(wzMolvaneGraphic) << "Scroll positions" << m_editorBlockTops;
    // Set again because scrolling the editor to 0 for the measurement may have run
    // textEditScrollValueChanged, which ends by setting it to true.
    m_scrollDisplay = false;
    // Past the last bottom the index equals the number of paragraphs, so this size test also
    // guards the at() below. The other half ends a scroll that the editor itself started and
    // rearms the flag for the next one.
    if (destination >= m_editorBlockTops.size() || !m_scrollEntry) {
        m_scrollEntry = true;
        return;
    }
    textEdit->verticalScrollBar()->setValue(m_editorBlockTops.at(destination));
    // Moving the editor has run its scroll slot, which sets this flag to false; the next scroll of
    // the view must be followed again.
    m_scrollEntry = true;
}

void MolvaneCollection::moveCursorToBlock(int block)
{
    MolvaneTextEdit *textEdit = editor();
    if (!textEdit)
        return;
    QTextCursor cursor = textEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    const int last = cursor.blockNumber();
    cursor.movePosition(QTextCursor::Start);
    // A block beyond the last one leaves the cursor at the start of the text. The test also
    // ensures that the loop ends, since NextBlock cannot move past the last block.
    if (block <= last) {
        while (cursor.blockNumber() < block)
            cursor.movePosition(QTextCursor::NextBlock);
    }
    // Placing the cursor may scroll the editor, and the view is not to follow that jump.
    m_scrollDisplay = false;
    textEdit->setTextCursor(cursor);
    textEdit->setFocus(Qt::OtherFocusReason);
}

void MolvaneCollection::wheelEvent(QWheelEvent *event)
{
    // Accepting the event keeps Qt from passing it on to the parent widget, which could scroll a
    // second time.
    event->accept();
    if (QScrollArea *area = scrollArea()) {
        QScrollBar *bar = area->verticalScrollBar();
        // No range, no step: the logarithm of 0 would be no number.
        const int maximum = bar->maximum();
        // The step grows slowly with the length of the document: a maximum of 1000 gives 40 times
        // 6.907, cut to 276, while 10000 gives 368. The scroll bar itself keeps the result within
        // its range.
        const int step = maximum > 0 ? int(wheelStepFactor * std::log(double(maximum))) : 0;
        if (event->angleDelta().y() < 1)
            bar->setValue(bar->value() + step);
        else
            bar->setValue(bar->value() - step);
    }
    update();
}

void MolvaneCollection::createParameterBar(QToolBar *toolbar)
{
    if (!toolbar)
        return;
    const QSize iconSize = scaledSquareSize(24);
    auto *spacer = new QWidget(toolbar);
    // The expanding spacer takes up the free width and pushes the controls after it to the far end
    // of the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    toolbar->setIconSize(iconSize);
    // In exam mode neither the style button nor the spin box is made, so their pointers stay null
    // and the bar offers only the clear button.
    if (!examModeOn()) {
        m_displayStyleAction = new QAction(toolbarIcon("exact.svg"), QString(), this);
        m_displayStyleAction->setObjectName(QStringLiteral("_calcDisplayStyle"));
        m_styleMenu = std::make_unique<QMenu>();
        for (int type : creationOrder) {
            const DisplayLook &look = displayTypes[type];
            m_displayActions[size_t(type)]
                = new QAction(toolbarIcon(look.icon), tr(look.text), this);
        }
        for (int type : menuOrder)
            m_styleMenu->addAction(m_displayActions[size_t(type)].data());
        m_styleMenu->setDefaultAction(m_displayActions[0].data());
        // Listed by display type, not in creation order: slot number n is connected to action
        // number n.
        const std::array<void (MolvaneCollection::*)(), displayTypeCount> typeSlots
            = {&MolvaneCollection::setAsFloat, &MolvaneCollection::setAsRound,
                &MolvaneCollection::setAsFix, &MolvaneCollection::setAsSci,
                &MolvaneCollection::setAsExact, &MolvaneCollection::setAsSig,
                &MolvaneCollection::setAsUns};
        for (size_t type = 0; type < typeSlots.size(); ++type)
            connect(m_displayActions[type].data(), &QAction::triggered, this, typeSlots[type]);
        m_displayStyleAction->setMenu(m_styleMenu.get());
        m_displayStyleAction->setCheckable(false);
        // Pressing the button itself steps through the types, while its menu picks one directly.
        connect(m_displayStyleAction.data(), &QAction::triggered, this,
            &MolvaneCollection::globalIncCalcDisplayStyle);
        toolbar->addAction(m_displayStyleAction.data());

        m_decimalPlaces = new QSpinBox(m_parameterHostBar.get());
        m_decimalPlaces->setObjectName(QStringLiteral("_calcDP"));
        m_decimalPlaces->setRange(0, 6);
        connect(
            m_decimalPlaces, &QSpinBox::valueChanged, this, &MolvaneCollection::globalSetCalcDP);
        // Adding the widget moves it from the host bar to this tool bar, which may then delete it;
        // hence the guarded pointer.
        toolbar->addWidget(m_decimalPlaces.data());
    }
    toolbar->addSeparator();
    auto *clear = new QPushButton(m_parameterHostBar.get());
    clear->setObjectName(QStringLiteral("_newEquation"));
    clear->setFlat(true);
    clear->setCheckable(false);
    clear->setDefault(false);
    clear->setIconSize(iconSize);
    clear->setIcon(QIcon(QStringLiteral(":/editor/Resources/clearEqn.svg")));
    clear->setToolTip(tr("Clear the text of this graphic (Edit > Undo brings it back)"));
    connect(clear, &QPushButton::pressed, this, &MolvaneCollection::clearEquation);
    toolbar->addWidget(clear);
}

void MolvaneCollection::updateParameterToolbar()
{
    // The missing action covers both a bar that was not created yet and one that has been deleted.
    if (examModeOn() || !m_displayStyleAction)
        return;
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return;
    const WzGlobalParameters &parameters = graphic->parameters();
    qCDebug(wzMolvaneGraphic) << "updateParameterToolbar values" << graphic << &parameters
                              << parameters.displayType;
    // setValue emits valueChanged, which would write the shown number back and mark the document.
    // A record with 9 places shows as 6, the box's maximum, yet keeps its 9.
    m_fillingParameterBar = true;
    // A type out of range would index past the look table, so the button then keeps its former
    // look.
    if (isDisplayType(parameters.displayType))
        showDisplayType(parameters.displayType);
    if (m_decimalPlaces) {
        m_decimalPlaces->setValue(parameters.dp);
        const int type = parameters.displayType;
        // The same types for which the look table has decimalPlaces false; the two must be changed
        // together.
        m_decimalPlaces->setEnabled(type != 0 && type != 4 && type != 6);
        m_decimalPlaces->update();
    }
    m_fillingParameterBar = false;
}

// Serves both filling the bar and the user's choice. The look is always refreshed; the record is
// changed only if its type differs, which is what tells a choice from a fill. The type must be 0
// to 6, as it is used as an index unchecked.
void MolvaneCollection::showDisplayType(int type)
{
    const DisplayLook &look = displayTypes[type];
    if (m_displayStyleAction) {
        m_displayStyleAction->setIcon(toolbarIcon(look.icon));
        m_displayStyleAction->setToolTip(tr(look.toolTip));
    }
    if (m_styleMenu)
        m_styleMenu->setDefaultAction(m_displayActions[size_t(type)].data());
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic || graphic->parameters().displayType == type)
        return;
    // The type is stored before reevaluating and redrawing, so that both work with the new one.
    graphic->parameters().displayType = type;
    graphic->parameters().reevaluate(true);
    graphic->setTracking(true);
    graphic->updateAll();
    if (m_decimalPlaces)
        m_decimalPlaces->setEnabled(look.decimalPlaces);
    // Only a user's choice gets here: filling the bar passes the record's own type.
    markDocumentModified();
    emit updatedGlobalParameters();
}

// This slot and the six after it pass fixed row numbers of the look table; the names do not follow
// numeric order in the class declaration.
void MolvaneCollection::setAsFloat()
{
    showDisplayType(0);
}

void MolvaneCollection::setAsRound()
{
    showDisplayType(1);
}

void MolvaneCollection::setAsFix()
{
    showDisplayType(2);
}

void MolvaneCollection::setAsSci()
{
    showDisplayType(3);
}

void MolvaneCollection::setAsExact()
{
    showDisplayType(4);
}

void MolvaneCollection::setAsSig()
{
    showDisplayType(5);
}

void MolvaneCollection::setAsUns()
{
    showDisplayType(6);
}

void MolvaneCollection::clearEquation()
{
    if (!m_buttonBar)
        return;
    // The user's own edit: undoable in the editor, and the document is modified.
    if (MolvaneTextEdit *entry = editor()) {
        QTextCursor cursor(entry->document());
        // Removing a selection is recorded as an undo step, whereas QTextEdit::clear() would
        // discard the undo history.
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
    m_buttonBar->clearTextEdit();
}

void MolvaneCollection::globalIncCalcDisplayStyle()
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return;
    WzGlobalParameters &parameters = graphic->parameters();
    // A type outside the cycle starts it again.
    parameters.displayType
        = int(nextDisplayType(parameters.displayType).value_or(DisplayType::Decimal));
    parameters.reevaluate(false);
    // This also refills the parameter bar. The record already holds the new type by then, so
    // showDisplayType changes only the button's look and does not mark the document a second time.
    updateFromTextEditor();
    markDocumentModified();
    emit updatedGlobalParameters();
}

void MolvaneCollection::globalSetCalcDP(int val)
{
    // Ignores values that updateParameterToolbar puts into the box; only a change made in the box
    // itself goes on to the record.
    if (m_fillingParameterBar)
        return;
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return;
    graphic->parameters().dp = val;
    updateFromTextEditor();
    markDocumentModified();
    emit updatedGlobalParameters();
}

void MolvaneCollection::globalParametersRegen()
{
    if (MolvaneWidget *graphic = currentMolvaneGraphic()) {
        // Either new values were drawn and are shared with linked graphics, or the status bar
        // gives the reason for six seconds. Without a window the refusal shows nothing, but the
        // signal below is sent in both cases.
        if (graphic->parameters().regenerateIfDue())
            shareParameters(graphic);
        else if (m_window)
            m_window->statusBar()->showMessage(
                regenerationBlockText(graphic->parameters().regenerationBlock()),
                regenerationNoticeMilliseconds);
        emit updatedGlobalParameters();
    }
    update();
}

void MolvaneCollection::shareParameters(MolvaneWidget *graphic)
{
    WzGlobalParameters &parameters = graphic->parameters();
    // Stamped before it is shared: linked graphics take only a record at least as new as
    // theirs, and the window's next refresh from the database must find these values there.
    parameters.markUpdated();
    if (m_window)
        m_window->saveGlobalParameters();
    // Passing a copy keeps the values being handed round separate from the records that receive
    // them, one of which is this graphic's own.
    WzGlobalParameters shared = parameters;
    updateAllGlobalParameters(shared);
    graphic->setTracking(true);
    for (WzGraphicBase *each : graphics()) {
        // Graphics without a parameter record return null here and are skipped, as are those whose
        // record has another id.
        const WzGlobalParameters *record = each->globalParameters();
        // Each redraw also marks the graphic's film-strip thumbnail for repainting.
        if (record && record->id == shared.id)
            each->updateAll();
    }
    markDocumentModified();
}

void MolvaneCollection::markDocumentModified()
{
    // Only what changes the record marks the document: a cancelled dialog or a regeneration
    // with nothing to draw leaves the document as it was, and closing asks nothing.
    if (m_window)
        m_window->markModified();
}

void MolvaneCollection::globalParametersBreakLink()
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return;
    // Graphics are linked by equal ids, so with a new id this one no longer matches the others in
    // shareParameters and keeps its current values to itself.
    graphic->parameters().newId();
    graphic->parameters().reevaluate(true);
    updateParameterToolbar();
    markDocumentModified();
    emit updatedGlobalParameters();
}

void MolvaneCollection::globalParametersCopy()
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return;
    QGuiApplication::clipboard()->setText(graphic->parameters().toText());
    updateParameterToolbar();
}

void MolvaneCollection::globalParametersDisplay()
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    // The flag refuses a second dialog, which the event loop of the first would otherwise allow
    // the user to open.
    if (!graphic || m_parametersDialogOpen)
        return;
    m_parametersDialogOpen = true;
    // The dialog runs an event loop of its own, in which the graphic may go away.
    const QPointer<MolvaneWidget> shown(graphic);
    // Without an installed dialog this is false. The dialog works directly on the graphic's
    // record, so even a refused one is followed by a redraw, but only an accepted one shares the
    // values and marks the document.
    const bool accepted = m_parametersDialog && m_parametersDialog(graphic->parameters());
    if (shown && accepted)
        shareParameters(shown);
    else if (shown)
        shown->updateAll();
    emit updatedGlobalParameters();
    emit updateWindow();
    setTracking(true);
    m_parametersDialogOpen = false;
    updateParameterToolbar();
}

QString MolvaneCollection::globalParametersReport()
{
    MolvaneWidget *graphic = currentMolvaneGraphic();
    if (!graphic)
        return QStringLiteral("Error");
    const WzGlobalParameters &parameters = graphic->parameters();
    // An id of "a7" gives a text starting with "a7 : ", followed by the variation count as
    // numberToText writes it.
    return parameters.id + QStringLiteral(" : ")
        + numberToText(double(int(parameters.variationCount())), -1);
}
