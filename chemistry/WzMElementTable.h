#pragma once

#include "WzMElementInfo.h"

#include <QList>
#include <QMap>
#include <QString>

// The periodic table of the program: 118 rows in atomic-number order (row i is the element with
// atomic number i + 1) and an index from symbol to atomic number. Built once per process.
class WzMElementTable
{
public:
    WzMElementTable();

    // The one table of the process.
    static const WzMElementTable &instance();

    // Atomic number of an exactly matching symbol ("Co" is cobalt; "CO" and "co" are not
    // found), or -1.
    int numberForSymbol(const QString &symbol) const;

    int rowCount() const { return int(m_rows.size()); }

    // Row by 0-based index (atomic number - 1). Callers check the range; an index outside it
    // gives an empty row rather than undefined behaviour.
    const WzMElementInfo &row(int index) const;

private:
    QList<WzMElementInfo> m_rows;
    QMap<QString, int> m_symbolIndex;
};
