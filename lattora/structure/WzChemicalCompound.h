#pragma once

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
    WzChemicalCompound();
    virtual ~WzChemicalCompound();
    WzChemicalCompound(const WzChemicalCompound &) = delete;
    WzChemicalCompound &operator=(const WzChemicalCompound &) = delete;

    // Deletes every atom and bond and empties the lists.
    void clear();

    // Takes the atom, next in formula order, into the compound and its work list.
    void appendAtom(WzChemicalAtom *atom);

    // The template passes: bond every run of the work list that matches a coordinate-bond
    // template (which must cover the rest of the list) or a molecule template. True when any
    // template applied.
    bool applyCoordinateTemplates();
    bool applyTemplates();
    // Starts the chain at the first framework atom when neither of the first two atoms is one.
    void moveCentralAtomFirst();

    // One ring: `length` bonds lead from the far end to the near end (the one nearer the root)
    // along the parent links.
    struct RingRecord
    {
        int length = 0;
        WzChemicalAtom *near = nullptr;
        WzChemicalAtom *far = nullptr;
    };
    static constexpr int kMaxRings = 20;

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

    QString m_unattached;
    int m_totalCharge = 0;
    QString m_chargeText;
    QString m_extraText;
    QString m_countText;
    int m_structureNumber = 0;
    WzChemicalStructureData *m_data = nullptr;
    QList<WzChemicalAtom *> m_atoms;
    QList<WzChemicalBond *> m_bonds;
    QList<WzChemicalAtom *> m_workList;
    WzChemicalAtom *m_root = nullptr;
    int m_ringCount = 0;
    std::array<RingRecord, kMaxRings> m_rings {};
    int m_offsetX = 0;
    int m_offsetY = 0;

private:
    bool applyTemplatePass(const QList<WzChemicalTemplate> &table, bool coverRest);
    bool matchesAt(const WzChemicalTemplate &pattern, qsizetype position, bool coverRest) const;
    void applyAt(const WzChemicalTemplate &pattern, qsizetype position);
};

// Deletes every compound of the list and empties it.
void deleteChemicalCompounds(QList<WzChemicalCompound *> &compounds);
