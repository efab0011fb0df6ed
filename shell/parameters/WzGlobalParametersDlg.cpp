/*
 * Lets the user edit a parameter record on a working copy, m_parameters, and writes it back to the
 * caller's record only on OK. Typing and the display menu merely mark the copy as edited; a timer
 * then calls refresh, which reads the editor's text into the copy and shows the result. Most other
 * controls change the copy at once and call updateControls, which fills the widgets from it.
 * setParameters must be given a record that outlives the dialog, because its pointer is kept until
 * OK.
 */
#include "WzGlobalParametersDlg.h"

#include "DisplayType.h"
#include "NumberText.h"
#include "RegenerationNotice.h"
#include "ShellLogging.h"
#include "TextFunctions.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QString lineBreak = QStringLiteral("<br>");

QIcon toolbarIcon(const QString &name)
{
    return QIcon(QStringLiteral(":/Toolbar/Resources/") + name);
}

// The display types: what the menu's actions set, in menu order, and what "display" shows for a
// type. Type 1 shows a tool tip of its own; its action writes the shorter one.
struct DisplayRow
{
    const char *text;
    const char *icon;
    // The value stored in a record's displayType, which is not the row's position.
    int code;
    const char *actionTip;
    // Whether the decimal places box applies to this type.
    bool usesPlaces;
};

// The position of a row is used by the handlers in buildDisplayMenu and by the setAs methods, so
// rows cannot be reordered here alone. Position and code differ in the middle: position 3 has code
// 5, position 4 has code 3 and position 5 has code 4.
const DisplayRow displayRows[] = {
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Decimal"), "float.svg", 0,
        "Leave numbers unrounded (or fixed)", false},
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Rounded"), "round.svg", 1,
        "Round to set number of decimal places", true},
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Fix"), "fix.svg", 2,
        "Fix to set number of decimal places, padding with zeros if necessary", true},
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Significant Figures"), "significant.svg", 5,
        "Display using given number of significant figures", true},
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Scientific Notation"), "sci.svg", 3,
        "Display as scientific notation with a set number of decimal places in mantissa", true},
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Exact"), "exact.svg", 4,
        "Display as a simplified rational if possible", false},
    {QT_TRANSLATE_NOOP("WzGlobalParametersDlg", "Unsimplified Exact"), "exactnosimp.svg", 6,
        "Display as an UNSIMPLIFIED rational if possible", false},
};

// Finds a row by its code; null for a code without a row, which callers must test.
const DisplayRow *displayRow(int code)
{
    for (const DisplayRow &row : displayRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

// A definition separates its lines with a break tag, while the plain text editor needs line feeds:
// $a=1<br>$b=2 is shown on two lines. The text is taken by value because replace changes it in
// place.
QString withLineFeeds(QString text)
{
    return text.replace(lineBreak, QStringLiteral("\n"));
}

QPushButton *iconButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIconSize(QSize(32, 32));
    return button;
}

} // namespace

WzGlobalParametersDlg::WzGlobalParametersDlg(QWidget *parent)
    : QDialog(parent)
{
    // Comes first because the texts and connections below need the widgets it creates.
    setupUi();
    retranslateUi();
    // OK goes through updateAccept, which writes the working copy back; Cancel goes straight to
    // reject, so the copy is dropped.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WzGlobalParametersDlg::updateAccept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_recycle, &QPushButton::pressed, this, &WzGlobalParametersDlg::regenerate);
    connect(m_copy, &QPushButton::pressed, this, &WzGlobalParametersDlg::copyParameters);
    connect(m_display, &QToolButton::pressed, this, &WzGlobalParametersDlg::cycleDisplay);
    connect(m_degrees, &QPushButton::pressed, this, &WzGlobalParametersDlg::toggleDegrees);
    connect(m_noRepeats, &QCheckBox::stateChanged, this, &WzGlobalParametersDlg::toggleNoRepeat);
    connect(m_primeSurds, &QCheckBox::stateChanged, this, &WzGlobalParametersDlg::togglePrimeSurds);
    connect(m_locked, &QCheckBox::stateChanged, this, &WzGlobalParametersDlg::toggleLocked);
    connect(m_dp, &QSpinBox::valueChanged, this, &WzGlobalParametersDlg::changeDP);
    connect(m_breakLink, &QPushButton::pressed, this, &WzGlobalParametersDlg::breakLink);
    connect(m_editor, &QPlainTextEdit::textChanged, this,
        &WzGlobalParametersDlg::updateLocalParameters);
    m_recycle->setIcon(toolbarIcon(QStringLiteral("shuffleParameters.svg")));
    m_copy->setIcon(QIcon(QStringLiteral(":/editor/Resources/equationVariablesCopy.svg")));
    m_breakLink->setIcon(QIcon(QStringLiteral(":/editor/Resources/equationVariablesBreak.svg")));
    m_degrees->setIcon(toolbarIcon(QStringLiteral("degrees.svg")));
    m_display->setIcon(toolbarIcon(QStringLiteral("float.svg")));
    // The box starts at 0 and its signal is already connected, so this call reaches changeDP: the
    // working copy gets two places and updateControls runs. Disabling the box has to come after
    // it, because updateControls sets the enabled state itself.
    m_dp->setValue(2);
    m_dp->setEnabled(false);
    buildDisplayMenu();
    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &WzGlobalParametersDlg::refresh);
    // The period of two seconds spares an evaluation at each keystroke: a definition being typed
    // is read at the next tick, not character by character.
    m_refreshTimer->start(2000);
    m_display->setMenu(m_displayMenu);
    m_display->setCheckable(false);
}

WzGlobalParametersDlg::~WzGlobalParametersDlg()
{
    m_refreshTimer->stop();
}

void WzGlobalParametersDlg::setupUi()
{
    setObjectName(QStringLiteral("WzGlobalParametersDlg"));
    resize(697, 422);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(11, 11, 11, 11);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("equationVariables"));
    QFont editorFont = m_editor->font();
    editorFont.setPointSize(12);
    m_editor->setFont(editorFont);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Stretch 4 against 1 for the side column gives the editor most of the extra width.
    row->addWidget(m_editor, 4);

    auto *side = new QVBoxLayout;
    side->setObjectName(QStringLiteral("verticalLayout"));
    m_currentBox = new QGroupBox(this);
    m_currentBox->setObjectName(QStringLiteral("CVBox"));
    auto *boxLayout = new QHBoxLayout(m_currentBox);
    boxLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    boxLayout->setContentsMargins(3, 3, 3, 3);
    m_current = new QTextEdit(m_currentBox);
    m_current->setObjectName(QStringLiteral("current"));
    m_current->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    m_current->setMaximumWidth(3000);
    m_current->setLineWrapMode(QTextEdit::NoWrap);
    boxLayout->addWidget(m_current);
    side->addWidget(m_currentBox, 3);

    QFont smallFont = font();
    smallFont.setPointSize(7);
    m_id = new QLabel(this);
    m_id->setObjectName(QStringLiteral("id"));
    m_id->setFont(smallFont);
    side->addWidget(m_id);

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_recycle = iconButton(this, "recycle");
    m_copy = iconButton(this, "copy");
    m_breakLink = iconButton(this, "breakLink");
    m_degrees = iconButton(this, "degrees");
    m_display = new QToolButton(this);
    m_display->setObjectName(QStringLiteral("display"));
    m_display->setIconSize(QSize(32, 32));
    // Splits the button: pressing its face steps through the types by cycleDisplay, while its
    // arrow opens the menu with all seven.
    m_display->setPopupMode(QToolButton::MenuButtonPopup);
    m_dp = new QSpinBox(this);
    m_dp->setObjectName(QStringLiteral("dp"));
    grid->addWidget(m_recycle, 0, 1);
    grid->addWidget(m_copy, 0, 2);
    grid->addWidget(m_breakLink, 0, 3);
    grid->addWidget(m_degrees, 1, 1);
    grid->addWidget(m_display, 1, 2);
    grid->addWidget(m_dp, 1, 3);
    side->addLayout(grid, 1);
    m_regenerationNotice = new QLabel(this);
    m_regenerationNotice->setObjectName(QStringLiteral("regenerationNotice"));
    m_regenerationNotice->setWordWrap(true);
    // Stays hidden until regenerate has a refusal to explain.
    m_regenerationNotice->hide();
    side->addWidget(m_regenerationNotice);

    m_noRepeats = new QCheckBox(this);
    m_noRepeats->setObjectName(QStringLiteral("noRepeats"));
    m_primeSurds = new QCheckBox(this);
    m_primeSurds->setObjectName(QStringLiteral("primeSurds"));
    m_locked = new QCheckBox(this);
    m_locked->setObjectName(QStringLiteral("locked"));
    m_variations = new QLabel(this);
    m_variations->setObjectName(QStringLiteral("variations"));
    m_variations->setFont(smallFont);
    side->addWidget(m_noRepeats);
    side->addWidget(m_primeSurds);
    side->addWidget(m_locked);
    side->addWidget(m_variations);
    row->addLayout(side, 1);
    outer->addLayout(row);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(m_buttonBox);
}

void WzGlobalParametersDlg::retranslateUi()
{
    setWindowTitle(tr("Edit Parameters"));
    m_editor->setPlaceholderText(QStringLiteral("$p=list(-3,-2,-1,1,2,3)"));
    m_currentBox->setTitle(tr("Current Values"));
    // A placeholder, like the one for the variations below, until updateControls writes the real
    // text.
    m_id->setText(QStringLiteral("TextLabel"));
    m_recycle->setToolTip(tr("Regenerate Global Parameters"));
    m_copy->setToolTip(tr("Copy Parameters to Clipboard"));
    m_breakLink->setToolTip(tr("Break Links To Other Objects"));
    m_degrees->setToolTip(tr("Degrees or Radians"));
    m_dp->setToolTip(tr("Decimal places for rounding, fixing and mantissa"));
    m_noRepeats->setText(tr("No Repeats"));
    m_primeSurds->setText(tr("Show Surds As Prime"));
    m_locked->setText(tr("Locked"));
    m_variations->setText(QStringLiteral("TextLabel"));
}

void WzGlobalParametersDlg::buildDisplayMenu()
{
    m_displayMenu = new QMenu(this);
    // Must list the handlers in the order of displayRows, since both are read with the same index.
    // A further type needs a row, a handler, a larger loop bound and room in m_displayActions.
    void (WzGlobalParametersDlg::*const handlers[])() = {&WzGlobalParametersDlg::setAsFloat,
        &WzGlobalParametersDlg::setAsRound, &WzGlobalParametersDlg::setAsFix,
        &WzGlobalParametersDlg::setAsSig, &WzGlobalParametersDlg::setAsSci,
        &WzGlobalParametersDlg::setAsExact, &WzGlobalParametersDlg::setAsUns};
    for (int i = 0; i < 7; ++i) {
        const DisplayRow &row = displayRows[i];
        auto *action = new QAction(toolbarIcon(QString::fromLatin1(row.icon)), tr(row.text), this);
        connect(action, &QAction::triggered, this, handlers[i]);
        m_displayActions[i] = action;
        m_displayMenu->addAction(action);
    }
    // Position 5 is the row "Exact".
    m_displayMenu->setDefaultAction(m_displayActions[5]);
}

// Takes a copy of the record to work on and keeps the pointer for OK. A null record clears the
// pointer and leaves the controls as they were; OK then closes without storing anything.
void WzGlobalParametersDlg::setParameters(WzGlobalParameters *record)
{
    m_source = record;
    if (!record)
        return;
    m_parameters = *record;
    qCDebug(wzShell) << "Parameter Definition String" << record->defn;
    // The editor's signal is not blocked here, so filling it counts as an edit and the next
    // refresh reads the text back in.
    showDefinition();
    qCDebug(wzShell) << "setParameters norepeats with" << record->noRepeats;
    record->updateValueHash();
    updateControls();
}

void WzGlobalParametersDlg::showDefinition()
{
    m_editor->setPlainText(withLineFeeds(m_parameters.defn));
}

// Shows the working copy in all controls except the editor, whose text is set by showDefinition so
// that the user's typing is not overwritten.
void WzGlobalParametersDlg::updateControls()
{
    // Filling the boxes must not count as the user's toggling.
    const QSignalBlocker noRepeats(m_noRepeats);
    // Each of the blocked signals leads back into this method through its slot, so the blockers
    // also prevent it from calling itself again. They end with the method.
    const QSignalBlocker primeSurds(m_primeSurds);
    const QSignalBlocker locked(m_locked);
    const QSignalBlocker places(m_dp);
    m_current->setPlainText(m_parameters.currentValuesHtml());
    // Ten characters hold a whole id of the form DP- plus seven characters; a longer one is cut.
    m_id->setText(QStringLiteral("ID = ") + m_parameters.id.left(10) + QStringLiteral("...")
        + (m_parameters.locked ? QStringLiteral(" LOCKED") : QString()));
    // A count of 0 or 1 offers nothing to vary and is shown as no variations.
    const int count = m_parameters.variationCount();
    m_variations->setText(
        count < 2 ? tr("No Variations") : numberToText(double(count), -1) + tr(" Variations"));
    m_degrees->setIcon(toolbarIcon(
        m_parameters.useDegrees ? QStringLiteral("degrees.svg") : QStringLiteral("radians.svg")));
    // The spin box has its default range of 0 to 99. As its signal is blocked, a record's value
    // beyond that is shown limited but not changed in the working copy.
    m_dp->setValue(m_parameters.dp);
    const int type = m_parameters.displayType;
    // Types 0, 4 and 6 are the rows with usesPlaces false; the two must be kept in step. A locked
    // record closes the box as well.
    m_dp->setEnabled(type != 0 && type != 4 && type != 6 && !m_parameters.locked);
    qCDebug(wzShell) << "Filling ui norepeats with" << m_parameters.noRepeats;
    m_noRepeats->setChecked(m_parameters.noRepeats);
    m_primeSurds->setChecked(m_parameters.primeSurds);
    m_locked->setChecked(m_parameters.locked);
    // A type without a row leaves the icon and tool tip as they were.
    if (const DisplayRow *row = displayRow(type)) {
        m_display->setIcon(toolbarIcon(QString::fromLatin1(row->icon)));
        m_display->setToolTip(
            type == 1 ? tr("Round numbers to a set number of decimal places") : tr(row->actionTip));
    }
    // The lock box is left out of the list, or a locked record could never be unlocked here. The
    // places box is left out because its own rule was applied above.
    const bool open = !m_locked->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(m_degrees), static_cast<QWidget *>(m_display),
             static_cast<QWidget *>(m_current), static_cast<QWidget *>(m_breakLink),
             static_cast<QWidget *>(m_copy), static_cast<QWidget *>(m_editor),
             static_cast<QWidget *>(m_noRepeats), static_cast<QWidget *>(m_primeSurds),
             static_cast<QWidget *>(m_recycle)})
        widget->setEnabled(open);
}

// Asks the record for new values, which it may refuse, for instance when it was regenerated less
// than two minutes ago under its time limit. The reason is then shown beside the controls; a later
// successful draw hides it again.
void WzGlobalParametersDlg::regenerate()
{
    const bool drawn = m_parameters.regenerateIfDue();
    // Set even when nothing was drawn, and no method here clears it; refresh passes it on to
    // loadDefinition.
    m_regenerated = true;
    m_regenerationNotice->setText(
        drawn ? QString() : regenerationBlockText(m_parameters.regenerationBlock()));
    m_regenerationNotice->setVisible(!drawn);
    updateControls();
}

void WzGlobalParametersDlg::copyParameters()
{
    QGuiApplication::clipboard()->setText(m_parameters.toText());
}

// The asterisk in the title tells the user that the values shown are older than the edit; the next
// refresh removes it.
void WzGlobalParametersDlg::markEdited()
{
    m_edited = true;
    m_currentBox->setTitle(tr("Current Values *"));
}

void WzGlobalParametersDlg::updateLocalParameters()
{
    markEdited();
}

// Brings the working copy up to date with the editor. It is called by the timer and by
// updateAccept; without an edit it only resets the title.
void WzGlobalParametersDlg::refresh()
{
    if (m_edited) {
        const QString text = m_editor->toPlainText();
        WzGlobalParameters pasted;
        // A text that fromText accepts as a complete record replaces the whole working copy, id
        // and options included, and the editor is then reduced to its definition. Other text is
        // taken as a definition, with the present values handed over along with it.
        if (pasted.fromText(text)) {
            m_parameters = pasted;
            // Keeps the rewritten text from being marked as an edit by the user.
            const QSignalBlocker quiet(m_editor);
            showDefinition();
        } else {
            m_parameters.loadDefinition(text, m_parameters.currentText(), m_regenerated);
            m_parameters.refreshValueTexts();
        }
        updateControls();
    }
    m_edited = false;
    m_currentBox->setTitle(tr("Current Values"));
}

void WzGlobalParametersDlg::updateAccept()
{
    // Typing within the refresh period is taken over too, so OK never drops an edit.
    if (m_edited)
        refresh();
    // Has to come before the copy below, or the caller's record would not get the mark.
    m_parameters.markUpdated();
    if (m_source)
        *m_source = m_parameters;
    accept();
}

// Reads four tagged parts from t: definition, current values, id and update time. The id and the
// time are set after loadDefinition, so they are the ones from the text. The method fills its few
// widgets itself and does not call updateControls, so the id appears in full.
void WzGlobalParametersDlg::globalParametersFromClipboard(QString t)
{
    const QString definition = textBetween(t, QStringLiteral("<defn>"), QStringLiteral("</defn>"));
    const QString currentValues
        = textBetween(t, QStringLiteral("<current>"), QStringLiteral("</current>"));
    const QString id = textBetween(t, QStringLiteral("<id>"), QStringLiteral("</id>"));
    const QString updated
        = textBetween(t, QStringLiteral("<updated>"), QStringLiteral("</updated>"));
    m_parameters.loadDefinition(definition, currentValues, true);
    const double seconds = textToNumber(updated, true);
    // Converting a NaN or an infinity to an integer is undefined, so a time that is not a finite
    // number becomes 0.
    m_parameters.updated = std::isfinite(seconds) ? qint64(seconds) : 0;
    m_parameters.id = id;
    qCDebug(wzShell) << "Parameter Definition String" << m_parameters.defn;
    {
        // Limited to this block, so that the user's later typing is noticed again.
        const QSignalBlocker quiet(m_editor);
        showDefinition();
    }
    m_current->setPlainText(m_parameters.currentValuesHtml());
    m_id->setText(QStringLiteral("ID = ") + m_parameters.id);
    m_variations->setText(
        numberToText(double(m_parameters.variationCount()), -1) + tr(" Variations"));
}

// Gives the working copy an id of its own, so that it no longer shares one with other objects, and
// evaluates it again. The caller's record gets the new id only on OK; Cancel keeps the link.
void WzGlobalParametersDlg::breakLink()
{
    m_parameters.newId();
    m_parameters.reevaluate(true);
    m_id->setText(QStringLiteral("ID = ") + m_parameters.id);
    m_variations->setText(
        numberToText(double(m_parameters.variationCount()), -1) + tr(" Variations"));
    m_current->setPlainText(m_parameters.currentValuesHtml());
}

void WzGlobalParametersDlg::toggleDegrees()
{
    m_parameters.useDegrees = !m_parameters.useDegrees;
    updateControls();
}

// Copies the box's state into the option instead of flipping the option, so the two cannot drift
// apart. The option is a field of the working copy, passed by reference, and must be written
// before updateControls fills the box from it.
void WzGlobalParametersDlg::takeOption(bool &option, const QCheckBox *box)
{
    qCDebug(wzShell) << "Pre toggle" << option;
    option = box->isChecked();
    qCDebug(wzShell) << "Post toggle" << option;
    updateControls();
}

void WzGlobalParametersDlg::toggleNoRepeat()
{
    takeOption(m_parameters.noRepeats, m_noRepeats);
}

void WzGlobalParametersDlg::togglePrimeSurds()
{
    takeOption(m_parameters.primeSurds, m_primeSurds);
}

// Takes effect at once: updateControls disables the editing widgets and adds LOCKED to the id, and
// clearing the box opens them again.
void WzGlobalParametersDlg::toggleLocked()
{
    takeOption(m_parameters.locked, m_locked);
}

void WzGlobalParametersDlg::cycleDisplay()
{
    // A type outside the cycle stays as it is.
    if (const std::optional<DisplayType> next = nextDisplayType(m_parameters.displayType))
        m_parameters.displayType = int(*next);
    // Evaluates here rather than waiting for the timer, so the values appear in the new type
    // immediately.
    m_parameters.reevaluate(false);
    updateControls();
}

// Reached when the user changes the box and once from the constructor; updateControls blocks the
// signal while it fills the box.
void WzGlobalParametersDlg::changeDP(int v)
{
    m_parameters.dp = v;
    updateControls();
}

// Sets a type chosen from the menu; index is a position in displayRows, and the row's code goes
// into the record.
void WzGlobalParametersDlg::applyDisplayAction(int index)
{
    const DisplayRow &row = displayRows[index];
    m_display->setIcon(toolbarIcon(QString::fromLatin1(row.icon)));
    m_display->setToolTip(tr(row.actionTip));
    m_displayMenu->setDefaultAction(m_displayActions[index]);
    m_parameters.displayType = row.code;
    // Leaves the evaluation to the next refresh, or to updateAccept when OK comes first.
    markEdited();
    m_dp->setEnabled(row.usesPlaces);
}

void WzGlobalParametersDlg::setAsFloat()
{
    applyDisplayAction(0);
}

void WzGlobalParametersDlg::setAsRound()
{
    applyDisplayAction(1);
}

void WzGlobalParametersDlg::setAsFix()
{
    applyDisplayAction(2);
}

// Position 3 stores type 5.
void WzGlobalParametersDlg::setAsSig()
{
    applyDisplayAction(3);
}

// Position 4 stores type 3.
void WzGlobalParametersDlg::setAsSci()
{
    applyDisplayAction(4);
}

// Position 5 stores type 4, which closes the places box.
void WzGlobalParametersDlg::setAsExact()
{
    applyDisplayAction(5);
}

void WzGlobalParametersDlg::setAsUns()
{
    applyDisplayAction(6);
}
