#include "WzKBConnector.h"

#include "KeyboardsLogging.h"

WzKBConnector::WzKBConnector(QObject *parent)
    : QObject(parent)
{
}

void WzKBConnector::setTarget(QWidget *target, int kind)
{
    m_target = target;
    m_kind = kind;
    connectTarget();
}

// One binding at a time: a second target, or the same one again, replaces the connection, so
// a focus change never runs showKB() twice.
void WzKBConnector::connectTarget()
{
    disconnect(m_connection);
    m_connection = {};
    if (!m_target)
        return;
    // By signature, so any widget class with a focusIn() signal can be a target.
    if (m_target->metaObject()->indexOfSignal("focusIn()") < 0) {
        qCDebug(wzKeyboards) << "WzKBConnector::connectTarget - target has no focusIn signal";
        return;
    }
    m_connection = connect(m_target.data(), SIGNAL(focusIn()), this, SLOT(showKB()));
}

void WzKBConnector::showKB()
{
}
