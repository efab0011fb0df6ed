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

// Rounding, number theory, quadratics, time of day and today's date.
inline constexpr int Floor = 28;
inline constexpr int QuadraticLowerRoot = 77;
inline constexpr int QuadraticUpperRoot = 78;
inline constexpr int Ceil = 79;
inline constexpr int Discriminant = 88;
inline constexpr int HighestCommonFactor = 91;
inline constexpr int LowestCommonMultiple = 92;
inline constexpr int FractionalPart = 94;
inline constexpr int WholeQuotient = 95;
inline constexpr int Modulo = 96;
inline constexpr int NumberOfFactors = 112;
inline constexpr int IsPrime = 113;
inline constexpr int IsComposite = 114;
inline constexpr int IsSquare = 115;
inline constexpr int IsCube = 116;
inline constexpr int IsFactor = 117;
inline constexpr int IsEven = 118;
inline constexpr int IsOdd = 119;
inline constexpr int IsNatural = 120;
inline constexpr int IsInteger = 121;
inline constexpr int IsCoprime = 126;
inline constexpr int CurrentYear = 169;
inline constexpr int CurrentMonth = 170;
inline constexpr int CurrentDay = 171;
inline constexpr int Hours = 177;
inline constexpr int Minutes = 178;
inline constexpr int Seconds = 179;
inline constexpr int PrimeFactors = 190;
inline constexpr int PrimeFactorString = 191;

// Display forms, simplification, relation texts and the case of texts.
inline constexpr int Round = 71;
inline constexpr int Fix = 75;
inline constexpr int Scientific = 76;
inline constexpr int Exact = 97;
inline constexpr int Decimal = 98;
inline constexpr int ToEnglish = 99;
inline constexpr int ToEnglishCapitalised = 100;
inline constexpr int ToRoman = 103;
inline constexpr int Compare = 104;
inline constexpr int CompareOrEqual = 105;
inline constexpr int Binary = 149;
inline constexpr int Hexadecimal = 150;
inline constexpr int Mixed = 174;
inline constexpr int SignificantFigures = 180;
inline constexpr int Simplify = 187;
inline constexpr int Unsimplified = 188;
inline constexpr int IfNotSimple = 189;
inline constexpr int ToUpper = 193;
inline constexpr int ToLower = 194;
inline constexpr int Capitalise = 195;
// Lists, sets and the parts of a number.
inline constexpr int Minimum = 89;
inline constexpr int Maximum = 90;
inline constexpr int Sort = 136;
inline constexpr int Count = 137;
inline constexpr int Contains = 139;
inline constexpr int Join = 140;
inline constexpr int Unique = 141;
inline constexpr int Vowels = 142;
inline constexpr int Consonants = 143;
inline constexpr int Union = 144;
inline constexpr int Intersection = 145;
inline constexpr int Complement = 146;
inline constexpr int IsSubset = 147;
inline constexpr int IsProperSubset = 148;
inline constexpr int ToBivariate = 172;
inline constexpr int Conjugate = 181;
inline constexpr int RealPart = 182;
inline constexpr int ImaginaryPart = 183;
inline constexpr int Numerator = 184;
inline constexpr int Denominator = 185;

// Statistics, regression and data sets.
inline constexpr int Mean = 127;
inline constexpr int StandardDeviation = 128;
inline constexpr int PopulationStandardDeviation = 129;
inline constexpr int Variance = 130;
inline constexpr int Median = 131;
inline constexpr int InterquartileRange = 132;
inline constexpr int UpperQuartile = 133;
inline constexpr int LowerQuartile = 134;
inline constexpr int Range = 135;
inline constexpr int Sum = 138;
inline constexpr int Frequencies = 151;
inline constexpr int Mode = 152;
inline constexpr int MovingAverage = 153;
inline constexpr int RegressionSlope = 154;
inline constexpr int RegressionIntercept = 155;
inline constexpr int Total = 156;
inline constexpr int Group = 157;
inline constexpr int DataValue = 158;
inline constexpr int RegressionR = 161;
inline constexpr int GroupDefinitions = 162;
inline constexpr int XValues = 163;
inline constexpr int YValues = 164;
inline constexpr int MinimumPosition = 165;
inline constexpr int MaximumPosition = 166;
inline constexpr int RegressionResiduals = 167;
inline constexpr int MostCommon = 186;
inline constexpr int FrequencyTable = 192;

// Chemistry: formulas and ions handed to the chemistry engine.
inline constexpr int Compound = 196;
inline constexpr int Charge = 198;
inline constexpr int MolarMass = 199;
inline constexpr int Need = 200;
inline constexpr int IonName = 201;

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
