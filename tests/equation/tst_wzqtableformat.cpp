/*
 * Checks how a table's options text becomes a WzQTableFormat, and how that format then fills the
 * alignments per column and the line codes per boundary. Most tests are driven by rows: each row's
 * text goes through tableOptionsFromText into a fresh format, and the outcome is compared with the
 * row's expected values. The alignment and line functions write into lists that the caller has
 * already sized, so a list's length tells them how large the table is. One test parses twice into
 * the same format to see what survives, and the last one feeds seeded random text and checks
 * ranges instead of exact results.
 */
#include "WzQTableFormat.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <cmath>

// The table format's options text: lengths, line switches and the column text read from what an
// equation types, and the column alignments and line codes derived from them.
class TestWzQTableFormat : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order. A slot ending in _data is not run as a test;
    // it supplies the rows for the slot of the same name without the suffix, so the two names must
    // stay in step.
    void optionsText_data();
    void optionsText();
    void textClearsEarlierSwitches();
    void alignments_data();
    void alignments();
    void lines_data();
    void lines();
    void randomTextKeepsWhatItCannotRead();
};

namespace {

// The switches that are set, by keyword, in their order.
QString switchesOf(const WzQTableFormat &f)
{
    // The two arrays are matched by position: a new switch needs its flag and its keyword at the
    // same index, and the loop bound of 12 has to grow with them. The result follows the array
    // order, not the typed order.
    const bool values[]
        = {f.hl, f.vl, f.hi, f.vi, f.ol, f.outlineRight, f.ot, f.ob, f.ll, f.tl, f.rl, f.bl};
    // The flag for "or" is named outlineRight because or is an operator word in C++ and cannot
    // name a member.
    const char *const names[]
        = {"hl", "vl", "hi", "vi", "ol", "or", "ot", "ob", "ll", "tl", "rl", "bl"};
    QStringList set;
    for (int i = 0; i < 12; ++i) {
        if (values[i])
            set << QString::fromLatin1(names[i]);
    }
    return set.join(QLatin1Char(' '));
}

// Turns a row's digits into one code per boundary: "0210" gives {0, 2, 1, 0}, and an empty string
// gives an empty list. A character that is no digit becomes -1, which matches no line code, so a
// typing slip in a row fails the comparison.
QList<int> codes(const QString &text)
{
    QList<int> result;
    for (const QChar c : text)
        result.append(c.digitValue());
    return result;
}

} // namespace

void TestWzQTableFormat::optionsText_data()
{
    QTest::addColumn<QString>("text");
    // left, right, top, bottom, minWidth, minHeight in 1/100 mm
    QTest::addColumn<QList<double>>("lengths");
    // Keywords in the order used by switchesOf, parted by single spaces, whatever order the row's
    // text has.
    QTest::addColumn<QString>("switches");
    QTest::addColumn<int>("valign");
    QTest::addColumn<QString>("columnSpec");

    // In the order of the lengths column: left, right and bottom start at 2.5 mm, top at 2 mm, and
    // the minimum sizes at 0. A row that uses this list states that its text changes no length.
    const QList<double> defaults {250, 250, 200, 250, 0, 0};
    // The key m sets all four margins at once, 2 mm giving 200 each, and leaves both minimum sizes
    // at 0.
    QTest::newRow("margins of 2 mm and all lines")
        << "m=2;hl;vl" << QList<double> {200, 200, 200, 200, 0, 0} << "hl vl" << 0x20 << "";
    // oa has no flag of its own; it sets the four outline switches together.
    QTest::newRow("outline only") << "oa" << defaults << "ol or ot ob" << 0x20 << "";
    QTest::newRow("each length by its key")
        << "l=1;r=2;t=3;b=4;w=5;h=6" << QList<double> {100, 200, 300, 400, 500, 600} << "" << 0x20
        << "";
    // Both a point and a comma work as the decimal sign: 1.5 mm gives 150 and 0,25 mm gives 25.
    QTest::newRow("decimal lengths")
        << "l=1.5;r=0,25" << QList<double> {150, 25, 200, 250, 0, 0} << "" << 0x20 << "";
    // Stars are dropped even inside a word, so V*l reads as vl and *M* as m.
    QTest::newRow("case and stars do not matter")
        << "*M*=2;HL;V*l" << QList<double> {200, 200, 200, 200, 0, 0} << "hl vl" << 0x20 << "";
    QTest::newRow("every switch by itself") << "hi;vi;ol;or;ot;ob;ll;tl;rl;bl" << defaults
                                            << "hi vi ol or ot ob ll tl rl bl" << 0x20 << "";
    QTest::newRow("empty parts are dropped") << ";;hl;;" << defaults << "hl" << 0x20 << "";
    QTest::newRow("cells centred") << "vc" << defaults << "" << 0x80 << "";
    // vc sets 0x80 and vt puts it back to 0x20, which is also what a fresh format holds when
    // neither word appears.
    QTest::newRow("cells on top, the last word wins") << "vc;vt" << defaults << "" << 0x20 << "";
    QTest::newRow("column text by key") << "f=l|c|r" << defaults << "" << 0x20 << "l|c|r";
    // A part that has no equals sign and is no switch word is kept as the column text.
    QTest::newRow("column text as a word") << "hl;l|c|r" << defaults << "hl" << 0x20 << "l|c|r";
    QTest::newRow("the last column text wins") << "lcr;f=rrr" << defaults << "" << 0x20 << "rrr";
    QTest::newRow("another one-letter key changes nothing")
        << "x=5;q=7" << defaults << "" << 0x20 << "";
    // The whole part is kept, key and equals sign included, because later steps read single
    // characters out of it.
    QTest::newRow("a longer key becomes the column text")
        << "ln=5" << defaults << "" << 0x20 << "ln=5";
    QTest::newRow("several equals signs become the column text")
        << "a=b=c" << defaults << "" << 0x20 << "a=b=c";
    QTest::newRow("an empty key changes nothing") << "=5" << defaults << "" << 0x20 << "";
    // An unreadable value does not leave the defaults in place: all four margins drop to 0.
    QTest::newRow("an unreadable length is zero")
        << "m=abc" << QList<double> {0, 0, 0, 0, 0, 0} << "" << 0x20 << "";
    QTest::newRow("a missing length is zero")
        << "t=" << QList<double> {250, 250, 0, 250, 0, 0} << "" << 0x20 << "";
    QTest::newRow("a negative length is zero")
        << "l=-3" << QList<double> {0, 250, 200, 250, 0, 0} << "" << 0x20 << "";
    // 99999999 mm would be 9999999900 in 1/100 mm; the value is held at 1000000, which is 10 m.
    QTest::newRow("a huge length stays finite")
        << "h=99999999" << QList<double> {250, 250, 200, 250, 0, 1000000} << "" << 0x20 << "";
    QTest::newRow("empty text") << "" << defaults << "" << 0x20 << "";
}

void TestWzQTableFormat::optionsText()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, lengths);
    QFETCH(QString, switches);
    QFETCH(int, valign);
    QFETCH(QString, columnSpec);

    WzQTableFormat format;
    tableOptionsFromText(format, text);
    const QList<double> read {
        format.left, format.right, format.top, format.bottom, format.minWidth, format.minHeight};
    QCOMPARE(read, lengths);
    QCOMPARE(switchesOf(format), switches);
    QCOMPARE(format.valign, valign);
    QCOMPARE(format.columnSpec, columnSpec);
    // Column letters go to columnSpec alone. Even a text such as l|c|r leaves align at its
    // default.
    QCOMPARE(format.align, WzQTableFormat().align);
}

void TestWzQTableFormat::textClearsEarlierSwitches()
{
    // A format copied from the options carries no switches of an earlier equation's text.
    WzQTableFormat format;
    tableOptionsFromText(format, QStringLiteral("hl;oa;m=1;vc;f=l|c"));
    // The second parse drops hl, the four outline switches and the column text before it sets vl.
    // A caller that also wants the default lengths back has to start from a new format.
    tableOptionsFromText(format, QStringLiteral("vl"));
    QCOMPARE(switchesOf(format), QStringLiteral("vl"));
    QCOMPARE(format.columnSpec, QString());
    // Lengths and the vertical alignment stay as the earlier text set them.
    QCOMPARE(format.left, 100.0);
    QCOMPARE(format.valign, 0x80);
    // Empty text must clear the switches too, so the parse may not return early on it before
    // clearing.
    tableOptionsFromText(format, QString());
    QCOMPARE(switchesOf(format), QString());
}

void TestWzQTableFormat::alignments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    // The value that each column holds before the call; columns without a letter of their own keep
    // it.
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("no column text keeps the default") << "hl" << 3 << 1 << QList<int> {1, 1, 1};
    QTest::newRow("left, centre, right with lines") << "l|c|r" << 3 << 1 << QList<int> {0, 1, 2};
    // The only letter, n, sets column 0 to 3, and columns 1 and 2 keep the fallback 0.
    QTest::newRow("leading letters only") << "n" << 3 << 0 << QList<int> {3, 0, 0};
    // Four letters meet a list of two columns, and the list grows to four entries. Callers cannot
    // count on the size staying as they set it.
    QTest::newRow("letters past the list are appended")
        << "lcrn" << 2 << 1 << QList<int> {0, 1, 2, 3};
    // A skipped character uses up no column: r lands in column 0 and l in column 1, while column 2
    // keeps the fallback 1.
    QTest::newRow("other letters are skipped") << "f=a!r!x!l" << 3 << 1 << QList<int> {2, 0, 1};
    // All of "ln=5" is column text here: l gives 0, n gives 3, the equals sign and the 5 are
    // skipped, and column 2 keeps 1.
    QTest::newRow("a longer key counts its alignment letters")
        << "ln=5" << 3 << 1 << QList<int> {0, 3, 1};
}

void TestWzQTableFormat::alignments()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(int, fallback);
    QFETCH(QList<int>, expected);
    WzQTableFormat format;
    tableOptionsFromText(format, text);
    QList<int> alignments(columns, fallback);
    tableAlignment(alignments, format);
    QCOMPARE(alignments, expected);
}

void TestWzQTableFormat::lines_data()
{
    QTest::addColumn<QString>("text");
    // Line codes per boundary, as digits; the counts give the table's boundaries.
    QTest::addColumn<QString>("columnLines");
    QTest::addColumn<QString>("rowLines");

    // Boundaries include both outer edges, so "111" is a table of two columns and "1111" one of
    // three rows.
    QTest::newRow("all lines") << "m=2;hl;vl"
                               << "111"
                               << "1111";
    QTest::newRow("outline only") << "oa"
                                  << "101"
                                  << "1001";
    QTest::newRow("no text, no lines") << ""
                                       << "000"
                                       << "0000";
    QTest::newRow("inner lines") << "hi;vi"
                                 << "0110"
                                 << "0110";
    // With two boundaries both are outer edges, so there is nothing inside to draw.
    QTest::newRow("inner lines of a single cell") << "hi;vi"
                                                  << "00"
                                                  << "00";
    // ll and rl mark the second and the second-last column boundary, 1 and 3 out of five. tl and
    // bl do the same for rows, giving 1 and 2 out of four.
    QTest::newRow("first and last inside") << "ll;rl;tl;bl"
                                           << "01010"
                                           << "0110";
    // With two boundaries the second one is already the outer edge, and ll and tl must not draw
    // there.
    QTest::newRow("first inside needs three boundaries") << "ll;tl"
                                                         << "00"
                                                         << "00";
    QTest::newRow("left and top") << "ol;ot"
                                  << "100"
                                  << "100";
    QTest::newRow("right and bottom") << "or;ob"
                                      << "001"
                                      << "001";
    QTest::newRow("bars between columns") << "l|c|r"
                                          << "0110"
                                          << "000";
    // A bar before the first letter belongs to boundary 0, and each letter moves on by one
    // boundary.
    QTest::newRow("bars at both ends too") << "|l|c|r|"
                                           << "1111"
                                           << "000";
    QTest::newRow("double bars without a single one draw nothing") << "l!c!r"
                                                                   << "0000"
                                                                   << "000";
    // An exclamation mark gives code 2, here at boundary 1, since the text also holds a single
    // bar, which gives code 1 at boundary 2.
    QTest::newRow("a double bar beside a single one") << "l!c|r"
                                                      << "0210"
                                                      << "000";
    QTest::newRow("a second bar before the next letter is ignored") << "l||c"
                                                                    << "010"
                                                                    << "000";
    // The bars fall on boundaries 0 to 4 of a list with three entries. The last two are dropped,
    // whereas extra alignment letters would extend their list.
    QTest::newRow("bars past the last boundary are ignored") << "|l|l|l|l|"
                                                             << "111"
                                                             << "000";
    // "l-=0" has a key of two characters and so becomes the column text. Read for the rows, l is
    // skipped, the minus gives 1, the equals sign 2 and the zero 0. Boundary 3 has no code left
    // and keeps the 1 set by hl, hence "1201".
    QTest::newRow("row codes override the switches") << "hl;l-=0"
                                                     << "000"
                                                     << "1201";
    // The letter a is skipped without using up a boundary, so 2, 1 and 0 fill boundaries 0 to 2
    // and boundary 3 stays 0.
    QTest::newRow("row codes by digit") << "f=2a10"
                                        << "000"
                                        << "2100";
    QTest::newRow("row codes past the last boundary are ignored") << "f=----"
                                                                  << "00"
                                                                  << "11";
    // Empty lists have no first or last entry, so the outline switches must not write to one.
    QTest::newRow("no boundaries at all") << "hl;vl;oa;|l|"
                                          << ""
                                          << "";
}

void TestWzQTableFormat::lines()
{
    QFETCH(QString, text);
    QFETCH(QString, columnLines);
    QFETCH(QString, rowLines);
    WzQTableFormat format;
    tableOptionsFromText(format, text);
    // The expected string also sets the size of the list, and each entry starts at 0, which means
    // no line.
    QList<int> columns(columnLines.size(), 0);
    tableColumnLines(columns, format);
    QCOMPARE(columns, codes(columnLines));
    QList<int> rows(rowLines.size(), 0);
    tableRowLines(rows, format);
    QCOMPARE(rows, codes(rowLines));
}

void TestWzQTableFormat::randomTextKeepsWhatItCannotRead()
{
    // Mostly characters that the parser gives a meaning to, so that random text often forms real
    // keys and switches, mixed with some that it does not know, two of them beyond ASCII.
    const QString alphabet = QStringLiteral("mlrtbwhfvcoa|!=;*-0123456789.,e xyz\u00e9\u2524%&(");
    // The fixed seed makes each run produce the same texts, so a failing one comes up again.
    QRandomGenerator random(2412);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // Gives 0 to 39 characters, so empty text can come up as well.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i)
            text.append(alphabet.at(random.bounded(int(alphabet.size()))));
        const WzQTableFormat before;
        WzQTableFormat format;
        tableOptionsFromText(format, text);
        const double lengths[] = {format.left, format.right, format.top, format.bottom,
            format.minWidth, format.minHeight};
        // The upper bound is the one at which a huge length is held; isfinite also rules out
        // infinity and not-a-number.
        for (const double length : lengths)
            QVERIFY2(std::isfinite(length) && length >= 0 && length <= 1000000, qPrintable(text));
        // Without a key and a value, no length can change.
        if (!text.contains(QLatin1Char('='))) {
            QVERIFY2(format.left == before.left && format.right == before.right
                    && format.top == before.top && format.bottom == before.bottom
                    && format.minWidth == before.minWidth && format.minHeight == before.minHeight,
                qPrintable(text));
        }
        QVERIFY(format.valign == 0x20 || format.valign == 0x80);
        QCOMPARE(format.align, before.align);
        // Starting at 0 covers the table without boundaries, and the small sizes are often shorter
        // than the text's own run of codes.
        for (int n = 0; n < 6; ++n) {
            QList<int> columns(n, 0);
            tableColumnLines(columns, format);
            QList<int> rows(n, 0);
            tableRowLines(rows, format);
            QList<int> alignments(n, 1);
            tableAlignment(alignments, format);
            QCOMPARE(columns.size(), n);
            QCOMPARE(rows.size(), n);
            for (int i = 0; i < n; ++i) {
                QVERIFY(columns[i] >= 0 && columns[i] <= 2);
                QVERIFY(rows[i] >= 0 && rows[i] <= 2);
            }
            // The size is not checked as it is for the lines, because surplus letters append
            // entries. The values must still be one of the four codes, 0 to 3.
            for (const int a : std::as_const(alignments))
                QVERIFY(a >= 0 && a <= 3);
        }
    }
}

// Runs on a core application without a window system. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWzQTableFormat)
#include "tst_wzqtableformat.moc"
