#pragma once

#include <QString>
#include <QtGlobal>

// What an undoable edit of a graphic can change: its content as keyed text and its library
// fields. An undo that brought back the content but kept a record's id would let the old
// content overwrite that record in the library.
struct WzGraphicState
{
    QString keyedText;
    QString id;
    QString tags;
    QString owner;
    QString username;
    QString permissions;
    QString meta;
    qint64 created = 0;
    bool tracking = false;

    bool operator==(const WzGraphicState &) const = default;
};
