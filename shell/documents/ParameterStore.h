#pragma once

#include "WzGlobalParameters.h"

#include <QString>

// The parameter database as the main window sees it: the store that other windows, the Office
// add-in and the clipboard code share, one parameter record per id. The window holds none
// until one is installed; saving and refreshing parameters then do only the window's own part.
class ParameterStore
{
public:
    virtual ~ParameterStore() = default;
    // The record of that id; a store without it gives a default record with another id and
    // update time 0.
    virtual WzGlobalParameters getRecord(const QString &id) = 0;
    // Replaces the row of the record's id, or adds one; false when nothing was stored.
    virtual bool updateRecord(const WzGlobalParameters &record) = 0;
    // Whether a row has the id.
    virtual bool hasRecord(const QString &id) { return !id.isEmpty() && getRecord(id).id == id; }
    // Adds the record unless a row has its id; false when nothing was added.
    virtual bool insertRecord(const WzGlobalParameters &record)
    {
        return !hasRecord(record.id) && updateRecord(record);
    }
};
