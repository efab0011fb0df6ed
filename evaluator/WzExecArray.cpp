/*
 * Stores a program as a list of instructions that passes append to, search, overwrite and insert
 * into by index. Reads and set check the index and inserts clamp it, so a pass may look past
 * either end of the list without a test of its own. The text adders share one escaping routine and
 * differ only in the opcode they hand it. Sub-programs sit in a separate list, which assign, clear
 * and the edits of instructions leave alone.
 */
#include "WzExecArray.h"

#include "EvaluatorOpcodes.h"

WzExecArray::~WzExecArray() = default;

void WzExecArray::assign(const WzExecArray &other)
{
    instructions = other.instructions;
}

void WzExecArray::clear()
{
    instructions.clear();
}

void WzExecArray::clearSubPrograms()
{
    subPrograms.clear();
}

void WzExecArray::add(int opcode, double value)
{
    instructions.emplaceBack(opcode, value);
}

void WzExecArray::append(const WzExec &instruction)
{
    instructions.append(instruction);
}

void WzExecArray::addTextInstruction(int opcode, const QString &text)
{
    // A text literal's text goes into value texts that are read as HTML later; escaped once, it
    // holds no "<" or ">", so re-adding it changes nothing.
    QString escaped = text;
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    instructions.emplaceBack(opcode, 0.0, escaped);
}

void WzExecArray::addText(const QString &text)
{
    addTextInstruction(Opcode::ProtectedTextLiteral, text);
}

void WzExecArray::addLiteralText(const QString &text)
{
    addTextInstruction(Opcode::QuotedTextLiteral, text);
}

void WzExecArray::addQuotedText(const QString &text)
{
    addTextInstruction(Opcode::TextLiteral, text);
}

void WzExecArray::addPlainText(const QString &text)
{
    addTextInstruction(Opcode::PlainTextLiteral, text);
}

int WzExecArray::opcodeAt(int i) const
{
    return i >= 0 && i < instructions.size() ? instructions.at(i).opcode : Opcode::None;
}

double WzExecArray::valueAt(int i) const
{
    return i >= 0 && i < instructions.size() ? instructions.at(i).value : 0.0;
}

QString WzExecArray::textAt(int i) const
{
    return i >= 0 && i < instructions.size() ? instructions.at(i).text : QString();
}

int WzExecArray::lastOpcode() const
{
    return instructions.isEmpty() ? Opcode::None : instructions.constLast().opcode;
}

int WzExecArray::find(int opcode, int from) const
{
    // A negative start counts as 0 and a start past the end finds nothing, so a caller can resume
    // at the last hit plus one.
    for (int i = qMax(from, 0); i < instructions.size(); ++i) {
        if (instructions.at(i).opcode == opcode)
            return i;
    }
    return -1;
}

void WzExecArray::set(int i, int opcode, double value)
{
    if (i >= 0 && i < instructions.size())
        instructions[i].set(opcode, value);
}

void WzExecArray::insertOpcode(int opcode, int i)
{
    // The index is clamped, not rejected: in a list of three, -1 inserts at the front and 7
    // appends.
    instructions.insert(qBound(0, i, count()), WzExec(opcode, 0.0));
}

void WzExecArray::insertValue(double value, int i)
{
    instructions.insert(qBound(0, i, count()), WzExec(Opcode::Number, value));
}

int WzExecArray::findClose(int i) const
{
    const int open = opcodeAt(i);
    if (open != Opcode::OpenBracket && open != Opcode::SecondOpenBracket)
        return -1;
    // Both kinds of bracket share one depth, so either kind of closing bracket ends either kind of
    // opening one. With opening brackets at 0 and 1 and closing ones at 2 and 3, a search from 0
    // counts 2, 1, 0 and returns 3.
    int depth = 1;
    for (int k = i + 1; k < instructions.size(); ++k) {
        const int opcode = instructions.at(k).opcode;
        if (opcode == Opcode::OpenBracket || opcode == Opcode::SecondOpenBracket)
            ++depth;
        else if (opcode == Opcode::CloseBracket || opcode == Opcode::SecondCloseBracket)
            --depth;
        if (depth == 0)
            return k;
    }
    return count();
}

void WzExecArray::removeNoOps()
{
    instructions.removeIf(
        [](const WzExec &instruction) { return instruction.opcode == Opcode::NoOp; });
}

int WzExecArray::addSubProgram(const WzExecArray &program)
{
    subPrograms.append(program);
    // The result is a count, not an index: the first program added returns 1 and is read back with
    // subProgram(0).
    return int(subPrograms.size());
}

WzExecArray WzExecArray::subProgram(int i) const
{
    return i >= 0 && i < subPrograms.size() ? subPrograms.at(i) : WzExecArray();
}
