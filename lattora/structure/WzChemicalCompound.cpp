#include "WzChemicalCompound.h"

#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalTemplate.h"
#include "WzCoordinateBond.h"

#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>

namespace {

// A template is looked for in at most this many atoms from a position on.
constexpr qsizetype kWindowAtoms = 10;
constexpr int kFramework = 2;
const QString ammoniumKey = QStringLiteral("nh4");

int bondOrder(QChar kind)
{
    switch (kind.unicode()) {
    case u'D':
        return 2;
    case u'T':
        return 3;
    default:
        return 1;
    }
}

} // namespace

WzChemicalCompound::WzChemicalCompound() = default;

WzChemicalCompound::~WzChemicalCompound()
{
    clear();
}

void WzChemicalCompound::clear()
{
    qDeleteAll(m_bonds);
    m_bonds.clear();
    qDeleteAll(m_atoms);
    m_atoms.clear();
    m_workList.clear();
    m_rings = {};
    m_ringCount = 0;
    m_root = nullptr;
    m_last = nullptr;
}

void WzChemicalCompound::appendAtom(WzChemicalAtom *atom)
{
    m_atoms.append(atom);
    m_workList.append(atom);
}

bool WzChemicalCompound::applyCoordinateTemplates()
{
    return applyTemplatePass(WzChemicalTemplate::coordinateTemplates(), true);
}

bool WzChemicalCompound::applyTemplates()
{
    return applyTemplatePass(WzChemicalTemplate::moleculeTemplates(), false);
}

QList<WzChemicalTemplate> WzChemicalCompound::templatesInTurn(
    const QList<WzChemicalTemplate> &table) const
{
    // Of two templates for the same atoms, the one named for the cation serves a cation: NO2+
    // is O=N=O, not the neutral group's N(=O)->O, which would leave nitrogen six electrons.
    QList<WzChemicalTemplate> ordered = table;
    if (typedCharge(m_chargeText) > 0) {
        std::stable_partition(ordered.begin(), ordered.end(),
            [](const WzChemicalTemplate &t) { return t.m_key.endsWith(QLatin1Char('+')); });
    }
    return ordered;
}

bool WzChemicalCompound::refusedAt(const WzChemicalTemplate &pattern, qsizetype position) const
{
    // An ammonium group is a cation of its own, so it opens the formula or follows another
    // one; after another atom its nitrogen is bonded to that atom (the second N of N2H4).
    if (pattern.m_key == ammoniumKey && position > 0
        && m_workList.at(position - 1)->m_templateTag != ammoniumKey) {
        return true;
    }
    // A metal of one ionic charge (potassium, sodium, calcium) is an ion of the salt, never a
    // member of a bonded group: CH3COOK is the acetate ion and K+.
    const QStringList symbols = pattern.symbols();
    return std::any_of(symbols.cbegin(), symbols.cend(), [](const QString &symbol) {
        const WzLewisElement *row = WzLewisElement::find(symbol);
        return row && row->m_bondingClass == WzLewisElement::Metal && row->m_framework == 0
            && std::count(row->m_charges.cbegin(), row->m_charges.cend(), true) == 1;
    });
}

bool WzChemicalCompound::applyTemplatePass(const QList<WzChemicalTemplate> &rows, bool coverRest)
{
    const QList<WzChemicalTemplate> table = templatesInTurn(rows);
    bool applied = false;
    qsizetype position = 0;
    while (position < m_workList.size()) {
        // Matched atoms carry a tag, so no template matches them again and each match
        // shortens the list: the pass ends.
        const auto match
            = std::find_if(table.cbegin(), table.cend(), [&](const WzChemicalTemplate &pattern) {
                  return matchesAt(pattern, position, coverRest) && !refusedAt(pattern, position);
              });
        if (match == table.cend()) {
            ++position;
            continue;
        }
        if (coverRest && insideEarlierMatch(position)) {
            ++position;
            continue;
        }
        applyAt(*match, position);
        qCDebug(wzStructure) << "Template" << match->m_key << "at" << position;
        applied = true;
        // The match removed atoms after this position, which changes only the windows that
        // reach it; earlier windows were tried and stay as they were. Starting again from the
        // front would make a long formula's pass quadratic.
        position = std::max<qsizetype>(0, position - (kWindowAtoms - 1));
    }
    return applied;
}

bool WzChemicalCompound::insideEarlierMatch(qsizetype position) const
{
    // The last oxygens of carbonate are no ozone: a group that starts earlier and reaches over
    // the position claims its atoms first. After a metal the rest is the anion of a salt
    // (the oxide ions of Fe2O3 are no ozone either).
    const QList<WzChemicalTemplate> &molecules = WzChemicalTemplate::moleculeTemplates();
    for (qsizetype start = 0; start < position; ++start) {
        const WzChemicalAtom *atom = m_workList.at(start);
        if (atom->m_bondingClass == WzLewisElement::Metal && atom->m_framework == 0
            && atom->m_templateTag.isEmpty()) {
            return true;
        }
        for (const WzChemicalTemplate &pattern : molecules) {
            if (start + pattern.symbols().size() > position && matchesAt(pattern, start, false))
                return true;
        }
    }
    return false;
}

bool WzChemicalCompound::matchesWhole(
    const WzChemicalTemplate &pattern, qsizetype position, qsizetype length) const
{
    return pattern.symbols().size() == length && matchesAt(pattern, position, false);
}

int WzChemicalCompound::applyToWholeRun(const QList<WzChemicalAtom *> &run, bool coordinateAllowed)
{
    const qsizetype position = run.isEmpty() ? -1 : m_workList.indexOf(run.first());
    if (position < 0 || m_workList.mid(position, run.size()) != run)
        return 0;
    if (coordinateAllowed) {
        for (const WzChemicalTemplate &pattern :
            templatesInTurn(WzChemicalTemplate::coordinateTemplates())) {
            if (matchesWhole(pattern, position, run.size())) {
                applyAt(pattern, position);
                return 2;
            }
        }
    }
    for (const WzChemicalTemplate &pattern :
        templatesInTurn(WzChemicalTemplate::moleculeTemplates())) {
        if (matchesWhole(pattern, position, run.size())) {
            applyAt(pattern, position);
            return 1;
        }
    }
    return 0;
}

bool WzChemicalCompound::applyWholeTemplates(bool coordinateAllowed)
{
    // A template that is the whole species (or a whole brace group) is what was meant; only
    // when none is do the templates look for groups inside it.
    const int whole = applyToWholeRun(m_workList, coordinateAllowed);
    if (whole != 0)
        return whole == 2;
    QList<QList<WzChemicalAtom *>> groups;
    for (WzChemicalAtom *atom : std::as_const(m_workList)) {
        if (atom->m_braceState == 1)
            groups.append({atom});
        else if ((atom->m_braceState == 2 || atom->m_braceState == 3) && !groups.isEmpty()
            && groups.last().last()->m_braceState != 3) {
            groups.last().append(atom);
        }
    }
    bool coordinate = false;
    for (const QList<WzChemicalAtom *> &group : std::as_const(groups))
        coordinate = applyToWholeRun(group, coordinateAllowed) == 2 || coordinate;
    return coordinate;
}

bool WzChemicalCompound::matchesAt(
    const WzChemicalTemplate &pattern, qsizetype position, bool coverRest) const
{
    // Walked in place rather than split: the pass tries every template at every position.
    const qsizetype window = std::min(kWindowAtoms, m_workList.size() - position);
    const qsizetype count = pattern.m_atoms.count(QLatin1Char(',')) + 1;
    if (coverRest ? window != count : window < count)
        return false;
    const int braceState = m_workList.at(position)->m_braceState;
    qsizetype k = 0;
    for (const QStringView symbol : QStringTokenizer(pattern.m_atoms, u',')) {
        const WzChemicalAtom *atom = m_workList.at(position + k++);
        if (atom->m_symbol != symbol || !atom->m_templateTag.isEmpty()
            || atom->m_braceState != braceState) {
            return false;
        }
    }
    return true;
}

void WzChemicalCompound::applyAt(const WzChemicalTemplate &pattern, qsizetype position)
{
    const qsizetype count = pattern.symbols().size();
    const QList<WzChemicalAtom *> matched = m_workList.mid(position, count);
    for (WzChemicalAtom *atom : matched)
        atom->m_templateTag = pattern.m_key;
    for (qsizetype k = 0; k < count; ++k) {
        if (k != pattern.m_root)
            m_workList.removeOne(matched.at(k));
    }

    for (const QString &entry : pattern.bondEntries()) {
        if (entry.size() != 3)
            continue;
        const int i = entry.at(0).digitValue();
        const int j = entry.at(2).digitValue();
        if (i < 0 || j < 0 || i >= count || j >= count)
            continue;
        WzChemicalAtom *first = matched.at(i);
        WzChemicalAtom *second = matched.at(j);
        // Both ends must have a slot left, or the bond would be counted at one end only.
        if (first->m_bondCount >= WzChemicalAtom::kMaxBonds
            || second->m_bondCount >= WzChemicalAtom::kMaxBonds) {
            continue;
        }
        const QChar kind = entry.at(1);
        WzChemicalBond *bond = kind == QLatin1Char('C')
            ? new WzCoordinateBond(first, second)
            : new WzChemicalBond(first, second, bondOrder(kind));
        first->addBond(bond, false);
        second->addBond(bond, true);
        m_bonds.append(bond);
    }
}

void WzChemicalCompound::moveCentralAtomFirst()
{
    // A salt's metal ion stays in front: its anions are read in the order typed (Ca(ClO)2).
    if (m_workList.size() < 3 || m_workList.at(0)->m_framework == kFramework
        || m_workList.at(1)->m_framework == kFramework
        || m_workList.at(0)->m_bondingClass == WzLewisElement::Metal) {
        return;
    }
    for (qsizetype i = 2; i < m_workList.size(); ++i) {
        if (m_workList.at(i)->m_framework == kFramework) {
            m_workList.swapItemsAt(0, i);
            return;
        }
    }
}

void deleteChemicalCompounds(QList<WzChemicalCompound *> &compounds)
{
    qDeleteAll(compounds);
    compounds.clear();
}
