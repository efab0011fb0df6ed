/*
 * Exercises the ways a graphic travels over the clipboard: as SVG with an encoded block, as an id
 * stamped into an image's pixels, as HTML holding or naming such an image, and as a library id in
 * plain text. A test usually starts a window with start(), puts data on the clipboard and calls
 * processClipboard(), focusInCheck() or editPaste(). The current graphic's caption then tells
 * which source was loaded. Most tests also compare the clipboard before and after, since content
 * the program cannot use has to stay as it was.
 */
#include "AdminFlags.h"
#include "ClipboardFlush.h"
#include "EncodedBlock.h"
#include "FakeCloud.h"
#include "ImageIdStamp.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzMathMarkupConverter.h"

#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

const QString graphicsTable = QStringLiteral("Graphics");
const QString svgFormat = QStringLiteral("image/svg+xml");

// The SVG an exporter would write around one encoded path: through a scale and an offset.
QString svgWithBlock(const QString &block)
{
    const QPolygonF polygon = encodedBlockPolygon(block);
    QStringList parts;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        // A block point (8, 4) is written as 3,0, so a reader has to undo the transformation to
        // find the block again.
        const QPointF p = polygon[i] * 0.75 + QPointF(-3.0, -3.0);
        // The first point opens the path with M and the rest follow with L. Ten significant digits
        // keep the fractions exact enough to be scaled back.
        parts << QStringLiteral("%1%2,%3")
                     .arg(i == 0 ? QStringLiteral("M") : QStringLiteral("L"))
                     .arg(p.x(), 0, 'g', 10)
                     .arg(p.y(), 0, 'g', 10);
    }
    return QStringLiteral("<svg><g fill=\"none\"><path d=\"") + parts.join(QLatin1Char(' '))
        + QStringLiteral("\" stroke=\"#040609\"/></g></svg>");
}

QImage stampedImage(const QString &id)
{
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before the id is stamped into it.
    image.fill(Qt::white);
    stampGraphicId(image, QUuid(id), 0, 0, 4);
    return image;
}

QString pngDataUrl(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the stamped pixels come back exactly as they were.
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// A PNG whose header claims a picture far beyond any allocation limit.
QByteArray hugePng()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A real picture of one pixel supplies a well-formed file, in which only the size and its
    // checksum are then changed.
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    // Width and height of the IHDR chunk, then its CRC over type and data.
    const QByteArray size = QByteArray::fromHex("0000ea600000ea60");
    // Eight signature bytes, the chunk's length and its type come first, so width and height fill
    // bytes 16 to 23. Both become 60000, which at 4 bytes a pixel would need 14.4 billion bytes.
    bytes.replace(16, 8, size);
    quint32 crc = 0xffffffffu;
    // The checksum covers the type in bytes 12 to 15 and the 13 data bytes up to 28. Without a
    // matching one the header itself would count as damaged and the size would not be put to the
    // test.
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(bytes.at(i));
        // CRC-32 taken bit by bit, lowest bit first. The subtraction gives a mask of all ones when
        // that bit is set and zero otherwise, so the polynomial is applied only when needed.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    // Stored right after the data, highest byte first: the shifts are 24, 16, 8 and 0.
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// Every format and its bytes, to tell whether the clipboard was left as it was.
QMap<QString, QByteArray> clipboardContents()
{
    // Stays empty when the clipboard has no data object at all.
    QMap<QString, QByteArray> contents;
    if (const QMimeData *mime = QGuiApplication::clipboard()->mimeData())
        for (const QString &format : mime->formats())
            contents.insert(format, mime->data(format));
    return contents;
}

bool clipboardHas(const QString &format)
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasFormat(format);
}

// The clipboard takes ownership of the object, so a caller must not delete it afterwards.
void putOnClipboard(QMimeData *mime)
{
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace

class TestClipboardExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyClearPasteThroughSvg();
    void copyClearPasteThroughLibraryId();
    void readOrder_data();
    void readOrder();
    void htmlWithEmbeddedPngLoads();
    void remoteImageOnlyOnPaste_data();
    void remoteImageOnlyOnPaste();
    void downloadedImageLoadsItsGraphic();
    void focusInLeavesForeignContent_data();
    void focusInLeavesForeignContent();
    void markupConvertedOnlyOnPaste();
    void imageWithoutIdIsReported();
    void badInput_data();
    void badInput();
    void failedIdIsNotTriedAgain();
    void writtenFormats();

private:
    std::unique_ptr<TestWindow> start();
    TestGraphic *current(TestWindow &window);
    // Stores a graphic with this caption in the library and returns its id.
    QString storeGraphic(TestWindow &window, const QString &caption);

    TemporaryUserFolders m_folders;
    // The windows get only its address, and as a member it outlives the windows that the tests
    // hold as locals. Its state passes from test to test.
    FakeCloud m_cloud;
    QList<UserNotice> m_notices;
};

void TestClipboardExchange::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    setProcessExit([](int) {});
    // With connections allowed, a test that finds no download shows a decision of the clipboard
    // code and not the effect of this switch.
    setNetworkAllowed(true);
}

void TestClipboardExchange::init()
{
    m_notices.clear();
    m_cloud.requested.clear();
    UserNotifier notifier;
    // Each notice is answered with Discard at once, so no message box waits for a user.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return QMessageBox::Discard;
    };
    setUserNotifier(notifier);
    // The clipboard is shared by the whole process, so what one test left there would be read by
    // the next.
    QGuiApplication::clipboard()->clear();
}

void TestClipboardExchange::cleanup()
{
    resetUserNotifier();
}

std::unique_ptr<TestWindow> TestClipboardExchange::start()
{
    auto window = std::make_unique<TestWindow>();
    // Start-up takes the account owner from the signed-in user.
    qputenv("USER", "jsmith");
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    // Set after start-up, so that the library requests a test causes are recorded by the fake.
    window->setCloudDatabase(&m_cloud);
    window->setModified(false);
    return window;
}

TestGraphic *TestClipboardExchange::current(TestWindow &window)
{
    return static_cast<TestGraphic *>(window.collection()->currentGraphic());
}

// Writes a temporary graphic straight into the window's local library, leaving the collection
// alone. The owner is the name start() puts into USER. An empty result means that the record could
// not be inserted.
QString TestClipboardExchange::storeGraphic(TestWindow &window, const QString &caption)
{
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(caption);
    graphic.setOwner(QStringLiteral("jsmith"));
    const WzGraphicsDatabaseRecord record = graphic.toRecord();
    if (!window.localDatabase().insertRecord(record, graphicsTable))
        return QString();
    return record.id;
}

void TestClipboardExchange::copyClearPasteThroughSvg()
{
    auto window = start();
    current(*window)->setCaption(QStringLiteral("copied"));
    // The collection's switch is still off here, so the call must add nothing.
    window->addSVGToClipboard();
    QVERIFY(!clipboardHas(svgFormat));

    window->collection()->addSVGToClipboard = true;
    // Text placed beforehand shows that the SVG is added to the clipboard's content and does not
    // replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept beside"));
    window->addSVGToClipboard();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime->hasFormat(svgFormat));
    QCOMPARE(mime->text(), QStringLiteral("kept beside"));

    // Changed after the copy, so that reading "copied" again can only come from the clipboard.
    current(*window)->setCaption(QStringLiteral("cleared"));
    QSignalSpy cleared(window.get(), &WzMainWindow::clearClipboard);
    QVERIFY(window->processClipboard());
    QCOMPARE(current(*window)->caption(), QStringLiteral("copied"));
    // A graphic that was loaded is taken off the clipboard, so the next check does not load it a
    // second time.
    QCOMPARE(cleared.count(), 1);
    QVERIFY(clipboardContents().isEmpty());
}

void TestClipboardExchange::copyClearPasteThroughLibraryId()
{
    auto window = start();
    current(*window)->setCaption(QStringLiteral("saved"));
    current(*window)->createNewID();
    // Stores the graphic under its new id, which is all that the clipboard carries in this test.
    window->saveToID(current(*window));
    const QString id = current(*window)->id();
    current(*window)->setCaption(QStringLiteral("cleared"));
    QGuiApplication::clipboard()->setText(id);
    // Returning to the window is enough for a library id; no paste is needed.
    window->focusInCheck();
    QCOMPARE(current(*window)->caption(), QStringLiteral("saved"));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

// The sources are tried in the order SVG, image, HTML, text. Each row removes or damages the
// earlier ones, and the expected caption names the source that has to win. HTML without an image
// ends the search, so the id in the text beside it is not used and the caption stays "before".
void TestClipboardExchange::readOrder_data()
{
    QTest::addColumn<bool>("goodSvg");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("htmlImage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("SVG before all") << true << true << true << true << "svg";
    QTest::newRow("damaged SVG, then the image") << false << true << true << true << "image";
    QTest::newRow("damaged SVG, then HTML") << false << false << true << true << "html";
    QTest::newRow("HTML without image stops before the text")
        << false << false << true << false << "before";
    QTest::newRow("plain text last") << false << false << false << false << "text";
}

void TestClipboardExchange::readOrder()
{
    QFETCH(bool, goodSvg);
    QFETCH(bool, image);
    QFETCH(bool, html);
    QFETCH(bool, htmlImage);
    QFETCH(QString, expected);
    auto window = start();
    const QString imageId = storeGraphic(*window, QStringLiteral("image"));
    const QString htmlId = storeGraphic(*window, QStringLiteral("html"));
    const QString textId = storeGraphic(*window, QStringLiteral("text"));
    // The graphic has this caption only while the SVG is written. Afterwards it becomes "before",
    // which marks that nothing was loaded.
    current(*window)->setCaption(QStringLiteral("svg"));
    window->collection()->addSVGToClipboard = true;
    window->addSVGToClipboard();
    // Taken now, because the clipboard's data object is replaced further down.
    QByteArray svg = QGuiApplication::clipboard()->mimeData()->data(svgFormat);
    // The path has the stroke colour of a real block but no block in its points, so reading it
    // fails and the next format gets its turn.
    if (!goodSvg)
        svg = "<svg><path d=\"M-1,-2 L-3,-4 L-5,-6\" stroke=\"#040609\"/></svg>";
    current(*window)->setCaption(QStringLiteral("before"));

    auto *mime = new QMimeData;
    mime->setData(svgFormat, svg);
    if (image)
        mime->setImageData(stampedImage(imageId));
    if (html) {
        mime->setHtml(htmlImage ? QStringLiteral("<p>x</p><img src=\"")
                    + pngDataUrl(stampedImage(htmlId)) + QStringLiteral("\">")
                                : QStringLiteral("<p>only words</p>"));
    }
    // The text is present in every row, so it would win wherever the search went on too far.
    mime->setText(textId);
    putOnClipboard(mime);
    // The result is not checked, as one row loads nothing; the caption covers both cases.
    window->processClipboard();
    QCOMPARE(current(*window)->caption(), expected);
    // The ids are in the local library, so there is no reason to ask the cloud for them.
    QVERIFY(m_cloud.requested.isEmpty());
}

void TestClipboardExchange::htmlWithEmbeddedPngLoads()
{
    auto window = start();
    const QString id = storeGraphic(*window, QStringLiteral("from html"));
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<meta charset=\"utf-8\"><img src=\"")
        + pngDataUrl(stampedImage(id)) + QStringLiteral("\" width=\"300\">"));
    putOnClipboard(mime);
    QVERIFY(window->processClipboard());
    QCOMPARE(current(*window)->caption(), QStringLiteral("from html"));
    // The picture is inside the HTML, so reading it must not start a download.
    QVERIFY(!window->imageDownloader().isDownloading());
}

// Only complete http and https addresses are fetched. They point to a port of this machine, so no
// outside server is reached even when a download starts.
void TestClipboardExchange::remoteImageOnlyOnPaste_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("fetchedOnPaste");
    QTest::newRow("web image") << "<img src=\"http://127.0.0.1:9/picture.png\">" << true;
    QTest::newRow("Google Docs fragment")
        << "<b id=\"docs-internal-guid-1\"><img src=\"https://127.0.0.1:9/a.png\"></b>" << true;
    QTest::newRow("local file") << "<img src=\"file:///etc/passwd\">" << false;
    QTest::newRow("other scheme") << "<img src=\"ftp://127.0.0.1/a.png\">" << false;
    QTest::newRow("no address") << "<img src=\"picture.png\">" << false;
}

void TestClipboardExchange::remoteImageOnlyOnPaste()
{
    QFETCH(QString, html);
    QFETCH(bool, fetchedOnPaste);
    auto window = start();
    auto *mime = new QMimeData;
    mime->setHtml(html);
    mime->setText(QStringLiteral("words"));
    putOnClipboard(mime);
    const QMap<QString, QByteArray> before = clipboardContents();
    // The automatic check may not contact an address taken from foreign content; only an explicit
    // paste does.
    QVERIFY(!window->processClipboard());
    QVERIFY(!window->imageDownloader().isDownloading());
    QCOMPARE(clipboardContents(), before);

    window->editPaste();
    // Asked before the event loop runs again, so the download still counts as running even though
    // its address will not answer.
    QCOMPARE(window->imageDownloader().isDownloading(), fetchedOnPaste);
    QCOMPARE(clipboardContents(), before);
}

// A web page's picture of a graphic: pasting it downloads the picture, and the id in its pixels
// brings the graphic back once the download completes.
void TestClipboardExchange::downloadedImageLoadsItsGraphic()
{
    auto window = start();
    const QString id = storeGraphic(*window, QStringLiteral("from the web"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(stampedImage(id).save(&buffer, "PNG"));

    // One answer, as a web server gives it, to whatever the downloader asks.
    QTcpServer server;
    // No port is given, so the system picks a free one, which serverPort() puts into the HTML
    // below.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The handlers keep references to the server and the picture. Both are locals that last until
    // the end of the test, and the server, made last, goes first and takes its sockets with it.
    connect(&server, &QTcpServer::newConnection, &server, [&server, &png] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket, &png] {
            // The blank line ends the header part of an HTTP request; the answer waits for it.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            // The length and the closing connection both tell the client where the picture ends.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n"
                          "Content-Length: "
                + QByteArray::number(png.size()) + "\r\n\r\n" + png);
            socket->disconnectFromHost();
        });
    });

    auto *mime = new QMimeData;
    mime->setHtml(
        QStringLiteral("<img src=\"http://127.0.0.1:%1/picture.png\">").arg(server.serverPort()));
    putOnClipboard(mime);
    QVERIFY(current(*window)->caption() != QStringLiteral("from the web"));
    window->editPaste();
    // The answer needs the event loop, which first runs in the next line, so the download is still
    // open here.
    QVERIFY(window->imageDownloader().isDownloading());
    // Repeats the comparison while events are handled, until the downloaded picture has been read
    // and its id looked up.
    QTRY_COMPARE(current(*window)->caption(), QStringLiteral("from the web"));
    QVERIFY(!window->imageDownloader().isDownloading());
}

// The LaTeX and MathML rows are content that a paste would convert, so they show that gaining
// focus alone does not start the conversion.
void TestClipboardExchange::focusInLeavesForeignContent_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("HTML") << "text/html" << QByteArray("<h1>Notes</h1><p>a <b>b</b></p>");
    QTest::newRow("LaTeX") << "text/plain" << QByteArray("\\frac{1}{2}");
    QTest::newRow("MathML text") << "text/plain"
                                 << QByteArray("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>");
    QTest::newRow("MathML format")
        << "MathML Presentation" << QByteArray("<math><mi>x</mi></math>");
    QTest::newRow("words") << "text/plain" << QByteArray("the user's text");
}

void TestClipboardExchange::focusInLeavesForeignContent()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    auto window = start();
    auto *mime = new QMimeData;
    mime->setData(format, data);
    putOnClipboard(mime);
    const QMap<QString, QByteArray> before = clipboardContents();
    // Counted before the check, as a graphic added for foreign content would be a change even with
    // the clipboard untouched.
    const int graphics = window->collection()->count();
    window->focusInCheck();
    QCOMPARE(clipboardContents(), before);
    QCOMPARE(window->collection()->count(), graphics);
    // The caption comes from TestWindow::newGraphic(), so the graphic made at start-up is still
    // the current one.
    QCOMPARE(current(*window)->caption(), QStringLiteral("new"));
}

void TestClipboardExchange::markupConvertedOnlyOnPaste()
{
    auto window = start();
    const QString latex = QStringLiteral("\\frac{1}{2}");
    // Makes sure the sample counts as LaTeX; otherwise the paste below would have nothing to
    // convert.
    QVERIFY(WzMathMarkupConverter::isLatex(latex));
    QGuiApplication::clipboard()->setText(latex);
    window->editPaste();
    const QString converted = WzMathMarkupConverter::latexToEquationText(latex);
    QVERIFY(!converted.isEmpty());
    // The paste replaces the markup on the clipboard with its equation text.
    QCOMPARE(QGuiApplication::clipboard()->text(), converted);

    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("MathML Presentation"),
        QByteArray("<math><msup><mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow></msup></math>"));
    putOnClipboard(mime);
    // The result tells whether the clipboard was rewritten: a superscript 2 on x becomes "x^(2)",
    // while the plain words below give false and stay.
    QVERIFY(window->convertClipboardMathML());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x^(2)"));

    QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
    QVERIFY(!window->convertClipboardMathML());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("plain words"));
}

void TestClipboardExchange::imageWithoutIdIsReported()
{
    auto window = start();
    // A plain blue picture carries no stamped id, so the search through its pixels ends without a
    // find.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    QVERIFY(!window->processClipboard());
    QCOMPARE(window->statusBar()->currentMessage(),
        QStringLiteral("Cannot find an Volqen ID in the graphic"));
    // The picture stays on the clipboard, since it may be meant for another program.
    QCOMPARE(QGuiApplication::clipboard()->image().pixelColor(2, 2), QColor(Qt::blue));
}

void TestClipboardExchange::badInput_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    const QString tag = QStringLiteral("wzl");
    const QString date = QStringLiteral("2024.09.26");
    const QString id = compactUuidText(QUuid::createUuid().toString());
    QByteArray random(3000, '\0');
    // A fixed formula gives the same bytes in each run, so a failure can be repeated. The values
    // lie between 0 and 250: the first is 13 and the second 7932 % 251 = 151.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const QString randomBase64 = QString::fromLatin1(random.toBase64());

    // The opening and closing words are right, but what stands between them is not a block.
    QTest::newRow("SVG block of garbage")
        << svgFormat
        << svgWithBlock(QStringLiteral("WzEncoded") + QString(80, QLatin1Char('\x7f'))
               + QStringLiteral("/WzEncoded"))
               .toLatin1();
    // Coordinates with letters, lone signs and a number too large for a double have to be refused
    // without harm.
    QTest::newRow("SVG path of garbage")
        << svgFormat
        << QByteArray("<path d=\"M-1,-2 L-3,-x L--,-9e999 L-0,-0\" stroke=\"#040609\"/>");
    // Tag, date and id are well formed here, so the damage lies in the data alone.
    QTest::newRow("SVG block with random Base64")
        << svgFormat << svgWithBlock(encodedBlockText(tag, date, id, randomBase64)).toLatin1();
    // The id has 20 hexadecimal digits where a complete one has 32.
    QTest::newRow("SVG block too short for an id")
        << svgFormat
        << svgWithBlock(QStringLiteral("WzEncoded:wzl:2024.09.26:0123456789abcdef0123/WzEncoded"))
               .toLatin1();
    QTest::newRow("huge image in HTML")
        << "text/html"
        << (QByteArray("<img src=\"data:image/png;base64,") + hugePng().toBase64() + "\">");
    QTest::newRow("PNG data URL of random Base64")
        << "text/html"
        << (QByteArray("<img src=\"data:image/png;base64,") + random.toBase64() + "\">");
    // Ten megabytes of text stand before the image address, so the search has to go through all of
    // it, and the address must still not be fetched.
    QByteArray bigHtml("<p>");
    bigHtml += QByteArray(10 * 1024 * 1024, 'a');
    bigHtml += "</p><img src=\"http://127.0.0.1:9/big.png\">";
    QTest::newRow("HTML of 10 MB") << "text/html" << bigHtml;
    QTest::newRow("HTML with an unclosed source")
        << "text/html" << QByteArray("<img src=\"http://");
    // The last group has 11 digits instead of 12.
    QTest::newRow("id-like text that is not one")
        << "text/plain" << QByteArray("{12345678-1234-1234-1234-12345678901}");
    // The lengths are right this time, but the last character is no hexadecimal digit.
    QTest::newRow("id-like text with letters beyond f")
        << "text/plain" << QByteArray("{12345678-1234-1234-1234-12345678901g}");
}

void TestClipboardExchange::badInput()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    auto window = start();
    auto *mime = new QMimeData;
    mime->setData(format, data);
    putOnClipboard(mime);
    const QMap<QString, QByteArray> before = clipboardContents();
    const int graphics = window->collection()->count();
    // One set of checks serves all rows: the input is refused, the clipboard and the collection
    // stay as they were, and neither the downloader nor the cloud is used.
    QVERIFY(!window->processClipboard());
    QCOMPARE(clipboardContents(), before);
    QCOMPARE(window->collection()->count(), graphics);
    QCOMPARE(current(*window)->caption(), QStringLiteral("new"));
    QVERIFY(!window->imageDownloader().isDownloading());
    QVERIFY(m_cloud.requested.isEmpty());
}

void TestClipboardExchange::failedIdIsNotTriedAgain()
{
    auto window = start();
    // The fake now refuses record requests at once, so the id is found neither locally nor in the
    // cloud.
    m_cloud.connected = false;
    const QString unknown = QUuid::createUuid().toString();
    QGuiApplication::clipboard()->setText(unknown);
    const int graphics = window->collection()->count();
    QVERIFY(!window->processClipboard());
    // The first attempt adds one graphic even though the load fails. The second attempt with the
    // same id must not add another, so the count stays one above the start.
    QCOMPARE(window->collection()->count(), graphics + 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), unknown);
    QVERIFY(!window->processClipboard());
    QCOMPARE(window->collection()->count(), graphics + 1);
    // The fake is shared and init() clears only its list of requests, so the connection is
    // restored here.
    m_cloud.connected = true;
}

void TestClipboardExchange::writtenFormats()
{
    auto window = start();
    int flushes = 0;
    // Replaces the real flush with a counter, to tell when flushClipboard() passes a request on.
    setClipboardFlusher([&flushes] { ++flushes; });
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // A null image is ignored and leaves no image format behind.
    window->addImageToClipboard(nullptr);
    QVERIFY(!clipboardHas(QStringLiteral("application/x-qt-image")));
    window->addImageToClipboard(&image);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(30, 20));
    window->flushClipboard();
    // With only an image written, the flush is not passed on; after the access code has been
    // copied, it is.
    QCOMPARE(flushes, 0);

    window->collection()->setAccessCode(QStringLiteral("OAC-77"));
    window->copyOACToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("OAC-77"));
    window->flushClipboard();
    QCOMPARE(flushes, 1);
    window->copyLinkToClipboard();
    // The graphic has no link to offer, and the copy still replaces the access code with an empty
    // text.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    // The counter is a local variable that the flusher refers to, and cleanup() does not reset it.
    resetClipboardFlusher();
}

// Written out because the tests need a WzApplication, which the usual test macro would not create.
// High-DPI settings come first, since Qt reads them when the application object is built.
int main(int argc, char **argv)
{
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    TestClipboardExchange test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardexchange.moc"
