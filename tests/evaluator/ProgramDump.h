/*
 * Turns a compiled program into one line of text that tests can compare. dumpProgram walks the
 * instructions in order and writes those that carry a value or text itself; the remaining opcodes
 * go to opcodeName, which looks in a fixed table and then in the evaluator's function list. The
 * evaluator passed in should be the one whose function opcodes the program uses, or functions come
 * out under wrong names or as bare numbers.
 */
#pragma once

#include "EvaluatorOpcodes.h"
#include "WzEvaluator.h"
#include "WzExecArray.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A program as one line of names, so that a reviewer can tell a right row from a wrong one:
// numbers by value, operators and letters as typed, functions by their table name, the passes'
// own codes as "end" (argument-list end), "noop" and "sub<index>" (sub-program reference), and
// text literals as kind:text.
inline QString opcodeName(int opcode, const WzEvaluator &evaluator)
{
    // Built once, on the first call, and shared by later calls. It is searched before the function
    // list, so an opcode found in both gets the name given here.
    static const QHash<int, QString> names = {{Opcode::LetterX, "X"}, {Opcode::LetterY, "Y"},
        {Opcode::LetterZ, "Z"}, {Opcode::LetterR, "R"}, {Opcode::LetterT, "T"},
        {Opcode::Theta, "theta"}, {Opcode::LetterA, "A"}, {Opcode::LetterB, "B"},
        {Opcode::LetterD, "D"}, {Opcode::LetterM, "M"}, {Opcode::LetterS, "S"},
        {Opcode::Phi, "phi"}, {Opcode::Pi, "pi"}, {Opcode::NumberE, "E"},
        {Opcode::ImaginaryUnit, "I"}, {Opcode::LetterF, "F"}, {Opcode::LetterK, "K"},
        {Opcode::Combinations, "C"}, {Opcode::Permutations, "P"}, {Opcode::Multiply, "*"},
        {Opcode::Divide, "/"}, {Opcode::Add, "+"}, {Opcode::Subtract, "-"}, {Opcode::Power, "^"},
        {Opcode::OpenBracket, "("}, {Opcode::CloseBracket, ")"}, {Opcode::Equal, "="},
        {Opcode::Greater, ">"}, {Opcode::GreaterOrEqual, ">="}, {Opcode::Less, "<"},
        {Opcode::LessOrEqual, "<="}, {Opcode::Colon, ":"}, {Opcode::NoOp, "noop"},
        {Opcode::NotEqual, "<>"}, {Opcode::Separator, ","}, {Opcode::PlusMinus, "+-"},
        {Opcode::Factorial, "!"}, {Opcode::Sign, "SGN"}, {Opcode::ArgumentListEnd, "end"},
        {Opcode::None, "none"}};
    if (const auto found = names.constFind(opcode); found != names.constEnd())
        return *found;
    for (const WzFunctionEntry &entry : evaluator.functions()) {
        if (entry.opcode == opcode)
            return entry.upperName;
    }
    // An opcode without a name is still shown by its number, such as "#500", so a failing
    // comparison reveals it instead of dropping it.
    return QStringLiteral("#%1").arg(opcode);
}

// The numbers 2 and 3 with an Add between them give "2 + 3". A sub-program appears as a reference
// such as "sub0" and is not expanded, so its own program needs a separate dump.
inline QString dumpProgram(const WzExecArray &program, const WzEvaluator &evaluator)
{
    QStringList items;
    for (const WzExec &instruction : program.instructions) {
        switch (instruction.opcode) {
        case Opcode::Number:
            items.append(QString::number(instruction.value));
            break;
        case Opcode::SubProgramReference:
            items.append(QStringLiteral("sub%1").arg(instruction.value));
            break;
        // The four literal kinds get different prefixes, so two programs that differ just in the
        // kind of a literal do not compare equal.
        case Opcode::TextLiteral:
            items.append(QStringLiteral("text:") + instruction.text);
            break;
        case Opcode::QuotedTextLiteral:
            items.append(QStringLiteral("literal:") + instruction.text);
            break;
        case Opcode::PlainTextLiteral:
            items.append(QStringLiteral("plain:") + instruction.text);
            break;
        case Opcode::ProtectedTextLiteral:
            items.append(QStringLiteral("protected:") + instruction.text);
            break;
        default:
            items.append(opcodeName(instruction.opcode, evaluator));
        }
    }
    return items.join(QLatin1Char(' '));
}
