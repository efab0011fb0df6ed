#pragma once

#include <QMap>
#include <QString>

// English names of common ions by formula with charge, written as the chemical-text typesetter
// writes an ion ("SO42-" is sulfate, "Cu+" copper(I)). Five names follow the locale's spelling
// (sulfate or sulphate, aluminum or aluminium). Built once per process.
class WzMIonNameTable
{
public:
    // Spelling from the system locale.
    WzMIonNameTable();
    explicit WzMIonNameTable(bool americanSpelling);

    // The one table of the process.
    static const WzMIonNameTable &instance();

    // The ion's name, or the empty text when the formula (case-sensitive) has no entry.
    QString ionName(const QString &formula) const;
    bool contains(const QString &formula) const { return m_names.contains(formula); }
    int count() const { return int(m_names.size()); }

private:
    QMap<QString, QString> m_names;
};
