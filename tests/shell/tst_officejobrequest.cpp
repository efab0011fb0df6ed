/*
 * These tests check how a request text from an Office add-in becomes an OfficeJobRequest and how
 * the answers are written as text and to a file. The reader gets the product code, the current
 * time and a host name as arguments, so each case runs against a fixed clock. Most requests are
 * built with stamped(), because many fields are read only while the time stamp is fresh. The tests
 * share no state and can run in any order.
 */
#include "OfficeAnswerText.h"
#include "OfficeJobRequest.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The request reader and the answer texts of the Office add-ins' file protocol, without a
// window. The add-in reads numbers with "." whatever the locale; this test also runs under a
// German locale.
class TestOfficeJobRequest : public QObject
{
    Q_OBJECT

private slots:
    void textBetweenFindsFirstKeyToLineEnd_data();
    void textBetweenFindsFirstKeyToLineEnd();
    void freshness_data();
    void freshness();
    void freshFieldsAreReadOnlyFromFreshRequests();
    void floatingFieldsOnlyWhenNotInline();
    void unreadableNumbersKeepDefaults_data();
    void unreadableNumbersKeepDefaults();
    void graphicId_data();
    void graphicId();
    void modernNewInline_data();
    void modernNewInline();
    void damagedRequestsAreReadWithoutHarm_data();
    void damagedRequestsAreReadWithoutHarm();
    void informationTextLinesInOrder();
    void informationTextOfInlineGraphicHasNoPosition();
    void answerNumbersUseDotInEveryLocale();
    void reparametizeAnswerIsExact();
    void unwritableAnswerFileIsReported();
};

namespace {

// Times are counted in days. The fraction .5 is exact in binary, so this value survives the way
// through text and back and can be compared for equality.
constexpr double now = 46000.5;
// One second is about 0.0000115741 days.
constexpr double secondInDays = 1.0 / 86400.0;

// Ten decimals keep steps of about 9 microseconds. With the default six significant digits, a
// stamp 59 seconds old (46000.4993...) would be written as 46000.5 and look brand new.
QString stamped(double timestamp, const QString &rest)
{
    return QStringLiteral("Timestamp:") + QString::number(timestamp, 'f', 10) + QStringLiteral("\n")
        + rest;
}

} // namespace

// The rows pin a plain, case-sensitive search: the first hit counts, wherever it is in a line, and
// the value runs to the line end or the end of the text. "xxJob:Edit" therefore gives "Edit". An
// empty key gives an empty value and not the whole text.
void TestOfficeJobRequest::textBetweenFindsFirstKeyToLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("middle line") << "Job:Edit\nInline:1\nTop:3\n"
                                 << "Inline:"
                                 << "1";
    QTest::newRow("last line without line end") << "Job:Edit\nTop:37"
                                                << "Top:"
                                                << "37";
    QTest::newRow("absent key") << "Job:Edit\n"
                                << "Top:"
                                << "";
    QTest::newRow("first of two") << "Top:1\nTop:2\n"
                                  << "Top:"
                                  << "1";
    QTest::newRow("case matters") << "job:Edit\nJob:New\n"
                                  << "Job:"
                                  << "New";
    QTest::newRow("key inside a line") << "xxJob:Edit\n"
                                       << "Job:"
                                       << "Edit";
    // The value ends at the first line end, so the next line's "Top:2" must not be taken for it.
    QTest::newRow("empty value") << "Job:\nTop:2"
                                 << "Job:"
                                 << "";
    QTest::newRow("empty key") << "Job:Edit"
                               << ""
                               << "";
}

void TestOfficeJobRequest::textBetweenFindsFirstKeyToLineEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(textBetween(text, key), value);
}

// A request 59 seconds old is fresh and one of 60 seconds is not, while ParamsNew is still fresh
// after 600. Through the ten decimals of stamped(), 60 seconds come back as 0.0006944444 days, a
// hair under 60 seconds, so a bare "less than 60" in the reader would fail that row.
void TestOfficeJobRequest::freshness_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("fresh");
    QTest::newRow("now") << 0.0 << "Edit" << true;
    QTest::newRow("59 seconds old") << 59.0 << "Edit" << true;
    QTest::newRow("60 seconds old") << 60.0 << "Edit" << false;
    QTest::newRow("ParamsNew 10 minutes old") << 600.0 << "ParamsNew" << true;
    QTest::newRow("30 seconds ahead") << -30.0 << "Edit" << true;
    // A wrong clock on the add-in's side must not keep a request fresh for ever.
    QTest::newRow("a day ahead") << -86400.0 << "Edit" << false;
}

void TestOfficeJobRequest::freshness()
{
    QFETCH(double, age);
    QFETCH(QString, job);
    QFETCH(bool, fresh);
    // A negative age puts the stamp ahead of now, as with a clock that runs fast.
    const QString text = stamped(now - age * secondInDays, "Job:" + job + "\nInline:1\n");
    const OfficeJobRequest request = readOfficeJobRequest(text, "wzl", now, "d.docs.live.net");
    QCOMPARE(request.fresh, fresh);
    // The text always says Inline:1, so this shows whether the field was read at all. The job is
    // read whatever the age.
    QCOMPARE(request.inlineGraphic, fresh);
    QCOMPARE(request.job, job);
}

void TestOfficeJobRequest::freshFieldsAreReadOnlyFromFreshRequests()
{
    // The texts around the values must disappear: the closing ":WzData" tag after the data and
    // "WzGP:" before the parameters. The font size has a decimal comma on purpose.
    const QString rest = QStringLiteral(
        "Job:Edit\nInline:1\nDatalength:120\nFilepath:https://d.docs.live.net/abc/Report.docx\n"
        "WzData:eJzLSM3JyQcABiwCFQ==:WzData\nNewParameters:WzGP:DP-ABC1234\nFont:Arial\n"
        "Fontsize:11,5\n");
    const OfficeJobRequest fresh
        = readOfficeJobRequest(stamped(now, rest), "wzl", now, "d.docs.live.net");
    QVERIFY(fresh.inlineGraphic);
    QCOMPARE(fresh.dataLength, 120);
    QCOMPARE(fresh.filePath, "https://d.docs.live.net/abc/Report.docx");
    // Set because the file path contains the host name passed to the reader; the local path at the
    // end of this test leaves it off.
    QVERIFY(fresh.altEmbed);
    QCOMPARE(fresh.data, "eJzLSM3JyQcABiwCFQ==");
    QCOMPARE(fresh.newParameters, "DP-ABC1234");
    QCOMPARE(fresh.font, "Arial");
    QCOMPARE(fresh.fontSize, 11.5);
    QCOMPARE(fresh.timestamp, now);

    // 0.01 days are 864 seconds, well past the limit. The text is the same as before, so every
    // difference comes from the age.
    const OfficeJobRequest stale
        = readOfficeJobRequest(stamped(now - 0.01, rest), "wzl", now, "d.docs.live.net");
    QVERIFY(!stale.inlineGraphic);
    QCOMPARE(stale.dataLength, 0);
    QVERIFY(stale.filePath.isEmpty());
    QVERIFY(!stale.altEmbed);
    QVERIFY(stale.data.isEmpty());
    QVERIFY(stale.newParameters.isEmpty());
    // Font and size are read whatever the age.
    QCOMPARE(stale.font, "Arial");

    // Without the closing tag the data runs to the end of its line.
    const OfficeJobRequest withoutEndTag = readOfficeJobRequest(
        stamped(now, "Job:Edit\nWzData:eJzLSM3JyQcABiwCFQ==\n"), "wzl", now, QString());
    QCOMPARE(withoutEndTag.data, "eJzLSM3JyQcABiwCFQ==");
    const OfficeJobRequest localFile = readOfficeJobRequest(
        stamped(now, "Job:Edit\nFilepath:C:/Users/a/Report.docx\n"), "wzl", now, "d.docs.live.net");
    QVERIFY(!localFile.altEmbed);
}

// Both requests carry the same position lines and differ only in Inline. When it is 1 the lines
// are ignored and the defaults stay: -1 for left and top, 1 for wrap and 1.0 for the relative
// sizes.
void TestOfficeJobRequest::floatingFieldsOnlyWhenNotInline()
{
    const QString position
        = QStringLiteral("Left:120\nTop:-40\nWrap:3\nWidthRelative:0.5\nHeightRelative:2,25\n");
    const OfficeJobRequest floating = readOfficeJobRequest(
        stamped(now, "Job:Edit\nInline:0\n" + position), "wzl", now, QString());
    QCOMPARE(floating.left, 120);
    QCOMPARE(floating.top, -40);
    QCOMPARE(floating.wrap, 3);
    QCOMPARE(floating.widthRelative, 0.5);
    QCOMPARE(floating.heightRelative, 2.25);

    const OfficeJobRequest inlined = readOfficeJobRequest(
        stamped(now, "Job:Edit\nInline:1\n" + position), "wzl", now, QString());
    QCOMPARE(inlined.left, -1);
    QCOMPARE(inlined.top, -1);
    QCOMPARE(inlined.wrap, 1);
    QCOMPARE(inlined.widthRelative, 1.0);
    QCOMPARE(inlined.heightRelative, 1.0);
}

void TestOfficeJobRequest::unreadableNumbersKeepDefaults_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "left";
    QTest::newRow("control characters") << QString::fromLatin1("\x01\x02\x7f");
}

// The stamp is current, so the defaults result from the unreadable values and not from an old
// request. A number that fails to parse must not turn into 0 where the default is another value,
// such as -1 for left.
void TestOfficeJobRequest::unreadableNumbersKeepDefaults()
{
    QFETCH(QString, value);
    const QString rest = "Job:Edit\nLeft:" + value + "\nTop:" + value + "\nWrap:" + value
        + "\nWidthRelative:" + value + "\nDatalength:" + value + "\n";
    const OfficeJobRequest request = readOfficeJobRequest(stamped(now, rest), "wzl", now, {});
    QCOMPARE(request.left, -1);
    QCOMPARE(request.top, -1);
    QCOMPARE(request.wrap, 1);
    QCOMPARE(request.widthRelative, 1.0);
    QCOMPARE(request.dataLength, 0);
    QCOMPARE(readOfficeJobRequest("Timestamp:" + value + "\n", "wzl", now, {}).timestamp, 0.0);
}

// The 32 hex digits of a link are brought into the braced form with dashes, while the 22
// characters of a short marker stay as they are. Both count as coming from a link and win over an
// "id:" line. An id with another program's code is ignored.
void TestOfficeJobRequest::graphicId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("fromLink");
    QTest::newRow("link") << "Job:Edit\nHyperlink:volqen://wzl/0123456789abcdef0123456789abcdef/x\n"
                          << "{01234567-89ab-cdef-0123-456789abcdef}" << true;
    QTest::newRow("braced id") << "Job:Edit\nid:wzl{01234567-89ab-cdef-0123-456789abcdef}\n"
                               << "{01234567-89ab-cdef-0123-456789abcdef}" << false;
    QTest::newRow("id of the other program") << "Job:Edit\nid:wzm{01234567-89ab-cdef-0123-456}\n"
                                             << "" << false;
    QTest::newRow("short marker") << "Job:Edit\nAlt:<WZLabcdefghijklmnopqrstuv>\n"
                                  << "abcdefghijklmnopqrstuv" << true;
    // The marker has no closing ">" here and is still read.
    QTest::newRow("marker wins over id")
        << "id:wzl{01234567-89ab-cdef-0123-456789abcdef}\n<WZLabcdefghijklmnopqrstuv"
        << "abcdefghijklmnopqrstuv" << true;
    // A link that is too short gives the digits it has, without braces or dashes.
    QTest::newRow("link cut off") << "volqen://wzl/0123"
                                  << "0123" << true;
}

void TestOfficeJobRequest::graphicId()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(bool, fromLink);
    // None of these texts has a Timestamp line, so the id has to be found without one.
    const OfficeJobRequest request = readOfficeJobRequest(text, "wzl", now, {});
    QCOMPARE(request.id, id);
    QCOMPARE(request.idFromLink, fromLink);
}

// For a new graphic the product code decides: wzm and wzq are inline, wzl is not unless the
// options contain wzpforceinline.
void TestOfficeJobRequest::modernNewInline_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("inlined");
    QTest::newRow("Molvane") << "wzm"
                             << "" << true;
    QTest::newRow("equation program") << "wzq"
                                      << "" << true;
    QTest::newRow("Lattora") << "wzl"
                             << "" << false;
    QTest::newRow("Lattora forced") << "wzl"
                                    << "Options:wzpforceinline\n"
                                    << true;
}

void TestOfficeJobRequest::modernNewInline()
{
    QFETCH(QString, code);
    QFETCH(QString, extra);
    QFETCH(bool, inlined);
    // The request's own Inline: does not decide for a new graphic.
    const QString text = stamped(now, "Job:ModernNew\nInline:0\n" + extra);
    QCOMPARE(readOfficeJobRequest(text, code, now, {}).inlineGraphic, inlined);
}

void TestOfficeJobRequest::damagedRequestsAreReadWithoutHarm_data()
{
    QTest::addColumn<QString>("text");
    QByteArray garbage(4096, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(26);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    QTest::newRow("binary garbage") << QString::fromLatin1(garbage);
    // About two million characters in a single line without a line end.
    QTest::newRow("huge line") << "Job:" + QString(2 * 1024 * 1024, QLatin1Char('E'));
    QTest::newRow("keys without values") << "Timestamp:\nJob:\nInline:\nWzData:\nid:wzl";
    // The text stops right after the marker, so reading on for an id would run past the end.
    QTest::newRow("markers at the end") << "Job:Edit\nvolqen://";
    QTest::newRow("only line ends") << QString(1000, QLatin1Char('\n'));
}

// No exact result is expected, only limits that must hold for any input.
void TestOfficeJobRequest::damagedRequestsAreReadWithoutHarm()
{
    QFETCH(QString, text);
    const OfficeJobRequest request = readOfficeJobRequest(text, "wzl", now, "d.docs.live.net");
    QVERIFY(request.dataLength >= 0);
    // A braced id has 38 characters: 32 digits, 4 dashes and 2 braces. Broken input must not yield
    // a longer one.
    QVERIFY(request.id.size() <= 38);
    QVERIFY(!request.job.contains(QLatin1Char('\n')));
}

// The whole text is compared, so the order of the lines, the 0 or 1 for flags and the final line
// end are all fixed. Fields not set here, such as altEmbed, show their defaults.
void TestOfficeJobRequest::informationTextLinesInOrder()
{
    OfficeAnswerInfo info;
    info.productCode = "wzl";
    info.graphicId = "{01234567-89ab-cdef-0123-456789abcdef}";
    info.lowering = -3;
    info.widthMm = 25.4;
    info.heightMm = 10.125;
    info.left = 12;
    info.top = 30;
    info.wrap = 2;
    info.widthRelative = 0.5;
    info.heightRelative = 1.25;
    info.parametersId = "DP-ABC1234";
    // There are more digits than are written: the text stops at ten decimals and loses the
    // trailing zero, which gives 46000.123456789.
    info.timestamp = 46000.123456789012;
    info.useSvg = true;
    info.hyperlink = "volqen://wzl/0123456789abcdef0123456789abcdef/xxxxxxxxxx";
    info.description = "Graphic: water";
    QCOMPARE(officeInformationText(info),
        QStringLiteral("id:wzl{01234567-89ab-cdef-0123-456789abcdef}\n"
                       "Inline:0\n"
                       "Lowering:-3\n"
                       "Width:25.4\n"
                       "Height:10.125\n"
                       "Left:12\n"
                       "Top:30\n"
                       "Wrap:2\n"
                       "WidthRelative:0.5\n"
                       "HeightRelative:1.25\n"
                       "Parameters:DP-ABC1234\n"
                       "Timestamp:46000.123456789\n"
                       "UseSVG:1\n"
                       "AltEmbedData:0\n"
                       "Hyperlink:volqen://wzl/0123456789abcdef0123456789abcdef/xxxxxxxxxx\n"
                       "Description:Graphic: water\n"));
}

// The lines from Left to HeightRelative are missing for an inline graphic, and so is Parameters
// here, where no id is set. Hyperlink and Description stay even when empty.
void TestOfficeJobRequest::informationTextOfInlineGraphicHasNoPosition()
{
    OfficeAnswerInfo info;
    info.productCode = "wzm";
    info.graphicId = "{id}";
    info.inlineGraphic = true;
    info.altEmbed = true;
    info.timestamp = 46000.25;
    QCOMPARE(officeInformationText(info),
        QStringLiteral("id:wzm{id}\nInline:1\nLowering:0\nWidth:0\nHeight:0\n"
                       "Timestamp:46000.25\nUseSVG:0\nAltEmbedData:1\nHyperlink:\n"
                       "Description:\n"));
}

// A German locale would write 1234.5 with a comma. No field of this answer contains one otherwise,
// so a single comma anywhere in the text gives the mistake away.
void TestOfficeJobRequest::answerNumbersUseDotInEveryLocale()
{
    OfficeAnswerInfo info;
    info.widthMm = 1234.5;
    info.heightMm = 0.75;
    info.widthRelative = 0.125;
    info.timestamp = 46000.5;
    const QString text = officeInformationText(info);
    QVERIFY2(text.contains("\nWidth:1234.5\n"), qPrintable(text));
    QVERIFY(text.contains("\nHeight:0.75\n"));
    QVERIFY(text.contains("\nWidthRelative:0.125\n"));
    QVERIFY(text.contains("\nTimestamp:46000.5\n"));
    QVERIFY(!text.contains(QLatin1Char(',')));
    QCOMPARE(reparametizeAnswerText("DP-1", 46000.5), "id:0\nParameters:DP-1\nTimestamp:46000.5");
}

// The fraction is one second, so a lost digit would shift the time the add-in gets back. A whole
// number is written without a decimal point, an empty id keeps its line, and there is no line end
// after the last line, unlike in the information text.
void TestOfficeJobRequest::reparametizeAnswerIsExact()
{
    QCOMPARE(reparametizeAnswerText("DP-Qx7aB2c", 46001.0000115741),
        QStringLiteral("id:0\nParameters:DP-Qx7aB2c\nTimestamp:46001.0000115741"));
    QCOMPARE(
        reparametizeAnswerText(QString(), 2.0), QStringLiteral("id:0\nParameters:\nTimestamp:2"));
}

void TestOfficeJobRequest::unwritableAnswerFileIsReported()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("WzWordOut.txt");
    QVERIFY(writeAnswerFile(path, "REDCROSS"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("REDCROSS"));
    file.close();

    // This has to come before the call that warns. Qt Test swallows the matching message and fails
    // the test if it never appears.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("^Office answer could not be written: .*missing/WzWordOut.txt"));
    // The subfolder does not exist, so the file cannot be created there. The caller learns of it
    // by the result false, as it does for an empty path.
    QVERIFY(!writeAnswerFile(folder.filePath("missing/WzWordOut.txt"), "text"));
    QVERIFY(!writeAnswerFile(QString(), "text"));
}

// This main creates only a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestOfficeJobRequest)
#include "tst_officejobrequest.moc"
