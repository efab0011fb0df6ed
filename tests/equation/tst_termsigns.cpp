/*
 * Checks how substituted values, terms and signs are tidied in a token tree. Each data row builds
 * a list, tidy() runs the three passes over it in a fixed order, and shown() turns the result into
 * a string in which braces mark the term groups. That makes both the grouping and the visible
 * signs part of each comparison. Two further tests call the query helpers directly and run the
 * same passes over a very deep tree.
 */
#include "EquationTreeBuilder.h"
#include "TermSigns.h"
#include "WzQTokenKind.h"

#include <QTest>

#include <functional>

using TreeMaker = std::function<void(EquationTreeBuilder &, WzQTokenList &)>;
Q_DECLARE_METATYPE(TreeMaker)

class TestTermSigns : public QObject
{
    Q_OBJECT
private slots:
    void tidy_data();
    void tidy();
    void queries();
    void deepTreeEndsSafely();
};

namespace {

// Shared by value(), which builds a bracket with this text, and shown(), which recognises it by
// the same text, so the two must not drift apart.
const QString valueBracket = QString::fromUtf8("├,┤");

// What a reader sees, with each term group in braces: hidden tokens show nothing, bracket groups
// show "(...)" and substituted values "├...┤", fractions "num/den".
QString shown(const WzQTokenList &list)
{
    QString result;
    for (const WzQToken *t : list.tokens) {
        switch (t->kind) {
        case TK_TERMGROUP:
            result += '{' + shown(t->m_tokenlist[0]) + '}';
            break;
        // Adds nothing, so an expected string cannot tell a hidden plus from a removed one.
        case TK_SUPPRESSEDPLUS:
            break;
        case TK_BRACKETS:
            // Only the exact value text gives the special markers. Other bracket texts in the
            // rows, such as "(,)", "," or "L,R", all show as round brackets.
            result += t->text == valueBracket ? QString::fromUtf8("├") : QString("(");
            result += shown(t->m_tokenlist[0]);
            result += t->text == valueBracket ? QString::fromUtf8("┤") : QString(")");
            break;
        case TK_FRACTION:
            // A fraction adds no braces of its own. In "{1}/{2}" they come from the groups inside
            // the numerator and the denominator.
            result += shown(t->m_tokenlist[0]) + '/' + shown(t->m_tokenlist[1]);
            break;
        case TK_POWER:
            result += '^' + shown(t->m_tokenlist[0]);
            break;
        default:
            // Shows the text alone, so children of a kind not handled above would be missing from
            // the string.
            result += t->text;
        }
    }
    return result;
}

using B = EquationTreeBuilder;

// Wraps the content as a substituted value: a bracket token with the marker text and the content
// in its first list.
WzQToken *value(B &b, std::initializer_list<WzQToken *> content)
{
    return b.token(TK_BRACKETS, valueBracket, content);
}

WzQToken *n(B &b, const char *text)
{
    return b.token(TK_NUMBER, text);
}

WzQToken *v(B &b, const char *text)
{
    return b.token(TK_VARIABLE, text);
}

WzQToken *plus(B &b)
{
    return b.token(TK_ADD, "+");
}

WzQToken *minus(B &b)
{
    return b.token(TK_SUBTRACT, "-");
}

WzQToken *space(B &b)
{
    return b.token(TK_SPACE, " ");
}

} // namespace

void TestTermSigns::tidy_data()
{
    QTest::addColumn<TreeMaker>("make");
    QTest::addColumn<QString>("tidy");

    auto row = [](const char *name, TreeMaker make, const QString &tidy) {
        QTest::newRow(name) << make << tidy;
    };

    row(
        "plus a negative value, unspaced",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {n(b, "3"), v(b, "x"), plus(b), value(b, {n(b, "-2")}), v(b, "y")});
        },
        "{3x}{-2y}");
    // The minus takes the place of the plus, ahead of the space, instead of staying attached to
    // the 2. The space before the sign ends up between the two groups.
    row(
        "plus a negative value, spaced",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {n(b, "3"), v(b, "x"), space(b), plus(b), space(b), value(b, {n(b, "-2")}),
                    v(b, "y")});
        },
        "{3x} {- 2y}");
    // Two minus signs cancel: x - (-3)y becomes x + 3y.
    row(
        "minus a negative value",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "x"), minus(b), value(b, {n(b, "-3")}), v(b, "y")});
        },
        "{x}{+3y}");
    row(
        "minus a positive value",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "x"), minus(b), value(b, {n(b, "3")}), v(b, "y")});
        },
        "{x}{-3y}");
    row(
        "coefficient one is not shown",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {value(b, {n(b, "1")}), v(b, "x"), plus(b), n(b, "2")});
        },
        "{x}{+2}");
    row(
        "coefficient minus one shows its sign",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {value(b, {n(b, "-1")}), v(b, "x")});
        },
        "{-x}");
    row(
        "plus minus one",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {n(b, "2"), plus(b), value(b, {n(b, "-1")}), v(b, "x")});
        },
        "{2}{-x}");
    // Dropping the zero term is left to later terms. Here 0x + 2 keeps its 0x.
    row(
        "zero in the first term stays",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {value(b, {n(b, "0")}), v(b, "x"), plus(b), n(b, "2")});
        },
        "{0x}{+2}");
    // The group itself remains and shows as "{}", so the list still has three groups while the
    // reader sees x + 5.
    row(
        "zero in a later term removes it",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "x"), plus(b), value(b, {n(b, "0")}), v(b, "y"), plus(b), n(b, "5")});
        },
        "{x}{}{+5}");
    row(
        "leading plus of the first term is hidden",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {plus(b), value(b, {n(b, "1")}), v(b, "x")});
        },
        "{x}");
    // The relation stands outside the groups and starts a new first term, so the plus after it
    // disappears just as at the start of a list.
    row(
        "first term after a relation",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {v(b, "y"), b.token(TK_EQUAL, "="), plus(b), value(b, {n(b, "4")}), v(b, "x")});
        },
        "{y}={4x}");
    // Without the 1 the exponent would have no base and would seem to belong to whatever stands
    // before it.
    row(
        "coefficient one before an exponent stays",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {value(b, {n(b, "1")}), b.token(TK_POWER, "^", {n(b, "2")}), v(b, "x")});
        },
        "{1^{2}x}");
    row(
        "exponent one is hidden",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {v(b, "x"), b.token(TK_POWER, "^", {b.token(TK_BRACKETS, "L,R", {n(b, "1")})})});
        },
        "{x}");
    // The exponent starts with 1 but goes on with + y, so a check of its first token alone would
    // wrongly hide it.
    row(
        "other exponents stay",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"),
                    b.token(TK_POWER, "^",
                        {b.token(TK_BRACKETS, ",", {n(b, "1"), plus(b), v(b, "y")})})});
        },
        "{x^{({1}{+y})}}");
    // The value marker and the bracket around the 1 do not hide it from the check. Only the
    // numerator's bracket is left, grouped as an ordinary term.
    row(
        "denominator one is dropped",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_FRACTION, "", {b.token(TK_BRACKETS, ",", {v(b, "a")})},
                    {b.token(TK_BRACKETS, ",", {value(b, {n(b, "1")})})})});
        },
        "{({a})}");
    row(
        "other denominators stay",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_FRACTION, "", {v(b, "a")},
                    {b.token(TK_BRACKETS, ",", {n(b, "1"), plus(b), v(b, "x")})})});
        },
        "{a}/{({1}{+x})}");
    // The sign leaves the numerator and merges with the plus: x + (-1/2)y becomes x - (1/2)y. The
    // value markers go, but the plain bracket around the fraction stays.
    row(
        "negative fraction after a plus",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"), plus(b),
                    value(b,
                        {b.token(TK_BRACKETS, ",",
                            {b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "2")})})}),
                    v(b, "y")});
        },
        "{x}{-({1}/{2})y}");
    // With no sign token to change, a minus has to be added in front of the term.
    row(
        "negative fraction without a sign",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {value(b,
                     {b.token(TK_BRACKETS, ",",
                         {b.token(TK_FRACTION, "", {n(b, "-3")},
                             {b.token(TK_BRACKETS, ",", {n(b, "4")})})})}),
                    v(b, "y")});
        },
        "{-({3}/{({4})})y}");
    // Only one minus moves. The second fraction keeps its -3, so the product (-1/2)(-3/4) has the
    // same value as before.
    row(
        "two negative fractions: the first moves its sign out",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"), plus(b),
                    b.token(
                        TK_BRACKETS, ",", {b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "2")})}),
                    b.token(
                        TK_BRACKETS, ",", {b.token(TK_FRACTION, "", {n(b, "-3")}, {n(b, "4")})})});
        },
        "{x}{-({1}/{2})({-3}/{4})}");
    // Differs from the row above only in the last numerator, 3 instead of -3, and now even the
    // first fraction keeps its minus.
    row(
        "a positive last fraction leaves the term alone",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"), plus(b),
                    b.token(
                        TK_BRACKETS, ",", {b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "2")})}),
                    b.token(
                        TK_BRACKETS, ",", {b.token(TK_FRACTION, "", {n(b, "3")}, {n(b, "4")})})});
        },
        "{x}{+({-1}/{2})({3}/{4})}");
    // The space comes out of the value together with the fraction and then separates two groups,
    // although it was written inside the value.
    row(
        "fraction and space in a value",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {value(b,
                     {b.token(
                          TK_BRACKETS, ",", {b.token(TK_FRACTION, "", {n(b, "1")}, {n(b, "2")})}),
                         space(b)}),
                    v(b, "x")});
        },
        "{({1}/{2})} {x}");
    // The content 2a is more than a single number, so the markers remain and the plus is left as
    // it is. The content still gets a group of its own.
    row(
        "expression in a value keeps its markers",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "x"), plus(b), value(b, {n(b, "2"), v(b, "a")}), v(b, "y")});
        },
        QString::fromUtf8("{x}{+├{2a}┤y}"));
    // The brackets protect the meaning: x - (-1)^2 is x - 1, while merging the signs to x + 1^2
    // would give x + 1.
    row(
        "negative value under a power keeps visible brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"), minus(b), value(b, {n(b, "-1")}), b.token(TK_POWER, "^", {n(b, "2")})});
        },
        "{x}{-({-1})^{2}}");
    // The minus moves in front of the fraction but stays inside the new brackets, since (-1/2)^2
    // is 1/4 and -(1/2)^2 is -1/4.
    row(
        "negative fraction under a power keeps visible brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"), plus(b),
                    value(b,
                        {b.token(TK_BRACKETS, ",",
                            {b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "2")})})}),
                    b.token(TK_POWER, "^", {n(b, "2")})});
        },
        "{x}{+({-({1}/{2})})^{2}}");
    // Without brackets, 3 times -2x would read as the subtraction 3 - 2x.
    row(
        "negative value after a factor keeps visible brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {n(b, "3"), space(b), value(b, {n(b, "-2")}), v(b, "x")});
        },
        "{3} {({-2})x}");
    row(
        "negative fraction after a factor keeps visible brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {n(b, "3"),
                    value(b,
                        {b.token(TK_BRACKETS, ",",
                            {b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "2")})})})});
        },
        "{3({-({1}/{2})})}");
    // The same danger with an expression: y times -x would turn into y - x.
    row(
        "signed expression after a factor keeps visible brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "y"), value(b, {minus(b), v(b, "x")})});
        },
        "{y({-x})}");
    // This fraction is in an ordinary bracket, not a value, so no extra brackets appear. Its minus
    // passes the factor 3 to the front, which leaves the product unchanged.
    row(
        "negative fraction after a factor moves its minus in front of the term",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {n(b, "3"),
                    b.token(
                        TK_BRACKETS, ",", {b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "2")})}),
                    v(b, "y")});
        },
        "{-3({1}/{2})y}");
    // The relation is no factor, so the minus cannot be misread as a subtraction and no brackets
    // are needed.
    row(
        "negative value after a relation is unwrapped",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "y"), b.token(TK_EQUAL, "="), value(b, {n(b, "-2")}), v(b, "x")});
        },
        "{y}={-2x}");
    row(
        "negative value as a whole exponent keeps brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {v(b, "x"), b.token(TK_POWER, "^", {value(b, {n(b, "-2")})})});
        },
        "{x^{({-2})}}");
    row(
        "positive value under a power is unwrapped",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {v(b, "x"), plus(b), value(b, {n(b, "2")}), b.token(TK_POWER, "^", {n(b, "3")})});
        },
        "{x}{+2^{3}}");
    // The value lies inside another bracket, so unwrapping, grouping and sign merging all have to
    // reach child lists.
    row(
        "nested values are unwrapped",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_BRACKETS, "(,)", {v(b, "a"), plus(b), value(b, {n(b, "-5")})})});
        },
        "{({a}{-5})}");
}

void TestTermSigns::tidy()
{
    QFETCH(TreeMaker, make);
    QFETCH(QString, tidy);
    WzQTokenFactory factory;
    EquationTreeBuilder builder(factory);
    WzQTokenList list;
    make(builder, list);
    // Values are unwrapped first so that their content takes part in the grouping, and signs are
    // settled last, on the finished terms. deepTreeEndsSafely uses the same order.
    unwrapParameterBrackets(list, factory);
    groupTerms(list, factory);
    normaliseTermSignsInTree(list, factory);
    QCOMPARE(shown(list), tidy);
}

void TestTermSigns::queries()
{
    WzQTokenFactory factory;
    B b(factory);
    WzQToken *fraction = b.token(TK_FRACTION, "", {n(b, "-1")}, {n(b, "-2")});
    WzQToken *bracketed = b.token(TK_BRACKETS, ",", {fraction});
    QVERIFY(isBracketedFraction(bracketed));
    // Negative over negative is positive.
    QVERIFY(!hasNegativeFraction(bracketed));
    // Changes the denominator in place. The bracket holds the same fraction token, so it now
    // contains -1/2 without being rebuilt.
    fraction->m_tokenlist[1].tokens = {n(b, "2")};
    QVERIFY(hasNegativeFraction(bracketed));
    // Compares pointers, so the helper has to return the very token inside the value, not an equal
    // copy.
    QCOMPARE(parameterBracketContent(value(b, {bracketed})), bracketed);
    QCOMPARE(parameterBracketContent(value(b, {v(b, "x")})), nullptr);
    // A space after the fraction is tolerated here, while the x in the next check makes the result
    // null.
    QCOMPARE(parameterBracketFraction(value(b, {bracketed, space(b)})), bracketed);
    QCOMPARE(parameterBracketFraction(value(b, {bracketed, v(b, "x")})), nullptr);

    WzQTokenList factors;
    // An empty list does not count as a list of factors.
    QVERIFY(!isFactorList(factors));
    B::fill(factors, {n(b, "2"), v(b, "x"), b.token(TK_TERMGROUP)});
    QVERIFY(isFactorList(factors));
    // A single plus among the factors is enough to turn the answer to false.
    factors.append(plus(b));
    QVERIFY(!isFactorList(factors));
}

void TestTermSigns::deepTreeEndsSafely()
{
    WzQTokenFactory factory;
    WzQTokenList root;
    WzQTokenList *list = &root;
    // Each level holds a plus and a bracket, so every pass has something to work on at each of the
    // 3000 levels. The innermost list stays empty.
    for (int i = 0; i < 3000; ++i) {
        WzQToken *bracket = factory.createToken(TK_BRACKETS);
        list->append(factory.createToken(TK_ADD));
        list->append(bracket);
        list = &bracket->m_tokenlist[0];
    }
    unwrapParameterBrackets(root, factory);
    groupTerms(root, factory);
    normaliseTermSignsInTree(root, factory);
    // The root started with two tokens, the plus and the bracket. One entry is left because both
    // belong to a single term group.
    QCOMPARE(root.count(), 1);
}

QTEST_GUILESS_MAIN(TestTermSigns)
#include "tst_termsigns.moc"
