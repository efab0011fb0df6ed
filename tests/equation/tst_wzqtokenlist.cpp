/*
 * Checks the token lists that make up an equation tree: lookup, insertion, splitting, grouping,
 * the passes that set levels and offsets, and the reading of a lone number. The trees are built by
 * hand through EquationTreeBuilder, whose tokens come from a WzQTokenFactory that counts and frees
 * them. The lists hold only pointers, so two tokens can share a child and a token can even contain
 * itself. Where a change of structure is tested, the whole list is compared as one line of text
 * from dump.
 */
#include "EquationTreeBuilder.h"
#include "DebugLines.h"
#include "EquationKeywords.h"
#include "NumberText.h"
#include "TokenDump.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <QTest>

#include <limits>

class TestWzQTokenList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void factoryMakesFreshTokensAndFreesThem();
    void getAtOutsideIsNull_data();
    void getAtOutsideIsNull();
    void insertNewToken_data();
    void insertNewToken();
    void splitToken_data();
    void splitToken();
    void makeTermGroup_data();
    void makeTermGroup();
    void setLevel_data();
    void setLevel();
    void addLevelSkipsTheBody();
    void setFractionDepth();
    void setRunningOffsetsTruncatesTheRunningSum();
    void singleNumberValue_data();
    void singleNumberValue();
    void columnNumberValue_data();
    void columnNumberValue();
    void assignmentSharesChildrenAndKeepsDrawingState();
    void deepAndCyclicTreesStayBounded();
};

namespace {

// Renders kinds, texts, order and nesting as a single string, so one comparison covers the whole
// list. A token with empty text shows its kind alone, as in "0 - TK_RAW".
QString dump(const WzQTokenList &list)
{
    QString out;
    dumpTokenList(list, out, QString());
    return out;
}

} // namespace

// Qt Test calls this slot by its name once, before the first test, so the setting holds for all of
// them.
void TestWzQTokenList::initTestCase()
{
    showDebugLines(QStringLiteral("wz.equation"));
}

void TestWzQTokenList::factoryMakesFreshTokensAndFreesThem()
{
    WzQTokenFactory factory;
    WzQToken *token = factory.createToken(TK_GREEK);
    QVERIFY(token);
    // Comparing names instead of values makes a failure print the kind in words.
    QCOMPARE(tokenKindName(token->kind), tokenKindName(TK_GREEK));
    QVERIFY(token->text.isEmpty() && token->secondText.isEmpty() && token->thirdText.isEmpty());
    QCOMPARE(EquationKeywords::modifierName(token->modifier),
        EquationKeywords::modifierName(WzQToken::NoModifier));
    QVERIFY(token->needsMeasure);
    QCOMPARE(token->m_formatIndex, -1);
    QCOMPARE(token->powerLevel, 0.0);
    QCOMPARE(token->ruleLength, 0);
    // The child lists exist from the start, so callers can append to one without creating it. Each
    // begins empty and marked dirty.
    for (const WzQTokenList &child : token->m_tokenlist) {
        QVERIFY(child.isEmpty());
        QVERIFY(child.dirty);
    }
    // The returned pointer may be dropped, since the factory keeps the token: this one and the
    // Greek one make 2.
    factory.createToken(TK_NUMBER);
    QCOMPARE(factory.count(), 2);
    // The sanitizer run reports any token that clear() or the destructor fails to free.
    factory.clear();
    QCOMPARE(factory.count(), 0);
    // The factory is used again after clear() and these tokens are left in it, so its destructor
    // has to free them. The remainder cycles through the kind values from 0 upward.
    for (int i = 0; i < 1000; ++i)
        factory.createToken(i % tokenKindCount);
}

void TestWzQTokenList::getAtOutsideIsNull_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 1 << true;
    QTest::newRow("negative") << -1 << false;
    // The list holds two tokens, so 2 is the first index past the end.
    QTest::newRow("count") << 2 << false;
    QTest::newRow("far past") << 1000000 << false;
}

void TestWzQTokenList::getAtOutsideIsNull()
{
    QFETCH(int, index);
    QFETCH(bool, found);
    WzQTokenFactory factory;
    WzQTokenList list;
    list.append(factory.createToken(TK_NUMBER));
    list.append(factory.createToken(TK_ADD));
    QCOMPARE(list.GetAt(index) != nullptr, found);
}

void TestWzQTokenList::insertNewToken_data()
{
    QTest::addColumn<int>("index");
    // Held as int, and the rows cast the enum, because Qt Test requires a value streamed into a
    // row to have exactly the column's type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("before first") << 0 << int(TK_ADD)
                                  << "0 - TK_ADD | 1 - TK_NUMBER \"1\" | "
                                     "2 - TK_NUMBER \"2\" | ";
    QTest::newRow("between") << 1 << int(TK_SUBTRACT)
                             << "0 - TK_NUMBER \"1\" | 1 - TK_SUBTRACT | 2 - TK_NUMBER \"2\" | ";
    // Index 7 in a list of two is no error; the new token lands at index 2.
    QTest::newRow("past the end appends")
        << 7 << int(TK_POWER)
        << "0 - TK_NUMBER \"1\" | 1 - TK_NUMBER \"2\" | 2 - TK_POWER \"^\" | ";
    // The dump is the same as for TK_POWER, both in the kind name and in the caret, which the
    // caller does not have to supply.
    QTest::newRow("bracket power carries a caret")
        << 2 << int(TK_BRACKETPOWER)
        << "0 - TK_NUMBER \"1\" | 1 - TK_NUMBER \"2\" | 2 - TK_POWER \"^\" | ";
}

void TestWzQTokenList::insertNewToken()
{
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    EquationTreeBuilder::fill(list, {b.token(TK_NUMBER, "1"), b.token(TK_NUMBER, "2")});
    WzQToken *made = list.insertNewToken(index, kind, &factory);
    QCOMPARE(dump(list), expected);
    QVERIFY(made->needsMeasure);
    // Two tokens from the builder and one from the insertion: the builder draws on the same
    // factory, and insertNewToken creates exactly one token.
    QCOMPARE(factory.count(), 3);
}

void TestWzQTokenList::splitToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    // Both positions are inclusive: in "2pix", 1 to 2 cuts out "pi" and leaves "2" and "x".
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("newSecondText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("middleSecondText");

    // With an empty newText the middle token keeps the characters that were cut out.
    QTest::newRow("keeps the cut characters")
        << "2pix" << 1 << 2 << QString() << QString()
        << "0 - TK_RAW \"2\" | 1 - TK_GREEK \"pi\" | 2 - TK_RAW \"x\" | " << QString();
    // newText replaces the cut characters as the token's text, and newSecondText goes to
    // secondText, so the typed word survives beside the sign.
    QTest::newRow("replacement with the typed word")
        << "2pix" << 1 << 2 << QString::fromUtf8("π") << "pi"
        << QString::fromUtf8("0 - TK_RAW \"2\" | 1 - TK_GREEK \"π\" | 2 - TK_RAW \"x\" | ") << "pi";
    // A split gives three tokens even when a side is empty, so the middle one is at index 1 in
    // each of these rows.
    QTest::newRow("cut at the start leaves an empty left part")
        << "pix" << 0 << 1 << QString() << QString()
        << "0 - TK_RAW | 1 - TK_GREEK \"pi\" | 2 - TK_RAW \"x\" | " << QString();
    QTest::newRow("cut at the end leaves an empty right part")
        << "xpi" << 1 << 2 << QString() << QString()
        << "0 - TK_RAW \"x\" | 1 - TK_GREEK \"pi\" | 2 - TK_RAW | " << QString();
    // Positions 1 to 3 cover both corner marks and the b between them; the marks count as
    // characters for the positions but do not reach the middle token.
    QTest::newRow("engine markers leave the cut")
        << QString::fromUtf8("a┌b┐c") << 1 << 3 << QString() << QString()
        << "0 - TK_RAW \"a\" | 1 - TK_GREEK \"b\" | 2 - TK_RAW \"c\" | " << QString();
    // The end 50 is held to the last character, index 1, so b is cut and the right part is empty.
    QTest::newRow("positions past the text are held to it")
        << "ab" << 1 << 50 << QString() << QString()
        << "0 - TK_RAW \"a\" | 1 - TK_GREEK \"b\" | 2 - TK_RAW | " << QString();
    // With the end before the start the middle token is empty, and the text is divided at the
    // start: "a" to the left, "b" to the right.
    QTest::newRow("reversed positions cut nothing")
        << "ab" << 1 << 0 << QString() << QString()
        << "0 - TK_RAW \"a\" | 1 - TK_GREEK | 2 - TK_RAW \"b\" | " << QString();
}

void TestWzQTokenList::splitToken()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, newText);
    QFETCH(QString, newSecondText);
    QFETCH(QString, expected);
    QFETCH(QString, middleSecondText);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    WzQToken *raw = b.token(TK_RAW, text);
    raw->modifier = WzQToken::PrimeModifier;
    // Cleared here so that the check at the end proves that the split itself asks for a new
    // measurement.
    raw->needsMeasure = false;
    list.append(raw);
    list.splitToken(0, start, end, TK_GREEK, &factory, newText, newSecondText);
    QCOMPARE(dump(list), expected);
    // The original token becomes the middle part, and the two outer parts are the new ones. A
    // pointer kept from before the split therefore now leads to a TK_GREEK token with another
    // text.
    QCOMPARE(list.GetAt(1), raw);
    QCOMPARE(raw->secondText, middleSecondText);
    QVERIFY(raw->needsMeasure);
}

void TestWzQTokenList::makeTermGroup_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    const QString unchanged = "0 - TK_NUMBER \"1\" | 1 - TK_ADD | 2 - TK_NUMBER \"2\" | ";
    // The group takes the place of the range it encloses. In the dump its children follow with the
    // prefix +1, so +10, +11 and +12 are the indexes 0, 1 and 2 inside the group.
    QTest::newRow("whole list") << 0 << 2
                                << "0 - TK_TERMGROUP | +10 - TK_NUMBER \"1\" | +11 - TK_ADD | "
                                   "+12 - TK_NUMBER \"2\" | "
                                << false;
    QTest::newRow("one token") << 1 << 1
                               << "0 - TK_NUMBER \"1\" | 1 - TK_TERMGROUP | +10 - TK_ADD | "
                                  "2 - TK_NUMBER \"2\" | "
                               << false;
    // Index 3 is one past the last of the three tokens. The range is refused as a whole, not
    // shortened, which differs from splitToken, where an end past the text is held to it.
    QTest::newRow("last past the end") << 1 << 3 << unchanged << true;
    QTest::newRow("negative first") << -1 << 1 << unchanged << true;
    QTest::newRow("reversed range") << 2 << 0 << unchanged << true;
}

void TestWzQTokenList::makeTermGroup()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    EquationTreeBuilder::fill(
        list, {b.token(TK_NUMBER, "1"), b.token(TK_ADD), b.token(TK_NUMBER, "2")});
    // Has to come before the call. It keeps the expected message out of the log and also makes the
    // test fail if the message never appears, so a silent refusal would be noticed.
    if (refused)
        QTest::ignoreMessage(QtDebugMsg, "Index Error");
    list.makeTermGroup(first, last, &factory);
    QCOMPARE(dump(list), expected);
}

void TestWzQTokenList::setLevel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("level0");
    QTest::addColumn<double>("level1");
    QTest::addColumn<double>("level2"); // -1: list 2 is not visited

    // The token itself is set to 2.0, so the columns show what each kind adds for its child lists:
    // a power adds 1 to both.
    QTest::newRow("power") << int(TK_POWER) << "^" << 3.0 << 3.0 << -1.0;
    QTest::newRow("bracket power") << int(TK_BRACKETPOWER) << "^" << 3.0 << 3.0 << -1.0;
    QTest::newRow("permutation") << int(TK_PERMUTATION) << "" << 3.0 << 3.0 << -1.0;
    QTest::newRow("combination") << int(TK_COMBINATION) << "" << 3.0 << 3.0 << -1.0;
    // Only list 1 is raised; list 0 stays at the level of the token, as it does for brackets.
    QTest::newRow("root") << int(TK_ROOT) << "" << 2.0 << 3.0 << -1.0;
    QTest::newRow("brackets") << int(TK_BRACKETS) << "(,)" << 2.0 << 3.0 << -1.0;
    QTest::newRow("big operator") << int(TK_CODEDRAW2) << "sum" << 3.0 << 3.0 << 2.0;
    // The text decides here, not the kind: with "@" list 0 gets 1.25 more instead of 1, so 2.0
    // becomes 3.25.
    QTest::newRow("at-sign operator") << int(TK_CODEDRAW2) << "@" << 3.25 << 3.0 << 2.0;
    QTest::newRow("limit") << int(TK_LIMIT) << "lim" << 3.0 << 3.0 << 2.0;
    QTest::newRow("integral") << int(TK_INTEGRAL) << "int" << 3.0 << 3.0 << 2.0;
    // Both lists get 1.5 more than the token, so 2.0 becomes 3.5.
    QTest::newRow("subscript") << int(TK_SUBSCRIPT) << "" << 3.5 << 3.5 << -1.0;
    // Fractions and long divisions leave their children at their own level.
    QTest::newRow("fraction") << int(TK_FRACTION) << "" << 2.0 << 2.0 << -1.0;
    QTest::newRow("long division") << int(TK_LONGDIV) << "" << 2.0 << 2.0 << -1.0;
}

void TestWzQTokenList::setLevel()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(double, level0);
    QFETCH(double, level1);
    QFETCH(double, level2);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *child[3] = {b.token(TK_NUMBER), b.token(TK_NUMBER), b.token(TK_NUMBER)};
    // The value -1 cannot result from setLevel(2.0) in these rows, so a child that still has it
    // was not visited.
    for (WzQToken *c : child)
        c->powerLevel = -1.0;
    WzQTokenList list;
    list.append(b.token(kind, text, {child[0]}, {child[1]}, {child[2]}));
    list.setLevel(2.0);
    QCOMPARE(list.GetAt(0)->powerLevel, 2.0);
    QCOMPARE(child[0]->powerLevel, level0);
    QCOMPARE(child[1]->powerLevel, level1);
    QCOMPARE(child[2]->powerLevel, level2);

    // Nesting adds up: a power inside a subscript sits at 1.5, its exponent at 2.5.
    WzQToken *exponent = b.token(TK_NUMBER, "2");
    WzQToken *power = b.token(TK_POWER, "^", {exponent});
    WzQTokenList outer;
    outer.append(b.token(TK_SUBSCRIPT, "", {power}));
    outer.setLevel(0);
    QCOMPARE(power->powerLevel, 1.5);
    QCOMPARE(exponent->powerLevel, 2.5);
}

void TestWzQTokenList::addLevelSkipsTheBody()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *lower = b.token(TK_NUMBER, "1");
    WzQToken *upper = b.token(TK_VARIABLE, "n");
    WzQToken *body = b.token(TK_VARIABLE, "x");
    WzQToken *inner = b.token(TK_NUMBER, "2");
    WzQToken *deep = b.token(TK_POWER, "^", {inner});
    // Put into list 1 of the lower limit, so the walk has to go down through a second token to
    // reach the power and its exponent.
    lower->m_tokenlist[1].append(deep);
    WzQTokenList list;
    list.append(b.token(TK_CODEDRAW2, "sum", {lower}, {upper}, {body}));
    // The same 2 is added at each depth, with no extra step for a power: the exponent inner ends
    // at 2.0, where setLevel would place it one above its power. The body in list 2 of the
    // operator stays at 0.0.
    list.addLevel(2);
    QCOMPARE(list.GetAt(0)->powerLevel, 2.0);
    QCOMPARE(lower->powerLevel, 2.0);
    QCOMPARE(upper->powerLevel, 2.0);
    QCOMPARE(deep->powerLevel, 2.0);
    QCOMPARE(inner->powerLevel, 2.0);
    QCOMPARE(body->powerLevel, 0.0);
}

void TestWzQTokenList::setFractionDepth()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *plainNumerator = b.token(TK_NUMBER, "1");
    WzQToken *smallNumerator = b.token(TK_NUMBER, "3");
    WzQToken *smallDenominator = b.token(TK_NUMBER, "4");
    WzQToken *small = b.token(TK_SMALLFRACTION, "", {smallNumerator}, {smallDenominator});
    WzQToken *fraction = b.token(TK_FRACTION, "", {plainNumerator}, {small});
    WzQTokenList list;
    list.append(fraction);
    // Only the small fraction deepens the count. The plain fraction passes its own depth 1 to its
    // numerator and to the small fraction in its denominator, and the small fraction passes 2 to
    // its children.
    list.setFractionDepth(1);
    QCOMPARE(fraction->fractionLevel, 1);
    QCOMPARE(plainNumerator->fractionLevel, 1);
    QCOMPARE(small->fractionLevel, 1);
    QCOMPARE(smallNumerator->fractionLevel, 2);
    QCOMPARE(smallDenominator->fractionLevel, 2);
}

void TestWzQTokenList::setRunningOffsetsTruncatesTheRunningSum()
{
    WzQTokenFactory factory;
    WzQTokenList list;
    const double widths[] = {2.7, 3.6, 0.9, 1e300};
    for (double w : widths) {
        WzQToken *t = factory.createToken(TK_VARIABLE);
        t->extent.width = w;
        list.append(t);
    }
    // A token's offset depends on the widths before it, so a fifth token is needed to show the
    // effect of the huge fourth width.
    list.append(factory.createToken(TK_VARIABLE));
    // The sum is cut to a whole number after each token, not once at the end. The first three
    // widths add up to 7.2, yet the fourth token sits at 5, because 2.7 becomes 2, 5.6 becomes 5
    // and 5.9 becomes 5 again.
    list.setRunningOffsets();
    QCOMPARE(list.GetAt(0)->offset, 0);
    QCOMPARE(list.GetAt(1)->offset, 2); // 0 + 2.7
    QCOMPARE(list.GetAt(2)->offset, 5); // 2 + 3.6
    QCOMPARE(list.GetAt(3)->offset, 5); // 5 + 0.9
    // A damaged width saturates instead of overflowing.
    QCOMPARE(list.GetAt(4)->offset, std::numeric_limits<int>::max());
}

void TestWzQTokenList::singleNumberValue_data()
{
    // The rows carry a number instead of a tree, because tokens belong to a factory that lives
    // only inside the test method; the switch there builds the tree for each number.
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain number") << 0 << 12.0;
    QTest::newRow("number in a term group in brackets") << 1 << 12.0;
    QTest::newRow("number in a column") << 2 << 12.0;
    QTest::newRow("two tokens") << 3 << 0.0;
    QTest::newRow("wrapper holding two tokens") << 4 << 0.0;
    QTest::newRow("variable") << 5 << 0.0;
    // A number token whose text cannot be read gives undefinedNumber, while a list that does not
    // come down to a single number gives 0.0. Callers have to tell the two apart.
    QTest::newRow("number that does not read") << 6 << undefinedNumber;
    QTest::newRow("empty list") << 7 << 0.0;
}

void TestWzQTokenList::singleNumberValue()
{
    QFETCH(int, shape);
    QFETCH(double, expected);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    switch (shape) {
    case 0:
        list.append(b.token(TK_NUMBER, "12"));
        break;
    case 1:
        // The search goes down through wrappers as long as each holds a single token: brackets,
        // then the term group, then the number 12.
        list.append(
            b.token(TK_BRACKETS, "(,)", {b.token(TK_TERMGROUP, "", {b.token(TK_NUMBER, "12")})}));
        break;
    case 2:
        list.append(b.token(TK_COLUMN, "", {b.token(TK_NUMBER, "12")}));
        break;
    case 3:
        EquationTreeBuilder::fill(list, {b.token(TK_NUMBER, "1"), b.token(TK_NUMBER, "2")});
        break;
    case 4:
        // The outer list has one token, but the brackets hold two, so the rule of a single token
        // fails one level down and the result is 0.0.
        list.append(
            b.token(TK_BRACKETS, "(,)", {b.token(TK_NUMBER, "1"), b.token(TK_NUMBER, "2")}));
        break;
    case 5:
        list.append(b.token(TK_VARIABLE, "x"));
        break;
    case 6:
        list.append(b.token(TK_NUMBER, "x7y"));
        break;
    // Shape 7 adds nothing, which leaves the list empty.
    default:
        break;
    }
    QCOMPARE(list.singleNumberValue(), expected);
}

void TestWzQTokenList::columnNumberValue_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("expected");
    QTest::newRow("column") << 0 << 7.0;
    QTest::newRow("column in brackets") << 1 << 7.0;
    // A 7 outside a column does not count here, although singleNumberValue would read a plain
    // number.
    QTest::newRow("plain number") << 2 << 0.0;
    QTest::newRow("column with two tokens below") << 3 << 0.0;
}

void TestWzQTokenList::columnNumberValue()
{
    QFETCH(int, shape);
    QFETCH(double, expected);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    switch (shape) {
    case 0:
        // The value comes from list 1 of the column: 3 is in list 0 and 7 in list 1, so 7 is
        // expected. singleNumberValue reads list 0 of a column instead.
        list.append(b.token(TK_COLUMN, "", {b.token(TK_NUMBER, "3")}, {b.token(TK_NUMBER, "7")}));
        break;
    case 1:
        list.append(b.token(TK_BRACKETS, "(,)",
            {b.token(TK_COLUMN, "", {b.token(TK_NUMBER, "3")}, {b.token(TK_NUMBER, "7")})}));
        break;
    case 2:
        list.append(b.token(TK_NUMBER, "7"));
        break;
    default:
        // Two tokens in list 1 are not a single number, so the result is 0.0 and not the first of
        // them.
        list.append(b.token(TK_COLUMN, "", {b.token(TK_NUMBER, "3")},
            {b.token(TK_NUMBER, "7"), b.token(TK_NUMBER, "1")}));
        break;
    }
    QCOMPARE(list.columnNumberValue(), expected);
}

void TestWzQTokenList::assignmentSharesChildrenAndKeepsDrawingState()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *child = b.token(TK_NUMBER, "2");
    WzQToken *source = b.token(TK_POWER, "^", {child});
    // The fields get distinct values so that, after the assignment, a field that was copied can be
    // told from one that was left alone.
    source->secondText = "typed";
    source->thirdText = "third";
    source->modifier = WzQToken::HatModifier;
    source->number = 4;
    source->secondNumber = 5;
    source->offset = 9;
    source->ruleLength = 11;
    source->fractionLevel = 2;
    source->powerLevel = 1.5;
    source->extent.width = 3;
    source->layout().operatorExtent.width = 8;
    source->layout().rowHeights = {1.0, 2.0};
    source->m_formatIndex = 3;
    source->needsMeasure = false;

    WzQToken *target = b.token(TK_VARIABLE, "x");
    // Differs from the "typed" of the source, so the later check shows that assignment leaves an
    // existing secondText in place.
    target->secondText = "kept";
    target->needsMeasure = true;
    *target = *source;
    QCOMPARE(tokenKindName(target->kind), tokenKindName(TK_POWER));
    QCOMPARE(target->text, QString("^"));
    // Both tokens now lead to one child, so a change made through the target also shows in the
    // source. That is workable because the factory, not the parent token, frees the child.
    QCOMPARE(target->m_tokenlist[0].GetAt(0), child); // shared, not copied
    QCOMPARE(EquationKeywords::modifierName(target->modifier),
        EquationKeywords::modifierName(WzQToken::HatModifier));
    QCOMPARE(target->number, 4);
    QCOMPARE(target->secondNumber, 5);
    QCOMPARE(target->thirdText, QString("third"));
    QCOMPARE(target->fractionLevel, 2);
    QCOMPARE(target->powerLevel, 1.5);
    QCOMPARE(target->extent.width, 3.0);
    QCOMPARE(target->layout().rowHeights, QList<double>({1.0, 2.0}));
    // Not copied: the typed text, the layout scratch and the drawing state.
    QCOMPARE(target->secondText, QString("kept"));
    // Only part of the layout data is taken over: rowHeights came across above, while
    // operatorExtent stays at 0 instead of 8.
    QCOMPARE(target->layout().operatorExtent.width, 0.0);
    QCOMPARE(target->offset, 0);
    QCOMPARE(target->ruleLength, 0);
    QCOMPARE(target->m_formatIndex, -1);
    // The source was already measured, but the target still asks for it. A new field in WzQToken
    // needs the same decision, whether assignment carries it or leaves it.
    QVERIFY(target->needsMeasure);
}

void TestWzQTokenList::deepAndCyclicTreesStayBounded()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    // Far deeper than any parse builds.
    WzQTokenList root;
    WzQToken *outer = b.token(TK_BRACKETS, "(,)");
    root.append(outer);
    WzQToken *current = outer;
    // Builds the chain with a loop, each power going into list 0 of the one before. A walk that
    // recursed once per level without a limit could exhaust the stack at this depth.
    for (int i = 0; i < 100000; ++i) {
        WzQToken *next = b.token(TK_POWER, "^");
        current->m_tokenlist[0].append(next);
        current = next;
    }
    // No level is checked from here on; what counts is that each walk returns, and that the two
    // text walks still produce some output.
    root.setLevel(0);
    root.addLevel(1);
    root.setFractionDepth(0);
    QVERIFY(!root.toLinearText(false).isEmpty());
    QString out;
    dumpTokenList(root, out, QString());
    QVERIFY(!out.isEmpty());

    // A token that holds itself: the walks end instead of recursing forever.
    WzQToken *loop = b.token(TK_TERMGROUP);
    // The factory frees the token once, however many lists point to it, so this cycle does no harm
    // when the test ends.
    loop->m_tokenlist[0].append(loop);
    WzQTokenList cyclic;
    cyclic.append(loop);
    cyclic.setLevel(0);
    cyclic.addLevel(1);
    // The term group holds exactly one token, itself, so the search for a lone number would go
    // down without end. It has to stop and report 0.0, the result for no number found.
    QCOMPARE(cyclic.singleNumberValue(), 0.0);
    QCOMPARE(cyclic.toLinearText(false), QString());
}

// The tests run without a window system, so they need no display.
QTEST_GUILESS_MAIN(TestWzQTokenList)
#include "tst_wzqtokenlist.moc"
