#pragma once

#include "CalcForms.h"

#include <QString>

// One number of the evaluator: an exact complex number whose real and imaginary parts are each a
// coefficient times the square root of a radicand over a denominator, with interval bounds, a
// frequency, decimal places, a text and a display form. Arithmetic keeps fractions and surds
// exact where the operands allow and falls back to decimals (form 0) where they do not; nothing
// is reduced until the value is simplified, so 1/2 + 1/2 stays 2/2. A plain value record.
class WzCalcNumber
{
public:
    // The zero number of form 25, which every arithmetic result starts from.
    WzCalcNumber() = default;
    // A decimal of form 0; the undefined marker gives an undefined number of coefficient 1.
    explicit WzCalcNumber(double value);

    // A number, a fraction or surd between the exact-number markers, a value with a frequency
    // ("3:5"), an interval with a frequency ("2~4:3"), or else a text element.
    static WzCalcNumber fromText(const QString &text);
    // Copies every field but the decimal places, which this number keeps: replacing an element
    // of a value keeps the places the value was given.
    void assign(const WzCalcNumber &other);

    // The real part; an interval counts by its midpoint, an undefined number as the marker.
    double toDouble() const;
    // The imaginary part; the marker when undefined.
    double imaginaryPart() const;
    bool isUndefined() const;
    // The imaginary part is present (exact comparisons) and the form is arithmetic.
    bool isComplex() const;
    // Coefficient and denominator are whole within the tolerance.
    bool hasWholeParts() const;
    bool isTextKind() const { return CalcForm::isText(m_form); }
    bool isArithmetic() const { return CalcForm::isArithmetic(m_form); }
    bool isInterval() const { return m_form == CalcForm::Interval; }

    static WzCalcNumber add(const WzCalcNumber &a, const WzCalcNumber &b);
    static WzCalcNumber subtract(const WzCalcNumber &a, const WzCalcNumber &b);
    static WzCalcNumber multiply(const WzCalcNumber &a, const WzCalcNumber &b);
    static WzCalcNumber divide(const WzCalcNumber &a, const WzCalcNumber &b);
    // Numbers by their real part (NaN last), then texts by their code units, then the other
    // non-arithmetic elements, which are all equivalent: a strict weak order for every sort.
    static bool lessThan(const WzCalcNumber &a, const WzCalcNumber &b);

    // Texts, other non-arithmetic elements and undefined numbers come back unchanged.
    WzCalcNumber negated() const;
    // The modulus of a complex number as a decimal; otherwise the magnitude in the same form.
    WzCalcNumber absolute() const;
    // The exact numerator and denominator: those of sqrt(2)/3 are sqrt(2) and 3.
    WzCalcNumber numeratorNumber() const;
    WzCalcNumber denominatorNumber() const;
    // A decimal becomes a fraction or surd of form 4 where one is found; exact forms stay.
    void makeExact();
    // Takes the parts of a fraction or surd found for the numeric value, keeping the form;
    // false, and nothing changed, when none is found.
    bool findExactParts();

    // The number in its display form, with the engine's markers, so that it reads back.
    QString toText(bool primeSurds = false, bool frequencyStyle = false) const;
    // "sr(r)" of the real part's radicand, or of the imaginary part's; with primeSurds one
    // "sr(p)" for every prime factor.
    QString surdText(bool primeSurds, bool imaginary) const;

    double m_coefficient = 0.0;
    double m_radicand = 1.0;
    double m_denominator = 1.0;
    double m_imagCoefficient = 0.0;
    double m_imagDenominator = 1.0;
    double m_imagRadicand = 1.0;
    double m_lower = 0.0;
    double m_upper = 0.0;
    int m_decimalPlaces = 6;
    int m_frequency = 1;
    QString m_text;
    bool m_undefined = false;
    // The form was chosen by a form function inside the expression.
    bool m_explicitForm = false;
    int m_form = CalcForm::ExactUnsimplified;
};

// Every member moves with its bytes, so lists of numbers grow by copying memory.
Q_DECLARE_TYPEINFO(WzCalcNumber, Q_RELOCATABLE_TYPE);
