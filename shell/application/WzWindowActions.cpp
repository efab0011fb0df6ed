/*
 * Turns two static tables into the window's actions and menus. createCommands comes first: it
 * makes one action per command row, plus those for the output targets and recent files, and keeps
 * the table's actions by enum value. createMenus then makes empty menus, and fillMenus and
 * fillHelpMenu walk the menu table and add the stored actions whose conditions hold. One action
 * may stand in several menus and a tool bar, so its text, visibility and enabled state are shared
 * between them. The connect menu, button and tool bar draw on the same target actions.
 */
#include "WzWindowActions.h"

#include "AdminFlags.h"
#include "OutputTargetTable.h"
#include "ProcessValues.h"
#include "ToolbarIcon.h"
#include "WzDocumentManager.h"
#include "WzMainWindow.h"

#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QShortcut>
#include <QToolBar>

#include <algorithm>

namespace {

using Command = WzWindowActions::Command;
using Menu = WzWindowActions::Menu;

// Bit values, so a row can combine them: the green tick's tool-bar twin is 1 | 8 = 9.
enum CommandFlag : unsigned
{
    // The text (or, for a tool-bar twin, the tool tip) is the product's green-tick text.
    productGreenTickText = 1,
    bold = 2,
    // The data is the product's own document form, for the Save As menu.
    documentFormatData = 4,
    // The tool-bar twin of a menu command: the text is its tool tip, and it shows its icon only.
    toolBarTwin = 8,
};

// Rows are filled by position, and fields left out keep the defaults below. A row that needs only
// flags must therefore still spell out the key, binding, keys and data fields before it.
struct CommandEntry
{
    // The index under which the finished action is stored; the row's place in the table decides
    // only when it is made within its range.
    Command command;
    // "%1" is the product's display name.
    const char *text;
    // Null for a command without an icon; it becomes an empty string, which makeAction skips.
    const char *icon;
    // SLOT() form.
    const char *slot;
    // The twins leave this and keys unset, because two actions of one window with the same
    // shortcut make it ambiguous and Qt then triggers neither.
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    // Every binding of the standard key, not only its first.
    bool allBindings = false;
    // A literal key sequence, read only when the row names no standard key.
    const char *keys = nullptr;
    // The format a Save As command writes.
    const char *data = nullptr;
    unsigned flags = 0;
};

// clang-format off
const CommandEntry commandTable[] = {
    {WzWindowActions::newGraphic, QT_TRANSLATE_NOOP("WzMainWindow", "Create New Graphic"), "ToolbarNewPage.svg", SLOT(createNewGraphic())},
    {WzWindowActions::newGraphicTool, QT_TRANSLATE_NOOP("WzMainWindow", "Create New Graphic"), "ToolbarNewPage.svg", SLOT(createNewGraphic()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::cloneGraphic, QT_TRANSLATE_NOOP("WzMainWindow", "Clone Current Graphic"), "ToolbarClonePage.svg", SLOT(createNewCopyGraphic())},
    {WzWindowActions::newDocument, QT_TRANSLATE_NOOP("WzMainWindow", "New"), "ToolbarNewFile.svg", SLOT(fileNew())},
    {WzWindowActions::open, QT_TRANSLATE_NOOP("WzMainWindow", "Open..."), "ToolbarOpen.svg", SLOT(fileOpen()), QKeySequence::Open},
    {WzWindowActions::exportDatabase, QT_TRANSLATE_NOOP("WzMainWindow", "Export Graphics Database..."), nullptr, SLOT(fileExportDatabase())},
    {WzWindowActions::compressWord, QT_TRANSLATE_NOOP("WzMainWindow", "Compress Word File (BETA)..."), nullptr, SLOT(fileCompressWordFile())},
    {WzWindowActions::mergeDatabase, QT_TRANSLATE_NOOP("WzMainWindow", "Merge a Graphics Database..."), nullptr, SLOT(fileMergeDatabase())},
    {WzWindowActions::close, QT_TRANSLATE_NOOP("WzMainWindow", "Close"), nullptr, SLOT(fileClose()), QKeySequence::Close},
    {WzWindowActions::save, QT_TRANSLATE_NOOP("WzMainWindow", "Save"), "ToolbarSave.svg", SLOT(fileSave()), QKeySequence::Save},
    {WzWindowActions::saveTool, QT_TRANSLATE_NOOP("WzMainWindow", "Save"), "ToolbarSave.svg", SLOT(fileSave()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::print, QT_TRANSLATE_NOOP("WzMainWindow", "Print"), "ToolbarPrint.svg", SLOT(filePrint()), QKeySequence::Print},
    {WzWindowActions::printTool, QT_TRANSLATE_NOOP("WzMainWindow", "Print"), "ToolbarPrint.svg", SLOT(filePrint()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::copy, QT_TRANSLATE_NOOP("WzMainWindow", "Copy"), "ToolbarCopy.svg", SLOT(editCopy()), QKeySequence::Copy},
    {WzWindowActions::cut, QT_TRANSLATE_NOOP("WzMainWindow", "Cut"), "ToolbarCut.svg", SLOT(editCut()), QKeySequence::Cut},
    {WzWindowActions::paste, QT_TRANSLATE_NOOP("WzMainWindow", "Paste"), "ToolbarPaste.svg", SLOT(editPaste()), QKeySequence::Paste},
    {WzWindowActions::copyTool, QT_TRANSLATE_NOOP("WzMainWindow", "Copy"), "ToolbarCopy.svg", SLOT(editCopy()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::cutTool, QT_TRANSLATE_NOOP("WzMainWindow", "Cut"), "ToolbarCut.svg", SLOT(editCut()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::pasteTool, QT_TRANSLATE_NOOP("WzMainWindow", "Paste"), "ToolbarPaste.svg", SLOT(editPaste()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::greenTick, nullptr, "GreenTick.svg", SLOT(greenTick()), QKeySequence::UnknownKey, false, "Ctrl+R", nullptr, productGreenTickText},
    {WzWindowActions::greenTickTool, nullptr, "GreenTick.svg", SLOT(greenTick()), QKeySequence::UnknownKey, false, nullptr, nullptr, productGreenTickText | toolBarTwin},
    {WzWindowActions::redCross, QT_TRANSLATE_NOOP("WzMainWindow", "Return without Update"), "RedCross.svg", SLOT(redCross())},
    {WzWindowActions::redCrossTool, QT_TRANSLATE_NOOP("WzMainWindow", "Return without Update"), "RedCross.svg", SLOT(redCross()), QKeySequence::UnknownKey, false, nullptr, nullptr, toolBarTwin},
    {WzWindowActions::connectTo, QT_TRANSLATE_NOOP("WzMainWindow", "Connect to External Program"), "microsoftOfficeWin.svg", SLOT(connectToFile())},
    {WzWindowActions::undo, QT_TRANSLATE_NOOP("WzMainWindow", "&Undo"), "undo.svg", SLOT(editUndo()), QKeySequence::Undo},
    {WzWindowActions::redo, QT_TRANSLATE_NOOP("WzMainWindow", "&Redo"), "redo.svg", SLOT(editRedo()), QKeySequence::Redo},
    {WzWindowActions::onlineHelp, QT_TRANSLATE_NOOP("WzMainWindow", "Read Online Reference &Manual"), nullptr, SLOT(helpOnlineHelp())},
    {WzWindowActions::quickReference, QT_TRANSLATE_NOOP("WzMainWindow", "Read &Quick Reference (PDF)"), nullptr, SLOT(helpReadQuickRef())},
    {WzWindowActions::manageOffice, QT_TRANSLATE_NOOP("WzMainWindow", "Manage Office Integration"), nullptr, SLOT(manageWordIntegration())},
    {WzWindowActions::networkTool, QT_TRANSLATE_NOOP("WzMainWindow", "Windows Network Installation Tool (for Network Admins)"), nullptr, SLOT(windowsNetworkInstallationTool())},
    {WzWindowActions::introVideo, QT_TRANSLATE_NOOP("WzMainWindow", "Introduction To Volqen (Video)"), nullptr, SLOT(showIntroToVolqen())},
    {WzWindowActions::overviewVideo, QT_TRANSLATE_NOOP("WzMainWindow", "%1 Overview (Video)"), nullptr, SLOT(showProductOverview())},
    {WzWindowActions::gettingStarted, QT_TRANSLATE_NOOP("WzMainWindow", "Get Started With %1 (Video)"), nullptr, SLOT(showProductGettingStarted())},
    {WzWindowActions::newUserRurivarur, QT_TRANSLATE_NOOP("WzMainWindow", "Get Started With RurivArur"), nullptr, SLOT(showNewUserRurivarur()), QKeySequence::UnknownKey, false, nullptr, nullptr, bold},
    {WzWindowActions::existingUserRurivarur, QT_TRANSLATE_NOOP("WzMainWindow", "Get Started With RurivArur"), nullptr, SLOT(showExistingUserRurivarur()), QKeySequence::UnknownKey, false, nullptr, nullptr, bold},
    {WzWindowActions::supportFaq, QT_TRANSLATE_NOOP("WzMainWindow", "Support FAQ"), nullptr, SLOT(showSupportFAQ())},
    {WzWindowActions::deployment, QT_TRANSLATE_NOOP("WzMainWindow", "Network Deployment Information"), nullptr, SLOT(showDeploymentInfo())},
    {WzWindowActions::usingEquations, QT_TRANSLATE_NOOP("WzMainWindow", "Using Your Equations (Videos)"), nullptr, SLOT(showUsingEquations())},
    {WzWindowActions::convertWord, QT_TRANSLATE_NOOP("WzMainWindow", "Convert OLE Graphics in Word Document"), nullptr, SLOT(extractFromWordOLEtoDatabase())},
    {WzWindowActions::convertFolder, QT_TRANSLATE_NOOP("WzMainWindow", "Convert OLE Graphics in A Folder"), nullptr, SLOT(extractFromSubdirectoryToDatabase())},
    {WzWindowActions::about, QT_TRANSLATE_NOOP("WzMainWindow", "About %1..."), "ToolbarHelp.svg", SLOT(about())},
    {WzWindowActions::notifications, QT_TRANSLATE_NOOP("WzMainWindow", "View Notifications..."), "notificationIcon.svg", SLOT(viewNotifications())},
    {WzWindowActions::history, QT_TRANSLATE_NOOP("WzMainWindow", "View History..."), "historyIcon.svg", SLOT(viewHistory())},
    {WzWindowActions::sync, QT_TRANSLATE_NOOP("WzMainWindow", "Synchronize recent graphics with cloud"), "graphicCloudSync.svg", SLOT(sync())},
    {WzWindowActions::syncAll, QT_TRANSLATE_NOOP("WzMainWindow", "Synchronize ALL graphics with cloud"), "graphicCloudSync.svg", SLOT(syncAll())},
    {WzWindowActions::publish, QT_TRANSLATE_NOOP("WzMainWindow", "Publish Graphic To Web"), nullptr, SLOT(publishToWeb())},
    {WzWindowActions::cloudUserName, QT_TRANSLATE_NOOP("WzMainWindow", "Cloud User Name..."), nullptr, SLOT(changeCloudUserName())},
    {WzWindowActions::exportDocument, QT_TRANSLATE_NOOP("WzMainWindow", "%1 File"), nullptr, SLOT(fileSaveAsEx()), QKeySequence::UnknownKey, false, nullptr, nullptr, documentFormatData},
    {WzWindowActions::exportSvg, QT_TRANSLATE_NOOP("WzMainWindow", "SVG (Recommended)..."), nullptr, SLOT(fileSaveAsSVG()), QKeySequence::UnknownKey, false, nullptr, "SVG"},
    {WzWindowActions::exportJpg, QT_TRANSLATE_NOOP("WzMainWindow", "JPG (Not recommended)..."), nullptr, SLOT(fileExport()), QKeySequence::UnknownKey, false, nullptr, "JPG"},
    {WzWindowActions::exportPng, QT_TRANSLATE_NOOP("WzMainWindow", "PNG..."), nullptr, SLOT(fileExport()), QKeySequence::UnknownKey, false, nullptr, "PNG"},
    {WzWindowActions::exportBmp, QT_TRANSLATE_NOOP("WzMainWindow", "BMP (Not recommended)..."), nullptr, SLOT(fileExport()), QKeySequence::UnknownKey, false, nullptr, "BMP"},
    {WzWindowActions::exportTif, QT_TRANSLATE_NOOP("WzMainWindow", "TIF (Not recommended)..."), nullptr, SLOT(fileExport()), QKeySequence::UnknownKey, false, nullptr, "TIF"},
    {WzWindowActions::exit, QT_TRANSLATE_NOOP("WzMainWindow", "E&xit"), nullptr, SLOT(wzClose()), QKeySequence::Quit, true},
    {WzWindowActions::selectAll, QT_TRANSLATE_NOOP("WzMainWindow", "Select &All"), nullptr, SLOT(editSelectAll()), QKeySequence::SelectAll},
    {WzWindowActions::preferences, QT_TRANSLATE_NOOP("WzMainWindow", "&Preferences..."), nullptr, SLOT(toolsPreferences()), QKeySequence::Preferences},
    {WzWindowActions::rerunInterview, QT_TRANSLATE_NOOP("WzMainWindow", "&Rerun Initial Preference Selection..."), nullptr, SLOT(rerunInterview())},
};
// clang-format on

// When a menu entry is shown: every condition it names must hold.
enum Condition : unsigned
{
    // With no bits to test, the entry passes under every mask, including the empty one that
    // fillHelpMenu uses.
    always = 0,
    // The window is not in an exchange with another program.
    standAlone = 1,
    // The opposite of standAlone: fillMenus sets exactly one of the two, so an entry naming both
    // would never be shown.
    exchange = 2,
    clipboardEdits = 4,
    graphicCommands = 8,
    // Follows uploadAllowed() at the moment the menus are filled; a later change shows only after
    // they are filled again.
    uploads = 16,
    allTargets = 32,
};

// What fillMenu does with a row. The last two kinds expand to several actions whose number is
// known only at run time, which is why they are not listed one by one.
enum class Item
{
    command,
    separator,
    subMenu,
    // The recent-file commands after a separator that the document manager keeps.
    recentFiles,
    outputTargets,
};

// One row of the menu table. Rows of the same menu appear in table order, and rows of different
// menus do not affect each other.
struct MenuEntry
{
    Menu menu;
    Item item;
    // The command of a command entry, the menu of a sub-menu entry.
    int what;
    // Condition bits that must all be set. There is no way to say "either": a command wanted in
    // two cases gets two rows, as Copy does in the Edit menu.
    unsigned conditions;
};

constexpr MenuEntry command(Menu menu, Command command, unsigned conditions = always)
{
    return {menu, Item::command, command, conditions};
}

// The 0 is only a filler, since fillMenu does not read `what` for a separator.
constexpr MenuEntry separator(Menu menu, unsigned conditions = always)
{
    return {menu, Item::separator, 0, conditions};
}

constexpr MenuEntry subMenu(Menu menu, Menu sub, unsigned conditions = always)
{
    return {menu, Item::subMenu, sub, conditions};
}

// For the kinds that need neither a command nor a sub-menu. The conditions have no default here,
// so each such row states its own.
constexpr MenuEntry item(Menu menu, Item item, unsigned conditions)
{
    return {menu, item, 0, conditions};
}

using W = WzWindowActions;

// Each menu's entries, in order.
const MenuEntry menuTable[] = {
    command(W::saveAsMenu, W::exportDocument),
    separator(W::saveAsMenu),
    command(W::saveAsMenu, W::exportSvg),
    command(W::saveAsMenu, W::exportJpg),
    command(W::saveAsMenu, W::exportPng),
    command(W::saveAsMenu, W::exportBmp),
    command(W::saveAsMenu, W::exportTif),

    command(W::fileMenu, W::newGraphic, standAlone | graphicCommands),
    command(W::fileMenu, W::cloneGraphic, standAlone | graphicCommands),
    command(W::fileMenu, W::newDocument, standAlone),
    command(W::fileMenu, W::open, standAlone),
    command(W::fileMenu, W::close, standAlone),
    command(W::fileMenu, W::save),
    subMenu(W::fileMenu, W::saveAsMenu),
    separator(W::fileMenu, standAlone),
    command(W::fileMenu, W::print, standAlone),
    separator(W::fileMenu, standAlone),
    command(W::fileMenu, W::exportDatabase, standAlone),
    command(W::fileMenu, W::mergeDatabase, standAlone),
    command(W::fileMenu, W::compressWord, standAlone),
    item(W::fileMenu, Item::recentFiles, standAlone),
    separator(W::fileMenu, standAlone),
    command(W::fileMenu, W::exit, standAlone),

    command(W::editMenu, W::undo),
    command(W::editMenu, W::redo),
    separator(W::editMenu),
    command(W::editMenu, W::copy, exchange),
    command(W::editMenu, W::copy, standAlone | clipboardEdits),
    command(W::editMenu, W::greenTick, standAlone),
    command(W::editMenu, W::cut, clipboardEdits),
    command(W::editMenu, W::paste, clipboardEdits),
    command(W::editMenu, W::selectAll),

    command(W::toolsMenu, W::preferences),
    command(W::toolsMenu, W::rerunInterview, standAlone),
    separator(W::toolsMenu, standAlone),
    command(W::toolsMenu, W::notifications, standAlone),
    command(W::toolsMenu, W::history, standAlone),
    command(W::toolsMenu, W::sync, standAlone | uploads),
    command(W::toolsMenu, W::syncAll, standAlone | uploads),
    command(W::toolsMenu, W::publish, standAlone | uploads),
    command(W::toolsMenu, W::cloudUserName, standAlone | uploads),
    separator(W::toolsMenu, standAlone | allTargets),
    item(W::toolsMenu, Item::outputTargets, standAlone | allTargets),

    item(W::connectMenu, Item::outputTargets, standAlone),

    subMenu(W::helpMenu, W::helpNewToMenu),
    subMenu(W::helpMenu, W::helpUsedBeforeMenu),
    separator(W::helpMenu),
    command(W::helpMenu, W::manageOffice),
    command(W::helpMenu, W::supportFaq),
    subMenu(W::helpMenu, W::helpDeployingMenu),
    separator(W::helpMenu),
    command(W::helpMenu, W::quickReference),
    command(W::helpMenu, W::onlineHelp),
    separator(W::helpMenu),
    command(W::helpMenu, W::about),

    command(W::helpNewToMenu, W::introVideo),
    command(W::helpNewToMenu, W::overviewVideo),
    command(W::helpNewToMenu, W::gettingStarted),
    separator(W::helpNewToMenu),
    command(W::helpNewToMenu, W::usingEquations),
    command(W::helpNewToMenu, W::newUserRurivarur),
    separator(W::helpNewToMenu),
    command(W::helpNewToMenu, W::quickReference),
    command(W::helpNewToMenu, W::onlineHelp),

    command(W::helpUsedBeforeMenu, W::usingEquations),
    command(W::helpUsedBeforeMenu, W::existingUserRurivarur),
    separator(W::helpUsedBeforeMenu),
    command(W::helpUsedBeforeMenu, W::quickReference),
    command(W::helpUsedBeforeMenu, W::onlineHelp),

    command(W::helpDeployingMenu, W::deployment),
    command(W::helpDeployingMenu, W::networkTool),
};

// The menus' titles, in the order of the enum; "%1" is the product's display name.
const char *const menuTitles[] = {
    QT_TRANSLATE_NOOP("WzMainWindow", "&Save As"),
    QT_TRANSLATE_NOOP("WzMainWindow", "&File"),
    QT_TRANSLATE_NOOP("WzMainWindow", "&Edit"),
    QT_TRANSLATE_NOOP("WzMainWindow", "&Tools"),
    QT_TRANSLATE_NOOP("WzMainWindow", "&Help"),
    QT_TRANSLATE_NOOP("WzMainWindow", "Connect"),
    QT_TRANSLATE_NOOP("WzMainWindow", "New To %1"),
    QT_TRANSLATE_NOOP("WzMainWindow", "Used %1 Previously"),
    QT_TRANSLATE_NOOP("WzMainWindow", "Deploying Volqen Products"),
};
// Catches a menu added to the enum without a title, but not titles in the wrong order, because
// they are looked up by enum value.
static_assert(std::size(menuTitles) == WzWindowActions::menuCount, "one title per menu");

// Puts the display name in place of "%1". Text without the marker is returned as it is, since
// QString::arg would log a warning for it.
QString withProductName(const QString &text)
{
    return text.contains(QLatin1String("%1")) ? text.arg(productDisplayName()) : text;
}

} // namespace

// Only keeps the two references, so both objects must outlive this one. The action and menu arrays
// hold null until createCommands and createMenus have run.
WzWindowActions::WzWindowActions(WzMainWindow &window, WzDocumentManager &documents)
    : m_window(window)
    , m_documents(documents)
{
}

// Makes an action owned by the window and connects it by slot name. The lookup uses the window's
// run-time class, so it must not run inside the WzMainWindow constructor if product slots are to
// be found: there metaObject() still describes the base class.
QAction *WzWindowActions::makeAction(const QString &text, const QString &icon, const char *slot)
{
    auto *action = new QAction(text, &m_window);
    if (!icon.isEmpty())
        action->setIcon(toolbarIcon(icon));
    // Slots are reached by name, so that a product window may supply one the framework lacks.
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    // Set before the lookup, so a hidden command carries its slot name too. The `slot + 1` above
    // skips the code digit that SLOT() puts in front, which indexOfSlot does not expect.
    action->setProperty("wzSlot", signature);
    // A command this window has nothing behind is not offered.
    if (m_window.metaObject()->indexOfSlot(signature.constData()) < 0) {
        // Listed once per command, not once per slot: without fileExport() the signature would
        // appear four times, for JPG, PNG, BMP and TIF.
        m_unreachedSlots.append(QString::fromLatin1(signature));
        // The action is still returned and stored, so menus can add it without a test for null; it
        // just does not show.
        action->setVisible(false);
    } else
        QObject::connect(action, SIGNAL(triggered()), &m_window, slot);
    return action;
}

// Works through the enum in order, with the target and recent-file commands made at the places the
// enum marks for them. The three ranges include both ends and together cover each command from
// newGraphic to rerunInterview.
void WzWindowActions::createCommands()
{
    createCommandRange(newGraphic, usingEquations);
    createTargetCommands();
    createCommandRange(convertWord, exit);
    createRecentFileCommands();
    createCommandRange(selectAll, rerunInterview);
    // A command in the enum without a row in commandTable would leave null here. The check exists
    // only in builds with assertions on.
    Q_ASSERT(std::find(m_commands.begin(), m_commands.end(), nullptr) == m_commands.end());

    // The last key is joined on outside the translated text, so a translation can change the names
    // of the modifiers but not the key itself.
    auto *crash = new QShortcut(
        QKeySequence(tr("Ctrl+Shift+Alt+", "Cause unhandled exception") + QChar(0x60)), &m_window);
    crash->setContext(Qt::WindowShortcut);
    // Connected directly and not through makeAction, so a window without this slot gets only Qt's
    // run-time warning and no entry in unreachedSlots().
    QObject::connect(crash, SIGNAL(activated()), &m_window, SLOT(crashMe()));
}

// Scans the whole table and makes the rows whose command lies from first to last, both included.
// Rows are made in table order, so the table should follow the enum.
void WzWindowActions::createCommandRange(Command first, Command last)
{
    const QString greenTickText = m_window.productTraits().greenTickText;
    for (const CommandEntry &entry : commandTable) {
        if (entry.command < first || entry.command > last)
            continue;
        // The green-tick rows have no text of their own, so the flag must be tested before tr is
        // reached. The product's text is used as it stands, without the "%1" replacement.
        const QString text = (entry.flags & productGreenTickText) ? greenTickText
                                                                  : withProductName(tr(entry.text));
        const bool twin = entry.flags & toolBarTwin;
        // A twin starts with empty text and receives its wording as a tool tip below, so that a
        // tool bar shows just the icon.
        QAction *action
            = makeAction(twin ? QString() : text, QString::fromLatin1(entry.icon), entry.slot);
        if (twin)
            action->setToolTip(text);
        // The first source that applies wins: all bindings of the standard key, then its first
        // binding, then the literal keys. A row that sets both standardKey and keys would lose the
        // keys.
        if (entry.allBindings)
            action->setShortcuts(entry.standardKey);
        else if (entry.standardKey != QKeySequence::UnknownKey)
            action->setShortcut(entry.standardKey);
        else if (entry.keys)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.keys)));
        if (entry.flags & bold) {
            // font() returns a copy, so the change has to be written back with setFont.
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        // The extension gets an "x" and is put in capitals: "abc" would become "ABCX". It is read
        // once, when the command is made. The other Save As rows carry a fixed format name, which
        // is what tells apart the four that share fileExport().
        if (entry.flags & documentFormatData)
            action->setData((documentExtension() + QLatin1Char('x')).toUpper());
        else if (entry.data)
            action->setData(QString::fromLatin1(entry.data));
        m_commands[entry.command] = action;
    }
}

// Makes one command for each row of the target table, whether listed or not, and appends it even
// when its slot is not found. The list thus stays in step with the table, which targetAction
// relies on.
void WzWindowActions::createTargetCommands()
{
    for (const OutputTargetEntry &entry : outputTargetTable()) {
        // makeAction takes a SLOT() form: the signature with its leading code digit.
        const QByteArray slot = QByteArray("1") + entry.selectSlot;
        QAction *action
            = makeAction(tr(entry.text), QString::fromLatin1(entry.icon), slot.constData());
        // Besides being the hint, this becomes the text of the connect button when the target is
        // the default one.
        action->setToolTip(tr(entry.toolTip));
        m_targetCommands.append(action);
    }
}

// Makes a fixed number of empty commands that share one slot and passes each to the document
// manager with its index. They must exist before fillMenus, which asks the manager for them.
void WzWindowActions::createRecentFileCommands()
{
    for (int i = 0; i < WzDocumentManager::recentFileCount; ++i) {
        QAction *action = makeAction(QString(), QString(), SLOT(openRecentFile()));
        // Hidden even when the slot exists, because there is no file to name yet.
        action->setVisible(false);
        m_documents.setRecentFileAction(i, action);
    }
}

// Finds the row with this code and returns the command at the same position. If two rows had the
// same code, the first would win.
QAction *WzWindowActions::targetAction(int code) const
{
    const auto table = outputTargetTable();
    // Bounded by both lengths, so before createTargetCommands has run the list is empty and the
    // result is null.
    for (qsizetype i = 0; i < m_targetCommands.size() && i < qsizetype(table.size()); ++i)
        if (table[std::size_t(i)].code == code)
            return m_targetCommands.at(i);
    return nullptr;
}

// Takes a QWidget because menus and tool bars both get their addAction from it, so one method
// serves the Tools menu, the Connect menu and the Connect tool bar.
void WzWindowActions::addOutputTargets(QWidget *menuOrBar) const
{
    // A product limited to Office gets that one command whatever its `listed` value; the test
    // below applies only to products with all targets.
    if (!m_window.productTraits().allOutputTargets) {
        menuOrBar->addAction(targetAction(OutputTarget::officeEquation));
        return;
    }
    for (const OutputTargetEntry &entry : outputTargetTable())
        if (entry.listed)
            menuOrBar->addAction(targetAction(entry.code));
}

void WzWindowActions::createMenus()
{
    // Help's three sub-menus are left out because fillMenu makes them. None of these six titles
    // contains "%1", so plain tr is enough.
    for (Menu menu : {saveAsMenu, fileMenu, editMenu, toolsMenu, helpMenu, connectMenu})
        m_menus[menu] = new QMenu(tr(menuTitles[menu]), &m_window);
}

// Gathers the window's state into one bit mask and fills five menus with it. Nothing is cleared
// here, so the entries go after whatever a menu already holds; a refill has to start from emptied
// menus.
void WzWindowActions::fillMenus(bool inExchange, bool withClipboardEdits)
{
    const WzProductTraits &traits = m_window.productTraits();
    // In an exchange the File menu is left with Save and Save As, and the Connect menu gets
    // nothing. Naming the parameter `exchange`, as the header does, would hide the enumerator used
    // on this line.
    unsigned conditions = inExchange ? exchange : standAlone;
    if (withClipboardEdits)
        conditions |= clipboardEdits;
    if (traits.graphicCommandsInFileMenu)
        conditions |= graphicCommands;
    if (uploadAllowed())
        conditions |= uploads;
    if (traits.allOutputTargets)
        conditions |= allTargets;
    for (Menu menu : {saveAsMenu, fileMenu, editMenu, toolsMenu, connectMenu})
        fillMenu(menu, conditions);
}

void WzWindowActions::fillHelpMenu()
{
    // The mask is empty, so a Help entry that named a condition would never appear. The rows of
    // Help and its sub-menus name none.
    fillMenu(helpMenu, always);
}

// Appends to one menu the rows that belong to it and whose conditions hold, in table order. The
// actions and the menu itself must already exist.
void WzWindowActions::fillMenu(Menu menu, unsigned conditions)
{
    QMenu *target = m_menus[menu];
    for (const MenuEntry &entry : menuTable) {
        // Each bit the row names must be in the mask. Copy has two Edit rows, needing 2 and 1 | 4
        // = 5. In an exchange with clipboard edits the mask is 2 | 4 = 6: 6 & 2 is 2, so the first
        // is added, while 6 & 5 is 4 and the second is skipped. Copy thus appears once.
        if (entry.menu != menu || (entry.conditions & conditions) != entry.conditions)
            continue;
        switch (entry.item) {
        case Item::command:
            target->addAction(m_commands[std::size_t(entry.what)]);
            break;
        case Item::separator:
            target->addSeparator();
            break;
        case Item::subMenu:
            // Splits the menus by their place in the enum: those before helpNewToMenu were made by
            // createMenus and are only attached. A new lasting menu must therefore go before it
            // and be added to the list in createMenus.
            if (entry.what < helpNewToMenu)
                target->addMenu(m_menus[std::size_t(entry.what)]);
            else {
                // The help menu's sub-menus are made anew each time it is filled.
                m_menus[entry.what] = target->addMenu(withProductName(tr(menuTitles[entry.what])));
                // Fills the new sub-menu under the same mask. The recursion ends after one level,
                // because no sub-menu has a sub-menu row of its own; a menu that contained itself
                // would never finish.
                fillMenu(Menu(entry.what), conditions);
            }
            break;
        case Item::recentFiles:
            // The separator goes to the manager as well as into the menu, ahead of the file
            // commands it sets off.
            m_documents.setRecentFilesSeparator(target->addSeparator());
            for (QAction *action : m_documents.recentFileActions())
                target->addAction(action);
            break;
        case Item::outputTargets:
            addOutputTargets(target);
            break;
        }
    }
}

// Needs the commands and the connect menu to exist. It can be called again whenever the target
// changes, since each step replaces the earlier value.
void WzWindowActions::showDefaultTarget(int code)
{
    QMenu *connect = m_menus[connectMenu];
    // Office is set first and stays when the code has no command, so an unknown code does not
    // leave the previous target marked as default.
    connect->setDefaultAction(targetAction(OutputTarget::officeEquation));
    if (QAction *chosen = targetAction(code))
        connect->setDefaultAction(chosen);
    QAction *button = m_commands[connectTo];
    button->setMenu(connect);
    // The button has no tool tip of its own, so Qt derives that from this text too and both name
    // the current target.
    button->setText(connect->defaultAction()->toolTip());
}

// Uses the same actions as the menus, so createCommands must have run. The bar belongs to the
// window but is not placed in one of its tool-bar areas here.
void WzWindowActions::createConnectToolBar()
{
    m_connectToolBar = new QToolBar(tr("Connect"), &m_window);
    // The name is fixed while the title is translated: QMainWindow recognises a tool bar by its
    // object name when it saves and restores the layout.
    m_connectToolBar->setObjectName(QStringLiteral("Connect"));
    addOutputTargets(m_connectToolBar);
    // An explicit hide keeps the bar hidden when its parent window is shown.
    m_connectToolBar->hide();
}
