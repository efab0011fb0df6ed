#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A fixed bond pattern for a common group or small molecule. Bonds are written "iXj": atom
// indexes i and j and the kind X, "S", "D" or "T" for single, double or triple, "C" for a
// coordinate bond from the donor i to the acceptor j.
struct WzChemicalTemplate
{
    QString m_atoms;
    // The atom that stays in the chain for the whole group.
    int m_root = 0;
    QString m_bonds;
    // Matched atoms carry it as their template tag.
    QString m_key;

    QStringList symbols() const;
    QStringList bondEntries() const;

    // The molecule templates and the coordinate-bond templates, each in lookup order.
    static const QList<WzChemicalTemplate> &moleculeTemplates();
    static const QList<WzChemicalTemplate> &coordinateTemplates();
};
