/*
 * Turns typed lengths into hundredths of a millimetre. Parsing splits the text in two: what
 * remains without digits, minus signs and separators picks the unit, and the text without that
 * unit's letters gives the number. The unit chosen by the last parse stays in m_unit and scales
 * later conversions, while a value already stored is not rescaled when the unit changes.
 */
#include "WzMeasurement.h"

#include "NumberText.h"

#include <QStringView>

#include <array>

namespace {

struct UnitSize
{
    int unit;
    double hundredthsMm;
};

constexpr std::array<UnitSize, 9> unitSizes {{
    {WzMeasurement::Millimetre, 100.0},
    {WzMeasurement::Centimetre, 1000.0},
    {WzMeasurement::Point, WzMeasurement::hundredthsMmPerPoint},
    {WzMeasurement::Inch, 2540.0},
    {WzMeasurement::Metre, 100000.0},
    {WzMeasurement::Kilometre, 1e8},
    {WzMeasurement::Foot, 30480.0},
    {WzMeasurement::Yard, 91440.0},
    {WzMeasurement::Mile, 1.609344e8},
}};

// How typed text names a unit, and which letters of the unit are stripped from the number text.
// The letters are stripped case-sensitively on purpose: "12PT" names points but its number text
// "12PT" stays unreadable, which is how such lengths have always been read.
struct TypedUnit
{
    std::array<QStringView, 5> names;
    int unit;
    QStringView letters;
    bool trailingOnly;
};

constexpr std::array<TypedUnit, 6> typedUnits {{
    {{u"mm"}, WzMeasurement::Millimetre, u"m", true},
    {{u"cm"}, WzMeasurement::Centimetre, u"cm", false},
    {{u"m"}, WzMeasurement::Metre, u"m", false},
    {{u"km"}, WzMeasurement::Kilometre, u"km", false},
    {{u"pt"}, WzMeasurement::Point, u"pt", false},
    {{u"'", u"''", u"\"", u"inch", u"in"}, WzMeasurement::Inch, u"inch\"'", false},
}};

QString withoutChars(QString text, QStringView chars)
{
    text.removeIf([chars](QChar c) { return chars.contains(c); });
    return text;
}

const TypedUnit *typedUnitNamed(const QString &unitText)
{
    for (const TypedUnit &typed : typedUnits) {
        for (const QStringView name : typed.names) {
            // Unused name slots are empty views; without this check plain "12", whose unit text is
            // empty, would match the millimetre row instead of taking the default unit.
            if (!name.isEmpty() && unitText == name)
                return &typed;
        }
    }
    return nullptr;
}

} // namespace

WzMeasurement::WzMeasurement() = default;

WzMeasurement::WzMeasurement(int unit, int defaultUnit)
    : m_unit(unit)
    , m_defaultUnit(defaultUnit)
{
}

void WzMeasurement::parse(const QString &text)
{
    QString numberText = text.trimmed();
    numberText.remove(QLatin1Char(' '));
    const QString unitText = withoutChars(numberText, u"0123456789.,-").toLower();

    if (const TypedUnit *typed = typedUnitNamed(unitText)) {
        m_unit = typed->unit;
        // "12mm" loses one "m" per pass and becomes "12", but "mm5" keeps its letters, whereas
        // "cm5" is cut to "5".
        if (typed->trailingOnly) {
            while (numberText.endsWith(typed->letters))
                numberText.chop(typed->letters.size());
        } else {
            numberText = withoutChars(numberText, typed->letters);
        }
    } else {
        // An unknown unit such as "ft" also lands here, and its letters stay in the number text.
        m_unit = m_defaultUnit;
    }
    // m_unit must be set by now, since it picks the factor: "1in" gives 1 x 2540 = 2540, which
    // points() turns into about 72.
    m_value = toHundredthsMm(textToNumber(numberText, false));
}

double WzMeasurement::toHundredthsMm(double number) const
{
    for (const UnitSize &size : unitSizes) {
        if (size.unit == m_unit)
            return number * size.hundredthsMm;
    }
    return 0.0;
}

double WzMeasurement::points() const
{
    return m_value / hundredthsMmPerPoint;
}
