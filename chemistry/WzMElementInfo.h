#pragma once

#include <QString>

// One row of the periodic table, filled from one line of comma-separated text. Only the atomic
// number, the symbol and the atomic mass are read by the program; the other columns are shipped
// reference data. An empty numeric column holds the undefined-number marker (double) or the
// smallest int.
class WzMElementInfo
{
public:
    // Number of comma-separated columns in a table line.
    static constexpr int columnCount = 28;

    // Fills every field from a line of exactly columnCount fields; any other line leaves the
    // record unchanged, writes "FAIL" to the debug output and returns false.
    bool fromCsv(const QString &line);

    int atomicNumber = 0;
    QString name;
    QString symbol;
    double atomicMass = 0.0;
    int neutrons = 0;
    int protons = 0;
    int electrons = 0;
    int period = 0;
    int group = 0;
    QString phase; // "gas", "solid", "liq" or "artificial"
    bool radioactive = false;
    bool natural = false;
    bool metal = false;
    bool nonmetal = false;
    bool metalloid = false;
    QString type;
    double atomicRadius = 0.0;
    double electronegativity = 0.0;
    double firstIonisationEnergy = 0.0;
    double density = 0.0;
    double meltingPoint = 0.0;
    double boilingPoint = 0.0;
    int isotopeCount = 0;
    QString discoverer;
    int yearOfDiscovery = 0;
    double specificHeat = 0.0;
    int shellCount = 0;
    int valenceElectrons = 0;
};
