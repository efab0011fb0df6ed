#pragma once

#include "WzChemicalSegment.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

class QPainter;
class WzChemicalAtom;
class WzChemicalBond;
class WzChemicalStructureData;
class WzLOptions;
struct WzChemicalTemplate;

// One drawn species: the atoms and bonds built from one formula segment of the typed line.
// Owns its atoms and bonds. The work list holds the atoms, in formula order, that still take
// part in chaining: a matched template group stands in it as its root atom alone.
class WzChemicalCompound
{
public:
    // A ring the builder closed. Its closing bond joins the end nearer the root to the far end;
    // the length counts the bonds from the far end back to the near end along the parent links.
    struct RingRecord
    {
        int length = 0;
        WzChemicalAtom *nearAtom = nullptr;
        WzChemicalAtom *farAtom = nullptr;
    };
    static constexpr int kMaxRings = 20;

    WzChemicalCompound();
    virtual ~WzChemicalCompound();
    WzChemicalCompound(const WzChemicalCompound &) = delete;
    WzChemicalCompound &operator=(const WzChemicalCompound &) = delete;

    // Deletes every atom and bond, empties the lists and forgets the rings, the root and the
    // last atom.
    void clear();

    // Builds the compound from one species of the typed line; the structure data supplies the
    // recorded clicks. The options are only read: the user's electron display holds for every
    // species, coordinate bonds or not.
    void setFromSegment(
        const WzChemicalSegment &segment, WzChemicalStructureData *data, const WzLOptions &options);
    void build(WzChemicalSegment segment, const WzLOptions &options);

    // Rewrites abbreviations, bracket groups and counts of a symbol text into a plain run of
    // symbols: "Ca(OH)2" becomes "CaOHOH".
    static QString normaliseFormula(const QString &formula);

    // Joins the atom to the chain grown from start, whose growing end is last; both are updated.
    // False when the atom cannot be joined.
    bool addAtom(WzChemicalAtom *atom, const WzLOptions &options, WzChemicalAtom *&start,
        WzChemicalAtom *&last);
    // The first atom with free valence, depth first from the root; null when there is none.
    WzChemicalAtom *findOpenAtom();
    void clearVisited();
    // The atom's symbol followed by those of the atoms below it in the tree.
    QString branchText(const WzChemicalAtom *atom) const;
    // Gives the atoms below this one alternating electron marks when all electrons are shown.
    void flipSides(WzChemicalAtom *atom, const WzLOptions &options);
    // Counts the recorded clicks of this structure on each atom of the tree below this one.
    void applyClickCounts(WzChemicalAtom *atom);
    // Counts the hydrogen atoms bonded to each atom of the tree below this one.
    void countHydrogens(WzChemicalAtom *atom);
    // The charge a species' charge text gives: "2-" is -2, "+" is 1, no sign is 0.
    static int typedCharge(const QString &chargeText);
    // Gives every atom that shares electrons its unshared electrons, counted from the species'
    // valence electrons and its typed charge, so that the formal charges add up to the typed
    // charge.
    void assignElectrons(const WzLOptions &options);
    // Moves one bond order where the electrons assignElectrons gave leave a second-period atom
    // beyond or a pair short of its octet; true when it changed a bond, and the electrons are
    // to be assigned again.
    bool settleOctets();
    // With no charge typed, takes from each second-period atom the electrons beyond its octet
    // that settling could not place; the species then carries the charge its bonds give it.
    void releaseExcessElectrons();
    // Gives every atom its unshared electrons as lone pairs and a single electron.
    void addUnbondedElectrons(const WzLOptions &options);

    // Electronegativity on the Pauling scale; symbols not listed rank with carbon.
    static double electronegativity(const QString &symbol);
    // True when the text names each element once with its count and nothing else (HBrO3, PF6).
    static bool isMolecularFormula(const QString &read);

    // Takes the atom, next in formula order, into the compound and its work list.
    void appendAtom(WzChemicalAtom *atom);

    // The template passes: bond every run of the work list that matches a coordinate-bond
    // template (which must cover the rest of the list) or a molecule template. True when any
    // template applied.
    bool applyCoordinateTemplates();
    bool applyTemplates();
    // Tries the templates on the whole species and then on each whole brace group before any
    // shorter run; coordinate-bond templates only when allowed. True when a coordinate-bond
    // template applied.
    bool applyWholeTemplates(bool coordinateAllowed);
    // Starts the chain at the first framework atom when neither of the first two atoms is one.
    void moveCentralAtomFirst();

    // The layout gives every bond and electron group a direction; lengths come at drawing
    // time. Rings are placed as regular polygons first, then the tree from the root, then each
    // ring is turned to fit the bond its near atom hangs from.
    void placeRing(const RingRecord &ring);
    void placeNeighbours(WzChemicalAtom *atom, const WzLOptions &options);
    void alignRing(const RingRecord &ring);

    // What a click at the point hits, searching the tree from the atom along its bonds: the item
    // number of an atom with more than two entries (or a ring), -99 for a terminal atom's
    // label, -1 for nothing. `hit`, when given, receives the atom found.
    int hitTest(WzChemicalAtom *atom, QPoint point, WzChemicalAtom **hit = nullptr) const;
    // Lays the compound out and draws it far outside any visible area to find its size; keeps
    // the offsets that put its left edge and vertical centre where the root is drawn from.
    QRect getExtent(QPainter *painter, const WzLOptions &options);
    // Draws the atom at (x, y) and everything the tree hangs below it; always returns (0, 0).
    QSize layoutAndDraw(QPainter *painter, int x, int y, WzChemicalAtom *atom, QRect &drawn,
        const WzLOptions &options);
    // The decoration passes, in this order, around the drawn rectangle.
    void drawChargeAndCount(QPainter *painter, QRect &drawn, const WzLOptions &options);
    void drawExtraText(QPainter *painter, QRect &drawn, const WzLOptions &options);
    void drawUnattached(QPainter *painter, QRect &drawn, const WzLOptions &options);

    WzChemicalAtom *m_root = nullptr;
    WzChemicalAtom *m_last = nullptr;
    // Symbols of the atoms that could not be joined, drawn after the structure.
    QString m_unattached;
    int m_totalCharge = 0;
    QString m_chargeText;
    QString m_extraText;
    QString m_countText;
    int m_structureNumber = 0;
    WzChemicalStructureData *m_data = nullptr;
    WzChemicalSegment m_segment;
    int m_ringCount = 0;
    std::array<RingRecord, kMaxRings> m_rings {};
    QList<WzChemicalAtom *> m_atoms;
    QList<WzChemicalBond *> m_bonds;
    QList<WzChemicalAtom *> m_workList;
    int m_offsetX = 0;
    int m_offsetY = 0;

private:
    void makeAtoms(const QString &symbols);
    // Beryllium, and the metals of groups 13 and 14 with four or more hydrogen or halogen atoms,
    // share their electrons as the other covalent atoms do; so do krypton and radon with fluorine.
    void makeCovalentMetals();
    // True when a template holding the centre's element matches anywhere in the work list.
    bool anyTemplateMatches(const QString &centre) const;
    bool wholeTemplateMatches() const;
    // Bonds a species typed as a molecular formula around its centre when no template holds it
    // (or it has two like centres); false, with nothing done, otherwise.
    bool bondWholeByCentre(const QString &read);
    // Bonds the atoms of the unit around their centre (or two joined centres) and settles the
    // bond orders for the unit's charge; the centre, or null with nothing bonded when the unit
    // has no such shape. A whole species also becomes the work list's only atom and the root.
    WzChemicalAtom *bondByCentre(QList<WzChemicalAtom *> unit, bool wholeSpecies, int charge);
    bool joinFramework(WzChemicalAtom *first, WzChemicalAtom *second,
        const QList<WzChemicalAtom *> &ligands, const QList<WzChemicalAtom *> &hydrogens,
        bool acid);
    // Raises bond orders where an atom lacks its octet, and at a centre beyond the second
    // period while that lowers the formal charges, with the electrons of the unit given to the
    // outer atoms' octets first.
    void settleBondOrders(const QList<WzChemicalAtom *> &unit, int charge);
    // A new bond from first to its child second, in both atoms and the bond list; null, with
    // nothing changed, when either atom has no slot left.
    WzChemicalBond *joinAtoms(
        WzChemicalAtom *first, WzChemicalAtom *second, int order, int kind = 0);
    // Turns a coordinate bond into an ordinary bond of the same order, in place.
    void makeOrdinary(WzChemicalBond *dative);
    bool addFrameworkToOpen(WzChemicalAtom *atom, WzChemicalAtom *&last);
    bool addFrameworkToFull(WzChemicalAtom *atom, WzChemicalAtom *start, WzChemicalAtom *&last);
    bool addEndToFull(WzChemicalAtom *atom, WzChemicalAtom *start, WzChemicalAtom *&last);
    // Chains a salt: metal and ammonium ions apart from the anions. False, with nothing done,
    // when the work list is no salt.
    bool chainIons(const WzLOptions &options);
    // The number of atoms of each anion of a salt: the anions repeat with this period.
    qsizetype anionPeriod(const QList<WzChemicalAtom *> &cations,
        const QList<WzChemicalAtom *> &anions, const WzLOptions &options) const;
    // The charge each of that many anions carries when the cations' charge is shared evenly; 0
    // when it cannot be.
    int unitCharge(
        const QList<WzChemicalAtom *> &cations, qsizetype units, const WzLOptions &options) const;
    // Points the link that holds an ion of a salt beside the one before it to the right; a
    // link from the root is pointed there by the layout.
    static void placeIonLink(WzChemicalBond *link);
    // Gives the metal ions of a salt the charge that balances its anions (iron is +3 in FeCl3)
    // when they are all of one element and that charge is one the metal takes.
    void balanceIonCharges();
    // The open oxygen of the host's group that a hydrogen joins instead of the host; null when
    // the atom is no hydrogen or the host has none.
    static WzChemicalAtom *acidOxygen(const WzChemicalAtom *atom, const WzChemicalAtom *host);
    // Starts the chain at an acid's group when only hydrogens come before it (HClO3, HNO2), so
    // that they can join its oxygens.
    void moveAcidGroupFirst();
    // Turns a C(=O)H group bonded to last into C-O-H and gives its freed bond to the atom.
    bool repointGroup(WzChemicalAtom *atom, WzChemicalAtom *&last);
    WzChemicalAtom *findOpenAtomFrom(WzChemicalAtom *from);
    // The first atom, breadth first from `from`, that can take one more pair within its octet
    // beyond its present valence; null when there is none.
    WzChemicalAtom *findExpandableAtom(WzChemicalAtom *from) const;
    void noteUnattached(const WzChemicalAtom *atom);
    void chainWorkList(const WzLOptions &options);
    void alternateSidesFromRoot(const WzLOptions &options);
    // Closes a ring with a bond outside the tree; null, leaving the ring open, when the compound
    // already holds all its rings or an end has no slot left.
    WzChemicalBond *addRingBond(
        WzChemicalAtom *nearAtom, WzChemicalAtom *farAtom, int order, int length);
    void closeAutomaticRing();
    void chainBraceGroups(const WzLOptions &options);
    void chainBraceGroup(WzChemicalAtom *groupStart, const WzLOptions &options);
    QString branchTextBelow(const WzChemicalAtom *atom, qsizetype depth) const;
    void applyClickCountsBelow(WzChemicalAtom *atom, qsizetype depth);
    void countHydrogensBelow(WzChemicalAtom *atom, qsizetype depth);

    bool applyTemplatePass(const QList<WzChemicalTemplate> &rows, bool coverRest);
    // The table in the order its templates are tried for this species.
    QList<WzChemicalTemplate> templatesInTurn(const QList<WzChemicalTemplate> &table) const;
    // True when the template may not stand at this position although its atoms match.
    bool refusedAt(const WzChemicalTemplate &pattern, qsizetype position) const;
    // True when a molecule template matching from an earlier position reaches over this one,
    // or a metal ion comes before it.
    bool insideEarlierMatch(qsizetype position) const;
    bool matchesWhole(
        const WzChemicalTemplate &pattern, qsizetype position, qsizetype length) const;
    // Applies the first template that covers exactly the run of the work list: 2 for a
    // coordinate-bond template, 1 for a molecule template, 0 for none.
    int applyToWholeRun(const QList<WzChemicalAtom *> &run, bool coordinateAllowed);
    bool matchesAt(const WzChemicalTemplate &pattern, qsizetype position, bool coverRest) const;
    void applyAt(const WzChemicalTemplate &pattern, qsizetype position);
};

// Deletes every compound of the list and empties it.
void deleteChemicalCompounds(QList<WzChemicalCompound *> &compounds);
