/*
 * Checks which token trees containsTallToken reports as tall. Each data row stores a function
 * rather than a finished tree, and the test calls it with a fresh builder and an empty list before
 * it compares the answer. The rows cover tall tokens at the top, tall tokens in a child list, and
 * kinds whose children do not count. A separate test nests 5000 brackets by hand to see that the
 * walk ends.
 */
#include "EquationTreeBuilder.h"
#include "WzQTokenKind.h"

#include <QTest>

#include <functional>

using TreeMaker = std::function<void(EquationTreeBuilder &, WzQTokenList &)>;
// Lets QTest keep the function type in a data column, where addColumn and QFETCH need a registered
// metatype.
Q_DECLARE_METATYPE(TreeMaker)

class TestTallTokens : public QObject
{
    Q_OBJECT
private slots:
    void containsTallToken_data();
    void containsTallToken();
    void deepTreeEndsSafely();
};

void TestTallTokens::containsTallToken_data()
{
    QTest::addColumn<TreeMaker>("make");
    QTest::addColumn<bool>("tall");

    using B = EquationTreeBuilder;
    auto row
        = [](const char *name, TreeMaker make, bool tall) { QTest::newRow(name) << make << tall; };
    // Takes the builder as an argument because the rows are made before containsTallToken creates
    // one.
    auto fraction = [](B &b) {
        return b.token(TK_FRACTION, "", {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")});
    };

    row(
        "empty list", [](B &, WzQTokenList &) {}, false);
    row(
        "letters and operators",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_VARIABLE, "x"), b.token(TK_ADD, "+"), b.token(TK_NUMBER, "2")});
        },
        false);
    row(
        "fraction in an exponent",
        [fraction](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_POWER, "^", {fraction(b)})}); },
        true);
    row(
        "root in the second list of a bracket group",
        [](B &b, WzQTokenList &l) {
            // The first list holds only x, so the answer is true only if the second list is
            // searched too.
            B::fill(l,
                {b.token(
                    TK_BRACKETS, "(,)", {b.token(TK_VARIABLE, "x")}, {b.token(TK_SQRT, "sqrt")})});
        },
        true);
    row(
        "third list is not looked into",
        [fraction](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_TERMGROUP, "", {}, {}, {fraction(b)})});
        },
        false);
    row(
        "limit is never tall",
        [fraction](
            B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_LIMIT, "lim", {fraction(b)})}); },
        false);
    row(
        "integral is never tall",
        [fraction](B &b, WzQTokenList &l) {
            // Both lists hold a fraction and the answer is still false, so the integral's own kind
            // outweighs its children.
            B::fill(l, {b.token(TK_INTEGRAL, "", {fraction(b)}, {fraction(b)})});
        },
        false);
    row(
        "table row is never tall",
        [fraction](
            B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_TABLEROW, "", {fraction(b)})}); },
        false);
    row(
        "later tall token counts",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_TALLY), b.token(TK_NUMBERGROUPPRODUCT), b.token(TK_RESERVED68)});
        },
        true);
    row(
        "big operator without children",
        [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_CODEDRAW2, "sum")}); }, true);
    row(
        "matrix family", [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_RLABELMATRIX)}); },
        true);
    row(
        "options",
        [fraction](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_OPTIONS, "", {fraction(b)})}); },
        false);
}

void TestTallTokens::containsTallToken()
{
    QFETCH(TreeMaker, make);
    QFETCH(bool, tall);
    // Declared first so that it is destroyed last, after the builder that uses it and the list.
    WzQTokenFactory factory;
    EquationTreeBuilder builder(factory);
    WzQTokenList list;
    make(builder, list);
    QCOMPARE(list.containsTallToken(), tall);
}

void TestTallTokens::deepTreeEndsSafely()
{
    // A tree deeper than any parse makes, with its only tall token below the walk's depth limit.
    WzQTokenFactory factory;
    WzQTokenList root;
    WzQTokenList *list = &root;
    for (int i = 0; i < 5000; ++i) {
        WzQToken *bracket = factory.createToken(TK_BRACKETS);
        list->append(bracket);
        // Steps into the new bracket, so each round adds one level and the fraction ends up inside
        // 5000 brackets.
        list = &bracket->m_tokenlist[0];
    }
    list->append(factory.createToken(TK_FRACTION));
    QCOMPARE(root.containsTallToken(), false);
}

QTEST_GUILESS_MAIN(TestTallTokens)
#include "tst_talltokens.moc"
