#pragma once

#include "WzQExtent.h"

#include <QList>
#include <QString>

class QPainter;
class WzQOptions;
class WzQToken;
class WzQTokenFactory;
struct WzQFormat;
struct WzQStrikeRecord;

// An ordered list of token pointers: the root of an equation or one child list of a token.
// The list never owns its tokens; the equation's token factory does, so the destructor frees
// only the pointer list.
class WzQTokenList
{
public:
    // Recursive walks stop descending below this many nested lists. A parse never builds a tree
    // this deep; the limit keeps damaged or cyclic trees (children are shared by token copies)
    // from exhausting the stack.
    static constexpr int maxNestingDepth = 200;

    WzQTokenList() = default;

    int count() const { return static_cast<int>(tokens.size()); }
    bool isEmpty() const { return tokens.isEmpty(); }

    // The token at a 0-based index, or null outside the list.
    WzQToken *GetAt(int index) const;
    // Replaces the pointer at a valid index.
    void SetAt(int index, WzQToken *token);
    // Inserts before the index; an index past the end appends.
    void InsertAt(int index, WzQToken *token);
    void append(WzQToken *token) { tokens.append(token); }
    // Removes the pointer at a valid index (the token itself stays with the factory).
    void removeAt(int index);
    void clear() { tokens.clear(); }

    // Creates a token of the kind ("^" as text for the two power kinds) and inserts it before
    // the index, or appends it when the index is past the end. Returns the new token.
    WzQToken *insertNewToken(int index, int kind, WzQTokenFactory *factory);
    // Below the count only: left, middle and right stand at the index, in that order, in place
    // of the token that was there.
    void replaceByThree(int index, WzQToken *left, WzQToken *middle, WzQToken *right);
    // Cuts the characters start to end (inclusive) of the token at the index out as a token of
    // the given kind; the characters before and after stay in two new tokens of the old kind.
    // With an empty text the cut keeps its characters without engine markers.
    void splitToken(int index, int start, int end, int kind, WzQTokenFactory *factory,
        const QString &text, const QString &secondText);
    // Gathers the tokens first to last into one term group standing at first.
    void makeTermGroup(int first, int last, WzQTokenFactory *factory);

    // Size levels by the kind rules (exponents one up, subscripts one and a half, ...).
    void setLevel(double level);
    // Raises the size level of every token here and in child lists 0 and 1.
    void addLevel(int amount);
    // Fraction depth, one deeper inside each small fraction.
    void setFractionDepth(int depth);
    // Every token's offset becomes the whole-number running sum of the widths before it.
    void setRunningOffsets();

    // The value of a list that holds one number, looking through single term groups, brackets
    // and columns; 0 for anything else.
    double singleNumberValue() const;
    // The single number in list 1 of the list's single column; 0 for anything else.
    double columnNumberValue() const;

    // Whether anything in the list stands taller than a line of text, so that brackets around
    // it must stretch. Third child lists (bodies of big operators) are not looked into.
    bool containsTallToken() const;

    // The tokens written as one line of equation text, with the implied multiplication signs.
    // The calculator flag reaches the tokens of this list only, not their children.
    QString toLinearText(bool forCalculator) const;

    // The tokens in the numeric form of WzQToken::toNumericText; "*" stands only between two
    // numbers in a row.
    QString toNumericText() const;

    // Measuring and drawing (defined in layout/). GetExtent measures the tokens from left to
    // right when the list is dirty and caches the result: widths add up, the tallest ascent and
    // the deepest depth win. The painter's current font gives an empty list its depth.
    WzQExtent GetExtent(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
        const QList<WzQFormat> &formats);
    // The measure of a modifier's contents: all zero when empty, and a lone short lower-case
    // variable counts three quarters of its height, so marks sit close over x but clear b.
    WzQExtent childExtent(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
        const QList<WzQFormat> &formats);
    // Draws the measured tokens from x on the baseline y, each lowered by its baseline shift,
    // and marks struck-out runs with one diagonal stroke. lineStart: the first token begins a
    // line. Nothing is drawn without an active painter.
    void Draw(QPainter *painter, double x, double y, WzQOptions *options, WzQTokenFactory *factory,
        const QList<WzQFormat> &formats, WzQStrikeRecord &strike, bool lineStart);

    WzQExtent extent;
    QList<WzQToken *> tokens;
    bool dirty = true; // measure again
    // Working values of the layout code.
    double maxAscent = 0.0;
    double maxDepth = 0.0;
    double minDepth = 0.0;
    double ruleRemaining = 0.0;

private:
    friend class WzQToken;

    // The whole-tree walks carry their depth, see maxNestingDepth.
    void setLevelAt(double level, int depth);
    void addLevelAt(int amount, int depth);
    void setFractionDepthAt(int fractionDepth, int depth);
    QString toLinearTextAt(bool forCalculator, int depth) const;
    bool containsTallTokenAt(int depth) const;
    QString toNumericTextAt(int depth) const;
};
