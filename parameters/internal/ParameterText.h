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

// Where needle first occurs from `from` on, or -1. The first character is found on its own and
// the rest compared after it, which is much quicker than a general search when that character
// is rare, as "$" and the signs are in question text.
qsizetype indexOfText(QStringView text, QStringView needle, qsizetype from = 0);
// Replaces every occurrence, left to right; false, and the text untouched, when there is none.
bool replaceAllText(QString &text, QStringView before, QStringView after);
// tidyQuotedRunMarkers where it could change something: the text holds quotes, entities or runs
// nested inside runs.
void tidyRunMarkersIfAny(QString &text);

// Sixteen lower-case hexadecimal digits that depend only on the text (64-bit FNV-1a over its
// UTF-16 code units), the same in every run.
QString fingerprint(const QString &text);

} // namespace ParameterText
