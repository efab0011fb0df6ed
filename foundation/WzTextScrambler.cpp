/*
 * Scrambles and restores text by finding each character in one alphabet and writing out a
 * character of the other. Both directions build a fresh ShiftQueue from the key and keep a running
 * total of shifts and cipher-alphabet positions, which must match at every character. The two
 * alphabets hold the same 91 characters in different orders.
 */
#include "WzTextScrambler.h"

#include "RandomValues.h"

#include <QList>

#include <cmath>

namespace {

constexpr int kAlphabetSize = 91;

// Brings a position into 0 to 90.
int wrapPosition(qint64 position)
{
    // A negative remainder stays negative in C++, hence the second step: -2 becomes 89.
    return int(((position % kAlphabetSize) + kAlphabetSize) % kAlphabetSize);
}

} // namespace

// The key as a queue of real values whose front moves to the back, one step larger, each time
// a shift is taken.
class WzTextScrambler::ShiftQueue
{
public:
    ShiftQueue(const WzTextScrambler &scrambler, const QString &key)
        : m_step(scrambler.m_step)
        , m_modulus(scrambler.m_modulus)
    {
        // Key length first and position sum last, so even an empty key queues two values; a key
        // character outside the alphabet counts as -1.
        m_values.append(key.size());
        double sum = 0;
        for (const QChar c : key) {
            const double position = scrambler.m_plainAlphabet.indexOf(c);
            m_values.append(position);
            sum += position;
        }
        m_values.append(sum);
    }

    double nextShift()
    {
        const double value = m_values.takeFirst() + m_step;
        m_values.append(value);
        const auto whole = qint64(std::floor(value));
        // Only the returned value is negated, not the queued one. Key "A" queues 1, 31, 31 and
        // yields 2.37, 32.37, 32.37, then -3.74.
        return whole % m_modulus == 0 ? -value : value;
    }

private:
    QList<double> m_values;
    double m_step;
    int m_modulus;
};

WzTextScrambler::WzTextScrambler()
    : m_plainAlphabet(QStringLiteral(
        " !#$%&()*+,-./"
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_abcdefghijklmnopqrstuvwxyz{|}~"))
    , m_cipherAlphabet(QStringLiteral("uy}aOh~X;f?9j+]t*Io@2R1nUHw^:4cYM7lrZWzFVNPJ0Lq|)=<SGg(D$k,"
                                      "BK[#3C{ mxdve.Tp!_-&QbEi>5A8s6%/"))
    , m_step(1.37)
    , m_modulus(3)
{
}

QString WzTextScrambler::scramble(const QString &key, const QString &text) const
{
    ShiftQueue shifts(*this, key);
    double accumulated = 0;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const qsizetype position = m_cipherAlphabet.indexOf(c);
        if (position < 0) {
            result.append(c);
            continue;
        }
        // Characters passed through take no shift in either direction. With key "A", "u" at
        // position 0 has total 2.37, rounded to 2, and wraps to 89, "}".
        accumulated += shifts.nextShift();
        const qint64 rounded = std::llround(accumulated);
        result.append(m_plainAlphabet.at(wrapPosition(position - rounded)));
        accumulated += double(position);
    }
    // Trailing blanks are kept: dropping them would lose the characters they stand for.
    return result;
}

QString WzTextScrambler::unscramble(const QString &key, const QString &scrambled) const
{
    ShiftQueue shifts(*this, key);
    double accumulated = 0;
    QString result;
    result.reserve(scrambled.size());
    for (const QChar c : scrambled) {
        const qsizetype position = m_plainAlphabet.indexOf(c);
        if (position < 0) {
            result.append(c);
            continue;
        }
        const double shifted = shifts.nextShift() + accumulated;
        const int plainPosition = wrapPosition(std::llround(shifted) + position);
        // Adds the recovered position, as scramble did, so both totals round alike for the next
        // character.
        accumulated = plainPosition + shifted;
        result.append(m_cipherAlphabet.at(plainPosition));
    }
    return result;
}

QString WzTextScrambler::randomText(int count) const
{
    QString text;
    if (count < 1)
        return text;
    text.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The process's one generator, so a seeded run draws the same filler.
        const quint32 low = quint32(nextRandomBits());
        // The unsigned remainder is already a valid index.
        text.append(m_plainAlphabet.at(int(low % quint32(m_plainAlphabet.size()))));
    }
    return text;
}
