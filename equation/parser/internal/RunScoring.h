#pragma once

#include <QChar>
#include <QString>

// Typed text inside an equation arrives as marked runs (U+2514 ... U+2518). Before parsing, each
// run is judged mathematics or prose by a score: 1.0 or more is mathematics and is parsed, less
// is prose and is kept as quoted text. The score starts near 1 and is multiplied by one weight per
// character of the run's shape text, where mathematical words collapse into "x" and "a".

// Drops the further marker characters (U+250C, U+2510, U+250D, U+2511, U+2024) and puts every
// marked run back into the text, either as it is or between double quotes.
void markQuotedText(QString &text);

// The score of one run.
double autoReplaceQuoted(QString run);

// The shape text of a run: function names, keywords, units and the global macro words become
// "x" or "a", common English words that contain such letter groups become "to".
QString autoReplaceShortcuts(QString run);

// The weight of one character of a shape text; position is its index (0 for the first).
double equationCharacterWeight(QChar c, int position);
