/*
 * Keeps a running flag and a baseline in an INI file that another process can read.
 */
#include "MolvaneAdjustStore.h"

MolvaneAdjustStore::MolvaneAdjustStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Volqen"),
        QStringLiteral("wzmAdjust"))
{
}

void MolvaneAdjustStore::markRunning()
{
    m_settings.setValue(QStringLiteral("Control/Running"), 1);
    m_settings.sync();
}

void MolvaneAdjustStore::reportLowering(std::optional<int> baseline)
{
    m_settings.setValue(QStringLiteral("Control/Running"), 0);
    // Without a baseline, the amount stored earlier stays in place.
    if (baseline)
        m_settings.setValue(QStringLiteral("Lowering/Amount"), *baseline);
    m_settings.sync();
}
