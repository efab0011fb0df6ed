#pragma once

#include <functional>

// Hands what the program put on the clipboard over to the system, so it stays after the program
// ends. Windows needs that call; elsewhere the clipboard manager keeps the data, and the flush
// does nothing. Tests replace it to see whether it was asked.
void flushClipboardToSystem();
void setClipboardFlusher(const std::function<void()> &flusher);
void resetClipboardFlusher();
