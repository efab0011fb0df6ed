/*
 * Carries the current graphic's parameter set between the window, the parameter store and the
 * picture. Saving marks the set and hands it to the store; loading takes the stored record over
 * when its time is later, then reevaluates. Regenerating for an Office job draws values if they
 * are due, saves through the window and repaints. The commands that work on the graphic look it up
 * again through the window's collection on every call, and stop quietly when there is no
 * collection, graphic or set.
 */
#include "WzParameterCommands.h"

#include "ParameterStore.h"
#include "ShellLogging.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGlobalParametersDlg.h"
#include "WzMainWindow.h"

#include <QTime>

WzParameterCommands::WzParameterCommands(WzMainWindow &window)
    : m_window(window)
{
}

void WzParameterCommands::save()
{
    // Tested before the set is marked, so a blocked save leaves the set as it was.
    if (!m_saveAllowed) {
        qCDebug(wzShell) << "Saving global parameters blocked";
        return;
    }
    WzGlobalParameters *parameters = m_window.currentGlobalParameters();
    if (!parameters)
        return;
    // Marked before updateRecord, so that the record handed over includes the mark. Without a
    // store the set is still marked.
    parameters->markUpdated();
    const auto now = [] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")); };
    qCDebug(wzShell) << now() << "Updating gp database for " << parameters->id
                     << parameters->current;
    if (!m_store)
        return;
    m_store->updateRecord(*parameters);
    qCDebug(wzShell) << now() << "Database updated";
}

bool WzParameterCommands::updateFromStore()
{
    WzGraphicCollection *collection = m_window.collection();
    WzGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr;
    WzGlobalParameters *parameters = graphic ? graphic->globalParameters() : nullptr;
    if (!parameters || !m_store)
        return false;
    const WzGlobalParameters stored = m_store->getRecord(parameters->id);
    qCDebug(wzShell) << "Attempting to load " << parameters->id;
    qCDebug(wzShell) << "Checking saved gps. Saved Update time of " << stored.updated
                     << "compared to local time of " << parameters->updated;
    // A matching record with a time other than -1 gives its current values even when the local set
    // is the later one. Only the rest of the record depends on the comparison below.
    if (stored.id == parameters->id && stored.updated != -1) {
        parameters->current = stored.current;
    } else {
        qCDebug(wzShell) << "Rebuilding " << parameters->id << parameters->current
                         << parameters->defn;
    }
    // Strictly later counts: with a local time of 100, a stored 100 leaves the definitions alone
    // and returns false, while 101 replaces the whole record.
    const bool newer = !stored.id.isEmpty() && parameters->updated < stored.updated;
    if (newer)
        *parameters = stored;
    // Done in both cases, since the current values may have changed without the record being
    // replaced. The collection cannot be null here, as the set was reached through it.
    parameters->reevaluate(true);
    collection->updateGlobalParametersHelper();
    emit m_window.parametersUpdated();
    return newer;
}

void WzParameterCommands::autoRegenerate()
{
    WzGraphicCollection *collection = m_window.collection();
    WzGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr;
    WzGlobalParameters *parameters = graphic ? graphic->globalParameters() : nullptr;
    if (!parameters)
        return;
    qCDebug(wzShell) << "Autoregenerate " << parameters->id;
    // Under the time limit a set regenerated in the last two minutes keeps its values, so the
    // Office objects that share one set all show the same draw. The set's own limit stays.
    const bool timeLimit = parameters->timeLimit;
    parameters->timeLimit = true;
    parameters->regenerateIfDue();
    // Put back before the save, so the set is stored with its own limit and not the one forced for
    // this call.
    parameters->timeLimit = timeLimit;
    m_window.saveGlobalParameters();
    graphic->setTracking(true);
    graphic->parametersChanged();
    graphic->updateAll();
}

bool WzParameterCommands::currentHasWorkers() const
{
    WzGraphicCollection *collection = m_window.collection();
    WzGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr;
    if (!graphic)
        return false;
    const WzGlobalParameters *parameters = graphic->globalParameters();
    return parameters && parameters->hasDefinedWorkers();
}

void WzParameterCommands::showSolutions(bool show)
{
    WzGraphicCollection *collection = m_window.collection();
    WzGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    graphic->setShowSolutions(show);
    collection->setTracking(true);
    graphic->parametersChanged();
    graphic->updateAll();
}

void WzParameterCommands::setOpenDialog(WzGlobalParametersDlg *dialog)
{
    // Held in a QPointer, which turns null when the dialog is destroyed, so acceptOpenDialog needs
    // only a null test.
    m_openDialog = dialog;
}

void WzParameterCommands::acceptOpenDialog()
{
    if (!m_openDialog)
        return;
    // The dialog edits a copy, so this has to come before the save; the other way round would
    // store the set without the user's edits.
    m_openDialog->updateAccept();
    m_window.saveGlobalParameters();
}
