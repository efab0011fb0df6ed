#pragma once

#include <QStringList>
#include <QtGlobal>

// Number-theory helpers of the evaluator's functions and conditions, the parameter generators'
// rules and the fraction finder. Doubles count as whole within numberTolerance.
namespace IntegerMaths {

bool isWholeNumber(double x);
bool isPerfectSquare(double x);
// Negative values included: -8 is a perfect cube.
bool isPerfectCube(double x);
// a and b whole, a not zero, b / a whole.
bool divides(double a, double b);
// Whole and one of the 78498 primes below 1,000,000.
bool isPrime(double x);
// Whole, above zero and not in the prime table: 1 and everything from 1,000,000 on count.
bool isNonPrime(double x);
// One of the first 1000 primes (2 to 7919).
bool isSmallPrime(unsigned int n);

// The primes below 1,000,000 in ascending order, and the first 1000 of them.
const QList<int> &primesBelowMillion();
const QList<int> &firstThousandPrimes();

int greatestCommonDivisor(int a, int b);
// 1 when either is 0; otherwise |a x b| / gcd, computed exactly in 64 bits.
qint64 leastCommonMultiple(int a, int b);
int countDivisorsBetween(int n, int low, int high);
// The divisors in [low, high], ascending, as number texts.
QStringList divisorTexts(int n, int low, int high);
// Prime factors found among the first 1000 primes, ascending; with `grouped` a run becomes
// "p^k". No factor found gives the single text "1".
QStringList primeFactorTexts(int n, bool grouped);
// which 0: (-b - sqrt(disc)) / 2a, which 1: (-b + sqrt(disc)) / 2a; undefinedNumber for a
// negative discriminant or another `which`.
double quadraticRoot(double a, double b, double c, int which);
int clampInt(int value, int low, int high);
double clampDouble(double value, double low, double high);
// Truncated toward zero.
int divideBy15(int n);
// The value truncated toward zero when an int holds the result; `otherwise` for NaN, infinities
// and values beyond int, whose conversion would be undefined. Read and computed doubles reach an
// int only through here.
int truncatedToInt(double value, int otherwise);

} // namespace IntegerMaths
