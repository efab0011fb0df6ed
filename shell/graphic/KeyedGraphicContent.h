#pragma once

#include <QString>

// A graphic's content as the collection stream keeps it: the program's fields as keyed text
// (expanded, never a data string's compact form). The program's graphic reads it through its
// keyed exchange when the document takes the record.
struct KeyedGraphicContent
{
    QString keyedText;
};
