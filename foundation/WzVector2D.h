#pragma once

#include <QPointF>

// A 2-D vector of the bracket and radical outlines; points move along it by + and -.
struct WzVector2D
{
    double x = 0.0;
    double y = 0.0;

    // The vector from b to a.
    static WzVector2D fromPoints(const QPointF &a, const QPointF &b)
    {
        return {a.x() - b.x(), a.y() - b.y()};
    }

    // Index 0 is x; any other index is y, so an index never reaches outside the vector.
    double &operator[](int index) { return index == 0 ? x : y; }
    double operator[](int index) const { return index == 0 ? x : y; }

    bool operator==(const WzVector2D &other) const = default;
};

inline WzVector2D operator+(const WzVector2D &a, const WzVector2D &b)
{
    return {a.x + b.x, a.y + b.y};
}

inline WzVector2D operator-(const WzVector2D &a, const WzVector2D &b)
{
    return {a.x - b.x, a.y - b.y};
}

inline WzVector2D operator*(double factor, const WzVector2D &v)
{
    return {factor * v.x, factor * v.y};
}

inline QPointF operator+(const QPointF &point, const WzVector2D &v)
{
    return {point.x() + v.x, point.y() + v.y};
}

inline QPointF operator-(const QPointF &point, const WzVector2D &v)
{
    return {point.x() - v.x, point.y() - v.y};
}
