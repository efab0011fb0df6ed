/*
 * Answers clock and sleep requests from one source shared by the whole program, and falls back to
 * Qt for whichever function is empty. Replacing the source affects the calls that follow.
 */
#include "TimeSource.h"

#include <QThread>

namespace {

TimeSource &installedSource()
{
    static TimeSource source;
    return source;
}

} // namespace

QDateTime currentDateTime()
{
    const TimeSource &source = installedSource();
    return source.now ? source.now() : QDateTime::currentDateTime();
}

QDateTime currentDateTimeUtc()
{
    const TimeSource &source = installedSource();
    // A replaced clock also drives the UTC and millisecond readings, so the three stay in step.
    return source.now ? source.now().toUTC() : QDateTime::currentDateTimeUtc();
}

qint64 currentMSecsSinceEpoch()
{
    const TimeSource &source = installedSource();
    return source.now ? source.now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void sleepMs(unsigned int milliseconds)
{
    const TimeSource &source = installedSource();
    if (source.sleep)
        source.sleep(milliseconds);
    else
        QThread::msleep(milliseconds);
}

void setTimeSource(const TimeSource &source)
{
    installedSource() = source;
}

void resetTimeSource()
{
    // Empty functions test false, which sends the calls back to the system.
    installedSource() = TimeSource {};
}
