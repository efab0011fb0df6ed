#pragma once

#include "WzGlobalParameters.h"
#include "WzMOptions.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a document keeps of one chemistry-text graphic besides the fields every graphic has: the
// entry HTML, its chemistry options, the output mode and, when the stored form holds them, the
// zoom its point sizes were last adapted to and its parameter record. A field the stored form
// lacks stays empty, and the graphic keeps what it has when it is made.
struct MolvaneGraphicContent
{
    QString html;
    WzMOptions options;
    qint32 mode = 2;
    std::optional<double> zoom;
    std::optional<WzGlobalParameters> parameters;
};
