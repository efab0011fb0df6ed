/*
 * Moves values both ways between the font controls and the bound WzLOptions. The family, size,
 * colour, bold and italic slots each write one value and end in finishApplying, which reports the
 * edit, gives focus back to the entry line and sends its text; updateToolbar copies the options
 * into the controls. m_updating keeps the two directions apart: while it is set those slots return
 * early, so showing a value does not count as an edit. The entry line and the clear button must be
 * set before connectControls, which joins only what it finds then.
 */
#include "WzLEntryButtonBar.h"

#include "FontSizeSteps.h"
#include "NumberText.h"
#include "ProgramLogging.h"
#include "UserNotifier.h"
#include "WzColorButton.h"
#include "WzFontSizeCombo.h"
#include "WzLOptions.h"
#include "WzMeasurement.h"
#include "wzloptionentrydlg.h"

#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>

#include <cmath>

namespace {

// Defaults already saved sit under these two keys, so renaming one leaves its stored value unread.
const QString fontKey = QStringLiteral("Font");
const QString fontColorKey = QStringLiteral("FontColor");
const QString cambria = QStringLiteral("Cambria");
// Points come back from hundredths of a millimetre: "12" must read as 12, never as a hair below
// it, or the size steps would take the wrong row.
constexpr double sizeResolution = 1e6;

} // namespace

WzLEntryButtonBar::WzLEntryButtonBar(QWidget *parent)
    : QWidget(parent)
{
    qCDebug(wzLattoraProgram) << "Hi";
    setupUi();
}

// Appends to layout(), so the row layout must already be installed on the bar, and the order of
// calls is the order on screen. A checkable button is also made flat, so that its checked state
// stands out from the plain push buttons.
QPushButton *WzLEntryButtonBar::addIconButton(
    const QString &name, const QString &icon, bool checkable)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setCheckable(checkable);
    button->setFlat(checkable);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    layout()->addWidget(button);
    return button;
}

// Only builds and places the controls; no signal is joined here, so nothing set during
// construction can reach a slot.
void WzLEntryButtonBar::setupUi()
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(2);
    row->setContentsMargins(1, 1, 1, 1);

    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setToolTip(tr("Font name"));
    m_fontSize = new WzFontSizeCombo(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setToolTip(tr("Font size"));
    m_fontColor = new WzColorButton(this);
    m_fontColor->setObjectName(QStringLiteral("FontColor"));
    m_fontColor->setToolTip(tr("Font color"));
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Sunken);
    // The casts give the braced list a single element type; four different pointer types would not
    // deduce one. The widget-rect attribute makes the layout place each control by its full
    // rectangle instead of the style's own margins.
    for (QWidget *control : {static_cast<QWidget *>(m_fontName), static_cast<QWidget *>(m_fontSize),
             static_cast<QWidget *>(m_fontColor), static_cast<QWidget *>(m_line)}) {
        control->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        row->addWidget(control);
    }
    m_bold
        = addIconButton(QStringLiteral("Bold"), QStringLiteral(":/WzFontCombo/fontBold.svg"), true);
    m_bold->setToolTip(tr("Bold font"));
    m_italic = addIconButton(
        QStringLiteral("Italic"), QStringLiteral(":/WzFontCombo/fontItalic.svg"), true);
    m_italic->setToolTip(tr("Italic font"));
    m_increase = addIconButton(
        QStringLiteral("Increase"), QStringLiteral(":/WzFontCombo/fontIncrease.svg"), false);
    m_decrease = addIconButton(
        QStringLiteral("Decrease"), QStringLiteral(":/WzFontCombo/fontDecrease.svg"), false);
    m_setAsDefault = addIconButton(QStringLiteral("setAsDefault"), QString(), false);
    m_setAsDefault->setText(tr("Set Default Font"));
    m_optionsButton = addIconButton(QStringLiteral("options"), QString(), false);
    row->addStretch(1);
    setWindowTitle(tr("WzLEntryButtonBar"));
}

// Held in a QPointer and not owned: it turns null by itself when the line is destroyed, which is
// why the slots test it before each use.
void WzLEntryButtonBar::setLineEdit(QLineEdit *line)
{
    m_lineEdit = line;
}

QLineEdit *WzLEntryButtonBar::lineEdit() const
{
    return m_lineEdit.data();
}

void WzLEntryButtonBar::setClearButton(QPushButton *button)
{
    m_clear = button;
}

// The control connections are plain ones, so a second call would run their slots twice for each
// action.
void WzLEntryButtonBar::connectControls()
{
    // clicked fires on user clicks but not on setChecked, so updateToolbar can set the buttons
    // without starting these slots. qOverload picks the version that takes the new state, since
    // each slot name has two.
    connect(m_bold, &QPushButton::clicked, this, qOverload<bool>(&WzLEntryButtonBar::slotFontBold));
    connect(
        m_italic, &QPushButton::clicked, this, qOverload<bool>(&WzLEntryButtonBar::slotFontItalic));
    connect(m_increase, &QPushButton::clicked, this, &WzLEntryButtonBar::increaseFont);
    connect(m_decrease, &QPushButton::clicked, this, &WzLEntryButtonBar::decreaseFont);
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, &WzLEntryButtonBar::fontFamily);
    connect(m_fontColor, &WzColorButton::colorChange, this, &WzLEntryButtonBar::fontColor);
    // Both signals are needed: one reports a picked row, the other a change of the text, whether
    // typed or set by setSizeBoxPoints.
    connect(m_fontSize, &QComboBox::currentIndexChanged, this, &WzLEntryButtonBar::fontSize);
    connect(m_fontSize, &QComboBox::editTextChanged, this, &WzLEntryButtonBar::fontSize);
    if (m_lineEdit) {
        // Moving the cursor or the selection reloads the controls from the options, so the bar
        // shows the stored values again while the user works in the line.
        connect(m_lineEdit.data(), &QLineEdit::cursorPositionChanged, this,
            &WzLEntryButtonBar::updateToolbar);
        connect(m_lineEdit.data(), &QLineEdit::selectionChanged, this,
            &WzLEntryButtonBar::updateToolbar);
        connect(m_lineEdit.data(), &QLineEdit::textChanged, this, &WzLEntryButtonBar::textChanged);
        // The shortcuts belong to the entry line and go away with it, but the window context lets
        // them work while another widget of the same window has the focus. They use the overloads
        // without an argument, because a shortcut carries no checked state.
        auto *bold = new QShortcut(QKeySequence::Bold, m_lineEdit.data());
        bold->setContext(Qt::WindowShortcut);
        connect(bold, &QShortcut::activated, this, qOverload<>(&WzLEntryButtonBar::slotFontBold));
        auto *italic = new QShortcut(QKeySequence::Italic, m_lineEdit.data());
        italic->setContext(Qt::WindowShortcut);
        connect(
            italic, &QShortcut::activated, this, qOverload<>(&WzLEntryButtonBar::slotFontItalic));
    }
    if (m_clear)
        connect(m_clear.data(), &QPushButton::clicked, this, &WzLEntryButtonBar::clearTextEdit);
    m_optionsButton->setIcon(QIcon(QStringLiteral(":/ToolButtons/optionsEquation.svg")));
    m_optionsButton->setToolTip(tr("Edit Equation Options"));
    connect(m_optionsButton, &QPushButton::clicked, this, &WzLEntryButtonBar::editOptions,
        Qt::UniqueConnection);
    connect(m_setAsDefault, &QPushButton::clicked, this, &WzLEntryButtonBar::setAsDefault);
}

// The edit is reported before the redraw is requested. Without an entry line an empty text is
// sent, so the request still goes out.
void WzLEntryButtonBar::finishApplying()
{
    emit optionsEdited();
    if (m_lineEdit)
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    emit needUpdate(m_lineEdit ? m_lineEdit->text() : QString(), true);
}

// Reads the text, not the selected row, so sizes outside the list count too. Rounding to six
// decimals removes conversion noise: 11.9999999 becomes 12000000 / 1e6 = 12, while 10.5 stays
// 10.5.
double WzLEntryButtonBar::sizeBoxPoints() const
{
    WzMeasurement measurement(WzMeasurement::Point, WzMeasurement::Point);
    measurement.parse(m_fontSize->currentText());
    return std::round(measurement.points() * sizeResolution) / sizeResolution;
}

// Changes the edit text, which emits editTextChanged; unless m_updating is set, fontSize then
// stores the new size.
void WzLEntryButtonBar::setSizeBoxPoints(double points)
{
    m_fontSize->setEditText(numberToText(points, -1));
}

void WzLEntryButtonBar::fontFamily()
{
    if (m_updating || !m_options)
        return;
    m_options->fontColor.font.setFamily(m_fontName->currentFont().family());
    finishApplying();
}

// Runs on every change of the text, including half-typed ones, so it has to tolerate input that is
// not yet a size.
void WzLEntryButtonBar::fontSize()
{
    if (m_updating || !m_options)
        return;
    // The font takes whole points here: 10.5 is stored as 11, and 0.4 rounds to 0 and is rejected
    // below.
    const double points = std::round(sizeBoxPoints());
    // A text that gives no size (while the user is still typing it) leaves the size.
    if (!(points > 0.0) || !std::isfinite(points))
        return;
    m_options->fontColor.font.setPointSize(int(points));
    finishApplying();
}

void WzLEntryButtonBar::fontColor()
{
    if (m_updating || !m_options)
        return;
    m_options->fontColor.color = m_fontColor->color();
    finishApplying();
}

void WzLEntryButtonBar::slotFontBold(bool checked)
{
    if (m_updating || !m_options)
        return;
    m_options->fontColor.font.setBold(checked);
    finishApplying();
}

// Shortcut version: setChecked does not emit clicked, so the new state has to be passed on by hand
// to reach the options.
void WzLEntryButtonBar::slotFontBold()
{
    m_bold->setChecked(!m_bold->isChecked());
    slotFontBold(m_bold->isChecked());
}

void WzLEntryButtonBar::slotFontItalic(bool checked)
{
    if (m_updating || !m_options)
        return;
    m_options->fontColor.font.setItalic(checked);
    finishApplying();
}

void WzLEntryButtonBar::slotFontItalic()
{
    m_italic->setChecked(!m_italic->isChecked());
    slotFontItalic(m_italic->isChecked());
}

// Does not touch the options itself. Changing the box text triggers fontSize, which stores the
// size and reports the edit; the needUpdate here also covers the case where the text stays the
// same and no signal fires.
void WzLEntryButtonBar::increaseFont()
{
    setSizeBoxPoints(increasedFontSize(sizeBoxPoints()));
    emit needUpdate(m_lineEdit ? m_lineEdit->text() : QString(), true);
}

void WzLEntryButtonBar::decreaseFont()
{
    setSizeBoxPoints(decreasedFontSize(sizeBoxPoints()));
    emit needUpdate(m_lineEdit ? m_lineEdit->text() : QString(), true);
}

// Sends the text without optionsEdited, since typing changes no option.
void WzLEntryButtonBar::textChanged()
{
    emit needUpdate(m_lineEdit ? m_lineEdit->text() : QString(), true);
}

// Needs no needUpdate of its own: clearing a line that held text emits textChanged, which sends
// the empty text.
void WzLEntryButtonBar::clearTextEdit()
{
    if (m_lineEdit) {
        m_lineEdit->clear();
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    }
    updateToolbar();
}

// The guard must be up before the first control is set, because the family and size boxes emit
// their change signals for programmatic changes too. Without it, showing one graphic's font would
// write it back and report an edit. With no options bound the controls keep what they show.
void WzLEntryButtonBar::updateToolbar()
{
    m_updating = true;
    if (m_options) {
        const QFont &font = m_options->fontColor.font;
        m_fontName->setCurrentFont(QFont(font.family()));
        setSizeBoxPoints(std::round(font.pointSizeF()));
        m_bold->setChecked(font.bold());
        m_italic->setChecked(font.italic());
        m_fontColor->setColor(m_options->fontColor.color);
    }
    m_updating = false;
}

// Takes the values from the controls, stores them in the current options and then in the settings.
// With no options bound it neither stores nor beeps. It reports the edit but requests no redraw.
void WzLEntryButtonBar::setAsDefault()
{
    if (!m_options)
        return;
    QFont font = m_fontName->currentFont();
    // Fractions survive here, unlike in fontSize: a box text of 10.5 is saved as 10.5 points. An
    // unusable size keeps the one the family box's font already has.
    const double points = sizeBoxPoints();
    if (points > 0.0 && std::isfinite(points))
        font.setPointSizeF(points);
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    m_options->fontColor.font = font;
    m_options->fontColor.color = m_fontColor->color();
    QSettings settings;
    settings.beginGroup(m_settingsGroup);
    settings.setValue(fontKey, font);
    settings.setValue(fontColorKey, m_options->fontColor.color);
    settings.endGroup();
    // Writes the defaults out now, before the beep confirms them.
    settings.sync();
    emit optionsEdited();
    beepAtUser();
}

bool WzLEntryButtonBar::runOptionsDialog(WzLOptions &options)
{
    wzloptionentrydlg dialog(&options, this);
    return runDialog(dialog) == QDialog::Accepted;
}

// The dialog works on a copy, so cancelling leaves the bound options untouched. The toolbar
// refresh, the focus and the redraw request follow in either case; only optionsEdited depends on
// acceptance.
void WzLEntryButtonBar::editOptions()
{
    if (!m_options)
        return;
    WzLOptions copy(*m_options);
    if (runOptionsDialog(copy)) {
        *m_options = copy;
        emit optionsEdited();
    }
    updateToolbar();
    // Back to typing, as after every other control of the bar.
    if (m_lineEdit)
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    emit needUpdate(m_lineEdit ? m_lineEdit->text() : QString(), true);
}

void WzLEntryButtonBar::showCambria()
{
    // Inside the guard: adapting the bar to a target must never write a font into the current
    // graphic's options.
    const bool updating = m_updating;
    m_updating = true;
    QFont font = m_fontName->currentFont();
    font.setFamily(cambria);
    m_fontName->setCurrentFont(font);
    // Restored, not cleared, so a call made while the guard was already up leaves it up.
    m_updating = updating;
}

// Size and colour are enabled first and switched off again only by the modes that forbid them, so
// nothing stays disabled from an earlier mode. The family box is different: a mode not listed here
// leaves it as it was.
void WzLEntryButtonBar::setupForConnection(int mode)
{
    m_fontSize->setEnabled(true);
    m_fontColor->setEnabled(true);
    switch (mode) {
    case 0:
        m_fontName->setEnabled(true);
        break;
    // The family is fixed to Cambria, but size and colour remain the user's choice.
    case 1:
    case 2:
    case 7:
        showCambria();
        m_fontName->setEnabled(false);
        break;
    // Family, size and colour are all locked; bold and italic stay usable.
    case 6:
    case 8:
    case 9:
    case 11:
        showCambria();
        m_fontName->setEnabled(false);
        m_fontSize->setEnabled(false);
        m_fontColor->setEnabled(false);
        break;
    case 10:
        m_fontName->setEnabled(true);
        break;
    default:
        break;
    }
}
