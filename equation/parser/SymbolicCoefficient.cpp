/*
 * Builds the coefficient's text from left to right out of the stored parts, starting from an
 * emptied out.
 */
#include "SymbolicCoefficient.h"

#include <utility>

QString symbolFactorText(QString &out, const SymbolicCoefficient &coefficient)
{
    // Only pi and e can stand without a written 1: -1 with pi over 4 gives "-pi/4", while -1 with
    // a gives "-1a".
    const bool constantFactor = coefficient.pi || coefficient.e;
    out.clear();
    if (coefficient.numerator == 1)
        out = constantFactor ? QString() : QStringLiteral("1");
    else if (coefficient.numerator == -1)
        out = constantFactor ? QStringLiteral("-") : QStringLiteral("-1");
    else
        out = QString::number(coefficient.numerator);

    // The letters do not stand in for a numerator of 1: "1a" is what the evaluator reads back.
    const std::pair<bool, const char *> factors[] = {
        {coefficient.pi, "pi"},
        {coefficient.e, "e"},
        {coefficient.a, "a"},
        {coefficient.b, "b"},
        {coefficient.c, "c"},
        {coefficient.d, "d"},
        {coefficient.m, "m"},
    };
    for (const auto &[flagged, name] : factors) {
        if (flagged)
            out += QLatin1String(name);
    }
    // The fraction is not reduced first: 2 over 4 is written "2/4".
    if (coefficient.denominator != 1)
        out += QLatin1Char('/') + QString::number(coefficient.denominator);
    return out;
}
