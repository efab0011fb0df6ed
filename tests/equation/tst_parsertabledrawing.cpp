// Every equation text of the parser's tests, and a fixed sample of the output regression corpus,
// parsed, measured and drawn onto an image: nothing crashes, and the ink stays inside the
// measured box.
#include "EquationCorpus.h"
#include "LayoutFixture.h"
#include "WzMathMarkupConverter.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QSet>
#include <QTest>

#include <algorithm>

class TestParserTableDrawing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void literalsAreRead_data();
    void literalsAreRead();
    void everyEquationDraws_data();
    void everyEquationDraws();
};

namespace {

// The parser's tests whose tables hold equation texts.
const char *const parserTests[] = {
    "tst_parserpasses.cpp",
    "tst_quenraset.cpp",
    "tst_quenratables.cpp",
    "tst_termsigns.cpp",
    "tst_talltokens.cpp",
    "tst_runscoring.cpp",
    "tst_textsplitting.cpp",
    "tst_calculatortext.cpp",
    "tst_symboliccoefficient.cpp",
    "tst_linealignment.cpp",
    "tst_equationkeywords.cpp",
};

// Corpus texts laid out of every so many, so that the test stays quick under the sanitizers.
constexpr int corpusStride = 40;
// Texts longer than this (the long patterns of the corpus, the long inputs of the parser's
// bounds tests) are left out: parsing them alone would take most of the run.
constexpr qsizetype longestText = 400;
// Antialiasing and italic overhang may reach this far outside a box.
constexpr int tolerance = 3;
constexpr int margin = 40;
// Boxes larger than this are drawn onto a small image and not checked for ink.
constexpr double largestCheckedSide = 3000;

// Reads the string literals of C++ source text: adjacent literals joined, escapes decoded,
// comments, character literals and the names of test rows skipped. Enough for the test
// sources, not for all of C++.
class LiteralReader
{
public:
    explicit LiteralReader(const QString &source)
        : m_source(source)
    {
    }

    QStringList literals()
    {
        QStringList result;
        QString joined;
        bool open = false;
        bool named = false; // the literal names a test row
        while (m_at < m_source.size()) {
            const QChar c = m_source.at(m_at);
            if (startsWith(u"//")) {
                skipTo(QLatin1Char('\n'));
            } else if (startsWith(u"/*")) {
                const qsizetype end = m_source.indexOf(QStringLiteral("*/"), m_at + 2);
                m_at = end < 0 ? m_source.size() : end + 2;
            } else if (c == QLatin1Char('\'')) {
                skipQuoted(QLatin1Char('\''));
            } else if (c == QLatin1Char('"')) {
                if (!open)
                    named = QStringView(m_source).left(m_at).trimmed().endsWith(u"newRow(");
                joined += readQuoted();
                open = true;
            } else if (c.isSpace()) {
                ++m_at;
            } else if (const qsizetype prefix = prefixLength()) {
                m_at += prefix;
            } else {
                if (open && !named)
                    result << joined;
                joined.clear();
                open = false;
                ++m_at;
            }
        }
        if (open && !named)
            result << joined;
        return result;
    }

private:
    bool startsWith(QStringView text) const
    {
        return QStringView(m_source).mid(m_at).startsWith(text);
    }

    // The length of a u, u8 or L prefix that starts here before a literal's quote; 0 for none.
    qsizetype prefixLength() const
    {
        if (m_at > 0) {
            const QChar before = m_source.at(m_at - 1);
            if (before.isLetterOrNumber() || before == QLatin1Char('_'))
                return 0;
        }
        for (const QStringView prefix : {u"u8", u"u", u"L"}) {
            const qsizetype quote = m_at + prefix.size();
            if (startsWith(prefix) && quote < m_source.size()
                && m_source.at(quote) == QLatin1Char('"'))
                return prefix.size();
        }
        return 0;
    }

    void skipTo(QChar end)
    {
        const qsizetype found = m_source.indexOf(end, m_at);
        m_at = found < 0 ? m_source.size() : found + 1;
    }

    void skipQuoted(QChar quote)
    {
        ++m_at;
        while (m_at < m_source.size() && m_source.at(m_at) != quote) {
            m_at += m_source.at(m_at) == QLatin1Char('\\') ? 2 : 1;
        }
        ++m_at;
    }

    QString readQuoted()
    {
        QString text;
        ++m_at;
        while (m_at < m_source.size() && m_source.at(m_at) != QLatin1Char('"')) {
            const QChar c = m_source.at(m_at++);
            if (c != QLatin1Char('\\') || m_at >= m_source.size()) {
                text += c;
                continue;
            }
            const QChar e = m_source.at(m_at++);
            switch (e.unicode()) {
            case 'n':
                text += QLatin1Char('\n');
                break;
            case 't':
                text += QLatin1Char('\t');
                break;
            case 'r':
                text += QLatin1Char('\r');
                break;
            case '0':
                text += QChar(0);
                break;
            case 'u':
                text += hex(4);
                break;
            case 'U':
                text += hex(8);
                break;
            case 'x':
                text += hex(2);
                break;
            default:
                text += e;
                break;
            }
        }
        ++m_at;
        return text;
    }

    QString hex(int digits)
    {
        bool ok = false;
        const uint code = m_source.mid(m_at, digits).toUInt(&ok, 16);
        m_at += digits;
        if (!ok)
            return QString();
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }

    QString m_source;
    qsizetype m_at = 0;
};

QStringList parserTestTexts()
{
    QSet<QString> seen;
    QStringList texts;
    for (const char *name : parserTests) {
        QFile file(QDir(QStringLiteral(WZ_EQUATION_TEST_SOURCES)).filePath(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList literals = LiteralReader(QString::fromUtf8(file.readAll())).literals();
        for (const QString &literal : literals) {
            // Token dumps and expected calculator texts are not typed equations.
            if (literal.contains(QLatin1String("TK_")) || literal.size() > longestText)
                continue;
            if (!seen.contains(literal)) {
                seen.insert(literal);
                texts << literal;
            }
        }
    }
    return texts;
}

QStringList corpusSample()
{
    QStringList sample;
    const QStringList equations = EquationCorpus::equationCorpus();
    for (qsizetype i = 0; i < equations.size(); i += corpusStride) {
        if (equations[i].size() <= longestText)
            sample << equations[i];
    }
    const QStringList latex = EquationCorpus::latexCorpus();
    for (qsizetype i = 0; i < latex.size(); i += corpusStride)
        sample << WzMathMarkupConverter::latexToEquationText(latex[i]);
    const QStringList mathML = EquationCorpus::mathMLCorpus();
    for (qsizetype i = 0; i < mathML.size(); i += corpusStride)
        sample << WzMathMarkupConverter::mathMLToEquationText(mathML[i]);
    return sample;
}

// The first pixel with ink outside the allowed rectangle, or a null point.
QPoint inkOutside(const QImage &image, const QRect &allowed)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 0xffffffff && !allowed.contains(x, y))
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

struct Outcome
{
    bool checked = false;
    QPoint outside {-1, -1};
};

// The equation keeps its keyword tables from one text to the next, as its owners do.
Outcome drawOne(Quenra &equation, const QString &text)
{
    WzQOptions options;
    options.Font = LayoutFixture::baseFont();
    options.FontColor = QColor(Qt::black);
    equation.Set(text, options);

    // Measured on a small image first, to size the image it is drawn on.
    QImage probe(8, 8, QImage::Format_ARGB32_Premultiplied);
    WzQExtent e;
    {
        QPainter painter(&probe);
        painter.setFont(LayoutFixture::baseFont());
        e = equation.rootList.GetExtent(&painter, &options, &equation.factory, equation.formats);
    }
    const bool checkable = std::isfinite(e.width) && std::isfinite(e.height)
        && e.width <= largestCheckedSide && e.height <= largestCheckedSide && e.width >= 0
        && e.height >= 0;
    const QSize size = checkable
        ? QSize(int(e.width) + 2 * margin + 1, int(e.height) + 2 * margin + 1)
        : QSize(200, 100);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const double left = margin;
    const double baseline = margin + e.height - e.depth;
    {
        QPainter painter(&image);
        painter.setFont(LayoutFixture::baseFont());
        equation.Draw(&painter, left, baseline, &options);
    }
    Outcome outcome;
    outcome.checked = checkable;
    if (checkable) {
        const QRectF box(left, baseline + e.depth - e.height, e.width, e.height);
        outcome.outside = inkOutside(
            image, box.toAlignedRect().adjusted(-tolerance, -tolerance, tolerance, tolerance));
    }
    return outcome;
}

} // namespace

void TestParserTableDrawing::initTestCase()
{
    // Symbols are measured in "Cambria" and drawn in "Cambria Math", whose text advances agree
    // where both are installed. Where neither is, each falls back to a face of its own; the face
    // that stands in for "Cambria" stands in for both here, as the real pair would.
    const QString measuredFace = QFontInfo(QFont(QStringLiteral("Cambria"))).family();
    QFont::insertSubstitution(QStringLiteral("Cambria Math"), measuredFace);

    // Long texts are written to the debug output as they are parsed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
}

void TestParserTableDrawing::literalsAreRead_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("adjacent literals join, comments and characters are skipped")
        << QStringLiteral("QTest::newRow(\"name\") << \"a/b\" // \"no\"\n \"/c\", 'x', '\"', "
                          "/* \"no\" */ u\"\\u221A2\");")
        << QStringList {QStringLiteral("a/b/c"), QString(QChar(0x221A)) + QLatin1Char('2')};
    QTest::newRow("escapes") << QStringLiteral("f(\"a\\\\b\\\"c\", u8\"x\\ty\")")
                             << QStringList {QStringLiteral("a\\b\"c"), QStringLiteral("x\ty")};
}

void TestParserTableDrawing::literalsAreRead()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QCOMPARE(LiteralReader(source).literals(), expected);
}

void TestParserTableDrawing::everyEquationDraws_data()
{
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QStringList>("texts");
    const QStringList fromTests = parserTestTexts();
    QVERIFY(fromTests.size() > 200);
    QTest::newRow("parser test tables") << QStringLiteral("tests") << fromTests;
    QTest::newRow("regression corpus sample") << QStringLiteral("corpus") << corpusSample();
}

void TestParserTableDrawing::everyEquationDraws()
{
    QFETCH(QStringList, texts);
    int checked = 0;
    QStringList failures;
    Quenra equation;
    for (const QString &text : std::as_const(texts)) {
        const Outcome outcome = drawOne(equation, text);
        if (!outcome.checked)
            continue;
        ++checked;
        if (outcome.outside.x() >= 0 && failures.size() < 10)
            failures << QStringLiteral("%1: ink at (%2, %3)")
                            .arg(text.left(80))
                            .arg(outcome.outside.x())
                            .arg(outcome.outside.y());
    }
    qInfo("%d of %lld equations held to their box", checked, qlonglong(texts.size()));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestParserTableDrawing)
#include "tst_parsertabledrawing.moc"
