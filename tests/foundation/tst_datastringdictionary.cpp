/*
 * Pins down a fixed dictionary that shortens text by replacing 30 known substrings with
 * two-character codes, and expands them again. Entries are ordered from long to short, and those
 * of equal length by their place of creation; the code follows from that place and not from the
 * position in the list. The tests compare the whole table, then compress and expand samples,
 * including text that only resembles a code.
 */
#include "DataStringDictionary.h"

#include <QTest>

namespace {

QString code(int place)
{
    // The currency sign followed by a letter counted from U+00C0: place 2 gives U+00A4 U+00C2. The
    // 30 places 0 to 29 end at U+00DD.
    const QChar pair[2] = {QChar(0x00A4), QChar(0x00C0 + place)};
    return QString(pair, 2);
}

} // namespace

class TestDataStringDictionary : public QObject
{
    Q_OBJECT
private slots:
    void listsTheEntriesInTheirFixedOrder();
    void compresses_data();
    void compresses();
    void roundTripsTextWithoutCodes_data();
    void roundTripsTextWithoutCodes();
    void expandsExistingCodePairs();
};

void TestDataStringDictionary::listsTheEntriesInTheirFixedOrder()
{
    // (place of creation, length) of each entry in its final order.
    const int expected[30][2] = {{0, 239}, {15, 145}, {27, 80}, {29, 66}, {28, 38}, {23, 25},
        {14, 18}, {26, 18}, {1, 15}, {22, 15}, {13, 12}, {24, 12}, {12, 10}, {9, 8}, {2, 7},
        {10, 7}, {7, 6}, {8, 6}, {11, 6}, {16, 6}, {18, 6}, {3, 5}, {17, 5}, {4, 4}, {5, 4}, {6, 4},
        {19, 3}, {20, 3}, {21, 3}, {25, 1}};
    const DataStringDictionary dictionary = dataStringDictionary();
    // Checked before the loops, since QCOMPARE leaves the function on failure and dictionary[i]
    // would otherwise run past the end of a shorter list.
    QCOMPARE(dictionary.size(), 30);
    for (int i = 0; i < 30; ++i) {
        // Position and place differ: dictionary[1] was created at place 15, so its code ends in
        // U+00CF. Numbering the codes by position would make stored texts unreadable.
        QCOMPARE(dictionary[i].code, code(expected[i][0]));
        QCOMPARE(dictionary[i].substring.size(), qsizetype(expected[i][1]));
    }
    // Every substring byte for byte: stored texts carry the codes, so one changed character
    // would expand old texts wrongly.
    const char *const substrings[30] = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
        "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">"
        "p, li { white-space: pre-wrap; }</style></head><body style=\" font-family:",
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:",
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;",
        "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846",
        "-qt-block-indent:0; text-indent:0px;\">",
        "</span></p></body></html>",
        "font-style:normal;",
        "</p></body></html>",
        "Times New Roman",
        " color:#000000;",
        "font-weight:",
        "MS Shell Dlg",
        "font-size:",
        ",0,0,0,0",
        "1,0,0,0",
        "Cambria",
        "=T|><|",
        "=F|><|",
        "<|Rec=",
        "0.5pt,",
        "Tahoma",
        "Arial",
        " 255,",
        ",255",
        "|><|",
        "|>|>",
        "195",
        "1pt",
        "2pt",
        "+",
    };
    for (int i = 0; i < 30; ++i)
        QCOMPARE(dictionary[i].substring, QString::fromLatin1(substrings[i]));
    const QString header = dictionary[0].substring;
    QVERIFY(header.startsWith(QLatin1String("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                                            "\"http://www.w3.org/TR/REC-html40/strict.dtd\">")));
    QVERIFY(header.endsWith(QLatin1String("<body style=\" font-family:")));
    QCOMPARE(dictionary[29].substring, QStringLiteral("+"));
    QCOMPARE(dictionary[3].substring,
        QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846"));
}

void TestDataStringDictionary::compresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keyed text brackets")
        << "<|Rec=<|A=T|><|B=F|>|>" << code(11) + "<|A" + code(7) + "B=F" + code(6);
    // Matching ignores word boundaries: in "21pt" the entry "1pt" is found after the 2, which is
    // left as text.
    QTest::newRow("1pt inside a wider width") << "21pt"
                                              << "2" + code(20);
    QTest::newRow("every plus") << "a+b+c"
                                << "a" + code(25) + "b" + code(25) + "c";
    // The shorter "</p></body></html>" is also an entry. Tried first, it would leave "</span>" in
    // front of code 26.
    QTest::newRow("longer entry first") << "</span></p></body></html>" << code(23);
    QTest::newRow("tail entry alone") << "x</p></body></html>"
                                      << "x" + code(26);
    QTest::newRow("case-sensitive") << "arial ARIAL Arial"
                                    << "arial ARIAL " + code(3);
    // Three codes meet without any text between them, so expanding must split them by pairs.
    QTest::newRow("pen text") << "0.5pt,1,0,0,0,255" << code(16) + code(2) + code(4);
}

void TestDataStringDictionary::compresses()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const DataStringDictionary dictionary = dataStringDictionary();
    QString compressed = text;
    compressDataString(dictionary, compressed);
    QCOMPARE(compressed, expected);
    // Expanding restores the sample only because it held no code pair of its own before.
    expandDataString(dictionary, compressed);
    QCOMPARE(compressed, text);
}

void TestDataStringDictionary::roundTripsTextWithoutCodes_data()
{
    QTest::addColumn<QString>("text");
    const DataStringDictionary dictionary = dataStringDictionary();
    QString everything;
    for (const DataStringCode &entry : dictionary)
        everything += entry.substring + QLatin1Char(' ');
    QTest::newRow("every substring") << everything;
    // Removes every space, also those inside the substrings, so "Times New Roman" no longer
    // matches while shorter entries meet without a gap. The copy is needed because remove()
    // changes the string it is called on.
    QTest::newRow("substrings glued together") << QString(everything).remove(QLatin1Char(' '));
    QTest::newRow("empty") << QString();
    // A currency sign alone is plain text. U+00DE would be place 30, the first one without an
    // entry, so that pair must stay as it is too.
    QTest::newRow("currency sign with other letters")
        << QStringLiteral("5 \u00A4 \u00A4A \u00A4\u00DE");
    QTest::newRow("non-Latin text") << QStringLiteral("\u2514x+y\u2518 \u03C0 Times New Roman");
}

void TestDataStringDictionary::roundTripsTextWithoutCodes()
{
    QFETCH(QString, text);
    const DataStringDictionary dictionary = dataStringDictionary();
    QString copy = text;
    // The first expansion must change nothing, as the text holds no codes; if it did, the final
    // comparison would fail.
    expandDataString(dictionary, copy);
    compressDataString(dictionary, copy);
    expandDataString(dictionary, copy);
    QCOMPARE(copy, text);
}

void TestDataStringDictionary::expandsExistingCodePairs()
{
    // The format has no escape: a code pair already in a text is taken as a code.
    QString text = QStringLiteral("price ") + code(2) + QStringLiteral(" each");
    expandDataString(dataStringDictionary(), text);
    QCOMPARE(text, QStringLiteral("price 1,0,0,0 each"));
}

QTEST_GUILESS_MAIN(TestDataStringDictionary)
#include "tst_datastringdictionary.moc"
