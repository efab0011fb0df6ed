#pragma once

#include "OutputTargetCode.h"

#include <QCoreApplication>

class WzMainWindow;

// The window's commands that choose where its equations go: the chosen target becomes the
// connect menu's default and the stored default of the next start. A target in another program
// that must save the open document and answer first is chosen only when it answers. Owned by the
// window, whose target slots forward here; storing the default goes through the window's
// _saveDefaultConnect, so that a product's override takes part.
class WzOutputTargetCommands
{
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    explicit WzOutputTargetCommands(WzMainWindow &window);
    WzOutputTargetCommands(const WzOutputTargetCommands &) = delete;
    WzOutputTargetCommands &operator=(const WzOutputTargetCommands &) = delete;

    void select(OutputTarget::Code target);
    // Stores the window's current target as the default and names it on the connect command.
    void saveDefault();

private:
    WzMainWindow &m_window;
};
