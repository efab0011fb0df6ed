/*
 * Checks how constants and sets of constants are read from and written to binary streams across
 * several stored forms. Reading tests turn a hexadecimal fixture into bytes, load a fresh record
 * from them and compare a text dump of it with a golden text. Writing tests go the other way,
 * filling a record in code and comparing its bytes with the same fixtures. The caller's version
 * number picks the reader, and further tests cover refused versions, unknown tags and streams cut
 * short. The document version of the process is shared state, which one test changes and puts
 * back.
 */
#include "ConstantStream.h"

#include "ProcessValues.h"
#include "TestData.h"
#include "WzConstant.h"
#include "WzConstantSet.h"
#include "WzVariable.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QStringList>
#include <QTest>

namespace {

QString fixturePath(const QString &name)
{
    return testDataPath(QStringLiteral("evaluator/constants/") + name);
}

// A fixture written as hexadecimal bytes, one field a line, each with a comment after "#".
QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixturePath(name + QStringLiteral(".hex")));
    // A file that can't be opened gives empty bytes, so a caller has to rule that out before it
    // trusts a comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Comments must be cut off before decoding: fromHex skips characters that are not hexadecimal
    // digits, but letters such as a to f in a comment would be taken as data. The spaces between
    // bytes do no harm for the same reason.
    QByteArray hex;
    for (const QByteArray &line : file.readAll().split('\n'))
        hex += line.left(line.indexOf('#') < 0 ? line.size() : line.indexOf('#'));
    return QByteArray::fromHex(hex);
}

QString goldenText(const QString &name)
{
    // Text mode turns platform line ends into \n, which is what the dumps contain.
    QFile file(fixturePath(name + QStringLiteral(".txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString flag(bool value)
{
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

// A constant without an owner is printed under the fixed name "a", while its real label still
// appears at the end. All strings go into one arg call, so a percent sign in a value is not taken
// for another place to fill.
QString dumpConstant(const WzConstant &constant)
{
    return QStringLiteral(
        "constant %1: delta '%2' value '%3' savedValue '%4' replace %5 active %6 label '%7'\n")
        .arg(constant.owner ? constant.label : QStringLiteral("a"), constant.delta, constant.value,
            constant.savedValue, flag(constant.replace), flag(constant.active), constant.label);
}

// The comparisons see only what is printed here, so a new stored field has to be added to this
// dump, and to the golden texts, before the tests can notice it. The order is constants, settings,
// variables.
QString dumpSet(const WzConstantSet &set)
{
    QString text;
    for (const WzConstant *constant : set.constants)
        text += dumpConstant(*constant);
    text
        += QStringLiteral("settings: currentAnimateInc %1 currentAnimateReverse %2 FamilyFactor %3 "
                          "AnimateSpeed %4 NumberOfSteps %5 Reverse %6 GradeCurves %7 "
                          "DrawFamilyConstant %8 _currentlyAnimated '%9'\n")
               .arg(QString::number(set.currentAnimateInc), flag(set.currentAnimateReverse),
                   QString::number(set.FamilyFactor), QString::number(set.AnimateSpeed),
                   QString::number(set.NumberOfSteps), flag(set.Reverse), flag(set.GradeCurves),
                   QString::number(set.DrawFamilyConstant), set._currentlyAnimated);
    for (const WzVariable *variable : set.variables)
        text += QStringLiteral(
            "variable %1: value '%2' minimum %3 maximum %4 step %5 descending %6\n")
                    .arg(variable->name, variable->value, QString::number(variable->minimum),
                        QString::number(variable->maximum), QString::number(variable->step),
                        flag(variable->descending));
    return text;
}

// The set the newest fixture holds, built field by field.
void fillLikeTheCurrentFixture(WzConstantSet &set)
{
    // These are the labels of the first five constants. The two after them are set further down,
    // where only some fields are assigned and the others keep what the set's constructor gave
    // them.
    const char16_t *const labels[] = {u"a", u"b", u"c", u"d", u"m"};
    for (int i = 0; i < 5; ++i) {
        WzConstant &constant = *set.constants[i];
        // For i = 1 this makes delta "2/4", value and saved value "3", replace false and active
        // true. The values differ from one constant to the next, so a swapped pair would show up
        // in the bytes.
        constant.delta = QStringLiteral("%1/4").arg(i + 1);
        constant.value = QString::number(i + 2);
        constant.savedValue = QString::number(i + 2);
        constant.replace = i % 2 == 0;
        constant.active = i == 1;
        constant.label = QString::fromUtf16(labels[i]);
    }
    set.currentAnimateInc = -2;
    set.currentAnimateReverse = false;
    set.FamilyFactor = 0.75;
    set.AnimateSpeed = 3;
    set.NumberOfSteps = 4;
    set.Reverse = true;
    set.GradeCurves = true;
    set.DrawFamilyConstant = -1;
    set._currentlyAnimated = QStringLiteral("v");
    WzConstant &k = *set.constants[5];
    k.delta = QStringLiteral("1/3");
    k.value = QStringLiteral("5");
    WzConstant &v = *set.constants[6];
    v.value = QStringLiteral("12");
    v.active = true;
    for (int j = 0; j < WzConstantSet::variableCount; ++j) {
        WzVariable &variable = *set.variables[j];
        // Only %1 is replaced here and the ".5" is plain text, so j = 3 gives "3.5". That variable
        // also gets minimum -4, maximum 5, step 0.5 and is the one descending.
        variable.value = QStringLiteral("%1.5").arg(j);
        variable.minimum = -j - 1.0;
        variable.maximum = j + 2.0;
        // Multiples of 0.125 are exact in binary, so neither the stored bytes nor the dump depend
        // on rounding.
        variable.step = 0.125 * (j + 1);
        variable.descending = j == 3;
    }
}

// Selects which kind of record readRecord builds and which load function it calls, so one table
// can mix both kinds.
enum class Record
{
    Constant,
    Set
};

// Reads one record from the bytes; the text dump of what it holds afterwards.
QString readRecord(Record record, const QByteArray &bytes, int version, bool *accepted = nullptr,
    qint64 *position = nullptr, QDataStream::Status *status = nullptr)
{
    QDataStream stream(bytes);
    // The dump is returned whether or not loading succeeds, because the tests of truncated input
    // need to see what a failed load left behind. Acceptance, position and stream status are
    // separate results, each given only when the caller passes a pointer.
    bool ok = false;
    QString dump;
    if (record == Record::Constant) {
        // Loading starts from a new record with known contents, so fields the stream does not
        // supply show up in the dump with their initial values.
        WzConstant constant(QStringLiteral("a"), QStringLiteral("1"), nullptr);
        ok = loadConstant(constant, stream, version);
        dump = dumpConstant(constant);
    } else {
        WzConstantSet set;
        ok = loadConstantSet(set, stream, version);
        dump = dumpSet(set);
    }
    if (accepted)
        *accepted = ok;
    if (position)
        *position = stream.device()->pos();
    if (status)
        *status = stream.status();
    return dump;
}

} // namespace

// Makes the enum known to Qt's meta-type system for use as a table column. The macro has to stand
// at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Record)

class TestConstantStream : public QObject
{
    Q_OBJECT

private slots:
    void readsEachStoredForm_data();
    void readsEachStoredForm();
    void writesTheNewestForms();
    void roundTripKeepsEverything();
    void versionChoosesTheReader_data();
    void versionChoosesTheReader();
    void processWideVersionDoesNotChooseTheForm();
    void unknownConstantTagIsConsumed();
    void truncatedStreamsKeepTheRecord_data();
    void truncatedStreamsKeepTheRecord();
};

void TestConstantStream::readsEachStoredForm_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("version");

    QTest::newRow("constant, newest form") << Record::Constant << "constant-current" << 24;
    // Versions 5 and 24 go to the same reader, so it is the bytes that tell this form from the
    // newest one. The truncation rows read this fixture as version 24.
    QTest::newRow("constant, tagged doubles") << Record::Constant << "constant-tagged-doubles" << 5;
    QTest::newRow("constant, version 4") << Record::Constant << "constant-legacy4" << 4;
    // Dropped means accepted and consumed: the load must return true and stop at the end of the
    // record.
    QTest::newRow("constant, version 3 is dropped") << Record::Constant << "constant-legacy3" << 3;
    QTest::newRow("set, newest form") << Record::Set << "set-current" << 24;
    QTest::newRow("set, older form keeps k, v and variables") << Record::Set << "set-older" << 24;
    QTest::newRow("set, longer tag") << Record::Set << "set-older-tag2" << 5;
    QTest::newRow("set, version 4") << Record::Set << "set-legacy4" << 4;
    QTest::newRow("set, version 3 is dropped") << Record::Set << "set-legacy3" << 3;
}

void TestConstantStream::readsEachStoredForm()
{
    QFETCH(Record, record);
    QFETCH(QString, fixture);
    QFETCH(int, version);

    const QByteArray bytes = fixtureBytes(fixture);
    // Stops here when the fixture is absent or empty, before a misleading mismatch further down.
    QVERIFY(!bytes.isEmpty());
    bool accepted = false;
    qint64 position = -1;
    QDataStream::Status status = QDataStream::Ok;
    const QString dump = readRecord(record, bytes, version, &accepted, &position, &status);
    QVERIFY(accepted);
    QCOMPARE(status, QDataStream::Ok);
    // The reader takes the whole record and nothing after it.
    QCOMPARE(position, bytes.size());
    QCOMPARE(dump, goldenText(fixture));
}

void TestConstantStream::writesTheNewestForms()
{
    WzConstantSet set;
    fillLikeTheCurrentFixture(set);
    QByteArray written;
    {
        QDataStream stream(&written, QIODevice::WriteOnly);
        // The surrounding stream is given a version of its own, and the bytes must still equal the
        // fixture. A writer that changes the stream version for its record therefore has to
        // restore it afterwards.
        stream.setVersion(QDataStream::Qt_6_0);
        QVERIFY(writeConstantSet(set, stream));
        // The record keeps its own version whatever its container uses.
        QCOMPARE(stream.version(), int(QDataStream::Qt_6_0));
    }
    // Both sides are compared as spaced hexadecimal, so a failure shows readable bytes.
    QCOMPARE(written.toHex(' '), fixtureBytes(QStringLiteral("set-current")).toHex(' '));

    WzConstant constant(QStringLiteral("b"), QStringLiteral("3"), nullptr);
    constant.delta = QStringLiteral("1/2");
    constant.replace = false;
    constant.active = true;
    QByteArray one;
    {
        QDataStream stream(&one, QIODevice::WriteOnly);
        QVERIFY(writeConstant(constant, stream));
    }
    QCOMPARE(one.toHex(' '), fixtureBytes(QStringLiteral("constant-current")).toHex(' '));
}

void TestConstantStream::roundTripKeepsEverything()
{
    WzConstantSet written;
    fillLikeTheCurrentFixture(written);
    // The filled set has only ASCII text, so this adds a character beyond it, and the next line
    // adds a null string. The dump prints null and empty strings alike, so the round trip is only
    // asked to bring back a value without text.
    written.constants[6]->savedValue = QStringLiteral("\u03C0/2");
    written.variables[6]->value = QString();
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        writeConstantSet(written, stream);
    }
    WzConstantSet read;
    QDataStream stream(bytes);
    QVERIFY(loadConstantSet(read, stream, 24));
    QCOMPARE(stream.status(), QDataStream::Ok);
    // Bytes left over would mean that writer and reader disagree about the record's length.
    QVERIFY(stream.atEnd());
    QCOMPARE(dumpSet(read), dumpSet(written));
}

void TestConstantStream::versionChoosesTheReader_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("legacy4");
    QTest::addColumn<bool>("legacy3");

    QTest::newRow("document version 24") << 24 << true << false << false;
    QTest::newRow("version 5") << 5 << true << false << false;
    QTest::newRow("version 4") << 4 << false << true << false;
    QTest::newRow("version 3") << 3 << false << false << true;
    // Below version 3 no reader applies, so the load functions have to refuse as well.
    QTest::newRow("version 2") << 2 << false << false << false;
    QTest::newRow("version 0") << 0 << false << false << false;
    QTest::newRow("negative") << -1 << false << false << false;
}

void TestConstantStream::versionChoosesTheReader()
{
    QFETCH(int, version);
    QFETCH(bool, current);
    QFETCH(bool, legacy4);
    QFETCH(bool, legacy3);

    // All readers get these same bytes, even those for older forms and for single constants.
    // Acceptance thus means only that the version suits the reader, not that the content made
    // sense: readConstantSetV4 has to return true for version 4 although this is the newest form.
    const QByteArray bytes = fixtureBytes(QStringLiteral("set-current"));
    // Whether the reader accepted the version; one that refuses it must not have read a byte.
    bool readWhileRefusing = false;
    const auto accepts = [&](auto reader, auto &record) {
        // A new stream for each reader makes position 0 the mark of an untouched stream.
        QDataStream stream(bytes);
        const bool accepted = reader(record, stream, version);
        // The result is collected and checked at the end, since QVERIFY returns without a value
        // and can't be used in a lambda that returns bool. Once set, the flag stays set through
        // the later calls.
        readWhileRefusing = readWhileRefusing || (!accepted && stream.device()->pos() != 0);
        return accepted;
    };
    const auto setAccepts = [&](auto reader) {
        WzConstantSet set;
        return accepts(reader, set);
    };
    const auto constantAccepts = [&](auto reader) {
        WzConstant constant(QStringLiteral("a"), QStringLiteral("1"), nullptr);
        return accepts(reader, constant);
    };
    QCOMPARE(setAccepts(readConstantSet), current);
    QCOMPARE(setAccepts(readConstantSetV4), legacy4);
    QCOMPARE(setAccepts(readConstantSetV3), legacy3);
    // The load function tries what the three readers cover, so it accepts exactly when one of them
    // does.
    QCOMPARE(setAccepts(loadConstantSet), current || legacy4 || legacy3);
    QCOMPARE(constantAccepts(readConstant), current);
    QCOMPARE(constantAccepts(readConstantV4), legacy4);
    QCOMPARE(constantAccepts(readConstantV3), legacy3);
    QCOMPARE(constantAccepts(loadConstant), current || legacy4 || legacy3);
    QVERIFY(!readWhileRefusing);
}

void TestConstantStream::processWideVersionDoesNotChooseTheForm()
{
    // The structure program's documents have versions 1 and 2; the constants inside them are
    // still of the newest form.
    const int saved = documentFileVersion();
    setDocumentFileVersion(2);
    bool accepted = false;
    const QString dump = readRecord(Record::Set, fixtureBytes(QStringLiteral("set-current")),
        ConstantFormVersion::current, &accepted);
    // Restored before the checks, because a failing QVERIFY leaves the function at once and would
    // pass version 2 on to the tests that follow.
    setDocumentFileVersion(saved);
    QVERIFY(accepted);
    QCOMPARE(dump, goldenText(QStringLiteral("set-current")));
}

void TestConstantStream::unknownConstantTagIsConsumed()
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_6);
        stream << QStringLiteral("WzSomethingElse") << QStringLiteral("after");
    }
    QDataStream stream(bytes);
    WzConstant constant(QStringLiteral("a"), QStringLiteral("1"), nullptr);
    QVERIFY(loadConstant(constant, stream, 24));
    // An unknown tag must leave the same result as the dropped version 3 record, so one golden
    // text serves both.
    QCOMPARE(dumpConstant(constant), goldenText(QStringLiteral("constant-legacy3")));
    // Only the tag itself may be consumed. The string written after it must be the next thing
    // read, or whatever follows in a real stream would be out of step.
    QString next;
    stream >> next;
    QCOMPARE(next, QStringLiteral("after"));
}

void TestConstantStream::truncatedStreamsKeepTheRecord_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("version");

    QTest::newRow("set, newest form") << Record::Set << "set-current" << 24;
    QTest::newRow("set, version 4") << Record::Set << "set-legacy4" << 4;
    QTest::newRow("set, version 3") << Record::Set << "set-legacy3" << 3;
    QTest::newRow("constant, tagged doubles")
        << Record::Constant << "constant-tagged-doubles" << 24;
    QTest::newRow("constant, version 4") << Record::Constant << "constant-legacy4" << 4;
}

void TestConstantStream::truncatedStreamsKeepTheRecord()
{
    QFETCH(Record, record);
    QFETCH(QString, fixture);
    QFETCH(int, version);

    const QByteArray bytes = fixtureBytes(fixture);
    // Version 0 is refused without reading, so this is the dump of a fresh record, the baseline
    // for the cuts below.
    const QString untouched = readRecord(record, QByteArray(), 0);
    // Tries each proper prefix, from no bytes to one short of the whole. The full length is left
    // out because there the load succeeds.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QDataStream::Status status = QDataStream::Ok;
        const QString dump
            = readRecord(record, bytes.left(length), version, nullptr, nullptr, &status);
        QVERIFY2(status != QDataStream::Ok, qPrintable(QString::number(length)));
        // The record must equal the fresh one even when the cut comes at the last byte, so a
        // reader may assign fields only after the whole record has been read without error.
        QVERIFY2(dump == untouched, qPrintable(QString::number(length)));
    }
}

QTEST_GUILESS_MAIN(TestConstantStream)

#include "tst_constantstream.moc"
