#include "WzChemicalCompound.h"

#include "FormulaReadings.h"
#include "MolvaneText.h"
#include "NumberText.h"
#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalStructureData.h"
#include "WzLOptions.h"
#include "WzUnbondedElectrons.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kFramework = 2;
constexpr int kLongestMultipleBond = 3;
// A bracket group or a symbol is repeated at most this many times, whatever the typed count:
// every count of one or two digits is read as typed (C20H42 keeps its 42 hydrogens).
constexpr int kLargestCount = 99;
// The longest normalised formula. Nested bracket groups multiply (each level up to 20 times),
// so without a bound a short line would expand past any memory; a chain of this many atoms is
// far beyond any drawable structure and still builds within milliseconds.
constexpr qsizetype kLongestFormula = 4096;
// The automatic ring closes rings of 3 to 8 atoms.
constexpr int kShortestRingSteps = 2;
constexpr int kLongestRingSteps = 7;
// A bond-order sum above this refuses a further framework atom.
constexpr int kFullestHost = 7;

const QString benzene = QStringLiteral("Bz");
const QString hydrogen = QStringLiteral("H");
const QString carbon = QStringLiteral("C");
const QString boron = QStringLiteral("B");
const QString hydroxyCarbonylTag = QStringLiteral("coh");
const QString unpairedElectron = QStringLiteral("*");
const QString blankSymbol = QStringLiteral("  ");

using FormulaReadings::isAsciiDigit;

// A bracket group without a count stands once: CH3CH(OH)CH3 keeps its hydroxyl group.
int countOf(const QString &digits)
{
    if (digits.isEmpty())
        return 1;
    // More than two digits always exceed the largest count; reading them could overflow.
    if (digits.size() > 2)
        return kLargestCount;
    return std::min(kLargestCount, int(textToNumber(digits, false)));
}

// The text with [from, to) replaced by the piece repeated; never longer than the longest formula.
QString replaceRepeated(
    const QString &text, qsizetype from, qsizetype to, const QString &piece, int times)
{
    QString result = text.left(from);
    for (int k = 0; k < times && result.size() < kLongestFormula; ++k)
        result += piece;
    result += QStringView(text).mid(to);
    result.truncate(kLongestFormula);
    return result;
}

QString expandBracketGroups(QString text)
{
    // Every round removes one bracket pair or ends the pass, and the text stays bounded, so
    // the rounds are bounded too.
    for (qsizetype rounds = 0; rounds < kLongestFormula; ++rounds) {
        const qsizetype open = text.indexOf(QLatin1Char('('));
        if (open < 0)
            break;
        const qsizetype close = FormulaReadings::closingBracket(text, open);
        if (close < 0)
            break;
        const qsizetype end = FormulaReadings::digitsEnd(text, close + 1);
        const QString group = text.mid(open + 1, close - open - 1);
        text = replaceRepeated(
            text, open, end, group, countOf(text.mid(close + 1, end - close - 1)));
    }
    return text;
}

// Each count repeats the symbol before it: the last one or two characters written so far (only a
// lower-case letter continues a symbol, so a ")" before a count is a bracket). One pass from the
// left: what a count writes holds no digits, so the counts are met in the order of the text.
QString expandCounts(const QString &text)
{
    // A count at the very start has no symbol to repeat, and then none is expanded.
    if (text.isEmpty() || isAsciiDigit(text.front()))
        return text;
    QString result;
    result.reserve(std::min<qsizetype>(kLongestFormula, text.size() * 2));
    qsizetype i = 0;
    while (i < text.size() && result.size() < kLongestFormula) {
        if (!isAsciiDigit(text.at(i))) {
            result += text.at(i++);
            continue;
        }
        const qsizetype end = FormulaReadings::digitsEnd(text, i);
        const qsizetype symbolSize = result.size() >= 2 && result.back().isLower() ? 2 : 1;
        const QString symbol = result.right(symbolSize);
        result.chop(symbolSize);
        const int times = countOf(text.mid(i, end - i));
        for (int k = 0; k < times && result.size() < kLongestFormula; ++k)
            result += symbol;
        i = end;
    }
    result.truncate(kLongestFormula);
    return result;
}

// The typesetter reads the last digit of a count that ends a formula as a charge ("C4H10" as
// "C4H1" with the charge "0"); the symbol text gets the whole count back from the typed text.
QString withWholeFinalCount(const QString &symbols, const QString &typed)
{
    qsizetype typedDigits = typed.size();
    while (typedDigits > 0 && isAsciiDigit(typed.at(typedDigits - 1)))
        --typedDigits;
    qsizetype symbolDigits = symbols.size();
    while (symbolDigits > 0 && isAsciiDigit(symbols.at(symbolDigits - 1)))
        --symbolDigits;
    const QStringView typedCount = QStringView(typed).mid(typedDigits);
    const QStringView symbolCount = QStringView(symbols).mid(symbolDigits);
    if (typedCount.size() <= symbolCount.size() || !typedCount.startsWith(symbolCount))
        return symbols;
    return symbols + typedCount.mid(symbolCount.size()).toString();
}

bool isParentBond(const WzChemicalAtom *atom, const WzChemicalBond *bond)
{
    return atom->m_next && bond->otherAtom(atom) == atom->m_next;
}

// The bonds a walk down the tree follows: not the one to the parent, none outside the tree.
bool leadsDown(const WzChemicalAtom *atom, const WzChemicalBond *bond)
{
    return !bond->m_outsideTree && !isParentBond(atom, bond) && bond->otherAtom(atom) != atom;
}

// Takes the bond out of the atom's slots, with its order and the atom's electrons in it.
void detachBond(WzChemicalAtom *atom, WzChemicalBond *bond)
{
    const auto end = atom->m_bonds.begin() + atom->m_bondCount;
    const auto found = std::find(atom->m_bonds.begin(), end, bond);
    if (found == end)
        return;
    std::move(found + 1, end, found);
    atom->m_bonds[--atom->m_bondCount] = nullptr;
    atom->m_bondOrderSum -= bond->m_order;
    atom->m_electronTotal -= bond->electronsFrom(atom);
}

// Puts the bond into the atom's next slot with its order but not its electrons; false when the
// atom has no slot left.
bool attachWithoutElectrons(WzChemicalAtom *atom, WzChemicalBond *bond)
{
    if (atom->m_bondCount >= WzChemicalAtom::kMaxBonds)
        return false;
    atom->m_bonds[atom->m_bondCount++] = bond;
    atom->m_bondOrderSum += bond->m_order;
    return true;
}

// The number of parent links from `from` up to `to`; -1 when `to` is not reached.
int stepsUp(const WzChemicalAtom *from, const WzChemicalAtom *to, qsizetype atomCount)
{
    int steps = 0;
    for (const WzChemicalAtom *atom = from; atom && steps <= atomCount; atom = atom->m_next) {
        if (atom == to)
            return steps;
        ++steps;
    }
    return -1;
}

bool isHalogen(const WzChemicalAtom *atom)
{
    static const QStringList halogens
        = {QStringLiteral("F"), QStringLiteral("Cl"), QStringLiteral("Br"), QStringLiteral("I")};
    return halogens.contains(atom->m_symbol);
}

// Free valence left, within the octet of a second-period atom.
bool isOpen(const WzChemicalAtom *atom)
{
    return atom->freeValence() > 0 && atom->hasRoomForAnotherPair();
}

// An atom below the start that can take one more pair within its octet although its present
// valence is full: boron with three bonds, nitrogen with three that can move to its next
// valence, or in a cation oxygen with two.
WzChemicalAtom *expandableBelow(WzChemicalAtom *from, qsizetype atomCount, bool cation)
{
    QList<WzChemicalAtom *> queue = {from};
    for (qsizetype i = 0; i < queue.size() && i <= atomCount; ++i) {
        WzChemicalAtom *atom = queue.at(i);
        // In a cation oxygen takes a third bond as nitrogen takes a fourth (CH3OH2+).
        const bool takesPair = atom->m_symbol == boron || atom->nextValence() > 0
            || (cation && atom->m_symbol == QStringLiteral("O"));
        if (atom->m_chainHost && atom->keepsOctet() && takesPair && atom->hasRoomForAnotherPair())
            return atom;
        for (int k = 0; k < atom->m_bondCount; ++k) {
            if (leadsDown(atom, atom->m_bonds[k]))
                queue.append(atom->m_bonds[k]->otherAtom(atom));
        }
    }
    return nullptr;
}

// The first open atom depth first from the atom, over unvisited atoms, marking what it passes;
// iterative, so that long chains cannot exhaust the stack.
WzChemicalAtom *openAtomBelow(WzChemicalAtom *from)
{
    QList<std::pair<WzChemicalAtom *, int>> path;
    from->m_visited = true;
    if (isOpen(from))
        return from;
    path.append({from, 0});
    while (!path.isEmpty()) {
        auto &[atom, slot] = path.last();
        if (slot >= atom->m_bondCount) {
            path.removeLast();
            continue;
        }
        WzChemicalAtom *other = atom->m_bonds[slot++]->otherAtom(atom);
        if (!other || other->m_visited)
            continue;
        other->m_visited = true;
        if (isOpen(other))
            return other;
        path.append({other, 0});
    }
    return nullptr;
}

} // namespace

void WzChemicalCompound::setFromSegment(
    const WzChemicalSegment &segment, WzChemicalStructureData *data, const WzLOptions &options)
{
    m_segment = segment;
    m_chargeText = segment.m_charge;
    m_extraText = segment.m_extra;
    m_countText = segment.m_count;
    m_structureNumber = segment.m_structureNumber;
    m_data = data;
    build(segment, options);
}

void WzChemicalCompound::build(WzChemicalSegment segment, const WzLOptions &options)
{
    MolvaneText parser;
    parser.setSymbolMode(options.UsePh ? 2 : 1);
    parser.setText(segment.m_text, options.wzmOptions);
    const QString symbols = withWholeFinalCount(parser.symbolText(), segment.m_text);

    m_chargeText = segment.m_charge;
    m_extraText = segment.m_extra;
    m_countText = segment.m_count;
    m_structureNumber = segment.m_structureNumber;
    m_unattached.clear();

    const QString read = FormulaReadings::read(symbols);
    qCDebug(wzStructure) << "fixed" << read;
    const QString plain = normaliseFormula(read);
    qCDebug(wzStructure) << "fixed" << plain;

    clear();
    bool centred = false;
    if (plain.isEmpty()) {
        // A count without a formula is drawn in front of a blank label.
        if (!m_countText.isEmpty())
            appendAtom(new WzChemicalAtom(blankSymbol, 0));
    } else {
        makeAtoms(plain);
        makeCovalentMetals();
        centred = bondWholeByCentre(read);
        if (!centred) {
            // The coordinate-bond templates draw neutral molecules; an ion takes the molecule
            // templates, whose single-bonded oxygens carry its charge.
            const bool neutral = typedCharge(m_chargeText) == 0;
            applyWholeTemplates(neutral);
            if (neutral)
                applyCoordinateTemplates();
            applyTemplates();
            moveCentralAtomFirst();
            moveAcidGroupFirst();
        }
    }

    if (centred) {
        alternateSidesFromRoot(options);
    } else if (chainIons(options)) {
        alternateSidesFromRoot(options);
    } else if (options.AutoRing) {
        chainWorkList(options);
        alternateSidesFromRoot(options);
        closeAutomaticRing();
    } else {
        chainBraceGroups(options);
        chainWorkList(options);
        if (m_root)
            alternateSidesFromRoot(options);
    }

    for (int i = 0; i < m_ringCount; ++i)
        placeRing(m_rings[i]);
    if (m_root)
        applyClickCounts(m_root);
    assignElectrons(options);
    // Rounds are bounded: a bond order could otherwise move to and fro.
    for (qsizetype round = 0; round < m_bonds.size() && settleOctets(); ++round)
        assignElectrons(options);
    releaseExcessElectrons();
    m_totalCharge = 0;
    for (const WzChemicalAtom *atom : std::as_const(m_atoms))
        m_totalCharge += atom->charge(options);
    if (options.UseUnbondedPairs)
        addUnbondedElectrons(options);
    if (m_root) {
        placeNeighbours(m_root, options);
        for (int i = 0; i < m_ringCount; ++i)
            alignRing(m_rings[i]);
    }
}

QString WzChemicalCompound::normaliseFormula(const QString &formula)
{
    QString text = formula.left(kLongestFormula);
    text.replace(QStringLiteral("Me"), QStringLiteral("CH3"));
    text.replace(QStringLiteral("Et"), QStringLiteral("CH2CH3"));
    text.truncate(kLongestFormula);
    return expandCounts(expandBracketGroups(text));
}

void WzChemicalCompound::makeAtoms(const QString &symbols)
{
    int braceState = 0;
    int itemNumber = 0;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        const bool hasNext = i + 1 < symbols.size();
        if (braceState == 2 && hasNext && symbols.at(i + 1) == QLatin1Char('}'))
            braceState = 3;
        const QChar c = symbols.at(i);
        if (c == QLatin1Char('{')) {
            braceState = 1;
            continue;
        }
        if (c == QLatin1Char('}')) {
            braceState = 0;
            continue;
        }
        QString symbol(c);
        if (hasNext && symbols.at(i + 1) != symbols.at(i + 1).toUpper())
            symbol += symbols.at(++i);
        if (symbol == QStringLiteral("R") && i + 1 < symbols.size()
            && symbols.at(i + 1) == QLatin1Char('\'')) {
            symbol += symbols.at(++i);
        }
        auto *atom = new WzChemicalAtom(symbol, itemNumber++);
        atom->m_braceState = braceState;
        appendAtom(atom);
        if (braceState == 1)
            braceState = 2;
    }
}

WzChemicalBond *WzChemicalCompound::joinAtoms(
    WzChemicalAtom *first, WzChemicalAtom *second, int order, int kind)
{
    if (first->m_bondCount >= WzChemicalAtom::kMaxBonds
        || second->m_bondCount >= WzChemicalAtom::kMaxBonds) {
        return nullptr;
    }
    auto *bond = new WzChemicalBond(first, second, order);
    bond->m_kind = kind;
    first->addBond(bond, false);
    second->addBond(bond, true);
    m_bonds.append(bond);
    return bond;
}

bool WzChemicalCompound::addAtom(
    WzChemicalAtom *atom, const WzLOptions &options, WzChemicalAtom *&start, WzChemicalAtom *&last)
{
    Q_UNUSED(options);
    qCDebug(wzStructure) << "Adding " << atom << atom->m_symbol << "Start" << start << "Last"
                         << last;
    if (!start) {
        start = last = atom;
        return true;
    }
    if (atom->m_symbol == benzene && last->m_symbol == benzene) {
        WzChemicalBond *bond = joinAtoms(last, atom, 2);
        if (!bond)
            return false;
        bond->m_benzeneDouble = true;
        if (!(last->freeValence() > 0 && last->m_chainHost))
            last = atom;
        return true;
    }
    if (WzChemicalAtom *acid = acidOxygen(atom, last)) {
        // An oxygen that only accepted a pair (N->O) and now takes a hydrogen shares an
        // ordinary bond with its group: nitrous acid is H-O-N=O.
        if (WzChemicalBond *dative = acid->bondToNext();
            dative && dative->m_kind == WzChemicalBond::Coordinate) {
            makeOrdinary(dative);
        }
        return joinAtoms(acid, atom, 1) != nullptr;
    }
    // An atom with four pairs is full, whatever higher valence the table allows it: the
    // nitrogen of N(CH3)4 takes no fifth bond.
    const bool lastOpen = isOpen(last);
    if (atom->m_framework == kFramework)
        return lastOpen ? addFrameworkToOpen(atom, last) : addFrameworkToFull(atom, start, last);
    if (lastOpen) {
        const int kind = atom->m_symbol == unpairedElectron ? WzChemicalBond::UnpairedElectron
                                                            : WzChemicalBond::Ordinary;
        return joinAtoms(last, atom, 1, kind) != nullptr;
    }
    return addEndToFull(atom, start, last);
}

void WzChemicalCompound::makeOrdinary(WzChemicalBond *dative)
{
    auto *bond = new WzChemicalBond(dative->m_first, dative->m_second, dative->m_order);
    for (WzChemicalAtom *atom : {dative->m_first, dative->m_second}) {
        const auto end = atom->m_bonds.begin() + atom->m_bondCount;
        std::replace(atom->m_bonds.begin(), end, dative, bond);
        atom->m_electronTotal += bond->electronsFrom(atom) - dative->electronsFrom(atom);
    }
    m_bonds.replace(m_bonds.indexOf(dative), bond);
    delete dative;
}

bool WzChemicalCompound::addFrameworkToOpen(WzChemicalAtom *atom, WzChemicalAtom *&last)
{
    if (last->m_bondOrderSum > kFullestHost)
        return false;
    // A group whose root is full at its first valence (the nitrogen of N(=O)->O) bonds once by
    // moving to its next one, as the nitrogen of a nitro group does, rather than by a link of
    // order 0.
    const int room = atom->freeValence() > 0 || !atom->hasRoomForAnotherPair()
        ? atom->freeValence()
        : std::min(1, atom->nextValence());
    const int order
        = last->m_chainHost ? std::min({room, last->freeValence(), kLongestMultipleBond}) : 1;
    if (!joinAtoms(last, atom, order))
        return false;
    const bool atomSaturated = atom->freeValence() < 1 && atom->nextValence() < 1;
    const bool lastStays = ((last->freeValence() > 0 && last->m_chainHost) || atomSaturated
                               || !atom->m_templateTag.isEmpty())
        && (atomSaturated || atom->m_braceState == 0);
    if (!lastStays)
        last = atom;
    return true;
}

bool WzChemicalCompound::addFrameworkToFull(
    WzChemicalAtom *atom, WzChemicalAtom *start, WzChemicalAtom *&last)
{
    if (last->nextValence() > 0 && last->hasRoomForAnotherPair() && last->m_braceState != 4) {
        const int order = last->m_chainHost
            ? std::min({atom->freeValence(), last->nextValence(), kLongestMultipleBond})
            : 1;
        if (!joinAtoms(last, atom, order))
            return false;
        const bool lastStays = (last->freeValence() > 0 && last->m_chainHost)
            || atom->freeValence() < 1 || !atom->m_templateTag.isEmpty();
        if (!lastStays)
            last = atom;
        return true;
    }
    if (WzChemicalBond *multiple
        = last->m_braceState == 4 ? nullptr : last->findMultipleBond(nullptr)) {
        const int k = std::min({atom->freeValence(), multiple->m_order - 1, kLongestMultipleBond});
        if (last->m_bondCount >= WzChemicalAtom::kMaxBonds
            || atom->m_bondCount >= WzChemicalAtom::kMaxBonds) {
            return false;
        }
        multiple->changeOrder(-k);
        joinAtoms(last, atom, k);
        if (last->freeValence() <= 0)
            last = atom;
        return true;
    }
    if (WzChemicalAtom *open = findOpenAtomFrom(start)) {
        last = open;
        const int order = last->m_chainHost
            ? std::min({atom->freeValence(), last->freeValence(), kLongestMultipleBond})
            : 1;
        if (!joinAtoms(last, atom, order))
            return false;
        if (!(last->freeValence() > 0 && last->m_chainHost))
            last = atom;
        return true;
    }
    // With nothing open, boron takes a fourth group into its octet as it takes a fourth
    // hydrogen or halogen: B(OH)4- is tetrahedral.
    if (WzChemicalAtom *host = findExpandableAtom(start);
        host && host->m_symbol == boron && atom->freeValence() > 0) {
        last = host;
        return joinAtoms(host, atom, 1) != nullptr;
    }
    const bool repointed = repointGroup(atom, last);
    if (last->freeValence() <= 0 || !last->m_chainHost)
        last = atom;
    return repointed;
}

bool WzChemicalCompound::addEndToFull(
    WzChemicalAtom *atom, WzChemicalAtom *start, WzChemicalAtom *&last)
{
    // A second-period atom lowers a multiple bond before it would take a fifth pair.
    if (last->nextValence() > 0 && last->hasRoomForAnotherPair())
        return joinAtoms(last, atom, 1) != nullptr;
    WzChemicalBond *multiple = last->findMultipleBond(nullptr);
    if (multiple && !(last->m_braceState == 4 && atom->m_framework != 0)) {
        if (last->m_bondCount >= WzChemicalAtom::kMaxBonds
            || atom->m_bondCount >= WzChemicalAtom::kMaxBonds) {
            return false;
        }
        multiple->changeOrder(-1);
        joinAtoms(last, atom, 1);
        return true;
    }
    if (WzChemicalAtom *open = findOpenAtomFrom(start)) {
        last = open;
        if (!joinAtoms(last, atom, 1))
            return false;
        if (last->freeValence() <= 0)
            last = atom;
        return true;
    }
    if (repointGroup(atom, last))
        return true;
    // With nothing open, an atom that can still take a pair within its octet takes it: boron
    // its fourth bond (BF4-, BH4-), nitrogen its fourth (the methylammonium ion CH3NH3+).
    if (WzChemicalAtom *host = findExpandableAtom(start)) {
        last = host;
        return joinAtoms(host, atom, 1) != nullptr;
    }
    return false;
}

bool WzChemicalCompound::repointGroup(WzChemicalAtom *atom, WzChemicalAtom *&last)
{
    for (int i = 0; i < last->m_bondCount; ++i) {
        WzChemicalAtom *group = last->m_bonds[i]->otherAtom(last);
        if (!group || group->m_templateTag != hydroxyCarbonylTag)
            continue;
        WzChemicalBond *multiple = group->findMultipleBond(nullptr);
        if (!multiple)
            continue;
        last = group;
        WzChemicalAtom *oxygen = multiple->otherAtom(group);
        if (group->m_bondCount < 2)
            continue;
        WzChemicalBond *hydrogenBond = group->m_bonds[1];
        WzChemicalAtom *groupHydrogen = hydrogenBond->otherAtom(group);
        if (!groupHydrogen || groupHydrogen->m_symbol != hydrogen || !oxygen)
            continue;
        if (atom->m_bondCount >= WzChemicalAtom::kMaxBonds
            || oxygen->m_bondCount >= WzChemicalAtom::kMaxBonds) {
            return false;
        }
        detachBond(group, hydrogenBond);
        detachBond(groupHydrogen, hydrogenBond);
        joinAtoms(oxygen, groupHydrogen, 1);
        multiple->changeOrder(-1);
        hydrogenBond->m_first = group;
        hydrogenBond->m_second = atom;
        hydrogenBond->m_order
            = std::min({atom->freeValence(), group->freeValence(), kLongestMultipleBond});
        group->addBond(hydrogenBond, false);
        atom->addBond(hydrogenBond, true);
        return true;
    }
    return false;
}

WzChemicalAtom *WzChemicalCompound::findExpandableAtom(WzChemicalAtom *from) const
{
    return from ? expandableBelow(from, m_atoms.size(), typedCharge(m_chargeText) > 0) : nullptr;
}

WzChemicalAtom *WzChemicalCompound::findOpenAtom()
{
    return findOpenAtomFrom(m_root);
}

WzChemicalAtom *WzChemicalCompound::findOpenAtomFrom(WzChemicalAtom *from)
{
    clearVisited();
    return from ? openAtomBelow(from) : nullptr;
}

void WzChemicalCompound::clearVisited()
{
    for (WzChemicalAtom *atom : std::as_const(m_atoms))
        atom->m_visited = false;
}

void WzChemicalCompound::noteUnattached(const WzChemicalAtom *atom)
{
    m_unattached += atom->m_symbol;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        const WzChemicalBond *bond = atom->m_bonds[i];
        if (leadsDown(atom, bond))
            m_unattached += branchText(bond->otherAtom(atom));
    }
}

void WzChemicalCompound::chainWorkList(const WzLOptions &options)
{
    m_root = m_last = nullptr;
    for (WzChemicalAtom *atom : std::as_const(m_workList)) {
        if (addAtom(atom, options, m_root, m_last))
            continue;
        // A halogen no atom can bond any more is the anion of the salt the rest makes:
        // N(CH3)4Cl is a tetramethylammonium ion and a chloride ion.
        if (isHalogen(atom) && atom->m_bondCount == 0 && m_root
            && m_root->m_bondingClass != WzLewisElement::Inert) {
            if (WzChemicalBond *link = joinAtoms(m_root, atom, 0)) {
                placeIonLink(link);
                continue;
            }
        }
        noteUnattached(atom);
    }
}

void WzChemicalCompound::alternateSidesFromRoot(const WzLOptions &options)
{
    clearVisited();
    if (!m_root)
        return;
    m_root->m_visited = true;
    for (int i = 0; i < m_root->m_bondCount; ++i) {
        WzChemicalAtom *other = m_root->m_bonds[i]->otherAtom(m_root);
        if (!other || other->m_visited)
            continue;
        if (options.ShowAllElectrons)
            other->m_side = !m_root->m_side;
        flipSides(other, options);
    }
}

void WzChemicalCompound::flipSides(WzChemicalAtom *atom, const WzLOptions &options)
{
    atom->m_visited = true;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        WzChemicalAtom *other = atom->m_bonds[i]->otherAtom(atom);
        if (!other || other->m_visited)
            continue;
        if (options.ShowAllElectrons)
            other->m_side = !atom->m_side;
        flipSides(other, options);
    }
}

WzChemicalBond *WzChemicalCompound::addRingBond(
    WzChemicalAtom *nearAtom, WzChemicalAtom *farAtom, int order, int length)
{
    if (m_ringCount >= kMaxRings || nearAtom->m_bondCount >= WzChemicalAtom::kMaxBonds
        || farAtom->m_bondCount >= WzChemicalAtom::kMaxBonds) {
        return nullptr;
    }
    auto *bond = new WzChemicalBond(nearAtom, farAtom, order);
    bond->m_outsideTree = true;
    attachWithoutElectrons(nearAtom, bond);
    attachWithoutElectrons(farAtom, bond);
    m_bonds.append(bond);
    m_rings[m_ringCount++] = RingRecord {length, nearAtom, farAtom};
    return bond;
}

void WzChemicalCompound::closeAutomaticRing()
{
    WzChemicalAtom *nearAtom = findOpenAtom();
    if (!nearAtom)
        return;
    WzChemicalAtom *farAtom = nearAtom;
    for (bool moved = true; moved;) {
        moved = false;
        farAtom->m_visited = true;
        for (int i = 0; i < farAtom->m_bondCount && !moved; ++i) {
            WzChemicalAtom *other = farAtom->m_bonds[i]->otherAtom(farAtom);
            if (!other || other->m_visited)
                continue;
            if (WzChemicalAtom *open = openAtomBelow(other)) {
                farAtom = open;
                moved = true;
            }
        }
    }
    if (farAtom == nearAtom || (nearAtom->m_symbol != carbon && farAtom->m_symbol != carbon))
        return;
    const int steps = stepsUp(farAtom, nearAtom, m_atoms.size());
    if (steps < kShortestRingSteps || steps > kLongestRingSteps)
        return;
    const int order
        = std::min({nearAtom->freeValence(), farAtom->freeValence(), kLongestMultipleBond});
    addRingBond(nearAtom, farAtom, order, steps);
}

void WzChemicalCompound::chainBraceGroups(const WzLOptions &options)
{
    for (;;) {
        WzChemicalAtom *groupStart = nullptr;
        for (WzChemicalAtom *atom : std::as_const(m_workList)) {
            if (atom->m_braceState == 3)
                break;
            if (atom->m_braceState == 1) {
                atom->m_braceState = 4;
                groupStart = atom;
            }
        }
        if (!groupStart)
            return;
        chainBraceGroup(groupStart, options);
    }
}

void WzChemicalCompound::chainBraceGroup(WzChemicalAtom *groupStart, const WzLOptions &options)
{
    WzChemicalAtom *start = nullptr;
    WzChemicalAtom *last = nullptr;
    QList<WzChemicalAtom *> members;
    const qsizetype from = m_workList.indexOf(groupStart);
    for (qsizetype i = from; i < m_workList.size(); ++i) {
        WzChemicalAtom *atom = m_workList.at(i);
        if (i > from && atom->m_braceState == 0)
            continue;
        members.append(atom);
        if (!addAtom(atom, options, start, last))
            noteUnattached(atom);
        if (i > from && atom->m_braceState == 3)
            break;
    }
    for (WzChemicalAtom *member : std::as_const(members)) {
        if (member != groupStart)
            m_workList.removeOne(member);
    }
    if (!start || !last || start == last)
        return;
    const int steps = stepsUp(last, start, m_atoms.size());
    if (steps <= 1 || m_ringCount >= kMaxRings)
        return;
    int order = std::min({start->freeValence(), last->freeValence(), kLongestMultipleBond});
    if (order == 0) {
        // Both ends are full: shift the bonds along the ring by one so that each end frees one.
        for (WzChemicalAtom *atom = last; atom && atom != start; atom = atom->m_next) {
            if (WzChemicalBond *up = atom->bondToNext())
                up->changeOrder(up->m_order == 1 ? 1 : -1);
        }
        order = std::min({start->freeValence(), last->freeValence(), kLongestMultipleBond});
    }
    addRingBond(start, last, order, steps);
}

QString WzChemicalCompound::branchText(const WzChemicalAtom *atom) const
{
    return branchTextBelow(atom, 0);
}

QString WzChemicalCompound::branchTextBelow(const WzChemicalAtom *atom, qsizetype depth) const
{
    if (!atom || depth > m_atoms.size())
        return QString();
    QString text = atom->m_symbol;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        const WzChemicalBond *bond = atom->m_bonds[i];
        if (leadsDown(atom, bond))
            text += branchTextBelow(bond->otherAtom(atom), depth + 1);
    }
    return text;
}

void WzChemicalCompound::applyClickCounts(WzChemicalAtom *atom)
{
    applyClickCountsBelow(atom, 0);
}

void WzChemicalCompound::applyClickCountsBelow(WzChemicalAtom *atom, qsizetype depth)
{
    if (!atom || depth > m_atoms.size())
        return;
    atom->m_plainClicks = 0;
    atom->m_shiftClicks = 0;
    if (m_data) {
        const int clicks = std::clamp(m_data->m_numClicks, 0, WzChemicalStructureData::kMaxClicks);
        for (int i = 0; i < clicks; ++i) {
            const WzClickRecord &click = m_data->m_clicks.at(i);
            if (click.m_ItemID != atom->m_itemNumber || click.m_StructNum != m_structureNumber)
                continue;
            if (click.shift == 0)
                ++atom->m_plainClicks;
            else if (click.shift == 1)
                ++atom->m_shiftClicks;
        }
    }
    for (int i = 0; i < atom->m_bondCount; ++i) {
        WzChemicalBond *bond = atom->m_bonds[i];
        if (leadsDown(atom, bond))
            applyClickCountsBelow(bond->otherAtom(atom), depth + 1);
    }
}

void WzChemicalCompound::countHydrogens(WzChemicalAtom *atom)
{
    countHydrogensBelow(atom, 0);
}

void WzChemicalCompound::countHydrogensBelow(WzChemicalAtom *atom, qsizetype depth)
{
    if (!atom || depth > m_atoms.size())
        return;
    atom->m_hydrogenCount = 0;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        const WzChemicalBond *bond = atom->m_bonds[i];
        WzChemicalAtom *other = bond->otherAtom(atom);
        if (!other)
            continue;
        if (other->m_symbol == hydrogen)
            ++atom->m_hydrogenCount;
        else if (leadsDown(atom, bond))
            countHydrogensBelow(other, depth + 1);
    }
}

void WzChemicalCompound::addUnbondedElectrons(const WzLOptions &options)
{
    Q_UNUSED(options);
    for (WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (atom->m_symbol == benzene)
            continue;
        const int electrons = atom->lonePairElectrons();
        if (electrons <= 0)
            continue;
        QList<int> groups(electrons / 2, 2);
        if (electrons % 2)
            groups.append(1);
        for (const int order : std::as_const(groups)) {
            auto *group = new WzUnbondedElectrons(atom, order);
            group->m_side = atom->m_side;
            if (!atom->addBond(group, false)) {
                delete group;
                break;
            }
            m_bonds.append(group);
        }
    }
}
