#pragma once

#include "WzGraphicDocument.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// A document file read whole into plain records, before anything of the open document is
// touched: an open reads the file once into this, refuses it there when it is damaged, and only
// then closes the open document and puts these records in its place.
struct DocumentFileContents
{
    std::vector<WzGraphicRecord> graphics;
    // Outside the graphics, the reader's form decides which one becomes current.
    int currentIndex = -1;
    // False for a form that leaves the document's graphics as they are (an empty collection
    // record of the oldest version).
    bool replacesGraphics = true;
    // Whether an open takes the window's output target and connected file from the file: a
    // merge never does.
    bool carriesConnection = false;
    quint8 outputTarget = 0;
    QString connectedFile;
    // The window's geometry and state as stored, empty for a form that keeps none.
    QByteArray geometry;
    QByteArray state;
};
