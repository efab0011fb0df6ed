/*
 * Builds the preferences window in its constructor: the general page works on the collection, the
 * advanced page on the settings file and the common settings path, and the general page is shown
 * last.
 */
#include "WzLPreferencesTree.h"

#include "Folders.h"
#include "LattoraCollection.h"
#include "WzGeneralPreferencesPage.h"
#include "WzResetPreferencesPage.h"

#include <QMetaObject>

#include <utility>

WzLPreferencesTree::WzLPreferencesTree(
    LattoraCollection *collection, QString settingsFile, QWidget *parent)
    : WzTreeProperties(false, parent)
    , m_settingsFile(std::move(settingsFile))
    , m_collection(collection)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzLPreferencesTree"));
    resize(400, 300);
    setWindowTitle(tr("Lattora Preferences"));
    QMetaObject::connectSlotsByName(this);

    m_generalPage = new WzGeneralPreferencesPage(m_collection);
    m_generalPage->hideViewZoom();
    addPage(tr("General"), m_generalPage);
    // Reads m_settingsFile and not the parameter, which was moved from in the initialiser list.
    m_resetPage = new WzResetPreferencesPage(m_settingsFile, commonSettingsPath());
    addPage(tr("Advanced"), m_resetPage);
    showPage(m_generalPage);
}

void WzLPreferencesTree::setAsDefault()
{
}
