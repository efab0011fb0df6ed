/*
 * Checks the instruction list that the compiler and evaluator work on: reading and inserting by
 * position, storing texts, matching brackets, removing no-ops and copying. The tests build short
 * lists by hand and read them back through opcodeAt, valueAt and textAt. They fix two rules that
 * other code can lean on: positions outside the list are harmless, and sub-programs are kept apart
 * from the instructions, so clearing or replacing the latter leaves the former in place.
 */
#include "WzExecArray.h"

#include "EvaluatorOpcodes.h"

#include <QTest>

class TestWzExecArray : public QObject
{
    Q_OBJECT

private slots:
    void readsOutsideTheListGiveNoInstruction();
    void findAndInsert();
    void textLiteralsAreEscaped();
    void findClose_data();
    void findClose();
    void removeNoOpsKeepsTheOrder();
    void assignKeepsTheTargetsSubPrograms();
};

void TestWzExecArray::readsOutsideTheListGiveNoInstruction()
{
    WzExecArray program;
    QCOMPARE(program.firstMark, -1);
    QCOMPARE(program.secondMark, 1);
    // An empty list answers 0, so asking for the last opcode needs no check of the count.
    QCOMPARE(program.lastOpcode(), 0);
    program.add(Opcode::Number, 2.5);
    QCOMPARE(program.opcodeAt(1), 0);
    QCOMPARE(program.opcodeAt(-1), 0);
    QCOMPARE(program.valueAt(1), 0.0);
    QCOMPARE(program.textAt(1), QString());
    QCOMPARE(program.valueAt(0), 2.5);
    // Setting a position past the end neither stores anything nor lengthens the list.
    program.set(5, Opcode::Add, 1.0);
    QCOMPARE(program.count(), 1);
    // A missing sub-program reads as an empty program.
    QCOMPARE(program.subProgram(-1).count(), 0);
    QCOMPARE(program.subProgram(0).count(), 0);
}

void TestWzExecArray::findAndInsert()
{
    WzExecArray program;
    program.add(Opcode::LetterX);
    program.add(Opcode::Add);
    // The list goes from X + to ( X + and, by inserting at count(), to ( X + ). The number then
    // goes in at 3 and pushes the closing bracket to 4.
    program.insertOpcode(Opcode::OpenBracket, 0);
    program.insertOpcode(Opcode::CloseBracket, program.count());
    program.insertValue(3.0, 3);
    QCOMPARE(program.count(), 5);
    QCOMPARE(program.opcodeAt(0), int(Opcode::OpenBracket));
    QCOMPARE(program.opcodeAt(3), int(Opcode::Number));
    QCOMPARE(program.valueAt(3), 3.0);
    QCOMPARE(program.lastOpcode(), int(Opcode::CloseBracket));
    QCOMPARE(program.find(Opcode::Add, 0), 2);
    // The search includes its starting position and runs forward, so starting at 3 misses the plus
    // sign at 2.
    QCOMPARE(program.find(Opcode::Add, 3), -1);
    QCOMPARE(program.find(Opcode::Add, 9), -1);
}

void TestWzExecArray::textLiteralsAreEscaped()
{
    WzExecArray program;
    program.addText(QStringLiteral("a<b>c"));
    // The stored opcodes do not follow the method names: addLiteralText stores a QuotedTextLiteral
    // and addQuotedText a TextLiteral.
    program.addLiteralText(QStringLiteral("<"));
    program.addQuotedText(QStringLiteral("q"));
    program.addPlainText(QStringLiteral("1>2"));
    QCOMPARE(program.opcodeAt(0), int(Opcode::ProtectedTextLiteral));
    QCOMPARE(program.textAt(0), QStringLiteral("a&lt;b&gt;c"));
    QCOMPARE(program.opcodeAt(1), int(Opcode::QuotedTextLiteral));
    QCOMPARE(program.opcodeAt(2), int(Opcode::TextLiteral));
    QCOMPARE(program.opcodeAt(3), int(Opcode::PlainTextLiteral));
    QCOMPARE(program.textAt(3), QStringLiteral("1&gt;2"));
    QCOMPARE(program.valueAt(0), 0.0);

    // Adding an escaped text again leaves it as it is.
    program.addText(program.textAt(0));
    // Escaping twice would turn the &lt; into &amp;lt;.
    QCOMPARE(program.textAt(4), program.textAt(0));
}

void TestWzExecArray::findClose_data()
{
    QTest::addColumn<QList<int>>("opcodes");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("close");

    const int open = Opcode::OpenBracket;
    const int shut = Opcode::CloseBracket;
    const int x = Opcode::LetterX;
    QTest::newRow("simple") << QList<int> {open, x, shut} << 0 << 2;
    // The depth is 2 after the second bracket, 1 after position 3 and 0 at position 5, which is
    // the answer.
    QTest::newRow("nested") << QList<int> {open, open, x, shut, x, shut, x} << 0 << 5;
    QTest::newRow("inner") << QList<int> {open, open, x, shut, x, shut} << 1 << 3;
    QTest::newRow("second pair counts")
        << QList<int> {open, Opcode::SecondOpenBracket, x, Opcode::SecondCloseBracket, shut} << 0
        << 4;
    QTest::newRow("not an opening bracket") << QList<int> {open, x, shut} << 1 << -1;
    // The one closing bracket belongs to the inner pair. The count, here 4, tells this case from
    // -1, which means that no opening bracket was at the start.
    QTest::newRow("unmatched gives the count") << QList<int> {open, open, x, shut} << 0 << 4;
}

void TestWzExecArray::findClose()
{
    QFETCH(QList<int>, opcodes);
    QFETCH(int, from);
    QFETCH(int, close);
    WzExecArray program;
    for (const int opcode : opcodes)
        program.add(opcode);
    QCOMPARE(program.findClose(from), close);
}

void TestWzExecArray::removeNoOpsKeepsTheOrder()
{
    WzExecArray program;
    // 54 is the no-op. Two of them side by side and one at the end catch a removal that skips an
    // element or stops too soon.
    for (const int opcode : {1, 54, 15, 54, 54, 18, 54})
        program.add(opcode);
    program.addSubProgram(WzExecArray());
    program.removeNoOps();
    QCOMPARE(program.count(), 3);
    QCOMPARE(program.opcodeAt(0), 1);
    QCOMPARE(program.opcodeAt(1), 15);
    QCOMPARE(program.opcodeAt(2), 18);
    QCOMPARE(program.subPrograms.size(), 1);
}

void TestWzExecArray::assignKeepsTheTargetsSubPrograms()
{
    WzExecArray source;
    source.add(Opcode::LetterX);
    source.firstMark = 7;
    WzExecArray sub;
    sub.add(Opcode::Number, 4.0);
    // The first sub-program gives 1, although it is read back with index 0.
    QCOMPARE(source.addSubProgram(sub), 1);

    WzExecArray target;
    target.addSubProgram(WzExecArray());
    target.addSubProgram(sub);
    // assign takes over the instructions but neither the mark 7 nor the sub-programs. The copy
    // constructor below takes all three.
    target.assign(source);
    QCOMPARE(target.count(), 1);
    QCOMPARE(target.subPrograms.size(), 2);
    QCOMPARE(target.firstMark, -1);

    const WzExecArray copy(source);
    QCOMPARE(copy.firstMark, 7);
    QCOMPARE(copy.subProgram(0).valueAt(0), 4.0);

    // clear keeps the sub-programs; a new compilation clears them itself.
    target.clear();
    QCOMPARE(target.count(), 0);
    QCOMPARE(target.subPrograms.size(), 2);
}

QTEST_GUILESS_MAIN(TestWzExecArray)
#include "tst_wzexecarray.moc"
