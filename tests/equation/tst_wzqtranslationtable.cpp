/*
 * Checks how addTranslations turns a separated list into table entries, and how the table limits
 * its count and orders itself. The data rows give a list as text; the test fills a fresh table
 * from it and compares the whole content as one line, so a wrong order, a lost entry or a wrong
 * replacement shows up in the same comparison. The index addTranslations returns is checked
 * against the table's count, since it must name the last counted entry.
 */
#include "WzQTranslationTable.h"

#include "WzQTokenKind.h"

#include <QTest>

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name with "_data" added. countStopsBelowCapacity has no such partner and runs once.
class TestWzQTranslationTable : public QObject
{
    Q_OBJECT
private slots:
    void addPairs_data();
    void addPairs();
    void addSingleWords_data();
    void addSingleWords();
    void countStopsBelowCapacity();
    void sortLongestFirst_data();
    void sortLongestFirst();
};

namespace {

// Entries as "word=replacement" joined by "|".
QString entries(const WzQTranslationTable &table)
{
    QStringList out;
    for (int i = 0; i < table.count(); ++i)
        out << table.entry(i).word + "=" + table.entry(i).replacement;
    return out.join('|');
}

} // namespace

void TestWzQTranslationTable::addPairs_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    // A whole number as value is a decimal Unicode code: 960 is U+03C0, π, and 952 is U+03B8, θ.
    QTest::newRow("two pairs") << "pi,960,th,952" << QChar(',') << QString::fromUtf8("pi=π|th=θ");
    QTest::newRow("letter value stays text") << "tri,D" << QChar(',') << "tri=D";
    QTest::newRow("code above the Latin range")
        << "el,8467" << QChar(',') << QString::fromUtf8("el=ℓ");
    QTest::newRow("Angstrom code")
        << "ang,197,xx,x2" << QChar(',') << QString::fromUtf8("ang=Å|xx=x2");
    // 9999 depends on its place: before the last pair it becomes "//", but in the last pair it is
    // an ordinary code, U+270F.
    QTest::newRow("9999 before the last pair")
        << "a,9999,b,960" << QChar(',') << QString::fromUtf8("a=//|b=π");
    QTest::newRow("9999 as the last pair")
        << "b,960,a,9999" << QChar(',') << QString::fromUtf8("b=π|a=\u270F");
    // 70000 is above 65535, the highest code one QChar holds, so its digits stay text, while 99 in
    // the next pair still becomes "c".
    QTest::newRow("code out of range") << "big,70000,c,99" << QChar(',') << "big=70000|c=c";
    QTest::newRow("code zero stays text") << "z,0,c,99" << QChar(',') << "z=0|c=c";
    QTest::newRow("decimal value in the last pair stays text")
        << "pv7,3.1415927" << QChar(',') << "pv7=3.1415927";
    QTest::newRow("number word in the last pair stays text") << "c,p" << QChar(',') << "c=p";
    QTest::newRow("odd item count") << "a,b,c" << QChar(',') << "a=b|c=";
    // The empty piece after the final separator starts no new pair, yet a wholly empty list, two
    // rows on, gives one entry with both parts empty.
    QTest::newRow("trailing separator") << "a,66," << QChar(',') << "a=B";
    QTest::newRow("no separator") << "word" << QChar(',') << "word=";
    QTest::newRow("empty list") << "" << QChar(',') << "=";
    QTest::newRow("word with a trailing space")
        << "<- ,8592" << QChar(',') << QString::fromUtf8("<- =←");
    QTest::newRow("macros") << "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%"
                            << QChar('%')
                            << "qf=x=(-b+-sr(b2-4ac))/2a|pv7=3.1415927|pv20=3.14159265358979323846";
}

void TestWzQTranslationTable::addPairs()
{
    QFETCH(QString, list);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    WzQTranslationTable table;
    const int last = addTranslations(table, list, TK_GREEK, true, separator);
    QCOMPARE(entries(table), expected);
    QCOMPARE(last, table.count() - 1);
    for (int i = 0; i < table.count(); ++i)
        QCOMPARE(tokenKindName(table.entry(i).kind), tokenKindName(TK_GREEK));
}

void TestWzQTranslationTable::addSingleWords_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");
    QTest::newRow("words") << "cm,km,mm"
                           << "cm=|km=|mm=";
    // Without pairs an empty piece is a word of its own, so "a,,b," gives four entries, the
    // trailing one included.
    QTest::newRow("empty pieces count") << "a,,b,"
                                        << "a=|=|b=|=";
    QTest::newRow("empty list") << ""
                                << "=";
    QTest::newRow("one word") << "int"
                              << "int=";
}

void TestWzQTranslationTable::addSingleWords()
{
    QFETCH(QString, list);
    QFETCH(QString, expected);
    WzQTranslationTable table;
    // This earlier entry shows that a second call appends to the table and leaves the kind of
    // existing entries alone.
    addTranslations(table, "first", TK_UNIT, false, ',');
    const int last = addTranslations(table, list, TK_FUNCTION, false, ',');
    QCOMPARE(entries(table), "first=|" + expected);
    QCOMPARE(last, table.count() - 1);
    QCOMPARE(tokenKindName(table.entry(0).kind), tokenKindName(TK_UNIT));
    QCOMPARE(tokenKindName(table.entry(table.count() - 1).kind), tokenKindName(TK_FUNCTION));
}

void TestWzQTranslationTable::countStopsBelowCapacity()
{
    QStringList words;
    for (int i = 0; i < 700; ++i)
        words << QString("w%1").arg(i);
    WzQTranslationTable table;
    // Of 700 words 599 are counted, at indexes 0 to 598, and the return value is the last counted
    // index rather than 699.
    QCOMPARE(addTranslations(table, words.join(','), TK_UNIT, false, ','), 598);
    QCOMPARE(table.count(), 599);
    QCOMPARE(table.entry(598).word, QString("w598"));
    // Every word past the 599th lands in the last slot, which is never counted.
    QCOMPARE(table.entry(599).word, QString("w699"));
    QCOMPARE(table.entry(600).word, QString());
    table.clear();
    QCOMPARE(table.count(), 0);
}

void TestWzQTranslationTable::sortLongestFirst_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("expected");
    QTest::newRow("longer word first") << "arc,arcunder"
                                       << "arcunder=|arc=";
    // Words of equal length come out in reverse order of adding, so a stable sort by length alone
    // would fail here.
    QTest::newRow("equal lengths: later first") << "ab,cd,ef"
                                                << "ef=|cd=|ab=";
    QTest::newRow("mixed") << "a,bbb,cc,dd,eee"
                           << "eee=|bbb=|dd=|cc=|a=";
    QTest::newRow("table keywords") << "table,tablec,grid,gridc"
                                    << "tablec=|gridc=|table=|grid=";
    QTest::newRow("one entry") << "x"
                               << "x=";
}

void TestWzQTranslationTable::sortLongestFirst()
{
    QFETCH(QString, words);
    QFETCH(QString, expected);
    WzQTranslationTable table;
    addTranslations(table, words, TK_UNIT, false, ',');
    table.sortLongestFirst();
    QCOMPARE(entries(table), expected);
}

QTEST_GUILESS_MAIN(TestWzQTranslationTable)
#include "tst_wzqtranslationtable.moc"
