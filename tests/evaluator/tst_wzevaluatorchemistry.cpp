/*
 * Runs formulas such as charge, molarmass, need, compound and name from typed text to final
 * answer, and checks either the number that evaluate() returns or the text it leaves in
 * m_resultText. The _data methods fill the tables that Qt Test feeds row by row to the method of
 * the same name, so the column names and types must match in both. Number rows also say whether
 * the answer must be undefined, while text rows hold a regular expression. The last pair of
 * methods looks only at the time taken, not at the answer.
 */
#include "WzEvaluator.h"

#include "TypedExpression.h"

#include "EngineMarkers.h"
#include "NumberText.h"
#include "TextFunctions.h"
#include "CpuTimer.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// The result text as the user reads it, without the engine's markers.
QString plainResult(const WzEvaluator &evaluator)
{
    // The markers are stripped from a copy, so the evaluator keeps its own text and can be asked
    // again, as texts() does for its failure message.
    QString text = evaluator.m_resultText;
    removeEngineMarkers(text);
    return text;
}

} // namespace

// The chemistry functions through the whole evaluator: the formulas typed in quotes reach the
// chemistry engine as the user typed them.
class TestWzEvaluatorChemistry : public QObject
{
    Q_OBJECT

private slots:
    void quantities_data();
    void quantities();
    void texts_data();
    void texts();
    void compoundIgnoresTheOrderOfTheIons();
    void hostileFormulasAreQuick_data();
    void hostileFormulasAreQuick();
};

void TestWzEvaluatorChemistry::quantities_data()
{
    // When undefined is true the expected number is only a filler: quantities() then skips the
    // comparison.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("undefined");
    QTest::addColumn<double>("expected");

    QTest::newRow("charge of sulfate") << R"(charge(!"SO42-"!))" << false << -2.0;
    QTest::newRow("charge of Al3+") << R"(charge(!"Al3+"!))" << false << 3.0;
    QTest::newRow("charge of a neutral formula") << R"(charge(!"H2O"!))" << false << 0.0;
    QTest::newRow("charge of a marked formula")
        << QStringLiteral("charge(%1Fe3+%2)")
               .arg(QChar(EngineMarker::DataBlockOpen), QChar(EngineMarker::DataBlockClose))
        << false << 3.0;
    QTest::newRow("molar mass of water") << R"(molarmass(!"H2O"!))" << false << 18.015;
    // The 2 after the bracket multiplies both atoms in it: 40.078 + 2 * 17.007 = 74.092.
    QTest::newRow("molar mass of a group")
        << R"(molarmass(!"Ca(OH)2"!))" << false << 40.078 + 2 * (15.999 + 1.008);
    // The answer is the count of the first ion in the smallest neutral compound. Charges 3 and 2
    // meet at 6, so 6 / 3 = 2 aluminium ions.
    QTest::newRow("need of Al3+ and O2-") << R"(need(!"Al3+"!,!"O2-"!))" << false << 2.0;
    QTest::newRow("need of Al3+ and SO42-") << R"(need(!"Al3+"!,!"SO42-"!))" << false << 2.0;
    QTest::newRow("need of a 1+ and a 1- ion") << R"(need(!"Na+"!,!"Cl-"!))" << false << 1.0;
    // This row shows which ion is counted: one Ca2+ takes two Cl-, and the answer is 1, not 2.
    QTest::newRow("need of a 2+ and a 1- ion") << R"(need(!"Ca2+"!,!"Cl-"!))" << false << 1.0;
    QTest::newRow("charge of an unreadable formula") << R"(charge(!"hello"!))" << true << 0.0;
    QTest::newRow("molar mass of an unreadable formula") << R"(molarmass(!"Xq"!))" << true << 0.0;
    QTest::newRow("need of an unreadable formula") << R"(need(!"hello"!,!"Cl-"!))" << true << 0.0;
    QTest::newRow("need of two anions") << R"(need(!"Cl-"!,!"O2-"!))" << true << 0.0;
    QTest::newRow("need of a neutral species") << R"(need(!"H2O"!,!"Cl-"!))" << true << 0.0;
    QTest::newRow("charge of an undefined number") << "charge(1/0)" << true << 0.0;
    // Formulas in plain double quotes, as they are usually typed: each must reach the engine as
    // one text, never be parsed as letters and powers.
    QTest::newRow("typed charge of Al3+") << R"(charge("Al3+"))" << false << 3.0;
    QTest::newRow("typed charge of sulfate") << R"(charge("SO42-"))" << false << -2.0;
    QTest::newRow("typed molar mass of water") << R"(molarmass("H2O"))" << false << 18.015;
    QTest::newRow("typed need of Al3+ and O2-") << R"(need("Al3+","O2-"))" << false << 2.0;
}

void TestWzEvaluatorChemistry::quantities()
{
    QFETCH(QString, text);
    QFETCH(bool, undefined);
    QFETCH(double, expected);

    // A new evaluator for each row keeps one formula's result or error from reaching the next.
    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // An error and an undefined value count as the same outcome here, so a row does not tell which
    // of them it got.
    const bool gaveUndefined = value.m_error || value.isUndefined();
    QVERIFY2(gaveUndefined == undefined, qPrintable(evaluator.m_resultText));
    // The tolerance is absolute, so 18.015 accepts about 18.005 to 18.025, room for slightly
    // different atomic masses.
    if (!undefined)
        QVERIFY2(std::abs(value.toDouble() - expected) <= 0.01,
            qPrintable(QStringLiteral("%1 gave %2 (%3)")
                           .arg(text, QString::number(value.toDouble(), 'g', 17),
                               evaluator.m_resultText)));
}

void TestWzEvaluatorChemistry::texts_data()
{
    // The expected column is a regular expression, so brackets that belong to the answer need a
    // backslash, as in the aluminium sulfate row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("compound of Ca2+ and Cl-") << R"(compound(!"Ca2+"!,!"Cl-"!))"
                                              << "CaCl2";
    QTest::newRow("compound of Al3+ and SO42-") << R"(compound(!"Al3+"!,!"SO42-"!))"
                                                << R"(Al2\(SO4\)3)";
    // The engine spells the name after the user's locale.
    QTest::newRow("name of sulfate") << R"(name(!"SO42-"!))"
                                     << "sul(f|ph)ate";
    // An empty pattern, once anchored, matches only an empty result, so this row demands that no
    // name is shown.
    QTest::newRow("name of a neutral formula") << R"(name(!"H2O"!))"
                                               << "";
    QTest::newRow("typed compound of Ca2+ and Cl-") << R"(compound("Ca2+","Cl-"))"
                                                    << "CaCl2";
}

void TestWzEvaluatorChemistry::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    evaluator.evaluate(typed(text), true);
    // Anchoring makes the pattern cover the whole result; otherwise CaCl2 would also be found
    // inside a longer, wrong answer.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(expected));
    QVERIFY2(pattern.match(plainResult(evaluator)).hasMatch(), qPrintable(plainResult(evaluator)));
}

void TestWzEvaluatorChemistry::compoundIgnoresTheOrderOfTheIons()
{
    WzEvaluator evaluator(false, 0, -1, false);
    evaluator.evaluate(typed(R"(compound(!"Fe3+"!,!"O2-"!))"), true);
    // The first answer must be copied out here, because the next evaluate() on the same evaluator
    // replaces m_resultText.
    const QString cationFirst = plainResult(evaluator);
    evaluator.evaluate(typed(R"(compound(!"O2-"!,!"Fe3+"!))"), true);
    QCOMPARE(plainResult(evaluator), cationFirst);
    // Equality alone would also hold for two empty or equally wrong answers, so the formula itself
    // is checked too.
    QCOMPARE(cationFirst, QStringLiteral("Fe2O3"));
}

void TestWzEvaluatorChemistry::hostileFormulasAreQuick_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("long formula") << QStringLiteral("molarmass(!\"%1\"!)").arg(QString(5000, u'C'));
    // The brackets are balanced, 2000 on each side of one H, so the cost comes from the depth and
    // not from a syntax error at the end.
    QTest::newRow("deep brackets")
        << QStringLiteral("charge(!\"%1H%2\"!)").arg(QString(2000, u'('), QString(2000, u')'));
    QTest::newRow("empty texts") << R"(need(!""!,!""!))";
    QTest::newRow("no arguments") << "compound()";
    QTest::newRow("undefined ions") << "compound(1/0,1/0)";
    QTest::newRow("name of a list") << R"(name(!"1,2,3"!))";
}

void TestWzEvaluatorChemistry::hostileFormulasAreQuick()
{
    QFETCH(QString, text);

    WzEvaluator evaluator(false, 0, -1, false);
    CpuTimer timer;
    // The clock starts after the evaluator is built, so the limit covers the evaluation and not
    // the setup.
    timer.start();
    evaluator.evaluate(typed(text), true);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestWzEvaluatorChemistry)
#include "tst_wzevaluatorchemistry.moc"
