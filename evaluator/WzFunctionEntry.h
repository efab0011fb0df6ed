#pragma once

#include <QString>

// One row of the evaluator's function table: the name as it stands in the upper-cased expression,
// the word the compiler writes in its place, and the opcode of that word.
struct WzFunctionEntry
{
    WzFunctionEntry() = default;
    WzFunctionEntry(const QString &upperName, const QString &code, int opcode)
        : upperName(upperName)
        , code(code)
        , opcode(opcode)
    {
    }

    QString upperName;
    QString code;
    int opcode = 0;
};
