#pragma once

#include "WzCalcValue.h"
#include "WzEvaluator.h"

#include <QList>

class WzExecArray;

// One point of a sampled function: its value and numerical slope at x.
struct WzFunctionSample
{
    double x = 0.0;
    double y = 0.0;
    double slope = 0.0;
    bool nonNegative = false;
};

// A refined root or turning point, or the best point of an extremum scan.
struct WzFunctionPoint
{
    double x = 0.0;
    double y = 0.0;
};

// Finds the zeros, turning points and extreme values of a function of x: it samples the function
// over a range, takes each sign change of the value or of the slope as a starting point and
// refines it by Newton steps. All runs go through one evaluator of its own, so the function is
// converted once and only re-run; an undefined value takes part as the undefined-number marker.
class WzFunctionAnalyser
{
public:
    // The function's angles are read in degrees or radians as the calling evaluator reads them.
    explicit WzFunctionAnalyser(bool useDegrees);

    // Takes the function in infix order, as the compiler cut it out of its program.
    void setProgram(const WzExecArray &program);

    void sampleFunction(double a, double b);
    // One zero per sign change of the last sampling, in increasing order of x.
    WzCalcValue zeros();
    // Bivariate values: the x and the y of each turning point.
    WzCalcValue localMaxima(double a, double b);
    WzCalcValue localMinima(double a, double b);
    // The largest (smallest) of the turning points and the two end values; points where the
    // function is undefined are left out, and with nothing left the value is undefined.
    WzCalcValue maxValue(double a, double b);
    WzCalcValue minValue(double a, double b);

    WzFunctionPoint findRoot(double x0, double target);
    WzFunctionPoint refineExtremum(double x0, double targetSlope);
    double secondDerivative(double x);

    const QList<WzFunctionSample> &samples() const { return m_samples; }

private:
    double valueAt(double x);
    double derivative(double x);
    // The slope at x when the value there is already known.
    double derivative(double x, double valueAtX);
    WzCalcValue turningPoints(double a, double b, bool maxima);
    WzCalcValue extremeValue(double a, double b, bool maximum);

    WzEvaluator m_evaluator;
    QList<WzFunctionSample> m_samples;
    int m_steps = 500;
    double m_h1 = 1e-6;
    double m_h2 = 2e-6;
    double m_h1Squared = 1e-12;
};
