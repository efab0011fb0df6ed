/*
 * Serves random values from one lazily seeded static generator, which reseeding restarts in place.
 */
#include "RandomValues.h"

#include <QRandomGenerator64>

namespace {

QRandomGenerator64 &source()
{
    static QRandomGenerator64 generator = [] {
        QRandomGenerator64 seeded;
        seeded.seed(QRandomGenerator::system()->generate64());
        return seeded;
    }();
    return generator;
}

} // namespace

void seedRandomValues(quint64 seed)
{
    source().seed(seed);
}

void seedRandomValuesFromSystem()
{
    source().seed(QRandomGenerator::system()->generate64());
}

quint64 nextRandomBits()
{
    return source().generate64();
}

double nextRandomUnit()
{
    // Dropping 11 bits leaves 53, which a double holds exactly, so the largest result is 1 - 2^-53
    // and rounding never produces 1.
    return static_cast<double>(nextRandomBits() >> 11) * 0x1.0p-53;
}
