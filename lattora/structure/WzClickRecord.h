#pragma once

#include "WzFileBase.h"

class QDataStream;
class WzKeyedArchive;

// One click the user made on an atom of a structure: which item, with or without Shift, and on
// which structure of the line. The structure data keeps them in the order they were made.
class WzClickRecord : public WzFileBase
{
public:
    WzClickRecord();
    WzClickRecord(const WzClickRecord &other);
    // Copies the three fields, never the name.
    WzClickRecord &operator=(const WzClickRecord &other);

    bool operator==(const WzClickRecord &other) const;

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    // The stream record "WzClickRecord", version 1.
    void writeStream(QDataStream &stream) const;
    // False, with the record unchanged, for another name, a wrong end marker or a record that
    // ends early; a record of version 0 holds nothing more and is read as it stands.
    bool readStream(QDataStream &stream);

    int m_ItemID = -1;
    int shift = 0;
    int m_StructNum = 0;
};
