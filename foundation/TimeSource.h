#pragma once

#include <QDateTime>

#include <functional>

// The wall clock and the blocking sleep used by time stamps and file waits. Both go through
// here so tests can run a fake clock whose sleeps advance it, instead of waiting.
struct TimeSource
{
    std::function<QDateTime()> now;
    std::function<void(unsigned int milliseconds)> sleep;
};

// The current local date and time (with its offset from UTC).
QDateTime currentDateTime();

// The same clock in UTC; cheaper than converting the local time, which asks for the zone.
QDateTime currentDateTimeUtc();

// Current milliseconds since the epoch, from the same clock.
qint64 currentMSecsSinceEpoch();

// Blocks the calling thread for the given milliseconds.
void sleepMs(unsigned int milliseconds);

// Replaces the clock and the sleep; an empty member keeps the system's.
void setTimeSource(const TimeSource &source);

// Back to the system clock and the real sleep.
void resetTimeSource();
