/*
 * Holds two fixed tables of bond patterns and splits a row's comma-separated atom and bond texts
 * into lists. A bond entry such as "2S3" refers to zero-based positions in the atom list, so the
 * atoms and the bond indexes must be changed together. Each table is built on its first use and
 * handed out by reference.
 */
#include "WzChemicalTemplate.h"

QStringList WzChemicalTemplate::symbols() const
{
    // Empty parts are kept, so a part's place in the list is the index the bond entries use.
    return m_atoms.split(QLatin1Char(','));
}

QStringList WzChemicalTemplate::bondEntries() const
{
    // Dropping empty parts makes an empty bond text give an empty list, not a list of one empty
    // entry.
    return m_bonds.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// In the "cooh" row, 0D1 and 0S2 join the carbon to both oxygens, and 2S3 hangs the hydrogen on
// the second one.
const QList<WzChemicalTemplate> &WzChemicalTemplate::moleculeTemplates()
{
    // Rows 1 and 14 share the key "ch3": the ethyl group is tried first. Row 18 always wins
    // over row 19, which has the same atoms.
    static const QList<WzChemicalTemplate> rows = {
        {"Cr,Cr,O,O,O,O,O,O,O", 2, "2S0,0D3,0D4,0S5,5S1,1D6,1D7,1S8", "cr2o7"},
        {"C,H,H,C,H,H,H", 0, "0S1,0S2,0S3,3S4,3S5,3S6", "ch3"},
        {"Cr,O,O,O,O", 1, "1S0,0D2,0D3,0S4", "cro4"},
        {"Cl,O,O,O,O", 1, "1S0,0D2,0D3,0D4", "clo4"},
        {"P,O,O,O,O", 1, "1S0,0D2,0S3,0S4", "po4"},
        {"S,S,O,O,O", 2, "2S1,1D0,1D3,1S4", "s2o3"},
        {"S,O,O,O,O", 1, "1S0,0D2,0D3,0S4", "so4"},
        {"Si,O,O,O,O", 1, "1S0,0S2,0S3,0S4", "sio4"},
        {"Mn,O,O,O,O", 1, "1S0,0D2,0D3,0D4", "mno4"},
        {"N,H,H,H,H", 0, "0C1,0S2,0S3,0S4", "nh4"},
        {"C,O,O,H", 0, "0D1,0S2,2S3", "cooh"},
        {"P,O,O,O", 1, "1S0,0S2,0S3", "po3"},
        {"C,O,O,O", 1, "1S0,0S2,0D3", "co3"},
        {"Cl,O,O,O", 1, "1S0,0D2,0D3", "clo3"},
        {"C,H,H,H", 0, "0S1,0S2,0S3", "ch3"},
        {"N,O,O,O", 1, "1S0,0D2,0C3", "no3"},
        {"S,O,O,O", 1, "1S0,0D2,0S3", "so3"},
        {"H,H,H,O", 3, "3C0,3S1,3S2", "h3o"},
        {"N,O,O", 0, "0D1,0C2", "no2"},
        {"N,O,O", 0, "0D1,0D2", "no2+"},
        {"N,H,H", 0, "0S1,0S2", "nh2"},
        {"N,N,N", 0, "0D1,1D2", "n3"},
        {"C,O,H", 0, "0D1,0S2", "coh"},
        {"S,O,O", 0, "0D1,0D2", "so2"},
        {"Cl,O,O", 1, "1S0,0D2", "clo2"},
        {"Be,Cl,Cl", 0, "0S1,0S2", "becl2"},
        {"O,H", 0, "0S1", "oh"},
        {"O,K", 0, "0S1", "ok"},
    };
    return rows;
}

const QList<WzChemicalTemplate> &WzChemicalTemplate::coordinateTemplates()
{
    // The donor comes first in a C entry whatever its index: "bf3nh3" has 4C0, nitrogen at 4
    // giving to boron at 0.
    static const QList<WzChemicalTemplate> rows = {
        {"S,O,O,O,O", 0, "0S1,0D2,0D3,0S4", "so4"},
        {"N,O,O,O", 1, "1S0,0D2,0C3", "no3"},
        {"O,N,O", 0, "0D1,1D2", "no2+"},
        {"N,O,O", 0, "0D1,0C2", "no2"},
        {"B,F,F,F,N,H,H,H", 4, "4C0,4S5,4S6,4S7,0S1,0S2,0S3", "bf3nh3"},
        {"P,O,O,O,O", 0, "0S1,0S2,0S3,0C4", "po4"},
        {"Cl,O,O,O", 0, "0S1,0C2,0C3", "clo3"},
        {"N,N,O", 0, "0T1,1C2", "n2o"},
        {"S,O,O", 0, "0D1,0C2", "so2"},
        {"S,O,O,O", 0, "0C1,0C2,0C3", "so3"},
        {"O,O,O", 0, "0D1,0C2", "o3"},
        {"C,O", 0, "0T1", "co"},
    };
    return rows;
}
