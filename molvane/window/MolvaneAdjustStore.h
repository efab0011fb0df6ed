#pragma once

#include <QSettings>
#include <QString>

#include <optional>

// The settings store the chemistry-text window shares with the Office add-in (INI, user scope,
// organisation "Volqen", application "wzmAdjust"): whether a document opened for an Office edit
// is still running, and the baseline of the graphic handed back, in pixels.
class MolvaneAdjustStore
{
public:
    MolvaneAdjustStore();

    // "Control" / "Running" = 1, synced: a document is being read for an Office edit.
    void markRunning();
    // "Control" / "Running" = 0 and, when there is a graphic, "Lowering" / "Amount" = its
    // baseline; synced.
    void reportLowering(std::optional<int> baseline);

    QString fileName() const { return m_settings.fileName(); }

private:
    QSettings m_settings;
};
