/*
 * Formats the text of the attached editor from a row of font, size, colour and alignment controls,
 * and shows the format at the caret back in them. A control's handler changes the editor, then
 * finishApplying returns the focus and sends the new HTML out through needUpdate; edited
 * separately reports changes to the document or the options. The size box holds unzoomed points
 * while the editor holds points times m_zoom, so sizes are converted in both directions. Two flags
 * break the loops: m_updating while the controls are being set by code, m_settingUp while the
 * editor is being prepared.
 */
#include "WzMEntryButtonBar.h"

#include "GraphicLogging.h"
#include "MolvaneTextEdit.h"
#include "NumberText.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzColorButton.h"
#include "WzFontSizeCombo.h"
#include "WzFontStyle.h"
#include "WzMOptionEntryDlg.h"
#include "WzMOptions.h"
#include "WzMeasurement.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <utility>

// Resources of a static library must be registered by name before their first use; the
// collection's calculation-display bar takes its pictures from the same file, and the
// collection always makes its button bar first.
static void initialiseEntryIcons()
{
    // The macro declares a function at the scope where it is used, so this wrapper must stay
    // outside the unnamed namespace below or the link fails.
    Q_INIT_RESOURCE(molvaneicons);
}

namespace {

const QString fontKey = QStringLiteral("Font");
const QString fontColorKey = QStringLiteral("FontColor");
const QString cambriaMath = QStringLiteral("Cambria Math");
const QString cambria = QStringLiteral("Cambria");
constexpr double defaultPoints = 12.0;
constexpr int boldWeight = 700;
constexpr int normalWeight = 400;
constexpr int controlHeight = 26;
// Six decimals: fine enough for any typed size, coarse enough to swallow the error of a unit
// conversion.
constexpr double sizeResolution = 1e6;

QIcon fontComboIcon(const QString &name)
{
    return QIcon(QStringLiteral(":/WzFontCombo/") + name);
}

// The next size up or down from the size box's size, in steps that grow with the size.
double increasedSize(double size)
{
    if (size < 12)
        return size + 1;
    if (size < 36)
        return size + 2;
    if (size < 48)
        return size + 12;
    return size + 24;
}

// Not an exact inverse of increasedSize: 34 goes up to 36, but 36 comes down to 32. Otherwise 72
// gives 48, 48 gives 36, 14 gives 12 and 12 gives 11. A size of 1 gives 0, which applySizeBox
// refuses, and below 1 the size stays, so the result never turns negative from a positive size.
double decreasedSize(double size)
{
    if (size >= 72)
        return size - 24;
    if (size >= 48)
        return size - 12;
    if (size >= 36)
        return size - 4;
    if (size >= 14)
        return size - 2;
    if (size >= 1)
        return size - 1;
    return size;
}

// For Cambria at 12 points this gives: font: 12pt "Cambria"; with the family quoted because names
// may contain spaces.
QString styleSheetFor(const QFont &font)
{
    return QStringLiteral("font: ") + numberToText(font.pointSizeF(), -1) + QStringLiteral("pt ")
        + QLatin1Char('"') + font.family() + QLatin1Char('"') + QLatin1Char(';');
}

} // namespace

const QString WzMEntryButtonBar::defaultFontGroup = QStringLiteral("Default Font");

WzMEntryButtonBar::WzMEntryButtonBar(QWidget *parent)
    : QWidget(parent)
    , m_defaultFont(cambria, int(defaultPoints))
    , m_defaultColor(QStringLiteral("black"))
    , m_settingsGroup(defaultFontGroup)
    , m_zoom(defaultViewZoom)
{
    initialiseEntryIcons();
    setupUi();
}

// Only stores the editor. The signal connections and shortcuts are made in connectControls, so the
// editor has to be set before that call, and setting another one later does not move them.
void WzMEntryButtonBar::setEditor(MolvaneTextEdit *editor)
{
    m_editor = editor;
}

MolvaneTextEdit *WzMEntryButtonBar::editor() const
{
    return m_editor.data();
}

// Appends the button at the end of the layout, so the order of the calls in setupUi is the order
// on screen, and m_layout must exist first.
QPushButton *WzMEntryButtonBar::addIconButton(
    const QString &name, const QString &icon, bool checkable)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setIcon(fontComboIcon(icon));
    button->setCheckable(checkable);
    button->setMinimumSize(20, 20);
    button->setMaximumSize(100, controlHeight);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_layout->addWidget(button);
    return button;
}

void WzMEntryButtonBar::setupUi()
{
    resize(744, 29);
    setMinimumHeight(29);
    setMaximumHeight(50);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setMaximumHeight(controlHeight);
    m_fontName->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_layout->addWidget(m_fontName);

    // The usual sizes to choose from, and any other typed; a typed size is applied, not added
    // to the list.
    m_fontSize = new WzFontSizeCombo(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setFixedWidth(85);
    m_fontSize->setMaximumHeight(controlHeight);
    m_fontSize->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_layout->addWidget(m_fontSize);

    m_fontColor = new WzColorButton(this);
    m_fontColor->setObjectName(QStringLiteral("FontColor"));
    m_fontColor->setMinimumSize(35, controlHeight);
    m_fontColor->setMaximumHeight(controlHeight);
    m_fontColor->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_layout->addWidget(m_fontColor);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_layout->addWidget(m_line);

    m_bold = addIconButton(QStringLiteral("Bold"), QStringLiteral("fontBold.svg"), true);
    QFont boldFont(QStringLiteral("Times New Roman"), 10);
    boldFont.setBold(true);
    m_bold->setFont(boldFont);
    m_bold->setFlat(false);
    m_italic = addIconButton(QStringLiteral("Italic"), QStringLiteral("fontItalic.svg"), true);
    QFont italicFont(QStringLiteral("Times New Roman"), 10);
    italicFont.setItalic(true);
    m_italic->setFont(italicFont);
    m_strikeOut
        = addIconButton(QStringLiteral("StrikeOut"), QStringLiteral("fontStrikeOut.svg"), true);
    m_increase
        = addIconButton(QStringLiteral("Increase"), QStringLiteral("fontIncrease.svg"), false);
    m_decrease
        = addIconButton(QStringLiteral("Decrease"), QStringLiteral("fontDecrease.svg"), false);
    // A click on these buttons leaves the focus where it is. A size typed but not yet confirmed
    // therefore does not finish editing when Increase or Decrease is clicked; the step starts from
    // the typed text.
    for (QPushButton *button : {m_bold, m_italic, m_strikeOut, m_increase, m_decrease})
        button->setFocusPolicy(Qt::NoFocus);
    m_justifyLeft
        = addIconButton(QStringLiteral("justifyLeft"), QStringLiteral("justifyLeft.svg"), false);
    m_justifyCentre = addIconButton(
        QStringLiteral("justifyCentre"), QStringLiteral("justifyCentre.svg"), false);
    m_justifyRight
        = addIconButton(QStringLiteral("justifyRight"), QStringLiteral("justifyRight.svg"), false);

    m_setAsDefault = new QPushButton(this);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    m_setAsDefault->setFixedHeight(controlHeight);
    m_setAsDefault->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_layout->addWidget(m_setAsDefault);
    m_setAsDefault->raise();

    m_optionsButton = new QPushButton(this);
    m_optionsButton->setObjectName(QStringLiteral("options"));
    m_optionsButton->setIcon(QIcon(QStringLiteral(":/ToolButtons/optionsEquation.svg")));
    m_optionsButton->setIconSize(QSize(24, 24));
    m_optionsButton->setMinimumSize(30, controlHeight);
    m_optionsButton->setMaximumSize(100, controlHeight);
    m_optionsButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_layout->addWidget(m_optionsButton);

    // Takes up the spare width, so the controls stay together at the left when the bar is
    // stretched.
    m_layout->addItem(new QSpacerItem(1, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    retranslateUi();
}

void WzMEntryButtonBar::retranslateUi()
{
    setWindowTitle(tr("WzMEntryButtonBar"));
    m_fontName->setToolTip(tr("Font name"));
    m_fontSize->setToolTip(tr("Font size"));
    m_fontColor->setToolTip(tr("Font color"));
    m_bold->setToolTip(tr("Bold font"));
    m_italic->setToolTip(tr("Italic font"));
    m_setAsDefault->setText(tr("Set Default Font"));
    m_optionsButton->setToolTip(tr("Edit Equation Options"));
}

// Meant to run once, after setEditor: a second call would connect every signal again and each
// click would be handled twice. Without an editor only the bar's own controls are connected.
void WzMEntryButtonBar::connectControls()
{
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, &WzMEntryButtonBar::fontFamily);
    // A size is applied once it is complete: a chosen item, Enter, or leaving the box. Applying
    // at every key would set "2" on the way to "20" and take the focus back to the editor, where
    // the next digit would replace the selected text.
    connect(m_fontSize, &QComboBox::textActivated, this, &WzMEntryButtonBar::fontSize);
    // textEdited comes only from the user's typing, not from setEditText. Leaving the box after
    // the bar itself wrote a size there thus applies nothing.
    connect(m_fontSize->lineEdit(), &QLineEdit::textEdited, this, [this] { m_sizeTyped = true; });
    connect(
        m_fontSize->lineEdit(), &QLineEdit::editingFinished, this, &WzMEntryButtonBar::sizeTyped);
    connect(m_fontColor, &WzColorButton::colorChange, this, &WzMEntryButtonBar::fontColor);
    connect(m_bold, &QPushButton::clicked, this, qOverload<bool>(&WzMEntryButtonBar::slotFontBold));
    connect(
        m_italic, &QPushButton::clicked, this, qOverload<bool>(&WzMEntryButtonBar::slotFontItalic));
    connect(m_strikeOut, &QPushButton::clicked, this, &WzMEntryButtonBar::slotFontStrikeOut);
    connect(m_justifyLeft, &QPushButton::clicked, this, &WzMEntryButtonBar::slotjustifyLeft);
    connect(m_justifyCentre, &QPushButton::clicked, this, &WzMEntryButtonBar::slotjustifyCenter);
    connect(m_justifyRight, &QPushButton::clicked, this, &WzMEntryButtonBar::slotjustifyRight);
    connect(m_increase, &QPushButton::clicked, this, &WzMEntryButtonBar::increaseFont);
    connect(m_decrease, &QPushButton::clicked, this, &WzMEntryButtonBar::decreaseFont);
    connect(m_setAsDefault, &QPushButton::clicked, this, &WzMEntryButtonBar::setAsDefault);
    connect(m_optionsButton, &QPushButton::clicked, this, &WzMEntryButtonBar::editOptions);
    if (!m_editor)
        return;
    connect(m_editor.data(), &QTextEdit::cursorPositionChanged, this,
        &WzMEntryButtonBar::updateToolbar);
    connect(m_editor.data(), &QTextEdit::selectionChanged, this, &WzMEntryButtonBar::updateToolbar);
    connect(m_editor.data(), &QTextEdit::textChanged, this, &WzMEntryButtonBar::textChanged);
    // This belongs to the document the editor has at this moment; replacing the editor's document
    // would leave edited silent for text changes.
    connect(m_editor->document(), &QTextDocument::undoCommandAdded, this,
        &WzMEntryButtonBar::documentEdited);
    // The window context makes the shortcut work while the focus is on another control of the same
    // window. It reaches the overload without an argument, which sets bold and does not toggle it.
    auto *bold = new QShortcut(QKeySequence::Bold, m_editor.data());
    bold->setContext(Qt::WindowShortcut);
    connect(bold, &QShortcut::activated, this, qOverload<>(&WzMEntryButtonBar::slotFontBold));
    auto *italic = new QShortcut(QKeySequence::Italic, m_editor.data());
    italic->setContext(Qt::WindowShortcut);
    connect(italic, &QShortcut::activated, this, qOverload<>(&WzMEntryButtonBar::slotFontItalic));
}

// The HTML goes out as the editor holds it, with its point sizes still multiplied by the zoom.
void WzMEntryButtonBar::emitNeedUpdate()
{
    if (!m_editor)
        return;
    emit needUpdate(m_editor->toHtml(), m_editor->toPlainText(), 0, true);
}

// The common end of the formatting handlers. The focus goes back to the editor so that typing
// continues in the text with the new format.
void WzMEntryButtonBar::finishApplying()
{
    if (m_updating || !m_editor)
        return;
    m_editor->viewport()->update();
    m_editor->setFocus(Qt::OtherFocusReason);
    emitNeedUpdate();
}

void WzMEntryButtonBar::fontFamily()
{
    if (m_updating || !m_editor)
        return;
    QString family = m_fontName->currentFont().family();
    // The math face is never written into the text; choosing it gives the plain Cambria family.
    if (family == cambriaMath)
        family = cambria;
    m_editor->setFontFamily(family);
    finishApplying();
}

double WzMEntryButtonBar::sizeBoxPoints() const
{
    WzMeasurement measurement(WzMeasurement::Point, WzMeasurement::Point);
    measurement.parse(m_fontSize->currentText());
    // Points come back from hundredths of a millimetre: "12" must read as 12, never as a hair
    // below it, or the size steps would take the wrong row.
    return std::round(measurement.points() * sizeResolution) / sizeResolution;
}

// Writes the text without applying it, since setEditText raises neither textActivated nor
// textEdited.
void WzMEntryButtonBar::setSizeBoxPoints(double points)
{
    m_fontSize->setEditText(numberToText(points, -1));
}

// Editing can finish twice for one entry, at Enter and again when the focus leaves. The flag is
// taken and cleared in one step, so only the first of them applies the size.
void WzMEntryButtonBar::sizeTyped()
{
    if (std::exchange(m_sizeTyped, false))
        fontSize();
}

// Clearing the text and giving it the default font also add undo commands; those are not the
// user's edits and are kept from the listeners.
void WzMEntryButtonBar::documentEdited()
{
    if (!m_settingUp)
        emit edited();
}

void WzMEntryButtonBar::fontSize()
{
    applySizeBox();
}

// Returns whether the size reached the editor, which also means that needUpdate has been sent;
// stepSize relies on this.
bool WzMEntryButtonBar::applySizeBox()
{
    // Cleared before anything else because finishApplying moves the focus out of the size box,
    // which finishes its editing and would bring sizeTyped back here for the same text.
    m_sizeTyped = false;
    if (m_updating || !m_editor)
        return false;
    // With a zoom of 1.5, 11 points become 16.5 and are written as 17; updateToolbar divides by
    // the zoom and rounds, so the box shows 11 again. A tiny size can round to 0 and is then
    // refused below.
    const double size = std::round(sizeBoxPoints() * m_zoom);
    // A text that gives no size leaves the text's size.
    if (!(size > 0.0) || !std::isfinite(size))
        return false;
    m_editor->setFontPointSize(size);
    finishApplying();
    return true;
}

void WzMEntryButtonBar::fontColor()
{
    if (m_updating || !m_editor)
        return;
    m_editor->setTextColor(m_fontColor->color());
    finishApplying();
}

// Like the other character handlers, this acts on the selection or, without one, on the text typed
// next at the caret.
void WzMEntryButtonBar::slotFontBold(bool checked)
{
    if (m_updating || !m_editor)
        return;
    m_editor->setFontWeight(checked ? boldWeight : normalWeight);
    finishApplying();
}

// For the keyboard shortcut, which carries no checked state: bold is switched on whatever the
// button shows.
void WzMEntryButtonBar::slotFontBold()
{
    if (m_updating || !m_editor)
        return;
    m_editor->setFontWeight(boldWeight);
    finishApplying();
}

void WzMEntryButtonBar::slotFontItalic(bool checked)
{
    if (m_updating || !m_editor)
        return;
    m_editor->setFontItalic(checked);
    finishApplying();
}

void WzMEntryButtonBar::slotFontItalic()
{
    if (m_updating || !m_editor)
        return;
    m_editor->setFontItalic(true);
    finishApplying();
}

void WzMEntryButtonBar::slotFontStrikeOut(bool checked)
{
    if (m_updating || !m_editor)
        return;
    QTextCharFormat format;
    // The format holds the strike-out property alone, so merging it leaves family, size, colour
    // and the rest of the text's format untouched.
    format.setFontStrikeOut(checked);
    m_editor->mergeCurrentCharFormat(format);
    finishApplying();
}

void WzMEntryButtonBar::slotFontUnderline(bool underline)
{
    if (m_updating || !m_editor)
        return;
    m_editor->setFontUnderline(underline);
    finishApplying();
}

// Alignment belongs to paragraphs: the whole paragraph at the caret, or each one the selection
// touches, is moved.
void WzMEntryButtonBar::slotjustifyLeft()
{
    if (m_updating || !m_editor)
        return;
    m_editor->setAlignment(Qt::AlignLeft);
    finishApplying();
}

void WzMEntryButtonBar::slotjustifyCenter()
{
    if (m_updating || !m_editor)
        return;
    m_editor->setAlignment(Qt::AlignHCenter);
    finishApplying();
}

void WzMEntryButtonBar::slotjustifyRight()
{
    if (m_updating || !m_editor)
        return;
    m_editor->setAlignment(Qt::AlignRight);
    finishApplying();
}

// The step is chosen from the unzoomed size in the box, so it is the same at every view zoom.
void WzMEntryButtonBar::increaseFont()
{
    stepSize(increasedSize(sizeBoxPoints()));
}

void WzMEntryButtonBar::decreaseFont()
{
    stepSize(decreasedSize(sizeBoxPoints()));
}

void WzMEntryButtonBar::stepSize(double points)
{
    // The box has to be written first, because applySizeBox takes the size from it.
    setSizeBoxPoints(points);
    // A refused size, such as the 0 reached from 1, changes no text, but the listeners still get
    // the current HTML once.
    if (!applySizeBox())
        emitNeedUpdate();
}

void WzMEntryButtonBar::setAsDefault()
{
    QFont font = m_fontName->currentFont();
    const double points = sizeBoxPoints();
    // The stored size is the box's unzoomed one, so the default does not depend on the zoom in use
    // when it was set. A box without a usable size leaves the size of the font box's own font.
    if (points > 0.0 && std::isfinite(points))
        font.setPointSizeF(points);
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    m_defaultFont = font;
    m_defaultColor = m_fontColor->color();
    // Always the entry box's own group: after a zoom change the bar last read the chemistry
    // options' group, which must never take the entry font.
    QSettings settings;
    settings.beginGroup(defaultFontGroup);
    settings.setValue(fontKey, m_defaultFont);
    settings.setValue(fontColorKey, m_defaultColor);
    settings.endGroup();
    // Writes the values out at once instead of leaving that to the event loop.
    settings.sync();
    beepAtUser();
}

// The one place where the bar takes over the view zoom. After a zoom change this has to run before
// sizes are applied or shown, or they would be converted with the old zoom.
void WzMEntryButtonBar::applyDefaultFont(const QString &settingsGroup)
{
    m_zoom = storedViewZoom();
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // A group without a stored font gives Cambria at 12 points, and without a stored colour gives
    // black.
    m_defaultFont = settings.value(fontKey, QFont(cambria, int(defaultPoints))).value<QFont>();
    // A stored 12 at zoom 1.5 becomes 18, the size the editor shows. A font sized in pixels
    // reports -1 points and is left alone.
    if (m_defaultFont.pointSizeF() > 0.0)
        m_defaultFont.setPointSizeF(std::round(m_defaultFont.pointSizeF() * m_zoom));
    m_defaultColor = settings.value(fontColorKey, QColor(QStringLiteral("black"))).value<QColor>();
    settings.endGroup();
    m_settingsGroup = settingsGroup;
    giveEditorDefaultFont();
}

// The same font goes to the current character format, the widget and the document, so that typed
// text and unformatted text agree. The document's default style sheet only affects HTML set or
// inserted afterwards.
void WzMEntryButtonBar::giveEditorDefaultFont()
{
    if (!m_editor)
        return;
    // Restores the earlier value on leaving, so a caller that had already set the flag keeps it.
    const QScopedValueRollback settingUp(m_settingUp, true);
    const QString styleSheet = styleSheetFor(m_defaultFont);
    m_editor->setStyleSheet(styleSheet);
    m_editor->setFontFamily(m_defaultFont.family());
    if (m_defaultFont.pointSizeF() > 0.0)
        m_editor->setFontPointSize(m_defaultFont.pointSizeF());
    m_editor->setFont(m_defaultFont);
    m_editor->document()->setDefaultFont(m_defaultFont);
    m_editor->document()->setDefaultStyleSheet(styleSheet);
}

// Empties the text, then gives the default font again, so the next text typed does not continue in
// the format of the removed text.
void WzMEntryButtonBar::clearTextEdit()
{
    if (!m_editor)
        return;
    {
        const QScopedValueRollback settingUp(m_settingUp, true);
        // Removing through a cursor keeps the undo history, which the editor's own clear would
        // delete.
        QTextCursor cursor(m_editor->document());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
    m_editor->setFocus(Qt::OtherFocusReason);
    giveEditorDefaultFont();
    updateToolbar();
}

void WzMEntryButtonBar::focusEditor()
{
    if (!m_editor)
        return;
    m_editor->setFocus(Qt::OtherFocusReason);
    updateToolbar();
}

// Runs at every caret move and selection change, besides the direct calls.
void WzMEntryButtonBar::updateToolbar()
{
    if (!m_editor)
        return;
    // Setting the font box raises currentFontChanged, whose handler would write the family back
    // into the editor and take the focus. The flag turns that into nothing.
    m_updating = true;
    const QFont font = m_editor->currentFont();
    m_fontName->setCurrentFont(font);
    // The reverse of applySizeBox: 18 points in the editor at zoom 1.5 show as 12. The rounding
    // means the box shows whole points, so 10.5 at zoom 1 reads 11.
    setSizeBoxPoints(std::round(font.pointSizeF() / m_zoom));
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_strikeOut->setChecked(font.strikeOut());
    m_fontColor->setColor(m_editor->textColor());
    m_updating = false;
}

// Replaces the family of the whole text, and its size only if the style asks for it; the style's
// size is unzoomed. Everything stays selected afterwards.
void WzMEntryButtonBar::_applyStyle(WzFontStyle &style)
{
    if (!m_editor)
        return;
    m_editor->selectAll();
    m_editor->setFontFamily(style.textFontFamily);
    if (style.changeTextFontSize)
        m_editor->setFontPointSize(std::round(style.textFontSize * m_zoom));
    emitNeedUpdate();
}

// Limits the font controls by mode without touching the text. Size and colour are enabled first,
// so a mode that follows a restricting one gets them back; a mode not listed leaves the font name
// box as it was.
void WzMEntryButtonBar::setupForConnection(int mode)
{
    // Showing the target's font is no choice of the user's: it must not reach the editor.
    const bool wasUpdating = m_updating;
    m_updating = true;
    m_fontSize->setEnabled(true);
    m_fontColor->setEnabled(true);
    // Shows Cambria and locks the choice. This changes only the box; text already in another
    // family keeps it.
    const auto showCambria = [this] {
        QFont font = m_fontName->currentFont();
        font.setFamily(cambria);
        m_fontName->setCurrentFont(font);
        m_fontName->setEnabled(false);
    };
    switch (mode) {
    case 0:
        m_fontName->setEnabled(true);
        break;
    case 1:
    case 2:
    case 7:
        showCambria();
        break;
    case 6:
    case 8:
    case 9:
    case 11:
        showCambria();
        m_fontSize->setEnabled(false);
        m_fontColor->setEnabled(false);
        break;
    case 10:
        m_fontName->setEnabled(true);
        m_fontSize->setEnabled(true);
        m_fontColor->setEnabled(true);
        break;
    default:
        break;
    }
    // The earlier value is restored rather than false, so a call made during another update does
    // not end that update's protection.
    m_updating = wasUpdating;
}

bool WzMEntryButtonBar::runOptionsDialog(WzMOptions &options)
{
    WzMOptionEntryDlg dialog(&options, this);
    return dialog.exec() == QDialog::Accepted;
}

void WzMEntryButtonBar::editOptions()
{
    if (m_options) {
        // The dialog works on a copy, so cancelling leaves the options in use unchanged; only an
        // accepted dialog copies them back and reports an edit.
        WzMOptions chosen = *m_options;
        if (runOptionsDialog(chosen)) {
            *m_options = chosen;
            emit edited();
        }
    }
    // Done after a cancelled dialog and without options too, so the controls and the listeners are
    // brought up to date either way.
    updateToolbar();
    emitNeedUpdate();
}

void WzMEntryButtonBar::textChanged()
{
    if (!m_editor)
        return;
    if (m_editor->toPlainText().isEmpty()) {
        // A cleared editor forgets an underline format.
        m_editor->selectAll();
        // With no text to select, this changes the format for the text typed next, which would
        // otherwise still be underlined.
        m_editor->setFontUnderline(false);
    }
    qCDebug(wzMolvaneGraphic) << "textEditor" << m_editor->toHtml();
    emitNeedUpdate();
}

void WzMEntryButtonBar::autoequate()
{
}
