#pragma once

#include "WzGlobalParameters.h"
#include "WzGraphicBase.h"

#include <QList>
#include <QString>

// The graphic of the test product: a caption and a point size, exchanged under the keys
// "caption" and "points", painted as one line of text whose baseline and depth come from the
// font's metrics. Its edits are undoable, and it counts what the framework asks of it.
class TestGraphic : public WzGraphicBase
{
    Q_OBJECT

public:
    explicit TestGraphic(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int points() const { return m_points; }
    void setPoints(int points);

    // The font the caption is painted in, at the point size.
    QFont font() const;
    // Where the caption's baseline lies in logical units.
    double baselineY() const;

    void setDrawsNothing(bool nothing) { m_drawsNothing = nothing; }
    void setSnapsBaseline(bool snaps) { m_snapsBaseline = snaps; }
    // A bounds height that paint reports instead of the caption's.
    void setReportedBoundsHeight(double height) { m_reportedBoundsHeight = height; }

    WzGlobalParameters &parameters() { return m_parameters; }

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;
    bool paint(QPainter *painter, QRect *rect) override;
    void drawThumbnailInRect(
        QPainter *painter, QColor *background, int x, int y, int width, int height) override;
    void selectAll() override;
    void prepareForUse() override;
    WzGlobalParameters *globalParameters() override { return &m_parameters; }
    bool snapsBaselineToPoints() const override { return m_snapsBaseline; }

    // The world scale of every paint, in order.
    QList<double> paintScales;
    // The left edge of every thumbnail drawn, in order.
    QList<int> thumbnailLefts;
    int selectAllCount = 0;
    int prepareCount = 0;
    int mousePressCount = 0;
    int keyPressCount = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The graphic rectangle follows the caption.
    void layOut();

    QString m_caption;
    int m_points = 12;
    bool m_drawsNothing = false;
    bool m_snapsBaseline = false;
    double m_reportedBoundsHeight = 0.0;
    WzGlobalParameters m_parameters;
};
