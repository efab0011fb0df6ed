#pragma once

#include "WzQTranslation.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// A keyword table of an equation: at most 599 counted entries, searched in order, so a table
// sorted longest word first matches the longest word at a position.
class WzQTranslationTable
{
public:
    static constexpr int capacity = 600;

    int count() const { return m_count; }
    // An entry below the capacity; slots past the count hold what was last written there.
    const WzQTranslation &entry(int index) const;

    // Writes at the count and counts it, except that the count never reaches the capacity:
    // every word past the 599th overwrites the last slot and is never matched.
    void append(const WzQTranslation &translation);
    void clear();

    // Longest word first; among words of equal length the one added later comes first.
    void sortLongestFirst();

    // The first counted entry whose non-empty word begins the text, or -1. Only the entries
    // whose word starts with the text's first character are tried, through an index by first
    // character that is made once after each change of the table.
    int findPrefix(QStringView text) const;

private:
    QList<WzQTranslation> m_entries;
    int m_count = 0;
    // Counted entries with a non-empty word, by first character, each list in table order.
    mutable QHash<char16_t, QList<int>> m_byFirst;
    mutable bool m_indexed = false;
};

// Appends the words of a list to a table and returns the new count minus 1. A list of single
// words gives one entry per piece between separators, empty pieces included. A list of pairs
// gives a word and its value per two pieces: a value of digits naming a character code from 1
// to 65499 becomes that character, 9999 becomes "//" (except in the last pair), and any other
// value is kept as text.
int addTranslations(
    WzQTranslationTable &table, QString list, int kind, bool pairs, QChar separator);
