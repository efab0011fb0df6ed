/*
 * Turns key presses into equation text and editing signals, with a Shift that lasts for one
 * character. A KeyboardFrame owns the key table and the captions, while this class owns the shift
 * state. press() looks up the key behind a slot, settles here the keys that depend on Shift and
 * passes the rest to the frame. Whenever m_shift changes, updateKeyCaptions() has to follow, or
 * the keys would show something other than what they type.
 */
#include "WzKBFull.h"

#include "KeyboardFrame.h"

#include <QAbstractButton>

WzKBFull::WzKBFull(QWidget *parent)
    : QWidget(parent)
    , m_frame(std::make_unique<KeyboardFrame>(fullKeyboardForm()))
{
    setupUi(this);
    // The form must contain a key named "shift", since the result is used without a null check.
    // Being checkable lets the button stay down while a shift is pending.
    key(QStringLiteral("shift"))->setCheckable(true);
    m_frame->showBackspaceIcon();
    // Captions are set for the initial unshifted state before any key is connected.
    updateKeyCaptions();
    m_frame->connectKeys(this);
}

WzKBFull::~WzKBFull() = default;

void WzKBFull::setupUi(QWidget *form)
{
    m_frame->setupUi(form);
}

void WzKBFull::retranslateUi(QWidget *form)
{
    m_frame->retranslateUi(form);
}

QAbstractButton *WzKBFull::key(const QString &name) const
{
    return m_frame->key(name);
}
void WzKBFull::shift()
{
    // A toggle, so pressing Shift twice cancels it without typing anything.
    m_shift = !m_shift;
    updateKeyCaptions();
}

// Both cases are forced, so the case of the argument does not matter: "A" gives "a" without a
// shift. With one pending it gives "A", and the next call gives "a" again.
QString WzKBFull::letter(const QString &text)
{
    if (!m_shift)
        return text.toLower();
    // Cleared before the captions are refreshed, because updateKeyCaptions() reads m_shift.
    m_shift = false;
    updateKeyCaptions();
    return text.toUpper();
}

void WzKBFull::updateKeyCaptions()
{
    m_frame->showShiftCaptions(m_shift);
}

// Letters and the two dual keys read the shift; a pending shift survives every other key.
void WzKBFull::press(const char *slot)
{
    const KeyboardKey *key = m_frame->keyForSlot(slot);
    // A slot name without a key in the form types nothing and leaves a pending shift alone.
    if (!key)
        return;
    if (key->action == KeyAction::Letter) {
        // letter() runs before the signal goes out, so a receiver that asks shiftPending() already
        // sees the shift used up.
        emit keystrokes(letter(QString::fromUtf8(key->typed)));
    } else if (key->action == KeyAction::ShiftDependent) {
        // The state is copied first because the member is cleared before the text is chosen.
        // Reading m_shift at the emit would pick the unshifted text every time.
        const bool shifted = m_shift;
        if (shifted) {
            m_shift = false;
            updateKeyCaptions();
        }
        emit keystrokes(QString::fromUtf8(shifted ? key->shiftTyped : key->typed));
    } else {
        // No shift handling here: after Shift, a digit and then a letter, the letter is still a
        // capital.
        m_frame->press(this, *key);
    }
}

WZ_KEY_SLOT(WzKBFull, a);
WZ_KEY_SLOT(WzKBFull, b);
WZ_KEY_SLOT(WzKBFull, c);
WZ_KEY_SLOT(WzKBFull, d);
WZ_KEY_SLOT(WzKBFull, e);
WZ_KEY_SLOT(WzKBFull, f);
WZ_KEY_SLOT(WzKBFull, g);
WZ_KEY_SLOT(WzKBFull, h);
WZ_KEY_SLOT(WzKBFull, i);
WZ_KEY_SLOT(WzKBFull, j);
WZ_KEY_SLOT(WzKBFull, k);
WZ_KEY_SLOT(WzKBFull, l);
WZ_KEY_SLOT(WzKBFull, m);
WZ_KEY_SLOT(WzKBFull, n);
WZ_KEY_SLOT(WzKBFull, o);
WZ_KEY_SLOT(WzKBFull, p);
WZ_KEY_SLOT(WzKBFull, q);
WZ_KEY_SLOT(WzKBFull, r);
WZ_KEY_SLOT(WzKBFull, s);
WZ_KEY_SLOT(WzKBFull, t);
WZ_KEY_SLOT(WzKBFull, u);
WZ_KEY_SLOT(WzKBFull, v);
WZ_KEY_SLOT(WzKBFull, w);
WZ_KEY_SLOT(WzKBFull, x);
WZ_KEY_SLOT(WzKBFull, y);
WZ_KEY_SLOT(WzKBFull, z);
WZ_KEY_SLOT(WzKBFull, theta);
WZ_KEY_SLOT(WzKBFull, degree);
WZ_KEY_SLOT(WzKBFull, enter);
WZ_KEY_SLOT(WzKBFull, space);
WZ_KEY_SLOT(WzKBFull, bspace);
WZ_KEY_SLOT(WzKBFull, delte);
WZ_KEY_SLOT(WzKBFull, leftarrow);
WZ_KEY_SLOT(WzKBFull, rightarrow);
WZ_KEY_SLOT(WzKBFull, uparrow);
WZ_KEY_SLOT(WzKBFull, downarrow);
WZ_KEY_SLOT(WzKBFull, openp);
WZ_KEY_SLOT(WzKBFull, closep);
WZ_KEY_SLOT(WzKBFull, openb);
WZ_KEY_SLOT(WzKBFull, closeb);
WZ_KEY_SLOT(WzKBFull, opens);
WZ_KEY_SLOT(WzKBFull, closes);
WZ_KEY_SLOT(WzKBFull, tilde);
WZ_KEY_SLOT(WzKBFull, exclamation);
WZ_KEY_SLOT(WzKBFull, at);
WZ_KEY_SLOT(WzKBFull, hash);
WZ_KEY_SLOT(WzKBFull, dollar);
WZ_KEY_SLOT(WzKBFull, percent);
WZ_KEY_SLOT(WzKBFull, ampersand);
WZ_KEY_SLOT(WzKBFull, underscore);
WZ_KEY_SLOT(WzKBFull, abs);
WZ_KEY_SLOT(WzKBFull, backslash);
WZ_KEY_SLOT(WzKBFull, quotes);
WZ_KEY_SLOT(WzKBFull, question);
WZ_KEY_SLOT(WzKBFull, lt);
WZ_KEY_SLOT(WzKBFull, gt);
WZ_KEY_SLOT(WzKBFull, lte);
WZ_KEY_SLOT(WzKBFull, gte);
WZ_KEY_SLOT(WzKBFull, semicolon);
WZ_KEY_SLOT(WzKBFull, comma);
WZ_KEY_SLOT(WzKBFull, caret);
WZ_KEY_SLOT(WzKBFull, division);
WZ_KEY_SLOT(WzKBFull, multiply);
WZ_KEY_SLOT(WzKBFull, subtract);
WZ_KEY_SLOT(WzKBFull, add);
WZ_KEY_SLOT(WzKBFull, equals);
WZ_KEY_SLOT(WzKBFull, dp);
WZ_KEY_SLOT(WzKBFull, n0);
WZ_KEY_SLOT(WzKBFull, n1);
WZ_KEY_SLOT(WzKBFull, n2);
WZ_KEY_SLOT(WzKBFull, n3);
WZ_KEY_SLOT(WzKBFull, n4);
WZ_KEY_SLOT(WzKBFull, n5);
WZ_KEY_SLOT(WzKBFull, n6);
WZ_KEY_SLOT(WzKBFull, n7);
WZ_KEY_SLOT(WzKBFull, n8);
WZ_KEY_SLOT(WzKBFull, n9);
