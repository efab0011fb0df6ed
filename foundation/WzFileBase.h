#pragma once

#include "WzKeyedArchive.h"

#include <QString>

// Base of every record that is saved as keyed text. A subclass names itself with setName and
// implements exchange as one archive call per field, always in the same order: that order fixes
// the short keys of the compact form, so it must never change once texts have been stored.
class WzFileBase
{
public:
    virtual ~WzFileBase();

    // Reads every field in WzKeyedArchive::Read mode, writes every field in any other mode.
    virtual void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) = 0;

    void setName(const QString &name) { m_name = name; }
    QString name() const { return m_name; }

    // The record as keyed text: WzKeyedArchive::WriteVerbose or WzKeyedArchive::WriteCompact.
    QString toKeyedText(WzKeyedArchive::Mode mode);

    // Records of one kind compare field by field with a defaulted operator==; this compares
    // their names.
    bool operator==(const WzFileBase &other) const = default;

    // Fills the record from keyed text of either form; a field whose key the text does not
    // carry keeps its value (normalised by one trip through its text form).
    void fromKeyedText(const QString &text);

protected:
    WzFileBase() = default;
    WzFileBase(const WzFileBase &) = default;
    // Assignment copies the fields of a record, never its name.
    WzFileBase &operator=(const WzFileBase &) { return *this; }

private:
    QString m_name;
};
