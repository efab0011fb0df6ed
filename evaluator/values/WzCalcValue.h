#pragma once

#include "WzCalcNumber.h"

#include <QList>
#include <QString>
#include <QStringList>

// What an expression evaluates to: one number, a list or set of numbers and texts, or bivariate
// data (x in m_elements, y at the same index in m_yElements). Arithmetic works element by
// element, broadcasting a single element; the text forms carry the engine's markers so that a
// printed value reads back. A plain value record.
class WzCalcValue
{
public:
    // The empty value, which is undefined unless it is marked as a set.
    WzCalcValue() = default;
    explicit WzCalcValue(double value);
    explicit WzCalcValue(const WzCalcNumber &number);
    explicit WzCalcValue(const QString &text);

    // Copies the contents and the display state; the target keeps its data-set flag, its
    // number and the statistics' work fields.
    void assign(const WzCalcValue &other);
    // One number made from the value; the set flag, the text and the form stay.
    void setFromDouble(double value);
    void setText(const QString &text);
    // Sets m_single exactly when the value then holds one element.
    void appendNumber(const WzCalcNumber &number);

    // The first element of a single value, else m_number.
    const WzCalcNumber &firstNumber() const;
    // The caller keeps 0 <= index < m_elements.size().
    WzCalcNumber &elementRef(int index);
    int displayForm() const;
    bool isUndefined() const;
    bool equals(double value) const;
    bool isNegative() const;
    // Whole coefficient, denominator 1 and no surd left: sqrt(2) is not whole, sqrt(4) is.
    bool isWholeNumber() const;
    bool hasWholeParts() const;
    bool isComplex() const;
    bool isTextKind() const;
    bool isKind18() const;
    // Every element and every y element is arithmetic; true for an empty value.
    bool allNumeric() const;
    bool isDataSet() const { return m_isDataSet; }
    // Whether the evaluator's display type may convert the value: not when its form was chosen
    // inside the expression or writes it in words, numerals or clock time.
    bool takesDisplayType() const;
    // The marker when the value is an error.
    double toDouble() const;

    // Element-wise, broadcasting a one-element operand; of two lists the longer one's extra
    // elements are dropped. Only the elements reach the result.
    static WzCalcValue add(const WzCalcValue &a, const WzCalcValue &b);
    static WzCalcValue subtract(const WzCalcValue &a, const WzCalcValue &b);
    static WzCalcValue multiply(const WzCalcValue &a, const WzCalcValue &b);
    static WzCalcValue divide(const WzCalcValue &a, const WzCalcValue &b);

    WzCalcValue negated() const;
    WzCalcValue absolute() const;
    // One-element values made from the first number.
    WzCalcValue conjugate() const;
    static WzCalcValue imaginaryUnit();
    WzCalcValue imaginaryValue() const;
    WzCalcValue numeratorValue() const;
    WzCalcValue denominatorValue() const;
    // The numeric value of a single value's element (an interval's midpoint, without its
    // frequency); empty for any other value.
    WzCalcValue dataValue() const;
    // Arithmetic elements and y elements become fractions and surds of form 4 where found.
    void makeExact();
    // Decimal parts become fractions and surds where found; the forms stay.
    void exactFractions();

    // The empty set, "Undefined" (or the source text), one number, a list joined by U+201A and
    // U+2008, or bivariate pairs; a list holding a text element becomes one text run.
    QString toText(bool primeSurds = false) const;
    // Arithmetic elements and y elements take the form; texts and formulas keep theirs.
    void setDisplayForm(int form, bool explicitForm);
    // The elements' places; the y elements and m_number keep theirs.
    void setDecimalPlaces(int places);

    // Replaces the contents by the parsed text: a quoted text, bivariate pairs, a text run, a
    // separated list, or one number or text.
    void setFromText(const QString &text);
    // Bivariate pairs "(1,2),(3,4)" or "1" U+201B "2"; false leaves the value as it was.
    bool parseListText(const QString &text);
    // A list of at least two items separated by U+201A or the locale's list separator.
    bool parseNumberText(const QString &text);
    // Prints each value, fills its U+00A7 placeholders with the entries taken from the end as
    // text runs, and reads the filled text back into the value.
    static void splitText(QList<WzCalcValue> &values, const QStringList &entries);
    // A chemical formula in form 26; false, and the escaped text kept, for anything else.
    static bool fromFormula(WzCalcNumber &number, const QString &text);
    // The source text without braces and engine markers, printed for an undefined value.
    void setSourceText(const QString &text);

    QList<WzCalcNumber> m_elements;
    QList<WzCalcNumber> m_yElements;
    bool m_error = false;
    // A set even when empty: the empty set is not undefined, and m_form is its form.
    bool m_isSet = false;
    // One number, held as the first element.
    bool m_single = false;
    bool m_isDataSet = false;
    QString m_text;
    int m_form = CalcForm::Decimal;
    WzCalcNumber m_number;
    bool m_frequencyStyle = false;
    // Work fields of the statistics.
    double m_sum = 0.0;
    double m_sum2 = 0.0;
    int m_count = 0;
    bool m_bivariate = false;
};

// Every member moves with its bytes, so the long value lists of the generators grow by copying
// memory instead of constructing each value anew.
Q_DECLARE_TYPEINFO(WzCalcValue, Q_RELOCATABLE_TYPE);
