#pragma once

#include <QList>
#include <QString>

// A formula typed one way and built from its atoms in another order, so that the central atom
// comes first ("H2O" is built as "OHH").
struct WzFormulaAlias
{
    QString m_formula;
    QString m_atomOrder;

    static const QList<WzFormulaAlias> &table();
    // The first alias whose formula is exactly the text (case-sensitive), or null.
    static const WzFormulaAlias *find(const QString &formula);
};
