#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The tables that the symbol passes read: the element symbols of the three symbol sets, in the
// order that breaks ties, and the ions whose digit is a charge.
namespace ChemSymbolTables {

// One symbol set: its lower-case and capitalised lists (entry 0 a placeholder that never
// matches) and, for the search, the first index of each entry.
struct SymbolSet
{
    QStringList lower;
    QStringList upper;
    QHash<QString, int> lowerIndex;
    QHash<QString, int> upperIndex;
};

// The set's tables; a number other than 0, 1 and 2 gives lists of one empty entry.
const SymbolSet &symbolSet(int set);

// The 50 ions whose digit before the final sign is a charge, not a count.
const QStringList &knownIons();
// The length of the longest known ion.
inline constexpr int longestKnownIon = 9;

} // namespace ChemSymbolTables
