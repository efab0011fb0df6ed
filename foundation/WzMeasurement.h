#pragma once

#include <QString>

// A length typed with a unit ("12pt", "3 cm", "1''"), kept in hundredths of a millimetre.
// Feet, yards and miles exist as conversion units only: typed text never selects them.
class WzMeasurement
{
public:
    enum Unit
    {
        Millimetre = 1,
        Centimetre = 2,
        Point = 3,
        Inch = 4,
        NoUnit = 5,
        Metre = 6,
        Kilometre = 7,
        Foot = 8,
        Yard = 9,
        Mile = 10,
    };

    // Size of one point in hundredths of a millimetre, as stored lengths have always used it.
    static constexpr double hundredthsMmPerPoint = 35.2777777777;

    WzMeasurement();
    WzMeasurement(int unit, int defaultUnit);

    // Reads a typed length; text without a known unit takes the default unit, an unreadable
    // number gives 0.
    void parse(const QString &text);

    // number x the size of the current unit; 0 for NoUnit and codes outside the unit table.
    double toHundredthsMm(double number) const;
    double points() const;

    double value() const { return m_value; }
    void setValue(double hundredthsMm) { m_value = hundredthsMm; }
    int unit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }
    int defaultUnit() const { return m_defaultUnit; }
    void setDefaultUnit(int unit) { m_defaultUnit = unit; }

private:
    double m_value = 0.0;
    int m_unit = Millimetre;
    int m_defaultUnit = Millimetre;
};
