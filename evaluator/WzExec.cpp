/*
 * Builds single instructions and overwrites them in place; set leaves the text of the previous
 * instruction behind.
 */
#include "WzExec.h"

WzExec::WzExec(int opcode, double value, const QString &text)
    : opcode(opcode)
    , value(value)
    , text(text)
{
}

WzExec::~WzExec() = default;

void WzExec::assign(const WzExec &other)
{
    *this = other;
}

void WzExec::set(int newOpcode, double newValue)
{
    opcode = newOpcode;
    value = newValue;
}
