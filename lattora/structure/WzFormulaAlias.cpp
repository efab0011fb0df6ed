#include "WzFormulaAlias.h"

const QList<WzFormulaAlias> &WzFormulaAlias::table()
{
    static const QList<WzFormulaAlias> rows = {
        {"H2O2", "OHOH"},
        {"H2O", "OHH"},
        {"C2H2", "CHCH"},
        {"C2H4", "CH2CH2"},
        // Benzene as six CH units, which the automatic ring closes with alternating single and
        // double bonds; oxalic acid as two carboxyl groups joined C-C.
        {"C6H6", "CHCHCHCHCHCH"},
        {"H2C2O4", "COOHCOOH"},
    };
    return rows;
}

const WzFormulaAlias *WzFormulaAlias::find(const QString &formula)
{
    for (const WzFormulaAlias &alias : table()) {
        if (alias.m_formula == formula)
            return &alias;
    }
    return nullptr;
}
