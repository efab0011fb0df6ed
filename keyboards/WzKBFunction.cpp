/*
 * Puts the equation keyboard on a widget, with a KeyboardFrame supplying the keys from the
 * function form. The class keeps no state besides that frame: there is no Shift, so what a key
 * types does not depend on earlier presses. Each press takes the same path, from the slot through
 * press() to the frame, which gets this widget as the one whose signals announce the result.
 */
#include "WzKBFunction.h"

#include "KeyboardFrame.h"

#include <QAbstractButton>

WzKBFunction::WzKBFunction(QWidget *parent)
    : QWidget(parent)
    , m_frame(std::make_unique<KeyboardFrame>(functionKeyboardForm()))
{
    // Creates the keys, so it has to precede the icon and the connections, which both work on
    // existing keys.
    setupUi(this);
    m_frame->showBackspaceIcon();
    m_frame->connectKeys(this);
}

// The frame's type is complete only in this source file; a destructor defaulted in the header
// would not compile for users of the class.
WzKBFunction::~WzKBFunction() = default;

void WzKBFunction::setupUi(QWidget *form)
{
    m_frame->setupUi(form);
}

void WzKBFunction::retranslateUi(QWidget *form)
{
    m_frame->retranslateUi(form);
}

QAbstractButton *WzKBFunction::key(const QString &name) const
{
    return m_frame->key(name);
}
void WzKBFunction::press(const char *slot)
{
    // The slot's name is what identifies the key to the frame, so a renamed slot needs the same
    // change in the form's key table.
    m_frame->pressSlot(this, slot);
}

WZ_KEY_SLOT(WzKBFunction, a);
WZ_KEY_SLOT(WzKBFunction, b);
WZ_KEY_SLOT(WzKBFunction, c);
WZ_KEY_SLOT(WzKBFunction, d);
WZ_KEY_SLOT(WzKBFunction, e);
WZ_KEY_SLOT(WzKBFunction, k);
WZ_KEY_SLOT(WzKBFunction, m);
WZ_KEY_SLOT(WzKBFunction, x);
WZ_KEY_SLOT(WzKBFunction, y);
WZ_KEY_SLOT(WzKBFunction, z);
WZ_KEY_SLOT(WzKBFunction, t);
WZ_KEY_SLOT(WzKBFunction, r);
WZ_KEY_SLOT(WzKBFunction, theta);
WZ_KEY_SLOT(WzKBFunction, degree);
WZ_KEY_SLOT(WzKBFunction, enter);
WZ_KEY_SLOT(WzKBFunction, space);
WZ_KEY_SLOT(WzKBFunction, bspace);
WZ_KEY_SLOT(WzKBFunction, delte);
WZ_KEY_SLOT(WzKBFunction, leftarrow);
WZ_KEY_SLOT(WzKBFunction, rightarrow);
WZ_KEY_SLOT(WzKBFunction, uparrow);
WZ_KEY_SLOT(WzKBFunction, downarrow);
// Inside this class the names sin, cos, tan, log, sqrt, abs and the like mean these slots and hide
// the C math functions. Code added to a member that needs the real function must qualify it, as in
// std::sqrt.
WZ_KEY_SLOT(WzKBFunction, sin);
WZ_KEY_SLOT(WzKBFunction, cos);
WZ_KEY_SLOT(WzKBFunction, tan);
WZ_KEY_SLOT(WzKBFunction, asin);
WZ_KEY_SLOT(WzKBFunction, acos);
WZ_KEY_SLOT(WzKBFunction, atan);
WZ_KEY_SLOT(WzKBFunction, sec);
WZ_KEY_SLOT(WzKBFunction, cosec);
WZ_KEY_SLOT(WzKBFunction, cot);
WZ_KEY_SLOT(WzKBFunction, log);
WZ_KEY_SLOT(WzKBFunction, ln);
WZ_KEY_SLOT(WzKBFunction, sqrt);
WZ_KEY_SLOT(WzKBFunction, root);
WZ_KEY_SLOT(WzKBFunction, abs);
WZ_KEY_SLOT(WzKBFunction, integral);
WZ_KEY_SLOT(WzKBFunction, pi);
WZ_KEY_SLOT(WzKBFunction, openp);
WZ_KEY_SLOT(WzKBFunction, closep);
WZ_KEY_SLOT(WzKBFunction, openb);
WZ_KEY_SLOT(WzKBFunction, closeb);
WZ_KEY_SLOT(WzKBFunction, opens);
WZ_KEY_SLOT(WzKBFunction, closes);
WZ_KEY_SLOT(WzKBFunction, lt);
WZ_KEY_SLOT(WzKBFunction, gt);
WZ_KEY_SLOT(WzKBFunction, lte);
WZ_KEY_SLOT(WzKBFunction, gte);
WZ_KEY_SLOT(WzKBFunction, semicolon);
WZ_KEY_SLOT(WzKBFunction, comma);
WZ_KEY_SLOT(WzKBFunction, caret);
WZ_KEY_SLOT(WzKBFunction, division);
WZ_KEY_SLOT(WzKBFunction, multiply);
WZ_KEY_SLOT(WzKBFunction, subtract);
WZ_KEY_SLOT(WzKBFunction, add);
WZ_KEY_SLOT(WzKBFunction, equals);
// The constructor makes no locale adjustment, unlike the numeric, angle and measurement keyboards,
// so this key keeps what the form gives it.
WZ_KEY_SLOT(WzKBFunction, dp);
WZ_KEY_SLOT(WzKBFunction, n0);
WZ_KEY_SLOT(WzKBFunction, n1);
WZ_KEY_SLOT(WzKBFunction, n2);
WZ_KEY_SLOT(WzKBFunction, n3);
WZ_KEY_SLOT(WzKBFunction, n4);
WZ_KEY_SLOT(WzKBFunction, n5);
WZ_KEY_SLOT(WzKBFunction, n6);
WZ_KEY_SLOT(WzKBFunction, n7);
WZ_KEY_SLOT(WzKBFunction, n8);
WZ_KEY_SLOT(WzKBFunction, n9);
