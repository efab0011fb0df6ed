/*
 * Puts the plain number keypad on a widget, with a KeyboardFrame built from the numeric form doing
 * the work. The constructor needs its order: keys first, then icon and connections, then the
 * locale. A press reaches the frame by its slot name and comes back out as one of this widget's
 * signals.
 */
#include "WzKBNumeric.h"

#include "KeyboardFrame.h"

#include <QAbstractButton>

WzKBNumeric::WzKBNumeric(QWidget *parent)
    : QWidget(parent)
    , m_frame(std::make_unique<KeyboardFrame>(numericKeyboardForm()))
{
    setupUi(this);
    m_frame->showBackspaceIcon();
    m_frame->connectKeys(this);
    // The last step, as setupUi() captions the decimal key too and would undo an earlier
    // adjustment.
    adjustForLocale();
}

// Placed where KeyboardFrame is complete, which the deletion of m_frame requires.
WzKBNumeric::~WzKBNumeric() = default;

void WzKBNumeric::setupUi(QWidget *form)
{
    m_frame->setupUi(form);
}

void WzKBNumeric::retranslateUi(QWidget *form)
{
    m_frame->retranslateUi(form);
}

QAbstractButton *WzKBNumeric::key(const QString &name) const
{
    return m_frame->key(name);
}
// The decimal key types what it shows, so it types the locale's decimal point.
void WzKBNumeric::adjustForLocale()
{
    m_frame->showLocaleDecimalPoint();
}

void WzKBNumeric::press(const char *slot)
{
    m_frame->pressSlot(this, slot);
}

WZ_KEY_SLOT(WzKBNumeric, bspace);
WZ_KEY_SLOT(WzKBNumeric, delte);
WZ_KEY_SLOT(WzKBNumeric, leftarrow);
WZ_KEY_SLOT(WzKBNumeric, rightarrow);
WZ_KEY_SLOT(WzKBNumeric, dp);
WZ_KEY_SLOT(WzKBNumeric, n0);
WZ_KEY_SLOT(WzKBNumeric, n1);
WZ_KEY_SLOT(WzKBNumeric, n2);
WZ_KEY_SLOT(WzKBNumeric, n3);
WZ_KEY_SLOT(WzKBNumeric, n4);
WZ_KEY_SLOT(WzKBNumeric, n5);
WZ_KEY_SLOT(WzKBNumeric, n6);
WZ_KEY_SLOT(WzKBNumeric, n7);
WZ_KEY_SLOT(WzKBNumeric, n8);
WZ_KEY_SLOT(WzKBNumeric, n9);
WZ_KEY_SLOT(WzKBNumeric, neg);
