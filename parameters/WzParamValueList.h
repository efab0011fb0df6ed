#pragma once

#include "WzCalcValue.h"

#include <QList>
#include <QString>

#include <iterator>
#include <vector>

// The possible values of one parameter variable. An arithmetic shuffle lists up to a hundred
// thousand steps (twice as many with their negatives), and making, keeping and printing a full
// value for each of them on every load and regeneration costs far more than the draw itself.
// Such a list keeps its start, its step and the order of its steps instead, and makes a value
// only when one is read; it prints whole-number steps straight from their numbers. Anything that
// changes values, or hands the list out to be changed, turns it into a plain list first, with
// the same values in the same order.
class WzParamValueList
{
public:
    // Reads values by position; each one read from a list of steps is made afresh.
    class ConstIterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = WzCalcValue;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = WzCalcValue;

        ConstIterator(const WzParamValueList *list, qsizetype at)
            : m_list(list)
            , m_at(at)
        {
        }
        WzCalcValue operator*() const { return m_list->at(m_at); }
        ConstIterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const ConstIterator &other) const = default;

    private:
        const WzParamValueList *m_list;
        qsizetype m_at;
    };

    WzParamValueList() = default;
    WzParamValueList &operator=(const QList<WzCalcValue> &values);
    WzParamValueList &operator=(QList<WzCalcValue> &&values);

    // The values of the texts of start + k * step for k = 0 to count in this order, each
    // followed by its negative when asked; no values for a count below 0.
    void setSteps(double start, double step, int count, bool withNegatives);
    bool holdsSteps() const { return m_steps; }

    qsizetype size() const { return m_steps ? m_order.size() : m_values.size(); }
    bool isEmpty() const { return size() == 0; }
    WzCalcValue at(qsizetype i) const;
    WzCalcValue first() const { return at(0); }
    WzCalcValue last() const { return at(size() - 1); }
    ConstIterator begin() const { return ConstIterator(this, 0); }
    ConstIterator end() const { return ConstIterator(this, size()); }

    // Changes: a list of steps becomes a plain list first.
    WzCalcValue &first() { return materialised().first(); }
    WzCalcValue &last() { return materialised().last(); }
    WzCalcValue &operator[](qsizetype i) { return materialised()[i]; }
    void append(const WzCalcValue &value) { materialised().append(value); }
    void append(const QList<WzCalcValue> &values) { materialised().append(values); }
    void reserve(qsizetype count) { materialised().reserve(count); }
    void resize(qsizetype count) { materialised().resize(count); }
    void removeLast() { materialised().removeLast(); }
    // Empty and plain; a plain list keeps its memory for the values that follow.
    void clear();
    void swap(WzParamValueList &other) noexcept;
    // Whether no copy shares the memory that holds the list.
    bool isDetached() const { return m_steps ? m_order.isDetached() : m_values.isDetached(); }

    // The values as a plain list, to be changed in place.
    QList<WzCalcValue> &materialised();
    // The list emptied, as a plain list to be filled.
    QList<WzCalcValue> &cleared();
    // A copy of the values as a plain list.
    QList<WzCalcValue> toList() const;

    // Reorders the values: position i takes the value that was at takenFrom[i], which lists
    // every position once.
    void permute(const std::vector<int> &takenFrom);

    // Whether other is this list's copy and neither changed since: the same values then.
    bool sharesDataWith(const WzParamValueList &other) const;

    // As calcValuesText and calcValuesTexts print the plain list.
    QString text(const QString &separator, bool escapeCommas) const;
    // Appends text(separator, escapeCommas), written into the text's own memory where it can.
    void appendText(QString &text, const QString &separator, bool escapeCommas) const;
    void texts(const QString &plainSeparator, QString &plain, const QString &escapedSeparator,
        QString &escaped) const;

private:
    // The number of the step at position i, negated for a negative.
    double stepNumber(qsizetype i) const
    {
        const qint32 entry = m_order.at(i);
        const int k = m_withNegatives ? entry / 2 : entry;
        const double v = m_start + k * m_step;
        return m_withNegatives && entry % 2 == 1 ? -v : v;
    }
    // The step at i printed as the plain list prints its value, escaped or not; a whole number
    // prints as its own text, without a value being made for it.
    void printStep(qsizetype i, QString &plain, QString &escaped) const;
    // Appends the steps printed with the separator between them when every one of them is a
    // whole number that prints as its own text; false, and the text unchanged, otherwise.
    bool appendWholeSteps(const QString &separator, QString &text) const;

    QList<WzCalcValue> m_values;
    // For steps: per position, the step index k, times two plus one for a negative when the
    // list has negatives.
    QList<qint32> m_order;
    double m_start = 0.0;
    double m_step = 0.0;
    bool m_withNegatives = false;
    bool m_steps = false;
};
