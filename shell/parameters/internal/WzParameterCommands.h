#pragma once

#include "WzGlobalParameters.h"
#include "WzGlobalParametersDatabase.h"

#include <QPointer>

class ParameterStore;
class WzGlobalParametersDlg;
class WzMainWindow;

// The window's global parameter commands: saving the current graphic's parameter set to the
// parameter store, refreshing it from the store, regenerating it for an Office job and showing
// or hiding its solutions. Owned by the window, whose slots forward here; the current set is
// asked of the window, so that a product's answer counts. The store is the window's own
// parameter database unless another is put in its place.
class WzParameterCommands
{
public:
    explicit WzParameterCommands(WzMainWindow &window);
    WzParameterCommands(const WzParameterCommands &) = delete;
    WzParameterCommands &operator=(const WzParameterCommands &) = delete;

    // Not owned; null leaves the window without a store.
    void setStore(ParameterStore *store) { m_store = store; }
    ParameterStore *store() const { return m_store; }
    WzGlobalParametersDatabase &database() { return m_database; }
    // Cleared while an Office job loads its graphic, so that its parameters are not saved.
    void setSaveAllowed(bool allowed) { m_saveAllowed = allowed; }

    void save();
    // True when the store held a newer set than the current graphic's, which then takes it.
    bool updateFromStore();
    // Regenerates the current graphic's set when it is due, as an Office job asks.
    void autoRegenerate();
    bool currentHasWorkers() const;
    void showSolutions(bool show);

    // The parameters dialog while it is open (not owned; it is gone when it closes).
    void setOpenDialog(WzGlobalParametersDlg *dialog);
    // When the user turns to another program with the dialog open, what it shows is taken over
    // and stored, so the program asking for the graphic next gets the values the user sees.
    void acceptOpenDialog();

private:
    WzMainWindow &m_window;
    QPointer<WzGlobalParametersDlg> m_openDialog;
    WzGlobalParametersDatabase m_database;
    ParameterStore *m_store = &m_database;
    bool m_saveAllowed = true;
};
