#pragma once

#include <QList>
#include <QString>

#include <array>

// One row of the element Lewis table: the valences and ionic charges an element may take, its
// valence electrons, how it bonds and whether it belongs to a structure's framework. The table
// is fixed; some of its rows are known to differ from the textbook ("Ir" with 17 valence
// electrons, "Mn" as the only framework metal) and stay as they are, since drawings depend on
// them.
struct WzLewisElement
{
    enum BondingClass
    {
        Covalent = 0,
        Metal = 1,
        HydrogenLike = 2,
        Inert = 3,
    };

    // Flag v set: valence v (or charge v) is allowed; index 0 is always clear.
    using Flags = std::array<bool, 9>;

    QString m_symbol;
    Flags m_valences {};
    int m_valenceElectrons = 0;
    // 2 framework atoms that may take multiple bonds, 1 framework ends, 0 terminal atoms.
    int m_framework = 0;
    int m_bondingClass = Inert;
    Flags m_charges {};

    // The rows in lookup order.
    static const QList<WzLewisElement> &table();
    // The first row of the symbol (case-sensitive), or null when the table has none.
    static const WzLewisElement *find(const QString &symbol);
};
