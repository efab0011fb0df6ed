#include "WzOutputTargetCommands.h"

#include "OfficeScripts.h"
#include "WzMainWindow.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace {

// The targets in another program that saves the open document and reports where first; the
// others are chosen at once.
struct HandOver
{
    OutputTarget::Code target;
    bool (*script)();
};

constexpr HandOver handOvers[] = {
    {OutputTarget::officeEquation, wordSaveAndReportPathScript},
    {OutputTarget::pages, pagesSaveScript},
    {OutputTarget::keynote, keynoteSaveScript},
};

} // namespace

WzOutputTargetCommands::WzOutputTargetCommands(WzMainWindow &window)
    : m_window(window)
{
}

void WzOutputTargetCommands::select(OutputTarget::Code target)
{
    for (const HandOver &handOver : handOvers) {
        if (handOver.target != target)
            continue;
        m_window.maybeSave();
        // A program that does not answer leaves both the shown and the stored target as they
        // were.
        if (!handOver.script() || !m_window.readInstructionFile())
            return;
    }
    m_window.setOutputTarget(target);
    m_window.connectMenu()->setDefaultAction(m_window.m_actions->targetAction(target));
    m_window._saveDefaultConnect();
    m_window.updateMainToolbar();
    m_window.raise();
}

void WzOutputTargetCommands::saveDefault()
{
    m_window.m_defaultOutputTarget = m_window.outputTarget();
    QSettings settings;
    settings.setValue(QStringLiteral("defaultConnect"), m_window.m_defaultOutputTarget);
    settings.sync();
    QAction *connect = m_window.connectAction();
    QMenu *menu = m_window.connectMenu();
    if (connect && menu && menu->defaultAction()) {
        connect->setText(menu->defaultAction()->toolTip());
        connect->setToolTip(tr("Choose Equation Output Style"));
    }
}
