/*
 * Lets a test draw with an ordinary QPainter and then read back what was drawn. The painter asks
 * RecordingPaintDevice for its engine, and the engine's draw functions each turn a call into a
 * DrawCall and append it to one list, in drawing order. Pen, font and brush are read from the
 * active painter when the call arrives, so later changes to the painter do not touch earlier
 * records. The device reports a size and resolution but holds no pixels, and its list grows until
 * clear is called.
 */
#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <memory>

// One call that reached the paint engine, in device coordinates, with the painter's pen and
// font at that moment.
struct DrawCall
{
    enum Kind
    {
        Text,
        Lines,
        Rects,
        Polygon,
        Path,
    };
    // Tells which of the fields below were filled; those of other kinds stay empty.
    Kind kind = Text;
    QString text; // Text: the text drawn
    QPointF position; // Text: the baseline start
    QList<QLineF> lines; // Lines
    QList<QRectF> rects; // Rects
    QPolygonF polygon; // Polygon
    QRectF pathBounds; // Path
    QPen pen;
    QFont font;
    // True for a brush of any style but NoBrush, so gradients and patterns count as well as solid
    // colour.
    bool brushFilled = false;
};

// A paint engine that draws nothing and logs every call, so tests can check what was drawn and
// where without comparing pixels.
class RecordingPaintEngine : public QPaintEngine
{
public:
    // Claims every feature, so that QPainter hands shapes over as they are instead of emulating
    // what an engine says it lacks.
    RecordingPaintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    // QPainter::begin fails when this returns false, and nothing would be recorded.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing to keep here, because current() asks the painter itself for its state.
    void updateState(const QPaintEngineState &) override { }
    Type type() const override { return QPaintEngine::User; }

    // Pure virtual in the base class, so it has to exist; pixmaps leave no record.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        DrawCall call = current(DrawCall::Text);
        call.text = textItem.text();
        call.position = p;
        calls.append(call);
    }

    void drawLines(const QLineF *lines, int lineCount) override
    {
        DrawCall call = current(DrawCall::Lines);
        for (int i = 0; i < lineCount; ++i)
            call.lines.append(lines[i]);
        calls.append(call);
    }

    // Integer lines are stored as QLineF, so tests read one form whichever overload the painter
    // picked.
    void drawLines(const QLine *lines, int lineCount) override
    {
        DrawCall call = current(DrawCall::Lines);
        for (int i = 0; i < lineCount; ++i)
            call.lines.append(QLineF(lines[i]));
        calls.append(call);
    }

    void drawRects(const QRectF *rects, int rectCount) override
    {
        DrawCall call = current(DrawCall::Rects);
        for (int i = 0; i < rectCount; ++i)
            call.rects.append(rects[i]);
        calls.append(call);
    }

    void drawRects(const QRect *rects, int rectCount) override
    {
        DrawCall call = current(DrawCall::Rects);
        for (int i = 0; i < rectCount; ++i)
            call.rects.append(QRectF(rects[i]));
        calls.append(call);
    }

    // The mode is dropped: an open polyline is recorded just like a closed polygon.
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode) override
    {
        DrawCall call = current(DrawCall::Polygon);
        for (int i = 0; i < pointCount; ++i)
            call.polygon.append(points[i]);
        calls.append(call);
    }

    // Converts the points and passes them on; the other overload does the recording, so one call
    // still leaves one record.
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < pointCount; ++i)
            polygon.append(QPointF(points[i]));
        drawPolygon(polygon.constData(), pointCount, mode);
    }

    void drawPath(const QPainterPath &path) override
    {
        DrawCall call = current(DrawCall::Path);
        call.pathBounds = path.boundingRect();
        calls.append(call);
    }

    QList<DrawCall> calls;

    // The texts drawn, in order.
    QList<DrawCall> texts() const
    {
        QList<DrawCall> result;
        for (const DrawCall &call : calls) {
            if (call.kind == DrawCall::Text)
                result.append(call);
        }
        return result;
    }

private:
    // Without an active painter the record keeps its default pen and font and an unfilled brush.
    DrawCall current(DrawCall::Kind kind) const
    {
        DrawCall call;
        call.kind = kind;
        if (const QPainter *p = painter()) {
            call.pen = p->pen();
            call.font = p->font();
            call.brushFilled = p->brush().style() != Qt::NoBrush;
        }
        return call;
    }
};

// A 96 dpi device of the given size that records instead of painting.
class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(int width = 800, int height = 400)
        : m_width(width)
        , m_height(height)
    {
    }
    ~RecordingPaintDevice() override = default;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<DrawCall> &calls() const { return m_engine.calls; }
    QList<DrawCall> texts() const { return m_engine.texts(); }
    void clear() { m_engine.calls.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The millimetres must agree with the 96 dpi below: 25.4 / 96 is written as 254 / 960 to
        // stay in integers, so a width of 1200 gives 317 after truncation.
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return m_width * 254 / 960;
        case PdmHeightMM:
            return m_height * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_width;
    int m_height;
    // Mutable because paintEngine is const in QPaintDevice but has to hand out an engine that can
    // be written to.
    mutable RecordingPaintEngine m_engine;
};
