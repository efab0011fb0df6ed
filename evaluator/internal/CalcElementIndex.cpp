/*
 * Appends each number to a list and files its position under its double value when it is
 * arithmetic, and under its printed text once a look-up has needed texts. A look-up joins the hits
 * of both maps into one ascending list. Positions are list indexes, so no number may be removed or
 * reordered.
 */
#include "CalcElementIndex.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

void CalcElementIndex::add(const WzCalcNumber &number)
{
    const int position = int(m_numbers.size());
    m_numbers.append(number);
    if (number.isArithmetic()) {
        const double value = number.toDouble();
        // A NaN has no place in the order the multimap relies on, so it is not filed by value.
        if (!std::isnan(value))
            m_byValue.emplace(value, position);
    } else {
        m_hasTexts = true;
    }
    // The texts are built only once, so later additions must file themselves here.
    if (m_textsBuilt)
        m_byText[number.toText()].append(position);
}

void CalcElementIndex::buildTexts()
{
    if (m_textsBuilt)
        return;
    m_textsBuilt = true;
    for (int i = 0; i < m_numbers.size(); ++i)
        m_byText[m_numbers.at(i).toText()].append(i);
}

QList<int> CalcElementIndex::matches(const WzCalcNumber &number)
{
    QList<int> found;
    if (number.isArithmetic()) {
        const double value = number.toDouble();
        if (!std::isnan(value)) {
            auto it = m_byValue.lower_bound(value - numberTolerance);
            const auto end = m_byValue.upper_bound(value + numberTolerance);
            for (; it != end; ++it) {
                // The bounds are rounded sums, so the difference itself decides.
                if (std::abs(it->first - value) <= numberTolerance)
                    found.append(it->second);
            }
        }
    }
    // A text compares by its print with every element, and a number with the texts.
    if (!number.isArithmetic() || m_hasTexts) {
        buildTexts();
        const auto it = m_byText.constFind(number.toText());
        if (it != m_byText.constEnd()) {
            for (const int position : *it) {
                // Two arithmetic numbers that print alike are left to the tolerance.
                if (!number.isArithmetic() || !m_numbers.at(position).isArithmetic())
                    found.append(position);
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool CalcElementIndex::containsMatch(const WzCalcNumber &number)
{
    return !matches(number).isEmpty();
}
