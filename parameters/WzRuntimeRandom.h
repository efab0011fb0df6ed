#pragma once

// The small 15-bit generator that time series and bivariate data sets draw from. Stored
// definitions were written against the classic C runtime's rand(): a linear congruential
// generator that starts from seed 1 in every run and yields 0 to 32767. This one reproduces that
// sequence exactly on every platform, so a given seed always makes the same data.
class WzRuntimeRandom
{
public:
    static constexpr int maximum = 32767;

    // The process-wide generator; it starts at seed 1, as the runtime's does.
    static WzRuntimeRandom &shared();

    void seed(unsigned int value);
    // The next integer from 0 to 32767.
    int next();

private:
    unsigned int m_state = 1;
};
