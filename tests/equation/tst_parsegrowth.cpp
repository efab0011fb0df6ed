// Long runs of one pattern, up to the length bound of a parse: the walks of the parser along
// the token list grow in proportion to the text, never with its square (each sign walking the
// whole bracketed rest of a chain, each blank walking the rest of its run).
#include "Quenra.h"
#include "TokenSpans.h"
#include "WzQOptions.h"

#include <QTest>

class TestParseGrowth : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void walksGrowWithTheLength_data();
    void walksGrowWithTheLength();
};

namespace {

// Tokens walked while parsing the text with the typesetter's and the evaluator's options.
qint64 walkedParsing(const QString &text)
{
    Quenra typeset;
    Quenra evaluated;
    WzQOptions typesetOptions;
    WzQOptions evaluatorOptions(7);
    TokenSpans::walkedTokens() = 0;
    typeset.Set(text, typesetOptions);
    evaluated.Set(text, evaluatorOptions, nullptr, true);
    return TokenSpans::walkedTokens();
}

} // namespace

void TestParseGrowth::initTestCase()
{
    // Texts longer than 20 characters are written to the debug output as they are parsed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
}

void TestParseGrowth::walksGrowWithTheLength_data()
{
    QTest::addColumn<QString>("piece");
    QTest::newRow("commas") << QStringLiteral(",");
    QTest::newRow("blanks") << QStringLiteral(" ");
    QTest::newRow("tower of powers") << QStringLiteral("2^");
    QTest::newRow("chain of divisions") << QStringLiteral("a/");
    QTest::newRow("pasted number list") << QStringLiteral("12, ");
    QTest::newRow("chain of sums") << QStringLiteral("x+");
    QTest::newRow("open brackets") << QStringLiteral("(");
    QTest::newRow("square roots") << QStringLiteral("sqrt ");
    QTest::newRow("fractions of groups") << QStringLiteral("(a)/");
    QTest::newRow("list of negative numbers") << QStringLiteral("-1,");
}

void TestParseGrowth::walksGrowWithTheLength()
{
    QFETCH(QString, piece);
    const qsizetype longest = Quenra::longestParsedText;
    const QString shortText = piece.repeated(int(longest / 10 / piece.size()));
    const QString longText = piece.repeated(int(longest / piece.size()));
    const qint64 shortWalk = walkedParsing(shortText);
    const qint64 longWalk = walkedParsing(longText);
    // Ten times the text may walk a little more than ten times as far (the bracket memo holds a
    // few pairs), never a hundred times as far.
    QVERIFY2(longWalk <= 12 * shortWalk + 4 * longest,
        qPrintable(QStringLiteral("%1 characters walk %2 tokens, %3 walk %4")
                       .arg(shortText.size())
                       .arg(shortWalk)
                       .arg(longText.size())
                       .arg(longWalk)));
}

QTEST_GUILESS_MAIN(TestParseGrowth)
#include "tst_parsegrowth.moc"
