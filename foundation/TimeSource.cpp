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

qint64 currentMSecsSinceEpoch()
{
    return currentDateTime().toMSecsSinceEpoch();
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
    installedSource() = TimeSource {};
}
