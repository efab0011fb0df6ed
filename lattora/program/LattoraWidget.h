#pragma once

#include "WzChemicalStructureSet.h"
#include "WzGraphicBase.h"
#include "WzLOptions.h"
#include "WzQExtent.h"

#include <QString>

class LattoraCollection;
class QDataStream;
class QKeyEvent;
class QMouseEvent;
class QPainter;

// One graphic of the structure program: the formula the user typed, the structure options and
// the structure set that builds, lays out and draws the structures and remembers the user's
// rotations, reflections and clicks. Every paint hands the formula and options to the set
// afresh; a left click records a click on the structure under the pointer.
class LattoraWidget : public WzGraphicBase
{
    Q_OBJECT

public:
    // A graphic of the collection (which may be null), hidden: the collection paints it.
    explicit LattoraWidget(LattoraCollection *collection = nullptr);
    ~LattoraWidget() override;

    // The thumbnail, centred horizontally in the rectangle and placed by the height alone.
    void drawThumbnailInRect(
        QPainter *painter, QColor *background, int x, int y, int width, int height) override;
    bool paint(QPainter *painter, QRect *rect) override;
    // The formula is selected in the entry line, not in the graphic.
    void selectAll() override;
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    // The graphic's record of the ".wzl" document. Reading takes the record whole or not at
    // all: false, with the graphic unchanged, for a record that is damaged or out of place.
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    // The graphic point of a pointer position: divided by the view zoom, truncated.
    QPoint clickPoint(const QPointF &position) const;

    // Takes another graphic's formula, measured size, options and whole structure data
    // (clicks, selection, rotations and reflections): a clone draws exactly the same.
    void copyDrawingFrom(const LattoraWidget &other);

    QString raw() const { return m_raw; }
    void setRaw(const QString &raw) { m_raw = raw; }
    WzLOptions &options() { return opt; }
    const WzLOptions &options() const { return opt; }
    WzChemicalStructureSet &structureSet() { return m_structureSet; }
    const WzChemicalStructureSet &structureSet() const { return m_structureSet; }
    WzChemicalStructureData &structureData() { return m_structureSet.m_data; }
    const WzChemicalStructureData &structureData() const { return m_structureSet.m_data; }
    // The size of the line measured by the last paint.
    const WzQExtent &measuredExtent() const { return m_measuredExtent; }
    LattoraCollection *lattoraCollection() const;

signals:
    // The drawing changed: the collection and the film strip repaint.
    void needUpdate();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    WzQExtent m_measuredExtent;
    QString m_raw;
    WzChemicalStructureSet m_structureSet;
    WzLOptions opt;
};
