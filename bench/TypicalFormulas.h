#pragma once

#include <QStringList>

// Forty formulas of school molecules and ions, as typed into a structure graphic.
inline QStringList typicalFormulas()
{
    return {"H2O", "CO2", "CH4", "NH3", "HCN", "O2", "N2", "HCl", "EtOH", "CH3OH", "C2H4", "C2H2",
        "H2O2", "NH4", "OH", "H3O", "SO4", "NO3", "CO3", "PO4", "NO2", "SO2", "O3", "CO", "CN",
        "CH3COOH", "HCOOH", "CH3CHO", "Ca(OH)2", "NaCl", "H2SO4", "HNO3", "CH3(CH2)3CH3",
        "CH2CH2CH2CH2CH2CH2", "C6H6", "BzCH3", "CCl4", "SiO4", "ClO3", "MnO4"};
}
