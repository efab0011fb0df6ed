#pragma once

#include "WzFileBase.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>

class WzConstant;
class WzKeyedArchive;
class WzVariable;

// The named constants a, b, c, d, m, k and v and the variables x, y, z, r, t, th and ph of a
// plotting context, with the settings of an animation that steps one of them through its range,
// one step per timeout of the timer (which whoever animates starts).
class WzConstantSet : public QObject, public WzFileBase
{
    Q_OBJECT

public:
    static constexpr int constantCount = 7;
    static constexpr int variableCount = 7;

    WzConstantSet();
    ~WzConstantSet() override;

    WzConstantSet(const WzConstantSet &) = delete;
    WzConstantSet &operator=(const WzConstantSet &) = delete;

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    std::array<WzConstant *, constantCount> constants {};
    std::array<WzVariable *, variableCount> variables {};
    QTimer timer;
    qint32 currentAnimateInc = 0;
    bool currentAnimateReverse = false;
    double FamilyFactor = 0.5;
    qint32 AnimateSpeed = 4;
    // The steps on each side of a constant's start value.
    qint32 NumberOfSteps = 5;
    // At the end of the range the animation turns back, or else starts again.
    bool Reverse = true;
    bool GradeCurves = true;
    qint32 DrawFamilyConstant = -1;
    // The name of the animated constant or variable.
    QString _currentlyAnimated;

public slots:
    void animateTimer();
    void updateConstant();

signals:
    void animateTick(QString name);

private:
    void stepConstant(WzConstant &constant);
    void stepVariable(WzVariable &variable) const;
};

// The index of the animated name among a, b, c, d, m, k, v; -1 for any other name.
int constantIndex(const WzConstantSet &set);
// The index of the animated name among x, y, z, r, t, th, ph; -1 for any other name.
int variableIndex(const WzConstantSet &set);
