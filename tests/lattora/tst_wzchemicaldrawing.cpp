/*
 * Draws small hand-built molecules into a paint device that records its calls, then checks the
 * recorded lines, paths, polygons and texts, so no pixels are compared. A test fills a Molecule,
 * adjusts a copy of the plain options, draws, and reads the result back through the helpers that
 * flatten or count the calls. Atoms have to exist before the bonds that join them, and the label
 * rectangles hold usable values once drawing has run. Bond directions have y pointing up while
 * recorded positions have y pointing down, which is why expectations use the negated dy. The last
 * test leaves the molecules aside and compares text measurement with Qt's own font metrics on an
 * image.
 */
#include "../equation/RecordingPaintDevice.h"
#include "StructureDrawing.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalStructureData.h"
#include "WzCoordinateBond.h"
#include "WzLOptions.h"
#include "WzUnbondedElectrons.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// The root atom is placed at this point, and the tests measure directions, distances and centring
// from it.
constexpr int kRootX = 400;
constexpr int kRootY = 200;

// A compound put together by hand: atoms in formula order, bonds with their directions set as
// the layout would leave them (mathematical orientation, y up).
struct Molecule
{
    WzChemicalCompound compound;
    WzChemicalStructureData data;

    // Tests change data after construction, and the compound sees the change through this pointer.
    // It refers to a member of this same object, so the two have to stay together.
    Molecule() { compound.m_data = &data; }

    WzChemicalAtom *atom(const QString &symbol)
    {
        // The size before the append serves as the atom's index: the first atom gets 0, the second
        // 1. selectedAtomIsGreen relies on this when it selects item 1.
        auto *a = new WzChemicalAtom(symbol, int(compound.m_atoms.size()));
        compound.m_atoms.append(a);
        // The first atom created becomes the root and later ones leave it alone, so the order of
        // atom() calls decides which atom lands on kRootX, kRootY.
        if (!compound.m_root)
            compound.m_root = a;
        return a;
    }
    // Connects two atoms and fixes the bond's direction by hand. A caller may hand in a ready-made
    // bond of a derived type; order is then ignored here and has to be given to that bond's own
    // constructor.
    WzChemicalBond *join(WzChemicalAtom *first, WzChemicalAtom *second, int order, double dx,
        double dy, WzChemicalBond *bond = nullptr)
    {
        if (!bond)
            bond = new WzChemicalBond(first, second, order);
        bond->m_directionX = dx;
        bond->m_directionY = dy;
        bond->m_directionValid = true;
        // The flag tells the two ends apart: false for the first atom, true for the second. An
        // electron group has the same atom at both ends and is added just once, as the first end.
        first->addBond(bond, false);
        if (second != first)
            second->addBond(bond, true);
        compound.m_bonds.append(bond);
        return bond;
    }
    // Draws the compound from its root and its decorations; returns the drawn rectangle.
    QRect draw(RecordingPaintDevice &device, const WzLOptions &options)
    {
        // The painter is local, so it lets go of the device on return. A device accepts one active
        // painter at a time, and selectedAtomIsGreen draws twice on the same one.
        QPainter painter(&device);
        // Starts as a null rectangle and is handed by reference through the four steps. The
        // structure has to be laid out first, because charge, count and extra text are placed
        // against the rectangle it leaves.
        QRect drawn;
        compound.layoutAndDraw(&painter, kRootX, kRootY, compound.m_root, drawn, options);
        compound.drawChargeAndCount(&painter, drawn, options);
        compound.drawExtraText(&painter, drawn, options);
        compound.drawUnattached(&painter, drawn, options);
        return drawn;
    }
};

// Gives a test its own copy of the options to alter. The 14 point size is the yardstick against
// which smaller counts and charges and larger leading counts are compared.
WzLOptions plainOptions()
{
    WzLOptions options;
    options.fontColor.font.setFamily(QStringLiteral("DejaVu Sans"));
    options.fontColor.font.setPointSize(14);
    // Atom charges are asked for where a test is about them.
    options.ShowChargeOption = 0;
    return options;
}

// Flattens the line calls into single lines in drawing order. One call can carry several lines, so
// the tests count strokes here and not calls.
QList<QLineF> allLines(const RecordingPaintDevice &device)
{
    QList<QLineF> lines;
    for (const DrawCall &call : device.calls()) {
        if (call.kind == DrawCall::Lines)
            lines += call.lines;
    }
    return lines;
}

// Counts calls, not shapes: a call of the given kind adds one however much it contains.
int countOf(const RecordingPaintDevice &device, DrawCall::Kind kind)
{
    int n = 0;
    for (const DrawCall &call : device.calls())
        n += call.kind == kind ? 1 : 0;
    return n;
}

// Keeps the drawing order, and the tests compare whole lists, so drawing a count before its label
// would fail them even with the same texts.
QStringList textsOf(const RecordingPaintDevice &device)
{
    QStringList texts;
    for (const DrawCall &call : device.texts())
        texts.append(call.text);
    return texts;
}

// Distances between neighbouring parallel lines, measured across them.
QList<double> spacings(QList<QLineF> lines)
{
    // An empty list has no first line to take the direction from; the row of order 4 ends here.
    if (lines.isEmpty())
        return {};
    const QLineF first = lines.first();
    // Turning the first line's direction by a right angle and dividing by its length gives a unit
    // vector across the bond. For a line from (10, 0) to (50, 0) it is (0, 1), so a partner at y =
    // 4 lies at distance 4. The first line must not have zero length.
    const QPointF normal = QPointF(-first.dy(), first.dx()) / first.length();
    auto across
        = [&](const QLineF &line) { return QPointF::dotProduct(line.p1() - first.p1(), normal); };
    // Sorting by signed distance makes the gaps independent of the drawing order: lines at 0, -3
    // and 3 become -3, 0, 3 and give 3 and 3. A single line gives an empty result.
    std::sort(lines.begin(), lines.end(),
        [&](const QLineF &a, const QLineF &b) { return across(a) < across(b); });
    QList<double> result;
    for (qsizetype i = 1; i < lines.size(); ++i)
        result.append(across(lines.at(i)) - across(lines.at(i - 1)));
    return result;
}

} // namespace

// Qt Test finds the private slots by itself: a slot ending in _data runs first and fills the
// table, then the slot of the same name without the ending runs once for each row.
class TestWzChemicalDrawing : public QObject
{
    Q_OBJECT

private slots:
    void bondLines_data();
    void bondLines();
    void dotAndCrossMarks_data();
    void dotAndCrossMarks();
    void structureTurnsAndMirrors_data();
    void structureTurnsAndMirrors();
    void hiddenHydrogenLabels_data();
    void hiddenHydrogenLabels();
    void electronGroups_data();
    void electronGroups();
    void chargeAndCount_data();
    void chargeAndCount();
    void benzeneRing_data();
    void benzeneRing();
    void coordinateBondArrow();
    void selectedAtomIsGreen();
    void remeasuredTextFollowsFontAndResolution_data();
    void remeasuredTextFollowsFontAndResolution();
};

void TestWzChemicalDrawing::bondLines_data()
{
    // Directions are in the bond's own orientation, so dy = 1 means up on the screen. The spacing
    // is compared between neighbouring lines, so in rows with fewer than two lines its 0.0 is a
    // filler.
    QTest::addColumn<int>("order");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<double>("spacing");

    QTest::newRow("single, across") << 1 << 1.0 << 0.0 << 1 << 0.0;
    QTest::newRow("double, across: 4 px apart") << 2 << 1.0 << 0.0 << 2 << 4.0;
    QTest::newRow("triple, across: 3 px apart") << 3 << 1.0 << 0.0 << 3 << 3.0;
    QTest::newRow("double, upwards") << 2 << 0.0 << 1.0 << 2 << 4.0;
    QTest::newRow("triple, downwards") << 3 << 0.0 << -1.0 << 3 << 3.0;
    // An order without a drawing still has to place both labels: the line loops have nothing to
    // check in this row, but the checks on the second label and the drawn rectangle still run.
    QTest::newRow("order 4 draws nothing") << 4 << 1.0 << 0.0 << 0 << 0.0;
}

void TestWzChemicalDrawing::bondLines()
{
    QFETCH(int, order);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, lineCount);
    QFETCH(double, spacing);

    Molecule m;
    WzChemicalAtom *carbon = m.atom(QStringLiteral("C"));
    WzChemicalAtom *nitrogen = m.atom(QStringLiteral("N"));
    m.join(carbon, nitrogen, order, dx, dy);
    const WzLOptions options = plainOptions();
    RecordingPaintDevice device;
    const QRect drawn = m.draw(device, options);

    const QList<QLineF> lines = allLines(device);
    QCOMPARE(lines.size(), lineCount);
    for (const QLineF &line : lines) {
        // Each line runs the bond length along the bond's direction, starting outside the label.
        QVERIFY(std::abs(line.length() - options.StructuralBondLen) <= 1.5);
        // Screen y grows downwards, hence -dy: for the upwards row the expected vector is (0, -1).
        // A positive product shows that the line runs from the first atom towards the second and
        // not back.
        const QPointF along = line.p2() - line.p1();
        QVERIFY(QPointF::dotProduct(along, QPointF(dx, -dy)) > 0);
    }
    for (double gap : spacings(lines))
        QCOMPARE(gap, spacing);

    // The second atom's label sits beyond the bond, on the bond's line.
    const QPoint centre = nitrogen->m_labelRect.center();
    // Projecting onto the bond's direction measures how far the label lies along it. The distance
    // exceeds the bond length because the line starts outside the root's label and not at its
    // centre.
    QVERIFY(QPointF::dotProduct(QPointF(centre - QPoint(kRootX, kRootY)), QPointF(dx, -dy))
        > options.StructuralBondLen);
    QVERIFY(drawn.contains(carbon->m_labelRect) && drawn.contains(nitrogen->m_labelRect));
}

void TestWzChemicalDrawing::dotAndCrossMarks_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("crossLines");

    // A shared pair is one dot, recorded as a path, and one cross made of two lines. An order of n
    // therefore gives n paths and 2n lines, for example 3 and 6 for a triple bond.
    QTest::newRow("single: one shared pair") << 1 << 1 << 2;
    QTest::newRow("double: two pairs") << 2 << 2 << 4;
    QTest::newRow("triple: three pairs") << 3 << 3 << 6;
}

void TestWzChemicalDrawing::dotAndCrossMarks()
{
    QFETCH(int, order);
    QFETCH(int, dots);
    QFETCH(int, crossLines);

    Molecule m;
    // Carbon is created in a statement of its own so that it is the root; the oxygen is made while
    // the arguments of join are evaluated.
    WzChemicalAtom *carbon = m.atom(QStringLiteral("C"));
    m.join(carbon, m.atom(QStringLiteral("O")), order, 1.0, 0.0);
    WzLOptions options = plainOptions();
    // The electron marks take the place of the bond lines, so the line count below holds cross
    // strokes alone. Unbonded pairs are switched off to keep their marks out of both counts.
    options.ShowAllElectrons = true;
    options.ShowUnbondedPairs = false;
    RecordingPaintDevice device;
    m.draw(device, options);

    QCOMPARE(countOf(device, DrawCall::Path), dots);
    QCOMPARE(allLines(device).size(), crossLines);
    // The marks are drawn with a hairline pen, whatever the line width.
    for (const DrawCall &call : device.calls()) {
        if (call.kind != DrawCall::Text)
            QCOMPARE(call.pen.widthF(), 0.0);
    }

    // With the bonds switched off the atoms are still placed and the rectangle still grows.
    options.ShowNothing = true;
    // The marks have to be off as well, otherwise this pass would not show that ShowNothing
    // suppresses the bond. A second recorder keeps the first pass's calls out of the counts.
    options.ShowAllElectrons = false;
    RecordingPaintDevice hidden;
    const QRect drawn = m.draw(hidden, options);
    QVERIFY(allLines(hidden).isEmpty());
    QCOMPARE(textsOf(hidden).size(), 2);
    // A rectangle wider than the bond length proves that the gap between the atoms was still laid
    // out, not just the two labels.
    QVERIFY(drawn.width() > options.StructuralBondLen);
}

void TestWzChemicalDrawing::structureTurnsAndMirrors_data()
{
    QTest::addColumn<int>("structure");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("mirrorVertical");
    QTest::addColumn<bool>("mirrorHorizontal");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QPoint>("expected"); // screen direction from the root to the second atom

    // Turning is clockwise on the screen, in degrees: at 90 a bond to the right points down. The
    // vertical mirror swaps left and right, the horizontal one swaps up and down. An unturned bond
    // with dy = 1 is expected at (0, -1), since screen y grows downwards.
    QTest::newRow("unturned, right") << 0 << 0 << false << false << 1.0 << 0.0 << QPoint(1, 0);
    QTest::newRow("90: right turns down")
        << 0 << 90 << false << false << 1.0 << 0.0 << QPoint(0, 1);
    QTest::newRow("90: up turns right") << 0 << 90 << false << false << 0.0 << 1.0 << QPoint(1, 0);
    QTest::newRow("180: right turns left")
        << 3 << 180 << false << false << 1.0 << 0.0 << QPoint(-1, 0);
    QTest::newRow("270: right turns up")
        << 0 << 270 << false << false << 1.0 << 0.0 << QPoint(0, -1);
    QTest::newRow("vertical mirror") << 0 << 0 << true << false << 1.0 << 0.0 << QPoint(-1, 0);
    QTest::newRow("horizontal mirror") << 0 << 0 << false << true << 0.0 << 1.0 << QPoint(0, 1);
    // Both mirrors and a quarter turn are requested here, yet the bond must still point right: a
    // structure number outside the table means no turning at all.
    QTest::newRow("structure 20 is not turned")
        << 20 << 90 << true << true << 1.0 << 0.0 << QPoint(1, 0);
    QTest::newRow("negative structure is not turned")
        << -1 << 90 << true << true << 0.0 << 1.0 << QPoint(0, -1);
}

void TestWzChemicalDrawing::structureTurnsAndMirrors()
{
    QFETCH(int, structure);
    QFETCH(int, rotation);
    QFETCH(bool, mirrorVertical);
    QFETCH(bool, mirrorHorizontal);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QPoint, expected);

    Molecule m;
    m.compound.m_structureNumber = structure;
    // Clamping leaves a valid number as it is, and slot is used only in the branch for valid
    // numbers. There just the structure's own entry is set, so reading another entry would show as
    // an unturned molecule.
    const int slot = std::clamp(structure, 0, WzChemicalStructureData::kStructures - 1);
    if (structure >= 0 && structure < WzChemicalStructureData::kStructures) {
        m.data.m_rotate[slot] = rotation;
        m.data.m_reverse[slot] = mirrorVertical;
        m.data.m_reverseH[slot] = mirrorHorizontal;
    } else {
        // Every slot is set, so a structure out of range that reached any would show it.
        m.data.m_rotate.fill(rotation);
        m.data.m_reverse.fill(mirrorVertical);
        m.data.m_reverseH.fill(mirrorHorizontal);
    }
    // Carbon comes first and so is the root that the chain turns about.
    WzChemicalAtom *carbon = m.atom(QStringLiteral("C"));
    WzChemicalAtom *oxygen = m.atom(QStringLiteral("O"));
    WzChemicalAtom *hydrogen = m.atom(QStringLiteral("H"));
    m.join(carbon, oxygen, 1, dx, dy);
    // A second step keeps the same direction: the whole chain turns about the root.
    m.join(oxygen, hydrogen, 1, dx, dy);
    RecordingPaintDevice device;
    m.draw(device, plainOptions());

    const QPoint root(kRootX, kRootY);
    for (WzChemicalAtom *atom : {oxygen, hydrogen}) {
        const QPoint step = atom->m_labelRect.center() - root;
        const double length = std::hypot(step.x(), step.y());
        // Rules out a label left on the root, for which the division below would have no meaning.
        QVERIFY(length > 20);
        // Dividing by the length and rounding reduces the step to -1, 0 or 1 on each axis and
        // forgives a few pixels of label offset. A step of (40, -3) has length 40.1 and gives
        // 0.997 and -0.07, so (1, 0).
        QCOMPARE(qRound(step.x() / length), expected.x());
        QCOMPARE(qRound(step.y() / length), expected.y());
    }
    // The second bond has to lead further out. If the turn were applied about the oxygen, or
    // twice, the hydrogen could fall back towards the root.
    QVERIFY(QLineF(root, hydrogen->m_labelRect.center()).length()
        > QLineF(root, oxygen->m_labelRect.center()).length() + 20);
}

void TestWzChemicalDrawing::hiddenHydrogenLabels_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("hydrogens");
    QTest::addColumn<int>("chargeOption");
    QTest::addColumn<QStringList>("texts");

    // Texts are listed in drawing order, and a count is a text of its own because it uses a
    // smaller font. Oxygen has its hydrogens written ahead of it, the other symbols have them
    // behind.
    QTest::newRow("CH4: CH and a small 4") << "C" << 4 << 0 << QStringList {"CH", "4"};
    QTest::newRow("OH2: H, a small 2, O") << "O" << 2 << 0 << QStringList {"H", "2", "O"};
    QTest::newRow("NH3") << "N" << 3 << 0 << QStringList {"NH", "3"};
    QTest::newRow("one hydrogen has no count") << "Cl" << 1 << 0 << QStringList {"ClH"};
    // With charges shown, nitrogen with four hydrogens gets a plus sign, while carbon with four is
    // neutral and gets none.
    QTest::newRow("NH4 keeps its count beside its charge")
        << "N" << 4 << 1 << QStringList {"NH", "4", "+"};
    QTest::newRow("CH4 with charges shown has none") << "C" << 4 << 1 << QStringList {"CH", "4"};
}

void TestWzChemicalDrawing::hiddenHydrogenLabels()
{
    QFETCH(QString, symbol);
    QFETCH(int, hydrogens);
    QFETCH(int, chargeOption);
    QFETCH(QStringList, texts);

    Molecule m;
    WzChemicalAtom *centre = m.atom(symbol);
    // One direction for each hydrogen, so a row may ask for four at most; a fifth would read past
    // the table.
    const double directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < hydrogens; ++i)
        m.join(centre, m.atom(QStringLiteral("H")), 1, directions[i][0], directions[i][1]);
    // Set by hand to match the bonds joined above, since no layout step has run to fill it in.
    centre->m_hydrogenCount = hydrogens;
    WzLOptions options = plainOptions();
    // Folds the hydrogens into the centre's label. This is why no lines are expected and why the
    // four hydrogen atoms of CH4 give no texts of their own.
    options.HideHydrogenBond = true;
    options.ShowUnbondedPairs = false;
    options.ShowChargeOption = chargeOption;
    RecordingPaintDevice device;
    m.draw(device, options);

    QCOMPARE(textsOf(device), texts);
    QVERIFY(allLines(device).isEmpty());
    QList<DrawCall> drawn = device.texts();
    for (const DrawCall &call : drawn) {
        // Digits and the plus sign must use a smaller font, and letters must not. Comparing the
        // two booleans checks both directions at once.
        const bool small = call.text.front().isDigit() || call.text == QStringLiteral("+");
        QCOMPARE(call.font.pointSizeF() < options.fontColor.font.pointSizeF(), small);
    }
    // The CH4 row asks for charges too but ends with its count, so the last text decides whether
    // there is a charge to check. With one, the order is label, count, charge, and index 1 is the
    // count.
    if (chargeOption == 1 && drawn.size() > 1 && drawn.last().text == QStringLiteral("+")) {
        // The charge is raised to the label's top, the count lowered to its bottom.
        QVERIFY(drawn.last().position.y() < drawn.first().position.y());
        QVERIFY(drawn.at(1).position.y() > drawn.first().position.y());
        // Taken off so that the order and centring checks below deal with the label and its count
        // alone.
        drawn.removeLast();
    }
    for (qsizetype i = 1; i < drawn.size(); ++i)
        QVERIFY(drawn.at(i).position.x() > drawn.at(i - 1).position.x());
    // The label reads as one word centred on the atom.
    const double left = drawn.first().position.x();
    // A text's position is its left edge, so the right edge needs the advance of the last piece,
    // measured in that piece's own font because a closing count is smaller. Edges at 380 and 421
    // have their middle at 400.5, within the 2 pixels allowed.
    const double right = drawn.last().position.x()
        + QFontMetricsF(drawn.last().font, &device).horizontalAdvance(drawn.last().text);
    QVERIFY(std::abs((left + right) / 2 - kRootX) < 2);
}

void TestWzChemicalDrawing::electronGroups_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("side");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("crossLines");

    // The order is the number of electrons in the group. An electron is one dot or, on the cross
    // side, one cross of two lines, so a pair there gives 4 lines and no paths.
    QTest::newRow("lone pair") << 2 << true << false << 2 << 0;
    QTest::newRow("lone pair on the cross side") << 2 << true << true << 0 << 4;
    QTest::newRow("single electron") << 1 << true << false << 1 << 0;
    QTest::newRow("pairs hidden") << 2 << false << false << 0 << 0;
}

void TestWzChemicalDrawing::electronGroups()
{
    QFETCH(int, order);
    QFETCH(bool, shown);
    QFETCH(bool, side);
    QFETCH(int, dots);
    QFETCH(int, crossLines);

    Molecule m;
    WzChemicalAtom *oxygen = m.atom(QStringLiteral("O"));
    // An electron group is a kind of bond, so it goes through join like one, with the oxygen at
    // both ends and a direction that says on which side of the label it sits.
    auto *group = new WzUnbondedElectrons(oxygen, order);
    group->m_side = side;
    m.join(oxygen, oxygen, order, 0.0, 1.0, group);
    WzLOptions options = plainOptions();
    options.ShowUnbondedPairs = shown;
    RecordingPaintDevice device;
    QRect drawn = m.draw(device, options);

    QCOMPARE(countOf(device, DrawCall::Path), dots);
    QCOMPARE(allLines(device).size(), crossLines);
    // The marks sit above the label, outside it.
    for (const DrawCall &call : device.calls()) {
        // Only dots are recorded as paths. For the cross row, the rectangle check below is what
        // shows that the marks lie above the label.
        if (call.kind == DrawCall::Path)
            QVERIFY(call.pathBounds.bottom() < oxygen->m_labelRect.top());
    }
    // Screen y grows downwards, so a smaller top means that the rectangle was extended upwards to
    // take in the marks. With the pairs hidden nothing is claimed about it.
    if (shown)
        QVERIFY(drawn.top() < oxygen->m_labelRect.top());
}

void TestWzChemicalDrawing::chargeAndCount_data()
{
    QTest::addColumn<QStringList>("symbols");
    QTest::addColumn<int>("totalCharge");
    QTest::addColumn<QString>("chargeText");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("bracketLines");
    QTest::addColumn<QString>("shownCharge");

    // Six lines are a pair of brackets with three strokes each; they appear around charged
    // compounds of more than one atom. The minus sign is the en dash, 0x2013, and a charge of one
    // is written without a number: -1 gives the dash alone, -2 gives 2 and the dash.
    QTest::newRow("hydroxide is bracketed") << QStringList {"O", "H"} << -1 << ""
                                            << "" << 6 << QString(QChar(0x2013));
    QTest::newRow("sulfate 2- is bracketed") << QStringList {"S", "O"} << -2 << ""
                                             << "" << 6 << QString("2") + QChar(0x2013);
    // The total charge is 0 here, so the plus sign and the brackets can come only from the typed
    // text.
    QTest::newRow("typed charge wins") << QStringList {"N", "H"} << 0 << "+"
                                       << "" << 6 << "+";
    QTest::newRow("single ion, no brackets") << QStringList {"Na"} << 1 << ""
                                             << "" << 0 << "+";
    QTest::newRow("neutral, nothing") << QStringList {"C", "O"} << 0 << ""
                                      << "" << 0 << "";
    QTest::newRow("count before a molecule") << QStringList {"C", "O"} << 0 << ""
                                             << "2" << 0 << "";
    QTest::newRow("count and charge") << QStringList {"Cl"} << -1 << ""
                                      << "3" << 0 << QString(QChar(0x2013));
}

void TestWzChemicalDrawing::chargeAndCount()
{
    QFETCH(QStringList, symbols);
    QFETCH(int, totalCharge);
    QFETCH(QString, chargeText);
    QFETCH(QString, count);
    QFETCH(int, bracketLines);
    QFETCH(QString, shownCharge);

    Molecule m;
    WzChemicalAtom *previous = nullptr;
    for (const QString &symbol : symbols) {
        WzChemicalAtom *atom = m.atom(symbol);
        // The first atom has nothing to join and becomes the root; later ones form a chain to the
        // right.
        if (previous)
            m.join(previous, atom, 1, 1.0, 0.0);
        previous = atom;
    }
    m.compound.m_totalCharge = totalCharge;
    m.compound.m_chargeText = chargeText;
    m.compound.m_countText = count;
    m.compound.m_extraText = QStringLiteral("(aq)");
    WzLOptions options = plainOptions();
    options.ShowChargeOption = 2;
    options.ShowUnbondedPairs = false;
    RecordingPaintDevice device;
    // Molecule::draw is not used, because the recorder has to be emptied between the structure and
    // its decorations.
    QPainter painter(&device);
    QRect drawn;
    m.compound.layoutAndDraw(&painter, kRootX, kRootY, m.compound.m_root, drawn, options);
    // A copy taken before the decorations extend drawn; the checks below place charge, count and
    // brackets relative to it.
    const QRect structure = drawn;
    // Drops the recorded bonds and atom labels, so the lines left are bracket strokes and the
    // texts are decorations.
    device.clear();
    m.compound.drawChargeAndCount(&painter, drawn, options);
    m.compound.drawExtraText(&painter, drawn, options);

    const QList<QLineF> lines = allLines(device);
    QCOMPARE(lines.size(), bracketLines);
    for (const QLineF &line : lines)
        QVERIFY(!structure.adjusted(-5, 0, 5, 0).contains(line.center().toPoint()));
    const QList<DrawCall> texts = device.texts();
    // Decorations are drawn in a fixed order: charge, count, then the extra text, which is present
    // in every row.
    QStringList expected;
    if (!shownCharge.isEmpty())
        expected << shownCharge;
    if (!count.isEmpty())
        expected << count;
    expected << QStringLiteral("(aq)");
    QCOMPARE(textsOf(device), expected);
    for (const DrawCall &call : texts) {
        // The extra text matches neither branch, so only its presence and order are checked. An
        // empty expectation matches nothing, as the list comparison above has already ruled out
        // empty texts.
        if (call.text == shownCharge) {
            QVERIFY(call.position.x() >= structure.right());
            QCOMPARE(call.position.y(), double(structure.top()));
        } else if (call.text == count) {
            QVERIFY(call.position.x() < structure.left());
            // The count in front of a molecule is set larger than the atom labels, the count in
            // front of a lone atom is not.
            const bool larger = call.font.pointSizeF() > options.fontColor.font.pointSizeF();
            QCOMPARE(larger, symbols.size() > 1);
        }
    }
    QVERIFY(drawn.contains(structure));
    // Growth to the left comes from a count or an opening bracket. In the single ion row the
    // charge extends the rectangle on the right, and the left edge must stay where it was.
    QCOMPARE(drawn.left() < structure.left(), !count.isEmpty() || bracketLines > 0);
}

void TestWzChemicalDrawing::benzeneRing_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("innerLines");
    QTest::addColumn<int>("circles");

    // Style 0 marks the ring with a circle, recorded as one path; style 1 draws inner lines. An
    // orientation of -1 means unset and gives three of them, while 60 and 300 give two.
    QTest::newRow("circle") << 0 << -1 << 0 << 1;
    QTest::newRow("lines, unset orientation") << 1 << -1 << 3 << 0;
    QTest::newRow("lines at 60") << 1 << 60 << 2 << 0;
    QTest::newRow("lines at 300") << 1 << 300 << 2 << 0;
}

void TestWzChemicalDrawing::benzeneRing()
{
    QFETCH(int, style);
    QFETCH(int, orientation);
    QFETCH(int, innerLines);
    QFETCH(int, circles);

    Molecule m;
    // This symbol is drawn as a ring around the atom's position. The molecule has no bonds, so the
    // lines recorded are the inner lines of the ring.
    WzChemicalAtom *ring = m.atom(QStringLiteral("Ph"));
    ring->m_orientation = orientation;
    WzLOptions options = plainOptions();
    options.BenzeneBondStyle = style;
    RecordingPaintDevice device;
    m.draw(device, options);

    QCOMPARE(countOf(device, DrawCall::Polygon), 1);
    // The hexagon has to be the first thing drawn, ahead of its inner lines or circle. Six points
    // mean that the closing corner is not repeated.
    const QPolygonF hexagon = device.calls().first().polygon;
    QCOMPARE(hexagon.size(), 6);
    // All corners lie on a circle around the root whose radius is BenzeneSize.
    for (const QPointF &corner : hexagon)
        QVERIFY(std::abs(QLineF(QPointF(kRootX, kRootY), corner).length() - options.BenzeneSize)
            < 0.01);
    QCOMPARE(allLines(device).size(), innerLines);
    QCOMPARE(countOf(device, DrawCall::Path), circles);
    // A ring reserves a fixed square of 100 by 100 around its centre, here from (350, 150),
    // whichever style or orientation is used.
    QCOMPARE(ring->m_labelRect, QRect(kRootX - 50, kRootY - 50, 100, 100));
}

void TestWzChemicalDrawing::coordinateBondArrow()
{
    Molecule m;
    WzChemicalAtom *nitrogen = m.atom(QStringLiteral("N"));
    WzChemicalAtom *boron = m.atom(QStringLiteral("B"));
    // The derived bond is handed in ready-made, donor first. Its direction is set by join, so the
    // line runs from nitrogen to boron.
    m.join(nitrogen, boron, 1, 1.0, 0.0, new WzCoordinateBond(nitrogen, boron));
    WzLOptions options = plainOptions();
    options.ShowCoordinateBondArrow = true;
    options.ShowUnbondedPairs = false;
    RecordingPaintDevice device;
    m.draw(device, options);

    const QList<QLineF> lines = allLines(device);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(countOf(device, DrawCall::Polygon), 1);
    // Exactly one polygon was counted above, so the checks in this loop do run, and run once.
    for (const DrawCall &call : device.calls()) {
        if (call.kind != DrawCall::Polygon)
            continue;
        // The arrow points at the acceptor: its tip is the end of the line.
        QVERIFY(call.polygon.contains(lines.first().p2()));
        QVERIFY(call.brushFilled);
    }
}

void TestWzChemicalDrawing::selectedAtomIsGreen()
{
    Molecule m;
    m.compound.m_structureNumber = 2;
    WzChemicalAtom *carbon = m.atom(QStringLiteral("C"));
    m.join(carbon, m.atom(QStringLiteral("O")), 2, 1.0, 0.0);
    // The selection names an atom by its index in the compound and by the structure's number, and
    // both have to match. Index 1 is the oxygen, the second atom created.
    m.data.m_selectedItem = 1;
    m.data.m_selectedStructure = 2;
    WzLOptions options = plainOptions();
    options.ShowUnbondedPairs = false;
    RecordingPaintDevice device;
    m.draw(device, options);

    const QList<DrawCall> texts = device.texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).pen.color(), QColor(Qt::black));
    QCOMPARE(texts.at(1).pen.color(), QColor(Qt::green));

    // The same index in another structure must not colour this one.
    m.data.m_selectedStructure = 1;
    // Without clearing, texts().at(1) would still be the green label from the first drawing.
    device.clear();
    m.draw(device, options);
    QCOMPARE(device.texts().at(1).pen.color(), QColor(Qt::black));
}

// Fonts and painters need a GUI application object, which this macro creates before it runs the
// tests.
QTEST_MAIN(TestWzChemicalDrawing)
// The rows run in order on one thread, so each one asks again for a text an earlier row measured
// in another font or at another resolution: what was remembered must not answer for it.
void TestWzChemicalDrawing::remeasuredTextFollowsFontAndResolution_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("dpi");
    QTest::newRow("label") << QStringLiteral("NH") << 12.0 << 96;
    QTest::newRow("larger font") << QStringLiteral("NH") << 24.0 << 96;
    // A negative size stands for italics: -12 asks for a 12 point italic font, so this row differs
    // from the first in style alone.
    QTest::newRow("italic font") << QStringLiteral("NH") << -12.0 << 96;
    // Same text and font as the first row, with twice the resolution: the pixel size must double
    // although the font compares equal.
    QTest::newRow("finer device") << QStringLiteral("NH") << 12.0 << 192;
    QTest::newRow("other label") << QStringLiteral("OH") << 12.0 << 96;
    QTest::newRow("charge") << QString(QChar(0x2013)) << 8.0 << 96;
}

void TestWzChemicalDrawing::remeasuredTextFollowsFontAndResolution()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(int, dpi);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // Converts dots per inch to dots per metre: 96 / 0.0254 is 3779.5 and rounds to 3780. It is
    // set before the painter and the metrics are created, because a point size becomes pixels
    // through the device's resolution.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QFont font;
    font.setPointSizeF(std::abs(points));
    font.setItalic(points < 0);
    QPainter painter(&image);
    // Built for the same image, so it gives Qt's own answer at the same resolution.
    const QFontMetrics expected(font, &image);
    // The second round asks for the same text again, so an answer that was remembered is checked
    // as well as a fresh one.
    for (int round = 0; round < 2; ++round) {
        const StructureDrawing::TextMeasure m = StructureDrawing::measure(&painter, font, text);
        QCOMPARE(m.size, expected.size(Qt::TextSingleLine, text));
        QCOMPARE(m.advance, expected.horizontalAdvance(text));
        QCOMPARE(m.descent, expected.descent());
    }
}

#include "tst_wzchemicaldrawing.moc"
