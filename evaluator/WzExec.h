#pragma once

#include <QString>

// One instruction of a compiled expression: an opcode (EvaluatorOpcodes.h) with the number of a
// literal or sub-program reference, and the text of a text literal.
class WzExec
{
public:
    WzExec() = default;
    WzExec(int opcode, double value, const QString &text = QString());
    WzExec(const WzExec &) = default;
    WzExec &operator=(const WzExec &) = default;
    // The passes rebuild programs instruction by instruction; moving spares the text's count.
    WzExec(WzExec &&) noexcept = default;
    WzExec &operator=(WzExec &&) noexcept = default;
    virtual ~WzExec();

    virtual void assign(const WzExec &other);
    // Sets opcode and number; the text stays.
    void set(int opcode, double value);

    int opcode = 0;
    double value = 0.0;
    QString text;
};
