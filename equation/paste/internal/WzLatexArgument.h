#pragma once

#include "EngineMarkers.h"

#include <QChar>
#include <QString>

// One argument read after a LaTeX command while pasted LaTeX is converted. Braces are already
// group markers at that point, so the text keeps any markers of nested groups.
struct WzLatexArgument
{
    // The group marker for a braced group, '[' for an optional argument, '^' for a braced
    // superscript, '_' for a braced subscript.
    QChar kind;
    // The argument without its delimiters.
    QString text;

    static constexpr QChar braced = QChar(EngineMarker::ValueOpen);
    static constexpr QChar optional = QChar(u'[');
    static constexpr QChar superscript = QChar(u'^');
    static constexpr QChar subscript = QChar(u'_');
};
