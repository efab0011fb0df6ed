/*
 * Builds a keyboard's widget from its key table and turns key presses into that keyboard's
 * signals. setupUi() has to run first: it creates the layouts and buttons and fills the hash from
 * key name to button that the caption, icon and connection methods look keys up in. After
 * connectKeys(), a click runs the keyboard's slot of the name in the table. pressSlot() leads from
 * such a slot name back to the table entry, and press() then invokes an editing signal or
 * keystrokes() on the keyboard by name.
 */
#include "KeyboardFrame.h"

#include "KeyboardsLogging.h"
#include "WzLocaleInfo.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QMetaMethod>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

#include <cstring>

// Resources of a static library must be registered by name before their first use.
static void initialiseKeyboardPictures()
{
    // The macro declares an external function and so cannot be used inside a namespace, which is
    // why this wrapper stands outside the anonymous one below.
    Q_INIT_RESOURCE(keyboardicons);
}

namespace {

QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The layout is returned without a parent, and addLayout() in setupUi() takes it over. A vertical
// spacer has no layout, so the null result tells the caller to add a stretching item instead.
QLayout *newSectionLayout(const KeyboardSection &section)
{
    QLayout *layout = nullptr;
    switch (section.kind) {
    case SectionKind::Row:
        layout = new QHBoxLayout;
        break;
    case SectionKind::Column:
        layout = new QVBoxLayout;
        break;
    case SectionKind::Grid:
        layout = new QGridLayout;
        break;
    case SectionKind::VerticalSpacer:
        return nullptr;
    }
    layout->setObjectName(QString::fromUtf8(section.name));
    // A negative spacing leaves the style's default in force, while 0 is a real value and is
    // applied.
    if (section.spacing >= 0)
        layout->setSpacing(section.spacing);
    return layout;
}

QAbstractButton *newKey(const KeyboardKey &key, QWidget *parent)
{
    const KeyLookStyle &style = keyLookStyle(key.look);
    // The two button classes are siblings, so one branch needs the cast to give the conditional
    // expression a common type.
    QAbstractButton *button = style.toolButton
        ? static_cast<QAbstractButton *>(new QToolButton(parent))
        : new QPushButton(parent);
    button->setObjectName(QString::fromUtf8(key.name));
    QSizePolicy policy(style.horizontal, style.vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    button->setSizePolicy(policy);
    button->setMinimumSize(style.minimumWidth, style.minimumHeight);
    // The table limits the width alone; the height may grow as far as the size policy lets it.
    button->setMaximumSize(style.maximumWidth, QWIDGETSIZE_MAX);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(style.pointSize);
    font.setBold(style.bold);
    button->setFont(font);
    if (style.styleSheet)
        button->setStyleSheet(QString::fromUtf8(style.styleSheet));
    return button;
}

// The names returned are the ones press() invokes on the keyboard, so they must match its signals
// exactly. A null result means that the key sends text.
const char *editSignal(KeyAction action)
{
    switch (action) {
    case KeyAction::Backspace:
        return "bs";
    case KeyAction::Delete:
        return "del";
    case KeyAction::Left:
        return "left";
    case KeyAction::Right:
        return "right";
    case KeyAction::Up:
        return "up";
    case KeyAction::Down:
        return "down";
    default:
        return nullptr;
    }
}

} // namespace

// The form is held by reference and must outlive the frame. The keys are held in the frame's own
// list, into which keyForSlot() hands out pointers.
KeyboardFrame::KeyboardFrame(const KeyboardForm &form)
    : m_form(form)
    , m_keys(formKeys(form))
{
}

// Works in three passes, because a box layout places items in the order they are added: sections
// with their leading spacers, then keys, then trailing spacers. A row with one leading spacer, two
// keys and one trailing spacer thus becomes spacer, key, key, spacer.
void KeyboardFrame::setupUi(QWidget *widget)
{
    // A name that the widget's owner has already set is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QString::fromUtf8(m_form.objectName));
    widget->resize(m_form.width, m_form.height);
    auto *top = new QHBoxLayout(widget);
    top->setObjectName(QString::fromUtf8(m_form.topLayout));
    top->setContentsMargins(m_form.topMargin, m_form.topMargin, m_form.topMargin, m_form.topMargin);
    if (m_form.topSpacing >= 0)
        top->setSpacing(m_form.topSpacing);

    QList<QLayout *> layouts;
    for (const KeyboardSection &section : m_form.sections) {
        // A negative parent means the top layout. Any other value is an index into the sections
        // already built, so a parent must come earlier in the table, and it must be a row or a
        // column, as the cast is not checked.
        auto *parent
            = static_cast<QBoxLayout *>(section.parent < 0 ? top : layouts[section.parent]);
        QLayout *layout = newSectionLayout(section);
        // The null of a spacer section is stored too, so that list positions stay equal to section
        // indexes.
        layouts.append(layout);
        if (!layout) {
            parent->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
            continue;
        }
        parent->addLayout(layout, section.stretch);
        for (int i = 0; i < section.leadingSpacers; ++i)
            layout->addItem(horizontalSpacer());
    }

    m_buttons.clear();
    for (const KeyboardKey &key : std::as_const(m_keys)) {
        // An entry without a name gets no button, but it stays in m_keys and keyForSlot() can
        // still find it.
        if (!key.name)
            continue;
        QAbstractButton *button = newKey(key, widget);
        m_buttons.insert(QString::fromUtf8(key.name), button);
        // The section of a key must be a row, column or grid, since a spacer section has no layout
        // to add to.
        QLayout *layout = layouts[key.place.section];
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            grid->addWidget(
                button, key.place.row, key.place.column, key.place.rowSpan, key.place.columnSpan);
        } else {
            // Rows and columns ignore the key's grid position; the order of the table decides
            // where it stands.
            layout->addWidget(button);
        }
    }

    for (std::size_t i = 0; i < m_form.sections.size(); ++i) {
        for (int k = 0; k < m_form.sections[i].trailingSpacers; ++k)
            layouts[qsizetype(i)]->addItem(horizontalSpacer());
    }
    retranslateUi(widget);
}

// Puts the form's captions back on all buttons. This overwrites shifted captions, the locale's
// decimal point and the empty text beside the backspace icon, so the show methods must run again
// afterwards.
void KeyboardFrame::retranslateUi(QWidget *widget) const
{
    widget->setWindowTitle(QCoreApplication::translate(m_form.context, m_form.windowTitle));
    for (const KeyboardKey &key : m_keys) {
        QAbstractButton *button = key.name ? m_buttons.value(QString::fromUtf8(key.name)) : nullptr;
        if (!button)
            continue;
        // The space key has no caption to translate.
        button->setText(
            *key.caption ? QCoreApplication::translate(m_form.context, key.caption) : QString());
    }
}

// Call this once for the buttons of a setupUi() call: the connections are not unique, and a second
// round would run each slot twice per click.
void KeyboardFrame::connectKeys(QObject *keyboard) const
{
    const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
    const QMetaObject *meta = keyboard->metaObject();
    for (const KeyboardKey &key : m_keys) {
        QAbstractButton *button = key.name ? m_buttons.value(QString::fromUtf8(key.name)) : nullptr;
        if (!button)
            continue;
        // The lookup needs the full signature, so the slot name "n7" becomes "n7()". A slot that
        // takes arguments is not found this way.
        const int index = meta->indexOfSlot(QByteArray(key.slot).append("()").constData());
        if (index < 0) {
            // The key without a slot stays unconnected, and the remaining keys are still wired.
            qCWarning(wzKeyboards) << meta->className() << "has no slot" << key.slot;
            continue;
        }
        QObject::connect(button, clicked, keyboard, meta->method(index));
    }
}

void KeyboardFrame::showBackspaceIcon() const
{
    initialiseKeyboardPictures();
    if (QAbstractButton *backspace = key(QStringLiteral("bs"))) {
        backspace->setIcon(QIcon(QString::fromUtf8(backspaceIconPath)));
        backspace->setText(QString());
    }
}

void KeyboardFrame::showShiftCaptions(bool shift) const
{
    for (const KeyboardKey &key : m_keys) {
        if (!key.shiftCaption)
            continue;
        // The loop variable hides the method of the same name, hence the explicit this.
        if (QAbstractButton *button = this->key(QString::fromUtf8(key.name)))
            button->setText(QString::fromUtf8(shift ? key.shiftCaption : key.caption));
    }
    // setChecked() does not emit clicked(), so updating the Shift key here does not run its slot
    // again.
    if (QAbstractButton *shiftKey = key(QStringLiteral("shift")))
        shiftKey->setChecked(shift);
}

void KeyboardFrame::showLocaleDecimalPoint() const
{
    if (QAbstractButton *point = key(QStringLiteral("dp")))
        point->setText(QString(WzLocaleInfo().decimalPoint()));
}

QAbstractButton *KeyboardFrame::key(const QString &name) const
{
    return m_buttons.value(name);
}

// Returns the first match in table order. The slot names are compared as C strings, so neither the
// argument nor a table entry's slot may be null.
const KeyboardKey *KeyboardFrame::keyForSlot(const char *slot) const
{
    for (const KeyboardKey &key : m_keys) {
        if (std::strcmp(key.slot, slot) == 0)
            return &key;
    }
    qCWarning(wzKeyboards) << m_form.objectName << "has no key for the slot" << slot;
    return nullptr;
}

// The direct connection makes the signal's receivers on this thread run before press() returns.
// Invoking by name lets the frame serve keyboard classes it does not know, provided they declare
// these signals.
void KeyboardFrame::press(QObject *keyboard, const KeyboardKey &key) const
{
    if (const char *signal = editSignal(key.action)) {
        QMetaObject::invokeMethod(keyboard, signal, Qt::DirectConnection);
        return;
    }
    QString text;
    // The text comes from the button and not from the table, so the key types what it shows at
    // that moment, such as the locale's decimal point.
    if (key.action == KeyAction::TypeCaption) {
        const QAbstractButton *button = this->key(QString::fromUtf8(key.name));
        text = button ? button->text() : QString();
    } else {
        text = QString::fromUtf8(key.typed);
    }
    QMetaObject::invokeMethod(keyboard, "keystrokes", Qt::DirectConnection, Q_ARG(QString, text));
}

// An unknown slot name sends nothing; keyForSlot() has logged it by then.
void KeyboardFrame::pressSlot(QObject *keyboard, const char *slot) const
{
    if (const KeyboardKey *key = keyForSlot(slot))
        press(keyboard, *key);
}
