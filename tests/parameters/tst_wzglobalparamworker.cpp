/*
 * Checks how a WzGlobalParamWorker turns a definition line such as $a=list(1,2,3) into a name, a
 * type, arguments and values, and how it gives them back as text. The earlier tests set a worker's
 * _parent and call its parsers directly; later ones mostly load a definition into a
 * WzGlobalParameters and fetch the worker by name. Expected results are compared with the worker's
 * fields or with marked-up text built by the helpers below. Most inputs are written with commas
 * and pass through typed() before use.
 */
#include "WzGlobalParamWorker.h"

#include "NumberText.h"
#include "ParameterTestText.h"
#include "ParameterTypes.h"
#include "RandomValues.h"
#include "WzGlobalParameters.h"
#include "WzKeyedArchive.h"

#include <QTest>

#include <memory>

namespace {

// Joins the values' texts with a bar, so three values read 1|2|3. An empty value list gives an
// empty string, which is how the tables write "no values".
QString valuesText(const WzGlobalParamWorker &worker)
{
    QStringList texts;
    for (const WzCalcValue &value : worker._values)
        texts.append(value.toText());
    return texts.join(u'|');
}

// Frames a text the way toText() is expected to show a string value: the definition "red" in
// quotes must come back between U+2514 and U+2518, without its quotes.
QString run(const QString &text)
{
    return u'\u2514' + text + u'\u2518';
}

// Frames a text the way evaluateText() is expected to return a number, between U+251C and U+2524.
QString number(const QString &text)
{
    return u'\u251C' + text + u'\u2524';
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data. A _data
// slot fills the table for the test whose name it extends, so the two must be renamed together.
class TestWzGlobalParamWorker : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and again before each data row, so what a row draws does
    // not depend on the rows run before it.
    void init() { seedRandomValues(7); }

    void classification_data();
    void classification();
    void argumentsKeepTheirText_data();
    void argumentsKeepTheirText();
    void failedParsersLeaveTheWorkerAsItWas_data();
    void failedParsersLeaveTheWorkerAsItWas();
    void callFollowedByTextIsNotConsumed();
    void numberLists_data();
    void numberLists();
    void letterGroupsNumberTheirWorkers();
    void stepTexts_data();
    void stepTexts();
    void referenceSelectors_data();
    void referenceSelectors();
    void runOfValues_data();
    void runOfValues();
    void stateTexts();
    void keyedRecord();
};

// For rows with a result other than 0 the test stops after result and type; their name, argCount
// and values are never compared.
void TestWzGlobalParamWorker::classification_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("argCount");
    QTest::addColumn<QString>("values");

    // Picks a character that does not separate arguments in this locale. Where the list separator
    // is a comma, this is a semicolon, and range(1;5) must count as one argument, "1;5".
    const QChar other = systemListSeparator() == u',' ? u';' : u',';
    QTest::newRow("list") << "$a=list(1,2,3)" << 0 << "$a" << 2 << 0 << "1|2|3";
    QTest::newRow("keywords in any case") << "$A = LIST(1,2,3)" << 0 << "$A" << 2 << 0 << "1|2|3";
    QTest::newRow("blanks around the line")
        << "  $a = list(1,2,3)  " << 0 << "$a" << 2 << 0 << "1|2|3";
    // Blanks within the name are dropped, so "$a b" is stored as "$ab".
    QTest::newRow("blanks inside the name") << "$a b=list(1,2)" << 0 << "$ab" << 2 << 0 << "1|2";
    QTest::newRow("name alone") << "$x" << 1 << "" << 0 << 0 << "";
    QTest::newRow("name of one character") << "$=3" << 1 << "" << 0 << 0 << "";
    QTest::newRow("no dollar") << "a=3" << 5 << "" << 0 << 0 << "";
    QTest::newRow("the other separator is no separator")
        << QStringLiteral("$a=range(1") + other + QStringLiteral("5)") << 0 << "$a" << 5 << 1
        << QStringLiteral("1") + other + QStringLiteral("5");
    // The count covers written arguments only, so it is 0 here, while the value is "1", the text
    // that unwritten argument slots hold.
    QTest::newRow("no arguments") << "$a=randbetween()" << 0 << "$a" << 17 << 0 << "1";
    QTest::newRow("one argument") << "$a=randbetween(4)" << 0 << "$a" << 17 << 1 << "4";
    // A worker has eight argument slots. A ninth argument makes the call fail as a range, and the
    // whole text is kept as an expression with a count of 0.
    QTest::newRow("nine arguments fall through")
        << "$a=range(1,2,3,4,5,6,7,8,9)" << 0 << "$a" << 3 << 0 << "range(1,2,3,4,5,6,7,8,9)";
    // Only 1 and 5 are counted; the gap between the two separators takes no slot.
    QTest::newRow("empty arguments are dropped") << "$a=range(1,,5)" << 0 << "$a" << 5 << 2 << "1";
    QTest::newRow("arguments split at top-level separators only")
        << "$a=range(1, max(2,3))" << 0 << "$a" << 5 << 2 << "1";
    QTest::newRow("keyword followed by a letter")
        << "$a=shufflex(1,2)" << 0 << "$a" << 3 << 0 << "shufflex(1,2)";
    // shuffleex begins with shuffle, so this row and the next guard against the shorter keyword
    // claiming the longer call: the types must be 14 and 11.
    QTest::newRow("shuffleex") << "$a=shuffleex(1,2)" << 0 << "$a" << 14 << 2 << "1";
    QTest::newRow("shuffle") << "$a=shuffle(1,2)" << 0 << "$a" << 11 << 2 << "1";
    QTest::newRow("prime") << "$a=prime(2,10)" << 0 << "$a" << 2 << 2 << "2|3|5|7";
    // The parenthesis must follow the keyword directly; one blank between them is enough to turn
    // the call into an expression.
    QTest::newRow("prime with a blank is an expression")
        << "$a=prime (2,50)" << 0 << "$a" << 3 << 0 << "prime (2,50)";
    QTest::newRow("quoted text") << "$a=\"red\"" << 0 << "$a" << 4 << 0 << run("red");
    QTest::newRow("expression") << "$a=2*$b" << 0 << "$a" << 3 << 0 << "2*$b";
    // A call cut off before its closing parenthesis is still accepted and keeps both items.
    QTest::newRow("missing closing parenthesis") << "$a=list(1,2" << 0 << "$a" << 2 << 0 << "1|2";
    QTest::newRow("call followed by more text is an expression")
        << "$a=list(1,2)+3" << 0 << "$a" << 3 << 0 << "list(1,2)+3";
    QTest::newRow("a range call followed by text")
        << "$a=range(1,5)*2" << 0 << "$a" << 3 << 0 << "range(1,5)*2";
    // A definition that names itself keeps just its quoted part as the value; without quotes, as
    // in the next row, the text stays whole as a constant of type 1.
    QTest::newRow("self reference with a quoted part")
        << "$a=$a+\"x\"" << 0 << "$a" << 4 << 0 << run("x");
    QTest::newRow("self reference kept as constant text")
        << "$a=$a+1" << 0 << "$a" << 1 << 0 << "$a+1";
    QTest::newRow("deck") << "$a=deck(2,10)" << 0 << "$a" << 12 << 2 << "2|" + run(" ");
    // The bounds are inclusive: 4 and 10 are both listed, while the primes 5 and 7 are left out.
    QTest::newRow("composite") << "$a=composite(4,10)" << 0 << "$a" << 2 << 2 << "4|6|8|9|10";
    QTest::newRow("sequence") << "$a=sequence(0,3)" << 0 << "$a" << 10 << 2 << "0";
}

void TestWzGlobalParamWorker::classification()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    // The row of the other separator is written for this locale already.
    const bool raw = QByteArray(QTest::currentDataTag()).startsWith("the other");
    if (!raw)
        line = typed(line);
    // Declared before the worker, so it is destroyed after it and _parent stays valid for the
    // worker's whole life.
    WzGlobalParameters record;
    WzGlobalParamWorker worker;
    worker._parent = &record;
    int counter = 0;
    QCOMPARE(worker.classifyDefinition(line, &counter), result);
    // Compared for refused lines too: their type must still be 0.
    QTEST(worker._type, "type");
    if (result != 0)
        return;
    QTEST(worker._name, "name");
    QTEST(worker._argCount, "argCount");
    // An expression keeps its text to evaluate; the value made from it is only a first reading.
    QFETCH(QString, values);
    // The values of this row would not show whether the text was split, so the first argument is
    // compared instead; it must hold both digits and the character between them.
    if (raw)
        QCOMPARE(worker._args[0], values);
    else
        QCOMPARE(worker._type == ParamType::Expression ? worker._expression : valuesText(worker),
            typed(values));
    // The definition is kept as passed, blanks and capitals included, even where the name taken
    // from it was tidied.
    QCOMPARE(worker._defn, line);
}

// Each row lists all eight slots, because the ones not written must hold "1" rather than an empty
// text or a leftover.
void TestWzGlobalParamWorker::argumentsKeepTheirText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << "$a=randbetween()"
                                  << QStringList {"1", "1", "1", "1", "1", "1", "1", "1"};
    // A single argument is copied to the second slot, so randbetween(4) has 4 as both its first
    // and second argument; the third slot onwards stays "1".
    QTest::newRow("one argument fills the second")
        << "$a=randbetween(4)" << QStringList {"4", "4", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("blanks stay") << "$a=range(1, 5)"
                                 << QStringList {"1", " 5", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("nested call is one argument")
        << "$a=range(1, max(2,3), 1)"
        << QStringList {"1", " max(2,3)", " 1", "1", "1", "1", "1", "1"};
    // A separator between quotes does not split, and the quotes themselves remain part of the
    // argument.
    QTest::newRow("quoted separator is one argument")
        << "$a=char(\"a,b\",z)" << QStringList {"\"a,b\"", "z", "1", "1", "1", "1", "1", "1"};
}

void TestWzGlobalParamWorker::argumentsKeepTheirText()
{
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);
    WzGlobalParameters record;
    WzGlobalParamWorker worker;
    worker._parent = &record;
    QCOMPARE(worker.classifyDefinition(typed(line), nullptr), 0);
    QStringList actual(worker._args.cbegin(), worker._args.cend());
    // The expected texts need the same conversion as the line, since max(2,3) and "a,b" contain
    // separators of their own.
    for (QString &argument : arguments)
        argument = typed(argument);
    QCOMPARE(actual, arguments);
}

// Each text must be refused by all seven parsers: by its own because of the missing items, the
// ninth argument or the text after the call, and by the others because the keyword is not theirs.
void TestWzGlobalParamWorker::failedParsersLeaveTheWorkerAsItWas_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("list without items") << "list()";
    QTest::newRow("data without items") << "data(,,)";
    QTest::newRow("multi without items") << "multi()";
    QTest::newRow("list followed by text") << "list(1,2)*2";
    QTest::newRow("range of nine arguments") << "range(1,2,3,4,5,6,7,8,9)";
    QTest::newRow("prime followed by text") << "prime(2,9)+1";
    QTest::newRow("pronumeral followed by text") << "pronumeral()x";
    QTest::newRow("deck followed by text") << "deck(1,5) deck";
}

void TestWzGlobalParamWorker::failedParsersLeaveTheWorkerAsItWas()
{
    QFETCH(QString, text);
    WzGlobalParameters record;
    WzGlobalParamWorker worker;
    worker._parent = &record;
    // Gives the worker a type, three values and arguments to lose, so a parser that clears or
    // writes a field before it refuses is noticed.
    QCOMPARE(worker.classifyDefinition(typed("$a=list(\"p\",2,3)"), nullptr), 0);
    // Reads the worker afresh at each call, since it captures by reference; the fields become
    // texts so that one comparison covers them all.
    const auto state = [&] {
        return QStringList {QString::number(worker._type), QString::number(worker._valueRef),
            QString::number(worker._setRef), valuesText(worker), worker._args[0],
            QString::number(worker._argCount), worker._expression};
    };
    const QStringList before = state();
    int counter = 0;
    const QString line = typed(text);
    // The parsers take their text by reference, so each one gets a fresh copy and cannot be
    // affected by what an earlier one did to it.
    QString copy = line;
    QVERIFY(!worker.parseList(copy));
    copy = line;
    QVERIFY(!worker.parseData(copy));
    copy = line;
    QVERIFY(!worker.parseMulti(copy));
    copy = line;
    QVERIFY(!worker.parseRange(copy));
    copy = line;
    QVERIFY(!worker.parsePrime(copy));
    copy = line;
    QVERIFY(!worker.parsePronumeral(copy, &counter));
    copy = line;
    QVERIFY(!worker.parseDeck(copy));
    QCOMPARE(state(), before);
    // A refused pronumeral call must not use up a group number, or later groups would be numbered
    // with a gap.
    QCOMPARE(counter, 0);
}

void TestWzGlobalParamWorker::callFollowedByTextIsNotConsumed()
{
    WzGlobalParameters record;
    WzGlobalParamWorker worker;
    worker._parent = &record;
    // A value put in beforehand shows whether a refused call empties the list.
    worker._values.append(WzCalcValue(QStringLiteral("7")));
    QString text = typed(" list(1,2)+3");
    QVERIFY(!worker.parseFunction(text, QStringLiteral("list"), 2));
    // The leading blank is gone but the call is whole, so another parser can still try the same
    // text.
    QCOMPARE(text, typed("list(1,2)+3"));
    QCOMPARE(worker._type, 0);
    QCOMPARE(worker._argCount, 0);
    QCOMPARE(valuesText(worker), QStringLiteral("7"));

    // Nine arguments are refused before anything is written.
    QVERIFY(!worker.splitArguments(typed("1,2,3,4,5,6,7,8,9")));
    QCOMPARE(worker._argCount, 0);
    QCOMPARE(valuesText(worker), QStringLiteral("7"));
}

void TestWzGlobalParamWorker::numberLists_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("values");

    QTest::newRow("prime") << "prime(2,20)"
                           << "2|3|5|7|11|13|17|19";
    // Each negative directly follows its positive here, unlike rangeex, which gives all the
    // positives first.
    QTest::newRow("primeex") << "primeex(2,7)"
                             << "2|-2|3|-3|5|-5|7|-7";
    // The single argument serves as both bounds, as with randbetween(4), so only 10 is considered,
    // and it is not prime.
    QTest::newRow("prime of one bound") << "prime(10)"
                                        << "";
    QTest::newRow("prime without bounds") << "prime()"
                                          << "";
    // Up to the highest bound, 8001: the primes past the thousandth are primes too.
    QTest::newRow("prime beyond the table") << "prime(7900,9000)"
                                            << "7901|7907|7919|7927|7933|7937|7949|7951|7963|7993";
    QTest::newRow("composite without bounds") << "composite()"
                                              << "";
    QTest::newRow("compositeex") << "compositeex(4,6)"
                                 << "4|-4|6|-6";
    // 7927 is missing from the result because it is prime.
    QTest::newRow("composite beyond the table") << "composite(7925,7928)"
                                                << "7925|7926|7928";
    QTest::newRow("factor") << "factor(12)"
                            << "2|3|4|6|12";
    QTest::newRow("factors from a low bound") << "factors(12,3)"
                                              << "3|4|6|12";
    // 1 is left out although the lower bound allows it, and 12 is left out because it exceeds the
    // upper bound 6.
    QTest::newRow("factor within bounds") << "factor(12,1,6)"
                                          << "2|3|4|6";
    QTest::newRow("factor of one") << "factor(1)"
                                   << "";
    // 12.5 becomes 13, a prime, whose only listed factor is itself.
    QTest::newRow("factor rounds") << "factor(12.5)"
                                   << "13";
    QTest::newRow("arguments that do not evaluate") << "prime(x,y)"
                                                    << "";
}

void TestWzGlobalParamWorker::numberLists()
{
    QFETCH(QString, call);
    WzGlobalParameters record;
    WzGlobalParamWorker worker;
    worker._parent = &record;
    QCOMPARE(worker.classifyDefinition(typed("$a=" + call), nullptr), 0);
    // The type must be List even for the rows that produce no values at all.
    QCOMPARE(worker._type, int(ParamType::List));
    QTEST(valuesText(worker), "values");
}

void TestWzGlobalParamWorker::letterGroupsNumberTheirWorkers()
{
    WzGlobalParameters record;
    // Lines are separated by <br>. Both kinds of letter group draw from one counter in line order,
    // so $q gets 2 although it is only the second pronumeral group.
    record.loadDefinition(
        QStringLiteral("$p=pronumeral()<br>$g=greek()<br>$q=pronumeral()"), QString(), false);
    QCOMPARE(record.findWorker(QStringLiteral("$p"))->_setRef, 0);
    QCOMPARE(record.findWorker(QStringLiteral("$g"))->_setRef, 1);
    QCOMPARE(record.findWorker(QStringLiteral("$q"))->_setRef, 2);
    QCOMPARE(record.findWorker(QStringLiteral("$p"))->_values.size(), 14);
    QCOMPARE(record.findWorker(QStringLiteral("$g"))->_values.size(), 10);
}

void TestWzGlobalParamWorker::stepTexts_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("texts");

    // Steps count from 0: steps 0 to 4 give 2, 5, 8, 11 and 14, and each step from 5 on gives 8,
    // midway between 2 and 14.
    QTest::newRow("range, beyond its end the middle")
        << "range(2,14,3)" << QStringList {"2", "5", "8", "11", "14", "8", "8", "8", "8", "8"};
    // Steps 3 to 5 repeat the range with a minus sign; step 6 is past the end and gives 2, midway
    // between 1 and 3.
    QTest::newRow("rangeex, negatives after the positives")
        << "rangeex(1,3)" << QStringList {"1", "2", "3", "-1", "-2", "-3", "2"};
    QTest::newRow("sequence without swap")
        << "sequence(3,1,-1)" << QStringList {"3", "2", "1", "2"};
    QTest::newRow("decimal steps")
        << "range(0,1,0.25)" << QStringList {"0", "0.25", "0.5", "0.75", "1"};
}

void TestWzGlobalParamWorker::stepTexts()
{
    QFETCH(QString, call);
    QFETCH(QStringList, texts);
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=" + call), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    QVERIFY(worker);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(worker->evaluateText(i, QString()), number(typed(texts.at(i))));
    // A negative step gives an empty text, without even the number marks.
    QCOMPARE(worker->evaluateText(-1, QString()), QString());
}

void TestWzGlobalParamWorker::referenceSelectors_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QList<int>>("range");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("asLetter");
    QTest::addColumn<bool>("asNumber");

    const QString spaced = QStringLiteral("\u201A\u2008");
    // Positions count from 1, so all five values are 1 to 5. The third number is the limit, -1
    // when the selector asks for none.
    QTest::newRow("empty selects all") << "" << QList<int> {1, 5, -1} << spaced << false << false;
    QTest::newRow("one position") << "2" << QList<int> {2, 2, -1} << spaced << false << false;
    QTest::newRow("from and to") << "2,4" << QList<int> {2, 4, -1} << spaced << false << false;
    QTest::newRow("with a separator")
        << "2,4,\" and \"" << QList<int> {2, 4, -1} << " and " << false << false;
    // Only the "..." form takes over the limit passed by the caller, which the test sets to 20.
    QTest::newRow("all with the caller's limit")
        << "..." << QList<int> {1, 5, 20} << spaced << false << false;
    QTest::newRow("all with a separator")
        << "...,\" / \"" << QList<int> {1, 5, 20} << " / " << false << false;
    // A set letter or set number selects no value, so the positions are -1 and just one flag is
    // set.
    QTest::newRow("set letter") << "a" << QList<int> {-1, -1, -1} << spaced << true << false;
    QTest::newRow("set number") << "R" << QList<int> {-1, -1, -1} << spaced << false << true;
    QTest::newRow("negative counts from the first")
        << "-3" << QList<int> {1, 1, -1} << spaced << false << false;
    QTest::newRow("count") << "0" << QList<int> {0, 0, -1} << spaced << false << false;
    // -2 marks a selector that was not understood, kept apart from the -1 of the set forms.
    QTest::newRow("text selects nothing")
        << "x" << QList<int> {-2, -2, -1} << spaced << false << false;
}

void TestWzGlobalParamWorker::referenceSelectors()
{
    QFETCH(QString, selector);
    QFETCH(QList<int>, range);
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=list(4,5,6,7,8)"), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    const WzParamReference reference = worker->parseReferenceSelector(withSeparator(selector), 20);
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into several macro arguments.
    QCOMPARE((QList<int> {reference.first, reference.last, reference.limit}), range);
    QTEST(reference.separator, "separator");
    QTEST(reference.asLetter, "asLetter");
    QTEST(reference.asNumber, "asNumber");
}

void TestWzGlobalParamWorker::runOfValues_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    const QString s = QStringLiteral("\u201A\u2008");
    const QString ellipsis = s + QStringLiteral(" ... ") + s;
    // 100 values exceed the limit of 10, so the first four, the ellipsis and the last five remain,
    // ten entries in all.
    QTest::newRow("shortened") << 1 << 100 << 10
                               << "1" + s + "2" + s + "3" + s + "4" + ellipsis + "96" + s + "97" + s
            + "98" + s + "99" + s + "100";
    // The last five values are kept as before, but only the first one stands in front of the
    // ellipsis.
    QTest::newRow("shortened from a later first")
        << 20 << 100 << 10 << "20" + ellipsis + "96" + s + "97" + s + "98" + s + "99" + s + "100";
    QTest::newRow("within the limit") << 3 << 6 << 10 << "3" + s + "4" + s + "5" + s + "6";
}

void TestWzGlobalParamWorker::runOfValues()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=range(1,100)"), QString(), false);
    // The separator is left at its default, which the expected text requires to be U+201A followed
    // by U+2008.
    WzParamReference reference;
    reference.first = first;
    reference.last = last;
    reference.limit = limit;
    // The number marks enclose the run once as a whole, not each value, with a further pair,
    // U+2552 and U+2555, around them.
    QCOMPARE(record.findWorker(QStringLiteral("$a"))->valueRangeText(reference),
        QStringLiteral("\u2552\u251C") + expected + QStringLiteral("\u2524\u2555"));
}

void TestWzGlobalParamWorker::stateTexts()
{
    WzGlobalParameters record;
    // A shuffle keeps its whole list in the stored state; a list only its index. Values are
    // separated by U+2020, and a comma inside a value is written U+2021.
    record.loadDefinition(typed("$a=list(1,2,3)<br>$s=shuffle(1,5)"),
        QStringLiteral("$a:2:0,$s:0:0:3\u20201\u20202,"), false);
    QCOMPARE(record.findWorker(QStringLiteral("$a"))->stateText(), QStringLiteral("$a:2:0,"));
    QCOMPARE(record.findWorker(QStringLiteral("$s"))->stateText(),
        QStringLiteral("$s:0:0:3\u20201\u20202,"));

    // This worker has no record and is filled by hand; with no value chosen yet, its state must
    // start with the index -1.
    WzGlobalParamWorker worker;
    worker._name = QStringLiteral("$t");
    worker._type = ParamType::RandBetween;
    // The comma in "x,y" must be written as U+2021, because a plain comma ends an entry; hence the
    // state may contain just one, at its end.
    worker._values = {WzCalcValue(WzCalcNumber::fromText(QStringLiteral("x,y"))),
        WzCalcValue(QStringLiteral("4"))};
    const QString state = worker.stateText();
    QVERIFY2(state.startsWith(QStringLiteral("$t:-1:0:")) && state.contains(u'\u2021')
            && state.contains(u'\u2020') && state.endsWith(u',') && state.count(u',') == 1,
        qPrintable(state));
}

void TestWzGlobalParamWorker::keyedRecord()
{
    WzGlobalParamWorker worker;
    worker._name = QStringLiteral("$a");
    worker._defn = QStringLiteral("$a=list(1,2)");
    worker._valueRef = 1;
    worker._type = 2;
    worker._setRef = 3;
    // The keys come out in alphabetical order, not in the order they were set above.
    QCOMPARE(worker.toKeyedText(WzKeyedArchive::WriteVerbose),
        QStringLiteral("<|QuenraVariable=<|_defn=$a=list(1,2)|>\n<|_name=$a|>\n<|_setRef=3|>\n"
                       "<|_type=2|>\n<|_valueRef=1|>\n|>"));
    // Reads the compact form into a fresh worker, so the fields can only come from the text; the
    // different numbers 1, 2 and 3 would reveal swapped fields.
    WzGlobalParamWorker read;
    read.fromKeyedText(worker.toKeyedText(WzKeyedArchive::WriteCompact));
    QCOMPARE(read._name, worker._name);
    QCOMPARE(read._defn, worker._defn);
    QCOMPARE(read._valueRef, 1);
    QCOMPARE(read._type, 2);
    QCOMPARE(read._setRef, 3);
}

// Creates a main() with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_GUILESS_MAIN(TestWzGlobalParamWorker)
#include "tst_wzglobalparamworker.moc"
