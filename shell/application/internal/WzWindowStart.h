#pragma once

#include "CommandWords.h"

#include <QCoreApplication>

class WzMainWindow;

// What the command line asks of a starting window, around the steps the window takes itself:
// the program's identity and modes, the words that end the program at once (the Word
// integration, examination mode), the account, the networking, the document or exchange file it
// opens first and the state from which it tracks changes. Owned by the window; loading, cleaning
// and leaving go through the window's operations, so that a product's override takes part.
class WzWindowStart
{
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    explicit WzWindowStart(WzMainWindow &window);
    WzWindowStart(const WzWindowStart &) = delete;
    WzWindowStart &operator=(const WzWindowStart &) = delete;

    // Names the program to the settings, leaves examination mode to the settings and reads the
    // command line.
    CommandWords readCommandLine();
    // True when the Word integration word ended the program; otherwise sets the run modes the
    // words ask for.
    bool endedByModeWords(const CommandWords &words);
    // The administrator's settings and the account the services act for.
    void readAccount();
    // True when an examination mode word ended the program, after telling the user.
    bool endedByExamWords(const CommandWords &words);
    void startNetworking();
    // The document or exchange file named on the command line; without one, the exchange files
    // an earlier run left behind go.
    void openFirstDocument(const CommandWords &words);
    // After the window state is restored: the collection's account, the current file (the
    // document the command line opened, or none), the clipboard and the recovery file read, and
    // changes tracked from here on.
    void finish();

private:
    WzMainWindow &m_window;
    bool m_openedDocument = false;
};
