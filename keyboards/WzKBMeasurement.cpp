/*
 * Puts the length keyboard on a widget, using a KeyboardFrame made from the measurement form.
 * Construction creates the keys, connects them and finally applies the locale's decimal point.
 * Digits, units and editing keys share one route: a slot leads to press(), and the frame acts for
 * the key of that name through this widget's signals.
 */
#include "WzKBMeasurement.h"

#include "KeyboardFrame.h"

#include <QAbstractButton>

WzKBMeasurement::WzKBMeasurement(QWidget *parent)
    : QWidget(parent)
    , m_frame(std::make_unique<KeyboardFrame>(measurementKeyboardForm()))
{
    setupUi(this);
    m_frame->showBackspaceIcon();
    m_frame->connectKeys(this);
    // Kept after setupUi(), so the form's own captions cannot replace the locale's decimal point.
    adjustForLocale();
}

// Needs the full KeyboardFrame definition included above, because destroying m_frame deletes it.
WzKBMeasurement::~WzKBMeasurement() = default;

void WzKBMeasurement::setupUi(QWidget *form)
{
    m_frame->setupUi(form);
}

void WzKBMeasurement::retranslateUi(QWidget *form)
{
    m_frame->retranslateUi(form);
}

QAbstractButton *WzKBMeasurement::key(const QString &name) const
{
    return m_frame->key(name);
}
// The decimal key types what it shows, so it types the locale's decimal point.
void WzKBMeasurement::adjustForLocale()
{
    m_frame->showLocaleDecimalPoint();
}

void WzKBMeasurement::press(const char *slot)
{
    // Passes the widget along because the signals a host connects to are declared on it.
    m_frame->pressSlot(this, slot);
}

WZ_KEY_SLOT(WzKBMeasurement, bspace);
WZ_KEY_SLOT(WzKBMeasurement, delte);
WZ_KEY_SLOT(WzKBMeasurement, leftarrow);
WZ_KEY_SLOT(WzKBMeasurement, rightarrow);
WZ_KEY_SLOT(WzKBMeasurement, dp);
WZ_KEY_SLOT(WzKBMeasurement, n0);
WZ_KEY_SLOT(WzKBMeasurement, n1);
WZ_KEY_SLOT(WzKBMeasurement, n2);
WZ_KEY_SLOT(WzKBMeasurement, n3);
WZ_KEY_SLOT(WzKBMeasurement, n4);
WZ_KEY_SLOT(WzKBMeasurement, n5);
WZ_KEY_SLOT(WzKBMeasurement, n6);
WZ_KEY_SLOT(WzKBMeasurement, n7);
WZ_KEY_SLOT(WzKBMeasurement, n8);
WZ_KEY_SLOT(WzKBMeasurement, n9);
WZ_KEY_SLOT(WzKBMeasurement, mm);
WZ_KEY_SLOT(WzKBMeasurement, cm);
WZ_KEY_SLOT(WzKBMeasurement, m);
WZ_KEY_SLOT(WzKBMeasurement, km);
WZ_KEY_SLOT(WzKBMeasurement, pt);
WZ_KEY_SLOT(WzKBMeasurement, inch);
WZ_KEY_SLOT(WzKBMeasurement, ft);
WZ_KEY_SLOT(WzKBMeasurement, yd);
WZ_KEY_SLOT(WzKBMeasurement, mi);
