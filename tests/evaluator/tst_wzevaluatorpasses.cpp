/*
 * Checks the steps that turn calculator text into a postfix program: compiling to infix
 * instructions, filling in default arguments, cutting function arguments out as sub-programs, and
 * reordering. The tests share one evaluator, and those that use its program compile or fill it
 * anew before looking at it. Programs are compared through the text of dumpProgram, so an expected
 * string shows the instructions in their order. The early tests stop after a single step, while
 * the postfix rows go through buildProgram, which runs the whole chain.
 */
#include "WzEvaluator.h"
#include "ProgramDump.h"

#include "EvaluatorOpcodes.h"
#include "NumberText.h"

#include <QTest>

class TestWzEvaluatorPasses : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot of this name once, before the others, so m_evaluator is set when they
    // start.
    void initTestCase();

    void evaluable_data();
    void evaluable();
    void defaultArguments_data();
    void defaultArguments();
    void countDefaultIsTheUndefinedNumber();
    void defaultsOfOneFunction();
    void subPrograms_data();
    void subPrograms();
    void subProgramsDoNotPileUp();
    void postfix_data();
    void postfix();
    void lettersAsX();
    void combinationsLoseTheirProducts();

private:
    QString afterDefaults(const QString &text);

    // Points to the static object in initTestCase and does not own it.
    WzEvaluator *m_evaluator = nullptr;
};

void TestWzEvaluatorPasses::initTestCase()
{
    // The evaluator is static so that the pointer stays valid after this function returns.
    static WzEvaluator evaluator(false, 0, -1, false);
    m_evaluator = &evaluator;
}

// Compiles the text into the shared evaluator, adds the defaults and returns the dump. The changed
// program stays in the evaluator, and later steps in the callers work on it.
QString TestWzEvaluatorPasses::afterDefaults(const QString &text)
{
    // A result of 0 means success. The word returned otherwise matches no expected dump, so a text
    // that fails to compile shows up as a plain mismatch.
    if (m_evaluator->compile(text, m_evaluator->program()) != 0)
        return QStringLiteral("error");
    m_evaluator->insertDefaultArguments();
    return dumpProgram(m_evaluator->program(), *m_evaluator);
}

void TestWzEvaluatorPasses::evaluable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("evaluable");

    // An empty text compiles without an error but leaves nothing to evaluate.
    QTest::newRow("empty program") << "" << false;
    QTest::newRow("X") << "x+1" << true;
    QTest::newRow("Y") << "y+1" << false;
    QTest::newRow("phi") << QStringLiteral("\u03C6") << false;
    // Theta is accepted like x and phi is refused like y, which matches lettersAsX below: there
    // theta becomes X under both settings, while phi goes with y.
    QTest::newRow("theta") << QStringLiteral("\u03B8") << true;
    QTest::newRow("a constant") << "a" << false;
    QTest::newRow("pi, e and i") << QStringLiteral("\u03C0*e*i") << true;
    QTest::newRow("combinations") << "5c2" << true;
    QTest::newRow("NORMAL") << "normal(1)" << false;
    // The plus-minus character prevents evaluation, but the function written sign does not; the
    // two must not be confused.
    QTest::newRow("plus-minus sign") << QStringLiteral("1\u00B12") << false;
    QTest::newRow("SIGN computes the sign") << "sign(x)" << true;
}

void TestWzEvaluatorPasses::evaluable()
{
    QFETCH(QString, text);
    QFETCH(bool, evaluable);
    // Compiling has to succeed in the refused rows too. Otherwise a syntax error could pass for a
    // program that is merely not evaluable.
    QCOMPARE(m_evaluator->compile(text, m_evaluator->program()), 0);
    QCOMPARE(m_evaluator->isEvaluable(), evaluable);
}

void TestWzEvaluatorPasses::defaultArguments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("program");

    // The typed separator depends on the system's settings, so rows with several arguments are put
    // together from it. The dump writes a comma in each case, which keeps the expected strings
    // fixed.
    const QString comma = systemListSeparator();
    QTest::newRow("ROUND gets 0") << "round(x)"
                                  << "ROUND ( X , 0 end )";
    // The end mark is added even when no argument is missing, so later steps find it in completed
    // calls.
    QTest::newRow("given argument stays") << "round(x" + comma + "2)"
                                          << "ROUND ( X , 2 end )";
    QTest::newRow("MAX with both arguments gets only the end") << "max(1" + comma + "2)"
                                                               << "MAX ( 1 , 2 end )";
    // With the default 1e11 the smaller of the two is x itself for ordinary values. MAX gets the
    // negative number for the same reason.
    QTest::newRow("MIN gets 1e11") << "min(x)"
                                   << "MIN ( X , 1e+11 end )";
    QTest::newRow("MAX gets -1e11") << "max(x)"
                                    << "MAX ( X , -1e+11 end )";
    // Filling starts after the last given argument, so IF with one argument receives two zeros and
    // MPA receives 1 and 4 in that order.
    QTest::newRow("IF gets two") << "if(x)"
                                 << "IF ( X , 0 , 0 end )";
    QTest::newRow("MPA gets 1 and 4") << "mpa(x)"
                                      << "MPA ( X , 1 , 4 end )";
    QTest::newRow("FNZERO gets the range") << "fnzero(x)"
                                           << "FNZERO ( X , -10 , 10 end )";
    // REGR has no default value to add but still gets the mark, unlike SIN in the next row, which
    // is left alone.
    QTest::newRow("REGR gets only the end") << "regr(x)"
                                            << "REGR ( X end )";
    QTest::newRow("SIN gets nothing") << "sin(x)"
                                      << "SIN ( X )";
    QTest::newRow("function without bracket") << "round"
                                              << "ROUND";
    // The separator inside MAX is one level deeper, so ROUND still counts as having one argument
    // and gets its 0. Counting separators without regard to depth would skip it.
    QTest::newRow("inner separators do not count") << "round(max(1" + comma + "2))"
                                                   << "ROUND ( MAX ( 1 , 2 end ) , 0 end )";
    QTest::newRow("nested defaults") << "hcf(lcm(x))"
                                     << "HCF ( LCM ( X , 1 end ) , 1 end )";
    // Nothing between the brackets still counts as a first, empty argument, so the default goes
    // into second place.
    QTest::newRow("empty argument list") << "round()"
                                         << "ROUND ( , 0 end )";
}

void TestWzEvaluatorPasses::defaultArguments()
{
    QFETCH(QString, text);
    QFETCH(QString, program);
    QCOMPARE(afterDefaults(text), program);
}

void TestWzEvaluatorPasses::countDefaultIsTheUndefinedNumber()
{
    QCOMPARE(afterDefaults(QStringLiteral("count(x)")), QStringLiteral("COUNT ( X , 1e+12 end )"));
    // COUNT is at 0, its bracket at 1, X at 2 and the separator at 3, so the default is at 4. It
    // has to be the evaluator's own marker for an undefined number, which the dump shows merely as
    // digits.
    QCOMPARE(m_evaluator->program().valueAt(4), undefinedNumber);
}

void TestWzEvaluatorPasses::defaultsOfOneFunction()
{
    const QString comma = systemListSeparator();
    QCOMPARE(m_evaluator->compile("2+round(x)+fix(x" + comma + "1)", m_evaluator->program()), 0);
    // Index 2 holds ROUND, whose opcode is 71, after the 2 and the plus sign. FIX later in the
    // same text must stay as it was typed.
    m_evaluator->insertDefaultArgument(2, 71);
    QCOMPARE(dumpProgram(m_evaluator->program(), *m_evaluator),
        QStringLiteral("2 + ROUND ( X , 0 end ) + FIX ( X , 1 )"));
    // Not a function with defaults, or not followed by its bracket: nothing changes.
    m_evaluator->insertDefaultArgument(0, 15);
    // Index 1 holds the plus sign, and what follows it is ROUND and not a bracket, so the claimed
    // opcode 71 has no effect.
    m_evaluator->insertDefaultArgument(1, 71);
    // The text compiles to 12 instructions, and ROUND gained four: the separator, the 0, the end
    // mark... counted together with its own call this gives 16 in the dump above, where end and
    // the bracket are separate instructions.
    QCOMPARE(m_evaluator->program().count(), 16);

    // A bracket that nothing closes gets no defaults.
    WzExecArray &program = m_evaluator->program();
    // This is a reference to the evaluator's own program, so what is built here by hand is what
    // insertDefaultArguments works on.
    program.clear();
    for (const int opcode : {71, int(Opcode::OpenBracket), int(Opcode::LetterX)})
        program.add(opcode);
    m_evaluator->insertDefaultArgument(0, 71);
    m_evaluator->insertDefaultArguments();
    // Both ways of adding defaults leave the three instructions alone, since there is no closing
    // bracket to put them in front of.
    QCOMPARE(program.count(), 3);
}

void TestWzEvaluatorPasses::subPrograms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("subProgram");

    const QString comma = systemListSeparator();
    // The first argument moves into a sub-program and a reference such as sub0 takes its place,
    // while the range stays in the main program.
    QTest::newRow("function of x") << "fnmax(x^2)"
                                   << "FNMAX ( sub0 , -10 , 10 end )"
                                   << "X ^ 2";
    // The separator inside MAX belongs to MAX: its call is the function, whole.
    QTest::newRow("function with a separator of its own") << "fnmax(max(x" + comma + "1))"
                                                          << "FNMAX ( sub0 , -10 , 10 end )"
                                                          << "MAX ( X , 1 end )";
    QTest::newRow("given range") << "fnzero(x-1" + comma + "0" + comma + "5)"
                                 << "FNZERO ( sub0 , 0 , 5 end )"
                                 << "X - 1";
    // An empty first argument still produces a sub-program, so the reference in the main program
    // has something to point to.
    QTest::newRow("empty function") << "fnval(" + comma + "2)"
                                    << "FNVAL ( sub0 , 2 end )"
                                    << "";
    QTest::newRow("after other terms") << "2*fnmin(sin(x))"
                                       << "2 * FNMIN ( sub0 , -10 , 10 end )"
                                       << "SIN ( X )";
}

void TestWzEvaluatorPasses::subPrograms()
{
    QFETCH(QString, text);
    QFETCH(QString, program);
    QFETCH(QString, subProgram);
    // The returned dump is not needed; the call is made for the program it leaves in the
    // evaluator. Defaults come first, which is why the cut-out MAX call already contains its end
    // mark and FNMAX its range.
    afterDefaults(text);
    m_evaluator->cutOutSubPrograms();
    QCOMPARE(dumpProgram(m_evaluator->program(), *m_evaluator), program);
    // The size is checked before subProgram(0) is read, so a missing sub-program is not mistaken
    // for an empty one.
    QCOMPARE(m_evaluator->program().subPrograms.size(), 1);
    QCOMPARE(dumpProgram(m_evaluator->program().subProgram(0), *m_evaluator), subProgram);
}

void TestWzEvaluatorPasses::subProgramsDoNotPileUp()
{
    // Each compilation starts its own sub-program list, so references count from 0 again and an
    // evaluator used for many expressions keeps only the last one's sub-programs.
    const QString comma = systemListSeparator();
    // One text with two such functions makes two sub-programs per compilation. Lists that grew
    // would hold 4 and then 6 in the later rounds, and the references would start at sub2.
    const QString text
        = "fnmax(x" + comma + "0" + comma + "1)+fnmin(x" + comma + "0" + comma + "1)";
    for (int round = 0; round < 3; ++round) {
        QVERIFY(m_evaluator->buildProgram(text));
        QCOMPARE(m_evaluator->program().subPrograms.size(), 2);
        // In postfix the arguments stand before their function, and brackets, separators and end
        // marks are gone.
        QCOMPARE(dumpProgram(m_evaluator->program(), *m_evaluator),
            QStringLiteral("sub0 0 1 FNMAX sub1 0 1 FNMIN +"));
    }
}

void TestWzEvaluatorPasses::postfix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("program");

    const QString comma = systemListSeparator();
    // The typed text has no sign between 2 and x, and the product appears as an instruction of its
    // own.
    QTest::newRow("implicit product") << "2x"
                                      << "2 X *";
    QTest::newRow("power before product") << "2*3^2"
                                          << "2 3 2 ^ *";
    // 2^3^2 means 2^9 = 512, so the inner power comes out first; grouping from the left would give
    // 8^2 = 64.
    QTest::newRow("power groups from the right") << "2^3^2"
                                                 << "2 3 2 ^ ^";
    // (1 - 2) - 3 = -4, while grouping from the right would give 2.
    QTest::newRow("minus groups from the left") << "1-2-3"
                                                << "1 2 - 3 -";
    QTest::newRow("division groups from the left") << "8/4/2"
                                                   << "8 4 / 2 /";
    QTest::newRow("product before sum") << "1+2*3"
                                        << "1 2 3 * +";
    QTest::newRow("brackets") << "(1+2)*3"
                              << "1 2 + 3 *";
    QTest::newRow("relation after sum") << "1+2=3"
                                        << "1 2 + 3 =";
    QTest::newRow("relation after sums on both sides") << "1+2<3+4"
                                                       << "1 2 + 3 4 + <";
    QTest::newRow("relation after product") << "1=2*3"
                                            << "1 2 3 * =";
    // The relation has to wait for the whole sum on its right. Closing it at the bracket would
    // compute (1=2)+3.
    QTest::newRow("relation before bracketed term") << "1=(2)+3"
                                                    << "1 2 3 + =";
    QTest::newRow("relation in brackets") << "1+(2=3)"
                                          << "1 2 3 = +";
    QTest::newRow("relations group from the left") << "1<2=3"
                                                   << "1 2 < 3 =";
    // A leading minus becomes a factor of -1, so the evaluator needs no separate negation.
    QTest::newRow("unary minus") << "-x"
                                 << "-1 X *";
    QTest::newRow("negated exponent") << "2^-X"
                                      << "2 -1 X * ^";
    // The product with -1 belongs to the exponent and must come before the power, while the typed
    // product with 3 comes after it. The same operator thus binds more tightly in one place than
    // in the other.
    QTest::newRow("negated exponent before a product") << "2^-X*3"
                                                       << "2 -1 X * ^ 3 *";
    // The minus applies to X^2 as a whole, giving 2^(-(X^2)), so the inner power is worked out
    // before the -1 is applied.
    QTest::newRow("negated exponent of a power") << "2^-X^2"
                                                 << "2 -1 X 2 ^ * ^";
    // A minus in front of digits becomes part of the number, so no product is needed here.
    QTest::newRow("negative exponent") << "2^-3"
                                       << "2 -3 ^";
    QTest::newRow("function") << "sin(x)"
                              << "X SIN";
    QTest::newRow("function of a sum") << "2sin(x+1)"
                                       << "2 X 1 + SIN *";
    QTest::newRow("default argument") << "round(x)"
                                      << "X 0 ROUND";
    // The separator completes the first argument, so 1+2 is finished before the 3 is put down.
    QTest::newRow("arguments") << "max(1+2" + comma + "3)"
                               << "1 2 + 3 MAX";
    QTest::newRow("factorial") << "3!2"
                               << "3 ! 2 *";
    QTest::newRow("bracket pairs") << "(2)(3)"
                                   << "2 3 *";
    QTest::newRow("text literal") << "\"a\"+x"
                                  << "text:a X +";
    // The bracket without a partner is dropped, and the sum after it is still read.
    QTest::newRow("surplus closing bracket") << "(2))+1"
                                             << "2 1 +";
}

void TestWzEvaluatorPasses::postfix()
{
    QFETCH(QString, text);
    QFETCH(QString, program);
    QVERIFY(m_evaluator->buildProgram(text));
    QCOMPARE(dumpProgram(m_evaluator->program(), *m_evaluator), program);
}

void TestWzEvaluatorPasses::lettersAsX()
{
    const QString text = QStringLiteral("y+\u03C6+\u03B8");
    QCOMPARE(m_evaluator->compile(text, m_evaluator->program()), 0);
    // toPostfix rewrites the program it is given, so each conversion starts from its own copy of
    // the infix form.
    WzExecArray asX = m_evaluator->program();
    // With true, y and phi are read as X.
    WzEvaluator::toPostfix(asX, true);
    QCOMPARE(dumpProgram(asX, *m_evaluator), QStringLiteral("X X + X +"));
    WzExecArray asY = m_evaluator->program();
    // With false, y and phi become Y, and theta still becomes X.
    WzEvaluator::toPostfix(asY, false);
    QCOMPARE(dumpProgram(asY, *m_evaluator), QStringLiteral("Y Y + X +"));
}

void TestWzEvaluatorPasses::combinationsLoseTheirProducts()
{
    // "5*C*2" as the combinations operator between its two numbers.
    WzExecArray program;
    // Each number gets 5.0 in the loop, and the last is then overwritten with 2. The products on
    // both sides of the operator must vanish, or they would take operands that C needs.
    for (const int opcode :
        {Opcode::Number, Opcode::Multiply, Opcode::Combinations, Opcode::Multiply, Opcode::Number})
        program.add(opcode, opcode == Opcode::Number ? 5.0 : 0.0);
    program.set(4, Opcode::Number, 2.0);
    WzEvaluator::toPostfix(program, true);
    QCOMPARE(dumpProgram(program, *m_evaluator), QStringLiteral("5 2 C"));
}

// These tests need no windows, so the macro creates a plain core application.
QTEST_GUILESS_MAIN(TestWzEvaluatorPasses)
#include "tst_wzevaluatorpasses.moc"
