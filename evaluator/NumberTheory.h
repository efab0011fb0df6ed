#pragma once

#include <QString>
#include <QtGlobal>

// Whole-number functions of the evaluator's number-theory opcodes that the foundation's prime
// table cannot answer: factorials up to the end of the double range, combinations and
// permutations that never divide overflowed factorials, primality of any 64-bit number, and
// prime factor texts with factors of any size. The global parameters use the factorial too.
namespace NumberTheory {

// n! for 0 <= n <= 170; undefinedNumber for a negative n and for n from 171 on, whose factorial
// no double holds.
double factorial(int n);
// n C r and n P r of the whole parts of n and r, with 0 <= r <= n; undefinedNumber when the
// result is beyond the double range. At most about 1100 multiplications, however large n is.
double combinations(double n, double r);
double permutations(double n, double r);

// Deterministic for every 64-bit number.
bool isPrime(quint64 n);
// A whole number (within the evaluator's tolerance) that is prime.
bool isPrimeValue(double x);

// The prime factors of n ascending, joined by "*"; grouped, a repeated factor is written once
// as "p^k". "1" when n is below 2.
QString primeFactorText(int n, bool grouped);

} // namespace NumberTheory
