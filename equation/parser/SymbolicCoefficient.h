#pragma once

#include <QString>
#include <QtGlobal>

// A coefficient such as 3pi/4 or -e: a fraction of whole numbers times the flagged factors.
// The evaluator fills it when it shows animated constants.
struct SymbolicCoefficient
{
    qint64 numerator = 1;
    qint64 denominator = 1;
    bool pi = false;
    bool e = false;
    bool a = false;
    bool b = false;
    bool c = false;
    bool d = false;
    bool m = false;
};

// Writes the coefficient as equation text into out and returns it: the numerator (a lone 1
// is left out before pi or e, a lone -1 becomes "-"), then "pi", "e", "a", "b", "c", "d", "m"
// for the flagged factors, then "/" and the denominator unless that is 1.
QString symbolFactorText(QString &out, const SymbolicCoefficient &coefficient);
