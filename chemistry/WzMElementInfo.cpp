/*
 * Converts one comma-separated line into a typed record, each field taken from a fixed column
 * position. The line is split and its columns are counted before the first assignment, so a
 * rejected line cannot leave a half-filled record. After that, small helpers turn the numeric and
 * flag columns into double, int or bool, while text columns are stored as they stand.
 */
#include "WzMElementInfo.h"

#include "ChemistryLogging.h"
#include "IntegerMaths.h"
#include "NumberText.h"

#include <QStringList>

#include <climits>

namespace {

double numberColumn(const QString &text)
{
    return textToNumber(text, true);
}

// The undefined-number marker of an empty column does not fit an int; such a column, like any
// other value out of range, reads as the smallest int.
int intColumn(const QString &text)
{
    return IntegerMaths::truncatedToInt(textToNumber(text, true), INT_MIN);
}

bool flagColumn(const QString &text)
{
    // The match is exact and case-sensitive, so an empty column reads as false, and so would
    // "Yes".
    return text == QLatin1String("yes");
}

} // namespace

bool WzMElementInfo::fromCsv(const QString &line)
{
    // Empty parts must be kept because fields are found by position: dropping one would shift
    // every later column. A line that ends in a comma still yields a last, empty part. Quotes have
    // no special meaning here, so a comma inside a name would count as a column break and make the
    // line fail the size test.
    const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != columnCount) {
        qCDebug(wzChemistry) << "FAIL";
        return false;
    }
    // The indexes follow the column order of the table lines. A column inserted in the middle
    // means renumbering every index after it and raising columnCount to match.
    atomicNumber = intColumn(parts[0]);
    name = parts[1];
    symbol = parts[2];
    atomicMass = numberColumn(parts[3]);
    neutrons = intColumn(parts[4]);
    protons = intColumn(parts[5]);
    electrons = intColumn(parts[6]);
    period = intColumn(parts[7]);
    group = intColumn(parts[8]);
    phase = parts[9];
    radioactive = flagColumn(parts[10]);
    natural = flagColumn(parts[11]);
    metal = flagColumn(parts[12]);
    nonmetal = flagColumn(parts[13]);
    metalloid = flagColumn(parts[14]);
    type = parts[15];
    atomicRadius = numberColumn(parts[16]);
    electronegativity = numberColumn(parts[17]);
    firstIonisationEnergy = numberColumn(parts[18]);
    density = numberColumn(parts[19]);
    meltingPoint = numberColumn(parts[20]);
    boilingPoint = numberColumn(parts[21]);
    isotopeCount = intColumn(parts[22]);
    discoverer = parts[23];
    yearOfDiscovery = intColumn(parts[24]);
    specificHeat = numberColumn(parts[25]);
    shellCount = intColumn(parts[26]);
    valenceElectrons = intColumn(parts[27]);
    return true;
}
