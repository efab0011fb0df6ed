#pragma once

#include <QObject>
#include <QString>

// A variable of a plotting context (x, y, z, r, t, th or ph) with the range and step through
// which an animation moves it.
class WzVariable : public QObject
{
    Q_OBJECT

public:
    WzVariable() = default;
    explicit WzVariable(const QString &name);
    ~WzVariable() override;

    QString value = QStringLiteral("0");
    double minimum = -10.0;
    double maximum = 10.0;
    double step = 0.25;
    QString name;
    // The animation currently runs downwards.
    bool descending = false;
};
