/*
 * Feeds cut-off, oversized and random HTML to WzAEDocument and checks that it can still be
 * measured, painted and exported. The named rows of damagedHtml_data() and the seeded input of
 * randomBytesAndSoups() both end in paintAndExport(), which does one or two rounds of reading,
 * measuring and painting and then exports what the last round left. The checks look at structure,
 * such as well-formed XML and matching counts, not at the picture itself. initTestCase() has to
 * succeed first, because it prepares the folders, the zoom setting and the screen resolution.
 */
#include "WzAEDocument.h"

#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "WzGlobalParameters.h"
#include "CpuTimer.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// A paint of damaged HTML that takes longer than this has hung; the bound is loose because the
// sanitizers slow everything down many times.
constexpr qint64 hangMilliseconds = 240000;

bool wellFormed(const QString &document)
{
    QXmlStreamReader reader(document);
    // atEnd() also turns true after a parse error, so a malformed document leaves the loop early
    // and only hasError() tells the two endings apart.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Gives whole copies only, so the result is usually a little shorter than asked: 300000 characters
// of a 29 character piece make 10344 copies. At least one copy is returned, and the piece must not
// be empty because its size is the divisor.
QString repeated(const QString &piece, qsizetype characters)
{
    return piece.repeated(std::max<qsizetype>(1, characters / piece.size()));
}

// Pieces of the entry box's HTML, cut anywhere and shuffled.
QString htmlSoup(QRandomGenerator &random)
{
    static const QStringList pieces = {QStringLiteral("<body style=\" font-size:9pt;\">"),
        QStringLiteral("</body>"), QStringLiteral("<p align=\"center\" style=\" margin:0px;\">"),
        QStringLiteral("<p align=\"right\" "), QStringLiteral("</p>"), QStringLiteral("\n"),
        QStringLiteral("<span style=\" font-size:15pt; font-weight:700; color:#ff0000;\">"),
        QStringLiteral("<span style=\" font-family:'Times"), QStringLiteral("</span>"),
        QStringLiteral("<span"), QStringLiteral("<br />"), QStringLiteral("&amp;lt;"),
        QStringLiteral("&lt;"), QStringLiteral("&gt;"), QStringLiteral("&quot;"),
        QStringLiteral("&"), QStringLiteral("font-size:"), QStringLiteral("pt;"),
        QStringLiteral("px;"), QStringLiteral("2H2 + O2 -> 2H2O"), QStringLiteral("=heat,cat>"),
        QStringLiteral("\t"), QStringLiteral(" "), QStringLiteral("!{"), QStringLiteral("}!"),
        QStringLiteral("!!"), QStringLiteral("font-size:1e300pt;"),
        QStringLiteral("font-size:-4pt;"), QString(QChar(0x251C)), QString(QChar(0x2524)),
        QString(QChar(0xD800))};
    QString soup;
    // The upper bound is exclusive, so a soup has 1 to 59 pieces.
    const int count = random.bounded(1, 60);
    for (int i = 0; i < count; ++i) {
        const QString &piece = pieces.at(random.bounded(int(pieces.size())));
        // Keeps between one character and the whole piece, which is how tags, entities and units
        // come to be cut in the middle.
        soup += piece.left(random.bounded(1, int(piece.size()) + 1));
    }
    return soup;
}

} // namespace

class TestEntryDamagedInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedHtml_data();
    void damagedHtml();
    void randomBytesAndSoups();

private:
    // Reads, lays out, paints and exports the HTML as the graphic does on every paint, and once
    // more as HTML that does not come from the editor unless once is set.
    void paintAndExport(const QString &html, bool withParameters, bool once = false);

    // A member and not a local of initTestCase(), so that it lives as long as the test object.
    TemporaryUserFolders m_folders;
};

void TestEntryDamagedInput::initTestCase()
{
    // Comes before the settings are written: if it fails, QVERIFY returns at once, and Qt Test
    // skips the test functions.
    QVERIFY(m_folders.install(QStringLiteral("tst_entrydamagedinput")));
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 1.5);
    setScreenDpi(96);
}

void TestEntryDamagedInput::paintAndExport(const QString &html, bool withParameters, bool once)
{
    // Declared before the document, which is given a pointer to it, so that it is destroyed after
    // the document.
    WzGlobalParameters parameters;
    WzAEDocument document;
    if (withParameters)
        document.setGlobalParameters(&parameters);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const bool fromEditor : {true, false}) {
        // With once set, only the round with fromEditor true runs, and the exports below then see
        // that state instead of the one from the second round.
        if (once && !fromEditor)
            break;
        document.setHtml(html, WzMOptions(), false, fromEditor);
        const WzQExtent size = document.measure(&painter, -1);
        // A NaN fails these comparisons too, so a size spoilt by an absurd font size is caught as
        // well as a negative one.
        QVERIFY(size.width >= 0.0 && size.height >= 0.0);
        document.paint(&painter, 10, 10, 33, 0.0, 1, 0, -1);
        // There is one more bottom than there are paragraphs, so even a document without
        // paragraphs must report one entry after painting.
        QCOMPARE(document.paragraphBottoms().size(), document.paragraphs().size() + 1);
    }
    painter.end();
    const QString mathml = document.toMathML();
    // The export uses the mml prefix without being a whole document, so the wrapper supplies the
    // namespace and a single root; without them the reader would report an error for good output.
    QVERIFY(wellFormed(QStringLiteral("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">")
        + mathml + QStringLiteral("</mml:math>")));
    QString word = document.toWordMath();
    // An unclosed br is fine in HTML but an error in XML, so this one known form is closed before
    // the check.
    word.replace(QStringLiteral("<m:r><br></m:r>"), QStringLiteral("<m:r><br/></m:r>"));
    // chop() removes by count, here eight characters, so a change to the ending of toWordMath()
    // needs the same change here.
    word.chop(QStringLiteral("<volqen>").size());
    // XML predefines only five entities and nbsp is not among them, so the wrapper declares it
    // along with the m prefix.
    QVERIFY(wellFormed(QStringLiteral("<!DOCTYPE root [<!ENTITY nbsp \"&#160;\">]><root "
                                      "xmlns:m=\"http://schemas.openxmlformats.org/"
                                      "officeDocument/2006/math\">")
        + word + QStringLiteral("</root>")));
    QVERIFY(document.toLatex().startsWith(QStringLiteral("\\begin{equation}")));
    QVERIFY(document.toMoodle().endsWith(QStringLiteral(" $$")));
    // The results of these three calls are not compared with anything; they only have to return.
    document.toLibreOffice();
    document.toUnwrappedLatex();
    document.plainText();
}

void TestEntryDamagedInput::damagedHtml_data()
{
    QTest::addColumn<QString>("html");
    // Huge texts are read and painted once: the typesetter shapes a paragraph as long as the
    // text three times a paint, a few seconds for ten megabytes (many times that under the
    // sanitizers).
    QTest::addColumn<bool>("huge");
    const QString body = QStringLiteral("<body style=\" font-family:'Arial'; font-size:15pt;\">\n");
    QTest::newRow("unterminated paragraph tag") << body + "<p align=\"right\" style=" << false;
    QTest::newRow("unterminated elements") << body + "<p a><span style=\" color:#f00;\">x" << false;
    QTest::newRow("span without its end")
        << body + "<p a>x<span style=\" font-size:12pt; y</p></body>" << false;
    QTest::newRow("lone span at the end") << body + "<p a>H2O<span" << false;
    QTest::newRow("body tag cut") << "<body" << false;
    QTest::newRow("body without anything") << "<body>" << false;
    QTest::newRow("closing tags only") << body + "</span></p></span></body></p>" << false;
    QTest::newRow("paragraph tags without spaces") << body + "<p>a</p><p>b</p></body>" << false;
    // 10000 copies of the key stand before the body tag, and none of them is followed by a number
    // or a unit.
    QTest::newRow("sizes without units")
        << "x font-size:" + repeated(QStringLiteral("font-size:"), 100000) + "<body>\n<p a>x</p>"
        << false;
    QTest::newRow("absurd sizes") << body
            + "<p a><span style=\" font-size:99999999pt;\">a</span><span style=\" "
              "font-size:1e-300pt;\">b</span><span style=\" font-size:-3pt;\">c</span></p>"
                                  << false;
    QTest::newRow("ten megabyte paragraph")
        << body + "<p a>" + repeated(QStringLiteral("2H2 + O2 -&gt; 2H2O "), 10000000) + "</p>"
        << true;
    QTest::newRow("ten megabytes of spans") << body + "<p a>"
            + repeated(QStringLiteral("<span style=\" font-weight:700;\">Na</span>+"), 10000000)
            + "</p>" << true;
    QTest::newRow("ten thousand paragraphs")
        << body + repeated(QStringLiteral("<p a>H2O</p>\n<p b><br /></p>\n"), 300000) << false;
    // The counts differ on purpose of the lengths given: 320000 / 31 makes 10322 opening tags and
    // 70000 / 7 makes 10000 closing ones, so 322 spans stay open.
    QTest::newRow("ten thousand nested spans")
        << body + "<p a>" + repeated(QStringLiteral("<span style=\" font-size:11pt;\">"), 320000)
            + "CO2" + repeated(QStringLiteral("</span>"), 70000) + "</p></body>"
        << false;
}

void TestEntryDamagedInput::damagedHtml()
{
    QFETCH(QString, html);
    QFETCH(bool, huge);
    CpuTimer clock;
    clock.start();
    // A row that is not huge gets four rounds, two without and two with global parameters; a huge
    // one gets a single round.
    paintAndExport(html, false, huge);
    if (!huge)
        paintAndExport(html, true);
    QVERIFY2(clock.elapsed() < hangMilliseconds, qPrintable(QString::number(clock.elapsed())));
}

void TestEntryDamagedInput::randomBytesAndSoups()
{
    // The fixed seed gives the same inputs on every run, so a failure can be repeated. Adding or
    // removing a draw changes all inputs after it.
    QRandomGenerator random(20240926);
    for (int i = 0; i < 150; ++i) {
        // The length is 0 to 399, so empty input can occur; the loop below fills every byte before
        // it is read.
        QByteArray bytes(random.bounded(0, 400), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        // fromUtf8() puts replacement characters in place of invalid sequences, while fromLatin1()
        // in the next call keeps one character for each byte, so the same bytes give two different
        // texts.
        paintAndExport(QString::fromUtf8(bytes), i % 2);
        paintAndExport(QStringLiteral("<body>\n<p a>") + QString::fromLatin1(bytes), false);
        paintAndExport(htmlSoup(random), i % 3 == 0);
    }
}

QTEST_MAIN(TestEntryDamagedInput)
#include "tst_entrydamagedinput.moc"
