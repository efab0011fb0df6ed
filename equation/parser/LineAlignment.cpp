/*
 * Lines up the relation signs of several equation lines by inserting marker tokens that carry a
 * horizontal shift. alignEquationLines drives the work: it removes old markers, has
 * findAlignmentPoints record where the signs of each line sit, lets alignLines turn the largest
 * widths and gaps into shifts, and writes these into the token lists. The anchors and shifts kept
 * in each line are what links the steps, so their order must hold. Anchor indices refer to the
 * list before insertion and are out of date once markers are in.
 */
#include "LineAlignment.h"

#include "OperatorGrouping.h"
#include "Quenra.h"
#include "WzQLineSet.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Widths come from measuring; a damaged extent must not overflow the int conversion.
int truncated(double value)
{
    // A quarter of the int range leaves room for the differences formed from these values later.
    // The cast cuts toward zero, so 12.9 gives 12.
    constexpr double limit = std::numeric_limits<int>::max() / 4;
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -limit, limit)) : 0;
}

bool isRelationOrConnective(const WzQToken *token)
{
    if (!token)
        return false;
    switch (token->kind) {
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        return true;
    case TK_SPACEDSYMBOL:
        // Only the first character decides, and the empty test must come before front(), which
        // needs one.
        return !token->text.isEmpty()
            && QStringView(u"\u2245\u2248\u2261\u2265\u2264\u2260\u21D0\u21D2\u21D4\u2192")
                   .contains(token->text.front());
    case TK_SYMBOL:
    case TK_UNBOLDSYMBOL:
        return token->text.startsWith(QChar(0x2234));
    default:
        return false;
    }
}

int rightEdge(const WzQToken *token)
{
    // Meaningful only after setRunningOffsets has placed the tokens.
    return truncated(token->offset + token->extent.width);
}

// Kind, width, index and x of the anchor, and the first token after it that is not a space.
WzQAlignAnchor anchorAt(const WzQTokenList &list, int index)
{
    const WzQToken *token = list.GetAt(index);
    WzQAlignAnchor anchor;
    anchor.kind = token->kind;
    anchor.width = truncated(token->extent.width);
    anchor.index = index;
    anchor.x = token->offset;
    const int right = rightEdge(token);
    for (int i = index + 1; i < list.count(); ++i) {
        const WzQToken *next = list.GetAt(i);
        // Spaces are skipped, so their width becomes part of gapAfter: a sign ending at 50 with
        // the next real token at 56 has a gap of 6.
        if (next && next->kind != TK_SPACE && next->kind != TK_NOSPACE) {
            anchor.nextIndex = i;
            anchor.nextX = next->offset;
            anchor.gapAfter = next->offset - right;
            return anchor;
        }
    }
    // Nothing follows: the text after the sign would begin at its right edge.
    anchor.nextIndex = index + 1;
    anchor.nextX = right;
    anchor.gapAfter = 0;
    return anchor;
}

bool hasAnchor(const WzQAlignAnchor &anchor)
{
    // Index 0 is a real anchor, the sign that begins a line; a negative index means none was
    // found.
    return anchor.index >= 0;
}

void removeDeltaMarkers(WzQTokenList &list)
{
    // Without this, a second run would measure earlier shifts as part of the text and pile new
    // markers on top of them.
    list.tokens.removeIf([](const WzQToken *token) { return token && token->kind == TK_DELTA; });
}

void insertMarkers(Quenra &line)
{
    const WzQAlignAnchor &inner = line.innerAnchor;
    if (hasAnchor(inner)) {
        // Insertion runs from right to left so that the indices still to be used stay valid: for a
        // sign at 3 and a left side starting at 0, the markers go in at 4, 3 and 0. A sign that
        // ends the line gets no marker after it, because insertDeltaMarker refuses the end
        // position.
        insertDeltaMarker(line, inner.index + 1, line.shiftAfter);
        insertDeltaMarker(line, inner.index, line.shiftBefore);
        insertDeltaMarker(line, inner.leftSideStart, line.shiftLead);
    }
    // The two start shifts follow a starting sign, or begin the line, width before gap.
    const int at = hasAnchor(line.startAnchor) ? 1 : 0;
    if (line.rootList.count() > at) {
        // Both use the same index, so the one inserted second ends up in front.
        insertDeltaMarker(line, at, line.shiftStartGap);
        insertDeltaMarker(line, at, line.shiftStartWidth);
    }
}

} // namespace

void insertDeltaMarker(Quenra &line, int index, int number)
{
    if (index < 0 || index >= line.rootList.count())
        return;
    WzQToken *marker = line.factory.createToken(TK_DELTA);
    marker->number = number;
    line.rootList.InsertAt(index, marker);
}

// Records the anchors of one line and zeroes its shifts, which lets alignLines leave a shift alone
// when there is nothing to add. Mode 0 puts the lead shift before the left-hand side, moving that
// side up to the sign; other modes put it directly before the sign, so the left-hand side stays
// put.
void findAlignmentPoints(Quenra &line, int mode)
{
    line.startAnchor = WzQAlignAnchor();
    line.innerAnchor = WzQAlignAnchor();
    line.shiftStartWidth = 0;
    line.shiftStartGap = 0;
    line.shiftLead = 0;
    line.shiftBefore = 0;
    line.shiftAfter = 0;
    WzQTokenList &list = line.rootList;
    list.setRunningOffsets();
    if (list.isEmpty())
        return;

    if (isRelationOrConnective(list.GetAt(0)))
        line.startAnchor = anchorAt(list, 0);

    // Starting at 1 keeps a starting sign from being taken twice. The loop ends at the first
    // match, so in "a = b = c" only the first sign is aligned.
    for (int i = 1; i < list.count(); ++i) {
        if (!isRelationOrConnective(list.GetAt(i)))
            continue;
        WzQAlignAnchor inner = anchorAt(list, i);
        const WzQToken *before = list.GetAt(i - 1);
        const int right = rightEdge(before);
        inner.previousIndex = i - 1;
        inner.previousRight = right;
        inner.gapBefore = inner.x - right;
        // The lead is the width of the left-hand side alone: if the text after a starting sign
        // begins at 14 and the left side ends at 44, the lead is 30.
        inner.lead = hasAnchor(line.startAnchor) ? right - line.startAnchor.nextX : right;
        if (inner.lead == -1)
            inner.lead = -inner.x;
        if (mode == 0)
            inner.leftSideStart = hasAnchor(line.startAnchor) ? 1 : 0;
        else
            inner.leftSideStart = inner.index;
        line.innerAnchor = inner;
        break;
    }
}

void alignLines(WzQLineSet &lineSet)
{
    lineSet.lines.removeAll(nullptr);
    if (lineSet.lines.isEmpty())
        return;
    const Quenra *first = lineSet.lines.first();
    bool laterStart = false;
    bool laterInner = false;
    for (int i = 1; i < lineSet.lines.size(); ++i) {
        const Quenra *line = lineSet.lines.at(i);
        // Later lines with empty text have no say in which layout is chosen.
        if (line->text.isEmpty())
            continue;
        laterStart = laterStart || hasAnchor(line->startAnchor);
        laterInner = laterInner || hasAnchor(line->innerAnchor);
    }

    int maxStartWidth = 0;
    int maxStartGap = 0;
    const bool continuation = !hasAnchor(first->startAnchor) && hasAnchor(first->innerAnchor)
        && laterStart && !laterInner;
    if (continuation) {
        // Later lines that begin with a sign continue the first line's right-hand side: their
        // starting sign aligns with its inner sign. They have no left-hand side and no gap
        // before the sign, so these count as 0.
        for (int i = 1; i < lineSet.lines.size(); ++i) {
            Quenra *line = lineSet.lines.at(i);
            if (!hasAnchor(line->startAnchor) || hasAnchor(line->innerAnchor))
                continue;
            // The copy must precede the reset of startAnchor. If the first line's left side is 30
            // wide with a gap of 4 before its sign, this line gets shifts of 30 and 4, which puts
            // both signs at 34.
            line->innerAnchor = line->startAnchor;
            line->innerAnchor.gapBefore = 0;
            line->innerAnchor.lead = 0;
            line->innerAnchor.leftSideStart = 0;
            line->startAnchor = WzQAlignAnchor();
        }
    } else if (hasAnchor(first->startAnchor) || laterStart) {
        // Without any inner sign the inner maxima below stay 0, so only the start shifts apply:
        // the text after each starting sign, and lines without one, line up.
        for (const Quenra *line : std::as_const(lineSet.lines)) {
            if (line->startAnchor.index == 0) {
                maxStartWidth = std::max(maxStartWidth, line->startAnchor.width);
                maxStartGap = std::max(maxStartGap, line->startAnchor.gapAfter);
            }
        }
    }

    // Starting from 0 means a negative lead or gap cannot lower a maximum, so no shift computed
    // from them is negative.
    int maxLead = 0;
    int maxAfter = 0;
    int maxBefore = 0;
    for (const Quenra *line : std::as_const(lineSet.lines)) {
        if (!hasAnchor(line->innerAnchor))
            continue;
        maxLead = std::max(maxLead, line->innerAnchor.lead);
        maxAfter = std::max(maxAfter, line->innerAnchor.gapAfter);
        maxBefore = std::max(maxBefore, line->innerAnchor.gapBefore);
    }

    for (Quenra *line : std::as_const(lineSet.lines)) {
        const WzQAlignAnchor &inner = line->innerAnchor;
        if (hasAnchor(inner)) {
            // Each line is padded up to the maximum: leads of 30 and 50 give lead shifts of 20 and
            // 0.
            if (maxAfter > 0)
                line->shiftAfter = maxAfter - inner.gapAfter;
            if (maxBefore > 0)
                line->shiftBefore = maxBefore - inner.gapBefore;
            if (maxLead > 0)
                line->shiftLead = maxLead - inner.lead;
        }
        if (maxStartWidth > 0) {
            // A line without a starting sign gets the full maxima. With maxima 10 and 4 its text
            // moves to 14; a sign 6 wide with a gap of 3 gets 4 and 1, so its text begins at 14
            // too.
            const bool starts = line->startAnchor.index == 0;
            line->shiftStartWidth = maxStartWidth - (starts ? line->startAnchor.width : 0);
            line->shiftStartGap = maxStartGap - (starts ? line->startAnchor.gapAfter : 0);
        }
    }
}

void alignEquationLines(WzQLineSet &lineSet, bool align)
{
    lineSet.lines.removeAll(nullptr);
    if (lineSet.lines.size() < 2)
        return;
    // Every line needs its anchors before alignLines can compare them.
    for (Quenra *line : std::as_const(lineSet.lines)) {
        removeDeltaMarkers(line->rootList);
        findAlignmentPoints(*line, 0);
    }
    alignLines(lineSet);
    for (Quenra *line : std::as_const(lineSet.lines)) {
        // A line that opts out has still counted toward the maxima. With align false the old
        // markers are gone and none replace them, which undoes an earlier alignment.
        if (align && line->alignLine)
            insertMarkers(*line);
        // Lines without new markers are marked as well, since they may have lost old ones and
        // their measured extent no longer fits.
        markTreeDirty(line->rootList);
        line->needsRemeasure = true;
        lineSet.width = std::max(lineSet.width, line->extent.width);
    }
}
