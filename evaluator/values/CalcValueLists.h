#pragma once

#include "WzCalcValue.h"

#include <QList>
#include <QString>
#include <QStringList>

// Values built element by element, and lists of whole values as the global parameters keep,
// store, search and print them.

// Appends x and y as one more pair; the value becomes bivariate.
void appendNumberPair(WzCalcValue &value, const WzCalcNumber &x, const WzCalcNumber &y);
void appendCalcValue(QList<WzCalcValue> &values, const WzCalcValue &value);
void appendCalcValues(QList<WzCalcValue> &values, const QList<WzCalcValue> &more);
void appendCalcValueFromText(QList<WzCalcValue> &values, const QString &text);
// Replaces the list by the values parsed from the strings, U+2021 read back as ",".
void setCalcValuesFromStrings(QList<WzCalcValue> &values, const QStringList &strings);
// The printed values joined by the separator; with escaping, commas inside a value become
// U+2021 so that "," can split the list again.
QString calcValuesText(
    const QList<WzCalcValue> &values, const QString &separator, bool escapeCommas);
// Both calcValuesText(values, plainSeparator, false) and calcValuesText(values,
// escapedSeparator, true), each value printed once.
void calcValuesTexts(const QList<WzCalcValue> &values, const QString &plainSeparator,
    QString &plain, const QString &escapedSeparator, QString &escaped);
// The first value printed exactly as the text, or -1.
int indexOfCalcValueText(const QList<WzCalcValue> &values, const QString &text);
// "(x" U+201B "y)" per pair; empty unless the value is bivariate with equally long lists.
QStringList bivariateTexts(const WzCalcValue &value);
QString fieldValue(const WzCalcValue &value, const QString &fieldName);
// One element drawn from the process's random generator, unweighted by frequency; the marker
// for an empty value.
double randomElementValue(const WzCalcValue &value);
