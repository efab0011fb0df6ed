/*
 * Checks the helpers that lift marked stretches out of an expression, leave one placeholder for
 * each, and later put them back, along with the one that strips span tags. The helpers change the
 * given string in place and return the removed parts as a list, which the matching restore
 * function needs along with the changed text. Parts and placeholders are matched from the end of
 * the text, so the order of the list matters. When several kinds are used together, they are
 * restored in the reverse of the order in which they were taken out.
 */
#include "WzEvaluator.h"

#include "EngineMarkers.h"

#include <QTest>

namespace {

// The markers are held as strings and not as QChar so that + joins them with plain literals in the
// rows below.
const QString literalOpen = QChar(EngineMarker::EquationTextOpen);
const QString literalClose = QChar(EngineMarker::EquationTextClose);
const QString literalPlace = QChar(EngineMarker::QuotedLiteralPlaceholder);
const QString protectedOpen = QChar(EngineMarker::ProtectedOpen);
const QString protectedClose = QChar(EngineMarker::ProtectedClose);
const QString protectedPlace = QChar(EngineMarker::ProtectedTextPlaceholder);
const QString blockOpen = QChar(EngineMarker::DataBlockOpen);
const QString blockClose = QChar(EngineMarker::DataBlockClose);
const QString blockPlace = QChar(EngineMarker::DataBlockPlaceholder);
const QString runOpen = QChar(EngineMarker::TextRunOpen);
const QString runClose = QChar(EngineMarker::TextRunClose);

} // namespace

class TestEvaluatorProtectedText : public QObject
{
    Q_OBJECT

private slots:
    void takeOut_data();
    void takeOut();
    void putBackFillsTheLastPlaceholderWithTheLastPart();
    void allThreeKindsRoundTrip();
    void stripSpanTags_data();
    void stripSpanTags();
};

void TestEvaluatorProtectedText::takeOut_data()
{
    // An index into the two function tables in takeOut: 0 for literals, 1 for protected texts, 2
    // for data blocks.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("takenOut");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("putBack");

    QTest::newRow("one literal") << 0 << "1+" + literalOpen + "a" + literalClose + "+2"
                                 << "1+" + literalPlace + "+2" << QStringList {"a"}
                                 << "1+" + literalOpen + "a" + literalClose + "+2";
    QTest::newRow("two literals") << 0
                                  << literalOpen + "a" + literalClose + "*" + literalOpen + "b"
            + literalClose << literalPlace + "*" + literalPlace
                                  << QStringList {"a", "b"}
                                  << literalOpen + "a" + literalClose + "*" + literalOpen + "b"
            + literalClose;
    // Only the outermost pair delimits a part. The inner closing marker ends the inner pair, so
    // the part runs on to "c" and keeps the inner markers as ordinary characters.
    QTest::newRow("nested pair stays inside its part")
        << 0 << "x" + literalOpen + "a" + literalOpen + "b" + literalClose + "c" + literalClose
        << "x" + literalPlace << QStringList {"a" + literalOpen + "b" + literalClose + "c"}
        << "x" + literalOpen + "a" + literalOpen + "b" + literalClose + "c" + literalClose;
    // Restoring always writes a closing marker, so the text put back is one marker longer than the
    // text that came in.
    QTest::newRow("unclosed marker takes the rest")
        << 1 << "1+" + protectedOpen + "ab+2"
        << "1+" + protectedPlace << QStringList {"ab+2"}
        << "1+" + protectedOpen + "ab+2" + protectedClose;
    // Three placeholders meet two parts. Filling from the end puts "q" in the third and "p" in the
    // second, which leaves the one that was there from the start alone.
    QTest::newRow("placeholder already in the text gets a part too")
        << 1
        << protectedPlace + "+" + protectedOpen + "p" + protectedClose + "+" + protectedOpen + "q"
            + protectedClose
        << protectedPlace + "+" + protectedPlace + "+" + protectedPlace << QStringList {"p", "q"}
        << protectedPlace + "+" + protectedOpen + "p" + protectedClose + "+" + protectedOpen + "q"
            + protectedClose;
    // The run markers around the block go out with it and are not in the part, so restoring can't
    // bring them back.
    QTest::newRow("block inside a text run loses the run markers")
        << 2 << "1+" + runOpen + blockOpen + "2,3" + blockClose + runClose << "1+" + blockPlace
        << QStringList {"2,3"} << "1+" + blockOpen + "2,3" + blockClose;
    QTest::newRow("nothing to take out") << 2 << "x+1"
                                         << "x+1" << QStringList {} << "x+1";
    // The part put back first holds the placeholder character; the next part must not go into it.
    QTest::newRow("part holding the placeholder character")
        << 0 << literalOpen + "b" + literalClose + literalOpen + "a" + literalPlace + literalClose
        << literalPlace + literalPlace << QStringList {"b", "a" + literalPlace}
        << literalOpen + "b" + literalClose + literalOpen + "a" + literalPlace + literalClose;
}

void TestEvaluatorProtectedText::takeOut()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, takenOut);
    QFETCH(QStringList, parts);
    QFETCH(QString, putBack);

    using TakeOut = QStringList (*)(QString &);
    using PutBack = void (*)(QString &, QStringList);
    // Both tables must keep the same order, as one kind selects the extracting function and its
    // counterpart.
    const TakeOut takeOuts[] = {&WzEvaluator::extractLiteralText,
        &WzEvaluator::extractProtectedText, &WzEvaluator::extractDataBlocks};
    const PutBack putBacks[] = {&WzEvaluator::restoreLiteralText,
        &WzEvaluator::restoreProtectedText, &WzEvaluator::restoreDataBlocks};

    const QStringList taken = takeOuts[kind](text);
    QCOMPARE(text, takenOut);
    QCOMPARE(taken, parts);
    // With the parts "b" and "a" plus a placeholder, the second part goes in first, at the last
    // placeholder. The search for the next one has to continue before that spot; starting again
    // from the end would find the placeholder inside the restored part and put "b" there.
    putBacks[kind](text, taken);
    QCOMPARE(text, putBack);
}

void TestEvaluatorProtectedText::putBackFillsTheLastPlaceholderWithTheLastPart()
{
    // Here the text has one placeholder more than there are parts, so the first stays as it is.
    QString text = literalPlace + "+" + literalPlace + "+" + literalPlace;
    WzEvaluator::restoreLiteralText(text, {"p", "q"});
    QCOMPARE(text,
        literalPlace + "+" + literalOpen + "p" + literalClose + "+" + literalOpen + "q"
            + literalClose);

    // Fewer placeholders than parts: the first parts are not used.
    text = "1+" + literalPlace;
    WzEvaluator::restoreLiteralText(text, {"p", "q"});
    QCOMPARE(text, "1+" + literalOpen + "q" + literalClose);
}

void TestEvaluatorProtectedText::allThreeKindsRoundTrip()
{
    // As the evaluator does around the parse: blocks, literals and protected texts out, then back
    // in the reverse order.
    const QString original = "2*" + blockOpen + "1,2" + blockClose + "+" + literalOpen + "Ab"
        + literalClose + "-" + protectedOpen + "H2O" + protectedClose + "/" + literalOpen
        + protectedOpen + "x" + protectedClose + literalClose;
    // Works on a copy, since the helpers change their argument and the original is needed for the
    // final comparison.
    QString text = original;
    const QStringList blocks = WzEvaluator::extractDataBlocks(text);
    const QStringList literals = WzEvaluator::extractLiteralText(text);
    // The literals are already out, and the second one took the protected "x" with it. Only "H2O"
    // is left to find here, which is why the text below shows one protected placeholder and two
    // for literals.
    const QStringList protectedTexts = WzEvaluator::extractProtectedText(text);
    QCOMPARE(
        text, "2*" + blockPlace + "+" + literalPlace + "-" + protectedPlace + "/" + literalPlace);
    WzEvaluator::restoreProtectedText(text, protectedTexts);
    WzEvaluator::restoreLiteralText(text, literals);
    WzEvaluator::restoreDataBlocks(text, blocks);
    QCOMPARE(text, original);
}

void TestEvaluatorProtectedText::stripSpanTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("span with attributes") << "<span style=\" font-weight:600;\">5</span>"
                                          << "5";
    QTest::newRow("nested spans") << "<span><span a=\"1\">x</span>+1</span>"
                                  << "x+1";
    // Taking out the inner "<span>" joins the rest into a new "<span>", which must go too. A
    // single pass over the original text would leave it behind.
    QTest::newRow("span joined by a removal") << "<<span>span>y"
                                              << "y";
    QTest::newRow("unclosed span tag stays") << "1+<span style"
                                             << "1+<span style";
    // The complete tags are removed, while the last one has no ">" to end it and stays as text.
    QTest::newRow("closed then unclosed") << "<span>2</span><span"
                                          << "2<span";
    // Other tags are not touched.
    QTest::newRow("no span") << "a<b>c"
                             << "a<b>c";
}

void TestEvaluatorProtectedText::stripSpanTags()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    WzEvaluator::stripSpanTags(text);
    QCOMPARE(text, stripped);
}

// The program needs no GUI. The moc file is included below because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TestEvaluatorProtectedText)
#include "tst_evaluatorprotectedtext.moc"
