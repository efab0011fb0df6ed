/*
 * Typed chemistry lines are drawn with a WzChemicalStructureSet on a white image or a
 * RecordingPaintDevice, and the result is read back as ink, draw calls, segments, atoms and click
 * data. The helper render sets the options and the typed text before painting, and that paint
 * builds the segments, compounds and label rectangles the tests look at. Clicks are aimed at those
 * rectangles, so a test must render before it can call recordClick, unless it builds the atoms by
 * hand. The structure data lives in m_data and outlasts a repaint, so several tests change it
 * between two renders of one set. Splitting a line and reading its charge are tested without any
 * painting.
 */
#include "SpeciesLine.h"
#include "WzChemicalAtom.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzChemicalStructureSet.h"

#include "../equation/RecordingPaintDevice.h"
#include "WzQExtent.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The images and the recording devices share this size, and kHeight is also the height of the
// boxes in which ink is counted. The lines under test have to fit inside it, because ink cut off
// at the edge could not be counted.
constexpr int kWidth = 1200;
constexpr int kHeight = 400;

using Click = WzChemicalStructureSet::ClickResult;

// One fixed font, size and colour keep the layout comparable between tests and between the
// splitting and the drawing of a line. Options not named here keep their defaults, including the
// Spacing that lineSegmentsInkTheirBoxes reads back from the set.
WzLOptions testOptions()
{
    WzLOptions options;
    options.fontColor.font.setFamily(QStringLiteral("DejaVu Sans"));
    options.fontColor.font.setPointSize(14);
    options.fontColor.color = Qt::black;
    return options;
}

QImage blankImage()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before use. White is also the
    // colour that inkIn takes as no ink.
    image.fill(Qt::white);
    return image;
}

// Renders the line centred on the image, as the graphic paints it.
QImage render(WzChemicalStructureSet &set, const QString &line)
{
    // This replaces all options of the set, so an option changed before the call is lost. Tests
    // that need other options, such as measuringLeavesNoInk, set them and paint without this
    // helper. m_data is not reset here, which lets a rotation set between two calls show in the
    // second image.
    set.m_options = testOptions();
    set.setTypedText(line);
    QImage image = blankImage();
    QPainter painter(&image);
    // Without smoothing every inked pixel belongs to what was drawn there.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    set.render(&painter, image.rect(), false);
    return image;
}

// Counts the pixels in the box that are not pure white, so a faint pixel weighs as much as a black
// one. The box may reach past the image or be empty: it is clipped first, and an empty box gives
// 0. The loops include right() and bottom() because QRect's edges are inclusive.
int inkIn(const QImage &image, QRect box)
{
    box = box.intersected(image.rect());
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            n += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    }
    return n;
}

// Gives the texts in line order. A segment that is not a formula or a sign carries a mode name
// such as WzMMODE_SPACE here, and its own words are in m_extra, as textThatIsNoFormula checks.
QStringList segmentTexts(const WzChemicalStructureSet &set)
{
    QStringList texts;
    for (const WzChemicalSegment *segment : set.m_segments)
        texts.append(segment->m_text);
    return texts;
}

// The atom of a compound with this symbol and this many entries.
WzChemicalAtom *findAtom(const WzChemicalCompound *compound, const QString &symbol, int entries)
{
    // The first match wins and the bond count must be exact. In CH4 the symbol C with 4 entries
    // finds the centre, while H with 1 finds the first of four equal hydrogens. The result is null
    // when nothing fits, so callers check it before use.
    for (WzChemicalAtom *atom : compound->m_atoms) {
        if (atom->m_symbol == symbol && atom->m_bondCount == entries)
            return atom;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in turn. A slot ending in _data is not a test itself: it fills
// the table of the slot it is named after, which then runs once per row.
class TestWzChemicalStructureSet : public QObject
{
    Q_OBJECT

private slots:
    void lineSegmentsInkTheirBoxes_data();
    void lineSegmentsInkTheirBoxes();
    void measureWithoutPainter();
    void rotationTurnsTheMeasuredStructure();
    void chargedSpeciesAreBracketed_data();
    void chargedSpeciesAreBracketed();
    void clicks_data();
    void clicks();
    void clickBeyondTheLimitIsRefused();
    void overlappingCompoundsTakeOneClick();
    void emptyLineKeepsTheStructureData_data();
    void emptyLineKeepsTheStructureData();
    void copyKeepsDataAndOptions();
    void lonePairsStayWithTheirSpecies();
    void typedChargeNotations_data();
    void typedChargeNotations();
    void textThatIsNoFormula_data();
    void textThatIsNoFormula();
    void measuringLeavesNoInk_data();
    void measuringLeavesNoInk();
};

void TestWzChemicalStructureSet::typedChargeNotations_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("charge");
    QTest::newRow("charge after a space") << "CO3 2-"
                                          << "CO3" << -2;
    // The digits must be divided between count and charge: 32 is read as three oxygens and a
    // charge of 2, not as thirty-two oxygens.
    QTest::newRow("charge run on") << "CO32-"
                                   << "CO3" << -2;
    QTest::newRow("charge after a caret") << "CO3^2-"
                                          << "CO3" << -2;
    QTest::newRow("formula in square brackets") << "[CO3]2-"
                                                << "CO3" << -2;
    QTest::newRow("caret after a space") << "CO3 ^2-"
                                         << "CO3" << -2;
    // A sign without a digit counts as a charge of one.
    QTest::newRow("sign alone after a space") << "NH4 +"
                                              << "NH4" << 1;
    QTest::newRow("positive charge after a space") << "Al 3+"
                                                   << "Al" << 3;
    // The two 2s mean different things: the first is the atom count and stays in the formula, the
    // second is the size of the charge.
    QTest::newRow("peroxide ion after a space") << "O2 2-"
                                                << "O2" << -2;
    QTest::newRow("cation with a caret") << "NH4^+"
                                         << "NH4" << 1;
    QTest::newRow("cation in square brackets") << "[NH4]+"
                                               << "NH4" << 1;
    // The counterpart to the run-on charge: no sign follows, so the closing 10 stays whole and the
    // charge is 0.
    QTest::newRow("two-digit count at the end") << "C4H10"
                                                << "C4H10" << 0;
}

// Every way a teacher types an ion's charge gives the same ion, and the line holds that species
// alone, with no loose charge drawn beside it.
void TestWzChemicalStructureSet::typedChargeNotations()
{
    QFETCH(QString, line);
    QFETCH(QString, formula);
    QFETCH(int, charge);
    QList<WzChemicalSegment *> segments;
    // The split fills the list with segments on the heap, which the test has to release with
    // deleteChemicalSegments once it has finished with them.
    splitSpeciesLine(line, testOptions(), segments);
    QCOMPARE(segments.size(), 1);
    QCOMPARE(segments.first()->m_text, formula);
    WzChemicalCompound compound;
    compound.setFromSegment(*segments.first(), nullptr, testOptions());
    // The charge is checked twice, as read from the text kept in the compound and as the
    // compound's total. For "CO3 2-" both must be -2, so neither the sign nor the size may be lost
    // on the way from text to total.
    QCOMPARE(WzChemicalCompound::typedCharge(compound.m_chargeText), charge);
    QCOMPARE(compound.m_totalCharge, charge);
    QVERIFY(compound.m_unattached.isEmpty());
    deleteChemicalSegments(segments);
}

// The segments column lists the m_text of the whole split, while shown is compared with the
// m_extra of the first segment. The word therefore has to come first in each row.
void TestWzChemicalStructureSet::textThatIsNoFormula_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a word") << "hello" << QStringList {"WzMMODE_UNHANDLED"} << "hello";
    QTest::newRow("unknown symbols") << "Xyz" << QStringList {"WzMMODE_UNHANDLED"} << "Xyz";
    // One unreadable word does not spoil the rest of the line: H2O after it still becomes a
    // species with its own compound.
    QTest::newRow("a word beside a species")
        << "hello H2O" << QStringList {"WzMMODE_UNHANDLED", "WzMMODE_SPACE", "H2O"} << "hello";
}

// Text that is no formula is drawn as typed, never as a structure of made-up atoms.
void TestWzChemicalStructureSet::textThatIsNoFormula()
{
    QFETCH(QString, line);
    QFETCH(QStringList, segments);
    QFETCH(QString, shown);
    QList<WzChemicalSegment *> split;
    splitSpeciesLine(line, testOptions(), split);
    QStringList texts;
    for (const WzChemicalSegment *segment : std::as_const(split))
        texts.append(segment->m_text);
    QCOMPARE(texts, segments);
    QCOMPARE(split.first()->m_extra, shown);
    deleteChemicalSegments(split);

    WzChemicalStructureSet set;
    const QImage image = render(set, line);
    // The expected number of compounds is the number of H2O entries in the row: 0 for the two
    // single words and 1 for the mixed line. A compound made from the word would raise it.
    QCOMPARE(set.m_compounds.size(), segments.count(QStringLiteral("H2O")));
    // The blank image has the same size and format, so a difference can only come from drawn
    // pixels.
    QVERIFY(image != blankImage());
}

void TestWzChemicalStructureSet::lineSegmentsInkTheirBoxes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<int>("compounds");

    // The leading 2 and the state (l) get no entry of their own in the segment list. They belong
    // to the H2O segment, so its box must be wide enough to hold their ink too.
    QTest::newRow("2H2O(l) + NaCl")
        << "2H2O(l) + NaCl" << QStringList {"H2O", "WzMMODE_SPACE", "+", "WzMMODE_SPACE", "NaCl"}
        << 2;
    QTest::newRow("one species") << "CH4" << QStringList {"CH4"} << 1;
    QTest::newRow("arrow between species")
        << "N2 + 3H2 => 2NH3"
        << QStringList {"N2", "WzMMODE_SPACE", "+", "WzMMODE_SPACE", "H2", "WzMMODE_SPACE",
               "WzMMODE_OPENSINGLE", "WzMMODE_SPACE", "NH3"}
        << 3;
    // Quoted words are drawn as plain text and measured the same way.
    QTest::newRow("quoted words") << "CH4 \"burns\""
                                  << QStringList {"CH4", "WzMMODE_SPACE", "WzMMODE_QUOTED"} << 1;
    QTest::newRow("quoted words first")
        << "\"water\" H2O" << QStringList {"WzMMODE_QUOTED", "WzMMODE_SPACE", "H2O"} << 1;
    QTest::newRow("quoted words between")
        << "H2O \"and\" NaCl"
        << QStringList {"H2O", "WzMMODE_SPACE", "WzMMODE_QUOTED", "WzMMODE_SPACE", "NaCl"} << 2;
}

void TestWzChemicalStructureSet::lineSegmentsInkTheirBoxes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, segments);
    QFETCH(int, compounds);

    WzChemicalStructureSet set;
    const QImage image = render(set, line);
    QCOMPARE(segmentTexts(set), segments);
    QCOMPARE(set.m_compounds.size(), compounds);
    QVERIFY(set.m_extent.width() > 0 && set.m_extent.height() > 0);

    // Walk the line as it was laid out: every segment but a space has ink in its own box, and
    // nothing is drawn outside the measured line.
    const double spacing = set.m_options.Spacing;
    // The line starts where render starts it: half its unrounded width left of the centre the
    // image's rectangle gives.
    QImage scratch = blankImage();
    QPainter measurer(&scratch);
    // The hint has to match the one used in render, or the text could measure differently and the
    // boxes would drift away from the ink.
    measurer.setRenderHint(QPainter::TextAntialiasing, false);
    const double lineWidth = set.getExtent(&measurer).width;
    double x = image.rect().center().x() - lineWidth * 0.5;
    int inked = 0;
    for (const WzChemicalSegment *segment : std::as_const(set.m_segments)) {
        // A plus sign and a space take a fixed width of 2.67 times the spacing, so their m_rect is
        // not consulted. With a spacing of 6 that would be 16.02 pixels.
        const bool sign = segment->m_text == QStringLiteral("+")
            || segment->m_text == QStringLiteral("WzMMODE_SPACE");
        const double width = sign ? spacing * 2.67 : segment->m_rect.width();
        // Species are drawn from whole pixels; the line's pen position keeps its fraction. Each
        // segment owns the full height of its slot along the line.
        const int boxWidth = sign ? int(x + width) - int(x) : int(width);
        const QRect box(int(x), 0, boxWidth, kHeight);
        const int ink = inkIn(image, box);
        if (segment->m_text == QStringLiteral("WzMMODE_SPACE"))
            QVERIFY2(ink <= 2, "a space holds at most a glyph's overhang");
        else
            QVERIFY2(ink > 0, qPrintable(segment->m_text));
        inked += ink;
        x += width;
        // A species is followed by one extra spacing, but signs, spaces, arrows and quoted words
        // are not. No box covers that gap, so ink in it would be missing from the sum below.
        if (!sign && segment->m_text != QStringLiteral("WzMMODE_OPENSINGLE")
            && segment->m_text != QStringLiteral("WzMMODE_QUOTED")) {
            x += spacing;
        }
    }
    // The boxes do not overlap, so no pixel is counted twice. Equal totals therefore mean that no
    // ink lies in the gaps, before the line or after it.
    QCOMPARE(inked, inkIn(image, image.rect()));
}

void TestWzChemicalStructureSet::measureWithoutPainter()
{
    WzChemicalStructureSet set;
    set.setTypedText(QStringLiteral("H2O"));
    // The odd 7 by 7 rectangle is a marker. If measuring without a painter touched m_extent, even
    // just to clear it, the comparison below would fail.
    set.m_extent = QRect(0, 0, 7, 7);
    QCOMPARE(set.getExtent(nullptr), WzQExtent());
    QCOMPARE(set.m_extent, QRect(0, 0, 7, 7));
    QVERIFY(set.m_segments.isEmpty());
}

void TestWzChemicalStructureSet::rotationTurnsTheMeasuredStructure()
{
    WzChemicalStructureSet set;
    render(set, QStringLiteral("CO2"));
    // CO2 is a straight row of atoms, much wider than high, so a quarter turn shows clearly in its
    // measured rectangle. A compact molecule would measure much the same either way.
    const QRect flat = set.m_segments.first()->m_rect;
    QVERIFY(flat.width() > 2 * flat.height());

    // The angle is set after the first render and must outlast the second. It does, because typing
    // the same formula again keeps the structure data.
    set.m_data.m_rotate[0] = 90;
    render(set, QStringLiteral("CO2"));
    const QRect upright = set.m_segments.first()->m_rect;
    QVERIFY(upright.height() > 2 * upright.width());
    // The turned height should equal the flat width. Two pixels are allowed because both
    // rectangles are in whole pixels and the label sizes differ across and down.
    QVERIFY(std::abs(upright.height() - flat.width()) <= 2);
}

// Charge alone does not decide it: Na+ is charged but is a single atom and gets no bracket, while
// OH- and NH4+ have bonded atoms and do. Water covers the uncharged case.
void TestWzChemicalStructureSet::chargedSpeciesAreBracketed_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("bracketed");

    QTest::newRow("hydroxide") << "OH-" << true;
    QTest::newRow("ammonium") << "NH4+" << true;
    QTest::newRow("sodium ion") << "Na+" << false;
    QTest::newRow("water") << "H2O" << false;
}

void TestWzChemicalStructureSet::chargedSpeciesAreBracketed()
{
    QFETCH(QString, line);
    QFETCH(bool, bracketed);

    WzChemicalStructureSet set;
    const QImage image = render(set, line);
    const WzChemicalCompound *compound = set.m_compounds.first();
    QVERIFY(compound->m_root);
    // A bracket is a vertical line of ink left of every atom, as high as the structure.
    QRect atoms;
    for (const WzChemicalAtom *atom : compound->m_atoms)
        atoms = atoms.united(atom->m_labelRect);
    int longest = 0;
    // The scan covers the 40 columns just left of the leftmost label, and centring the line keeps
    // them inside the image. The run starts again at each white pixel and each new column: 5 inked
    // pixels, a gap and 8 more give 8, not 13.
    for (int x = atoms.left() - 40; x < atoms.left(); ++x) {
        int run = 0;
        for (int y = 0; y < kHeight; ++y) {
            run = image.pixelColor(x, y) != QColor(Qt::white) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    // Half the height of the joined labels is the dividing mark. A bracket as high as the
    // structure passes it easily, while a stray short stroke stays below.
    QCOMPARE(longest >= atoms.height() / 2, bracketed);
}

void TestWzChemicalStructureSet::clicks_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("structure");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("selectedItem");

    // The structure column counts compounds, not segments, so HCl is 1 although it is the fifth
    // segment of the line. An end atom, with one entry, selects its structure and leaves the
    // selected item at -1.
    QTest::newRow("terminal atom selects its structure")
        << "H2O + HCl" << 1 << "H" << 1 << false << int(Click::StructureSelected) << -1;
    QTest::newRow("centre atom records a click")
        << "H2O + CH4" << 1 << "C" << 4 << false << int(Click::Recorded) << 0;
    QTest::newRow("shift click records shift")
        << "CH4" << 0 << "C" << 4 << true << int(Click::Recorded) << 0;
}

void TestWzChemicalStructureSet::clicks()
{
    QFETCH(QString, line);
    QFETCH(int, structure);
    QFETCH(QString, symbol);
    QFETCH(int, entries);
    QFETCH(bool, shift);
    QFETCH(int, result);
    QFETCH(int, selectedItem);

    WzChemicalStructureSet set;
    render(set, line);
    const WzChemicalAtom *atom = findAtom(set.m_compounds.at(structure), symbol, entries);
    QVERIFY(atom);
    QCOMPARE(int(set.recordClick(atom->m_labelRect.center(), shift)), result);
    QCOMPARE(set.m_data.m_selectedStructure, structure);
    QCOMPARE(set.m_data.m_selectedItem, selectedItem);
    // Only a Recorded result adds an entry to m_clicks. Selecting a structure changes the
    // selection but leaves the click count at 0.
    const bool recorded = result == int(Click::Recorded);
    QCOMPARE(set.m_data.m_numClicks, recorded ? 1 : 0);
    if (recorded) {
        QCOMPARE(set.m_data.m_clicks[0].m_ItemID, atom->m_itemNumber);
        QCOMPARE(set.m_data.m_clicks[0].shift, shift ? 1 : 0);
        QCOMPARE(set.m_data.m_clicks[0].m_StructNum, structure);
    }

    // A click far from every atom does nothing.
    const auto before = set.m_data;
    QCOMPARE(set.recordClick(QPoint(1, 1), false), Click::Missed);
    QVERIFY(set.m_data == before);
    QCOMPARE(set.m_data.m_selectedItem, before.m_selectedItem);
}

void TestWzChemicalStructureSet::clickBeyondTheLimitIsRefused()
{
    WzChemicalStructureSet set;
    render(set, QStringLiteral("CH4"));
    const QPoint carbon = set.m_compounds.first()->m_root->m_labelRect.center();
    // The count is set directly to one below the limit, which leaves a single free slot. The next
    // click must still be taken and the one after it must not.
    set.m_data.m_numClicks = WzChemicalStructureData::kMaxClicks - 1;
    QCOMPARE(set.recordClick(carbon, false), Click::Recorded);
    QCOMPARE(set.m_data.m_numClicks, WzChemicalStructureData::kMaxClicks);

    // The accepted click has set the selection, so it is put back to -1 first. Otherwise a refused
    // click that wrote the same values again would go unnoticed.
    set.m_data.m_selectedItem = -1;
    set.m_data.m_selectedStructure = -1;
    QCOMPARE(set.recordClick(carbon, true), Click::Refused);
    QCOMPARE(set.m_data.m_numClicks, WzChemicalStructureData::kMaxClicks);
    QCOMPARE(set.m_data.m_selectedItem, -1);
    QCOMPARE(set.m_data.m_selectedStructure, -1);
}

void TestWzChemicalStructureSet::overlappingCompoundsTakeOneClick()
{
    // Two compounds whose centre atoms' hit areas overlap; the click is nearer the second.
    WzChemicalStructureSet set;
    for (int i = 0; i < 2; ++i) {
        auto *compound = new WzChemicalCompound;
        auto *atom = new WzChemicalAtom(QStringLiteral("C"), 3 + i);
        // With one entry a click would select the structure, as it does for the hydrogen in
        // clicks. Three entries make each atom a centre whose click is recorded.
        atom->m_bondCount = 3;
        // The labels span x from 100 to 139 and from 120 to 159, with centres at 119 and 139. The
        // click at 150 is 31 from the first and 11 from the second; the later one at 110 is 9 and
        // 29 away. The nearer atom has to win each time, whatever its place in the list.
        atom->m_labelRect = QRect(100 + 20 * i, 100, 40, 40);
        compound->m_atoms.append(atom);
        compound->m_root = atom;
        set.m_compounds.append(compound);
    }
    QCOMPARE(set.recordClick(QPoint(150, 120), false), Click::Recorded);
    QCOMPARE(set.m_data.m_numClicks, 1);
    QCOMPARE(set.m_data.m_clicks[0].m_StructNum, 1);
    QCOMPARE(set.m_data.m_clicks[0].m_ItemID, 4);
    QCOMPARE(set.recordClick(QPoint(110, 120), false), Click::Recorded);
    QCOMPARE(set.m_data.m_numClicks, 2);
    QCOMPARE(set.m_data.m_clicks[1].m_StructNum, 0);
    // The test made these atoms itself and frees them here. Each list is cleared as well, so that
    // it holds no freed atoms when the set goes away.
    for (WzChemicalCompound *compound : set.m_compounds) {
        qDeleteAll(compound->m_atoms);
        compound->m_atoms.clear();
    }
}

void TestWzChemicalStructureSet::emptyLineKeepsTheStructureData_data()
{
    QTest::addColumn<QString>("retyped");
    QTest::addColumn<bool>("kept");

    QTest::newRow("the same formula again keeps them") << "CH4" << true;
    QTest::newRow("a new formula starts afresh") << "NH3" << false;
}

void TestWzChemicalStructureSet::emptyLineKeepsTheStructureData()
{
    QFETCH(QString, retyped);
    QFETCH(bool, kept);

    WzChemicalStructureSet set;
    render(set, QStringLiteral("CH4"));
    // The click, the angle and the hydrogen flag are three separate parts of m_data. Setting all
    // of them shows whether the data is kept or reset as a whole.
    set.recordClick(set.m_compounds.first()->m_root->m_labelRect.center(), false);
    set.m_data.m_rotate[0] = 45;
    set.m_data.m_reverseH[19] = 1;

    const QImage empty = render(set, QString());
    QCOMPARE(inkIn(empty, empty.rect()), 0);
    QVERIFY(set.m_compounds.isEmpty());
    QCOMPARE(set.m_data.m_numClicks, 1);
    QCOMPARE(set.m_data.m_rotate[0], 45);
    // Painting the empty line again and again changes nothing.
    render(set, QString());
    QCOMPARE(set.m_data.m_numClicks, 1);

    render(set, retyped);
    QCOMPARE(set.m_data.m_typed, retyped);
    // The new text is compared with the last formula, not with the empty line in between. CH4
    // again finds its 1 click and 45 degrees, and NH3 finds 0 of both.
    QCOMPARE(set.m_data.m_numClicks, kept ? 1 : 0);
    QCOMPARE(set.m_data.m_rotate[0], kept ? 45 : 0);
    QCOMPARE(set.m_data.m_reverseH[19], kept ? 1 : 0);
    // Editing a formula that is still there keeps the clicks, as before.
    render(set, retyped + QStringLiteral(" + H2O"));
    QCOMPARE(set.m_data.m_numClicks, kept ? 1 : 0);
}

void TestWzChemicalStructureSet::copyKeepsDataAndOptions()
{
    WzChemicalStructureSet set;
    render(set, QStringLiteral("CH4"));
    // Both values are set by hand after the render, so a copy that merely started from defaults
    // would not compare equal.
    set.m_data.m_rotate[2] = 30;
    set.m_options.Spacing = 9;
    const WzChemicalStructureSet copy(set);
    QVERIFY(copy.m_data == set.m_data);
    QVERIFY(copy.m_options == set.m_options);
    // The compounds are built by rendering and are not carried over, so a copy has to be rendered
    // before it can be clicked.
    QVERIFY(copy.m_compounds.isEmpty());
    WzChemicalStructureSet assigned;
    // The target is rendered first so that it owns compounds of its own. Assignment must drop
    // them, or NaCl's atoms would stay beside the data of CH4.
    render(assigned, QStringLiteral("NaCl"));
    assigned = set;
    QVERIFY(assigned.m_data == set.m_data);
    QVERIFY(assigned.m_compounds.isEmpty());
}

// Every species draws its own lone pairs, whatever bonds the one before it has: a coordinate bond
// (ozone) once switched the electron display off for the whole line and for later paints.
void TestWzChemicalStructureSet::lonePairsStayWithTheirSpecies()
{
    WzChemicalStructureSet set;
    set.m_options = testOptions();
    // The same set is used for each line, so a setting changed by one paint would show in the
    // next. The device is new each time, so its calls belong to one line, and the Path calls among
    // them are counted as electron dots.
    const auto dotsIn = [&set](const QString &line) {
        set.setTypedText(line);
        RecordingPaintDevice device(kWidth, kHeight);
        QPainter painter(&device);
        set.render(&painter, QRect(0, 0, kWidth, kHeight), false);
        painter.end();
        int dots = 0;
        for (const DrawCall &call : device.calls())
            dots += call.kind == DrawCall::Path ? 1 : 0;
        return dots;
    };
    const int hydroxide = dotsIn(QStringLiteral("OH-"));
    QVERIFY(hydroxide > 0);
    // Ozone's coordinate bond leaves its lone pairs drawn, and they stay with ozone.
    const int ozone = dotsIn(QStringLiteral("O3"));
    QVERIFY(ozone > 0);
    QCOMPARE(dotsIn(QStringLiteral("O3 + OH-")), ozone + hydroxide);
    // Hydroxide is painted again after ozone and must give its first count, which shows that ozone
    // left nothing behind in the set.
    QCOMPARE(dotsIn(QStringLiteral("OH-")), hydroxide);
}

// The layout measures by walking the drawing code at a far-off place. On an image that ink is
// only clipped, but an SVG export would write it into the document: a measure reaches the device
// with nothing, and a render draws only where the line stands.
void TestWzChemicalStructureSet::measuringLeavesNoInk_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("electrons");

    QTest::newRow("acetic acid") << "CH3COOH" << false;
    QTest::newRow("salt, charges and a count") << "2H2O + (NH4)2SO4" << false;
    QTest::newRow("benzene ring") << "C6H6" << false;
    QTest::newRow("dots and crosses") << "CO2" << true;
    QTest::newRow("arrow with a condition") << "CaCO3 =heat> CaO + CO2" << false;
    QTest::newRow("bare arrow") << "N2 + 3H2 => 2NH3" << false;
}

void TestWzChemicalStructureSet::measuringLeavesNoInk()
{
    QFETCH(QString, line);
    QFETCH(bool, electrons);

    WzChemicalStructureSet set;
    set.m_options = testOptions();
    set.m_options.ShowAllElectrons = electrons;
    set.setTypedText(line);
    RecordingPaintDevice device(kWidth, kHeight);
    QPainter painter(&device);
    const WzQExtent extent = set.getExtent(&painter);
    QVERIFY(extent.width > 0);
    // This must be checked before the render below, because the device collects calls from both.
    // The painter is already active, so anything the measure drew would be listed here.
    QCOMPARE(device.calls().size(), 0);

    set.render(&painter, QRect(0, 0, kWidth, kHeight), false);
    QVERIFY(!device.calls().isEmpty());
    const QRectF area(0, 0, kWidth, kHeight);
    for (const DrawCall &call : device.calls()) {
        // Each kind of call keeps its place in a different member, so each needs its own test.
        // Text is checked by its start position, polygons and paths by their bounds, and lines by
        // both ends.
        switch (call.kind) {
        case DrawCall::Text:
            QVERIFY2(area.contains(call.position), qPrintable(call.text));
            break;
        case DrawCall::Lines:
            for (const QLineF &drawnLine : call.lines)
                QVERIFY(area.contains(drawnLine.p1()) && area.contains(drawnLine.p2()));
            break;
        case DrawCall::Polygon:
            QVERIFY(area.contains(call.polygon.boundingRect()));
            break;
        case DrawCall::Path:
            QVERIFY(area.contains(call.pathBounds));
            break;
        case DrawCall::Rects:
            break;
        }
    }
}

// Painting text needs fonts, so this test runs with a GUI application object. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWzChemicalStructureSet)
#include "tst_wzchemicalstructureset.moc"
