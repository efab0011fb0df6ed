#pragma once

#include <functional>

// Ending the program from inside start-up (the command words WORD, EXAMMODE and NOEXAMMODE)
// goes through here, so tests can watch it instead of losing the test process.
using ProcessExit = std::function<void(int code)>;

void exitProcess(int code);
// Replaces the exit; an empty function restores the real one.
void setProcessExit(const ProcessExit &exit);
void resetProcessExit();
