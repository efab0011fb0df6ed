#pragma once

#include "WzChemicalStructureData.h"
#include "WzLOptions.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class WzChemicalAtom;
class WzChemicalCompound;
class WzQExtent;
struct WzChemicalSegment;

// Everything one structure graphic draws: the typed line split into species, plus signs,
// spaces, arrows and quoted words, one compound per species, placed left to right on one line.
// Holds the graphic's structure data (typed text, rotations, reflections and clicks) and the
// options it draws with; the owner copies its options in before every render. Segments and
// compounds are working state, rebuilt by every measure and render.
class WzChemicalStructureSet
{
public:
    // What a click on the drawing did; the program beeps on Refused.
    enum class ClickResult
    {
        Missed,
        StructureSelected,
        Recorded,
        Refused,
    };

    WzChemicalStructureSet();
    ~WzChemicalStructureSet();
    // Copies the structure data and the options; segments and compounds are rebuilt by the next
    // render.
    WzChemicalStructureSet(const WzChemicalStructureSet &other);
    WzChemicalStructureSet &operator=(const WzChemicalStructureSet &other);

    // Stores the typed formula line. After the line was emptied, the rotations and clicks made
    // on the old formula are kept until a different formula is typed.
    void setTypedText(const QString &text);

    // The size of the whole line; all zero, changing nothing, without a painter.
    WzQExtent getExtent(QPainter *painter);
    // Draws the line centred on the centre of rect.
    void render(QPainter *painter, QRect rect, bool showSelection);
    // Hit-tests the compounds of the last render at the point (unzoomed graphic coordinates).
    ClickResult recordClick(QPoint point, bool shift);

    QList<WzChemicalSegment *> m_segments;
    QList<WzChemicalCompound *> m_compounds;
    WzChemicalStructureData m_data;
    QRect m_extent;
    WzLOptions m_options;

private:
    void splitTypedText();
    void drawPlainText(
        QPainter *painter, double &x, double y, const QString &text, double advance) const;
    // The formula the kept clicks belong to, while the typed line is empty.
    QString m_formulaBeforeEmpty;
};
