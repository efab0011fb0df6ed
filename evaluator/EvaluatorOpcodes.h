#pragma once

// The evaluator's opcodes: the one list of what a compiled instruction can be. Function words
// map to their opcodes through the evaluator's function table; the names here are for the
// opcodes that the compiler, the passes and the interpreter handle by themselves.
namespace Opcode {

// No instruction: an unknown word, and the end of every program.
inline constexpr int None = 0;

// Letters.
inline constexpr int LetterX = 1;
inline constexpr int LetterY = 2;
inline constexpr int LetterZ = 3;
inline constexpr int LetterR = 4;
inline constexpr int LetterT = 5;
inline constexpr int Theta = 6;
inline constexpr int LetterA = 7;
inline constexpr int LetterB = 8;
inline constexpr int LetterD = 10;
inline constexpr int LetterM = 11;
inline constexpr int LetterS = 12;
inline constexpr int Phi = 13;
inline constexpr int Pi = 44;
inline constexpr int NumberE = 45;
inline constexpr int ImaginaryUnit = 46;
inline constexpr int LetterF = 47;
inline constexpr int LetterK = 63;
inline constexpr int Combinations = 101;
inline constexpr int Permutations = 102;

// A number literal; the instruction's number is the value.
inline constexpr int Number = 15;

// Operators and brackets.
inline constexpr int Multiply = 16;
// The number of a "*" that negates an exponent ("^", -1, "*"): it binds like the power.
inline constexpr double ExponentNegation = 1.0;
inline constexpr int Divide = 17;
inline constexpr int Add = 18;
inline constexpr int Subtract = 19;
inline constexpr int Power = 20;
inline constexpr int OpenBracket = 29;
inline constexpr int CloseBracket = 30;
inline constexpr int Equal = 43;
inline constexpr int Greater = 49;
inline constexpr int GreaterOrEqual = 50;
inline constexpr int Less = 51;
inline constexpr int LessOrEqual = 52;
inline constexpr int Colon = 53;
inline constexpr int NoOp = 54;
// A second pair of brackets that the bracket search counts; no word makes them.
inline constexpr int SecondOpenBracket = 55;
inline constexpr int SecondCloseBracket = 56;
inline constexpr int NotEqual = 57;
inline constexpr int Separator = 58;
inline constexpr int PlusMinus = 59;
inline constexpr int Sign = 60;
inline constexpr int Factorial = 61;

// Made by the passes: the end of a function's argument list, and a reference to a sub-program
// (the instruction's number is the sub-program's index).
inline constexpr int ArgumentListEnd = 80;
inline constexpr int SubProgramReference = 81;

// The function-analysis opcodes, whose first argument is a function of x.
inline constexpr int FunctionMaximum = 82;
inline constexpr int FunctionMinimum = 83;
inline constexpr int FunctionMaximumValue = 84;
inline constexpr int FunctionMinimumValue = 85;
inline constexpr int FunctionValue = 86;
inline constexpr int FunctionZero = 87;
// Evaluates a text on an evaluator of its own.
inline constexpr int Evaluate = 173;

// Text literals: a quoted text (also the word "text"), a quoted text literal, a plain text
// (bivariate data or a data block) and a protected text.
inline constexpr int TextLiteral = 110;
inline constexpr int QuotedTextLiteral = 111;
inline constexpr int PlainTextLiteral = 168;
inline constexpr int ProtectedTextLiteral = 197;

// Elementary, trigonometric and hyperbolic functions.
inline constexpr int Sin = 21;
inline constexpr int Cos = 22;
inline constexpr int Tan = 23;
inline constexpr int ArcSin = 24;
inline constexpr int ArcCos = 25;
inline constexpr int ArcTan = 26;
inline constexpr int Abs = 27;
inline constexpr int Exp = 31;
inline constexpr int Ln = 32;
inline constexpr int Log = 33;
inline constexpr int LogToBase = 34;
inline constexpr int SquareRoot = 35;
inline constexpr int Cosh = 36;
inline constexpr int Sinh = 37;
inline constexpr int Tanh = 38;
inline constexpr int Sec = 39;
inline constexpr int Cosec = 40;
inline constexpr int Cot = 41;
inline constexpr int NormalDensity = 48;
inline constexpr int ArcSec = 64;
inline constexpr int ArcCosec = 65;
inline constexpr int ArcCot = 66;

// Logic.
inline constexpr int If = 106;
inline constexpr int And = 107;
inline constexpr int Or = 108;
inline constexpr int Not = 109;
inline constexpr int Nor = 124;
inline constexpr int Xor = 125;

// The highest opcode.
inline constexpr int Last = 201;

} // namespace Opcode
