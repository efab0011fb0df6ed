#include "WzParamValueList.h"

#include "CalcValueLists.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Whole numbers below this size are written as their plain digits (numberToText), and a value
// read from such a text prints as the same text again.
constexpr double plainWholeLimit = 1e15;

bool printsAsOwnText(double number)
{
    return std::abs(number) < plainWholeLimit && number == std::trunc(number);
}

// The count of digits of a whole number below plainWholeLimit, without its sign.
qsizetype digitCount(quint64 number)
{
    qsizetype count = 1;
    for (; number >= 10; number /= 10)
        ++count;
    return count;
}

// Writes the whole number as numberToText would, and moves out past it.
void writeWholeNumber(qint64 number, QChar *&out)
{
    if (number < 0)
        *out++ = QLatin1Char('-');
    char16_t digits[20];
    int count = 0;
    quint64 rest = quint64(number < 0 ? -number : number);
    do {
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    while (count > 0)
        *out++ = QChar(digits[--count]);
}

} // namespace

WzParamValueList &WzParamValueList::operator=(const QList<WzCalcValue> &values)
{
    m_values = values;
    m_order = QList<qint32>();
    m_steps = false;
    return *this;
}

WzParamValueList &WzParamValueList::operator=(QList<WzCalcValue> &&values)
{
    m_values = std::move(values);
    m_order = QList<qint32>();
    m_steps = false;
    return *this;
}

void WzParamValueList::setSteps(double start, double step, int count, bool withNegatives)
{
    // The memory of a plain list goes: the steps need none of it, and a long list holds tens
    // of megabytes.
    m_values = QList<WzCalcValue>();
    m_order = QList<qint32>();
    m_steps = false;
    if (count < 0)
        return;
    const qsizetype size = (qsizetype(count) + 1) * (withNegatives ? 2 : 1);
    m_order.resize(size);
    for (qsizetype i = 0; i < size; ++i)
        m_order[i] = qint32(i);
    m_start = start;
    m_step = step;
    m_withNegatives = withNegatives;
    m_steps = true;
}

WzCalcValue WzParamValueList::at(qsizetype i) const
{
    if (!m_steps)
        return m_values.at(i);
    return WzCalcValue(numberToText(stepNumber(i)));
}

void WzParamValueList::clear()
{
    m_order = QList<qint32>();
    m_steps = false;
    m_values.clear();
}

void WzParamValueList::swap(WzParamValueList &other) noexcept
{
    m_values.swap(other.m_values);
    m_order.swap(other.m_order);
    std::swap(m_start, other.m_start);
    std::swap(m_step, other.m_step);
    std::swap(m_withNegatives, other.m_withNegatives);
    std::swap(m_steps, other.m_steps);
}

QList<WzCalcValue> &WzParamValueList::materialised()
{
    if (m_steps) {
        QList<WzCalcValue> values;
        values.reserve(m_order.size());
        for (qsizetype i = 0; i < m_order.size(); ++i)
            values.append(at(i));
        m_values = std::move(values);
        m_order = QList<qint32>();
        m_steps = false;
    }
    return m_values;
}

QList<WzCalcValue> &WzParamValueList::cleared()
{
    clear();
    return m_values;
}

QList<WzCalcValue> WzParamValueList::toList() const
{
    if (!m_steps)
        return m_values;
    WzParamValueList copy = *this;
    return copy.materialised();
}

void WzParamValueList::permute(const std::vector<int> &takenFrom)
{
    const qsizetype n = size();
    if (m_steps) {
        QList<qint32> order(n);
        for (qsizetype i = 0; i < n; ++i)
            order[i] = m_order.at(takenFrom[size_t(i)]);
        m_order = std::move(order);
        return;
    }
    // Each cycle of the order moves its values one step along it, so that a long list needs no
    // second copy of its values.
    std::vector<bool> placed(size_t(n), false);
    for (qsizetype start = 0; start < n; ++start) {
        if (placed[size_t(start)])
            continue;
        WzCalcValue held = std::move(m_values[start]);
        qsizetype at = start;
        while (takenFrom[size_t(at)] != start) {
            const int from = takenFrom[size_t(at)];
            m_values[at] = std::move(m_values[from]);
            placed[size_t(at)] = true;
            at = from;
        }
        m_values[at] = std::move(held);
        placed[size_t(at)] = true;
    }
}

bool WzParamValueList::sharesDataWith(const WzParamValueList &other) const
{
    if (m_steps != other.m_steps)
        return false;
    if (!m_steps)
        return m_values.constData() == other.m_values.constData()
            && m_values.size() == other.m_values.size();
    return m_order.constData() == other.m_order.constData()
        && m_order.size() == other.m_order.size() && m_start == other.m_start
        && m_step == other.m_step && m_withNegatives == other.m_withNegatives;
}

void WzParamValueList::printStep(qsizetype i, QString &plain, QString &escaped) const
{
    const double number = stepNumber(i);
    if (printsAsOwnText(number)) {
        plain = numberToText(number);
        escaped = plain;
        return;
    }
    calcValuesTexts(QList<WzCalcValue> {at(i)}, QString(), plain, QString(), escaped);
}

bool WzParamValueList::appendWholeSteps(const QString &separator, QString &text) const
{
    const qsizetype n = m_order.size();
    double largest = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const double number = stepNumber(i);
        if (!printsAsOwnText(number))
            return false;
        largest = std::max(largest, std::abs(number));
    }
    // Room for the longest step with a sign at every position, so that a list of a hundred
    // thousand steps is written once into memory that is touched once; what is left over is
    // cut off.
    const qsizetype longest = digitCount(quint64(largest)) + 1;
    const qsizetype before = text.size();
    const qsizetype room = n * longest + (n > 0 ? (n - 1) * separator.size() : 0);
    text.reserve(before + room + 1);
    text.resize(before + room);
    QChar *const start = text.data() + before;
    QChar *out = start;
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0) {
            std::copy(separator.cbegin(), separator.cend(), out);
            out += separator.size();
        }
        writeWholeNumber(qint64(stepNumber(i)), out);
    }
    text.resize(before + (out - start));
    return true;
}

QString WzParamValueList::text(const QString &separator, bool escapeCommas) const
{
    if (!m_steps)
        return calcValuesText(m_values, separator, escapeCommas);
    QString text;
    if (appendWholeSteps(separator, text))
        return text;
    QString plain;
    QString escaped;
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        printStep(i, plain, escaped);
        if (i > 0)
            text += separator;
        text += escapeCommas ? escaped : plain;
    }
    return text;
}

void WzParamValueList::appendText(QString &text, const QString &separator, bool escapeCommas) const
{
    if (!m_steps || !appendWholeSteps(separator, text))
        text += this->text(separator, escapeCommas);
}

void WzParamValueList::texts(const QString &plainSeparator, QString &plain,
    const QString &escapedSeparator, QString &escaped) const
{
    if (!m_steps) {
        calcValuesTexts(m_values, plainSeparator, plain, escapedSeparator, escaped);
        return;
    }
    // Whole numbers have no comma to escape.
    plain.clear();
    escaped.clear();
    if (appendWholeSteps(plainSeparator, plain) && appendWholeSteps(escapedSeparator, escaped))
        return;
    plain.clear();
    escaped.clear();
    QString plainItem;
    QString escapedItem;
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        printStep(i, plainItem, escapedItem);
        if (i > 0) {
            plain += plainSeparator;
            escaped += escapedSeparator;
        }
        plain += plainItem;
        escaped += escapedItem;
    }
}
