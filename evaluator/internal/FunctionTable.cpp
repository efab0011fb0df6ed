/*
 * Holds the evaluator's words as static arrays and answers look-ups in them. Function names are
 * replaced by their codes in row order, and a code or fixed word then becomes an opcode through
 * one hash table. The opcode is in turn the key to the default arguments and to the list that
 * keeps an expression from being run. Only these numbers tie the arrays together, so a changed
 * opcode has to be changed in each array that uses it. The arrays are constant, and the spans and
 * pointers handed out point straight into them.
 */
#include "FunctionTable.h"

#include "EvaluatorOpcodes.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

// One spelling of an operator, separator or letter. Several spellings may share an opcode: ">="
// and the single sign U+2265 both give GreaterOrEqual, and ":" and ";" both give Colon.
struct FixedWord
{
    // Must end in a zero unit, since the look-up table makes a QStringView from the bare pointer
    // and finds the length that way.
    const char16_t *word;
    int opcode;
};

// Operators, separators and letters. The text is upper-cased before compiling, so the letters are
// capitals and the small letters are free for the function codes.
constexpr FixedWord fixedWords[] = {
    {u"*", Opcode::Multiply},
    {u"/", Opcode::Divide},
    {u"+", Opcode::Add},
    {u"-", Opcode::Subtract},
    {u"^", Opcode::Power},
    {u"(", Opcode::OpenBracket},
    {u")", Opcode::CloseBracket},
    {u"=", Opcode::Equal},
    {u">", Opcode::Greater},
    {u">=", Opcode::GreaterOrEqual},
    {u"\u2265", Opcode::GreaterOrEqual},
    {u"<", Opcode::Less},
    {u"<=", Opcode::LessOrEqual},
    {u"\u2264", Opcode::LessOrEqual},
    {u":", Opcode::Colon},
    {u";", Opcode::Colon},
    {u"<>", Opcode::NotEqual},
    {u"\u2260", Opcode::NotEqual},
    {u",", Opcode::Separator},
    {u"\u00B1", Opcode::PlusMinus},
    {u"!", Opcode::Factorial},
    {u"X", Opcode::LetterX},
    {u"Y", Opcode::LetterY},
    {u"Z", Opcode::LetterZ},
    {u"R", Opcode::LetterR},
    {u"T", Opcode::LetterT},
    {u"Q", Opcode::Theta},
    {u"\u03B8", Opcode::Theta},
    {u"\u0398", Opcode::Theta},
    {u"A", Opcode::LetterA},
    {u"B", Opcode::LetterB},
    {u"D", Opcode::LetterD},
    {u"M", Opcode::LetterM},
    {u"S", Opcode::LetterS},
    {u"\u03C6", Opcode::Phi},
    {u"\u03A6", Opcode::Phi},
    {u"\u03C0", Opcode::Pi},
    {u"\u03A0", Opcode::Pi},
    {u"E", Opcode::NumberE},
    {u"I", Opcode::ImaginaryUnit},
    {u"F", Opcode::LetterF},
    {u"K", Opcode::LetterK},
    {u"C", Opcode::Combinations},
    {u"P", Opcode::Permutations},
};

// Longer names stand before the names they contain, since the compiler replaces them in this
// order. SIGN and SIGN0 to SIGN9 (the digit goes with the name) compute the sign like SGN: the
// plus-minus sign's opcode would make every program that names them one that never runs.
const FunctionRow functionRows[] = {
    {u"MODE", u"mode", 152},
    {u"PRIMEFACTORSTRING", u"primefactorstring", 191},
    {u"PRIMEFACTORS", u"primefactors", 190},
    {u"INTERSECTION", u"intersection", 145},
    {u"IMAGINARY", u"imaginary", 183},
    {u"NUMERATOR", u"numerator", 184},
    {u"DENOMINATOR", u"denominator", 185},
    {u"MOSTCOMMON", u"mostcommon", 186},
    {u"NUMFACTORS", u"numfactors", 112},
    {u"SIMPLIFY", u"simplify", 187},
    {u"UNSIMPLIFIED", u"unsimplified", 188},
    {u"IFNOTSIMPLE", u"ifnotsimple", 189},
    {u"ISPRIME", u"isprime", 113},
    {u"ISCOMPOSITE", u"iscomposite", 114},
    {u"ISSQUARE", u"issquare", 115},
    {u"ISCUBE", u"iscube", 116},
    {u"ISODD", u"isodd", 119},
    {u"ISEVEN", u"iseven", 118},
    {u"ISPROPERSUBSET", u"ispropersubset", 148},
    {u"ISSUBSET", u"issubset", 147},
    {u"ISNATURAL", u"isnatural", 120},
    {u"ISINTEGER", u"isinteger", 121},
    {u"REGSLOPE", u"regslope", 154},
    {u"REGINTERCEPT", u"regintercept", 155},
    {u"REGRESIDUALS", u"regresiduals", 167},
    {u"CURRENTYEAR", u"currentyear", 169},
    {u"CURRENTMONTH", u"currentmonth", 170},
    {u"CURRENTDAY", u"currentday", 171},
    {u"TOBIVARIATE", u"tobivariate", 172},
    {u"HOURS", u"hours", 177},
    {u"MINUTES", u"minutes", 178},
    {u"SECONDS", u"seconds", 179},
    {u"REGR", u"regr", 161},
    {u"TEXT", u"text", 110},
    {u"CONJ", u"conj", 181},
    {u"REAL", u"real", 182},
    {u"EVALUATE", u"evaluate", 173},
    {u"ISFACTOR", u"isfactor", 117},
    {u"ISCOPRIME", u"iscoprime", 126},
    {u"NORMAL", u"a", 48},
    {u"ASEC", u"t", 64},
    {u"ACOSEC", u"y", 65},
    {u"ACOT", u"z", 66},
    {u"ARCSEC", u"t", 64},
    {u"ARCCOSEC", u"y", 65},
    {u"ARCCOT", u"z", 66},
    {u"COSEC", u"b", 40},
    {u"SIGN0", u"r", Opcode::Sign},
    {u"SIGN1", u"r", Opcode::Sign},
    {u"SIGN2", u"r", Opcode::Sign},
    {u"SIGN3", u"r", Opcode::Sign},
    {u"SIGN4", u"r", Opcode::Sign},
    {u"SIGN5", u"r", Opcode::Sign},
    {u"SIGN6", u"r", Opcode::Sign},
    {u"SIGN7", u"r", Opcode::Sign},
    {u"SIGN8", u"r", Opcode::Sign},
    {u"SIGN9", u"r", Opcode::Sign},
    {u"LOG\\", u"c", 34},
    {u"GINT", u"d", 28},
    {u"SQRT", u"e", 35},
    {u"SIGN", u"r", Opcode::Sign},
    {u"COSH", u"f", 36},
    {u"SINH", u"g", 37},
    {u"TANH", u"h", 38},
    {u"ASIN", u"v", 24},
    {u"ACOS", u"w", 25},
    {u"ATAN", u"x", 26},
    {u"ARCSIN", u"v", 24},
    {u"ARCCOS", u"w", 25},
    {u"ARCTAN", u"x", 26},
    {u"COMPAREEQ", u"compareeq", 105},
    {u"COMPARE", u"compare", 104},
    {u"SIN", u"i", 21},
    {u"COS", u"j", 22},
    {u"TAN", u"k", 23},
    {u"ABS", u"l", 27},
    {u"SGN", u"sgn", 60},
    {u"EXP", u"n", 31},
    {u"LOG", u"o", 33},
    {u"SEC", u"p", 39},
    {u"COT", u"q", 41},
    {u"CIS", u"s", 42},
    {u"MPA", u"mpa", 153},
    {u"SR", u"e", 35},
    {u"LN", u"u", 32},
    {u"ROUND3", u"rndc", 74},
    {u"ROUND2", u"rndb", 73},
    {u"ROUND1", u"rnda", 72},
    {u"ROUND", u"round", 71},
    {u"UNIQUE", u"unique", 141},
    {u"VOWELS", u"vowels", 142},
    {u"CONSONANTS", u"consonants", 143},
    {u"UNION", u"union", 144},
    {u"COMPLEMENT", u"complement", 146},
    {u"FIX", u"fix", 75},
    {u"SCI", u"sci", 76},
    {u"QUADL", u"quadl", 77},
    {u"QUADR", u"quadr", 78},
    {u"FLOOR", u"floor", 28},
    {u"CEIL", u"ceil", 79},
    {u"FNMAXVAL", u"fnmaxval", 84},
    {u"FNMINVAL", u"fnminval", 85},
    {u"FNMAX", u"fnmax", 82},
    {u"FNMIN", u"fnmin", 83},
    {u"FNVAL", u"fnvalue", 86},
    {u"FNZERO", u"fnzero", 87},
    {u"DISCRIMINATE", u"discriminate", 88},
    {u"MAXREF", u"maxref", 166},
    {u"MINREF", u"minref", 165},
    {u"MAX", u"max", 90},
    {u"MIN", u"min", 89},
    {u"HCF", u"hcf", 91},
    {u"LCM", u"lcm", 92},
    {u"FRAC", u"frac", 94},
    {u"DIV", u"div", 95},
    {u"MOD", u"mod", 96},
    {u"EXACT", u"exact", 97},
    {u"MIXED", u"mixed", 174},
    {u"RAT", u"rat", 97},
    {u"DEC", u"dec", 98},
    {u"MEAN", u"mean", 127},
    {u"FREQTABLE", u"freqtable", 192},
    {u"FREQS", u"freqs", 151},
    {u"FREQ", u"freq", 151},
    {u"GROUPDEFNS", u"groupdefns", 162},
    {u"GROUPDEFN", u"groupdefn", 162},
    {u"GROUP", u"group", 157},
    {u"DATAVALUE", u"datavalue", 158},
    {u"XVALUES", u"xvalues", 163},
    {u"YVALUES", u"yvalues", 164},
    {u"XVALUE", u"xvalue", 163},
    {u"YVALUE", u"yvalue", 164},
    {u"SDP", u"sdp", 129},
    {u"VARIANCE", u"variance", 130},
    {u"MEDIAN", u"median", 131},
    {u"RANGE", u"range", 135},
    {u"COUNT", u"count", 137},
    {u"CONTAINS", u"contains", 139},
    {u"JOIN", u"join", 140},
    {u"SORT", u"sort", 136},
    {u"TOENGLISHCAP", u"toenglishcap", 100},
    {u"TOENGLISH", u"toenglish", 99},
    {u"TOROMAN", u"toroman", 103},
    {u"IF", u"if", 106},
    {u"AND", u"and", 107},
    {u"NOT", u"not", 109},
    {u"NOR", u"nor", 124},
    {u"XOR", u"xor", 125},
    {u"IQR", u"iqr", 132},
    {u"SUM", u"sum", 138},
    {u"BIN", u"bin", 149},
    {u"HEX", u"hex", 150},
    {u"SIG", u"sig", 180},
    {u"UQ", u"uq", 133},
    {u"LQ", u"lq", 134},
    {u"OR", u"or", 108},
    {u"SD", u"sd", 128},
    {u"TOTAL", u"TOTAL", 156},
    {u"TOUPPER", u"toupper", 193},
    {u"TOLOWER", u"tolower", 194},
    {u"CAPITALISE", u"capitalise", 195},
    {u"CAPITALIZE", u"capitalize", 195},
    {u"COMPOUND", u"compound", 196},
    {u"CHARGE", u"charge", 198},
    {u"MOLARMASS", u"molarmass", 199},
    {u"NEED", u"need", 200},
    {u"NAME", u"name", 201},
};

// At most one row per opcode, as the search stops at the first. The row for FNMAX, {82, 3, {-10,
// 10}}, makes -10 the default of its second argument and 10 that of its third. With a count of 2
// only the first value has a meaning, and with a count of 1, as for REGSLOPE (154), neither has;
// the zeros there just fill the array.
constexpr DefaultArguments defaultArgumentRows[] = {
    {71, 2, {0.0, 0.0}},
    {75, 2, {2.0, 0.0}},
    {76, 2, {3.0, 0.0}},
    {180, 2, {3.0, 0.0}},
    {77, 3, {1.0, 1.0}},
    {78, 3, {1.0, 1.0}},
    {82, 3, {-10.0, 10.0}},
    {83, 3, {-10.0, 10.0}},
    {84, 3, {-10.0, 10.0}},
    {85, 3, {-10.0, 10.0}},
    {87, 3, {-10.0, 10.0}},
    {86, 2, {0.0, 0.0}},
    {139, 2, {0.0, 0.0}},
    {177, 2, {0.0, 0.0}},
    {190, 2, {0.0, 0.0}},
    {191, 2, {0.0, 0.0}},
    {88, 3, {1.0, 1.0}},
    {89, 2, {1e11, 0.0}},
    {90, 2, {-1e11, 0.0}},
    {91, 2, {1.0, 0.0}},
    {92, 2, {1.0, 0.0}},
    {178, 2, {1.0, 0.0}},
    {179, 2, {1.0, 0.0}},
    {104, 2, {1.0, 0.0}},
    {105, 2, {1.0, 0.0}},
    {107, 2, {1.0, 0.0}},
    {108, 2, {1.0, 0.0}},
    {124, 2, {1.0, 0.0}},
    {125, 2, {1.0, 0.0}},
    {106, 3, {0.0, 0.0}},
    {137, 2, {1000000000001.2, 0.0}},
    {153, 3, {1.0, 4.0}},
    {154, 1, {0.0, 0.0}},
    {155, 1, {0.0, 0.0}},
    {161, 1, {0.0, 0.0}},
    {167, 1, {0.0, 0.0}},
    {195, 2, {0.0, 0.0}},
    {196, 2, {0.0, 0.0}},
};

// The letters other than X, theta, pi, E, I, C and P, NORMAL and the plus-minus sign: the
// evaluator keeps the text of an expression that holds them instead of running it.
constexpr int notEvaluable[]
    = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 47, 48, 59, 63, 67, 68, 69, 70};

} // namespace

// The order of the rows is part of what the caller gets and must not be sorted away. If SIN were
// replaced before ASIN and SINH, they would turn into "Ai" and "iH", and their own rows would no
// longer find them. Codes in small letters cannot be mistaken for a later name in capitals. TOTAL
// keeps its capitals as its code, so no row after it may have a name that occurs in TOTAL.
std::span<const FunctionRow> functionTableRows()
{
    return functionRows;
}

// Expects the code, not the name: "i" gives 21, the opcode of SIN, while "SIN" itself is no key
// and gives None. Case separates the two vocabularies, so "I" is the imaginary unit, and "a" is
// NORMAL (48) where "A" is a letter. TOTAL is found in capitals because its code is written so.
int wordOpcode(QStringView word)
{
    // The compiler looks up every word and bracket it meets; one table of both vocabularies,
    // made once for the process and keyed by the texts of the static rows, spares each look-up a
    // walk of the fixed words and a string of its own.
    static const QHash<QStringView, int> opcodes = [] {
        // The keys are views that own no text. They may point only at the literals of the static
        // rows, which last as long as the program; a view of a temporary string would be left
        // dangling in the table.
        QHash<QStringView, int> table;
        // An upper bound that spares rehashing while the table fills; fewer entries remain,
        // because rows such as SQRT and SR share one code.
        table.reserve(qsizetype(std::size(functionRows) + std::size(fixedWords)));
        // An insert replaces the entry of an equal key, so the later row wins. Rows that share a
        // code now also share the opcode, as ASEC and ARCSEC do with "t" and 64. A new row that
        // reused a code with another opcode would silently take over the older function.
        for (const FunctionRow &row : functionRows)
            table.insert(QStringView(row.code), row.opcode);
        // A fixed word wins over a code, and the first of two equal fixed words over the second.
        for (auto fixed = std::rbegin(fixedWords); fixed != std::rend(fixedWords); ++fixed)
            table.insert(QStringView(fixed->word), fixed->opcode);
        // The language runs this initialiser once, on the first call, and makes other threads that
        // arrive meanwhile wait for it. The table is constant from then on.
        return table;
    }();
    // A word that is not in the table, the empty one included, gives None, and the look-up adds no
    // entry for it.
    return opcodes.value(word, Opcode::None);
}

// Walks the few rows from the front. The result points into the static array, so the caller
// neither frees it nor needs to copy it. Opcode 75 gives the row with count 2 and default 2, while
// 21 has no row and gives null, which the caller must test for.
const DefaultArguments *defaultArgumentsFor(int opcode)
{
    const auto *row = std::find_if(std::begin(defaultArgumentRows), std::end(defaultArgumentRows),
        [opcode](const DefaultArguments &entry) { return entry.opcode == opcode; });
    // The end of the array is a pointer one past the last row and must not be read, so it becomes
    // null.
    return row == std::end(defaultArgumentRows) ? nullptr : row;
}

// An opcode belongs in this list when an expression that holds it is to keep its text; NORMAL is
// there as 48. A new letter without a value needs its opcode added there as well as its fixed
// word, since the two arrays do not check each other.
std::span<const int> notEvaluableOpcodes()
{
    return notEvaluable;
}
