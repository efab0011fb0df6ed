/*
 * Checks how the bonds of a compound get their directions, from one choice of angle up to a whole
 * laid-out structure. Some tests call the direction functions with hand-made frames; others wire
 * atoms and bonds through a helper, run the layout passes and read the direction left in each
 * bond; builtStructures starts from a formula and goes through setFromSegment instead. Directions
 * have y pointing up while angles grow clockwise on screen from the right, so (0, -1) is 90
 * degrees. A bond holds one direction, from its first atom to its second, which has to be reversed
 * when read from the other end.
 */
#include "StructureDirections.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzLOptions.h"

#include <QPointF>
#include <QTest>

#include <cmath>

namespace {

// A compound assembled atom by atom, as the builder leaves it: each tree bond is added to its
// first atom and to its second with the parent set; a ring-closing bond to both, outside the
// tree.
class Structure
{
public:
    // The first atom made becomes the root, so a test must create the atom the layout starts from
    // before all others. The item number is the count of atoms so far: 0 for the first, 1 for the
    // second.
    WzChemicalAtom *atom(const QString &symbol)
    {
        auto *atom = new WzChemicalAtom(symbol, int(m_compound.m_atoms.size()));
        m_compound.appendAtom(atom);
        if (!m_compound.m_root)
            m_compound.m_root = atom;
        return atom;
    }
    // The first atom is the parent. The order of the calls matters: the tests read m_bonds by slot
    // and expect the bonds there in the order they were joined, with an atom's incoming bond in
    // slot 0 when it was joined before its children.
    WzChemicalBond *join(WzChemicalAtom *first, WzChemicalAtom *second)
    {
        auto *bond = new WzChemicalBond(first, second);
        first->addBond(bond, false);
        second->addBond(bond, true);
        m_compound.m_bonds.append(bond);
        return bond;
    }
    // The flag is what tells this bond from a tree bond later on: ringGap searches for it, and
    // builtStructures does not follow such a bond to another atom. Neither end becomes the parent
    // of the other, so the parent links still run from the far atom back to the near one.
    WzChemicalBond *close(WzChemicalAtom *near, WzChemicalAtom *far)
    {
        auto *bond = new WzChemicalBond(near, far);
        bond->m_outsideTree = true;
        near->addBond(bond, false);
        far->addBond(bond, false);
        m_compound.m_bonds.append(bond);
        return bond;
    }
    void hydrogens(WzChemicalAtom *on, int count)
    {
        for (int i = 0; i < count; ++i)
            join(on, atom(QStringLiteral("H")));
    }
    // Needs at least one atom, since the root is handed on, and m_rings with m_ringCount filled in
    // beforehand; with a count of 0 only the pass from the root runs. The passes are called
    // directly, so a test can set clicks or fix a bond's direction between building and layout.
    void layOut(const WzLOptions &options)
    {
        for (int i = 0; i < m_compound.m_ringCount; ++i)
            m_compound.placeRing(m_compound.m_rings[i]);
        m_compound.placeNeighbours(m_compound.m_root, options);
        for (int i = 0; i < m_compound.m_ringCount; ++i)
            m_compound.alignRing(m_compound.m_rings[i]);
    }

    WzChemicalCompound m_compound;
};

// The stored direction runs from m_first to m_second, so it is negated for the other end: a bond
// stored as (1, 0) is seen from its second atom as (-1, 0), which is 180 degrees instead of 0. An
// atom that is not on the bond at all would be treated as the second. Validity is passed on
// unchanged, so callers still have to test it.
WzDirection seenFrom(const WzChemicalBond *bond, const WzChemicalAtom *atom)
{
    const double sign = bond->m_first == atom ? 1.0 : -1.0;
    return {sign * bond->m_directionX, sign * bond->m_directionY, sign * bond->m_directionZ,
        bond->m_directionValid};
}

// Angles compared on the circle, so that 359.999 and 0 are the same. A hundredth of a degree
// allows for the 0.707 that stands for the square root of one half between two known bonds.
bool sameAngle(double a, double b)
{
    // For 359.999 and 0 the difference is 359.999, and the shorter way round, 0.001, is what
    // counts. The remainder also makes 360 equal to 0, so a test that cares about the range has to
    // check it separately.
    const double difference = std::fmod(std::fabs(a - b), 360.0);
    return std::min(difference, 360.0 - difference) < 0.01;
}

// A negative angle means that the direction is not known and leaves that part of the frame at its
// default. Angle 0 is a real direction, to the right, so it cannot serve as the mark for a missing
// one.
WzNeighbourFrame frameOf(int domains, double first, double second = -1)
{
    WzNeighbourFrame frame;
    frame.domainCount = domains;
    if (first >= 0)
        frame.first = unitDirection(first);
    if (second >= 0)
        frame.second = unitDirection(second);
    return frame;
}

// How far the bonds of a ring, laid end to end at the length, miss the start: from the far end
// along the parent links to the near end, and back along the closing bond.
double ringGap(const WzChemicalCompound::RingRecord &ring, double length)
{
    // The result is a distance, or -1 when the ring cannot be followed: a missing parent link, a
    // bond without direction, a walk that ends on the wrong atom or no closing bond. Callers must
    // therefore test for a negative value before comparing with a tolerance. QVERIFY cannot be
    // used here, as it returns without a value on failure.
    QPointF end;
    // The y is negated because directions point up and points count downwards. The step is added
    // even if the bond has no valid direction, which does no harm since a false result makes the
    // caller drop the sum.
    const auto walk = [&](const WzChemicalBond *bond, const WzChemicalAtom *from) {
        const WzDirection step = seenFrom(bond, from);
        end += QPointF(step.x, -step.y) * length;
        return bond->m_directionValid;
    };
    const WzChemicalAtom *x = ring.farAtom;
    // The length counts tree bonds, not atoms: a ring of 6 has 5 of them, and the closing bond is
    // the sixth side.
    for (int i = 0; i < ring.length; ++i) {
        const WzChemicalBond *bond = x ? x->bondToNext() : nullptr;
        if (!bond || !walk(bond, x))
            return -1;
        x = x->m_next;
    }
    if (x != ring.nearAtom)
        return -1;
    // The near atom may close more than one ring, so the flag alone is not enough; the other end
    // must be the far atom of this ring.
    for (int i = 0; i < x->m_bondCount; ++i) {
        const WzChemicalBond *bond = x->m_bonds[i];
        if (bond->m_outsideTree && bond->otherAtom(x) == ring.farAtom)
            return walk(bond, x) ? std::hypot(end.x(), end.y()) : -1;
    }
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs before its namesake and
// fills the table; the test then runs once per row and fetches the columns by name, so the name
// and type in QFETCH must match those in addColumn.
class TestWzChemicalCompoundLayout : public QObject
{
    Q_OBJECT

private slots:
    void angleConventions_data();
    void angleConventions();
    void arrangementTables_data();
    void arrangementTables();
    void betweenTwoKnownDirections_data();
    void betweenTwoKnownDirections();
    void rootWithFourDomains();
    void clickColumns_data();
    void clickColumns();
    void ringsClose_data();
    void ringsClose();
    void longChainAndNonTreeBonds();
    void builtStructures_data();
    void builtStructures();
    void joinedBenzeneOrientation_data();
    void joinedBenzeneOrientation();
};

void TestWzChemicalCompoundLayout::angleConventions_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("angle");
    QTest::newRow("right") << 1.0 << 0.0 << 0.0;
    QTest::newRow("down on screen") << 0.0 << -1.0 << 90.0;
    QTest::newRow("left") << -1.0 << 0.0 << 180.0;
    QTest::newRow("up on screen") << 0.0 << 1.0 << 270.0;
    QTest::newRow("zero vector") << 0.0 << 0.0 << 0.0;
}

void TestWzChemicalCompoundLayout::angleConventions()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, angle);
    const double measured = directionAngle({x, y, 0, true});
    QVERIFY2(sameAngle(measured, angle), qPrintable(QString::number(measured)));
    // The comparison on the circle would also accept 360 for 0, so the half-open range is checked
    // on its own.
    QVERIFY(measured >= 0 && measured < 360);
    // A zero vector has the angle 0 by convention but no unit direction to return to, so the way
    // back is checked only for the other rows. Turning the rightward direction by the angle must
    // agree with unitDirection, which fixes the sense of rotation as well.
    if (x != 0 || y != 0) {
        const WzDirection unit = unitDirection(angle);
        QVERIFY(std::fabs(unit.x - x) < 1e-9 && std::fabs(unit.y - y) < 1e-9);
        const WzDirection turned = rotateDirection({1, 0, 0, true}, angle);
        QVERIFY(std::fabs(turned.x - x) < 1e-9 && std::fabs(turned.y - y) < 1e-9);
    }
}

// Each row asks one direction of an atom whose incoming bond (or none, -1) is known.
void TestWzChemicalCompoundLayout::arrangementTables_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("hasParent");
    QTest::addColumn<int>("domains");
    QTest::addColumn<double>("incoming");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("shift");
    QTest::addColumn<double>("angle");
    const QString c = QStringLiteral("C");
    const QString bz = QStringLiteral("Bz");
    QTest::newRow("one domain") << c << false << 1 << -1.0 << 0 << 0 << 0 << 0.0;
    // The tables hold offsets from the incoming bond: 30 + 180 = 210.
    QTest::newRow("two domains, straight on") << c << true << 2 << 30.0 << 0 << 0 << 0 << 210.0;
    QTest::newRow("two domains at the root") << c << false << 2 << -1.0 << 1 << 0 << 0 << 180.0;
    QTest::newRow("benzene, two domains, third click")
        << bz << true << 2 << 0.0 << 0 << 3 << 0 << 120.0;
    QTest::newRow("three domains") << c << true << 3 << 0.0 << 0 << 0 << 0 << 240.0;
    QTest::newRow("three domains, second") << c << true << 3 << 0.0 << 1 << 0 << 0 << 120.0;
    QTest::newRow("three domains, one click") << c << true << 3 << 0.0 << 0 << 1 << 0 << 120.0;
    QTest::newRow("benzene root, first request keeps the plain table")
        << bz << false << 3 << -1.0 << 0 << 0 << 0 << 0.0;
    QTest::newRow("benzene root, second request takes the benzene table")
        << bz << false << 3 << -1.0 << 1 << 0 << 0 << 60.0;
    QTest::newRow("benzene, three domains, ninth shift click")
        << bz << true << 3 << 0.0 << 1 << 0 << 9 << 300.0;
    // Two shift clicks put the first request 270 degrees from the incoming bond, and 180 + 270 =
    // 450 has to come back as 90.
    QTest::newRow("four domains past a full turn")
        << c << true << 4 << 180.0 << 0 << 0 << 2 << 90.0;
    QTest::newRow("benzene, four domains, last choice")
        << bz << true << 4 << 0.0 << 0 << 0 << 23 << 300.0;
    QTest::newRow("benzene, four domains, choice 7")
        << bz << true << 4 << 0.0 << 1 << 0 << 7 << 120.0;
    // Seven plain clicks count as one here, while the shift clicks of the rows above go on up to
    // 23.
    QTest::newRow("benzene, four domains, plain clicks wrap at 6")
        << bz << true << 4 << 0.0 << 2 << 7 << 0 << 300.0;
    QTest::newRow("five domains, permutation 11") << c << true << 5 << 0.0 << 1 << 11 << 0 << 288.0;
    QTest::newRow("five domains wrap at 12") << c << true << 5 << 0.0 << 0 << 12 << 0 << 72.0;
    QTest::newRow("benzene, five domains, choice 59")
        << bz << true << 5 << 0.0 << 3 << 0 << 59 << 240.0;
    QTest::newRow("six domains, permutation 59, first")
        << c << true << 6 << 0.0 << 0 << 0 << 59 << 180.0;
    QTest::newRow("six domains, permutation 59, last")
        << c << true << 6 << 0.0 << 4 << 0 << 59 << 60.0;
    // Twelve plain clicks are back at the first arrangement, whereas twelve shift clicks in the
    // next row select one that plain clicks do not reach.
    QTest::newRow("six domains, plain clicks wrap at 12")
        << c << true << 6 << 0.0 << 0 << 12 << 0 << 60.0;
    QTest::newRow("six domains, shift clicks reach permutation 12")
        << c << true << 6 << 0.0 << 1 << 0 << 12 << 240.0;
    // Without a table entry the answer is still a valid direction, at the fixed angle 0 and not
    // relative to the incoming 90. The same holds for the next row, where requests 0 to 2 exist
    // and 3 is asked.
    QTest::newRow("seven domains have no table") << c << true << 7 << 90.0 << 0 << 0 << 0 << 0.0;
    QTest::newRow("request beyond the domains") << c << true << 3 << 90.0 << 3 << 0 << 0 << 0.0;
}

void TestWzChemicalCompoundLayout::arrangementTables()
{
    QFETCH(QString, symbol);
    QFETCH(bool, hasParent);
    QFETCH(int, domains);
    QFETCH(double, incoming);
    QFETCH(int, request);
    QFETCH(int, plain);
    QFETCH(int, shift);
    QFETCH(double, angle);
    WzChemicalAtom parent(QStringLiteral("C"), 0);
    WzChemicalAtom atom(symbol, 1);
    // The atom has a parent link but no bonds: the choice has to follow from the frame, the
    // request, the clicks, the symbol and whether there is a parent.
    atom.m_next = hasParent ? &parent : nullptr;
    atom.m_plainClicks = plain;
    atom.m_shiftClicks = shift;
    const WzDirection direction = directionFor(frameOf(domains, incoming), request, &atom);
    QVERIFY(direction.valid);
    QCOMPARE(direction.z, 0.0);
    QVERIFY2(sameAngle(directionAngle(direction), angle),
        qPrintable(QString::number(directionAngle(direction))));
}

void TestWzChemicalCompoundLayout::betweenTwoKnownDirections_data()
{
    QTest::addColumn<int>("domains");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("request");
    QTest::addColumn<double>("angle");
    QTest::newRow("three domains: the third place") << 3 << 0.0 << 120.0 << 0 << 240.0;
    // With 0 and 90 taken, the right angles left are 270 and 180; even requests get the former and
    // odd ones the latter.
    QTest::newRow("four domains: near the first") << 4 << 0.0 << 90.0 << 0 << 270.0;
    QTest::newRow("four domains: near the second") << 4 << 0.0 << 90.0 << 1 << 180.0;
    QTest::newRow("four domains alternate") << 4 << 0.0 << 90.0 << 2 << 270.0;
    // The places lie 72 degrees apart from the first direction: 72, 144, 216 and 288. The second
    // direction holds 144, so requests 0, 1 and 2 get 72, 216 and 288, and request 3 starts again
    // at 72.
    QTest::newRow("five domains: first free place") << 5 << 0.0 << 144.0 << 0 << 72.0;
    QTest::newRow("five domains: skips the second") << 5 << 0.0 << 144.0 << 1 << 216.0;
    QTest::newRow("five domains: last free place") << 5 << 0.0 << 144.0 << 2 << 288.0;
    QTest::newRow("five domains: free places repeat") << 5 << 0.0 << 144.0 << 3 << 72.0;
    // The places are 60, 120, 180, 240 and 300. A second direction at 170 takes up the place at
    // 180, so the requests run 60, 120, 240.
    QTest::newRow("six domains: second off its place") << 6 << 0.0 << 170.0 << 2 << 240.0;
    // Counted from 90, the places are 150, 210, 270, 330 and 30. The last is taken, so request 3
    // is the fourth free one, 330.
    QTest::newRow("six domains: second just before the first") << 6 << 90.0 << 30.0 << 3 << 330.0;
    QTest::newRow("two domains: opposite the first") << 2 << 30.0 << 210.0 << 0 << 210.0;
    QTest::newRow("request beyond the domains") << 3 << 0.0 << 120.0 << 3 << 0.0;
}

void TestWzChemicalCompoundLayout::betweenTwoKnownDirections()
{
    QFETCH(int, domains);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(int, request);
    QFETCH(double, angle);
    WzChemicalAtom atom(QStringLiteral("C"), 0);
    // Clicks choose among arrangements only while one direction is known.
    atom.m_plainClicks = 1;
    const WzDirection direction = directionFor(frameOf(domains, first, second), request, &atom);
    QVERIFY(direction.valid);
    QVERIFY2(sameAngle(directionAngle(direction), angle),
        qPrintable(QString::number(directionAngle(direction))));
}

void TestWzChemicalCompoundLayout::rootWithFourDomains()
{
    Structure methane;
    WzChemicalAtom *carbon = methane.atom(QStringLiteral("C"));
    methane.hydrogens(carbon, 4);
    methane.layOut(WzLOptions());
    // The last bond added is placed first.
    const QList<double> expected {90, 270, 180, 0};
    // Slot 3 holds the last hydrogen and gets the first direction, 0; slots 2, 1 and 0 follow with
    // 180, 270 and 90.
    for (int i = 0; i < 4; ++i) {
        const WzChemicalBond *bond = carbon->m_bonds[i];
        QVERIFY(bond->m_directionValid && bond->m_placed);
        QVERIFY2(sameAngle(directionAngle(seenFrom(bond, carbon)), expected.at(i)),
            qPrintable(QString::number(i)));
    }
}

// A chain atom with four domains: the multiples of 90 degrees, from its incoming bond, of its
// other three bonds, the last added first.
void TestWzChemicalCompoundLayout::clickColumns_data()
{
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QList<int>>("multiples");
    QTest::newRow("no clicks") << 0 << 0 << QList<int> {2, 3, 1};
    QTest::newRow("one click") << 1 << 0 << QList<int> {2, 1, 3};
    QTest::newRow("two clicks come back") << 2 << 0 << QList<int> {2, 3, 1};
    QTest::newRow("one shift click") << 0 << 1 << QList<int> {2, 1, 3};
    QTest::newRow("two shift clicks") << 0 << 2 << QList<int> {3, 1, 2};
    QTest::newRow("three shift clicks") << 0 << 3 << QList<int> {3, 2, 1};
    QTest::newRow("four shift clicks") << 0 << 4 << QList<int> {1, 2, 3};
    QTest::newRow("five shift clicks") << 0 << 5 << QList<int> {1, 3, 2};
    QTest::newRow("six shift clicks come back") << 0 << 6 << QList<int> {2, 3, 1};
    QTest::newRow("a click and a shift click") << 1 << 1 << QList<int> {3, 1, 2};
}

void TestWzChemicalCompoundLayout::clickColumns()
{
    QFETCH(int, plain);
    QFETCH(int, shift);
    QFETCH(QList<int>, multiples);
    Structure ethane;
    WzChemicalAtom *first = ethane.atom(QStringLiteral("C"));
    WzChemicalAtom *second = ethane.atom(QStringLiteral("C"));
    ethane.join(first, second);
    ethane.hydrogens(second, 3);
    second->m_plainClicks = plain;
    second->m_shiftClicks = shift;
    WzLOptions options;
    options.UseUnbondedPairs = false;
    ethane.layOut(options);

    // Slot 0 is the bond to the first carbon, because it was joined before the hydrogens.
    // Measuring from it keeps the expected multiples independent of where that bond points.
    const double incoming = directionAngle(seenFrom(second->m_bonds[0], second));
    QList<int> measured;
    for (int slot = 3; slot >= 1; --slot) {
        const double angle = directionAngle(seenFrom(second->m_bonds[slot], second));
        // Adding 360 keeps the remainder from going negative. An angle a hair below the incoming
        // one gives 359.99 / 90, which rounds to 4, and the last remainder turns that into 0.
        measured.append(int(std::lround(std::fmod(angle - incoming + 360.0, 360.0) / 90.0)) % 4);
    }
    QCOMPARE(measured, multiples);
}

void TestWzChemicalCompoundLayout::ringsClose_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("hanging");
    for (int size = 3; size <= 8; ++size) {
        QTest::addRow("ring of %d at the root", size) << size << false;
        QTest::addRow("ring of %d on a methyl group", size) << size << true;
    }
}

// The bonds of a ring, laid end to end at the drawn bond length, must come back to the start.
void TestWzChemicalCompoundLayout::ringsClose()
{
    QFETCH(int, size);
    QFETCH(bool, hanging);
    Structure ring;
    // The methyl carbon has to be made before the ring atoms, so that it becomes the root and the
    // ring hangs from it.
    WzChemicalAtom *methyl = hanging ? ring.atom(QStringLiteral("C")) : nullptr;
    QList<WzChemicalAtom *> members;
    for (int i = 0; i < size; ++i) {
        members.append(ring.atom(QStringLiteral("C")));
        if (i > 0)
            ring.join(members.at(i - 1), members.at(i));
    }
    if (methyl) {
        ring.join(methyl, members.first());
        ring.hydrogens(methyl, 3);
    }
    ring.close(members.first(), members.last());
    for (WzChemicalAtom *member : members)
        ring.hydrogens(member, 1);
    // The first member is the near end and the last the far end, with size - 1 tree bonds between
    // them. The layout takes its rings from these records, so the closing bond alone would not be
    // enough.
    ring.m_compound.m_rings[0] = {size - 1, members.first(), members.last()};
    ring.m_compound.m_ringCount = 1;
    const WzLOptions options;
    ring.layOut(options);

    const double length = options.StructuralBondLen;
    QPointF end;
    // Goes from the last member back to the first along the parent links. It stops at 1 because
    // the first member's parent, if it has one, is the methyl carbon outside the ring.
    for (int i = size - 1; i > 0; --i) {
        const WzChemicalBond *bond = members.at(i)->bondToNext();
        QVERIFY(bond && bond->m_directionValid);
        const WzDirection step = seenFrom(bond, members.at(i));
        end += QPointF(step.x, -step.y) * length;
    }
    // The walk has arrived at the first member, so the closing bond is read from there to lead
    // back to the last.
    const WzChemicalBond *closing = members.first()->findRingBond();
    QVERIFY(closing && closing->m_directionValid);
    const WzDirection back = seenFrom(closing, members.first());
    end += QPointF(back.x, -back.y) * length;
    QVERIFY2(std::hypot(end.x(), end.y()) < 0.01,
        qPrintable(QStringLiteral("misses by %1 px").arg(std::hypot(end.x(), end.y()))));
}

// A chain far deeper than any call stack would allow, and bonds that do not form a tree: the
// layout ends, and every bond it reaches gets a direction.
void TestWzChemicalCompoundLayout::longChainAndNonTreeBonds()
{
    Structure chain;
    WzChemicalAtom *previous = chain.atom(QStringLiteral("C"));
    // Each atom is the parent of the next, so a layout that called itself once per atom would be
    // 200000 calls deep.
    for (int i = 1; i < 200000; ++i) {
        WzChemicalAtom *next = chain.atom(QStringLiteral("C"));
        chain.join(previous, next);
        previous = next;
    }
    chain.layOut(WzLOptions());
    for (const WzChemicalBond *bond : std::as_const(chain.m_compound.m_bonds))
        QVERIFY(bond->m_directionValid);

    Structure tangle;
    WzChemicalAtom *a = tangle.atom(QStringLiteral("C"));
    WzChemicalAtom *b = tangle.atom(QStringLiteral("C"));
    WzChemicalAtom *c = tangle.atom(QStringLiteral("C"));
    tangle.join(a, b);
    tangle.join(b, c);
    // Gives the root a parent and turns the parent links into a cycle: c to b, b to a, a to c.
    // Following them never comes to an atom without a parent.
    tangle.join(c, a);
    // The record also claims five links among three atoms, and no bond is marked as closing the
    // ring, so the ring passes have to cope with data that does not fit.
    tangle.m_compound.m_rings[0] = {5, a, c};
    tangle.m_compound.m_ringCount = 1;
    tangle.layOut(WzLOptions());
    for (const WzChemicalBond *bond : std::as_const(tangle.m_compound.m_bonds))
        QVERIFY(bond->m_directionValid);
}

// Structures built from typed formulas: every bond and electron group of the joined structure
// gets a direction and every ring closes.
void TestWzChemicalCompoundLayout::builtStructures_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("autoRing");
    QTest::addColumn<int>("rings");
    for (int size = 3; size <= 8; ++size) {
        QTest::addRow("automatic ring of %d", size)
            << QStringLiteral("CH2").repeated(size) << true << 1;
    }
    QTest::newRow("typed ring of 7") << "{CCCCCCC}" << false << 1;
    QTest::newRow("ring on a methyl group") << "CH3{CH2CH2CH2CH2CH2}" << false << 1;
    QTest::newRow("two typed rings") << "{CCCCCC}{CCCCC}" << false << 2;
    QTest::newRow("methane") << "CH4" << true << 0;
    QTest::newRow("ethanol") << "EtOH" << true << 0;
    QTest::newRow("water with lone pairs") << "H2O" << true << 0;
    QTest::newRow("sulfate") << "SO4" << true << 0;
    QTest::newRow("calcium hydroxide") << "Ca(OH)2" << true << 0;
    QTest::newRow("benzene groups") << "PhPh" << true << 0;
}

void TestWzChemicalCompoundLayout::builtStructures()
{
    QFETCH(QString, formula);
    QFETCH(bool, autoRing);
    WzLOptions options;
    options.AutoRing = autoRing;
    WzChemicalSegment segment;
    segment.m_text = formula;
    WzChemicalCompound compound;
    compound.setFromSegment(segment, nullptr, options);
    QVERIFY(compound.m_root);
    QTEST(compound.m_ringCount, "rings");
    // Atoms that could not be joined are drawn as text after the structure, without layout.
    QList<const WzChemicalAtom *> joined {compound.m_root};
    // The list grows while it is being read, which is why it is walked by index: an append may
    // move the elements and would invalidate iterators. Each atom enters once, so the loop ends.
    for (qsizetype next = 0; next < joined.size(); ++next) {
        const WzChemicalAtom *atom = joined.at(next);
        for (int i = 0; i < atom->m_bondCount; ++i) {
            const WzChemicalBond *bond = atom->m_bonds[i];
            QVERIFY2(bond->m_directionValid,
                qPrintable(QStringLiteral("bond %1 of %2 %3")
                               .arg(i)
                               .arg(atom->m_symbol)
                               .arg(atom->m_itemNumber)));
            // A closing bond has its direction checked like the others but is not followed.
            const WzChemicalAtom *other = bond->otherAtom(atom);
            if (!bond->m_outsideTree && !joined.contains(other))
                joined.append(other);
        }
    }
    for (int i = 0; i < compound.m_ringCount; ++i) {
        const double gap = ringGap(compound.m_rings[i], options.StructuralBondLen);
        // The lower bound catches the -1 of a ring that could not be followed, which would
        // otherwise pass as a tiny gap.
        QVERIFY2(gap >= 0 && gap < 0.01, qPrintable(QString::number(gap)));
    }
}

// A benzene ring on a benzene ring takes the angle of the bond between them, to 5 degrees.
void TestWzChemicalCompoundLayout::joinedBenzeneOrientation_data()
{
    QTest::addColumn<double>("toFirstRing");
    QTest::addColumn<int>("orientation");
    // From the first ring the carbon lies at 31 + 180 = 211, and two steps of 60 lead to 331,
    // rounded to 330. In the next row 333 becomes 335, and in the last 357.6 rounds to 360, which
    // must be given as 0.
    QTest::newRow("rounded down") << 31.0 << 330;
    QTest::newRow("rounded up") << 33.0 << 335;
    QTest::newRow("a full turn is 0") << 57.6 << 0;
}

void TestWzChemicalCompoundLayout::joinedBenzeneOrientation()
{
    QFETCH(double, toFirstRing);
    Structure rings;
    WzChemicalAtom *carbon = rings.atom(QStringLiteral("C"));
    WzChemicalAtom *first = rings.atom(QStringLiteral("Bz"));
    WzChemicalAtom *second = rings.atom(QStringLiteral("Bz"));
    WzChemicalBond *held = rings.join(carbon, first);
    rings.join(first, second);
    const WzDirection direction = unitDirection(toFirstRing);
    // Fixes the bond before the layout runs. Both flags are needed for it to count as known and
    // already placed; otherwise the layout would choose its own direction for it and the expected
    // orientations would not follow from the row.
    held->m_directionX = direction.x;
    held->m_directionY = direction.y;
    held->m_directionValid = true;
    held->m_placed = true;
    WzLOptions options;
    options.UseUnbondedPairs = false;
    rings.layOut(options);
    // The second ring lies two steps of 60 degrees round from the bond back to the carbon.
    QTEST(second->m_orientation, "orientation");
    // The first ring hangs on a carbon, not on another benzene ring, so its orientation stays at
    // -1.
    QCOMPARE(first->m_orientation, -1);
}

// Starts a core application without a GUI, so code under test must not depend on a GUI application
// object. The include below is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestWzChemicalCompoundLayout)
#include "tst_wzchemicalcompoundlayout.moc"
