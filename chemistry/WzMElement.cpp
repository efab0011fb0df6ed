/*
 * Turns an atomic number, a count and an optional nucleon prefix into formula text and a molar
 * mass. Symbol and mass are looked up in the shared element table on each call, at row atomic
 * number - 1 and behind a range check. A prefix stored earlier by setNucleonPrefix changes both
 * results: its text goes in front of the symbol, and a positive mass number replaces the atomic
 * mass of the table.
 */
#include "WzMElement.h"

#include "NumberText.h"
#include "WzMElementTable.h"

WzMElement::WzMElement(int atomicNumber)
    : WzMMoleculeComponent(1, true)
    , m_atomicNumber(atomicNumber)
{
}

void WzMElement::setNucleonPrefix(int massNumber, const QString &prefixText)
{
    m_massNumber = massNumber;
    m_prefixText = prefixText;
}

QString WzMElement::formulaText() const
{
    const WzMElementTable &table = WzMElementTable::instance();
    QString text = m_prefixText;
    if (m_atomicNumber >= 1 && m_atomicNumber <= table.rowCount())
        text += table.row(m_atomicNumber - 1).symbol;
    if (m_count > 1)
        text += numberToText(m_count);
    return text;
}

void WzMElement::setBracketed(bool)
{
    m_bracketed = false;
}

// The range test comes first, so an element outside the table weighs 0 even when it has a mass
// number. With count 2 and mass number 14 the result is 28; without a mass number, nitrogen gives
// 2 * 14.007 = 28.014.
double WzMElement::molarMass() const
{
    const WzMElementTable &table = WzMElementTable::instance();
    if (m_atomicNumber < 1 || m_atomicNumber > table.rowCount())
        return 0.0;
    if (m_massNumber > 0)
        return m_count * double(m_massNumber);
    return m_count * table.row(m_atomicNumber - 1).atomicMass;
}

bool WzMElement::equals(const WzMMoleculeComponent &other) const
{
    // This test has to precede the cast: static_cast does no run-time check, and reading
    // m_atomicNumber from another kind of component would be undefined behaviour.
    if (!other.isElement())
        return false;
    return static_cast<const WzMElement &>(other).m_atomicNumber == m_atomicNumber;
}
