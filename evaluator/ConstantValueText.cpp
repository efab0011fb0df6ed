/*
 * Turns number text, which may hold a fraction, pi, e and the letters a, b, c, d and m, into a
 * double, a whole-number fraction or a kind code, and computes a constant's text after a number of
 * steps. Marker characters are removed first; the text is then split at its first slash into
 * numerator, denominator and factor flags, and both the double reader and the fraction reader
 * build on that split. A double without a finite value is reported as undefinedNumber.
 */
#include "ConstantValueText.h"

#include "NumberText.h"
#include "WzConstant.h"
#include "WzConstantSet.h"
#include "WzNumberText.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

// The last of these, U+2024, looks like a full stop but is a different character, so real decimal
// points survive the removal.
constexpr char16_t numberMarkers[] = {u'\u251C', u'\u2524', u'\u2552', u'\u2555', u'\u2024'};

void removeNumberMarkers(QString &text)
{
    text.removeIf([](QChar ch) {
        for (char16_t marker : numberMarkers) {
            if (ch == QChar(marker))
                return true;
        }
        return false;
    });
}

// ASCII digits only. QChar::isDigit would also accept digits of other scripts, which
// std::from_chars cannot read.
bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// An "e" that stands between a number's digits and an exponent's digits.
bool isExponentMark(const QString &text, qsizetype i)
{
    if (i == 0 || (!isDigit(text.at(i - 1)) && text.at(i - 1) != QLatin1Char('.')))
        return false;
    // One sign may stand before the exponent's digits. In 2e3 and 2.e-3 the letter is an exponent
    // mark; in 2e, e3 and 2e+ it is the factor e.
    qsizetype next = i + 1;
    if (next < text.size()
        && (text.at(next) == QLatin1Char('-') || text.at(next) == QLatin1Char('+')))
        ++next;
    return next < text.size() && isDigit(text.at(next));
}

struct NumberTextParts
{
    QString numerator;
    QString denominator;
    SymbolicCoefficient factors;
};

// 3pi/4 gives numerator 3, denominator 4 and the pi flag. Factors are looked for only before the
// slash; the rest becomes the denominator unchanged.
NumberTextParts splitNumberText(const QString &text)
{
    NumberTextParts parts;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const qsizetype end = slash < 0 ? text.size() : slash;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar ch = text.at(i);
        switch (ch.unicode()) {
        case u'p':
            parts.factors.pi = true;
            ++i; // "pi" is one factor
            break;
        case u'e':
            if (isExponentMark(text, i))
                parts.numerator += ch;
            else
                parts.factors.e = true;
            break;
        case u'a':
            parts.factors.a = true;
            break;
        case u'b':
            parts.factors.b = true;
            break;
        case u'c':
            parts.factors.c = true;
            break;
        case u'd':
            parts.factors.d = true;
            break;
        case u'm':
            parts.factors.m = true;
            break;
        // Signs, brackets and unknown characters are kept, which leaves it to the caller to drop
        // or refuse them.
        default:
            parts.numerator += ch;
        }
    }
    if (slash >= 0)
        parts.denominator = text.mid(slash + 1);
    return parts;
}

// The number at the start of the text, as the C library reads one but in every locale with "."
// as the decimal point; 0 when the text does not start with a number.
double leadingNumber(const QString &text)
{
    // std::from_chars skips neither leading blanks nor a plus sign, so both are passed over by
    // hand.
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    QByteArray latin;
    latin.reserve(text.size() - start);
    for (qsizetype i = start; i < text.size() && text.at(i).unicode() < 0x80; ++i)
        latin.append(char(text.at(i).unicode()));
    const char *begin = latin.constData();
    const char *finish = begin + latin.size();
    if (begin != finish && *begin == '+')
        ++begin;
    const char *digits = begin != finish && *begin == '-' ? begin + 1 : begin;
    // Only digits start a number: no "inf", "nan" or hexadecimal.
    if (digits == finish || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return 0.0;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, finish, value);
    if (error == std::errc::result_out_of_range) {
        // Too small a number is 0 (a negative exponent, or nothing but zeros before the point);
        // too large a one has no value.
        const std::string_view matched(begin, std::size_t(stop - begin));
        // from_chars leaves the value unset when it is out of range, so the text has to tell which
        // way it went. 1e-400 has a negative exponent and gives 0; 1e400 has neither that nor a
        // zero whole part and gives undefinedNumber.
        const std::size_t point = matched.find_first_of(".eE");
        const bool zeroWhole
            = matched.substr(0, point).find_first_not_of("-0") == std::string_view::npos;
        const bool negativeExponent = matched.find("e-") != std::string_view::npos
            || matched.find("E-") != std::string_view::npos;
        return zeroWhole || negativeExponent ? 0.0 : undefinedNumber;
    }
    return stop == begin ? 0.0 : value;
}

// Digits and points after an optional minus, at least one of them: no marker, factor, fraction,
// exponent or comma that numberTextToDouble would read.
bool isPlainDecimal(const QString &text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Empty text and a lone minus must take the long way, where they read as 1 and -1;
    // leadingNumber would give 0 for both.
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!isDigit(ch) && ch != QLatin1Char('.'))
            return false;
    }
    return true;
}

double constantFactor(const WzConstantSet *constants, const SymbolicCoefficient &factors)
{
    // Without a set the letters count as 1, so 3a reads as 3.
    if (!constants)
        return 1.0;
    // The order here must match the set's indexes: a is constant 0 and m is constant 4.
    const bool flagged[] = {factors.a, factors.b, factors.c, factors.d, factors.m};
    double factor = 1.0;
    for (int i = 0; i < 5; ++i) {
        if (flagged[i])
            factor *= textToNumber(constants->constants[i]->value, false);
    }
    return factor;
}

// The 168 primes below 1000.
const std::array<int, 168> &primesBelowThousand()
{
    // Built once, on the first call. The loop stops by count and not at a limit; the 168th prime
    // is 997.
    static const std::array<int, 168> primes = [] {
        std::array<int, 168> list {};
        std::size_t count = 0;
        for (int candidate = 2; count < list.size(); ++candidate) {
            bool prime = true;
            // Testing primes up to the square root is enough, since a composite number has a prime
            // factor no larger than that.
            for (std::size_t i = 0; i < count && list[i] * list[i] <= candidate; ++i)
                prime = prime && candidate % list[i] != 0;
            if (prime)
                list[count++] = candidate;
        }
        return list;
    }();
    return primes;
}

} // namespace

double textToDouble(QString text, const WzConstantSet *constants)
{
    // Nearly every number the compiler reads is plain digits with a point: for those the steps
    // below come to the leading number alone.
    if (isPlainDecimal(text)) {
        const double value = leadingNumber(text);
        return std::isfinite(value) ? value : undefinedNumber;
    }
    // numberTextToDouble knows only lower-case letters and the point, so other spellings are
    // changed first: 2,5PI becomes 2.5pi.
    text = text.toLower();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return numberTextToDouble(text, constants);
}

double numberTextToDouble(QString text, const WzConstantSet *constants)
{
    removeNumberMarkers(text);
    NumberTextParts parts = splitNumberText(text);
    parts.numerator.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    // Text with only factors still has a numerator: pi counts as 1 times pi and -pi as -1 times
    // pi.
    const double numerator = parts.numerator.isEmpty() ? 1.0
        : parts.numerator == QLatin1String("-")        ? -1.0
                                                       : leadingNumber(parts.numerator);
    const double denominator = parts.denominator.isEmpty() ? 1.0 : leadingNumber(parts.denominator);
    // Tested before the arithmetic, which could turn undefinedNumber into an ordinary-looking
    // value.
    if (numerator == undefinedNumber || denominator == undefinedNumber)
        return undefinedNumber;
    double factor = 1.0;
    if (parts.factors.pi)
        factor *= M_PI;
    if (parts.factors.e)
        factor *= M_E;
    factor *= constantFactor(constants, parts.factors);
    const double value = factor * numerator / denominator;
    // A zero denominator ends here too, as its quotient is infinite or not a number.
    return std::isfinite(value) ? value : undefinedNumber;
}

// Returns 0 for text with a foreign character or a second slash, 1 when there is a decimal point
// and 2 otherwise: 3/4 and 2pi give 2, 0.5 gives 1, 1/2/3 gives 0. Only the characters are
// checked, not whether their order makes a number.
int numberTextKind(const QString &original)
{
    QString text = original;
    removeNumberMarkers(text);
    if (text == QLatin1String("0"))
        return 2;
    const QChar localePoint = systemDecimalPoint();
    int slashes = 0;
    bool decimal = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (isDigit(ch) || ch == QLatin1Char('-') || ch == QChar(u'\u07DE')
            || ch == QChar(u'\u00AF'))
            continue;
        if (ch == QLatin1Char('.') || ch == localePoint) {
            decimal = true;
            continue;
        }
        if (ch == QLatin1Char('/')) {
            if (++slashes > 1)
                return 0;
            continue;
        }
        // A p counts only together with its i; alone it falls through to the final 0.
        if (ch == QLatin1Char('p') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('i')) {
            ++i;
            continue;
        }
        if (QStringView(u"eabcdm").contains(ch))
            continue;
        return 0;
    }
    return decimal ? 1 : 2;
}

bool readFractionTerm(const QString &text, SymbolicCoefficient &term)
{
    QString cleaned = text;
    removeNumberMarkers(cleaned);
    const NumberTextParts parts = splitNumberText(cleaned);
    // Whole numbers far below the limits of the term, so that a sum of two products stays exact.
    constexpr double largest = 2147483647.0;
    bool numeratorRead = true;
    bool denominatorRead = true;
    const double numerator = parts.numerator.isEmpty() ? 1.0
        : parts.numerator == QLatin1String("-")        ? -1.0
                                                       : parts.numerator.toDouble(&numeratorRead);
    const double denominator
        = parts.denominator.isEmpty() ? 1.0 : parts.denominator.toDouble(&denominatorRead);
    term = parts.factors;
    // The limit is checked before the cast, because converting a double outside the range of
    // qint64 is undefined. It also leaves room for sums: two products of 2147483647 by itself add
    // up to 9223372028264841218, just below the qint64 maximum.
    term.numerator = numeratorRead && std::abs(numerator) <= largest ? qint64(numerator) : 0;
    term.denominator
        = denominatorRead && std::abs(denominator) <= largest ? qint64(denominator) : 0;
    // The term has been filled in even when this is false, with 0 for a part beyond the limit, so
    // callers must look at the result before using it.
    return std::isfinite(numerator) && std::abs(numerator) <= largest && std::isfinite(denominator)
        && std::abs(denominator) <= largest && term.denominator != 0;
}

void reduceFraction(SymbolicCoefficient &term)
{
    // A zero denominator must not reach the loop: with a zero numerator as well, both would stay
    // divisible for ever.
    if (term.denominator == 1 || term.denominator == 0)
        return;
    // The signs are set aside for the division and put back separately, so -6/-4 becomes -3/-2. A
    // zero numerator is divisible by every prime, which brings 0/12 down to 0/1.
    qint64 n = term.numerator < 0 ? -term.numerator : term.numerator;
    qint64 d = term.denominator < 0 ? -term.denominator : term.denominator;
    // Every prime below 1000 is tried: a common factor above the square root of both numbers
    // (991 in 6937/10901) must cancel too.
    for (const int p : primesBelowThousand()) {
        while (n % p == 0 && d % p == 0) {
            n /= p;
            d /= p;
        }
        if (d == 1)
            break;
    }
    term.numerator = term.numerator < 0 ? -n : n;
    term.denominator = term.denominator < 0 ? -d : d;
}

// Counts from the saved value and not from the current one, so the same number of steps gives the
// same text however often it is asked for. The constant itself is not changed.
QString constantValueText(const WzConstant &constant, int steps)
{
    WzNumberText start;
    start.setText(constant.savedValue);
    WzNumberText step;
    step.setText(constant.delta);
    step.multiply(steps, nullptr);
    start.add(step.text);
    return start.text;
}
