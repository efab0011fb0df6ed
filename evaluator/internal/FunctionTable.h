#pragma once

#include <QStringView>

#include <span>

// The evaluator's vocabulary: the function table in its order, the fixed words (operators,
// separators, letters), the default arguments the passes fill in and the opcodes of programs that
// are not run.

struct FunctionRow
{
    const char16_t *upperName;
    const char16_t *code;
    int opcode;
};

// The 167 rows in table order: a name that is part of a longer name stands after it.
std::span<const FunctionRow> functionTableRows();

// The opcode of a word, compared whole and case-sensitively: an operator, separator or letter
// first, otherwise a function code of the table (of two rows with one code, the later); 0 for any
// other word.
int wordOpcode(QStringView word);

// A function that takes `count` arguments; `values` are the defaults of arguments 2 to count.
struct DefaultArguments
{
    int opcode;
    int count;
    double values[2];
};

// Null for an opcode that gets neither defaults nor the argument-list end.
const DefaultArguments *defaultArgumentsFor(int opcode);

std::span<const int> notEvaluableOpcodes();
