#pragma once

#include "WzFontColor.h"

#include <QString>
#include <QStringList>

// Reading the HTML that the entry box writes (QTextEdit::toHtml) by plain, case-sensitive string
// search: elements, the text between them, inline style values and the fonts they describe. The
// HTML comes from outside, so every search advances and a missing piece reads as empty.

// The first element of the tag from `from` on, as three texts: the whole element from its "<" to
// the end of its closing tag, its content, and the opening tag's attribute text (after the tag
// name and one character, up to the first ">"). An element of the same tag inside does not
// count: the first closing tag ends the element. A tag without attributes has an empty attribute
// text; an opening tag without ">" holds the rest of the text as attributes, and an element
// without closing tag runs to the end. Three empty texts when the tag is not found.
QStringList extractHtmlElement(const QString &html, const QString &tag, qsizetype from);

// The text cut at the elements of the tag (an element starts at "<" + tag + " " and ends after
// the next closing tag): the elements and the texts before, between and after them, in order.
// Empty items and items that begin with a line feed, which the editor writes between elements,
// are left out.
QStringList splitHtmlElements(const QString &text, const QString &tag);

// The text after the key up to the next ";", from `from` on; empty when the key or the ";" is
// missing. A key counts only where a property name begins, so "color:" is never read out of
// "background-color:".
QString cssValue(const QString &style, const QString &key, qsizetype from = 0);

// "&quot;", "&amp;", "&gt;" and "&lt;" decoded in one pass, so that an escaped entity
// ("&amp;lt;") comes out as the text the user typed ("&lt;").
QString decodeHtmlEntities(const QString &text);

// The font of the body's style, from a default font in black: family, size in points or pixels,
// weight and style.
WzFontColor bodyStyleFont(const QString &style);

// The font of a span's style over the base font: family (unless keepFamily), size in points or
// pixels (unless both keepFamily and keepSize), weight, style, underline, strike-out and colour.
// A size that cannot be read keeps the base size.
WzFontColor spanStyleFont(
    const QString &style, const WzFontColor &base, bool keepFamily, bool keepSize);

// Every point size written "font-size:" + number + "pt;" after the start of the HTML, multiplied
// by `multiplier` and divided by `divisor`, written back with numberToText. The entry box, its
// graphic and the entry document rescale sizes this way when the zoom changes. A size that
// cannot be read (too long, not a number, without a later "pt;") stays as it is written, and
// sizes in other units are never touched. An HTML whose first "font-size:" stands at its very
// start is returned unchanged.
QString rescaleFontSizes(const QString &html, double multiplier, double divisor);

// What the HTML of a graphic read from outside (a document, the clipboard, the library) may hold
// before Qt's rich-text reader is given it: that reader's time doubles with each level of nested
// tables and grows with the square of other nesting, and Qt's writer recurses once per level.
// The entry box itself writes a few levels and no tables.
constexpr qsizetype maximumEntryHtmlLength = 8 * 1024 * 1024;
constexpr int maximumEntryHtmlDepth = 64;
constexpr int maximumEntryHtmlTableDepth = 6;

// Whether the HTML stays within those bounds, its elements nested as an HTML reader nests them
// (elements without content, and "p", "li", "td", "th" and "tr" that end where the next one of
// their kind begins, do not add up). Linear in the length of the text.
bool isBoundedEntryHtml(const QString &html);
