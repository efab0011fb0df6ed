#pragma once

#include <QtGlobal>

#include <ctime>

// Guards against runaway growth measure the processor time the test process spent, not the wall
// clock: a machine busy with other builds stretches the wall clock several times over and would
// fail a guard that only means to catch minutes of quadratic work. Same calls as QElapsedTimer.
class CpuTimer
{
public:
    void start() { m_start = now(); }
    qint64 elapsed() const { return nsecsElapsed() / 1000000; }
    qint64 nsecsElapsed() const { return now() - m_start; }

private:
    static qint64 now()
    {
        timespec spec {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spec);
        return qint64(spec.tv_sec) * 1000000000 + spec.tv_nsec;
    }

    qint64 m_start = now();
};
