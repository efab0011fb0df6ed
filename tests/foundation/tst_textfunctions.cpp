/*
 * Checks helpers that search, strip, compare and rewrite text, and a few that supply colours and a
 * font. Several work as a chain: quoted strings and text runs are taken out and replaced by a
 * placeholder, and later the runs are put back, matched from the end of both the text and the
 * list. Many helpers change their argument in place, so the slots check the return value and the
 * changed text separately. Where a slot has the same name as the function it checks, the call
 * needs the leading :: because the member would hide the global function.
 */
#include "TextFunctions.h"
#include "CpuTimer.h"

#include <QTest>

// Rows write the engine's markers as box-drawing characters: └ ┘ run, ┌ ┐ light corners,
// ┍ ┑ heavy corners, ╒ ╕ double corners, ├ ┤ substituted value; § is the placeholder.

class TestTextFunctions : public QObject
{
    Q_OBJECT
private slots:
    void findMatching_data();
    void findMatching();
    void characterSets();
    void capitalizeWords_data();
    void capitalizeWords();
    void textBetweenAndTags_data();
    void textBetweenAndTags();
    void replaceInRangeFromEnd_data();
    void replaceInRangeFromEnd();
    void editDistance_data();
    void editDistance();
    void nameDistance_data();
    void nameDistance();
    void nameDistanceOfLongTextsIsQuick();
    void scaleRect();
    void removeEngineMarkers();
    void extractQuotedStrings_data();
    void extractQuotedStrings();
    void substituteRunsFromList_data();
    void substituteRunsFromList();
    void quotedStringsRoundTrip();
    void joinWithMarker_data();
    void joinWithMarker();
    void tidyQuotedRunMarkers_data();
    void tidyQuotedRunMarkers();
    void longInputsAreQuick_data();
    void longInputsAreQuick();
    void bracketUnlessWrapped_data();
    void bracketUnlessWrapped();
    void colorFromCssText_data();
    void colorFromCssText();
    void fixedColoursAndFont();
};

void TestTextFunctions::findMatching_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    // The parenthesis at index 3 lies between the quotes at 2 and 4, so it does not count and the
    // partner is the one at 6.
    QTest::newRow("close inside quotes skipped") << "("
                                                 << "(a\")\"b)" << 0 << 6;
    // Depth is counted: the one at index 3 closes the inner pair opened at 1, leaving 5 for the
    // outer pair.
    QTest::newRow("nested parentheses") << "("
                                        << "((a)b)" << 0 << 5;
    QTest::newRow("inner pair") << "("
                                << "((a)b)" << 1 << 3;
    QTest::newRow("unclosed brace") << "{"
                                    << "{a" << 0 << -1;
    // When the start is not on an opening character, the start itself is returned. A result equal
    // to the start therefore means that nothing was matched, unlike -1, which means that no
    // partner was found.
    QTest::newRow("start not on brace") << "{"
                                        << "x{a}" << 0 << 0;
    // A negative start also comes back as it is, here -2, while a start past the end gives -1. A
    // caller that tests only for -1 would miss the first case.
    QTest::newRow("negative start returned") << "("
                                             << "()" << -2 << -2;
    QTest::newRow("start past the end") << "("
                                        << "()" << 5 << -1;
    QTest::newRow("square brackets") << "["
                                     << "[[x]]" << 1 << 3;
    QTest::newRow("light corners nest") << "┌"
                                        << "┌a┌b┐┐" << 0 << 5;
    QTest::newRow("heavy corners") << "┍"
                                   << "┍x┑" << 0 << 2;
    // The single closing corner belongs to the inner opening one, so the outer one stays open.
    QTest::newRow("double corners unclosed") << "╒"
                                             << "╒╒╕" << 0 << -1;
    QTest::newRow("empty text") << "("
                                << "" << 0 << -1;
}

void TestTextFunctions::findMatching()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, expected);
    // No row expects -99, so a kind that matches no branch fails the comparison.
    int found = -99;
    if (kind == "(")
        found = findMatchingParenthesis(text, start);
    else if (kind == "{")
        found = findMatchingBrace(text, start);
    else if (kind == "[")
        found = findMatchingSquareBracket(text, start);
    else if (kind == "┌")
        found = findMatchingLightCorner(text, start);
    else if (kind == "┍")
        found = findMatchingHeavyCorner(text, start);
    else if (kind == "╒")
        found = findMatchingDoubleCorner(text, start);
    QCOMPARE(found, expected);
}

void TestTextFunctions::characterSets()
{
    // Stops at the first character outside the set, so the 4 after the letters goes too.
    // keepOnlyChars() below instead collects matching characters from the whole text.
    QString text = "123abc4";
    keepLeadingChars(text, "0123456789");
    QCOMPARE(text, QString("123"));
    text = "a1b2c";
    keepOnlyChars(text, "12");
    QCOMPARE(text, QString("12"));
    // Characters of the set are removed from the end in any mixture and order, until one outside
    // the set is met.
    text = "x.,.";
    chopTrailingCharsOf(text, ".,");
    QCOMPARE(text, QString("x"));
    text = "1000";
    chopTrailingChar(text, '0');
    QCOMPARE(text, QString("1"));
    // The whole text may be removed. QString treats null and empty as equal, so the comparison
    // holds for either.
    text = "000";
    chopTrailingChar(text, '0');
    QCOMPARE(text, QString());

    // An empty text counts as consisting of the character, so callers that need at least one must
    // check for that themselves.
    QVERIFY(consistsOfChar("", '\t'));
    QVERIFY(consistsOfChar("\t\t", '\t'));
    QVERIFY(!consistsOfChar("\t ", '\t'));

    QVERIFY(charInList('5', "1234567890"));
    QVERIFY(!charInList('a', "1234567890"));
    // In UTF-8 each Greek letter takes two bytes, so the narrow list has to be decoded before
    // characters are compared. The next line passes the same list as UTF-16.
    QVERIFY(charInList(QChar(0x3B2), "αβγ"));
    QVERIFY(charInList(QChar(0x3B2), u"αβγ"));
    // The view is three characters long, yet the b is not found: a null character ends the list.
    // In the same way, a null character is not found in an empty list.
    QVERIFY(!charInList('b', QStringView(u"a\0b", 3)));
    QVERIFY(!charInList(QChar(), ""));

    // The accepted range includes both 0x0386 and 0x03E2; 0x03E3 is the first code point beyond
    // it.
    QVERIFY(isGreekChar(QChar(0x0386)));
    QVERIFY(isGreekChar(QChar(0x03E2)));
    QVERIFY(!isGreekChar(QChar(0x03E3)));
    QVERIFY(!isGreekChar('a'));

    QVERIFY(isLowerCaseLetters("abc"));
    // As with consistsOfChar(), an empty text passes.
    QVERIFY(isLowerCaseLetters(""));
    QVERIFY(!isLowerCaseLetters("aBc"));
    // An accented letter is rejected although Unicode classes it as lower case.
    QVERIFY(!isLowerCaseLetters("é"));
    QVERIFY(isUpperCaseLetters("XYZ"));
    QVERIFY(!isUpperCaseLetters("XY1"));
}

void TestTextFunctions::capitalizeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("everyWord");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every word") << "two words" << true << "Two Words";
    QTest::newRow("first word only") << "two words" << false << "Two words";
    QTest::newRow("empty") << "" << true << "";
    // A word starts after a blank as well as at the start of the text, so a leading blank does not
    // stop the first word from being capitalized.
    QTest::newRow("leading blank") << " lead on" << true << " Lead On";
    // Neither the hyphen nor the tab starts a new word, so only the first letter changes.
    QTest::newRow("only blank counts") << "a-b\tc" << true << "A-b\tc";
}

void TestTextFunctions::capitalizeWords()
{
    QFETCH(QString, text);
    QFETCH(bool, everyWord);
    QFETCH(QString, expected);
    QCOMPARE(::capitalizeWords(text, everyWord), expected);
}

void TestTextFunctions::textBetweenAndTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("withoutTag");

    // The first end marker, at index 0, lies before the start marker at index 2, and the result is
    // empty although another end marker follows. The text also contains no ">", so there is no tag
    // to remove.
    QTest::newRow("end before start") << "]a[b]"
                                      << "["
                                      << "]"
                                      << ""
                                      << "]a[b]";
    // Only the opening tag is removed; the closing tag stays.
    QTest::newRow("tags") << "<b>x</b>"
                          << "<b>"
                          << "</b>"
                          << "x"
                          << "x</b>";
    // The two functions differ here: without an end there is nothing between, but the tag itself
    // is complete and is still removed.
    QTest::newRow("missing end") << "<b>x"
                                 << "<b>"
                                 << "</b>"
                                 << ""
                                 << "x";
    QTest::newRow("missing start") << "x</b>"
                                   << "<b>"
                                   << "</b>"
                                   << ""
                                   << "x</b>";
    // The start text is only the beginning of the tag; removal goes on through the next ">" and so
    // takes the attributes too.
    QTest::newRow("tag with attributes") << "a<span style=\"x\">b"
                                         << "<span"
                                         << "b"
                                         << " style=\"x\">"
                                         << "ab";
    // With no ">" to end the tag, the text stays as it was.
    QTest::newRow("tag never closed") << "a<span b"
                                      << "<span"
                                      << "b"
                                      << " "
                                      << "a<span b";
}

void TestTextFunctions::textBetweenAndTags()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, between);
    QFETCH(QString, withoutTag);
    // This has to come first, because the removal below changes the text.
    QCOMPARE(textBetween(text, start, end), between);
    removeTagAt(text, start);
    QCOMPARE(text, withoutTag);
}

void TestTextFunctions::replaceInRangeFromEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole text") << "a+b+c" << 0 << 5 << "a-b-c";
    // The plus signs are at 1 and 3. The end of the range is exclusive, so with 3 as the end only
    // the first one is replaced.
    QTest::newRow("range end excludes") << "a+b+c" << 0 << 3 << "a-b+c";
    QTest::newRow("range start excludes") << "a+b+c" << 2 << 5 << "a+b-c";
    QTest::newRow("range clamped to text") << "x+y" << -5 << 99 << "x-y";
    QTest::newRow("range too short") << "a+b" << 2 << 2 << "a+b";
}

void TestTextFunctions::replaceInRangeFromEnd()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    ::replaceInRangeFromEnd(text, "+", "-", from, to);
    QCOMPARE(text, expected);
    // A longer replacement must not disturb occurrences still to come.
    QString grow = "1+2+3";
    ::replaceInRangeFromEnd(grow, "+", " plus ", 0, 5);
    // Working from the end keeps earlier positions valid: the plus at 3 is replaced first, and the
    // one at 1 has not moved.
    QCOMPARE(grow, QString("1 plus 2 plus 3"));
    // An empty search text would match at every position, so it must leave the text alone.
    QString untouched = "abc";
    ::replaceInRangeFromEnd(untouched, "", "x", 0, 3);
    QCOMPARE(untouched, QString("abc"));
}

void TestTextFunctions::editDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("distance");
    // Three edits: k to s, e to i, and g added at the end.
    QTest::newRow("classic") << "kitten"
                             << "sitting" << 3;
    QTest::newRow("from empty") << ""
                                << "abc" << 3;
    QTest::newRow("same") << "abc"
                          << "abc" << 0;
    // Deleting the f and adding an n takes two edits, while comparing letter by letter would count
    // four differences.
    QTest::newRow("shift") << "flaw"
                           << "lawn" << 2;
    QTest::newRow("all different") << "abcd"
                                   << "wxyz" << 4;
}

void TestTextFunctions::editDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, distance);
    QCOMPARE(::editDistance(a, b), distance);
    // The distance must not depend on the order of the arguments.
    QCOMPARE(::editDistance(b, a), distance);
}

void TestTextFunctions::nameDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("close");
    // Dropping the dot is not enough here: turning "Saint" into "St" takes three deletions, and
    // three edits are already too many. The two spellings have to be treated as the same word.
    QTest::newRow("saint and st") << "Saint Kilda"
                                  << "St. Kilda" << true;
    QTest::newRow("case and punctuation ignored") << "o'brien"
                                                  << "OBRIEN" << true;
    QTest::newRow("two edits") << "Smith"
                               << "Smyth" << true;
    // Three insertions are one more than is accepted as close.
    QTest::newRow("three edits") << "abc"
                                 << "abcdef" << false;
    QTest::newRow("different names") << "Smith"
                                     << "Jones" << false;
    QTest::newRow("both empty") << ""
                                << "" << true;
}

void TestTextFunctions::nameDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, close);
    QCOMPARE(::nameDistance(a, b), close);
    QCOMPARE(::nameDistance(b, a), close);
}

void TestTextFunctions::nameDistanceOfLongTextsIsQuick()
{
    // A full distance table for two texts of 200000 characters would need about 4 * 10^10 cells,
    // so the comparison has to limit its work to what the small threshold requires.
    const QString name(200000, QLatin1Char('A'));
    CpuTimer timer;
    timer.start();
    // Two added letters are exactly at the limit and still count as close. The next line adds
    // three, spread over both ends, which is too many.
    QVERIFY(::nameDistance(name, name + "BC"));
    QVERIFY(!::nameDistance(name, "B" + name + "CD"));
    QVERIFY(timer.elapsed() < 5000);
}

void TestTextFunctions::scaleRect()
{
    // The position is scaled along with the size, so the rectangle also moves away from the
    // origin.
    QRectF rect(1, 2, 3, 4);
    ::scaleRect(rect, 2.0);
    QCOMPARE(rect, QRectF(2, 4, 6, 8));
}

void TestTextFunctions::removeEngineMarkers()
{
    // Markers go but their contents and the blanks stay. The character U+2024 is dropped as well,
    // and the escaped angle brackets become plain ones.
    QString text = "├a┤ └b┘┌c┐┍d┑╒e╕\u2024 &lt;f&gt;";
    ::removeEngineMarkers(text);
    QCOMPARE(text, QString("a bcde <f>"));
}

void TestTextFunctions::extractQuotedStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<QString>("remaining");

    // The strings found in quotes are listed twice, whereas runs between markers are listed once,
    // as the row "text run" shows. The size of the list is therefore not the number of
    // placeholders.
    QTest::newRow("one quoted string twice listed") << "a\"b\"c" << QStringList {"b", "b"} << "a§c";
    QTest::newRow("no quotes") << "abc" << QStringList {} << "abc";
    QTest::newRow("text run") << "x└y┘z" << QStringList {"y"} << "x§z";
    // The run markers inside the quotes are stripped from the returned string, and the quoted part
    // leaves one placeholder, not two.
    QTest::newRow("run markers cleaned inside quotes")
        << "\"a└b┘\"" << QStringList {"ab", "ab"} << "§";
    // A missing closing quote is no error: everything up to the end of the text becomes the
    // string.
    QTest::newRow("unclosed quote takes the rest") << "a\"bc" << QStringList {"bc", "bc"} << "a§";
    // The list is repeated as a whole, x, y, x, y, not item by item. Its last entries are thus in
    // text order, which is what filling from the end needs.
    QTest::newRow("two strings") << "\"x\"+\"y\"" << QStringList {"x", "y", "x", "y"} << "§+§";
    QTest::newRow("empty quotes") << "f(\"\")" << QStringList {"", ""} << "f(§)";
    QTest::newRow("lone quote") << "\"" << QStringList {"", ""} << "§";
}

void TestTextFunctions::extractQuotedStrings()
{
    QFETCH(QString, text);
    QFETCH(QStringList, strings);
    QFETCH(QString, remaining);
    // The extraction happens while this line is evaluated, so the text can be checked only
    // afterwards.
    QCOMPARE(::extractQuotedStrings(text), strings);
    QCOMPARE(text, remaining);
}

void TestTextFunctions::substituteRunsFromList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paired from the end") << "§+§" << QStringList {"x", "y"} << "└x┘+└y┘";
    // The only run goes to the last placeholder; the earlier one stays unfilled.
    QTest::newRow("runs used up first") << "§+§" << QStringList {"y"} << "§+└y┘";
    // Surplus entries at the front of the list are ignored, which is what makes the doubled list
    // of quoted strings harmless.
    QTest::newRow("placeholders used up first") << "§" << QStringList {"x", "y"} << "└y┘";
    QTest::newRow("no placeholder") << "a" << QStringList {"x"} << "a";
    QTest::newRow("placeholder inside a run stays")
        << "§+§" << QStringList {"p§", "q"} << "└p§┘+└q┘";
}

void TestTextFunctions::substituteRunsFromList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QFETCH(QString, expected);
    ::substituteRunsFromList(text, runs, QChar(0x00A7));
    QCOMPARE(text, expected);
}

void TestTextFunctions::quotedStringsRoundTrip()
{
    // Mixes both kinds of string. Filling from the end gives "c" to the last placeholder and "ab"
    // to the one before it, and the quoted string comes back between run markers instead of
    // quotes.
    QString text = "2*\"ab\"+└c┘";
    const QStringList strings = ::extractQuotedStrings(text);
    QCOMPARE(text, QString("2*§+§"));
    ::substituteRunsFromList(text, strings, QChar(0x00A7));
    QCOMPARE(text, QString("2*└ab┘+└c┘"));
}

void TestTextFunctions::joinWithMarker_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QStringList>("expected");
    // All items draw on one list of runs: the placeholder in the first item takes x and the one in
    // the third takes y, while the item without a placeholder uses none.
    QTest::newRow("runs across items") << QStringList {"§", "a", "§b"} << QStringList {"x", "y"}
                                       << QStringList {"└x┘", "a", "└y┘b"};
    QTest::newRow("empty items kept")
        << QStringList {"", ""} << QStringList {} << QStringList {"", ""};
    // An empty list must not turn into a list with one empty item.
    QTest::newRow("empty list stays empty")
        << QStringList {} << QStringList {"x"} << QStringList {};
}

void TestTextFunctions::joinWithMarker()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, runs);
    QFETCH(QStringList, expected);
    ::joinWithMarker(list, runs);
    QCOMPARE(list, expected);
}

void TestTextFunctions::tidyQuotedRunMarkers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Markers that sit directly inside escaped quotes are redundant and are dropped; the quotes
    // themselves stay.
    QTest::newRow("quoted run") << "&quot;└abc┘&quot;"
                                << "&quot;abc&quot;";
    QTest::newRow("two quoted runs") << "&quot;└a┘&quot;+&quot;└b┘&quot;"
                                     << "&quot;a&quot;+&quot;b&quot;";
    // Only the outer pair is kept, so runs are never left nested once they are properly closed.
    QTest::newRow("nested run flattened") << "└a└b┘c┘"
                                          << "└abc┘";
    QTest::newRow("plain run kept") << "└ab┘"
                                    << "└ab┘";
    // The marker and quote pairs occur here in the wrong order, so they do not enclose a run and
    // nothing is changed.
    QTest::newRow("closing pair first") << "┘&quot; x &quot;└"
                                        << "┘&quot; x &quot;└";
    // Without closing markers there is no run to flatten, and both opening markers remain.
    QTest::newRow("unclosed run") << "└a└b"
                                  << "└a└b";
}

void TestTextFunctions::tidyQuotedRunMarkers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ::tidyQuotedRunMarkers(text);
    QCOMPARE(text, expected);
}

// Texts full of quotes, placeholders, run markers or replacements once took time that grew with the
// square of their length.
void TestTextFunctions::longInputsAreQuick_data()
{
    // The last column is the expected size of the extracted list; only the "extract" operation
    // reads it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("strings");

    constexpr int n = 100000;
    const auto times = [](const char *piece) { return QString(piece).repeated(n); };
    // Quoted strings are listed twice, hence 2 * n entries; the runs in the next row give n.
    QTest::newRow("many quoted strings") << times("\"ab\"c") << "extract" << times("§c") << 2 * n;
    QTest::newRow("many text runs") << times("└ab┘c") << "extract" << times("§c") << n;
    QTest::newRow("many quoted runs")
        << times("&quot;└x┘&quot;") << "tidy" << times("&quot;x&quot;") << 0;
    QTest::newRow("many unclosed runs") << times("└") << "tidy" << times("└") << 0;
    QTest::newRow("many placeholders filled")
        << times("§+") << "substitute" << times("└abc┘+") << 0;
    // The text grows from 100000 to 200000 characters, so shifting the rest of it at every
    // replacement would be costly.
    QTest::newRow("many replacements") << times("a") << "replace" << times("bb") << 0;
    // 100000 opening markers are nested inside each other, so one level of recursion per marker
    // could exhaust the stack. All pairs but the outermost disappear.
    QTest::newRow("many runs nested in one") << times("└x") + times("┘") << "tidy"
                                             << "└" + times("x") + "┘" << 0;
}

void TestTextFunctions::longInputsAreQuick()
{
    QFETCH(QString, text);
    QFETCH(QString, operation);
    QFETCH(QString, expected);
    QFETCH(int, strings);

    CpuTimer timer;
    timer.start();
    if (operation == "extract")
        QCOMPARE(::extractQuotedStrings(text).size(), strings);
    else if (operation == "replace")
        ::replaceInRangeFromEnd(text, "a", "bb", 0, int(text.size()));
    else if (operation == "substitute")
        ::substituteRunsFromList(
            text, QStringList(text.count(QChar(0x00A7)), "abc"), QChar(0x00A7));
    else
        ::tidyQuotedRunMarkers(text);
    // Work that grows with the square of 100000 pieces would be in the order of 10^10 steps. The
    // time is read before the long texts are compared, so that comparison is not counted.
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(text, expected);
}

void TestTextFunctions::bracketUnlessWrapped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The text begins and ends with brackets, but they are not partners: the one at 0 closes at 2,
    // not at the last index, 6. Looking only at the first and last characters would leave the sum
    // unwrapped.
    QTest::newRow("two groups get wrapped") << "(a)+(b)"
                                            << "((a)+(b))";
    QTest::newRow("one group stays") << "(a+b)"
                                     << "(a+b)";
    // Here the partner of the first bracket is the last character, so no second pair is added.
    QTest::newRow("nested single group stays") << "((a)+(b))"
                                               << "((a)+(b))";
    QTest::newRow("plain text wrapped") << "a+b"
                                        << "(a+b)";
    // An opening bracket without a partner does not count as wrapping; the new pair goes round the
    // text as it is.
    QTest::newRow("unclosed open wrapped") << "(a"
                                           << "((a)";
    // A leading dollar sign exempts the text even though it contains a sum.
    QTest::newRow("dollar left alone") << "$x+1"
                                       << "$x+1";
    QTest::newRow("substituted value left alone") << "├3┤"
                                                  << "├3┤";
    // Empty input gives an empty pair of brackets, not an empty text.
    QTest::newRow("empty") << ""
                           << "()";
}

void TestTextFunctions::bracketUnlessWrapped()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::bracketUnlessWrapped(text, '(', ')'), expected);
}

void TestTextFunctions::colorFromCssText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("name") << "red" << QColor(255, 0, 0);
    QTest::newRow("hash value") << "#00ff00" << QColor(0, 255, 0);
    QTest::newRow("rgba half opacity") << "rgba(255,0,0,0.5)" << QColor::fromRgbF(1, 0, 0, 0.5);
    QTest::newRow("rgba with blanks") << "rgba(0, 0, 255, 1)" << QColor(0, 0, 255);
    // Black is the fallback for text that cannot be read, so from the result alone a caller cannot
    // tell a failure from a real black.
    QTest::newRow("three components") << "rgba(1,2,3)" << QColor(Qt::black);
    QTest::newRow("unreadable component") << "rgba(x,0,0,1)" << QColor(Qt::black);
    // A component above 255 rejects the whole colour; it is not clamped to 255.
    QTest::newRow("component out of range") << "rgba(300,0,0,1)" << QColor(Qt::black);
    QTest::newRow("nonsense") << "nonsense" << QColor(Qt::black);
    QTest::newRow("empty") << "" << QColor(Qt::black);
}

void TestTextFunctions::colorFromCssText()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    const QColor color = ::colorFromCssText(text);
    // Needed besides the comparison below: an invalid QColor also reports opaque black from
    // rgba(), so the fallback rows would pass without this check.
    QVERIFY(color.isValid());
    QCOMPARE(color.rgba(), expected.rgba());
}

void TestTextFunctions::fixedColoursAndFont()
{
    const QColor faint = faintMarkerColor();
    // QColor stores its components as 16-bit integers, so 0.05 does not come back exactly;
    // rounding to whole percents absorbs the difference.
    QCOMPARE(qRound(faint.redF() * 100), 5);
    QCOMPARE(faint.greenF(), 1.0f);
    QCOMPARE(faint.blueF(), 1.0f);
    QCOMPARE(qRound(faint.alphaF() * 100), 2);
    QCOMPARE(transparentColor().rgba(), qRgba(0, 0, 0, 0));
    QCOMPARE(opaqueWhiteColor().rgba(), qRgba(255, 255, 255, 255));
    const QFont font = defaultFont(14);
    // family() returns the requested name, so this holds even where the font is not installed.
    QCOMPARE(font.family(), QString("Times New Roman"));
    QCOMPARE(font.pointSize(), 14);
    QVERIFY(!font.italic());
}

QTEST_GUILESS_MAIN(TestTextFunctions)
#include "tst_textfunctions.moc"
