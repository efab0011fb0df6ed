/*
 * Checks how typed text becomes a program of instructions, mostly by comparing a printed form of
 * that program with the expected one. compile() is tested for its token order and error position,
 * and buildProgram() for the postfix program that is ready to run. The function table is tested as
 * well, since the compiler depends on its order and codes. Most tests share one evaluator made in
 * initTestCase(), while the random and deep-nesting tests make their own. Texts that depend on the
 * system's decimal point or list separator are built at run time.
 */
#include "WzEvaluator.h"
#include "ProgramDump.h"

#include "EngineMarkers.h"
#include "EvaluatorFunctionNames.h"
#include "EvaluatorOpcodes.h"
#include "NumberText.h"

#include <QTest>

#include <random>

namespace {

// Folds both outcomes into one string, so a row that expects a program but meets an error shows
// the error position in the failure message. A return of 0 from compile() means success.
QString compiled(WzEvaluator &evaluator, const QString &text)
{
    WzExecArray program;
    const int error = evaluator.compile(text, program);
    if (error != 0)
        return QStringLiteral("error at %1").arg(error);
    return dumpProgram(program, evaluator);
}

// The match is exact and case-sensitive, so names must be given in capitals. The result is the
// first matching place in the table, or -1 when the name is absent.
int indexOfName(const WzEvaluator &evaluator, const QString &upperName)
{
    const QList<WzFunctionEntry> &functions = evaluator.functions();
    for (qsizetype i = 0; i < functions.size(); ++i) {
        if (functions.at(i).upperName == upperName)
            return int(i);
    }
    return -1;
}

} // namespace

class TestWzEvaluatorCompile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void functionTableKeepsLongerNamesFirst();
    void lookupFunction_data();
    void lookupFunction();
    void defaultFunctionNamesAreTheTypesettingList();

    void compile_data();
    void compile();
    void errorPositions_data();
    void errorPositions();
    void followsTheLocale();
    void numbersKeepTheirValue();
    void unmatchedOpeningBracketIsAnError();

    void randomTextsCompileOrFail();
    void deepNestingCompiles();

private:
    // Points to the static evaluator in initTestCase() and does not own it, so it must not be
    // deleted here.
    WzEvaluator *m_evaluator = nullptr;
};

void TestWzEvaluatorCompile::initTestCase()
{
    // Qt Test runs initTestCase() before the other test methods. Being static, the evaluator
    // outlives this call and the pointer stays valid for all of them.
    static WzEvaluator evaluator(false, 0, -1, false);
    m_evaluator = &evaluator;
}

void TestWzEvaluatorCompile::functionTableKeepsLongerNamesFirst()
{
    const QList<WzFunctionEntry> &functions = m_evaluator->functions();
    // The size, the ends and place 57 are pinned, so adding, removing or moving a record means
    // updating these numbers together with the table.
    QCOMPARE(functions.size(), 167);
    QCOMPARE(functions.first().upperName, QStringLiteral("MODE"));
    QCOMPARE(functions.last().upperName, QStringLiteral("NAME"));
    QCOMPARE(functions.at(57).upperName, QStringLiteral("LOG\\"));
    QCOMPARE(functions.at(57).code, QStringLiteral("c"));

    // The compiler replaces names in table order, so a name inside a longer one comes later.
    const QList<std::pair<QString, QString>> longerFirst
        = {{"COSH", "COS"}, {"ASIN", "ARCSIN"}, {"SIGN0", "SIGN"}, {"SIGN9", "SIGN"},
            {"ROUND3", "ROUND"}, {"ROUND1", "ROUND"}, {"FNMAXVAL", "FNMAX"},
            {"PRIMEFACTORSTRING", "PRIMEFACTORS"}, {"ISPROPERSUBSET", "ISSUBSET"},
            {"COMPAREEQ", "COMPARE"}, {"LOG\\", "LOG"}, {"TOENGLISHCAP", "TOENGLISH"}};
    // If COS came before COSH, the front of COSH would be replaced first and a stray H would be
    // left behind.
    for (const auto &[first, later] : longerFirst)
        QVERIFY2(indexOfName(*m_evaluator, first) < indexOfName(*m_evaluator, later),
            qPrintable(first + " after " + later));

    for (const WzFunctionEntry &entry : functions) {
        if (entry.upperName == QLatin1String("TOTAL"))
            QCOMPARE(entry.code, QStringLiteral("TOTAL"));
        else
            QCOMPARE(entry.code, entry.code.toLower());
        // Records with one code share one opcode.
        QCOMPARE(m_evaluator->lookupFunction(entry.code), entry.opcode);
    }
}

void TestWzEvaluatorCompile::lookupFunction_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("opcode");

    QTest::newRow("small i is the code of SIN") << "i" << 21;
    QTest::newRow("capital I is the imaginary unit") << "I" << 46;
    QTest::newRow("Q is theta") << "Q" << 6;
    QTest::newRow("small theta") << QStringLiteral("\u03B8") << 6;
    QTest::newRow("capital theta") << QStringLiteral("\u0398") << 6;
    QTest::newRow("small pi") << QStringLiteral("\u03C0") << 44;
    QTest::newRow("capital pi") << QStringLiteral("\u03A0") << 44;
    QTest::newRow("phi") << QStringLiteral("\u03C6") << 13;
    QTest::newRow("greater-or-equal sign") << QStringLiteral("\u2265") << 50;
    // The whole word must match. A known sign followed by one more character gives 0, the answer
    // for an unknown word.
    QTest::newRow("greater-or-equal sign and more") << QStringLiteral("\u2265=") << 0;
    QTest::newRow(">=") << ">=" << 50;
    QTest::newRow("<>") << "<>" << 57;
    QTest::newRow("not-equal sign") << QStringLiteral("\u2260") << 57;
    QTest::newRow("=> is no word") << "=>" << 0;
    QTest::newRow("semicolon") << ";" << 53;
    QTest::newRow("plus-minus") << QStringLiteral("\u00B1") << 59;
    QTest::newRow("TOTAL in capitals") << "TOTAL" << 156;
    QTest::newRow("total in small letters") << "total" << 0;
    QTest::newRow("fnvalue") << "fnvalue" << 86;
    QTest::newRow("ROUND1 code") << "rnda" << 72;
    // Two codes may lead to one opcode: r and sgn both give 60. The capital R in the next row is a
    // plain letter with an opcode of its own.
    QTest::newRow("SIGN code computes the sign") << "r" << 60;
    QTest::newRow("capital R is a letter") << "R" << 4;
    QTest::newRow("sgn") << "sgn" << 60;
    QTest::newRow("name in capitals is no code") << "SIN" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestWzEvaluatorCompile::lookupFunction()
{
    QFETCH(QString, word);
    QFETCH(int, opcode);
    QCOMPARE(m_evaluator->lookupFunction(word), opcode);
}

void TestWzEvaluatorCompile::defaultFunctionNamesAreTheTypesettingList()
{
    // Constructing an evaluator gives the equation options the evaluator's function names.
    QVERIFY(style7FunctionNamesSource() == &defaultFunctionNames);

    const QStringList names = defaultFunctionNames().split(QLatin1Char(','));
    // The length counts entries, not different names: mode appears twice and both are counted.
    QCOMPARE(names.size(), 154);
    QCOMPARE(names.count(QStringLiteral("mode")), 2);
    // The typesetting list may hold names the evaluator cannot compute. These four are in the
    // list, yet lookup gives 0 for them.
    for (const char *unknown : {"arg", "normalc", "tohms", "tohm"}) {
        QVERIFY(names.contains(QLatin1String(unknown)));
        QCOMPARE(m_evaluator->lookupFunction(QLatin1String(unknown)), 0);
    }
}

void TestWzEvaluatorCompile::compile_data()
{
    QTest::addColumn<QString>("text");
    // The printed program has one space between tokens and shows the order before the postfix
    // pass, so brackets and separators are still visible.
    QTest::addColumn<QString>("program");

    const QString runOpen = QChar(EngineMarker::TextRunOpen);
    const QString runClose = QChar(EngineMarker::TextRunClose);
    const QString blockOpen = QChar(EngineMarker::DataBlockOpen);
    const QString blockClose = QChar(EngineMarker::DataBlockClose);
    // Taken from the system so that the MAX row uses the separator the compiler expects on the
    // machine that runs the test.
    const QString separator = systemListSeparator();

    // These rows fix where a product is implied. A letter, function or opening bracket after a
    // number gets one, and so does a letter or opening bracket after a closing bracket. A number
    // after a letter or closing bracket does not, nor does a bracket after a letter.
    QTest::newRow("number before letter") << "2X"
                                          << "2 * X";
    QTest::newRow("letter before number: no product") << "X2"
                                                      << "X 2";
    QTest::newRow("two letters") << "XY"
                                 << "X * Y";
    QTest::newRow("small letters are upper-cased") << "xy"
                                                   << "X * Y";
    QTest::newRow("number before bracket") << "2(3)"
                                           << "2 * ( 3 )";
    QTest::newRow("bracket pair after bracket pair") << "(2)(3)"
                                                     << "( 2 ) * ( 3 )";
    QTest::newRow("number after bracket") << "(2)3"
                                          << "( 2 ) 3";
    QTest::newRow("letter before bracket") << "X(2)"
                                           << "X ( 2 )";
    QTest::newRow("bracket before letter") << "(2)X"
                                           << "( 2 ) * X";
    // A minus with no operand before it joins a following number, giving -5, but becomes -1 and a
    // product before a letter or bracket. After an operand it is a subtraction, as in 5 - X.
    QTest::newRow("negative number") << "-5"
                                     << "-5";
    QTest::newRow("unary minus before letter") << "-X"
                                               << "-1 * X";
    QTest::newRow("subtraction") << "5-X"
                                 << "5 - X";
    QTest::newRow("minus after power") << "2^-X"
                                       << "2 ^ -1 * X";
    QTest::newRow("negative number after operator") << "2*-3"
                                                    << "2 * -3";
    QTest::newRow("minus before bracket") << "-(2)"
                                          << "-1 * ( 2 )";
    // A minus at the very end leaves no token and no error, so a lone minus gives an empty
    // program. Before a closing bracket it is an error instead, as errorPositions_data() shows.
    QTest::newRow("trailing minus is dropped") << "5-"
                                               << "5";
    QTest::newRow("U+2212 is a minus") << QStringLiteral("5\u22123") << "5 - 3";
    QTest::newRow("factorial") << "3!"
                               << "3 !";
    // Unlike a closing bracket, a factorial sign does get a product before a following number.
    QTest::newRow("number after factorial") << "3!2"
                                            << "3 ! * 2";
    QTest::newRow("function") << "SIN(X)"
                              << "SIN ( X )";
    QTest::newRow("function in small letters") << "sin(x)"
                                               << "SIN ( X )";
    QTest::newRow("number before function") << "2SIN(X)"
                                            << "2 * SIN ( X )";
    QTest::newRow("longer name first") << "cosh(x)+cos(x)"
                                       << "COSH ( X ) + COS ( X )";
    QTest::newRow("two-character relation") << "X>=2"
                                            << "X >= 2";
    QTest::newRow("not equal") << "X<>2"
                               << "X <> 2";
    // Only this order is accepted as another spelling of not-equal; the reversed form of
    // greater-or-equal, =>, is an error.
    QTest::newRow("=/ is not equal") << "X=/2"
                                     << "X <> 2";
    // The typed separator follows the system, but the printed one is a comma on every system.
    QTest::newRow("separator") << "MAX(1" + separator + "2)"
                               << "MAX ( 1 , 2 )";
    QTest::newRow("fnval") << "fnval(x)"
                           << "FNVAL ( X )";
    QTest::newRow("SIGN") << "sign(x)"
                          << "SGN ( X )";
    // The digit is part of the function name and disappears with it. SIGN and SIGN3 both print as
    // SGN, so neither the typed name nor the digit can be read back from the program.
    QTest::newRow("SIGN with a digit") << "sign3(x)"
                                       << "SGN ( X )";
    QTest::newRow("TOTAL") << "total(x)"
                           << "TOTAL ( X )";
    QTest::newRow("pi") << QStringLiteral("2\u03C0") << "2 * pi";
    QTest::newRow("pi and e") << QStringLiteral("\u03C0*e") << "pi * E";
    // An e between a number and digits, with or without a sign, is an exponent and the whole
    // becomes one number: 2.5e-3 gives 0.0025. When no digits follow, e is the constant, so 2e-x
    // becomes 2 * E - X with a real subtraction.
    QTest::newRow("scientific notation") << "1e5"
                                         << "100000";
    QTest::newRow("scientific notation with negative exponent") << "2.5e-3"
                                                                << "0.0025";
    QTest::newRow("scientific notation with plus") << "3E+2"
                                                   << "300";
    QTest::newRow("e after a number") << "2e"
                                      << "2 * E";
    QTest::newRow("e and a letter after a number") << "2ex"
                                                   << "2 * E * X";
    QTest::newRow("e and minus after a number") << "2e-x"
                                                << "2 * E - X";
    // Quoted contents escape the upper-casing that turns xy into X * Y. The word before the colon
    // is the kind of text as the dump prints it: text, literal or plain.
    QTest::newRow("quoted text keeps its case") << "\"aB\"+1"
                                                << "text:aB + 1";
    QTest::newRow("text run keeps its case") << runOpen + "Cd" + runClose << "text:Cd";
    QTest::newRow("quoted text literal") << QStringLiteral("\u250CaB\u2510+1") << "literal:aB + 1";
    // A literal is stored with its special characters already escaped, so < has become &lt; in the
    // program itself.
    QTest::newRow("literal text is escaped")
        << QStringLiteral("\u250Ca<b\u2510") << "literal:a&lt;b";
    // A data block keeps its opening and closing markers in the program, while a text run loses
    // them.
    QTest::newRow("data block keeps its case")
        << blockOpen + "1 aB" + blockClose + "+2"
        << "plain:" + blockOpen + "1 aB" + blockClose + " + 2";
    // With U+201B between the digits the whole is kept as one text, so its minus is not split off
    // as a subtraction.
    QTest::newRow("bivariate number text")
        << QStringLiteral("1\u201B2-3") << QStringLiteral("plain:1\u201B2-3");
    QTest::newRow("lone minus") << "-"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("leading space") << " 2+3"
                                   << "2 + 3";
}

void TestWzEvaluatorCompile::compile()
{
    QFETCH(QString, text);
    QFETCH(QString, program);
    QCOMPARE(compiled(*m_evaluator, text), program);
}

void TestWzEvaluatorCompile::errorPositions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    // Positions count from 1, since 0 means success. They are not offsets in the typed text: sin(x
    // has five characters but fails at 3, because sin has by then become the one-letter code i.
    QTest::newRow("double minus fails at the number") << "5--3" << 3;
    QTest::newRow("=> is no relation") << "X=>2" << 3;
    QTest::newRow("two operators") << "2+*3" << 3;
    QTest::newRow("minus before closing bracket") << "(5-)" << 3;
    QTest::newRow("opening brace") << "2+{3}" << 3;
    QTest::newRow("unknown word") << "hello" << 5;
    QTest::newRow("double factorial") << "3!!2" << 3;
    QTest::newRow("minus after a word before a letter") << "sin-x" << 2;
    QTest::newRow("placeholder without a part") << QStringLiteral("\u00B0") << 1;
    // An unclosed bracket is reported at the end of the text, not at the bracket: (1+2 fails at 4,
    // its last character.
    QTest::newRow("unmatched opening bracket") << "(1+2" << 4;
    QTest::newRow("function without closing bracket") << "sin(x" << 3;
    // A protected text reaches the tokeniser whole and is no word it knows.
    QTest::newRow("protected text") << QStringLiteral("\u250Dab\u2511") << 4;
}

void TestWzEvaluatorCompile::errorPositions()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    WzExecArray program;
    // Calls compile() directly so that the bare position is compared. The program left behind by a
    // failed compile is not looked at.
    QCOMPARE(m_evaluator->compile(text, program), position);
}

void TestWzEvaluatorCompile::followsTheLocale()
{
    // The locale's decimal point and list separator, whatever they are, become "." and ",".
    const QString point = systemDecimalPoint();
    const QString separator = systemListSeparator();
    // Built from the system's own signs, so this line holds in any locale, while the fixed texts
    // below suit only one kind.
    QCOMPARE(compiled(*m_evaluator, "max(1" + point + "5" + separator + "2)"),
        QStringLiteral("MAX ( 1.5 , 2 )"));
    // The same text means different things: 1;2 is a list of two where the comma is the decimal
    // point, but elsewhere the semicolon stays an operator and prints as a colon.
    if (point == QLatin1String(",")) {
        QCOMPARE(compiled(*m_evaluator, "2,5x"), QStringLiteral("2.5 * X"));
        QCOMPARE(compiled(*m_evaluator, "1;2"), QStringLiteral("1 , 2"));
    } else {
        QCOMPARE(compiled(*m_evaluator, "max(2.5,x)"), QStringLiteral("MAX ( 2.5 , X )"));
        QCOMPARE(compiled(*m_evaluator, "1;2"), QStringLiteral("1 : 2"));
    }
}

void TestWzEvaluatorCompile::numbersKeepTheirValue()
{
    WzExecArray program;
    // Forty nines are far beyond a 64-bit integer, so the digits must be read as a double, and the
    // nearest double to them is 1e40.
    QCOMPARE(m_evaluator->compile(QString(40, QLatin1Char('9')), program), 0);
    QCOMPARE(program.opcodeAt(0), int(Opcode::Number));
    QCOMPARE(program.valueAt(0), 1e40);

    QCOMPARE(m_evaluator->compile(QStringLiteral("1e5"), program), 0);
    // The program is reused, so reading the new value at index 0 also shows that compile()
    // replaces the old contents instead of appending.
    QCOMPARE(program.valueAt(0), 100000.0);
    // 1e999 is above the largest double, about 1.8e308. It still compiles, and the overflow is
    // carried as an undefined value instead of a syntax error or infinity.
    QCOMPARE(m_evaluator->compile(QStringLiteral("1e999"), program), 0);
    QCOMPARE(program.valueAt(0), undefinedNumber);
}

void TestWzEvaluatorCompile::unmatchedOpeningBracketIsAnError()
{
    // A function whose bracket is not closed would otherwise vanish from the postfix program.
    WzExecArray program;
    QVERIFY(m_evaluator->compile(QStringLiteral("2+round(x"), program) > 0);
    // buildProgram() reports the same failure as false, without a position.
    QVERIFY(!m_evaluator->buildProgram(QStringLiteral("2+round(x")));
    // A surplus closing bracket is left to the postfix pass, which ignores it.
    QCOMPARE(m_evaluator->compile(QStringLiteral("(2))"), program), 0);
}

void TestWzEvaluatorCompile::randomTextsCompileOrFail()
{
    // The pieces include single halves of the paired text markers, a character that needs two
    // UTF-16 units, and the control characters 0 and 1, so broken pairs and odd characters meet
    // real syntax.
    const QStringList pieces = {"(", ")", "+", "-", "*", "/", "^", "!", ",", ";", "=", "<", ">",
        "x", "y", "e", "i", "pi", "2", "3.5", "1e", "sin", "round", "fnmax", "max", "total", "if",
        "\"q\"", QStringLiteral("\u250C"), QStringLiteral("\u2510"), QStringLiteral("\u250D"),
        QStringLiteral("\u2511"), QStringLiteral("\u2552"), QStringLiteral("\u2555"),
        QStringLiteral("\u00A7"), QStringLiteral("\u00AE"), QStringLiteral("\u00B0"),
        QStringLiteral("\u201B"), QStringLiteral("\u2212"), QStringLiteral("\u03C0"),
        QStringLiteral("\u00E9"), QStringLiteral("\U0001F600"), " ", "{", QString(QChar(0)),
        QString(QChar(1))};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 generator(30);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    // A length of 0 is possible, so the empty text is tried too.
    std::uniform_int_distribution<int> length(0, 24);
    // One evaluator serves all 3000 rounds, so anything left over from a failed text can disturb
    // the next and be noticed.
    WzEvaluator evaluator(false, 0, -1, false);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = length(generator); n > 0; --n)
            text += pieces.at(pick(generator));
        WzExecArray program;
        const int error = evaluator.compile(text, program);
        // Both success and an error position are fine for random text; only a negative result is a
        // failure.
        QVERIFY2(error >= 0, qPrintable(text));
        if (evaluator.buildProgram(text)) {
            // A program ready to run holds no instruction that only served the conversion.
            for (const WzExec &instruction : evaluator.program().instructions) {
                QVERIFY2(instruction.opcode != Opcode::Separator, qPrintable(text));
                QVERIFY2(instruction.opcode != Opcode::ArgumentListEnd, qPrintable(text));
                QVERIFY2(instruction.opcode != Opcode::NoOp, qPrintable(text));
            }
        }
        // Checked after failed builds too. Sub-programs may not outnumber the UTF-16 units of the
        // text, so an empty text must leave none behind from the round before.
        QVERIFY(evaluator.program().subPrograms.size() <= text.size());
    }
}

void TestWzEvaluatorCompile::deepNestingCompiles()
{
    const int depth = 10000;
    WzEvaluator evaluator(false, 0, -1, false);
    const QString nested
        = QString(depth, QLatin1Char('(')) + "1+x" + QString(depth, QLatin1Char(')'));
    QVERIFY(evaluator.buildProgram(nested));
    // Brackets only steer the order, so all 10000 pairs vanish and three instructions remain.
    QCOMPARE(dumpProgram(evaluator.program(), evaluator), QStringLiteral("1 X +"));

    QString functions;
    for (int i = 0; i < depth; ++i)
        functions += QLatin1String("sin(");
    functions += QLatin1Char('x') + QString(depth, QLatin1Char(')'));
    QVERIFY(evaluator.buildProgram(functions));
    // Each sin leaves one instruction, and the x adds one more: 10001.
    QCOMPARE(evaluator.program().count(), depth + 1);

    // Far more operators waiting at once than a fixed stack of 200 would hold.
    QString powers;
    for (int i = 0; i < 1000; ++i)
        powers += QLatin1String("2^");
    QVERIFY(evaluator.buildProgram(powers + "2"));
    // The text holds 1001 twos and 1000 powers, 2001 instructions in all, and in postfix order an
    // operator comes last.
    QCOMPARE(evaluator.program().count(), 2001);
    QCOMPARE(evaluator.program().lastOpcode(), int(Opcode::Power));

    QString rounds;
    for (int i = 0; i < depth; ++i)
        rounds += QLatin1String("round(");
    rounds += QLatin1Char('x') + QString(depth, QLatin1Char(')'));
    QVERIFY(evaluator.buildProgram(rounds));
    // Each round( adds two instructions where sin( adds one, so the total is 2 * 10000 + 1 =
    // 20001.
    QCOMPARE(evaluator.program().count(), 2 * depth + 1);

    WzExecArray program;
    // Nothing but opening brackets fails at the last character, so the position equals the length
    // of the text.
    QCOMPARE(evaluator.compile(QString(depth, QLatin1Char('(')), program), depth);
}

// The compiler tests need no windows, so this main creates only a core application and runs
// without a display.
QTEST_GUILESS_MAIN(TestWzEvaluatorCompile)
#include "tst_wzevaluatorcompile.moc"
