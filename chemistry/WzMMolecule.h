#pragma once

#include "WzMMoleculeComponent.h"

#include <QString>

#include <memory>
#include <vector>

// One chemical species as typed (2H2O, Ca(OH)2, SO42-, CuSO4(aq)), read through the
// chemical-text typesetter into a tree of elements and bracketed groups. It gives the formula
// text, molar mass, charge and ion name that the evaluator's chemistry functions show, and forms
// the ionic compound of two ions.
class WzMMolecule : public WzMMoleculeComponent
{
public:
    // Longest species text that is read; longer text is not a species and leaves the molecule
    // invalid rather than keeping the typesetter busy.
    static constexpr int maximumTextLength = 1024;
    // Deepest nesting of bracketed groups that is read; real formulas stay far below it.
    static constexpr int maximumGroupDepth = 16;

    WzMMolecule();

    // Fills the molecule from one typed species; with withIonName a charged species looks its
    // name up in the ion-name table. Returns whether the formula was read; an empty text returns
    // false and changes nothing.
    bool setFromText(const QString &text, bool withIonName);
    // Builds the components from formula characters: element symbols in capitals, counts of any
    // length, groups in round or square brackets that may nest, and beyond the typed forms the
    // typesetter gives, nucleon prefixes ("{14,6}C") and hydrate parts after a dot
    // ("CuSO4.5H2O").
    void parseFormula(const QString &formula);

    int componentCount() const override { return int(m_components.size()); }
    const WzMMoleculeComponent *component(int index) const;
    // Formula without charge and state; a bracketed group with a count above 1 is written in
    // brackets, a whole species with its coefficient in front.
    virtual QString bracketedFormulaText() const;
    QString formulaText() const override;
    void setBracketed(bool value) override { m_bracketed = value; }
    double molarMass() const override;
    bool testIons() const override;
    bool findIon(const QString &ionText) const override;
    // Molecules are equal when they hold the very same component objects in the same order.
    bool equals(const WzMMoleculeComponent &other) const override;

    int charge() const { return m_charge; }
    // The charge as written after a formula: "", "+", "-", "2+", "3-".
    QString chargeText() const;
    QString stateText() const { return m_stateText; }
    QString ionName() const { return m_ionName; }
    bool valid() const { return m_valid; }

    // The formula of the ionic compound of two ions, cation first (Ca2+ and Cl- give CaCl2);
    // texts that are not a cation and an anion come back joined unchanged.
    static QString formIonicCompound(const QString &first, const QString &second);
    // How many units of the first species one formula unit holds (Al3+ and SO42- give 2);
    // 0 when the first species has no charge.
    static int cationsPerFormulaUnit(const QString &first, const QString &second);

private:
    bool bracketsNeeded() const;
    // Reads one hydrate part ("5H2O" after the dot) from `from` up to the next dot.
    qsizetype parseHydrate(const QString &formula, qsizetype from);
    // The search of findIon with the ion read once, through this molecule and its groups.
    bool containsIon(const WzMMolecule &ion, const QString &ionText) const;

    // A hydrate part of its parent, written after a dot with its count in front.
    bool m_hydrate = false;
    // A group typed in square brackets, a complex: written with them whatever its count.
    bool m_square = false;
    // How many groups and hydrate parts this one is nested in.
    int m_depth = 0;
    std::vector<std::unique_ptr<WzMMoleculeComponent>> m_components;
    int m_charge = 0;
    QString m_stateText;
    QString m_ionName;
    bool m_valid = false;
};
