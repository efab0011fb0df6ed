#pragma once

#include "WzCalcNumber.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>

// Finds the elements of a growing list that equal a number as the set operations compare them
// (numbers within the tolerance, anything non-arithmetic by its printed text), without walking
// the whole list for every question: distinct-element and membership passes over long lists
// stay near n log n. Printed texts are only made once a text takes part.
class CalcElementIndex
{
public:
    void add(const WzCalcNumber &number);
    // Positions of the added elements equal to the number, ascending.
    QList<int> matches(const WzCalcNumber &number);
    bool containsMatch(const WzCalcNumber &number);

private:
    void buildTexts();

    QList<WzCalcNumber> m_numbers;
    std::multimap<double, int> m_byValue;
    QHash<QString, QList<int>> m_byText;
    bool m_hasTexts = false;
    bool m_textsBuilt = false;
};
