#pragma once

#include <QColor>
#include <QPen>
#include <QString>

// A QPen whose width users type and see in points ("0.5pt"). The QPen carries the device width
// (points / 72 x screenDpi); the width text keeps exactly what the user typed.
class WzPen : public QPen
{
public:
    // Qt's default pen. Its width in points starts at 0.75, the size of that pen's one device
    // pixel at the reference 96 dpi; the width text stays empty until a width is set.
    WzPen();
    WzPen(const WzPen &other) = default;
    WzPen(const QColor &color);
    WzPen(const QPen &pen);
    WzPen(Qt::PenStyle style);
    ~WzPen() = default;

    WzPen &operator=(const WzPen &other) = default;
    // Takes the pen and rounds its width to the nearest quarter point.
    WzPen &operator=(const QPen &pen);

    void updateWidthText();
    void setWidthPoints(double points);
    void setWidthPoints(int points);
    // Reads a typed width (points when no unit is given), capped at 100 points; the typed text
    // is kept as the width text even when the width was capped.
    void setWidthFromText(const QString &text);
    double widthPoints() const { return m_widthPoints; }
    QString widthText() const { return m_widthText; }

    // Width text, style, red, green, blue, alpha joined by "," ("0.5pt,1,0,0,0,255"); an
    // invalid colour leaves its four parts empty ("0.5pt,1,,,,").
    QString toText() const;
    // Reads toText's form; a text of any other shape leaves the pen unchanged.
    void fromText(const QString &text);

private:
    void setDeviceWidthFromPoints();
    QString writableWidthText() const;

    QString m_widthText;
    double m_widthPoints = 0.75;
};
