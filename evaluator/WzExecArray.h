#pragma once

#include "WzExec.h"

#include <QList>
#include <QString>

// A compiled expression: its instructions, in source order after compiling and in execution
// (postfix) order after the passes, and the sub-programs cut out for the function-analysis
// opcodes. Every read by index treats an index outside the list as no instruction (opcode 0),
// so opcode 0 ends every walk over a program. A value: copies share their lists until written.
class WzExecArray
{
public:
    WzExecArray() = default;
    WzExecArray(const WzExecArray &other) = default;
    WzExecArray &operator=(const WzExecArray &other) = default;
    virtual ~WzExecArray();

    // Copies the instructions only; the marks and the sub-programs of this program stay.
    virtual void assign(const WzExecArray &other);

    int count() const { return int(instructions.size()); }
    // Removes the instructions; the sub-programs stay.
    void clear();
    // Removes the sub-programs, which a new compilation starts without.
    void clearSubPrograms();

    void add(int opcode, double value = 0.0);
    void append(const WzExec &instruction);
    // The four text literals; "<" and ">" in the text are stored as "&lt;" and "&gt;".
    void addText(const QString &text);
    void addLiteralText(const QString &text);
    void addQuotedText(const QString &text);
    void addPlainText(const QString &text);

    int opcodeAt(int i) const;
    double valueAt(int i) const;
    QString textAt(int i) const;
    int lastOpcode() const;
    // The first index at or after `from` holding the opcode; -1 when there is none.
    int find(int opcode, int from) const;
    void set(int i, int opcode, double value);
    // Writable access for the passes; the caller keeps i inside the list.
    WzExec &instructionAt(int i) { return instructions[i]; }

    // Insert before index i; i equal to the count appends.
    void insertOpcode(int opcode, int i);
    void insertValue(double value, int i);

    // The closing bracket that matches the opening bracket at i: -1 when i holds no opening
    // bracket, the count when the list ends first.
    int findClose(int i) const;
    // Removes every no-op; the sub-programs are untouched.
    void removeNoOps();

    // Appends a copy and returns the new number of sub-programs.
    int addSubProgram(const WzExecArray &program);
    // A copy of sub-program i; an empty program when there is none.
    WzExecArray subProgram(int i) const;

    // Kept from construction and copies; nothing reads them.
    int firstMark = -1;
    int secondMark = 1;
    QList<WzExec> instructions;
    QList<WzExecArray> subPrograms;

private:
    void addTextInstruction(int opcode, const QString &text);
};
