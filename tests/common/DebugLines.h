#pragma once

#include <QLoggingCategory>
#include <QString>

// The layers write their fixed debug lines through logging categories that are off by default.
// A test that checks those lines switches its layer's category on first, such as "wz.equation".
inline void showDebugLines(const QString &category)
{
    QLoggingCategory::setFilterRules(category + QStringLiteral(".debug=true"));
}
