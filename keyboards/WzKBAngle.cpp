/*
 * Puts the angle keypad on a widget by handing the work to a KeyboardFrame built from the angle
 * form. The constructor creates the keys, connects them and then applies the locale. Key presses
 * go through press() to the frame, together with the widget whose signals report them.
 */
#include "WzKBAngle.h"

#include "KeyboardFrame.h"

#include <QAbstractButton>

WzKBAngle::WzKBAngle(QWidget *parent)
    : QWidget(parent)
    , m_frame(std::make_unique<KeyboardFrame>(angleKeyboardForm()))
{
    setupUi(this);
    m_frame->showBackspaceIcon();
    m_frame->connectKeys(this);
    // Comes after setupUi(), which captions the keys; in the other order those captions could
    // overwrite the locale's decimal point.
    adjustForLocale();
}

// Defined here because unique_ptr needs the complete KeyboardFrame to delete it, and the header
// only forward-declares that class.
WzKBAngle::~WzKBAngle() = default;

void WzKBAngle::setupUi(QWidget *form)
{
    m_frame->setupUi(form);
}

void WzKBAngle::retranslateUi(QWidget *form)
{
    m_frame->retranslateUi(form);
}

QAbstractButton *WzKBAngle::key(const QString &name) const
{
    return m_frame->key(name);
}
// The decimal key types what it shows, so it types the locale's decimal point.
void WzKBAngle::adjustForLocale()
{
    m_frame->showLocaleDecimalPoint();
}

void WzKBAngle::press(const char *slot)
{
    m_frame->pressSlot(this, slot);
}

WZ_KEY_SLOT(WzKBAngle, bspace);
WZ_KEY_SLOT(WzKBAngle, delte);
WZ_KEY_SLOT(WzKBAngle, leftarrow);
WZ_KEY_SLOT(WzKBAngle, rightarrow);
WZ_KEY_SLOT(WzKBAngle, dp);
WZ_KEY_SLOT(WzKBAngle, n0);
WZ_KEY_SLOT(WzKBAngle, n1);
WZ_KEY_SLOT(WzKBAngle, n2);
WZ_KEY_SLOT(WzKBAngle, n3);
WZ_KEY_SLOT(WzKBAngle, n4);
WZ_KEY_SLOT(WzKBAngle, n5);
WZ_KEY_SLOT(WzKBAngle, n6);
WZ_KEY_SLOT(WzKBAngle, n7);
WZ_KEY_SLOT(WzKBAngle, n8);
WZ_KEY_SLOT(WzKBAngle, n9);
WZ_KEY_SLOT(WzKBAngle, neg);
WZ_KEY_SLOT(WzKBAngle, deg);
WZ_KEY_SLOT(WzKBAngle, rad);
WZ_KEY_SLOT(WzKBAngle, pi);
WZ_KEY_SLOT(WzKBAngle, div);
