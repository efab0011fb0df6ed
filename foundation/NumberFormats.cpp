/*
 * Turns calculated values into display text, each form through its own function. Digits are
 * written by the NumberText functions, so the decimal mark follows their locale, and the forms
 * here only decide rounding, sign and separators. Words are built by recursion over hundreds and
 * the scale table, while Roman numerals are built by repeated subtraction.
 */
#include "NumberFormats.h"

#include "NumberText.h"

#include <cmath>

namespace {

constexpr char16_t exponentSeparator = 0x2022;
// A quoted colon: the equation language would otherwise read a bare colon as an operator.
const QString clockSeparator = QStringLiteral("\":\"");

constexpr qint64 wordsLimit = 1000000000000LL;

const char *const unitWords[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight",
    "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
    "eighteen", "nineteen"};
const char *const tensWords[]
    = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

struct Scale
{
    qint64 size;
    const char *name;
};
// Largest first: magnitudeWords takes the first scale that fits and leaves the loop.
const Scale scales[] = {{1000000000LL, " billion"}, {1000000LL, " million"}, {1000LL, " thousand"}};

// Step 9 of the words: the last "," before a final part without "and" reads " and".
void joinLastPartWithAnd(QString &text)
{
    // Turns "one thousand, five" into "one thousand and five"; "one thousand, two hundred and
    // three" already has its "and" and stays.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0 || text.indexOf(QLatin1String("and"), comma) >= 0)
        return;
    text.replace(comma, 1, QStringLiteral(" and"));
}

QString magnitudeWords(qint64 n)
{
    QString text;
    if (n >= wordsLimit || n <= 0)
        return text;
    if (n < 20) {
        text = QLatin1String(unitWords[n]);
    } else if (n < 100) {
        text = QLatin1String(tensWords[n / 10]);
        if (n % 10 != 0)
            text += QLatin1Char(' ') + QLatin1String(unitWords[n % 10]);
    } else if (n < 1000) {
        text = magnitudeWords(n / 100) + QLatin1String(" hundred");
        if (n % 100 != 0)
            text += QLatin1String(" and ") + magnitudeWords(n % 100);
    } else {
        for (const Scale &scale : scales) {
            if (n < scale.size)
                continue;
            // Count and remainder are worded by recursion: 12345 becomes "twelve thousand" and
            // "three hundred and forty five". A larger scale or wordsLimit keeps the count under
            // 1000.
            text = magnitudeWords(n / scale.size) + QLatin1String(scale.name);
            if (n % scale.size != 0)
                text += QLatin1String(", ") + magnitudeWords(n % scale.size);
            break;
        }
    }
    joinLastPartWithAnd(text);
    return text;
}

} // namespace

double roundToDecimals(double value, int places)
{
    const double scale = std::pow(10.0, places);
    return std::floor(value * scale + 0.5) / scale;
}

QString scientificText(double value, int places)
{
    // log10 of zero is minus infinity, so zero leaves first.
    if (std::abs(value) == 0.0)
        return QStringLiteral("0");
    const double logarithm = std::log10(std::abs(value));
    const double exponent = std::floor(logarithm);
    // 0.05 has the logarithm -1.301, whose floor is -2; the part left over, 0.699, gives the
    // mantissa 5.
    const double mantissa = roundToDecimals(std::pow(10.0, logarithm - exponent), places);
    QString text;
    if (value < 0)
        text += QLatin1Char('-');
    text += numberToText(mantissa) + QChar(exponentSeparator) + numberToText(exponent);
    return text;
}

QString significantFiguresText(double value, int figures)
{
    const double magnitude = std::abs(value);
    if (magnitude <= numberTolerance)
        return QStringLiteral("0");
    // The decimal places that leave the wanted figures, negative when whole digits must be rounded
    // away. With 2 figures, 0.01234 gives 2 + 1 = 3 places and 1234 gives 2 - 4 = -2.
    const double shift = figures - std::ceil(std::log10(magnitude));
    // Not a number has no figures to count (and no number of places an int could hold).
    if (std::isnan(shift))
        return numberToText(value);
    QString text;
    if (shift < 0) {
        // At a shift of -2 the scale is 0.01: 1234 becomes 12.34, rounds to 12 and returns as
        // 1200.
        const double scale = std::pow(10.0, std::trunc(shift));
        text = numberToText(std::floor(scale * magnitude + 0.5) / scale);
    } else {
        // A finite shift never exceeds a few hundred places; the writer bounds the rest.
        const int places = shift > 1000.0 ? 1000 : static_cast<int>(shift);
        text = numberToFixedText(magnitude, places);
    }
    // The sign returns only now, since log10 needs the magnitude.
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString numberToWords(qint64 value, bool capitalise)
{
    if (value == 0)
        return QStringLiteral("zero");
    QString text;
    if (value < 0) {
        text = QStringLiteral("negative ");
        // Every magnitude from 10^12 on has no words, the most negative value included.
        if (value > -wordsLimit)
            text += magnitudeWords(-value);
    } else {
        text = magnitudeWords(value);
    }
    // The text is empty from 10^12 on, where there is no first character to change.
    if (capitalise && !text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString decimalToClockText(double value, bool withSeconds)
{
    const double hours = std::floor(value);
    const double minutes = (value - hours) * 60.0;
    QString text = numberToText(hours) + clockSeparator;
    if (!withSeconds)
        return text + numberToText(std::round(minutes));
    // 2.5125 leaves 30.75 minutes: 30 whole ones, and 0.75 x 60 = 45 seconds.
    const double wholeMinutes = std::floor(minutes);
    return text + numberToText(wholeMinutes) + clockSeparator
        + numberToText(std::round((minutes - wholeMinutes) * 60.0));
}

QString romanNumeral(qint16 value)
{
    if (value < 1 || value > 3999)
        return numberToText(value);
    // Descending, with the subtractive pairs between the single symbols, so taking the largest
    // that fits is enough: 1994 runs through M, CM, XC, IV.
    static const struct
    {
        int size;
        const char *symbol;
    } numerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString text;
    int rest = value;
    for (const auto &numeral : numerals) {
        while (rest >= numeral.size) {
            text += QLatin1String(numeral.symbol);
            rest -= numeral.size;
        }
    }
    return text;
}
