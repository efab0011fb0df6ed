#pragma once

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <array>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class WzDocumentManager;
class WzMainWindow;

// The main window's commands and menus, made from two tables: one row per command (its text,
// icon, shortcut, tool tip and the window slot it calls) and one row per menu entry (the menu,
// the command or separator, and when the entry is shown). Owned by the window. A command
// reaches its slot by name on the window, so a product window's override or a slot only a
// product has takes part; a command whose slot this window lacks is not offered.
class WzWindowActions
{
    // The texts keep the window's translation context, so that a translation made for the
    // window's menus still applies.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    // The framework's commands, in the order they are made. A "tool" command is the tool-bar
    // twin of the one before it: the same icon and slot, its text only as the tool tip.
    enum Command
    {
        newGraphic,
        newGraphicTool,
        cloneGraphic,
        newDocument,
        open,
        exportDatabase,
        compressWord,
        mergeDatabase,
        close,
        save,
        saveTool,
        print,
        printTool,
        copy,
        cut,
        paste,
        copyTool,
        cutTool,
        pasteTool,
        greenTick,
        greenTickTool,
        redCross,
        redCrossTool,
        connectTo,
        undo,
        redo,
        onlineHelp,
        quickReference,
        manageOffice,
        networkTool,
        introVideo,
        overviewVideo,
        gettingStarted,
        newUserRurivarur,
        existingUserRurivarur,
        supportFaq,
        deployment,
        usingEquations,
        // The output target commands are made here, from the output target table.
        convertWord,
        convertFolder,
        about,
        notifications,
        history,
        sync,
        syncAll,
        publish,
        cloudUserName,
        exportDocument,
        exportSvg,
        exportJpg,
        exportPng,
        exportBmp,
        exportTif,
        exit,
        // The recent-file commands are made here and handed to the document manager.
        selectAll,
        preferences,
        rerunInterview,
        commandCount
    };

    enum Menu
    {
        saveAsMenu,
        fileMenu,
        editMenu,
        toolsMenu,
        helpMenu,
        connectMenu,
        helpNewToMenu,
        helpUsedBeforeMenu,
        helpDeployingMenu,
        menuCount
    };

    WzWindowActions(const WzWindowActions &) = delete;
    WzWindowActions(WzMainWindow &window, WzDocumentManager &documents);

    // Makes the framework's commands, the output target and recent-file commands among them.
    void createCommands();
    // Makes a command that calls the window slot named in SLOT() form; hidden, and listed in
    // unreachedSlots(), when the window has no such slot.
    QAction *makeAction(const QString &text, const QString &icon, const char *slot);
    // Makes the menus of the menu bar and the connect menu, and puts them in the menu bar.
    void createMenus();
    // Fills every menu but Help for the window's mode: in an exchange with another program
    // (`exchange`) only what that exchange needs; Cut and Paste only with `clipboardEdits`.
    void fillMenus(bool exchange, bool clipboardEdits);
    void fillHelpMenu();
    // The connect menu and button show the default target (Office when it has no command).
    void showDefaultTarget(int code);
    // The hidden tool bar with a button per output target.
    void createConnectToolBar();

    QAction *action(Command command) const { return m_commands[command]; }
    QMenu *menu(Menu menu) const { return m_menus[menu]; }
    // The command that selects the output target; null for a code without one.
    QAction *targetAction(int code) const;
    // Slot signatures that a command named but the window lacks.
    QStringList unreachedSlots() const { return m_unreachedSlots; }

private:
    void createCommandRange(Command first, Command last);
    void createTargetCommands();
    void createRecentFileCommands();
    void fillMenu(Menu menu, unsigned conditions);
    // The targets the product offers, in the table's order.
    void addOutputTargets(QWidget *menuOrBar) const;

    WzMainWindow &m_window;
    WzDocumentManager &m_documents;
    std::array<QAction *, commandCount> m_commands {};
    std::array<QMenu *, menuCount> m_menus {};
    // One per entry of the output target table, in its order.
    QList<QAction *> m_targetCommands;
    QToolBar *m_connectToolBar = nullptr;
    QStringList m_unreachedSlots;
};
