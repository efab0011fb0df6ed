/*
 * Feeds expression texts to WzEvaluator and compares m_resultText, the text left after an
 * evaluation, with the exact characters expected. Rows come from the functions ending in _data,
 * and Qt Test runs the slot of the matching name once per row. A slot passes its row through
 * typed(), evaluates it and reads the result text from that same evaluator. No evaluator is shared
 * between rows, so a form chosen by one expression cannot leak into the next. The display type is
 * 0 except where a test varies it to see which forms depend on it.
 */
#include "WzEvaluator.h"

#include "TypedExpression.h"

#include "CalcForms.h"
#include "NumberText.h"

#include <QTest>

namespace {

// The first pair encloses exact values in the expected texts, such as (3)/4; the second pair
// encloses text results such as XIV, FF or a relation sign. They are compared character for
// character, so a change of marks in the evaluator breaks these rows even when the value is right.
const QString valueOpen = QStringLiteral("\u251C");
const QString valueClose = QStringLiteral("\u2524");
const QString runOpen = QStringLiteral("\u2514");
const QString runClose = QStringLiteral("\u2518");
// Follows the denominator of a fraction, with or without value marks around it; a surd such as
// 2sr(3) has none.
const QString fractionEnd = QStringLiteral("\u2008");

// Evaluates the row's text in the decimal display type and compares the result text.
void checkResultText()
{
    // QFETCH reads the current row of whichever slot is running, so the helper works for a slot
    // whose data function declares QString columns named text and expected.
    QFETCH(QString, text);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // Checked before the text, so a failed evaluation is reported as such and not as a text
    // mismatch. A failing QVERIFY returns only from this helper, so callers should have nothing
    // after the call that relies on success.
    QVERIFY(!value.m_error);
    QCOMPARE(evaluator.m_resultText, expected);
}

} // namespace

// The class is defined in a .cpp file, so the moc output has to be included at the end of it for
// Q_OBJECT to link. A new data-driven test needs both slots, with names that differ only by _data.
class TestWzEvaluatorDisplayForms : public QObject
{
    Q_OBJECT

private slots:
    void formsChosenInTheExpression_data();
    void formsChosenInTheExpression();
    void chosenFormsOutlastEveryDisplayType_data();
    void chosenFormsOutlastEveryDisplayType();
    void relationTexts_data();
    void relationTexts();
    void caseOfTexts_data();
    void caseOfTexts();
    void simplification_data();
    void simplification();
    void oddPlacesArePrintedBounded_data();
    void oddPlacesArePrintedBounded();
};

void TestWzEvaluatorDisplayForms::formsChosenInTheExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("round") << "round(2/3,2)" << shown("0.67");
    // The number of places is an upper limit for round, so 2.5 stays 2.5, while fix pads the same
    // value to 2.500.
    QTest::newRow("round drops trailing zeros") << "round(2.5,3)" << shown("2.5");
    QTest::newRow("fix keeps trailing zeros") << "fix(2.5,3)" << shown("2.500");
    // 12345.678 is 1.2345678 times 10 to the 4th; two places leave 1.23, and U+2022 stands between
    // mantissa and exponent.
    QTest::newRow("sci") << "sci(12345.678,2)" << shown("1.23\u20224");
    // Four significant figures of 123.456 are three before the point and one after it, hence
    // 123.5.
    QTest::newRow("sig") << "sig(123.456,4)" << shown("123.5");
    // 2.9 is cut to 2 places; rounding it to 3 would give 0.667.
    QTest::newRow("places are truncated") << "round(2/3,2.9)" << shown("0.67");
    // Six places reappear, so round changed only the printed form: had it changed the value, dec
    // would have 0.67 to work with.
    QTest::newRow("dec after round") << "dec(round(2/3,2))" << shown("0.666667");
    QTest::newRow("exact of a decimal")
        << "exact(0.75)" << valueOpen + "(3)/4" + fractionEnd + valueClose;
    QTest::newRow("rat is exact") << "rat(0.75)" << valueOpen + "(3)/4" + fractionEnd + valueClose;
    QTest::newRow("exact twice") << "exact(exact(0.75))"
                                 << valueOpen + "(3)/4" + fractionEnd + valueClose;
    QTest::newRow("exact reduces")
        << "exact(12/18)" << valueOpen + "(2)/3" + fractionEnd + valueClose;
    // 12 is 4 times 3, so the square factor comes out as 2 and 3 stays under the root.
    QTest::newRow("exact of a surd") << "exact(sqrt(12))" << valueOpen + "2sr(3)" + valueClose;
    // Without the wrapper's effect, 12/18 would reduce by 6 to (2)/3, as in the row for exact.
    QTest::newRow("unsimplified keeps the terms")
        << "unsimplified(12/18)" << valueOpen + "(12)/18" + fractionEnd + valueClose;
    // 7/2 is 3 with 1/2 left over. Mixed numbers and number words are expected without enclosing
    // marks, unlike Roman, binary and hexadecimal results.
    QTest::newRow("mixed") << "mixed(7/2)"
                           << "3 1/2" + fractionEnd;
    QTest::newRow("mixed of a decimal") << "mixed(2.25)"
                                        << "2 1/4" + fractionEnd;
    QTest::newRow("words") << "toenglish(12)"
                           << "twelve";
    QTest::newRow("capitalised words") << "toenglishcap(12)"
                                       << "Twelve";
    QTest::newRow("roman") << "toroman(14)" << runOpen + "XIV" + runClose;
    QTest::newRow("binary") << "bin(255)" << runOpen + "11111111" + runClose;
    QTest::newRow("hexadecimal") << "hex(255)" << runOpen + "FF" + runClose;
    // An exact form chosen by the inner call wins over words and Roman numerals, but bin replaces
    // it: exact(5) still prints as 101.
    QTest::newRow("words keep an exact value")
        << "toenglish(exact(1/2))" << valueOpen + "(1)/2" + fractionEnd + valueClose;
    QTest::newRow("roman keeps an exact value")
        << "toroman(exact(1/2))" << valueOpen + "(1)/2" + fractionEnd + valueClose;
    QTest::newRow("binary does not") << "bin(exact(5))" << runOpen + "101" + runClose;
}

void TestWzEvaluatorDisplayForms::formsChosenInTheExpression()
{
    checkResultText();
}

// The evaluator's display type converts a plain result, never one whose form the expression
// chose.
void TestWzEvaluatorDisplayForms::chosenFormsOutlastEveryDisplayType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("round") << "round(2/3,2)" << shown("0.67");
    QTest::newRow("exact") << "exact(0.5)" << valueOpen + "(1)/2" + fractionEnd + valueClose;
    // The signs < and > are expected as HTML entities, so the result text is already escaped.
    QTest::newRow("compare") << "compare(2,3)" << runOpen + "&lt;" + runClose;
    QTest::newRow("hex") << "hex(255)" << runOpen + "FF" + runClose;
}

void TestWzEvaluatorDisplayForms::chosenFormsOutlastEveryDisplayType()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Each display type from 0 to 6 gets its own evaluator, and the third argument is 5 where the
    // other tests pass -1. One expected text per row must hold for the whole loop.
    for (int displayType = 0; displayType <= 6; ++displayType) {
        WzEvaluator evaluator(false, displayType, 5, false);
        evaluator.evaluate(typed(text), true);
        // Qt's failure report names only the row, so the message adds the display type that
        // failed.
        QVERIFY2(evaluator.m_resultText == expected,
            qPrintable(QStringLiteral("display type %1 gave %2")
                           .arg(displayType)
                           .arg(evaluator.m_resultText)));
    }
}

void TestWzEvaluatorDisplayForms::relationTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("compare less") << "compare(2,3)" << runOpen + "&lt;" + runClose;
    QTest::newRow("compare greater") << "compare(3,2)" << runOpen + "&gt;" + runClose;
    // A difference of 1e-9 counts as equal; in the next row 1/3 and its ten-digit decimal differ
    // by about 3.3e-11.
    QTest::newRow("compare equal within the tolerance")
        << "compare(3,3.000000001)" << runOpen + "=" + runClose;
    QTest::newRow("compare exact and decimal")
        << "compare(1/3,0.3333333333)" << runOpen + "=" + runClose;
    // compareeq adds the equals sign to an inequality, but equal arguments give a plain = as with
    // compare.
    QTest::newRow("compareeq greater") << "compareeq(5,1)" << runOpen + "&gt;=" + runClose;
    QTest::newRow("compareeq less") << "compareeq(1,5)" << runOpen + "&lt;=" + runClose;
    QTest::newRow("compareeq equal") << "compareeq(4,4)" << runOpen + "=" + runClose;
}

void TestWzEvaluatorDisplayForms::relationTexts()
{
    checkResultText();
}

void TestWzEvaluatorDisplayForms::caseOfTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The second argument selects the scope: 1 capitalises each word, 0 only the first.
    QTest::newRow("capitalise every word")
        << "capitalise(\"hello world\",1)" << runOpen + "Hello World" + runClose;
    QTest::newRow("capitalise the first word")
        << "capitalise(\"hello world\",0)" << runOpen + "Hello world" + runClose;
    QTest::newRow("capitalize is the same")
        << "capitalize(\"hello world\",1)" << runOpen + "Hello World" + runClose;
    QTest::newRow("toupper") << "toupper(\"Hello\")" << runOpen + "HELLO" + runClose;
    QTest::newRow("tolower") << "tolower(\"Hello\")" << runOpen + "hello" + runClose;
    // A number passes through unchanged and gains no run marks.
    QTest::newRow("toupper leaves a number") << "toupper(5)"
                                             << "5";
    QTest::newRow("capitalise leaves a number") << "capitalise(5,1)"
                                                << "5";
    // Text between U+250C and U+2510 comes back with its marks and its case untouched.
    QTest::newRow("a quoted text is not a text run") << "capitalise(\u250Chello world\u2510,1)"
                                                     << "\u250Chello world\u2510";
}

// Run from calculator text: the equation parser reads a typed word as a product of letters.
void TestWzEvaluatorDisplayForms::caseOfTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    // The program has to be built before execute can run it on the same evaluator, so a text that
    // does not build ends the test here.
    QVERIFY(evaluator.buildProgram(typed(text)));
    const WzCalcValue value = evaluator.execute(0.0);
    QVERIFY(!value.m_error);
    QCOMPARE(evaluator.m_resultText, expected);
}

void TestWzEvaluatorDisplayForms::simplification_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("expected");

    // Display type 6 shows the fraction itself, which makes the reduction of 12/18 by 6 visible.
    // The next row uses type 0 and gets a decimal, so simplify fixes no form of its own.
    QTest::newRow("simplify reduces")
        << "simplify(unsimplified(12/18))" << 6 << valueOpen + "(2)/3" + fractionEnd + valueClose;
    QTest::newRow("simplify leaves the display type its say")
        << "simplify(12/18)" << 0 << shown("0.66666667");
    // 12/18 can be reduced, so the second argument, 7, is the result. 2/3 cannot, and the result
    // is an empty run: the two marks with nothing between them.
    QTest::newRow("ifnotsimple of a reducible fraction")
        << "ifnotsimple(unsimplified(12/18),7)" << 0 << "7";
    QTest::newRow("ifnotsimple of a fraction in lowest terms")
        << "ifnotsimple(unsimplified(2/3),7)" << 0 << runOpen + runClose;
}

void TestWzEvaluatorDisplayForms::simplification()
{
    QFETCH(QString, text);
    QFETCH(int, displayType);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, displayType, -1, false);
    evaluator.evaluate(typed(text), true);
    QCOMPARE(evaluator.m_resultText, expected);
}

// Whatever places are asked for, the text stays short and nothing is undefined.
void TestWzEvaluatorDisplayForms::oddPlacesArePrintedBounded_data()
{
    QTest::addColumn<QString>("text");

    // These counts test the limits applied before printing. 10^20 exceeds even a 64-bit integer
    // (about 9.2 times 10^18), and converting such a double to an integer unchecked is undefined
    // behaviour in C++. Negative counts and an undefined value are the other extremes.
    QTest::newRow("round to a billion places") << "round(2/3,10^9)";
    QTest::newRow("fix to 10^20 places") << "fix(2/3,10^20)";
    QTest::newRow("sci to -10^20 places") << "sci(2/3,-10^20)";
    QTest::newRow("sig to -5 figures") << "sig(2/3,-5)";
    QTest::newRow("fix to -30 places") << "fix(123,-30)";
    QTest::newRow("round of an undefined value") << "round(1/0,2)";
}

void TestWzEvaluatorDisplayForms::oddPlacesArePrintedBounded()
{
    QFETCH(QString, text);

    WzEvaluator evaluator(false, 0, -1, false);
    evaluator.evaluate(typed(text), true);
    // Only the length is tested, since an error is an acceptable outcome here. The message is cut
    // to 400 characters so that a runaway text does not flood the log.
    QVERIFY2(evaluator.m_resultText.size() < 400, qPrintable(evaluator.m_resultText.left(400)));
}

QTEST_MAIN(TestWzEvaluatorDisplayForms)
#include "tst_wzevaluatordisplayforms.moc"
