#pragma once

#include "WzFileBase.h"

#include <QObject>
#include <QString>

class WzConstantSet;
class WzKeyedArchive;

// A named constant of a plotting context (a, b, c, d, m, k or v). Its value and its animation
// step are texts, which may be exact (fractions, multiples of pi), so that an animated value can
// be shown exactly.
class WzConstant : public QObject, public WzFileBase
{
    Q_OBJECT

public:
    WzConstant(const QString &label, const QString &value, WzConstantSet *owner);
    // Copies the value, step, flags and owner, and the label; the start value starts empty.
    WzConstant(const WzConstant &other);
    ~WzConstant() override;

    // Assigns value, step, flags and owner; the start value and the label stay.
    virtual void copyFrom(const WzConstant &other);

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    QString value;
    QString delta = QStringLiteral("1");
    QString savedValue;
    bool replace = true;
    bool active = false;
    WzConstantSet *owner = nullptr;
    QString label;

signals:
    void animationTick();
};
