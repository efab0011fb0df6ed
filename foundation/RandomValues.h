#pragma once

#include <QtGlobal>

// The one source of random values of the process. It is seeded from the system at first use, so
// runs differ; tests (and anything else that needs a repeatable sequence) seed it themselves.

void seedRandomValues(quint64 seed);
void seedRandomValuesFromSystem();
// The next 64 random bits.
quint64 nextRandomBits();
// Uniform in [0, 1): the top 53 bits of the next value times 2^-53.
double nextRandomUnit();
