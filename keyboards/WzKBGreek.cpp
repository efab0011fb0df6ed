/*
 * Types Greek letters as words of the equation syntax, with a Shift that lasts for one letter. The
 * KeyboardFrame holds a small and a capital text for each shift-dependent key, and m_shift decides
 * which one press() sends. Other keys go straight to the frame and leave the shift pending. Each
 * change of m_shift is followed by updateKeyCaptions(), which keeps the visible letters in step
 * with the typed ones.
 */
#include "WzKBGreek.h"

#include "KeyboardFrame.h"

#include <QAbstractButton>

WzKBGreek::WzKBGreek(QWidget *parent)
    : QWidget(parent)
    , m_frame(std::make_unique<KeyboardFrame>(greekKeyboardForm()))
{
    setupUi(this);
    // Dereferenced unchecked, so the Greek form has to keep a key of this name.
    key(QStringLiteral("shift"))->setCheckable(true);
    m_frame->showBackspaceIcon();
    updateKeyCaptions();
    // Connected last, so no press can arrive before the icon and the captions are in place.
    m_frame->connectKeys(this);
}

WzKBGreek::~WzKBGreek() = default;

void WzKBGreek::setupUi(QWidget *form)
{
    m_frame->setupUi(form);
}

void WzKBGreek::retranslateUi(QWidget *form)
{
    m_frame->retranslateUi(form);
}

QAbstractButton *WzKBGreek::key(const QString &name) const
{
    return m_frame->key(name);
}
void WzKBGreek::shift()
{
    // A second press takes a pending shift back.
    m_shift = !m_shift;
    updateKeyCaptions();
}

// Takes both texts instead of changing the case of one, so the form alone decides what a capital
// types. With a shift pending, the first call returns capital and the following one small.
QString WzKBGreek::letter(const QString &small, const QString &capital)
{
    if (!m_shift)
        return small;
    // Must precede the refresh, which would otherwise draw the capitals again.
    m_shift = false;
    updateKeyCaptions();
    return capital;
}

void WzKBGreek::updateKeyCaptions()
{
    m_frame->showShiftCaptions(m_shift);
}

// Letters read the shift; a pending shift survives every other key.
void WzKBGreek::press(const char *slot)
{
    const KeyboardKey *key = m_frame->keyForSlot(slot);
    // An unknown slot name is ignored, and the shift stays as it was.
    if (!key)
        return;
    // Both texts are passed and letter() picks one, ending the shift before the signal is emitted.
    if (key->action == KeyAction::ShiftDependent)
        emit keystrokes(letter(QString::fromUtf8(key->typed), QString::fromUtf8(key->shiftTyped)));
    else
        m_frame->press(this, *key);
}

WZ_KEY_SLOT(WzKBGreek, a);
WZ_KEY_SLOT(WzKBGreek, b);
WZ_KEY_SLOT(WzKBGreek, c);
WZ_KEY_SLOT(WzKBGreek, d);
WZ_KEY_SLOT(WzKBGreek, e);
WZ_KEY_SLOT(WzKBGreek, f);
WZ_KEY_SLOT(WzKBGreek, g);
WZ_KEY_SLOT(WzKBGreek, h);
WZ_KEY_SLOT(WzKBGreek, i);
WZ_KEY_SLOT(WzKBGreek, j);
WZ_KEY_SLOT(WzKBGreek, k);
WZ_KEY_SLOT(WzKBGreek, l);
WZ_KEY_SLOT(WzKBGreek, m);
WZ_KEY_SLOT(WzKBGreek, n);
WZ_KEY_SLOT(WzKBGreek, o);
WZ_KEY_SLOT(WzKBGreek, r);
WZ_KEY_SLOT(WzKBGreek, s);
WZ_KEY_SLOT(WzKBGreek, u);
WZ_KEY_SLOT(WzKBGreek, v);
WZ_KEY_SLOT(WzKBGreek, w);
WZ_KEY_SLOT(WzKBGreek, x);
WZ_KEY_SLOT(WzKBGreek, y);
WZ_KEY_SLOT(WzKBGreek, z);
WZ_KEY_SLOT(WzKBGreek, enter);
WZ_KEY_SLOT(WzKBGreek, space);
WZ_KEY_SLOT(WzKBGreek, bspace);
WZ_KEY_SLOT(WzKBGreek, delte);
WZ_KEY_SLOT(WzKBGreek, leftarrow);
WZ_KEY_SLOT(WzKBGreek, rightarrow);
WZ_KEY_SLOT(WzKBGreek, uparrow);
WZ_KEY_SLOT(WzKBGreek, downarrow);
WZ_KEY_SLOT(WzKBGreek, caret);
WZ_KEY_SLOT(WzKBGreek, division);
WZ_KEY_SLOT(WzKBGreek, multiply);
WZ_KEY_SLOT(WzKBGreek, subtract);
WZ_KEY_SLOT(WzKBGreek, add);
WZ_KEY_SLOT(WzKBGreek, equals);
WZ_KEY_SLOT(WzKBGreek, dp);
WZ_KEY_SLOT(WzKBGreek, n0);
WZ_KEY_SLOT(WzKBGreek, n1);
WZ_KEY_SLOT(WzKBGreek, n2);
WZ_KEY_SLOT(WzKBGreek, n3);
WZ_KEY_SLOT(WzKBGreek, n4);
WZ_KEY_SLOT(WzKBGreek, n5);
WZ_KEY_SLOT(WzKBGreek, n6);
WZ_KEY_SLOT(WzKBGreek, n7);
WZ_KEY_SLOT(WzKBGreek, n8);
WZ_KEY_SLOT(WzKBGreek, n9);
