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

QString withoutChars(QString text, QStringView chars)
{
    text.removeIf([chars](QChar c) { return chars.contains(c); });
    return text;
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

    // The letters are stripped case-sensitively on purpose: "12PT" names points but its number
    // text "12PT" stays unreadable, which is how such lengths have always been read.
    if (unitText == u"mm") {
        m_unit = Millimetre;
        while (numberText.endsWith(QLatin1Char('m')))
            numberText.chop(1);
    } else if (unitText == u"cm") {
        m_unit = Centimetre;
        numberText = withoutChars(numberText, u"cm");
    } else if (unitText == u"m") {
        m_unit = Metre;
        numberText = withoutChars(numberText, u"m");
    } else if (unitText == u"km") {
        m_unit = Kilometre;
        numberText = withoutChars(numberText, u"km");
    } else if (unitText == u"pt") {
        m_unit = Point;
        numberText = withoutChars(numberText, u"pt");
    } else if (unitText == u"'" || unitText == u"''" || unitText == u"\"" || unitText == u"inch"
        || unitText == u"in") {
        m_unit = Inch;
        numberText = withoutChars(numberText, u"inch\"'");
    } else {
        m_unit = m_defaultUnit;
    }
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
