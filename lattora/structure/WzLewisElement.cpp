/*
 * Expands a compact list of element groups into one row per symbol and looks rows up by symbol.
 * Symbols with the same numbers share a group, and the two number lists of a group become flag
 * arrays in each row made from it. The table is built once, on first use, and find returns
 * pointers into it.
 */
#include "WzLewisElement.h"

#include <QStringList>

#include <initializer_list>

namespace {

// Rows that share everything but their symbol.
struct RowGroup
{
    QStringList symbols;
    // An initializer_list doesn't own its numbers, so a group is used only inside buildTable while
    // the groups array exists; the rows keep the flags made from them.
    std::initializer_list<int> valences;
    std::initializer_list<int> charges;
    int valenceElectrons;
    int bondingClass;
    int framework;
};

// Turns a list of numbers into an array indexed by them: {2, 3, 6} for "Cr" sets entries 2, 3 and
// 6 and leaves the rest false.
WzLewisElement::Flags flags(std::initializer_list<int> set)
{
    WzLewisElement::Flags result {};
    // Each number is an index, so every value in the groups must lie within Flags; the largest now
    // is 8.
    for (const int v : set)
        result[v] = true;
    return result;
}

QList<WzLewisElement> buildTable()
{
    // Two blanks, not an empty string: find compares the whole symbol, so the placeholder must be
    // looked up with exactly these.
    const QString blanks = QStringLiteral("  ");
    // The placeholder atom of a count typed without a formula has two blanks as its symbol.
    const RowGroup groups[] = {
        {{"Bz"}, {1, 2, 3, 4, 5, 6}, {}, 6, 0, 2},
        {{"H"}, {1}, {1}, 1, 2, 0},
        {{"He"}, {}, {}, 2, 3, 0},
        {{"Li", "Na", "K", "Rb", "Cs", "Fr"}, {}, {1}, 1, 1, 0},
        {{"Be", "Mg", "Ca", "Zn", "Sr", "Cd", "Ba", "Ra"}, {}, {2}, 2, 1, 0},
        {{"B"}, {3}, {}, 3, 0, 2},
        {{"C", "Si"}, {4}, {}, 4, 0, 2},
        {{"N", "P", "As"}, {3, 5}, {}, 5, 0, 2},
        {{"O"}, {2}, {}, 6, 0, 2},
        {{"F", "R", "R'"}, {1}, {}, 7, 0, 0},
        {{"Ne", "Ar", "Kr", "Rn"}, {}, {}, 8, 3, 0},
        {{"Al", "Ga", "In"}, {}, {3}, 3, 1, 0},
        {{"S", "Se", "Te"}, {2, 4, 6}, {}, 6, 0, 2},
        {{"Cl", "Br", "I"}, {1, 3, 5, 7}, {}, 7, 0, 1},
        {{"Sc", "Y", "La", "Pr", "Nd", "Pm", "Gd", "Dy", "Ho", "Er", "Tm", "Lu", "Ac", "Cf", "Es",
             "Fm", "Lr"},
            {}, {3}, 2, 1, 0},
        {{"Ti", "Zr", "Th"}, {}, {2, 3, 4}, 2, 1, 0},
        {{"V", "Ta"}, {}, {2, 3, 4, 5}, 2, 1, 0},
        {{"Cr"}, {}, {2, 3, 6}, 1, 1, 0},
        {{"Mn"}, {}, {2, 3, 4, 6, 7}, 2, 1, 2},
        {{"Fe"}, {}, {2, 3, 4, 6}, 2, 1, 0},
        {{"Co", "Ni", "Sm", "Eu", "Yb", "Md", "No"}, {}, {2, 3}, 2, 1, 0},
        {{"Cu", "Ag"}, {}, {1, 2}, 1, 1, 0},
        {{"Ge", "Sn", "Pb"}, {}, {2, 4}, 4, 1, 0},
        {{"Nb"}, {}, {2, 3, 4, 5}, 1, 1, 0},
        {{"Mo", "Rh"}, {}, {2, 3, 4, 5, 6}, 1, 1, 0},
        {{"Tc"}, {}, {2, 4, 5, 6, 7}, 2, 1, 0},
        {{"Ru"}, {}, {2, 3, 4, 6, 8}, 1, 1, 0},
        {{"Pd"}, {}, {2, 3, 4}, 0, 1, 0},
        {{"Sb"}, {3}, {3, 5}, 5, 2, 2},
        {{"Xe"}, {2, 4}, {}, 8, 0, 2},
        {{"Ce", "Tb", "Cm", "Bk"}, {}, {3, 4}, 2, 1, 0},
        {{"Hf"}, {}, {4}, 2, 1, 0},
        {{"W", "U"}, {}, {2, 3, 4, 5, 6}, 2, 1, 0},
        {{"Re"}, {}, {2, 4, 6, 7}, 2, 1, 0},
        {{"Os"}, {}, {2, 3, 4, 6, 8}, 2, 1, 0},
        {{"Ir"}, {}, {3, 4}, 17, 1, 0},
        {{"Pt"}, {}, {2, 4}, 1, 1, 0},
        {{"Au"}, {}, {1, 3}, 1, 1, 0},
        {{"Hg"}, {}, {1, 2}, 2, 1, 0},
        {{"Tl"}, {}, {1, 3}, 3, 1, 0},
        {{"Bi"}, {}, {3, 5}, 5, 1, 0},
        {{"Po"}, {}, {2, 4, 6}, 6, 1, 0},
        {{"At"}, {}, {1, 3, 5, 7}, 7, 1, 0},
        {{"Pa"}, {}, {4, 5}, 2, 1, 0},
        {{"Np", "Pu", "Am"}, {}, {3, 4, 5, 6}, 2, 1, 0},
        {{"*"}, {1}, {1}, 1, 3, 0},
        {{blanks}, {}, {}, 0, 3, 0},
    };

    QList<WzLewisElement> rows;
    for (const RowGroup &group : groups) {
        // Every symbol gets a full row of its own; "Li" and "Na" differ only in m_symbol.
        for (const QString &symbol : group.symbols) {
            WzLewisElement row;
            row.m_symbol = symbol;
            row.m_valences = flags(group.valences);
            row.m_valenceElectrons = group.valenceElectrons;
            row.m_framework = group.framework;
            row.m_bondingClass = group.bondingClass;
            row.m_charges = flags(group.charges);
            rows.append(row);
        }
    }
    return rows;
}

} // namespace

const QList<WzLewisElement> &WzLewisElement::table()
{
    static const QList<WzLewisElement> rows = buildTable();
    return rows;
}

// Compares whole symbols with their case, so "CO" doesn't match "Co". The pointer leads into the
// static table, so the caller doesn't own it and must not delete it; null means that no row has
// the symbol.
const WzLewisElement *WzLewisElement::find(const QString &symbol)
{
    for (const WzLewisElement &row : table()) {
        if (row.m_symbol == symbol)
            return &row;
    }
    return nullptr;
}
