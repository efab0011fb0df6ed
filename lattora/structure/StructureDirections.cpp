/*
 * Chooses the direction in which a bond leaves an atom. A request enters through directionFor:
 * with two known directions it is answered from their geometry alone, otherwise from a table
 * picked by domain count and benzene rule, where the atom's clicks select the column. Angles count
 * clockwise while vectors have y pointing up, so each conversion between the two flips a sign. The
 * tables are the only shared state; they are built at the first lookup and stay constant
 * afterwards.
 */
#include "StructureDirections.h"

#include "WzChemicalAtom.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Degrees to radians, with the sign that makes angles run clockwise on screen.
constexpr double kDegreesPerRadian = -57.29577951;
constexpr int kLargestTable = 6;

// The angle of direction a around an atom is step x columns[clicks mod choices][a + offset];
// rows 0 and k of every column stay 0.
struct ArrangementTable
{
    double step = 0;
    int choices = 0;
    // Takes the place of choices once the atom has shift clicks, which opens more columns: 6
    // instead of 2 for four domains without the benzene rule. Neither number should exceed the
    // column count, because multiple() answers 0 for a column that does not exist.
    int shiftChoices = 0;
    std::vector<std::vector<int>> columns;

    int multiple(int column, int row) const
    {
        if (column < 0 || column >= int(columns.size()) || row < 0
            || row >= int(columns[column].size())) {
            return 0;
        }
        return columns[column][row];
    }
};

// Backtracks over the positions in values, so prefix and used are restored after each branch.
// Trying positions in ascending order gives lexicographic output only when values is sorted. The
// limit is tested on entry, which ends the remaining branches quickly once enough choices are
// found.
void collectChoices(const std::vector<int> &values, int count, std::size_t limit,
    std::vector<int> &prefix, std::vector<bool> &used, std::vector<std::vector<int>> &out)
{
    if (out.size() >= limit)
        return;
    if (int(prefix.size()) == count) {
        out.push_back(prefix);
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        prefix.push_back(values[i]);
        collectChoices(values, count, limit, prefix, used, out);
        prefix.pop_back();
        used[i] = false;
    }
}

// The first `limit` ordered choices of `count` different values, in lexicographic order.
std::vector<std::vector<int>> orderedChoices(std::vector<int> values, int count, std::size_t limit)
{
    std::vector<std::vector<int>> out;
    std::vector<int> prefix;
    std::vector<bool> used(values.size(), false);
    collectChoices(values, count, limit, prefix, used, out);
    return out;
}

// A table of k domains whose column c lists, for rows 1 to k - 1, the values given.
ArrangementTable makeTable(double step, int choices, int shiftChoices, int domains,
    const std::vector<std::vector<int>> &inner)
{
    ArrangementTable table {step, choices, shiftChoices, {}};
    for (const std::vector<int> &column : inner) {
        // One row more than there are domains: with a known first direction requests start at row
        // 1, so a = k - 1 reads row k, whose 0 points back along that first direction.
        std::vector<int> rows(std::size_t(domains) + 1, 0);
        for (std::size_t r = 0; r < column.size() && r + 1 < rows.size(); ++r)
            rows[r + 1] = column[r];
        table.columns.push_back(rows);
    }
    // A single domain has no inner values; the zero column still gives its one choice a column to
    // read.
    if (table.columns.empty())
        table.columns.emplace_back(std::size_t(domains) + 1, 0);
    return table;
}

struct ArrangementTables
{
    // Indexed by domain count; [0] without the benzene rule, [1] with it.
    std::array<std::array<ArrangementTable, 2>, kLargestTable + 1> byDomains;
};

ArrangementTables buildTables()
{
    ArrangementTables t;
    const auto both = [&](int k, const ArrangementTable &table) {
        t.byDomains[k] = {table, table};
    };
    both(1, makeTable(0, 1, 1, 1, {}));
    t.byDomains[2][0] = makeTable(180, 1, 1, 2, {{1}});
    // The first column is 3 x 60 = 180 degrees, a straight line as without the benzene rule;
    // further clicks bend it to 240, 300, 120 and 60.
    t.byDomains[2][1] = makeTable(60, 5, 5, 2, {{3}, {4}, {5}, {2}, {1}});
    t.byDomains[3][0] = makeTable(120, 2, 2, 3, {{2, 1}, {1, 2}});
    t.byDomains[3][1] = makeTable(60, 5, 10, 3,
        {{1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {1, 5}, {2, 5}, {3, 4}, {3, 5}, {4, 5}});
    t.byDomains[4][0] = makeTable(
        90, 2, 6, 4, {{2, 3, 1}, {2, 1, 3}, {3, 1, 2}, {3, 2, 1}, {1, 2, 3}, {1, 3, 2}});
    t.byDomains[4][1] = makeTable(60, 6, 24, 4, orderedChoices({2, 3, 4, 5}, 3, 24));
    // Four values have 24 orders; the limit of 12 keeps those that begin with 1 or 2.
    t.byDomains[5][0] = makeTable(72, 12, 12, 5, orderedChoices({1, 2, 3, 4}, 4, 12));
    t.byDomains[5][1] = makeTable(60, 12, 60, 5, orderedChoices({1, 2, 3, 4, 5}, 4, 60));
    both(6, makeTable(60, 12, 60, 6, orderedChoices({1, 2, 3, 4, 5}, 5, 60)));
    return t;
}

const ArrangementTable *tableFor(int domains, bool benzeneRule)
{
    static const ArrangementTables tables = buildTables();
    if (domains < 1 || domains > kLargestTable)
        return nullptr;
    return &tables.byDomains[domains][benzeneRule ? 1 : 0];
}

WzDirection add(const WzDirection &a, const WzDirection &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, true};
}

WzDirection negate(const WzDirection &a)
{
    return {-a.x, -a.y, -a.z, a.valid};
}

double normaliseDegrees(double degrees)
{
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0)
        angle += 360.0;
    return angle;
}

// Between two known directions of an atom with k domains around it: the k places spaced evenly
// from the first known direction, less the first and the one nearest the second. The a-th
// request takes the free places in turn.
double freePlaceBetween(const WzNeighbourFrame &frame, int a)
{
    const int k = frame.domainCount;
    const double first = directionAngle(frame.first);
    if (k < 3)
        return normaliseDegrees(first + 180.0);
    const double step = 360.0 / k;
    const double offset = normaliseDegrees(directionAngle(frame.second) - first);
    // Rounding can reach k when the second direction lies just short of a full turn, hence the
    // modulo. With k = 5, first at 0 and second at 144 degrees, place 2 is taken, and requests 0,
    // 1 and 2 get 72, 216 and 288.
    const int taken = int(std::lround(offset / step)) % k;
    std::vector<int> free;
    for (int place = 1; place < k; ++place) {
        if (place != taken)
            free.push_back(place);
    }
    return normaliseDegrees(first + step * free[std::size_t(std::max(a, 0)) % free.size()]);
}

double angleBetweenKnown(const WzNeighbourFrame &frame, int a)
{
    const WzDirection sum = add(frame.first, frame.second);
    switch (frame.domainCount) {
    case 3:
        // Points opposite the bisector of the two bonds: with bonds at 0 and 120 degrees the third
        // goes to 240.
        return directionAngle(normaliseDirection(negate(sum)));
    case 4: {
        const WzDirection away = normaliseDirection(negate(sum));
        // Even requests lean towards the first bond, odd ones towards the second. With bonds at 0
        // and 90 degrees, away points to 225, and adding 0.707 of a bond gives 270 for even a and
        // 180 for odd a, the two remaining right-angle places.
        const WzDirection &near = a % 2 == 0 ? frame.first : frame.second;
        return directionAngle(normaliseDirection(add(setDirectionLength(near, 0.707), away)));
    }
    default:
        return freePlaceBetween(frame, a);
    }
}

} // namespace

double directionAngle(const WzDirection &direction)
{
    if (direction.x == 0 && direction.y == 0)
        return 0;
    return normaliseDegrees(-std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi);
}

WzDirection unitDirection(double degrees)
{
    const double r = degrees / kDegreesPerRadian;
    return {std::cos(r), std::sin(r), 0, true};
}

WzDirection rotateDirection(const WzDirection &direction, double degrees)
{
    const double r = degrees / kDegreesPerRadian;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z,
        direction.valid};
}

WzDirection setDirectionLength(const WzDirection &direction, double length)
{
    const double norm = std::sqrt(
        direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A zero vector has no direction to keep, and scaling it would divide by zero.
    if (norm == 0)
        return direction;
    const double f = length / norm;
    return {direction.x * f, direction.y * f, direction.z * f, direction.valid};
}

WzDirection normaliseDirection(const WzDirection &direction)
{
    return setDirectionLength(direction, 1.0);
}

WzDirection directionFor(const WzNeighbourFrame &frame, int a, const WzChemicalAtom *atom)
{
    const int k = frame.domainCount;
    // Clicks and the benzene rule have no influence here, since the two placed bonds already fix
    // the arrangement.
    if (frame.first.valid && frame.second.valid) {
        const double angle = a < k ? angleBetweenKnown(frame, a) : 0.0;
        return rotateDirection({1, 0, 0, true}, angle);
    }

    const int shift = atom ? atom->m_shiftClicks : 0;
    const int clicks = (atom ? atom->m_plainClicks : 0) + shift;
    const bool benzeneRule
        = atom && atom->m_symbol == QStringLiteral("Bz") && (atom->m_next || a >= 1);
    const ArrangementTable *table = tableFor(k, benzeneRule);
    const int choices = table ? (shift > 0 ? table->shiftChoices : table->choices) : 0;

    const double base = frame.first.valid ? directionAngle(frame.first) : 0.0;
    const int offset = frame.first.valid ? 1 : 0;
    double angle = 0;
    if (a < k && choices > 0) {
        // The second modulo keeps the column in range for negative click counts, where % gives a
        // negative remainder.
        const int column = ((clicks % choices) + choices) % choices;
        angle = table->step * table->multiple(column, a + offset) + base;
        // One subtraction is enough: table angles reach at most 300 and the base stays within 360.
        // For three domains, no clicks and a first bond at 300 degrees, request 0 gives 2 x 120 +
        // 300 = 540, so 180.
        if (angle > 360)
            angle -= 360;
    }
    return unitDirection(angle);
}
