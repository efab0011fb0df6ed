#pragma once

#include <QString>

// Random draws of the global-parameter generators and the random codes that name parameter
// records. Every draw takes fresh uniform values from the process's one generator
// (RandomValues.h), so seeding that generator makes a sequence of draws repeatable.
class WzRandom
{
public:
    // True with probability p.
    bool chance(double p) const;
    // Each of low..high equally likely, both bounds included (the order is not checked).
    int uniformInt(int low, int high) const;
    // Successes in n trials of probability p; 0 when n < 1.
    int binomial(int n, double p) const;
    double exponential(double mean) const;
    // Failures before the first success, given the probability of failure q. A q of 1 or more
    // never succeeds and gives -1; a q of 0 or less always succeeds at once.
    int geometric(double q) const;
    // Successes among `draws` taken without replacement; 0 when draws < 1.
    int hypergeometric(int draws, int successes, int population) const;
    // Trials needed for n successes of probability p; 0 when n < 1, -1 when p gives no
    // success in reasonable time (p of 0 or less, or the trial limit reached).
    int negativeBinomial(int n, double p) const;
    double normal(double mean, double standardDeviation) const;
    // -1 when the mean is not above 0 (or too large to count out).
    int poisson(double mean) const;
    // n characters of a 32-character alphabet without 0, 1, I and O, or of 55 characters with
    // lower-case letters; empty when n < 1.
    QString codeText(int n, bool withLowerCase) const;
};
