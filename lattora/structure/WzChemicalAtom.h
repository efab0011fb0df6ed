#pragma once

#include "WzLewisElement.h"

#include <QRect>
#include <QString>

#include <array>

class QPainter;
class QSize;
class WzChemicalBond;
class WzChemicalStructureData;
class WzLOptions;

// One atom of a drawn structure, made from one element symbol of the typed formula. Its
// bonding behaviour comes from the element Lewis table; its bonds (coordinate bonds and
// electron groups alike) are owned by the compound and kept here in the order they were added.
class WzChemicalAtom
{
public:
    static constexpr int kMaxBonds = 8;

    // "Ph" is taken as "Bz". A symbol the table lacks gives an atom that never bonds.
    WzChemicalAtom(const QString &symbol, int itemNumber);
    WzChemicalAtom(const WzChemicalAtom &) = delete;
    WzChemicalAtom &operator=(const WzChemicalAtom &) = delete;

    // Takes the bond into the next slot and counts its order and this atom's electrons in it;
    // with setParent, the bond's other atom becomes this atom's parent. A ninth bond is refused
    // and changes nothing.
    bool addBond(WzChemicalBond *bond, bool setParent);

    // What the atom can still take at its present valence (the smallest allowed valence not
    // below its bond-order sum), and what it could take by moving to a higher one.
    int freeValence() const;
    int nextValence() const;

    WzChemicalBond *bondToNext() const;
    // The first bond of order 2 or more that does not touch `exclude` and is not a benzene
    // double bond.
    WzChemicalBond *findMultipleBond(const WzChemicalAtom *exclude) const;
    // The first ring-closing bond or electron group.
    WzChemicalBond *findRingBond() const;

    // The formal charge of the atom in its structure: its valence electrons less its unshared
    // electrons and one per bonding pair. Until the compound has given the atom its unshared
    // electrons, an octet is assumed around it.
    int charge(const WzLOptions &options) const;
    // The unshared electrons still to be drawn: all the atom has, less those already drawn as
    // electron groups.
    int lonePairElectrons() const;

    // The bonding pairs the atom shares (a coordinate bond is one pair for either end) and the
    // electrons it puts into them itself (both of a coordinate bond it donates); electron
    // groups are neither.
    int sharedPairs() const;
    int ownBondElectrons() const;
    // Hydrogen and the second-period elements never hold more than a duet or an octet: such an
    // atom takes no bond beyond four pairs, whatever higher valence the table allows it.
    bool keepsOctet() const;
    bool hasRoomForAnotherPair() const;
    // All the unshared electrons of the atom, drawn or not: those the compound gave it, or those
    // that complete its octet at the charge the octet assumption gives.
    int unsharedElectrons() const;

    // Draws the label (or the benzene ring) centred on (x, y), keeps its box as the hit area and
    // grows `drawn` by it.
    void draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber,
        const WzChemicalStructureData *data, const WzLOptions &options);
    // How far bonds keep from the centre: the label's half size with a margin, or the ring size.
    int labelRadius(QPainter *painter, const WzLOptions &options);
    // Measures the label and its small text (hydrogen count or charge); returns the radius.
    int labelMetrics(QPainter *painter, QSize &labelSize, QSize &smallSize, QSize &half,
        const WzLOptions &options);

    WzLewisElement::Flags m_valences {};
    WzLewisElement::Flags m_charges {};
    int m_bondingClass = WzLewisElement::Inert;
    int m_valenceElectrons = 0;
    bool m_side = false;
    QString m_symbol;
    int m_bondCount = 0;
    int m_bondOrderSum = 0;
    int m_electronTotal = 0;
    int m_framework = 0;
    // 0 outside a brace group, 1 first inside, 2 inside, 3 last inside.
    int m_braceState = 0;
    bool m_visited = false;
    std::array<WzChemicalBond *, kMaxBonds> m_bonds {};
    int m_hydrogenCount = 0;
    int m_itemNumber = 0;
    QRect m_labelRect;
    bool m_chainHost = true;
    int m_orientation = -1;
    int m_plainClicks = 0;
    int m_shiftClicks = 0;
    double m_labelOffset = 0;
    QString m_templateTag;
    WzChemicalAtom *m_next = nullptr;
    // The unshared electrons the compound gave the atom from the species' electron count; -1
    // until it has.
    int m_assignedElectrons = -1;
    // A metal ion of a salt, drawn apart from the anions, carries this charge.
    bool m_standsApart = false;
    int m_ionCharge = 0;

private:
    // The charge when an octet is assumed around the atom.
    int octetCharge(bool coordinateBondCharges) const;
    int electronsInGroups() const;
    // The smallest allowed valence above (or, with orEqual, not below) the bond-order sum,
    // less that sum; 0 when there is none.
    int valenceLeft(bool orEqual) const;
};
