#include "NumberText.h"

#include "EngineMarkers.h"
#include "WzProcessCache.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double piValue = 3.141592653589793;
constexpr double eValue = 2.718281828459045;

// Qt writes every requested place; a double has no more than this many meaningful ones, and the
// bound keeps a wild caller from building megabytes of zeros.
constexpr int maximumDecimals = 340;

bool writesPlainNumbers(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    return locale.zeroDigit() == QLatin1String("0") && locale.negativeSign() == QLatin1String("-")
        && (point == QLatin1String(".") || point == QLatin1String(","));
}

QLocale plainNumberLocale(const QLocale &locale)
{
    return writesPlainNumbers(locale) ? locale : QLocale::c();
}

// The writers keep one locale for the life of the process: the system sets no other default.
const QLocale &writerLocale()
{
    static const QLocale locale = plainNumberLocale(QLocale());
    return locale;
}

int placesFor(int decimals)
{
    if (decimals < 0)
        return 8;
    return std::min(decimals, maximumDecimals);
}

// The writer locale's marks, asked once: each question to the system locale takes a lock and
// several look-ups, and a generator writes thousands of numbers.
struct WriterMarks
{
    QString point;
    QString group;
    // The locale writes a number as the C locale does but for its point and its group
    // separators, which the writer removes; QString::number then writes it without asking the
    // locale anything.
    bool likeC = false;
};

const WriterMarks &writerMarks()
{
    static const WriterMarks marks = [] {
        const QLocale &locale = writerLocale();
        WriterMarks found {locale.decimalPoint(), locale.groupSeparator()};
        found.likeC = found.point.size() == 1 && found.group != found.point;
        return found;
    }();
    return marks;
}

// The text QString::number(value, 'f', places) writes, made without Qt's general formatter,
// which costs several times as much and is what long generated lists spend their time on. Both
// write the correctly rounded decimal of the double. They could part only where the double lies
// exactly halfway between two texts, and a double does so at p places exactly when
// value * 2^(p + 1) is an odd whole number: a value that is whole at that scale is left to Qt.
bool writeFixedQuickly(double value, int places, QString &text)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e15 || places < 0 || places > 17)
        return false;
    const double scaled = std::ldexp(value, places + 1);
    if (scaled == std::trunc(scaled))
        return false;
    // Sign, 15 whole digits, the point and 17 places.
    char digits[40];
    const std::to_chars_result written
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    if (written.ec != std::errc())
        return false;
    text = QString::fromLatin1(digits, written.ptr - digits);
    return true;
}

QString localeText(double value, int places)
{
    const WriterMarks &marks = writerMarks();
    if (marks.likeC) {
        QString text;
        if (!writeFixedQuickly(value, places, text))
            text = QString::number(value, 'f', places);
        if (marks.point != QLatin1String("."))
            text.replace(QLatin1Char('.'), marks.point.at(0));
        return text;
    }
    QString text = writerLocale().toString(value, 'f', places);
    if (!marks.group.isEmpty() && marks.group != marks.point)
        text.remove(marks.group);
    return text;
}

QString formatNumber(double value, int places, bool trimZeros)
{
    QString text = localeText(value, places);
    const QString &point = writerMarks().point;
    if (trimZeros && !point.isEmpty() && text.contains(point)) {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
            --end;
        text.truncate(end);
    }
    {
        qsizetype end = text.size();
        while (end > 0 && point.contains(text.at(end - 1)))
            --end;
        text.truncate(end);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// One side of a fraction: empty counts 1, "-" counts -1, anything else must convert in the C
// locale.
double readPart(QString part, bool &failed)
{
    part.remove(QLatin1Char('('));
    part.remove(QLatin1Char(')'));
    if (part.isEmpty())
        return 1.0;
    if (part == QLatin1String("-"))
        return -1.0;
    bool ok = false;
    const double value = part.toDouble(&ok);
    if (!ok)
        failed = true;
    return value;
}

double readFraction(const QString &text, bool withFactors, bool undefinedOnFailure)
{
    bool failed = text.isEmpty();
    const qsizetype bar = text.indexOf(QLatin1Char('/'));
    const qsizetype numeratorEnd = bar < 0 ? text.size() : bar;

    QString numerator;
    numerator.reserve(numeratorEnd);
    bool timesPi = false;
    bool timesE = false;
    for (qsizetype i = 0; i < numeratorEnd; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(','))
            numerator.append(QLatin1Char('.'));
        else if (withFactors && c == QLatin1Char('e'))
            timesE = true;
        else if (withFactors && c == QLatin1Char('p'))
            timesPi = true;
        else
            numerator.append(c);
    }
    const double top = readPart(numerator, failed);
    const double bottom = bar < 0 ? 1.0 : readPart(text.mid(bar + 1), failed);

    if (failed)
        return undefinedOnFailure ? undefinedNumber : 0.0;
    double factor = 1.0;
    if (timesPi)
        factor *= piValue;
    if (timesE)
        factor *= eValue;
    return factor * top / bottom;
}

// Digits with an optional minus sign, as most stored and generated numbers are, read without the
// copies the general readers make; both readers give these texts the same value. False for any
// other text.
bool readPlainWholeNumber(const QString &text, double &value)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype first = negative ? 1 : 0;
    // Fifteen digits always fit a double exactly.
    if (text.size() <= first || text.size() - first > 15)
        return false;
    qint64 whole = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < u'0' || u > u'9')
            return false;
        whole = whole * 10 + (u - u'0');
    }
    value = negative ? -double(whole) : double(whole);
    return true;
}

// Digits, an optional minus sign and one decimal mark between digits, as generated decimals are:
// read straight from their characters. The mark is taken where the general reader would take
// it (a comma reads as a point there), and from_chars rounds as the general reader does, so
// both give these texts the same value. False for any other text; the length bound keeps the
// value a normal double, whose range the general reader checks.
bool readPlainDecimalNumber(const QString &text, bool dotIsMark, bool commaIsMark, double &value)
{
    constexpr qsizetype longest = 40;
    if (text.size() > longest)
        return false;
    char buffer[longest];
    qsizetype markAt = -1;
    const bool negative = text.startsWith(QLatin1Char('-'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= u'0' && u <= u'9') {
            buffer[i] = char(u);
        } else if (i == 0 && negative) {
            buffer[i] = '-';
        } else if (markAt < 0 && ((u == u'.' && dotIsMark) || (u == u',' && commaIsMark))) {
            markAt = i;
            buffer[i] = '.';
        } else {
            return false;
        }
    }
    const qsizetype firstDigit = negative ? 1 : 0;
    if (markAt <= firstDigit || markAt == text.size() - 1)
        return false;
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), value);
    return error == std::errc() && end == buffer + text.size();
}

} // namespace

QLocale systemNumberLocale()
{
    return plainNumberLocale(QLocale::system());
}

QChar systemDecimalPoint()
{
    // Every reader asks for it, and asking the system locale takes a lock and several look-ups;
    // Qt reads the system locale once at start, so the answer is kept.
    static WzProcessCache<QChar> point([] {
        const QString text = systemNumberLocale().decimalPoint();
        return text.isEmpty() ? QChar(QLatin1Char('.')) : text.at(0);
    });
    return point.value();
}

QChar systemListSeparator()
{
    return systemDecimalPoint() == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';');
}

QString numberToText(double value, int decimals)
{
    // A whole number is its digits in every locale the writer uses, and the evaluator writes
    // mostly whole numerators and denominators: spare them the locale's formatting.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return formatNumber(value, placesFor(decimals), true);
}

QString numberToFixedText(double value, int decimals)
{
    return formatNumber(value, placesFor(decimals), decimals == -1);
}

QString numberToDotText(double value, int decimals)
{
    QString text = numberToText(value, decimals);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString numberToPaddedText(double value, int digits)
{
    if (digits >= 0)
        return numberToFixedText(value, digits);
    // At most 17 zeros are ever added, which bounds the text whatever width is asked for.
    const qsizetype width = -static_cast<qsizetype>(digits);
    const QString text = numberToFixedText(value, 0);
    const qsizetype missing = std::min<qsizetype>(width - text.size(), 17);
    if (missing <= 0)
        return text;
    // The zeros go after a minus sign: "-007", never "00-7".
    const qsizetype at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString result = text;
    result.insert(at, QString(missing, QLatin1Char('0')));
    return result;
}

QString insertDigitGrouping(const QString &text, QChar separator)
{
    if (separator == QChar(0x00A0))
        return text;
    QString result = text;
    qsizetype point = result.indexOf(systemDecimalPoint());
    if (point < 0)
        point = result.size();
    for (qsizetype k = point - 3; k >= 1; k -= 3) {
        if (k == 1 && result.startsWith(QLatin1Char('-')))
            break;
        result.insert(k, separator);
    }
    return result;
}

double textToNumber(const QString &text, bool undefinedOnFailure)
{
    double whole = 0.0;
    if (readPlainWholeNumber(text, whole) || readPlainDecimalNumber(text, true, true, whole))
        return whole;
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == EngineMarker::ValueOpen || u == EngineMarker::ValueClose
            || u == EngineMarker::DataBlockOpen || u == EngineMarker::DataBlockClose || u == u'`')
            continue;
        cleaned.append(c);
    }
    cleaned.replace(QLatin1String("pi"), QLatin1String("p"));
    return readFraction(cleaned, true, undefinedOnFailure);
}

double validatedTextToNumber(const QString &text, bool undefinedOnFailure)
{
    double whole = 0.0;
    if (readPlainWholeNumber(text, whole))
        return whole;
    const QChar point = systemDecimalPoint();
    const QChar separator = systemListSeparator();
    const auto isMark = [point, separator](char16_t mark) {
        return point == QChar(mark) || separator == QChar(mark);
    };
    if (readPlainDecimalNumber(text, isMark(u'.'), isMark(u','), whole))
        return whole;
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == EngineMarker::ValueOpen || u == EngineMarker::ValueClose)
            continue;
        const bool allowed
            = (u >= u'0' && u <= u'9') || u == u'-' || u == u'/' || c == point || c == separator;
        if (!allowed)
            return undefinedOnFailure ? undefinedNumber : 0.0;
        cleaned.append(c);
    }
    return readFraction(cleaned, false, undefinedOnFailure);
}

bool isNumberText(const QString &text)
{
    return validatedTextToNumber(text, true) != undefinedNumber;
}
