#pragma once

#include "WzQExtent.h"

#include <QString>

class QPainter;

// One run of a line of the entry document: a chemistry run that typesets a whole paragraph, or a
// plain-text run. A run measures itself, draws itself on a baseline, gives its text, writes
// itself in each markup, and a plain-text run splits at a space so that a line can wrap. The
// line that lists a run owns it.
class WzAEBase
{
public:
    WzAEBase() = default;
    virtual ~WzAEBase();

    WzAEBase(const WzAEBase &) = delete;
    WzAEBase &operator=(const WzAEBase &) = delete;

    // Does nothing in every run.
    virtual void reservedHook();
    // Draws the run with its left at x on the baseline and advances x by the run's width from
    // its last measure; returns that size.
    virtual WzQExtent draw(QPainter *painter, double &x, double baselineY) = 0;
    virtual WzQExtent measure(QPainter *painter) = 0;
    virtual bool isUnderlined() const = 0;
    // False in every run.
    virtual bool reservedQuery() const = 0;
    virtual bool isText() const = 0;
    virtual QString text() const = 0;
    virtual QString displayText() const = 0;
    virtual QString editText() const = 0;
    virtual QString toLatex() const = 0;
    virtual QString toInlineLatex() const = 0;
    virtual QString toLibreOffice() const = 0;
    virtual QString toMathML() const = 0;
    // Font sizes are divided by the zoom, so that they come out as the user set them.
    virtual QString toWordMath(double zoom) const = 0;
    virtual bool isSolutionLine() const = 0;
    virtual bool endsWithLineBreak() const = 0;
    virtual bool endsWithAlignMark() const = 0;
    // Whether the run breaks at a space so that its first part is narrower than width; the run
    // remembers where, for takeRemainder.
    virtual bool splitToWidth(QPainter *painter, int width) = 0;
    // The width up to and including the first break; -1 for a run that never breaks.
    virtual int firstBreak(QPainter *painter) = 0;
    // Cuts the run at the break index (-1: the one splitToWidth found) and returns the rest as a
    // new run for the caller to own; null when there is no rest.
    virtual WzAEBase *takeRemainder(int index);
};
