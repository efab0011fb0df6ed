#pragma once

#include <QCoreApplication>

class WzMainWindow;

// The window's frame: its title, where it sits on the screen, what fills its middle, the geometry
// and state it keeps in the settings between runs, its status bar, how it shows at start, and
// whether a close request may go ahead.
// Owned by the window, which keeps the slots and virtual operations of the same names and
// forwards them here; a close in an exchange answers through the window's green tick, so that a
// product's override takes part.
class WzWindowFrame
{
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    explicit WzWindowFrame(WzMainWindow &window);
    WzWindowFrame(const WzWindowFrame &) = delete;
    WzWindowFrame &operator=(const WzWindowFrame &) = delete;

    // Without a document on the command line, the stored geometry and state and a new graphic;
    // with one, the document or the exchange's file.
    void restoreWindowState();
    // Moves a window that reaches past the screen's free area back into it.
    void keepOnScreen();
    void updateWindowTitle();
    // The collection in the window's middle, in a scroll area where the product wants one.
    void setupCentralWidget();
    // The status bar's search box, zoom (where the product wants it there), notification and
    // history buttons, each wired to the window's slot.
    void createStatusBar();
    // Shows the window, or keeps it hidden until the Office add-in touches the silent flag file.
    void showAtStart();
    // Whether a close request may go ahead: asks in RurivArur mode, answers an exchange instead
    // of closing, keeps the geometry and state, and asks about unsaved changes.
    bool acceptClose();

private:
    WzMainWindow &m_window;
};
