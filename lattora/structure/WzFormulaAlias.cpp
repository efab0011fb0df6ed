#include "WzFormulaAlias.h"

const QList<WzFormulaAlias> &WzFormulaAlias::table()
{
    static const QList<WzFormulaAlias> rows = {
        {"H2O2", "OHOH"},
        {"H2O", "OHH"},
        {"C2H2", "CHCH"},
        {"C2H4", "CH2CH2"},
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
