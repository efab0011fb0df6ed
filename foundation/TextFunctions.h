#pragma once

#include <QAnyStringView>
#include <QChar>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

// Small text operations of the equation engine, the evaluator and the global parameters:
// bracket matching (also of the engine's bracket-like marker characters), character sets, quoted
// strings taken out of an expression and put back, marker stripping, name comparison, and a few
// colour and font defaults.
//
// The engine's marker characters: U+2514/U+2518 enclose a text run; U+250C/U+2510 and
// U+250D/U+2511 enclose quoted parts of an expression; U+2552/U+2555, U+251C/U+2524 and U+2024
// are further markers; U+00A7 stands for a quoted string taken out of an expression.

// Bracket matching. The character at `start` must be `open`: a negative start is returned as it
// is, a start at or past the end gives -1, and a start on another character gives start. Open
// and close characters inside double quotes do not count. -1 when nothing closes.
int findMatchingClose(int start, const QString &text, QChar open, QChar close);
int findMatchingBrace(const QString &text, int start);
int findMatchingParenthesis(const QString &text, int start);
int findMatchingSquareBracket(const QString &text, int start);
int findMatchingLightCorner(const QString &text, int start);
int findMatchingHeavyCorner(const QString &text, int start);
int findMatchingDoubleCorner(const QString &text, int start);

// Character sets; the text is changed in place.
void keepLeadingChars(QString &text, const QString &allowed);
void keepOnlyChars(QString &text, const QString &allowed);
void chopTrailingCharsOf(QString &text, const QString &set);
void chopTrailingChar(QString &text, QChar ch);
// An empty text consists of any character.
bool consistsOfChar(const QString &text, QChar ch);
// Whether ch is in the list; a null character ends the list.
bool charInList(QChar ch, QAnyStringView list);
bool isGreekChar(QChar ch);
// Only a to z (A to Z); an empty text is true.
bool isLowerCaseLetters(const QString &text);
bool isUpperCaseLetters(const QString &text);

// Text pieces.
// The first character upper case; with everyWord also every character after a blank.
QString capitalizeWords(const QString &text, bool everyWord);
// Between the first `start` and the first `end`; empty when either is missing or out of order.
QString textBetween(const QString &text, const QString &start, const QString &end);
// Removes from the first tagStart up to and including the next ">".
void removeTagAt(QString &text, const QString &tagStart);
// Replaces every occurrence of find lying wholly within [from, to), the last one first.
void replaceInRangeFromEnd(
    QString &text, const QString &find, const QString &replacement, int from, int to);
// Levenshtein distance.
int editDistance(const QString &a, const QString &b);
// Whether two names are nearly the same: upper case, only blanks, digits and A to Z kept,
// "SAINT " read as "ST ", fewer than 3 edits apart.
bool nameDistance(const QString &a, const QString &b);
void scaleRect(QRectF &rect, double factor);

// Marker texts.
// Removes the engine's markers and turns "&lt;" and "&gt;" into "<" and ">".
void removeEngineMarkers(QString &text);
// Takes quoted strings out of an expression: they become U+00A7 placeholders in the text.
// The list holds the cleaned strings of the first pass followed by one string per placeholder.
QStringList extractQuotedStrings(QString &text);
// Puts strings back as text runs: from the end, each placeholder becomes U+2514 + run + U+2518,
// pairing the last placeholder with the last run, until either runs out.
void substituteRunsFromList(QString &text, const QStringList &runs, QChar placeholder);
// Joins the list with "**&**", puts the runs back into the U+00A7 placeholders and splits again.
void joinWithMarker(QStringList &list, const QStringList &runs);
// Removes text-run markers made redundant by "&quot;" around them or by nesting.
void tidyQuotedRunMarkers(QString &text);
// open + text + close, unless the text holds "$" or U+251C, or already is one bracket group
// from its first to its last character.
QString bracketUnlessWrapped(const QString &text, QChar open, QChar close);

// Colours and fonts.
// A colour name or "#" value, or "rgba(r,g,b,a)" with r, g, b from 0 to 255 and a from 0 to 1;
// anything else is black.
QColor colorFromCssText(const QString &text);
// Nearly invisible; marks the background pixels of rendered images.
QColor faintMarkerColor();
QColor transparentColor();
QColor opaqueWhiteColor();
QFont defaultFont(int pointSize);
