#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Text operations of the parameter language that nothing outside the layer needs.
namespace ParameterText {

// Replaces the last occurrence of find that lies wholly between from and to (both included).
void replaceLastInRange(
    QString &text, const QString &find, const QString &replacement, int from, int to);

// Splits at the separator where it stands outside brackets ((), [], {}) and double quotes, so
// that "1, max(2,3)" is two parts. Unbalanced closing brackets are ignored. Empty parts are kept
// or dropped as asked.
QStringList splitTopLevel(const QString &text, QChar separator, bool keepEmptyParts);

// After a value has replaced a name, the signs it meets merge: "2+" with "-3" gives "2-3", and
// a sign before a text run moves inside it.
void mergeSignsAfterReplacement(QString &text);

// Sixteen lower-case hexadecimal digits that depend only on the text (64-bit FNV-1a over its
// UTF-16 code units), the same in every run.
QString fingerprint(const QString &text);

} // namespace ParameterText
