#pragma once

#include <QList>
#include <QString>

// The fixed substitution dictionary that shortens a graphic's compact keyed text in library
// records, the collection stream and data strings. Stored texts carry its codes, so the
// substrings, their order and their codes never change.

struct DataStringCode
{
    QString substring;
    // U+00A4 followed by U+00C0 + the entry's place in the order of creation.
    QString code;
};

using DataStringDictionary = QList<DataStringCode>;

// The 30 entries, longest substring first; entries of equal length in order of creation.
DataStringDictionary dataStringDictionary();

// Replaces every substring by its code, in dictionary order.
void compressDataString(const DataStringDictionary &dictionary, QString &text);
// Replaces every code by its substring, in dictionary order. The format has no escape: a text
// that already held a code pair does not come back unchanged.
void expandDataString(const DataStringDictionary &dictionary, QString &text);
