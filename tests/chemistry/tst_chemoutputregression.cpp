// Outputs of the chemical-text typesetter (tokens, the four exports, measured sizes) and of the
// molecule reader on a seeded corpus of a few thousand random and typical texts, against digests
// recorded before the typesetter was made faster. WZ_RECORD_OUTPUTS=1 writes the digests anew
// (only after a deliberate change of behaviour).
#include "MolvaneText.h"
#include "WzMMolecule.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include "OutputRecord.h"
#include "TestData.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include <functional>

class TestChemOutputRegression : public QObject
{
    Q_OBJECT
private slots:
    void outputsMatchTheRecord_data();
    void outputsMatchTheRecord();
};

namespace {

// Seventeen well-formed texts that cover states, charges, nucleon prefixes, arrows with and
// without text, quotes and Greek letters. They enter the corpus as they are and are also joined
// into longer equations, so changing one shifts the recorded digests.
const char16_t *const typicalTexts[] = {
    u"2h2(g) + o2(g) => 2h2o(l)",
    u"co32-(aq)",
    u"[fe(cn)6]3-",
    u"cuso4.5h2o(s) =heat> cuso4(s) + 5h2o(g)/",
    u"{238,92}u => {234,90}th + {4,2}he",
    u"{1,0}n + {1,1}p",
    u"n2 + 3h2 <> 2nh3",
    u"2fe3+(aq) + 3so42-(aq) <=h2o,25`c> fe2(so4)3",
    u"nu nu_ $al $be $ga deh =deh,nu_>",
    u"baso4\\ + co2/",
    u"\"text\" h2o",
    u"ca2+ + 2cl- => cacl2",
    u"co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">",
    u"ch3cooh <> ch3coo- + h+",
    u"NaCl 1/2",
    u"k4[fe(cn)6]",
    u"deh = -286 kj",
};

// Fragments for random texts. Complete ones stand beside broken ones, such as an opening brace
// without its partner or a lone dollar sign, so that random joining reaches the error paths of the
// typesetter too. The draw indexes this table, so adding or moving an entry changes the random
// texts after it.
const char16_t *const pieces[] = {
    u"h",
    u"o",
    u"c",
    u"n",
    u"na",
    u"cl",
    u"fe",
    u"ca",
    u"s",
    u"u",
    u"p",
    u"e",
    u"H",
    u"O",
    u"C",
    u"2",
    u"3",
    u"12",
    u"0",
    u"+",
    u"-",
    u"2-",
    u"3+",
    u"(",
    u")",
    u"[",
    u"]",
    u"{",
    u"}",
    u",",
    u"(aq)",
    u"(s)",
    u"(g)",
    u"(l)",
    u" ",
    u"  ",
    u" + ",
    u" => ",
    u" <> ",
    u"=heat>",
    u"<=",
    u"=",
    u">",
    u"<",
    u".",
    u"\u00B7",
    u"/",
    u"\\",
    u"\"",
    u"`",
    u"$al",
    u"$be",
    u"$ga",
    u"$",
    u"nu",
    u"nu_",
    u"deh",
    u"{238,92}",
    u"{1,0}",
    u"{4,2}",
    u"{14,6}",
    u"{1,",
    u"{,}",
    u"%",
    u"&",
    u"#",
    u"^",
    u"_",
    u"~",
    u"kj",
    u"mol",
    u"1/2",
    u"so4",
    u"oh",
    u"cn",
    u"\t",
    u"x",
};

// Builds the same 2732 texts on each run: 17 typical ones, 2400 random joins, 300 sums of typical
// texts and 15 long repetitions. Order and content must stay fixed, because the outputs are
// compared with a record.
QStringList corpus()
{
    QStringList texts;
    for (const char16_t *text : typicalTexts)
        texts << QString::fromUtf16(text);
    // The fixed seed is what makes the record usable; one draw more or less in the loops below
    // would change the texts that follow.
    SeededDraw draw(4406);
    for (int i = 0; i < 2400; ++i) {
        QString text;
        // From 1 to 20 pieces, so no random text is built from zero pieces.
        const int count = 1 + draw.below(20);
        for (int p = 0; p < count; ++p)
            text += QString::fromUtf16(pieces[draw.below(int(std::size(pieces)))]);
        texts << text;
    }
    for (int i = 0; i < 300; ++i) {
        QString text;
        // Ten of the 300 rounds (0, 30, 60 and so on) may join up to 150 texts; the others join at
        // most 6. This puts some long inputs in without making the run slow.
        const int count = 1 + draw.below(i % 30 == 0 ? 150 : 6);
        for (int p = 0; p < count; ++p) {
            if (p > 0)
                text += QStringLiteral(" + ");
            text += QString::fromUtf16(typicalTexts[draw.below(int(std::size(typicalTexts)))]);
        }
        texts << text;
    }
    // Long runs of one construct, to load nesting and repetition. A repeat of 40 gives 40 opening
    // braces, 13 unfinished prefixes, 13 times h2o, 20 arrows and 13 anti-nu signs; 4000 gives a
    // hundred times as many braces.
    for (const int repeat : {40, 900, 4000})
        texts << QStringLiteral("{").repeated(repeat) << QStringLiteral("{1,").repeated(repeat / 3)
              << QStringLiteral("h2o").repeated(repeat / 3)
              << QStringLiteral("=>").repeated(repeat / 2)
              << QStringLiteral("nu_").repeated(repeat / 3);
    return texts;
}

// Writes the token tree as text, depth first: each token's text, type, role and font, then its
// upper and lower lists in braces. A change in how a text is split or classified shows here even
// when the exports happen to agree.
void dump(const WzMTokenList &list, QString &out)
{
    for (const WzMToken &token : list.tokens) {
        out += QLatin1Char('\'') + token.text + QLatin1Char('\'') + WzMTokenType::name(token.type)
            + QLatin1Char('/') + WzMTokenRole::name(token.role) + QLatin1Char('/')
            + token.format.font.toString();
        if (token.upper) {
            out += QStringLiteral("^{");
            dump(*token.upper, out);
            out += QLatin1Char('}');
        }
        if (token.lower) {
            out += QStringLiteral("_{");
            dump(*token.lower, out);
            out += QLatin1Char('}');
        }
        out += QLatin1Char(' ');
    }
}

// Typesets once and collects the tokens, the four exports and the answers to the queries in one
// string, parts separated by line breaks or bars. The same options object passes through the
// exporters in turn, so their order belongs to the recorded output.
QString typesetOutputs(const QString &text)
{
    MolvaneText typeset;
    WzMOptions options;
    typeset.setText(text, options);
    QString out;
    dump(typeset.tokens, out);
    out += QLatin1Char('\n') + typeset.toLatex(options) + QLatin1Char('\n')
        + typeset.toMathML(options) + QLatin1Char('\n') + typeset.toLibreOffice(options)
        + QLatin1Char('\n') + typeset.toWord(options, 1.0) + QLatin1Char('\n') + typeset.formula()
        + QLatin1Char('|') + typeset.stateText() + QLatin1Char('|')
        + QString::number(typeset.charge()) + QLatin1Char('|')
        + QString::number(typeset.leadingCount()) + QLatin1Char('|') + typeset.getIonString();
    return out;
}

QString extentText(const WzQExtent &e)
{
    // Seventeen significant digits are enough to tell any two doubles apart, so even a change in
    // the last bit alters the record.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(e.width, 0, 'g', 17)
        .arg(e.height, 0, 'g', 17)
        .arg(e.depth, 0, 'g', 17)
        .arg(e.baselineShift, 0, 'g', 17)
        .arg(e.childRaise, 0, 'g', 17)
        .arg(e.lineHeight, 0, 'g', 17)
        .arg(e.xHeight, 0, 'g', 17)
        .arg(e.ruleAdvance, 0, 'g', 17)
        .arg(e.alignPoint, 0, 'g', 17);
}

// Adds the list's offsets and each token's drawing font, then goes into the upper and lower lists
// in the same way.
void dumpMeasures(const WzMTokenList &list, QString &out)
{
    for (const double offset : list.offsets)
        out += QString::number(offset, 'g', 17) + QLatin1Char(',');
    for (const WzMToken &token : list.tokens) {
        out += token.drawFont.toString() + QLatin1Char(';');
        if (token.upper)
            dumpMeasures(*token.upper, out);
        if (token.lower)
            dumpMeasures(*token.lower, out);
    }
}

QString measureOutputs(const QString &text)
{
    // One small image and painter serve the whole corpus, since measuring needs a device but draws
    // nothing. The image is declared first because the painter works on it and must be destroyed
    // before it.
    static QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    static QPainter painter(&image);
    MolvaneText typeset;
    WzMOptions options;
    typeset.setText(text, options);
    // The bounding rectangle is asked for first; the measures dumped below are read from the
    // tokens after that.
    QString out = extentText(typeset.boundingRect(&painter, options)) + QLatin1Char('\n');
    dumpMeasures(typeset.tokens, out);
    return out;
}

QString moleculeOutputs(const QString &text)
{
    WzMMolecule molecule;
    // The result of reading is recorded along with the values, so a text that stops or starts
    // being accepted shows up too.
    const bool read = molecule.setFromText(text, true);
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(read)
        .arg(molecule.formulaText(), molecule.bracketedFormulaText(), molecule.chargeText(),
            molecule.stateText(), molecule.ionName())
        .arg(molecule.molarMass(), 0, 'g', 17);
}

// One recorded route through the code: the name gives the record file and the test row, and the
// function turns a corpus text into the output to compare.
struct Path
{
    const char *name;
    std::function<QString(const QString &)> outputs;
    // Measured sizes depend on the fonts installed; their record names the font it was made with.
    bool fontDependent;
};

const Path paths[] = {
    {"chemistry-typeset", typesetOutputs, false},
    {"chemistry-measure", measureOutputs, true},
    {"molecule", moleculeOutputs, false},
};

QString recordPath(const char *name)
{
    return testDataPath(QStringLiteral("chemistry/regression/%1.txt").arg(QLatin1String(name)));
}

QString fontHeader()
{
    // QFontInfo reports the font that the system really chose for the options' font, which can
    // differ from the family asked for. That is the one measured sizes depend on.
    const QFontInfo info(WzMOptions().Font);
    return QStringLiteral("# font %1 %2").arg(info.family()).arg(info.pointSizeF());
}

} // namespace

void TestChemOutputRegression::outputsMatchTheRecord_data()
{
    QTest::addColumn<int>("path");
    // The row carries just an index into the table above; the test fetches the function from
    // there.
    for (int i = 0; i < int(std::size(paths)); ++i)
        QTest::newRow(paths[i].name) << i;
}

void TestChemOutputRegression::outputsMatchTheRecord()
{
    QFETCH(int, path);
    const Path &p = paths[path];
    // The font line is passed only for the route that measures; the other two pass an empty
    // string.
    compareWithRecord(
        recordPath(p.name), corpus(), p.outputs, p.fontDependent ? fontHeader() : QString());
}

// The main function made here creates the application object that fonts and painting need.
QTEST_MAIN(TestChemOutputRegression)
#include "tst_chemoutputregression.moc"
