#pragma once

#include "WzMMoleculeComponent.h"

// One element of a formula with its subscript, by its row in the element table.
class WzMElement : public WzMMoleculeComponent
{
public:
    explicit WzMElement(int atomicNumber);

    int atomicNumber() const { return m_atomicNumber; }
    // A nuclide written with its nucleon prefix ("{14,6}C"): the mass number stands for the
    // atomic mass, and the prefix is written back in front of the symbol.
    void setNucleonPrefix(int massNumber, const QString &prefixText);
    int massNumber() const { return m_massNumber; }

    int componentCount() const override { return 1; }
    // The symbol, then the count when it is above 1; an atomic number outside the table gives
    // an empty symbol.
    QString formulaText() const override;
    // An element is never bracketed, whatever it is given.
    void setBracketed(bool value) override;
    double molarMass() const override;
    bool testIons() const override { return false; }
    bool findIon(const QString &) const override { return false; }
    // Elements are equal when their atomic numbers are; counts are not compared.
    bool equals(const WzMMoleculeComponent &other) const override;

private:
    int m_atomicNumber = 0;
    int m_massNumber = 0;
    QString m_prefixText;
};
