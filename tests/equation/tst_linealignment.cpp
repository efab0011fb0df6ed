/*
 * Checks how alignEquationLines brings the relation signs of several equation lines to the same
 * position by inserting spacer tokens. The lines are built by hand from short texts with fixed
 * token widths, so neither a parser nor a font decides the numbers. Results are read back in two
 * ways: as text that shows each spacer with its number, and as the position where a token starts.
 * A spacer holds its shift in number and gets a width only when measured, which positionOf does on
 * its way along the line.
 */
#include "LineAlignment.h"
#include "Quenra.h"
#include "WzQLineSet.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

class TestLineAlignment : public QObject
{
    Q_OBJECT
private slots:
    void alignsRelationSigns_data();
    void alignsRelationSigns();
    void secondRunStartsFromUnshiftedLines();
    void linesLeftAloneStillRemeasure_data();
    void linesLeftAloneStillRemeasure();
    void singleLineIsUnchanged();
    void deltaMarkerMeasure();
};

namespace {

// A line is written as tokens separated by blanks, each "text:width"; "_" is a space and a
// relation is written as itself ("=", ">", "<", or a spaced symbol such as "≥").
struct Lines
{
    // Owns the lines; set holds raw pointers to the same objects, so it is usable only while this
    // vector lives. Being declared first, the vector is destroyed after set.
    std::vector<std::unique_ptr<Quenra>> equations;
    WzQLineSet set;
};

void addLine(Lines &lines, const QString &lineText, double measuredWidth)
{
    auto equation = std::make_unique<Quenra>();
    for (const QString &item : lineText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString text = item.section(QLatin1Char(':'), 0, 0);
        // Digits, letters and + all stay variables, because the expected results depend only on
        // which tokens are spaces and which are relations.
        int kind = TK_VARIABLE;
        if (text == QLatin1String("_"))
            kind = TK_SPACE;
        else if (text == QLatin1String("="))
            kind = TK_EQUAL;
        else if (text == QLatin1String(">"))
            kind = TK_GREATER;
        else if (text == QString(QChar(0x2265)) || text == QString(QChar(0x21D2)))
            kind = TK_SPACEDSYMBOL;
        else if (text == QString(QChar(0x2234)))
            kind = TK_SYMBOL;
        WzQToken *token = equation->factory.createToken(kind);
        token->text = text;
        token->extent.width = item.section(QLatin1Char(':'), 1, 1).toDouble();
        equation->rootList.append(token);
    }
    equation->text = lineText;
    equation->extent.width = measuredWidth;
    // Cleared so that a true value found after alignEquationLines must have been set by it.
    equation->needsRemeasure = false;
    // The raw pointer is taken before the move below empties equation. It stays valid afterwards,
    // since moving a unique_ptr or growing the vector does not move the Quenra itself.
    lines.set.lines.append(equation.get());
    lines.equations.push_back(std::move(equation));
}

// The line as written back, with each spacer as "Δ" and its number.
QString written(const Quenra &line)
{
    QStringList parts;
    for (const WzQToken *token : line.rootList.tokens) {
        if (token->kind == TK_DELTA)
            parts.append(QString::fromUtf8("Δ") + QString::number(token->number));
        else
            parts.append(token->text);
    }
    return parts.join(QLatin1Char(' '));
}

// Measures a spacer as the layout does, in the font of the options, on an image.
WzQExtent measureSpacer(WzQToken &token, const QFont &font = QFont())
{
    WzQOptions options;
    options.Font = font;
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter painter(&image);
    WzQTokenFactory factory;
    return token.GetExtent(&painter, 0.0, WzQExtent(), &options, &factory, QList<WzQFormat>());
}

// Where each token starts once the spacers are measured, by its text (the first of a text).
double positionOf(Quenra &line, const QString &text)
{
    double x = 0.0;
    for (WzQToken *token : std::as_const(line.rootList.tokens)) {
        if (token->text == text && token->kind != TK_DELTA)
            return x;
        // A new spacer has no width yet, so it is measured here, while the other tokens use the
        // width that addLine gave them.
        x += token->kind == TK_DELTA ? measureSpacer(*token).width : token->extent.width;
    }
    // No real position is negative, so callers can tell a missing text from a token at the start
    // of the line.
    return -1.0;
}

} // namespace

void TestLineAlignment::alignsRelationSigns_data()
{
    QTest::addColumn<QStringList>("lineTexts");
    QTest::addColumn<QStringList>("written");
    // Pairs of (line, token) whose positions must agree, as "line:text|line:text".
    QTest::addColumn<QStringList>("aligned");

    const QString ge(QChar(0x2265));
    const QString implies(QChar(0x21D2));
    const QString therefore(QChar(0x2234));

    // The second line has no left side, so its third spacer stands in for the y of the first: 10
    // puts both signs at 10, and both right sides start at 10 + 12 = 22.
    QTest::newRow("a line that continues the first")
        << QStringList {"y:10 =:12 3:8 x:9 +:11 2:8", "=:12 5:8"}
        << QStringList {QString::fromUtf8("Δ0 Δ0 Δ0 y Δ0 = Δ0 3 x + 2"),
               QString::fromUtf8("Δ0 Δ0 Δ10 Δ0 = Δ0 5")}
        << QStringList {"0:=|1:=", "0:3|1:5"};
    // The third line starts with its sign, so the others are moved past a sign of 12 and a space
    // of 4. The left sides are 10 + 4 = 14 and 9 + 11 + 8 = 28 wide, hence 14 more for the first
    // line. Both inner signs then start at 44, and the spacer of 4 after ≥ matches the space after
    // =, which puts 3 and 2 at 60.
    QTest::newRow("inner signs and a starting sign, with spaces")
        << QStringList {"y:10 _:4 =:12 _:4 3:8 x:9", "x:9 +:11 1:8 " + ge + ":12 2:8",
               "=:12 _:4 7:8"}
        << QStringList {QString::fromUtf8("Δ12 Δ4 Δ14 y _ Δ0 = Δ0 _ 3 x"),
               QString::fromUtf8("Δ12 Δ4 Δ0 x + 1 Δ0 ") + ge + QString::fromUtf8(" Δ4 2"),
               QString::fromUtf8("= Δ0 Δ0 _ 7")}
        << QStringList {"0:=|1:" + ge, "0:3|1:2", "2:7|1:x"};
    // The left sides of 20, 30 and 5 are filled up to 30. After the sign only the missing space of
    // 6 is made up, not the difference in sign widths: b starts at 48, d at 56 and f at 46, so the
    // pairs compare signs alone.
    QTest::newRow("three lines of inner signs of different widths")
        << QStringList {"a:20 =:12 b:8", "cc:30 " + implies + ":20 d:8",
               "e:5 " + therefore + ":10 _:6 f:8"}
        << QStringList {QString::fromUtf8("Δ0 Δ0 Δ10 a Δ0 = Δ6 b"),
               QString::fromUtf8("Δ0 Δ0 Δ0 cc Δ0 ") + implies + QString::fromUtf8(" Δ6 d"),
               QString::fromUtf8("Δ0 Δ0 Δ25 e Δ0 ") + therefore + QString::fromUtf8(" Δ0 _ f")}
        << QStringList {"0:=|1:" + implies, "1:" + implies + "|2:" + therefore};
    // A spacer goes in front of an existing token, and nothing follows this sign. The second line
    // still gets its spacer before the 5.
    QTest::newRow("a relation that ends its line gets no marker after it")
        << QStringList {"y:10 =:12", "=:12 5:8"}
        << QStringList {QString::fromUtf8("Δ0 Δ0 Δ0 y Δ0 ="),
               QString::fromUtf8("Δ0 Δ0 Δ10 Δ0 = Δ0 5")}
        << QStringList {"0:=|1:="};
    // The widest starting sign is 12 and the widest space after one is 2, so contents start at 14:
    // 12 + 2 for a, spacers of 12 and 2 for b, and 10 + 2 + 2 for d.
    QTest::newRow("lines without relations get the start shifts only")
        << QStringList {"=:12 _:2 a:8", "b:9 c:7", ">:10 d:8"}
        << QStringList {QString::fromUtf8("= Δ0 Δ0 _ a"), QString::fromUtf8("Δ12 Δ2 b c"),
               QString::fromUtf8("> Δ2 Δ2 d")}
        << QStringList {"0:a|1:b", "0:a|2:d"};
}

void TestLineAlignment::alignsRelationSigns()
{
    QFETCH(QStringList, lineTexts);
    QFETCH(QStringList, written);
    QFETCH(QStringList, aligned);

    Lines lines;
    for (const QString &lineText : std::as_const(lineTexts))
        addLine(lines, lineText, 50.0 + lines.equations.size());
    // A null entry between the lines must be dropped by the call; the size check below fails if it
    // stays.
    lines.set.lines.insert(1, nullptr);
    alignEquationLines(lines.set, true);

    QCOMPARE(lines.set.lines.size(), lineTexts.size());
    QStringList result;
    for (const auto &line : lines.equations) {
        // The leading :: is needed because the fetched column named written hides the function
        // here.
        result.append(::written(*line));
        QVERIFY(line->needsRemeasure);
        QVERIFY(line->rootList.dirty);
    }
    QCOMPARE(result, written);
    for (const QString &pair : std::as_const(aligned)) {
        const QString left = pair.section(QLatin1Char('|'), 0, 0);
        const QString right = pair.section(QLatin1Char('|'), 1, 1);
        const double a
            = positionOf(*lines.equations[left.section(':', 0, 0).toInt()], left.section(':', 1));
        const double b
            = positionOf(*lines.equations[right.section(':', 0, 0).toInt()], right.section(':', 1));
        // Exact comparison works because the widths are small whole numbers, whose sums have no
        // rounding error. The check against 0 keeps two missing texts, both at -1, from passing as
        // aligned.
        QVERIFY2(a >= 0.0 && a == b, qPrintable(pair + QString(" at %1 and %2").arg(a).arg(b)));
    }
    // Measured widths grow by one per line, from 50, so three lines must give the set a width of
    // 52.
    QCOMPARE(lines.set.width, 50.0 + lineTexts.size() - 1);
}

void TestLineAlignment::secondRunStartsFromUnshiftedLines()
{
    Lines lines;
    // The left sides are 14 and 30 wide. If the second run counted the spacers of the first as
    // content, the shifts would no longer come out the same.
    addLine(lines, QStringLiteral("y:10 _:4 =:12 _:4 3:8"), 0.0);
    addLine(lines, QStringLiteral("abc:30 =:12 4:8"), 0.0);
    alignEquationLines(lines.set, true);
    const QString first = written(*lines.equations[0]);
    const QString second = written(*lines.equations[1]);
    alignEquationLines(lines.set, true);
    QCOMPARE(written(*lines.equations[0]), first);
    QCOMPARE(written(*lines.equations[1]), second);
    QCOMPARE(positionOf(*lines.equations[0], "="), positionOf(*lines.equations[1], "="));
}

void TestLineAlignment::linesLeftAloneStillRemeasure_data()
{
    QTest::addColumn<bool>("align");
    QTest::addColumn<bool>("secondSwitch");
    QTest::addColumn<QString>("secondWritten");
    QTest::newRow("align off") << false << true << "abc = 4";
    QTest::newRow("switch of the line off") << true << false << "abc = 4";
    // The second line has the wider left side, 30 against 10, so its own spacers are all 0
    // although it takes part.
    QTest::newRow("both on") << true << true << QString::fromUtf8("Δ0 Δ0 Δ0 abc Δ0 = Δ0 4");
}

void TestLineAlignment::linesLeftAloneStillRemeasure()
{
    QFETCH(bool, align);
    QFETCH(bool, secondSwitch);
    QFETCH(QString, secondWritten);

    Lines lines;
    addLine(lines, QStringLiteral("y:10 =:12 3:8"), 0.0);
    addLine(lines, QStringLiteral("abc:30 =:12 4:8"), 0.0);
    alignEquationLines(lines.set, true); // markers of an earlier run are removed again
    lines.equations[1]->alignLine = secondSwitch;
    // The first run has already set these flags, so they are cleared to show that the second run
    // sets them again. Removing spacers changes a line's width just as adding them does.
    for (const auto &line : lines.equations) {
        line->needsRemeasure = false;
        line->rootList.dirty = false;
    }
    alignEquationLines(lines.set, align);
    QCOMPARE(written(*lines.equations[1]), secondWritten);
    for (const auto &line : lines.equations) {
        QVERIFY(line->needsRemeasure);
        QVERIFY(line->rootList.dirty);
    }
}

void TestLineAlignment::singleLineIsUnchanged()
{
    Lines lines;
    addLine(lines, QStringLiteral("y:10 =:12 3:8"), 40.0);
    alignEquationLines(lines.set, true);
    QCOMPARE(written(*lines.equations[0]), QStringLiteral("y = 3"));
    QVERIFY(!lines.equations[0]->needsRemeasure);
    // With one line the call leaves even the set's width alone: it stays 0 although the line was
    // measured at 40.
    QCOMPARE(lines.set.width, 0.0);
}

void TestLineAlignment::deltaMarkerMeasure()
{
    Quenra line;
    line.rootList.append(line.factory.createToken(TK_VARIABLE));
    // Lands before the variable and makes two tokens, so index 2 in the next call is just past the
    // end. Neither that nor a negative index may change the count.
    insertDeltaMarker(line, 0, 17);
    insertDeltaMarker(line, 2, 5); // past the last token: nothing is appended
    insertDeltaMarker(line, -1, 5);
    QCOMPARE(line.rootList.count(), 2);
    WzQToken *marker = line.rootList.GetAt(0);
    QCOMPARE(tokenKindName(marker->kind), tokenKindName(TK_DELTA));
    const QFont font(QStringLiteral("Serif"), 24);
    const WzQExtent extent = measureSpacer(*marker, font);
    QCOMPARE(extent.width, 17.0);
    QCOMPARE(extent.height, 1.0);
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // The depth follows the font passed in the options, so the metrics are taken for the same font
    // on an image of the same kind as in measureSpacer.
    QCOMPARE(extent.depth, QFontMetricsF(font, &image).descent());
    QVERIFY(!marker->needsMeasure);
    // Measured once until the token asks again.
    marker->number = 3;
    // The new number has no effect yet, because the stored extent is returned while needsMeasure
    // is false.
    QCOMPARE(measureSpacer(*marker).width, 17.0);
    marker->needsMeasure = true;
    QCOMPARE(measureSpacer(*marker).width, 3.0);
    QCOMPARE(marker->toLinearText(false), QString());
}

// Fonts and painters need a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestLineAlignment)
#include "tst_linealignment.moc"
