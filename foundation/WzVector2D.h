#pragma once

#include <QPointF>

// A displacement between two points of a drawing.
struct WzVector2D
{
    double x = 0.0;
    double y = 0.0;

    // The vector from b to a (a - b).
    static WzVector2D fromPoints(const QPointF &a, const QPointF &b)
    {
        return WzVector2D {a.x() - b.x(), a.y() - b.y()};
    }
};

inline QPointF operator+(const QPointF &point, const WzVector2D &vector)
{
    return QPointF(point.x() + vector.x, point.y() + vector.y);
}

inline QPointF operator-(const QPointF &point, const WzVector2D &vector)
{
    return QPointF(point.x() - vector.x, point.y() - vector.y);
}
