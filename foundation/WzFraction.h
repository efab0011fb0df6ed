#pragma once

#include <QtGlobal>

// A decimal shown exactly: as a fraction (0.75 is 3/4), or, failing that, as a fraction times a
// square root (0.7071067812 is 1/2 x sqrt(2)). When found, value = numerator / denominator x
// sqrt(root). The root is kept in 16 bits; a value that would need a larger radicand has no
// exact form.
class WzFraction
{
public:
    explicit WzFraction(double value);

    double value() const { return m_value; }
    bool found() const { return m_found; }
    // The value itself when nothing was found.
    double numerator() const;
    // 1 when nothing was found.
    double denominator() const;
    // 1 unless the form is a surd (and when nothing was found).
    double root() const;

private:
    double m_value = 0.0;
    bool m_found = false;
    int m_numerator = 0;
    int m_denominator = 1;
    qint16 m_root = 1;
};
