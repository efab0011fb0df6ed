/*
 * Checks the names given to token kinds and the text that dumpToken and dumpTokenList write for
 * tokens. Table rows cover chosen kinds, marks and numbers one at a time, a loop then walks the
 * whole range of kinds, and the last test builds a small tree to check how nested lists are
 * labelled. Each test makes its own factory and output string, so the tests share no state and can
 * run in any order.
 */
#include "TokenDump.h"

#include "EquationTreeBuilder.h"
#include "WzQTokenKind.h"

#include <QTest>

class TestTokenDump : public QObject
{
    Q_OBJECT
private slots:
    void kindNames_data();
    void kindNames();
    void everyKindHasAName();
    void singleToken_data();
    void singleToken();
    void nestedListsGrowTheIndent();
};

void TestTokenDump::kindNames_data()
{
    // The kind is a plain int so that rows can also hold values outside the range, such as -1 and
    // 116.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dumpName");
    QTest::newRow("first kind") << 0 << "TK_ERROR"
                                << "TK_ERROR";
    QTest::newRow("number") << 1 << "TK_NUMBER"
                            << "TK_NUMBER";
    QTest::newRow("raw") << 19 << "TK_RAW"
                         << "TK_RAW";
    QTest::newRow("variable") << 27 << "TK_VARIABLE"
                              << "TK_VARIABLE";
    QTest::newRow("delta") << 51 << "TK_DELTA"
                           << "TK_DELTA";
    // The dump name can differ from the kind's own name: some kinds print as TK_CONFUSED, and
    // others share one name, as 96 and 99 both print TK_TABLE. A change to either lookup must keep
    // the two results apart.
    QTest::newRow("spaced colon prints confused") << 58 << "TK_SPACEDCOLON"
                                                  << "TK_CONFUSED";
    QTest::newRow("double dollar prints confused") << 61 << "TK_DOUBLEDOLLAR"
                                                   << "TK_CONFUSED";
    QTest::newRow("box prints confused") << 64 << "TK_BOX"
                                         << "TK_CONFUSED";
    QTest::newRow("arc keeps its name") << 45 << "TK_ARC"
                                        << "TK_ARC";
    QTest::newRow("strike prints confused") << 70 << "TK_STRIKE"
                                            << "TK_CONFUSED";
    QTest::newRow("integral prints confused") << 85 << "TK_INTEGRAL"
                                              << "TK_CONFUSED";
    QTest::newRow("bracket power prints power") << 86 << "TK_BRACKETPOWER"
                                                << "TK_POWER";
    QTest::newRow("limit prints confused") << 88 << "TK_LIMIT"
                                           << "TK_CONFUSED";
    QTest::newRow("long division keeps its name") << 46 << "TK_LONGDIV"
                                                  << "TK_LONGDIV";
    QTest::newRow("tally prints confused") << 95 << "TK_TALLY"
                                           << "TK_CONFUSED";
    QTest::newRow("tablec prints table") << 96 << "TK_TABLEC"
                                         << "TK_TABLE";
    QTest::newRow("tablen prints table") << 99 << "TK_TABLEN"
                                         << "TK_TABLE";
    QTest::newRow("gridn prints grid") << 103 << "TK_GRIDN"
                                       << "TK_GRID";
    QTest::newRow("options") << 104 << "TK_OPTIONS"
                             << "TK_OPTIONS";
    QTest::newRow("matrixc prints matrixnew") << 105 << "TK_MATRIXC"
                                              << "TK_MATRIXNEW";
    QTest::newRow("rlabelmatrix prints labelmatrix") << 111 << "TK_RLABELMATRIX"
                                                     << "TK_LABELMATRIX";
    QTest::newRow("invisible product prints confused") << 113 << "TK_NUMBERGROUPPRODUCT"
                                                       << "TK_CONFUSED";
    QTest::newRow("last kind") << 115 << "TK_CARD"
                               << "TK_CARD";
    // Out of range, the plain name is empty while the dump name is still TK_CONFUSED. 116 is the
    // first value past the last kind, 115.
    QTest::newRow("below range") << -1 << ""
                                 << "TK_CONFUSED";
    QTest::newRow("above range") << 116 << ""
                                 << "TK_CONFUSED";
}

void TestTokenDump::kindNames()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, dumpName);
    QCOMPARE(tokenKindName(kind), name);
    QCOMPARE(tokenKindDumpName(kind), dumpName);
}

void TestTokenDump::everyKindHasAName()
{
    // A set drops duplicates, so its size equals tokenKindCount only when no two kinds share a
    // name.
    QSet<QString> names;
    for (int kind = 0; kind < tokenKindCount; ++kind) {
        const QString name = tokenKindName(kind);
        // The prefix check also catches a kind without a name, because an empty string does not
        // start with TK_.
        QVERIFY2(name.startsWith("TK_"), qPrintable(QString::number(kind)));
        names.insert(name);
    }
    QCOMPARE(names.size(), tokenKindCount);
}

void TestTokenDump::singleToken_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    // The parts are the name, the quoted text if there is any, the number if it is not 0, and then
    // the bar. A number brings a space on both sides, which is why two spaces stand before the bar
    // in "TK_DELTA 12  | ".
    QTest::newRow("empty text, no number") << int(TK_ADD) << "" << 0 << 0 << "TK_ADD | ";
    // The mark goes inside the quotes, behind the text: 5 adds one prime, 7 adds three and 1 adds
    // a dot. A value without a mark, such as 8, leaves the text as it is.
    QTest::newRow("prime inside the quotes")
        << int(TK_VARIABLE) << "x" << 5 << 0 << "TK_VARIABLE \"x'\" | ";
    QTest::newRow("triple prime") << int(TK_VARIABLE) << "f" << 7 << 0 << "TK_VARIABLE \"f'''\" | ";
    QTest::newRow("dot mark") << int(TK_VARIABLE) << "y" << 1 << 0 << "TK_VARIABLE \"y.\" | ";
    QTest::newRow("mark without text is not printed")
        << int(TK_BRACKETS) << "" << 3 << 0 << "TK_BRACKETS | ";
    QTest::newRow("unknown mark") << int(TK_VARIABLE) << "z" << 8 << 0 << "TK_VARIABLE \"z\" | ";
    QTest::newRow("number") << int(TK_DELTA) << "" << 0 << 12 << "TK_DELTA 12  | ";
    QTest::newRow("negative number with text")
        << int(TK_NUMBER) << "3" << 0 << -4 << "TK_NUMBER \"3\" -4  | ";
    QTest::newRow("kind 64") << 64 << "" << 0 << 0 << "TK_CONFUSED | ";
    // The factory must accept a kind it has no name for, and the token still keeps its text.
    QTest::newRow("kind out of range") << 500 << "q" << 0 << 0 << "TK_CONFUSED \"q\" | ";
}

void TestTokenDump::singleToken()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, modifier);
    QFETCH(int, number);
    QFETCH(QString, expected);
    WzQTokenFactory factory;
    WzQToken *token = factory.createToken(kind);
    token->text = text;
    token->modifier = modifier;
    token->number = number;
    // Text already in the output shows that dumpToken appends to it and does not replace it.
    QString out = "start:";
    // The expected rows do not contain the third argument, so a token without children must leave
    // it out of the output.
    dumpToken(token, out, "ignored");
    QCOMPARE(out, "start:" + expected);
}

void TestTokenDump::nestedListsGrowTheIndent()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    // The lists after the text are the token's child lists in order. The fraction fills lists 1
    // and 2; the sum leaves list 1 empty and fills 2 and 3, and the power in its list 3 has a
    // child of its own.
    EquationTreeBuilder::fill(list,
        {b.token(TK_FRACTION, "", {b.token(TK_NUMBER, "1")},
             {b.token(TK_NUMBER, "2"), b.token(TK_VARIABLE, "x")}),
            b.token(TK_CODEDRAW2, "sum", {}, {b.token(TK_VARIABLE, "n")},
                {b.token(TK_POWER, "^", {b.token(TK_NUMBER, "2")})})});
    QString out;
    dumpTokenList(list, out, ">");
    // A label is the indent followed by the index in the list, and going down into child list n
    // adds "+n" to the indent. So ">+21" is index 1 in list 2, and ">+3+10" is index 0 in list 1
    // of a token in list 3. The parent's index is not part of the label, so ">+20" appears under
    // both top tokens. An empty list prints nothing.
    QCOMPARE(out,
        QString(">0 - TK_FRACTION | >+10 - TK_NUMBER \"1\" | >+20 - TK_NUMBER \"2\" | "
                ">+21 - TK_VARIABLE \"x\" | >1 - TK_CODEDRAW2 \"sum\" | "
                ">+20 - TK_VARIABLE \"n\" | >+30 - TK_POWER \"^\" | "
                ">+3+10 - TK_NUMBER \"2\" | "));
}

QTEST_GUILESS_MAIN(TestTokenDump)
#include "tst_tokendump.moc"
