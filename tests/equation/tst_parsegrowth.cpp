// Long runs of one pattern, up to the length bound of a parse: the walks of the parser along
// the token list and the tokens its edits shift grow in proportion to the text, never with its
// square (each sign walking the whole bracketed rest of a chain, each blank walking the rest of
// its run, each grouped operator shifting the closes of all the groups around it).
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

// The work counters' counts while parsing the text with the typesetter's and the evaluator's
// options.
struct Work
{
    qint64 walked = 0;
    qint64 moved = 0;
};

Work workParsing(const QString &text)
{
    Quenra typeset;
    Quenra evaluated;
    WzQOptions typesetOptions;
    WzQOptions evaluatorOptions(7);
    TokenSpans::walkedTokens() = 0;
    TokenSpans::movedTokens() = 0;
    typeset.Set(text, typesetOptions);
    evaluated.Set(text, evaluatorOptions, nullptr, true);
    return {TokenSpans::walkedTokens(), TokenSpans::movedTokens()};
}

// A piece repeated, and for nested patterns the closing that ends each piece, repeated as often
// after them.
void addPatternRows()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("closing");
    QTest::newRow("tower of bracketed powers") << QStringLiteral("(2^(") << QStringLiteral("))");
    QTest::newRow("nested bracketed exponents") << QStringLiteral("x^(") << QStringLiteral(")");
    QTest::newRow("commas") << QStringLiteral(",") << QString();
    QTest::newRow("blanks") << QStringLiteral(" ") << QString();
    QTest::newRow("tower of powers") << QStringLiteral("2^") << QString();
    QTest::newRow("chain of divisions") << QStringLiteral("a/") << QString();
    QTest::newRow("pasted number list") << QStringLiteral("12, ") << QString();
    QTest::newRow("chain of sums") << QStringLiteral("x+") << QString();
    QTest::newRow("open brackets") << QStringLiteral("(") << QString();
    QTest::newRow("square roots") << QStringLiteral("sqrt ") << QString();
    QTest::newRow("fractions of groups") << QStringLiteral("(a)/") << QString();
    QTest::newRow("list of negative numbers") << QStringLiteral("-1,") << QString();
    QTest::newRow("ampersands") << QStringLiteral("&") << QString();
    QTest::newRow("tower of subscripts") << QStringLiteral("a\\") << QString();
    QTest::newRow("tower of negative powers") << QStringLiteral("2^-") << QString();
    QTest::newRow("chain of factorial divisions") << QStringLiteral("5!/") << QString();
    QTest::newRow("roots with an index") << QStringLiteral("2root ") << QString();
    QTest::newRow("combinations") << QStringLiteral("nCr") << QString();
    QTest::newRow("scientific numbers") << QStringLiteral("1E5+") << QString();
    QTest::newRow("sums") << QStringLiteral("sum ") << QString();
}

// Ten times the text may cost a little more than ten times as much (the bracket memo holds a
// few pairs), never a hundred times as much.
QString grewTooMuch(const QString &shortText, qint64 shortCount, const QString &longText,
    qint64 longCount, const char *what)
{
    const qsizetype longest = Quenra::longestParsedText;
    if (longCount <= 12 * shortCount + 4 * longest)
        return QString();
    return QStringLiteral("%1 characters: %2 tokens %3, %4: %5")
        .arg(shortText.size())
        .arg(QLatin1String(what))
        .arg(shortCount)
        .arg(longText.size())
        .arg(longCount);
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
    addPatternRows();
}

// Both the tokens walked and the tokens shifted by the edits.
void TestParseGrowth::walksGrowWithTheLength()
{
    QFETCH(QString, piece);
    QFETCH(QString, closing);
    const qsizetype longest = Quenra::longestParsedText;
    const auto text = [&](qsizetype length) {
        const int count = int(length / (piece.size() + closing.size()));
        return piece.repeated(count) + closing.repeated(count);
    };
    const QString shortText = text(longest / 10);
    const QString longText = text(longest);
    const Work shortWork = workParsing(shortText);
    const Work longWork = workParsing(longText);
    const QString walks
        = grewTooMuch(shortText, shortWork.walked, longText, longWork.walked, "walked");
    QVERIFY2(walks.isEmpty(), qPrintable(walks));
    const QString moves
        = grewTooMuch(shortText, shortWork.moved, longText, longWork.moved, "moved");
    QVERIFY2(moves.isEmpty(), qPrintable(moves));
}

QTEST_GUILESS_MAIN(TestParseGrowth)
#include "tst_parsegrowth.moc"
