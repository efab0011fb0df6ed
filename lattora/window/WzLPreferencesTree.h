#pragma once

#include "WzTreeProperties.h"

#include <QString>

class LattoraCollection;
class WzGeneralPreferencesPage;
class WzResetPreferencesPage;

// Lattora's preferences: the shell's general page (without its view zoom, which the status bar
// sets) and its advanced page, opened on the general page.
class WzLPreferencesTree : public WzTreeProperties
{
    Q_OBJECT

public:
    WzLPreferencesTree(
        LattoraCollection *collection, QString settingsFile, QWidget *parent = nullptr);

    WzGeneralPreferencesPage *generalPage() const { return m_generalPage; }
    WzResetPreferencesPage *resetPage() const { return m_resetPage; }

public slots:
    void setAsDefault() override;

private:
    QString m_settingsFile;
    LattoraCollection *m_collection;
    WzGeneralPreferencesPage *m_generalPage = nullptr;
    WzResetPreferencesPage *m_resetPage = nullptr;
};
