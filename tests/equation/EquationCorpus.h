/*
 * Makes three lists of input texts, for equations, LaTeX and MathML, that come out the same on
 * each run. Fixed tables hold whole lines and small pieces; randomText strings pieces together by
 * indexes from a SeededDraw, and the three corpus functions call it with seeds of their own. The
 * equation list also takes in the typical lines, joined lines and the long patterns. Each draw
 * moves the generator on, so the order and number of draws decide the texts as much as the tables
 * do.
 */
#pragma once

#include "OutputRecord.h"

#include <QString>
#include <QStringList>

#include <iterator>

// The seeded corpus of equation, LaTeX and MathML texts that the output regression records and
// that the drawing tests lay out: typical lines, random runs of pieces and long patterns. The
// same seeds give the same texts with every standard library.
namespace EquationCorpus {

// Typical lines as users type them, used whole and cut into pieces.
inline const char16_t *const typicalEquations[] = {
    u"y = 3x + 2",
    u"x^2 + 5x - 6 = 0",
    u"(a+b)/(c+d) = sqrt(x^2+1)",
    u"sin^2 x + cos^2 x = 1",
    u"f(x) = 4/(x - 3)",
    u"|x - 5| < 2",
    u"x = (-b + sqrt(b^2 - 4ac))/(2a)",
    u"V = 4/3 pir^3",
    u"log_2 8 = 3",
    u"sum(i=1,n) i^2",
    u"int(0,1) x^2 dx",
    u"table(a&b@c&d)",
    u"matrix(1,2;3,4)^-1",
    u"3x + \u251C12\u2524y = \u251C-4\u2524",
    u"\u2514the answer\u2518 = 42",
    u"lim(x-->0+) f",
    u"2(x+3)(x-4)",
    u"sin 30` = 0.5",
    u"k = 7.5E3 * 10^3",
    u"a_n = a_1 + (n - 1)d",
    u"AB = 3i + 2j",
    u"fog(x) = 2x",
    u"1 2/3 + 4 5/6",
    u"\\alpha + \\beta \\leq \\pi",
    u"x \\quad y \\, z",
    u"nCr + 5P2",
    u"\"text\" x",
    u"sqrt[3]{x}",
    u"e^-(x+1)",
    u"3/(n+1)!",
};

// Pieces of equation text: operators, brackets, keywords, numbers, markers and blanks.
inline const char16_t *const equationPieces[] = {
    u"x",
    u"y",
    u"a",
    u"b",
    u"n",
    u"2",
    u"12",
    u"3.5",
    u"0.25",
    u"-",
    u"+",
    u"*",
    u"/",
    u"^",
    u"=",
    u"<",
    u">",
    u"(",
    u")",
    u"[",
    u"]",
    u"{",
    u"}",
    u"|",
    u",",
    u";",
    u"&",
    u"@",
    u"!",
    u" ",
    u"  ",
    u"_",
    u"\\",
    u"'",
    u"`",
    u".",
    u"#",
    u"\"",
    u"sqrt",
    u"sin",
    u"cos",
    u"log",
    u"ln",
    u"sum",
    u"int",
    u"lim",
    u"pi",
    u"theta",
    u"alpha",
    u"table",
    u"matrix",
    u"grid",
    u"box",
    u"arc",
    u"cancel",
    u"nu",
    u"E",
    u"i",
    u"j",
    u"AB",
    u"deg",
    u"cm",
    u"kg",
    u"->",
    u"=>",
    u"<=",
    u">=",
    u"!=",
    u"~",
    u"%",
    u"$",
    u"\u251C",
    u"\u2524",
    u"\u2514",
    u"\u2518",
    u"\u250C",
    u"\u2510",
    u"\u00A7",
    u"\u2022",
    u"\u204D",
    u"\u03B1",
    u"\u2264",
    u"\\quad",
    u"\\frac",
    u"tally",
    u"2^",
    u"a/",
    u"12, ",
    u", ",
};

// Pieces are not complete formulas: "\\frac{" opens a group that needs a later "}{" and "}", and
// nothing makes them follow, so broken input is common. Backslashes are doubled in the source:
// "\\\\" is the two characters that end a matrix row.
inline const char16_t *const latexPieces[] = {
    u"\\frac{",
    u"}{",
    u"}",
    u"{",
    u"\\sqrt",
    u"[3]",
    u"\\sum_",
    u"\\int_",
    u"^",
    u"_",
    u"x",
    u"y",
    u"2",
    u"10",
    u"+",
    u"-",
    u"=",
    u" ",
    u"\\alpha",
    u"\\beta",
    u"\\leq",
    u"\\geq",
    u"\\times",
    u"\\cdot",
    u"\\left(",
    u"\\right)",
    u"(",
    u")",
    u"\\sin",
    u"\\cos",
    u"\\log",
    u"\\pi",
    u"\\infty",
    u"\\mathrm{",
    u"\\text{",
    u"\\begin{matrix}",
    u"\\end{matrix}",
    u"&",
    u"\\\\",
    u"\\,",
    u"\\quad",
    u"\\vec{",
    u"\\hat{",
    u"\\overline{",
    u"\\pm",
    u"\\neq",
    u"\\lim_{",
    u"\\to",
    u"\\partial",
    u"\\Delta",
    u"\\mathbb{R}",
    u"\\dfrac",
    u"\\binom{",
    u"\\operatorname{",
    u"$",
    u"\\{",
    u"\\}",
    u"|",
    u"\\%",
    u"\\unknown",
    u"'",
    u",",
    u"\\left[",
    u"\\right]",
};

// Opening and closing tags are separate entries, so random runs hold unclosed, crossed and stray
// tags. The lone "<" begins a tag that may never end.
inline const char16_t *const mathMLPieces[] = {
    u"<mi>x</mi>",
    u"<mn>2</mn>",
    u"<mo>+</mo>",
    u"<mo>=</mo>",
    u"<mo>(</mo>",
    u"<mo>)</mo>",
    u"<mfrac>",
    u"</mfrac>",
    u"<msup>",
    u"</msup>",
    u"<msub>",
    u"</msub>",
    u"<mrow>",
    u"</mrow>",
    u"<msqrt>",
    u"</msqrt>",
    u"<mroot>",
    u"</mroot>",
    u"<mi>\u03B1</mi>",
    u"<mo>\u2264</mo>",
    u"<munderover>",
    u"</munderover>",
    u"<mo>\u2211</mo>",
    u"<mtext>a b</mtext>",
    u"<mtable>",
    u"</mtable>",
    u"<mtr>",
    u"</mtr>",
    u"<mtd>",
    u"</mtd>",
    u"<mover>",
    u"</mover>",
    u"<mo>&#x2192;</mo>",
    u"<mi mathvariant=\"normal\">d</mi>",
    u"<mspace/>",
    u" ",
    u"<",
};

// N is deduced from the table, so the index range follows its size; adding or removing an entry
// therefore changes the texts a seed gives. Pieces are joined with nothing between them and can
// merge: "2" and "12" become "212". A pieceCount of 0 gives an empty text and draws nothing.
template<std::size_t N>
inline QString randomText(SeededDraw &draw, const char16_t *const (&pieces)[N], int pieceCount)
{
    QString text;
    for (int i = 0; i < pieceCount; ++i)
        text += QString::fromUtf16(pieces[draw.below(int(N))]);
    return text;
}

// Long runs of one pattern: the shapes that once took time growing with the square of the length.
inline QStringList longPatterns()
{
    QStringList texts;
    // The repeat count is divided by the pattern's length, so the texts of one round are about
    // equally long: for 50, "2^" comes 25 times (50 characters) and "12, " 12 times (48).
    for (const int repeat : {50, 700, 3000}) {
        texts << QStringLiteral(",").repeated(repeat) << QStringLiteral(" ").repeated(repeat)
              << QStringLiteral("2^").repeated(repeat / 2)
              << QStringLiteral("a/").repeated(repeat / 2)
              << QStringLiteral("12, ").repeated(repeat / 4) << QStringLiteral("(").repeated(repeat)
              << QStringLiteral("x+").repeated(repeat / 2)
              << QStringLiteral("|x").repeated(repeat / 2)
              << QStringLiteral("sqrt ").repeated(repeat / 5)
              << QStringLiteral("table(a&b@").repeated(repeat / 10);
    }
    return texts;
}

inline QStringList equationCorpus()
{
    QStringList texts;
    for (const char16_t *line : typicalEquations)
        texts << QString::fromUtf16(line);
    // One generator serves both loops below, so a change to the first loop also changes the joined
    // lines of the second.
    SeededDraw draw(20240611);
    for (int i = 0; i < 2000; ++i)
        texts << randomText(draw, equationPieces, 1 + draw.below(24));
    for (int i = 0; i < 600; ++i) {
        // Typical lines joined, some with a random piece between them.
        QString text;
        // Every fiftieth text, 12 of the 600, may join up to 120 lines; the others join one to
        // six.
        const int lines = 1 + draw.below(i % 50 == 0 ? 120 : 6);
        for (int l = 0; l < lines; ++l) {
            // The first line gets no separator and costs no draw. Later ones get a random piece
            // about one time in three, otherwise a plus sign.
            if (l > 0)
                text += draw.below(3) == 0 ? randomText(draw, equationPieces, 1)
                                           : QStringLiteral(" + ");
            text += QString::fromUtf16(
                typicalEquations[draw.below(int(std::size(typicalEquations)))]);
        }
        texts << text;
    }
    // The list ends with 2660 texts: 30 typical lines, 2000 random runs, 600 joined texts and 30
    // patterns.
    texts << longPatterns();
    return texts;
}

// Has a generator of its own, so changes to the equation corpus leave these texts alone.
inline QStringList latexCorpus()
{
    QStringList texts;
    SeededDraw draw(7051);
    for (int i = 0; i < 1500; ++i)
        texts << randomText(draw, latexPieces, 1 + draw.below(30));
    return texts;
}

// The outer math element is always closed; whatever is malformed lies inside it.
inline QStringList mathMLCorpus()
{
    QStringList texts;
    SeededDraw draw(9173);
    for (int i = 0; i < 600; ++i)
        texts << QStringLiteral("<math>") + randomText(draw, mathMLPieces, 1 + draw.below(30))
                + QStringLiteral("</math>");
    return texts;
}

} // namespace EquationCorpus
