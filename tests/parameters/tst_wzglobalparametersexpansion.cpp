/*
 * Checks a parameter record from loading to reading. loadDefinition turns definition text and a
 * stored state such as "$a:1:0," into workers, substituteValues and evaluateText read those
 * workers, and regenerateIfDue draws new values unless the record is locked, has no variables or
 * is within its time limit. Stored indexes fix the values where an exact text is expected, while
 * the rules of drawing are checked over many seeded rounds. The random generator and the time
 * source are shared by the whole process, so they are set before the code that depends on them
 * runs.
 */
#include "WzGlobalParameters.h"

#include "NumberText.h"
#include "ParameterTestText.h"
#include "ParameterTypes.h"
#include "RandomValues.h"
#include "TextFunctions.h"
#include "TimeSource.h"
#include "WzGlobalParamWorker.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The separator written inside one stored value: U+2021 stands for a comma there.
QString storedSeparator()
{
    // Stored entries end in a comma, as in "$a:1:0,", so a comma inside a value would cut its
    // entry short. Where the list separator is a semicolon there is no such clash and it is
    // written as it is.
    return systemListSeparator() == u',' ? QStringLiteral("\u2021") : QStringLiteral(";");
}

// Keeps the order of the list, so a comparison with the result checks the order of the workers as
// well as their names.
QStringList names(const QList<WzGlobalParamWorker *> &workers)
{
    QStringList list;
    for (const WzGlobalParamWorker *worker : workers)
        list.append(worker->_name);
    return list;
}

// The fingerprint a value hash starts with: 64-bit FNV-1a over the UTF-16 code units of the
// value list, as sixteen lower-case hexadecimal digits.
QString valuesFingerprint(const QString &values)
{
    // This is the offset basis, which is also the result for an empty text. The exclusive-or must
    // come before the multiplication, since the other order is a different hash, and the product
    // relies on unsigned arithmetic wrapping at 64 bits.
    quint64 hash = 14695981039346656037ULL;
    for (const QChar c : values) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    // Zero padding keeps the width at sixteen digits even for a small hash;
    // valueHashDependsOnlyOnValues() cuts the digits out by position.
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

// The clock stands at the given second of the epoch until the guard ends.
class FixedClock
{
public:
    // The lambda takes the seconds by value because the time source is called after the
    // constructor has returned. The multiplication by 1000 is done in 64 bits, which epoch
    // milliseconds need.
    explicit FixedClock(qint64 seconds)
    {
        setTimeSource(
            {[seconds] { return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC); }, {}});
    }
    // The end of a guard resets the source instead of putting an earlier one back, so guards must
    // follow one another and not nest.
    ~FixedClock() { resetTimeSource(); }
    // A copy would reset the clock when it ended, while the first guard was still meant to hold
    // it.
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

} // namespace

// Tests build their records locally, so what they have in common is the seeded generator and the
// time source. A slot whose name ends in _data supplies the rows for the slot of the same name
// without that ending.
class TestWzGlobalParametersExpansion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so a result does not
    // depend on which tests or rows ran earlier.
    void init() { seedRandomValues(20261217); }

    void buildingWorkers();
    void restoringStoredValues();
    void currentTextOfVariables();
    void variationCounts_data();
    void variationCounts();
    void substitution_data();
    void substitution();
    void typedSignPairsAreKept();
    void dataSetFieldReferences_data();
    void dataSetFieldReferences();
    void regenerationTiming_data();
    void regenerationTiming();
    void lockedRecordDrawsNothing();
    void fixedSeedRepeatsItsValues();
    void valueHashDependsOnlyOnValues();
    void regenerationRules();
    void seededRegenerationsKeepTheRules_data();
    void seededRegenerationsKeepTheRules();
    void impossibleExclusionEnds();
    void selfReferenceEndsInLoop();
    void circularValuesEnd();
    void deeplyNestedReferencesEnd();
    void summaryAndValueLines();
    void copiesAndAssignment();
};

void TestWzGlobalParametersExpansion::buildingWorkers()
{
    WzGlobalParameters record;
    // The stored text names $b, which the definition lacks, and one line is no assignment. Neither
    // may produce a worker, yet the unreadable line has to survive in defn, where newlines become
    // <br>.
    record.loadDefinition(
        typed("$a=list(1,2,3)\n$ab=range(1,5)\n$a=list(7,8,9)\nnot a line\n$c=$a*3"),
        QStringLiteral("$b:1:0,"), false);
    // The second definition of $a wins in the first one's place; the built-in count comes last.
    QCOMPARE(names(record.workers), (QStringList {"$a", "$ab", "$c", "$numvariations"}));
    // Names are tried from the longest to the shortest. If $a were replaced before $ab, the text
    // "$ab" would turn into the value of $a followed by a stray "b".
    QCOMPARE(record.workersByLength.first()->_name, QStringLiteral("$numvariations"));
    QVERIFY(names(record.workersByLength).indexOf(QStringLiteral("$ab"))
        < names(record.workersByLength).indexOf(QStringLiteral("$a")));
    QCOMPARE(record.findWorker(QStringLiteral("$a"))->_values.size(), 3);
    QCOMPARE(
        record.findWorker(QStringLiteral("$a"))->_values.first().toText(), QStringLiteral("7"));
    QVERIFY(!record.findWorker(QStringLiteral("$b")));
    QCOMPARE(record.defn,
        typed("$a=list(1,2,3)<br>$ab=range(1,5)<br>$a=list(7,8,9)<br>not a "
              "line<br>$c=$a*3"));
    QVERIFY(record.hasWorkers());
    QVERIFY(record.hasVariations());
}

void TestWzGlobalParametersExpansion::restoringStoredValues()
{
    WzGlobalParameters record;
    // Three stored fields give a list-keeping worker its values; two leave them to the
    // generator and only set the indexes (a range keeps its index; a shuffle's builder starts
    // it again at its first value).
    record.loadDefinition(typed("$s=shuffle(1,5)<br>$t=range(1,5)<br>$a=list(4,5,6)"),
        QStringLiteral("$s:0:0:3\u20201\u20202,$t:1:4,$a:2:0,"), true);
    // shuffle(1,5) would generate five values, so a size of three shows that the stored 3, 1, 2
    // were taken, in their stored order.
    WzGlobalParamWorker *s = record.findWorker(QStringLiteral("$s"));
    QCOMPARE(s->_values.size(), 3);
    QCOMPARE(s->_values.at(0).toText(), QStringLiteral("3"));
    QCOMPARE(s->_values.at(2).toText(), QStringLiteral("2"));
    WzGlobalParamWorker *t = record.findWorker(QStringLiteral("$t"));
    // An entry reads name, value index, set index and then, optionally, values. "$t:1:4,"
    // therefore gives index 1 and set index 4.
    QCOMPARE(t->_valueRef, 1);
    QCOMPARE(t->_setRef, 4);
    QCOMPARE(
        record.substituteValues(QStringLiteral("$a"), false, 20), QStringLiteral("\u251C6\u2524"));
    // Kept values leave the record's own text as it was.
    QVERIFY(record.current.isEmpty());
}

void TestWzGlobalParametersExpansion::currentTextOfVariables()
{
    WzGlobalParameters record;
    // Indexes count from zero. Index 2 of list(1,2,3) is 3, which makes $c 9, and index 4 of
    // range(1,9) is 5.
    record.loadDefinition(typed("$a=list(1,2,3)<br>$c=$a*3<br>$t=\"red\"<br>$r=range(1,9)"),
        QStringLiteral("$a:2:0,$r:4:0,"), false);
    // Only variables are stored; constants, expressions and texts follow from them.
    QCOMPARE(record.current, QStringLiteral("$a:2:0,$r:4:0,"));
    QCOMPARE(record.currentText(), record.current);
    QCOMPARE(withoutMarkers(record.substituteValues(QStringLiteral("$c $t $r"), false, 20)),
        QStringLiteral("9 red 5"));
}

void TestWzGlobalParametersExpansion::variationCounts_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<int>("count");

    QTest::newRow("no variables") << "" << 1;
    // The count of a range is its number of steps, one less than its number of values: 1 to 5 is
    // four steps and five values.
    QTest::newRow("range of count 4") << "$a=range(1,5)" << 5;
    // The five values and their negatives make ten.
    QTest::newRow("rangeex of count 4") << "$a=rangeex(1,5)" << 10;
    QTest::newRow("sequence") << "$a=sequence(0,6,2)" << 4;
    // Written from its end to its start, a sequence stays at its first value.
    QTest::newRow("sequence written backwards") << "$a=sequence(10,1)" << 1;
    QTest::newRow("backward sequence and a list") << "$a=sequence(10,1)<br>$b=list(1,2,3)" << 3;
    // Counts multiply: 3 list values, 5 range values and 6 from rangeex(1,3) give 90.
    QTest::newRow("list, range and rangeex")
        << "$a=list(1,2,3)<br>$b=range(1,5)<br>$c=rangeex(1,3)" << 90;
    QTest::newRow("constants count once") << "$a=list(1,2,3)<br>$b=\"x\"<br>$c=4*2" << 3;
    QTest::newRow("pronumerals count their groups") << "$p=pronumeral()" << 14;
    // The true product is 10,000,000,000. The expected count is the largest 32-bit int, so the
    // multiplication has to stop there and not wrap round.
    QTest::newRow("products beyond an int are held")
        << "$a=range(1,100000)<br>$b=range(1,100000)" << 2147483647;
}

void TestWzGlobalParametersExpansion::variationCounts()
{
    QFETCH(QString, definition);
    QFETCH(int, count);
    WzGlobalParameters record;
    record.loadDefinition(typed(definition), QString(), false);
    QCOMPARE(record.variationCount(), count);
    // The built-in $numvariations must agree with variationCount(), since both tell the user the
    // same figure.
    QCOMPARE(record.substituteValues(QStringLiteral("$numvariations"), false, 20),
        QString::number(count));
    // Locking leaves the count alone but makes hasVariations() false, so the two answers must not
    // be derived from each other without looking at the lock.
    record.locked = true;
    QCOMPARE(record.variationCount(), count);
    QVERIFY(!record.hasVariations());
}

void TestWzGlobalParametersExpansion::substitution_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("evaluateBraces");
    QTest::addColumn<QString>("expected");

    const QString d
        = QStringLiteral("$a=list(-3,4,5)<br>$ab=list(10,20,30)<br>$m=list(\"Na\",\"K\",\"Li\")");
    // These indexes select -3 for $a, 20 for $ab and "K" for $m. The set index 2 of $ab matters
    // only to the [A] and [R] rows.
    const QString c = QStringLiteral("$a:0:0,$ab:1:2,$m:1:0,");
    // Plain replacement would give "2+-3"; the sign pair made by the replacement is merged into
    // one minus. In the next row "x--3" becomes "x+3".
    QTest::newRow("plus before a negative value") << d << c << "2+$a" << false << "2-3";
    QTest::newRow("minus before a negative value") << d << c << "x-$a" << false << "x+3";
    QTest::newRow("longest name first") << d << c << "$ab and $a" << false << "20 and -3";
    QTest::newRow("text value") << d << c << "$m Cl" << false << "K Cl";
    // Bracket indexes count from one, which leaves [0] free to mean the number of values. The
    // stored indexes count from zero, so [3] reads what a stored index of 2 would select.
    QTest::newRow("count of values") << d << c << "$ab[0]" << false << "3";
    QTest::newRow("one value") << d << c << "$ab[3]" << false << "30";
    QTest::newRow("values from and to") << d << c << "$ab[2,3]" << false << "20\u201A\u200830";
    QTest::newRow("values with a separator")
        << d << c << "$ab[1,3,\" and \"]" << false << "10 and 20 and 30";
    QTest::newRow("all values") << d << c << "$ab[...]" << false
                                << "10\u201A\u200820\u201A\u200830";
    // The set index 2 counts from zero and is shown counting from one: the third letter, C, or the
    // number 3 for [R].
    QTest::newRow("set letter") << d << c << "$ab[A]" << false << "C";
    QTest::newRow("set number") << d << c << "$ab[R]" << false << "3";
    // The inner variable is resolved first: $i is 2, so the reference becomes $ab[2] and gives 20.
    QTest::newRow("index from another variable") << d + "<br>$i=list(2,2,2)" << c + "$i:0:0,"
                                                 << "$ab[$i]" << false << "20";
    // A reference that cannot be resolved falls back to the current value, 20, and its brackets
    // stay behind as ordinary text.
    QTest::newRow("index beyond the values leaves the brackets")
        << d << c << "$ab[7]" << false << "20[7]";
    QTest::newRow("unreadable index leaves the brackets") << d << c << "$ab[x]" << false << "20[x]";
    QTest::newRow("unknown names stay") << d << c << "$zz and $" << false << "$zz and $";
    QTest::newRow("braces evaluated") << d << c << "{$ab*2}" << true << "40";
    QTest::newRow("braces kept") << d << c << "{$ab*2}" << false << "{20*2}";
    // Single exclamation marks around braces ask for the braces to be shown. The variable inside
    // is still replaced, the sum is not worked out and the marks disappear; doubled marks, in the
    // next row, stay.
    QTest::newRow("shown braces") << d << c << "!{$ab+1}!" << true << "{20+1}";
    QTest::newRow("double exclamation marks") << d << c << "!!$ab!!" << true << "!!20!!";
    // Three variables of three values each: 3 * 3 * 3 = 27.
    QTest::newRow("numvariations") << d << c << "$numvariations" << false << "27";
}

void TestWzGlobalParametersExpansion::substitution()
{
    QFETCH(QString, definition);
    QFETCH(QString, current);
    QFETCH(QString, text);
    QFETCH(bool, evaluateBraces);
    QFETCH(QString, expected);
    WzGlobalParameters record;
    // Passing true keeps the stored indexes, without which the expected texts would depend on a
    // draw.
    record.loadDefinition(typed(definition), current, true);
    const QString substituted = record.substituteValues(withSeparator(text), evaluateBraces, 20);
    QCOMPARE(withoutMarkers(substituted), typed(expected));
    // Substitution reads values; it never draws them.
    QCOMPARE(record.currentText(), current);
}

void TestWzGlobalParametersExpansion::typedSignPairsAreKept()
{
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=list(2,2,2)"), QStringLiteral("$a:0:0,"), true);
    // The counter goes into expandText and is set back to zero before each call, so that no call
    // starts from the count of the one before.
    int counter = 0;
    // Only pairs that replacements make are merged; the typed "+-" stays, and a text without
    // braces gets no clean-up at all.
    QCOMPARE(withoutMarkers(
                 record.expandText(QStringLiteral("1+-{$a}"), true, false, counter, 20, true)),
        QStringLiteral("1+-2"));
    counter = 0;
    QCOMPARE(
        withoutMarkers(record.expandText(QStringLiteral("x+-y"), true, false, counter, 20, true)),
        QStringLiteral("x+-y"));
    counter = 0;
    // Compared without stripping markers, so the text must come back exactly, marks and braces
    // included. The "shown braces" row of substitution() expects them gone, but there the text
    // goes through substituteValues.
    QCOMPARE(record.expandText(QStringLiteral("!{1+2}!"), true, false, counter, 20, true),
        QStringLiteral("!{1+2}!"));
}

void TestWzGlobalParametersExpansion::dataSetFieldReferences_data()
{
    QTest::addColumn<bool>("dataSet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");

    // "%v" stands for the variable's value.
    QTest::newRow("field") << true << "m=$d.mass;"
                           << "m=%v;";
    QTest::newRow("second field") << true << "v=$d.volume;"
                                  << "v=%v;";
    // The brackets and the field name are both consumed. The two values of the data set are equal,
    // so [1] and the current value read alike.
    QTest::newRow("field of the first value") << true << "m=$d[1].mass;"
                                              << "m=%v;";
    QTest::newRow("two fields") << true << "$d.mass/$d.volume"
                                << "%v/%v";
    // ".colour" matches no field, so it is ordinary text after the value and must not be
    // swallowed.
    QTest::newRow("name that is no field") << true << "c=$d.colour;"
                                           << "c=%v.colour;";
    QTest::newRow("value without fields") << false << "m=$d.mass;"
                                          << "m=%v.mass;";
}

void TestWzGlobalParametersExpansion::dataSetFieldReferences()
{
    QFETCH(bool, dataSet);
    QFETCH(QString, text);
    QFETCH(QString, left);
    WzGlobalParameters record;
    // A plain list comes first so that the worker exists with an index; the data set then takes
    // the place of its values. The rows without a data set use the list as loaded.
    record.loadDefinition(QStringLiteral("$d=list(7,8)"), QStringLiteral("$d:0:0,"), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$d"));
    QVERIFY(worker);
    if (dataSet) {
        // A data set names its fields by the texts of its data points.
        WzCalcValue value;
        // The numbers go into m_elements and the field names, at the same positions, into
        // m_yElements: "mass" belongs to 2.5 and "volume" to 4.
        value.m_isDataSet = true;
        value.m_elements = {WzCalcNumber(2.5), WzCalcNumber(4.0)};
        value.m_yElements = {WzCalcNumber::fromText(QStringLiteral("mass")),
            WzCalcNumber::fromText(QStringLiteral("volume"))};
        worker->_values = {value, value};
        worker->_valueRef = 0;
        // The text held so far belongs to the list value 7, so it is cleared along with the change
        // of values.
        worker->_valueText.clear();
        QCOMPARE(worker->fieldTexts(), QStringList({"mass", "volume"}));
    }
    const QString value = worker->evaluateText(0, QString());
    QVERIFY(!value.isEmpty());
    // If the value still held its own name, the expected text built from it would be an unfinished
    // expansion.
    QVERIFY(!value.contains(QStringLiteral("$d")));
    QString expected = left;
    expected.replace(QStringLiteral("%v"), value);
    QCOMPARE(record.substituteValues(text, false, 20), expected);
}

void TestWzGlobalParametersExpansion::regenerationTiming_data()
{
    QTest::addColumn<bool>("timeLimit");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("drawn");

    // The limit includes its last second: 120 seconds after the update still blocks, 121 does not.
    QTest::newRow("limited, 120 s later") << true << 120 << false;
    QTest::newRow("limited, 121 s later") << true << 121 << true;
    QTest::newRow("limited, at once") << true << 0 << false;
    QTest::newRow("unlimited, at once") << false << 0 << true;
}

void TestWzGlobalParametersExpansion::regenerationTiming()
{
    QFETCH(bool, timeLimit);
    QFETCH(int, secondsLater);
    QFETCH(bool, drawn);
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=list(1,2,3,4,5,6,7,8,9)"), QStringLiteral("$a:0:0,"), false);
    record.timeLimit = timeLimit;
    {
        // The inner block ends this guard before the later one starts. Otherwise its destructor
        // would reset the clock while the later time was in use.
        const FixedClock clock(1700000000);
        record.markUpdated();
    }
    const FixedClock later(1700000000 + secondsLater);
    QCOMPARE(
        record.regenerationBlock(), drawn ? RegenerationBlock::None : RegenerationBlock::TimeLimit);
    QCOMPARE(record.regenerateIfDue(), drawn);
    // A list of three or more values always moves on.
    QCOMPARE(record.current != QStringLiteral("$a:0:0,"), drawn);
    // Regenerating leaves the update time alone, so a caller that wants the limit to start again
    // has to call markUpdated() itself.
    QCOMPARE(record.updated, 1700000000);
}

void TestWzGlobalParametersExpansion::lockedRecordDrawsNothing()
{
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=list(1,2,3,4,5)"), QStringLiteral("$a:0:0,"), false);
    record.locked = true;
    // Locked comes first, whatever the time limit says.
    record.timeLimit = true;
    // Marking the record now puts it within its time limit as well, so the answer Locked shows
    // which of the two reasons is tested first.
    record.markUpdated();
    QCOMPARE(record.regenerationBlock(), RegenerationBlock::Locked);
    QVERIFY(!record.regenerateIfDue());
    QCOMPARE(record.current, QStringLiteral("$a:0:0,"));

    WzGlobalParameters constants;
    // The record has workers, among them the built-in count, but none that can vary, which is a
    // block of its own kind.
    constants.loadDefinition(QStringLiteral("$c=2*3"), QString(), false);
    QCOMPARE(constants.regenerationBlock(), RegenerationBlock::NoVariables);
    QVERIFY(!constants.regenerateIfDue());
}

void TestWzGlobalParametersExpansion::fixedSeedRepeatsItsValues()
{
    const QString definition
        = typed("$a=range(2,9,1)<br>$m=list(\"Na\",\"K\",\"Li\")<br>$c=$a*3<br>"
                "$x=rangeex(1,20)<br>$s=sequence(0,3)<br>$q=prime(2,50)");
    const auto draws = [&] {
        // Seeding inside the lambda, before the load, matters because a load without stored values
        // already draws.
        seedRandomValues(99);
        WzGlobalParameters record;
        record.loadDefinition(definition, QString(), false);
        QStringList texts;
        for (int i = 0; i < 5; ++i) {
            record.regenerateIfDue();
            texts.append(record.current + record.substituteValues(QStringLiteral("$c"), false, 20));
        }
        return texts;
    };
    const QStringList first = draws();
    QCOMPARE(draws(), first);
    // Without this, a generator that returned the same values each time would satisfy the
    // comparison above.
    QVERIFY(QSet<QString>(first.cbegin(), first.cend()).size() > 1);
}

void TestWzGlobalParametersExpansion::valueHashDependsOnlyOnValues()
{
    const QString definition = typed("$a=list(1,2,3)<br>$b=range(1,9)");
    WzGlobalParameters one;
    one.loadDefinition(definition, QStringLiteral("$a:1:0,$b:3:0,"), false);
    WzGlobalParameters two;
    two.loadDefinition(definition, QStringLiteral("$a:1:0,$b:3:0,"), false);
    QCOMPARE(one.valueHashText(), two.valueHashText());
    QVERIFY(one.valueHashText().startsWith(QStringLiteral("0x")));
    two.loadDefinition(definition, QStringLiteral("$a:2:0,$b:3:0,"), false);
    QVERIFY(one.valueHashText() != two.valueHashText());
    // A substitution stores the text; it is the same in every run for the same values.
    one.substituteValues(QStringLiteral("$a"), false, 20);
    // The stored valueHash is filled by a substitution, while valueHashText() works the text out
    // when asked; both must agree.
    QCOMPARE(one.valueHash, one.valueHashText());
    // "0x", sixteen lower-case hexadecimal digits that are the fingerprint of the value list
    // behind them, two blanks, then every variable with its value.
    const QString hash = one.valueHash;
    QVERIFY2(QRegularExpression(QStringLiteral("^0x[0-9a-f]{16}  \\$a:")).match(hash).hasMatch(),
        qPrintable(hash));
    // The digits start after the two characters of "0x", and the value list starts at 2 + 16 + 2 =
    // 20.
    QCOMPARE(hash.mid(2, 16), valuesFingerprint(hash.mid(20)));
    QVERIFY(hash.mid(20).contains(QStringLiteral("$b:")));
    QVERIFY(hash.mid(2, 16) != two.valueHashText().mid(2, 16));
}

void TestWzGlobalParametersExpansion::regenerationRules()
{
    WzGlobalParameters record;
    // $s starts on its last index, 3, so the first regeneration has to wrap to 0. The fourth
    // argument of the range, 2, excludes multiples of 2 and leaves the odd numbers.
    record.loadDefinition(typed("$l=list(1,2,3)<br>$m=list(1,2,3)<br>$s=sequence(0,3)<br>"
                                "$r=range(1,9,1,2)<br>$p=pronumeral()<br>$q=pronumeral()"),
        QStringLiteral("$l:0:0,$m:0:0,$s:3:0,"), false);
    QStringList sequence;
    int previousList = record.findWorker(QStringLiteral("$l"))->_valueRef;
    for (int i = 0; i < 40; ++i) {
        QVERIFY(record.regenerateIfDue());
        const WzGlobalParamWorker *l = record.findWorker(QStringLiteral("$l"));
        const WzGlobalParamWorker *m = record.findWorker(QStringLiteral("$m"));
        // Three values or more never keep their index; with no repeats two lists differ.
        QVERIFY(l->_valueRef != previousList);
        previousList = l->_valueRef;
        QVERIFY(l->_valueRef != m->_valueRef);
        const int r = int(textToNumber(record.findWorker(QStringLiteral("$r"))->_valueText, true));
        QVERIFY2(r % 2 == 1, qPrintable(QString::number(r)));
        // Pronumerals in one record share a single pick for each regeneration, so $p and $q name
        // different members of the same group.
        QCOMPARE(record.findWorker(QStringLiteral("$p"))->_valueRef,
            record.findWorker(QStringLiteral("$q"))->_valueRef);
        if (i < 5)
            sequence.append(QString::number(record.findWorker(QStringLiteral("$s"))->_valueRef));
    }
    QCOMPARE(sequence, (QStringList {"0", "1", "2", "3", "0"}));
}

void TestWzGlobalParametersExpansion::seededRegenerationsKeepTheRules_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << quint32(1);
    QTest::newRow("seed 2026") << quint32(2026);
    QTest::newRow("seed 4000000000") << quint32(4000000000u);
}

void TestWzGlobalParametersExpansion::seededRegenerationsKeepTheRules()
{
    QFETCH(quint32, seed);
    // Replaces the seed set by init(), so each row follows a sequence of its own.
    seedRandomValues(seed);
    WzGlobalParameters record;
    record.loadDefinition(
        typed("$l=list(1,2,3)<br>$m=list(1,2,3)<br>$n=list(\"Na\",\"K\",\"Li\")<br>"
              "$a=range(2,9,1)<br>$c=$a*3<br>$r=range(1,9,1,2)<br>"
              "$s=sequence(0,3)<br>$p=pronumeral()"),
        QString(), false);
    // The check that $l and $m differ holds only while repeats are ruled out, which this record
    // does from the start.
    QVERIFY(record.noRepeats);
    const QString question = QStringLiteral("$n Cl and $l, $m, $a x + $c = $r[0] $a[R]");
    // The load has already drawn values, so the first round needs these indexes to compare with.
    int previousList = record.findWorker(QStringLiteral("$l"))->_valueRef;
    int previousRange = record.findWorker(QStringLiteral("$a"))->_valueRef;
    for (int round = 0; round < 1000; ++round) {
        QVERIFY(record.regenerateIfDue());
        const int list = record.findWorker(QStringLiteral("$l"))->_valueRef;
        const int range = record.findWorker(QStringLiteral("$a"))->_valueRef;
        // Three values or more never keep their index, and with no repeats two lists of the
        // same values never draw the same one.
        QVERIFY2(list != previousList, qPrintable(QString::number(round)));
        QVERIFY2(range != previousRange, qPrintable(QString::number(round)));
        QVERIFY(list != record.findWorker(QStringLiteral("$m"))->_valueRef);
        previousList = list;
        previousRange = range;
        // The expression follows the value drawn for its argument.
        const int a = int(textToNumber(record.findWorker(QStringLiteral("$a"))->_valueText, true));
        QCOMPARE(
            int(textToNumber(record.findWorker(QStringLiteral("$c"))->_valueText, true)), a * 3);
        QVERIFY(!record.substituteValues(question, false, 20).isEmpty());
    }
}

void TestWzGlobalParametersExpansion::impossibleExclusionEnds()
{
    WzGlobalParameters record;
    // Every value of the range is even, and the even values are excluded.
    record.loadDefinition(typed("$r=range(2,8,2,2)"), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$r"));
    QList<double> used;
    // -1 means that no pick has been made yet. The workers of one regeneration share these
    // variables, as pickRandomValue takes them along.
    int pronumeralPick = -1;
    int greekPick = -1;
    // The pick gives up and returns false instead of searching for ever, but leaves an index that
    // is valid for 2, 4, 6, 8. The regeneration still counts as done and shows an even value.
    QVERIFY(!worker->pickRandomValue(used, pronumeralPick, greekPick));
    QVERIFY(worker->_valueRef >= 0 && worker->_valueRef <= 3);
    QVERIFY(record.regenerateIfDue());
    QCOMPARE(
        withoutMarkers(record.substituteValues(QStringLiteral("$r"), false, 20)).toInt() % 2, 0);
}

void TestWzGlobalParametersExpansion::selfReferenceEndsInLoop()
{
    WzGlobalParameters record;
    // A stored expression value that names its own worker.
    record.loadDefinition(
        typed("$a_b=1+2"), QStringLiteral("$a_b:0:0:$a_b") + storedSeparator() + "1,", true);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a_b"));
    QVERIFY(worker->evaluateText(0, QString()).contains(QStringLiteral("loop")));
    // The counters have to come back to zero when the loop is cut off. A remainder would make
    // later evaluations reach the limit too early, which the second call below would show.
    QCOMPARE(worker->_depth, 0);
    QCOMPARE(record.expressionNesting, 0);
    QVERIFY(worker->evaluateText(0, QString()).contains(QStringLiteral("loop")));
}

void TestWzGlobalParametersExpansion::circularValuesEnd()
{
    WzGlobalParameters record;
    // Each value names the others, one of them twice: unguarded, every level of the circle
    // would multiply the work.
    record.loadDefinition(typed("$a=1+1<br>$b=2+2<br>$c=3+3"),
        QStringLiteral("$a:0:0:$b%1$c%1$b,$b:0:0:$a%1$c%1$a,$c:0:0:$a%1$b%1$a,")
            .arg(storedSeparator()),
        true);
    // Reading all three starts an expansion at each point of the circle. The test wants an end and
    // some text here, and looks for "loop" only in the refreshed value text.
    const QString text = record.substituteValues(QStringLiteral("$a $b $c"), true, 20);
    QVERIFY(!text.isEmpty());
    record.refreshValueTexts();
    QVERIFY(record.findWorker(QStringLiteral("$a"))->_valueText.contains(QStringLiteral("loop")));
    QCOMPARE(record.expressionNesting, 0);
    QCOMPARE(record.expansionNesting, 0);
}

void TestWzGlobalParametersExpansion::deeplyNestedReferencesEnd()
{
    WzGlobalParameters record;
    // Replacing $b by "$b$b" doubles the text. Fifteen doublings of the two-character name make
    // 65,536 characters, within the bound below; sixteen would make 131,072.
    record.loadDefinition(typed("$a=list(1,1,1)<br>$b=list(\"$b$b\",\"$b$b\")"),
        QStringLiteral("$a:0:0,$b:0:0,"), true);
    // The innermost reference is $a[1], which is 1, so each of the 120 levels asks for the first
    // value again.
    QString text = QStringLiteral("1");
    for (int i = 0; i < 120; ++i)
        text = QStringLiteral("$a[") + text + QLatin1Char(']');
    QCOMPARE(withoutMarkers(record.substituteValues(text, true, 20)).left(1), QStringLiteral("1"));
    // A value that names itself is replaced only a bounded number of times.
    const QString grown = record.substituteValues(QStringLiteral("$b"), true, 20);
    QVERIFY(grown.size() < 70000);
    QCOMPARE(record.expansionNesting, 0);
}

void TestWzGlobalParametersExpansion::summaryAndValueLines()
{
    WzGlobalParameters record;
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("$v%1=list(%1,%1)").arg(i + 10));
    record.loadDefinition(typed(lines.join(QStringLiteral("<br>"))), QString(), false);
    // Twelve lines and the built-in count make thirteen workers: twelve are listed.
    const QString summary = record.definitionSummary(true);
    // Twelve listed workers and the line of dots make thirteen line ends.
    QCOMPARE(summary.count(QStringLiteral("\r\n")), 13);
    QVERIFY(summary.endsWith(QStringLiteral("...\r\n")));
    QVERIFY(summary.startsWith(typed("$v10=list(10,10) (Currently $v10 = 10)\r\n")));
    QVERIFY(!record.definitionSummary(false).contains(QStringLiteral("...")));
    QVERIFY(record.reportText(false).startsWith(
        QStringLiteral("Unique ID = ") + record.id + QStringLiteral("\n\n$v10")));

    WzGlobalParameters values;
    values.loadDefinition(typed("$a=list(1,2,3)<br>$t=\"a<b\"<br>$r=range(1,3)"),
        QStringLiteral("$a:1:0,$r:2:0,"), false);
    // The list shows all its values although index 1 is current, while the range shows only its
    // current one, 3 at index 2. The count is 3 * 1 * 3 = 9.
    QCOMPARE(values.currentValuesHtml(),
        typed("$a = 1, 2, 3\r\n$t = \"a<b\"\r\n$r = 3\r\n$numvariations = 9\r\n"));
}

void TestWzGlobalParametersExpansion::copiesAndAssignment()
{
    WzGlobalParameters source;
    source.loadDefinition(typed("$a=list(1,2,3)"), QStringLiteral("$a:2:0,"), false);
    // Copy construction takes the texts but no workers, whereas assignment below gives the target
    // a set that can be used at once.
    const WzGlobalParameters copy(source);
    QVERIFY(!copy.hasWorkers());
    QCOMPARE(copy.current, source.current);
    WzGlobalParameters target;
    target = source;
    QCOMPARE(names(target.workers), (QStringList {"$a", "$numvariations"}));
    QCOMPARE(target.findWorker(QStringLiteral("$a"))->_valueRef, 2);
    // A worker reads other variables through its parent, so an assigned record needs workers that
    // point to itself and not to the source.
    QCOMPARE(target.findWorker(QStringLiteral("$a"))->_parent, &target);
}

QTEST_GUILESS_MAIN(TestWzGlobalParametersExpansion)
#include "tst_wzglobalparametersexpansion.moc"
