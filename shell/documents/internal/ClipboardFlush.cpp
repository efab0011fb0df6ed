/*
 * Holds one replaceable flush function in a static; while none is set, flushing the clipboard does
 * nothing.
 */
#include "ClipboardFlush.h"

namespace {

std::function<void()> &current()
{
    static std::function<void()> flusher;
    return flusher;
}

} // namespace

void flushClipboardToSystem()
{
    if (current())
        current()();
}

void setClipboardFlusher(const std::function<void()> &flusher)
{
    current() = flusher;
}

void resetClipboardFlusher()
{
    current() = nullptr;
}
