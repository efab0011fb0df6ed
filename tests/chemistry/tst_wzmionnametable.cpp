/*
 * Checks the ion name table from two sides: tables built with a fixed spelling choice, and the
 * shared instance, whose spelling has to follow the system locale. One set of rows feeds both
 * fixed tables, so a row carries one key with its American and its British answer. The whole
 * formula is the key, with the charge written straight after the atoms, as in "SO42-".
 */
#include "WzMIonNameTable.h"

#include "WzLocaleInfo.h"

#include <QTest>

// Qt Test finds the private slots through the meta-object; names_data() fills the rows, and
// names() then runs once per row.
class TestWzMIonNameTable : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void systemLocaleChoosesSpelling();
};

void TestWzMIonNameTable::names_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("american");
    QTest::addColumn<QString>("british");
    QTest::newRow("sulfate") << "SO42-"
                             << "sulfate"
                             << "sulphate";
    QTest::newRow("sulfite") << "SO32-"
                             << "sulfite"
                             << "sulphite";
    QTest::newRow("sulfide") << "S2-"
                             << "sulfide"
                             << "sulphide";
    QTest::newRow("aluminum") << "Al3+"
                              << "aluminum"
                              << "aluminium";
    // The spelling change also has to reach a name in which the affected word is not the first.
    QTest::newRow("hydrogen sulfate") << "HSO4-"
                                      << "hydrogen sulfate"
                                      << "hydrogen sulphate";
    QTest::newRow("iron(II) by charge") << "Fe2+"
                                        << "iron(II)"
                                        << "iron(II)";
    QTest::newRow("iron(III) by charge") << "Fe3+"
                                         << "iron(III)"
                                         << "iron(III)";
    // A charge of 1 is keyed as the bare sign: "Cu+" stands for copper(I), while "Fe2+" carries
    // its digit.
    QTest::newRow("copper(I) charge 1 unwritten") << "Cu+"
                                                  << "copper(I)"
                                                  << "copper(I)";
    QTest::newRow("acetate") << "CH3COO-"
                             << "acetate"
                             << "acetate";
    QTest::newRow("dichromate") << "Cr2O72-"
                                << "dichromate"
                                << "dichromate";
    QTest::newRow("phosphate") << "PO43-"
                               << "phosphate"
                               << "phosphate";
    QTest::newRow("sodium has no entry") << "Na+"
                                         << ""
                                         << "";
    QTest::newRow("hydrogen ion has no entry") << "H+"
                                               << ""
                                               << "";
    QTest::newRow("small letters are not sulfate") << "so42-"
                                                   << ""
                                                   << "";
    QTest::newRow("missing charge") << "SO4"
                                    << ""
                                    << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestWzMIonNameTable::names()
{
    QFETCH(QString, formula);
    const WzMIonNameTable american(true);
    const WzMIonNameTable british(false);
    QTEST(american.ionName(formula), "american");
    QTEST(british.ionName(formula), "british");
    // Both spellings must hold the same number of entries. Adding an ion to the table changes this
    // number, and the list in everyTabledIonIsFoundAsTyped_data() then needs the ion too.
    QCOMPARE(american.count(), 41);
    QCOMPARE(british.count(), 41);
}

void TestWzMIonNameTable::systemLocaleChoosesSpelling()
{
    // The expected word is chosen by the same locale query, so the test can pass under either
    // spelling.
    const bool american = WzLocaleInfo().americanSpelling();
    QCOMPARE(WzMIonNameTable::instance().ionName(QStringLiteral("SO42-")),
        american ? QStringLiteral("sulfate") : QStringLiteral("sulphate"));
}

QTEST_GUILESS_MAIN(TestWzMIonNameTable)
#include "tst_wzmionnametable.moc"
