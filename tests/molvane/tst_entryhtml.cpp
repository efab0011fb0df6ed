/*
 * Checks the functions that take the entry box's HTML apart: finding an element, splitting a text
 * into elements, reading a style value, decoding entities and turning styles into fonts. Each test
 * function is fed by the function of the same name ending in _data, whose columns it fetches by
 * name and compares with the result of one call. The rows also fix what happens with incomplete
 * input, so they serve as the description of that behaviour. The screen resolution set in
 * initTestCase() is shared by the font tests, whose pixel sizes depend on it.
 */
#include "EntryHtml.h"

#include "ProcessValues.h"

#include <QTest>

// Qt Test pairs each slot with its _data slot by name and runs it once for each row, so renaming
// one of the two means renaming the other.
class TestEntryHtml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void elements_data();
    void elements();
    void splitting_data();
    void splitting();
    void styleValues_data();
    void styleValues();
    void entities_data();
    void entities();
    void bodyFonts_data();
    void bodyFonts();
    void spanFonts_data();
    void spanFonts();
    void spanFontsKeepTheStandardFont_data();
    void spanFontsKeepTheStandardFont();
};

void TestEntryHtml::initTestCase()
{
    // Fixes the conversion from pixels to points at 72 / 96, so the expected sizes do not depend
    // on the machine: 24px is 18pt and 16px is 12pt.
    setScreenDpi(96);
}

// The expected list always has three entries: the whole element, its content, and its attributes
// without the space after the tag name. QString comparison treats null and empty as equal, so the
// rows do not tell a missing part from an empty one.
void TestEntryHtml::elements_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("paragraph with attributes")
        << "x<p align=\"right\" style=\" margin:0px;\">ab</p>y"
        << "p" << 0
        << QStringList {"<p align=\"right\" style=\" margin:0px;\">ab</p>", "ab",
               "align=\"right\" style=\" margin:0px;\""};
    // Nesting is not counted. The search stops at the first closing tag, so the outer span loses
    // its "y</span>" and its content keeps an inner span that is never closed.
    QTest::newRow("the first closing tag ends a nested element")
        << "<span a><span b>x</span>y</span>"
        << "span" << 0 << QStringList {"<span a><span b>x</span>", "<span b>x", "a"};
    // The first span starts at index 0, so a search from 1 passes over it and finds the one at
    // index 16.
    QTest::newRow("search from an index")
        << "<span a>1</span><span b>2</span>"
        << "span" << 1 << QStringList {"<span b>2</span>", "2", "b"};
    // The line feed after the body tag belongs to the content and is not trimmed here;
    // splitHtmlElements() is what drops it.
    QTest::newRow("body of a document")
        << "<html><head></head><body style=\" font-size:9pt;\">\n<p x>t</p></body></html>"
        << "body" << 0
        << QStringList {"<body style=\" font-size:9pt;\">\n<p x>t</p></body>", "\n<p x>t</p>",
               "style=\" font-size:9pt;\""};
    QTest::newRow("missing") << "<p a>x</p>"
                             << "span" << 0 << QStringList {QString(), QString(), QString()};
    QTest::newRow("no attributes") << "<p>abc</p>"
                                   << "p" << 0 << QStringList {"<p>abc</p>", "abc", QString()};
    // Without a ">" the rest of the text counts as the opening tag: it becomes the attributes, and
    // the content is empty.
    QTest::newRow("opening tag without end")
        << "<span style=\"a\""
        << "span" << 0 << QStringList {"<span style=\"a\"", QString(), "style=\"a\""};
    // Without a closing tag the element and its content both run to the end of the text.
    QTest::newRow("element without closing tag")
        << "<p a>abc"
        << "p" << 0 << QStringList {"<p a>abc", "abc", "a"};
    // The opening tag ends at the first ">", which here is the one of the inner "</p>". That makes
    // "/p" the attributes, and the search for the closing tag starts only after it, so the content
    // is "x".
    QTest::newRow("closing tag inside the opening tag does not count")
        << "<p</p>x</p>"
        << "p" << 0 << QStringList {"<p</p>x</p>", "x", "/p"};
    // An index beyond the text gives the same three empty strings as a tag that is not there.
    QTest::newRow("index past the end")
        << "<p a>x</p>"
        << "p" << 99 << QStringList {QString(), QString(), QString()};
}

void TestEntryHtml::elements()
{
    QFETCH(QString, html);
    QFETCH(QString, tag);
    QFETCH(int, from);
    QFETCH(QStringList, expected);
    QCOMPARE(extractHtmlElement(html, tag, from), expected);
}

// The expected items are in text order, with elements and the bare text between them in one list,
// so a caller has to tell the two kinds apart itself.
void TestEntryHtml::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("expected");
    // Both line feeds vanish, the one before the first paragraph and the one between the two, so
    // no empty items appear between paragraphs.
    QTest::newRow("line feeds between paragraphs are dropped")
        << "\n<p a>one</p>\n<p b>two</p>"
        << "p" << QStringList {"<p a>one</p>", "<p b>two</p>"};
    QTest::newRow("stray text between paragraphs is an item")
        << "<p a>one</p>stray<p b>two</p>"
        << "p" << QStringList {"<p a>one</p>", "stray", "<p b>two</p>"};
    QTest::newRow("bare text around spans")
        << "lead<span a>x</span>mid<span b>y</span>tail"
        << "span" << QStringList {"lead", "<span a>x</span>", "mid", "<span b>y</span>", "tail"};
    QTest::newRow("a text without elements is one item") << "plain"
                                                         << "span" << QStringList {"plain"};
    // An empty text gives an empty list, not a list with one empty item.
    QTest::newRow("empty text") << ""
                                << "span" << QStringList {};
    // Bare text that begins with a line feed is dropped as a whole, so "plain" is lost here and
    // not only the line feed.
    QTest::newRow("text beginning with a line feed") << "\nplain"
                                                     << "span" << QStringList {};
    QTest::newRow("tag without attributes is not an element")
        << "<span>x</span>"
        << "span" << QStringList {"<span>x</span>"};
    // The unclosed span swallows everything after it, including the opening tag of the second
    // span, which gets no item of its own.
    QTest::newRow("element without closing tag runs to the end")
        << "a<span b>x<span c>y"
        << "span" << QStringList {"a", "<span b>x<span c>y"};
    // The first closing tag ends the outer span, and what is left over comes out as bare text with
    // its closing tag still in it.
    QTest::newRow("closing tags left over")
        << "<span a><span b>x</span>y</span>"
        << "span" << QStringList {"<span a><span b>x</span>", "y</span>"};
}

void TestEntryHtml::splitting()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QStringList, expected);
    QCOMPARE(splitHtmlElements(text, tag), expected);
}

// The key is passed with its colon, and the value is what stands between it and the next
// semicolon.
void TestEntryHtml::styleValues_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("expected");
    const QString qtStyle = QStringLiteral(" font-size:15pt; font-weight:700; color:#ff0000;");
    QTest::newRow("size") << qtStyle << "font-size:" << 0 << "15pt";
    QTest::newRow("colour") << qtStyle << "color:" << 0 << "#ff0000";
    QTest::newRow("missing key") << qtStyle << "font-style:" << 0 << "";
    // The semicolon is required: a value that runs to the end of the style counts as not found.
    QTest::newRow("missing semicolon") << " font-size:15pt"
                                       << "font-size:" << 0 << "";
    // "color:" also occurs inside "background-color:", and a plain text search would return
    // #00ff00 here.
    QTest::newRow("background colour is no text colour") << " background-color:#00ff00;"
                                                         << "color:" << 0 << "";
    // The search has to go on after the rejected match in "background-color:" and still find the
    // real key behind it.
    QTest::newRow("text colour after a background colour")
        << " background-color:#00ff00; color:#0000ff;"
        << "color:" << 0 << "#0000ff";
    // No character stands before the key here, so the check for a longer property name must also
    // cope with index 0.
    QTest::newRow("key at the start") << "color:red;"
                                      << "color:" << 0 << "red";
    // From index 1 the key at 0 is out of reach, and the next one starts at 14.
    QTest::newRow("from an index") << "color:red; x; color:blue;"
                                   << "color:" << 1 << "blue";
}

void TestEntryHtml::styleValues()
{
    QFETCH(QString, style);
    QFETCH(QString, key);
    QFETCH(int, from);
    QFETCH(QString, expected);
    QCOMPARE(cssValue(style, key, from), expected);
}

void TestEntryHtml::entities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only these four entities are decoded; the row with &nbsp; and &#160; shows that others pass
    // through unchanged.
    QTest::newRow("the four entities") << "&lt;a&gt; &amp; &quot;b&quot;"
                                       << "<a> & \"b\"";
    // What the entry box writes when the user types an entity: it stays what was typed.
    QTest::newRow("escaped less-than") << "&amp;lt;"
                                       << "&lt;";
    QTest::newRow("escaped greater-than") << "2A &amp;gt; B"
                                          << "2A &gt; B";
    // Each entity is decoded once and the result is not read again. Decoding &amp; before the
    // others would turn "&amp;lt;" into "&lt;" and then into "<", which is not what the user
    // typed.
    QTest::newRow("escaped ampersand") << "&amp;amp;"
                                       << "&amp;";
    QTest::newRow("other entities stay") << "&nbsp;&#160;"
                                         << "&nbsp;&#160;";
    QTest::newRow("lone ampersands") << "a & b &"
                                     << "a & b &";
    QTest::newRow("no entity") << "H2O"
                               << "H2O";
}

void TestEntryHtml::entities()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(decodeHtmlEntities(text), expected);
}

// The style column holds the whole attribute with its name and quotes, as extractHtmlElement()
// returns it for the body, whereas the span rows further down hold only the text between the
// quotes.
void TestEntryHtml::bodyFonts_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("as the entry box writes it")
        << "style=\" font-family:'Sans Serif'; font-size:9pt; font-weight:400; "
           "font-style:normal;\""
        << "Sans Serif" << 9.0 << false << false;
    QTest::newRow("pixels") << "style=\" font-family:'Times New Roman'; font-size:24px;\""
                            << "Times New Roman" << 18.0 << false << false;
    // Where a row names no family or no readable size, the expectation is taken from QFont() at
    // run time, because the default font differs between platforms.
    QTest::newRow("bold italic") << "style=\" font-size:12pt; font-weight:700; font-style:italic;\""
                                 << QFont().family() << 12.0 << true << true;
    // The unit must be read from the size itself: 16px is 12pt, and the "pt" of the later margin
    // must not make it 16pt.
    QTest::newRow("pixels before a later point value")
        << "style=\" font-size:16px; margin:3pt;\"" << QFont().family() << 12.0 << false << false;
    QTest::newRow("unreadable size keeps the default")
        << "style=\" font-size:large;\"" << QFont().family() << QFont().pointSizeF() << false
        << false;
    // Here the closing quote ends the value, not a semicolon. cssValue() finds nothing in such a
    // style, yet the body font must still get its 11 points.
    QTest::newRow("size without unit at the end")
        << "style=\"font-size:11pt\"" << QFont().family() << 11.0 << false << false;
    QTest::newRow("empty") << "" << QFont().family() << QFont().pointSizeF() << false << false;
}

void TestEntryHtml::bodyFonts()
{
    QFETCH(QString, style);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const WzFontColor font = bodyStyleFont(style);
    // family() returns the name that was requested, not the font the system picked, so the named
    // fonts need not be installed.
    QCOMPARE(font.font.family(), family);
    QCOMPARE(font.font.pointSizeF(), size);
    QCOMPARE(font.font.bold(), bold);
    QCOMPARE(font.font.italic(), italic);
    // No row sets a colour, so the body font is expected to be black throughout.
    QCOMPARE(font.color, QColor(Qt::black));
}

void TestEntryHtml::spanFonts_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<QColor>("color");
    // Must be the same colour that spanFonts() gives its base. It differs from black so that a
    // colour that was kept can be told from one that was reset.
    const QColor base(Qt::darkGreen);
    QTest::newRow("every property")
        << " font-family:'Times New Roman'; font-size:14pt; font-weight:700; "
           "font-style:italic; text-decoration: underline; color:#ff0000;"
        << "Times New Roman" << 14.0 << true << true << true << false << QColor(Qt::red);
    // "Arial" and 10 points in this and the following rows are what a default WzFontColor holds; a
    // property that the style does not set keeps its value from the base.
    QTest::newRow("pixels on a 96 dpi screen")
        << " font-size:24px;"
        << "Arial" << 18.0 << false << false << false << false << base;
    // One text-decoration value may carry several words, and each must set its own flag: underline
    // and line-through together give both.
    QTest::newRow("the entry box's decorations")
        << " font-style:italic; text-decoration: underline line-through;"
        << "Arial" << 10.0 << false << true << true << true << base;
    // Only the first name of the list is used, and its quotes are removed.
    QTest::newRow("first of several families")
        << " font-family:'Courier New','Arial';"
        << "Courier New" << 10.0 << false << false << false << false << base;
    QTest::newRow("normal weight and style")
        << " font-weight:400; font-style:normal;"
        << "Arial" << 10.0 << false << false << false << false << base;
    QTest::newRow("background colour leaves the colour")
        << " background-color:#00ff00;"
        << "Arial" << 10.0 << false << false << false << false << base;
    QTest::newRow("unreadable size keeps the size")
        << " font-size:large;"
        << "Arial" << 10.0 << false << false << false << false << base;
    // QFont does not accept a point size of zero or less, so such a value leaves the base size of
    // 10 in place.
    QTest::newRow("zero size keeps the size")
        << " font-size:0pt;"
        << "Arial" << 10.0 << false << false << false << false << base;
    // A size can be readable and still be refused: 99999999pt leaves the 10 points of the base,
    // just like the word "large".
    QTest::newRow("absurd size keeps the size")
        << " font-size:99999999pt;"
        << "Arial" << 10.0 << false << false << false << false << base;
    // The alpha of 1 means opaque, so the result must equal plain blue; QColor compares the alpha
    // channel as well.
    QTest::newRow("rgba colour") << " color:rgba(0,0,255,1);"
                                 << "Arial" << 10.0 << false << false << false << false
                                 << QColor(Qt::blue);
}

void TestEntryHtml::spanFonts()
{
    QFETCH(QString, style);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(QColor, color);
    WzFontColor base;
    base.color = Qt::darkGreen;
    // Both keep flags are false, so the family and size of the style take effect; the flags have
    // their own test below.
    const WzFontColor font = spanStyleFont(style, base, false, false);
    QCOMPARE(font.font.family(), family);
    QCOMPARE(font.font.pointSizeF(), size);
    QCOMPARE(font.font.bold(), bold);
    QCOMPARE(font.font.italic(), italic);
    QCOMPARE(font.font.underline(), underline);
    QCOMPARE(font.font.strikeOut(), strikeOut);
    QCOMPARE(font.color, color);
}

// The style is the same in all rows, Times New Roman at 14 points, and the base is Arial at 10, so
// each expected value shows which of the two won.
void TestEntryHtml::spanFontsKeepTheStandardFont_data()
{
    QTest::addColumn<bool>("keepFamily");
    QTest::addColumn<bool>("keepSize");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::newRow("neither") << false << false << "Times New Roman" << 14.0;
    QTest::newRow("family") << true << false << "Arial" << 14.0;
    // The size is kept only together with the family.
    QTest::newRow("size alone") << false << true << "Times New Roman" << 14.0;
    QTest::newRow("both") << true << true << "Arial" << 10.0;
}

void TestEntryHtml::spanFontsKeepTheStandardFont()
{
    QFETCH(bool, keepFamily);
    QFETCH(bool, keepSize);
    QFETCH(QString, family);
    QFETCH(double, size);
    const WzFontColor font
        = spanStyleFont(QStringLiteral(" font-family:'Times New Roman'; font-size:14pt;"),
            WzFontColor(), keepFamily, keepSize);
    QCOMPARE(font.font.family(), family);
    QCOMPARE(font.font.pointSizeF(), size);
}

// Fonts need a GUI application object, which QTEST_MAIN creates when the Gui module is linked. The
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestEntryHtml)
#include "tst_entryhtml.moc"
