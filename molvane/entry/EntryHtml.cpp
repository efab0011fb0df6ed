/*
 * Reads the editor's HTML by string search and turns inline styles into fonts. The entry document
 * cuts out the body with extractHtmlElement and cuts its content into items with
 * splitHtmlElements; attribute text then goes to bodyStyleFont or spanStyleFont, which locate
 * properties through findKey and read sizes through pointSizeOf. rescaleFontSizes rewrites sizes
 * in place without looking at elements. isBoundedEntryHtml stands apart: it walks the tags with a
 * stack of open names and answers whether length and nesting stay within the limits. The functions
 * keep no state of their own between calls.
 */
#include "EntryHtml.h"

#include "NumberText.h"
#include "ProcessValues.h"
#include "TextFunctions.h"

#include <QColor>
#include <QFont>
#include <QStringView>

#include <cmath>

namespace {

// Beyond this a font no longer draws sensibly (pixel sizes overflow in the font engines); a
// larger size counts as unreadable.
constexpr double largestPointSize = 16384.0;
// A point size is a short number; a longer text before "pt;" is no size.
constexpr qsizetype longestSizeText = 32;

// Elements that never hold content, so never nest.
bool isVoidElement(QStringView name)
{
    static const QLatin1String names[] = {QLatin1String("br"), QLatin1String("hr"),
        QLatin1String("img"), QLatin1String("meta"), QLatin1String("link"), QLatin1String("input"),
        QLatin1String("col"), QLatin1String("area"), QLatin1String("base"), QLatin1String("param"),
        QLatin1String("source"), QLatin1String("wbr"), QLatin1String("embed"),
        QLatin1String("track")};
    // The comparison is case-sensitive, so the name must come in lower case, as isBoundedEntryHtml
    // passes it.
    for (const QLatin1String &known : names)
        if (name == known)
            return true;
    return false;
}

// An element that an opening tag of the same name ends, and the open elements past which that
// search does not reach (so the "tr" of a table inside a cell never ends the outer row).
struct ImpliedEnd
{
    QLatin1String name;
    // A rule with fewer than eight scopes leaves the other places empty, and impliedEndAt has to
    // skip those.
    QLatin1String scopes[8];
};
const ImpliedEnd impliedEnds[] = {
    {QLatin1String("p"),
        {QLatin1String("table"), QLatin1String("td"), QLatin1String("th"), QLatin1String("li"),
            QLatin1String("div"), QLatin1String("blockquote"), QLatin1String("body"),
            QLatin1String("dd")}},
    {QLatin1String("li"), {QLatin1String("ul"), QLatin1String("ol"), QLatin1String("table")}},
    {QLatin1String("td"), {QLatin1String("tr"), QLatin1String("table")}},
    {QLatin1String("th"), {QLatin1String("tr"), QLatin1String("table")}},
    {QLatin1String("tr"), {QLatin1String("table")}},
};

// The open element that an opening tag of this name ends; -1 when none.
qsizetype impliedEndAt(const QList<QString> &open, QStringView name)
{
    for (const ImpliedEnd &rule : impliedEnds) {
        if (name != rule.name)
            continue;
        // Searches from the innermost element outwards. With table, tr, td open, a new "td" gives
        // 2; with table, tr, td, table open, a new "tr" meets the inner table first and gives -1,
        // so the outer row stays open.
        for (qsizetype at = open.size() - 1; at >= 0; --at) {
            if (open.at(at) == name)
                return at;
            for (const QLatin1String &scope : rule.scopes)
                if (!scope.isEmpty() && open.at(at) == scope)
                    return -1;
        }
        return -1;
    }
    return -1;
}

// The index after the ">" that ends the tag beginning at `from` ("<"), quoted attribute values
// passed over; -1 when the text ends first.
qsizetype tagEnd(const QString &html, qsizetype from)
{
    // Null means outside quotes. Inside, only the same kind of quote ends the value, so the ">" in
    // alt="a>b" does not end the tag, nor does an apostrophe between double quotes end the value.
    QChar quote;
    for (qsizetype at = from + 1; at < html.size(); ++at) {
        const QChar c = html.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return at + 1;
        }
    }
    return -1;
}

bool isNameCharacter(QChar c)
{
    // These characters can continue a property name; findKey rejects a match that follows one of
    // them.
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// The first occurrence of the key from `from` on that begins a property name; -1 when none.
qsizetype findKey(const QString &style, const QString &key, qsizetype from)
{
    // In "background-color:red;color:blue" the key "color:" is first found at 11, after a "-", and
    // passed over; the match at 21 follows a ";" and is returned.
    for (qsizetype at = style.indexOf(key, from); at >= 0; at = style.indexOf(key, at + 1)) {
        if (at == 0 || !isNameCharacter(style.at(at - 1)))
            return at;
    }
    return -1;
}

// The text after the key up to the next ";", or up to the attribute's closing quote or the end
// when no ";" follows; empty when the key is missing.
QString valueToEnd(const QString &style, const QString &key)
{
    const qsizetype at = findKey(style, key, 0);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    qsizetype end = start;
    // The closing quote must end the value too, because bodyStyleFont is given the raw attribute
    // text, quotes included: a last "font-weight:700" without a ";" still reads as "700". cssValue
    // would return an empty text there.
    while (end < style.size() && style.at(end) != QLatin1Char(';')
        && style.at(end) != QLatin1Char('"'))
        ++end;
    return style.mid(start, end - start);
}

// The family between the quotes after "font-family:'" (the first family of a list); empty when
// the key or the closing quote is missing.
QString quotedFamily(const QString &style)
{
    // The key includes the opening quote, so a family written without single quotes reads as empty
    // and the callers keep the font they started from.
    const QString key = QStringLiteral("font-family:'");
    const qsizetype at = findKey(style, key, 0);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    const qsizetype end = style.indexOf(QLatin1Char('\''), start);
    return end < 0 ? QString() : style.mid(start, end - start);
}

// A size value in points ("12pt", "12") or pixels ("16px"); 0 when it cannot be read or is no
// usable size.
double pointSizeOf(QString value)
{
    const bool pixels = value.contains(QLatin1String("px"));
    value.remove(QLatin1String("px"));
    value.remove(QLatin1String("pt"));
    double size = textToNumber(value.trimmed(), true);
    if (size == undefinedNumber || !std::isfinite(size))
        return 0.0;
    // A point is 1/72 inch, so 16px at 96 dpi becomes 16 * 72 / 96 = 12 points. The lower bound of
    // 1 prevents a division by zero when no resolution is known.
    if (pixels)
        size = size * 72.0 / std::max(1, screenDpi());
    // Negative and oversized values fold into 0 as well, so callers test one condition before
    // setPointSizeF, which needs a size above zero.
    return size > 0.0 && size <= largestPointSize ? size : 0.0;
}

} // namespace

QStringList extractHtmlElement(const QString &html, const QString &tag, qsizetype from)
{
    const qsizetype open = html.indexOf(QLatin1Char('<') + tag, std::max<qsizetype>(from, 0));
    if (open < 0)
        return {QString(), QString(), QString()};
    // Steps over the "<", the tag name and one separator: in <p align="right"> the attributes
    // begin at 3 and end before the ">" at 16.
    const qsizetype attributesStart = open + 1 + tag.size() + 1;
    const qsizetype openEnd = html.indexOf(QLatin1Char('>'), open);
    if (openEnd < 0) {
        const QString rest = html.mid(open);
        return {rest, QString(), html.mid(attributesStart)};
    }
    // In a tag without attributes the start lies past the ">": "<p>" has openEnd 2 and
    // attributesStart 3. The length would be -1, which mid() takes as "up to the end", hence the
    // test.
    const QString attributes = openEnd > attributesStart
        ? html.mid(attributesStart, openEnd - attributesStart)
        : QString();
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype close = html.indexOf(closing, openEnd + 1);
    if (close < 0)
        return {html.mid(open), html.mid(openEnd + 1), attributes};
    return {html.mid(open, close + closing.size() - open),
        html.mid(openEnd + 1, close - openEnd - 1), attributes};
}

QStringList splitHtmlElements(const QString &text, const QString &tag)
{
    // The space at the end keeps "<p " from matching longer tag names. It also means that an
    // element without attributes is not cut out but stays part of the text around it.
    const QString opening = QLatin1Char('<') + tag + QLatin1Char(' ');
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    QStringList items;
    auto add = [&items](QStringView item) {
        // The test for emptiness has to come first, because front() needs at least one character.
        if (!item.isEmpty() && item.front() != QLatin1Char('\n'))
            items.append(item.toString());
    };
    const QStringView view(text);
    qsizetype open = text.indexOf(opening);
    if (open < 0) {
        add(view);
        return items;
    }
    add(view.left(open));
    // Each pass adds one element and the text up to the next one, so an element between "a" and
    // "c" gives three items. The search goes on from the end of the last element, so the loop
    // ends.
    while (open >= 0) {
        const qsizetype close = text.indexOf(closing, open);
        // Without a closing tag the remainder becomes one last item, together with further opening
        // tags in it.
        if (close < 0) {
            add(view.mid(open));
            break;
        }
        const qsizetype end = close + closing.size();
        add(view.mid(open, end - open));
        open = text.indexOf(opening, end);
        add(open < 0 ? view.mid(end) : view.mid(end, open - end));
    }
    return items;
}

QString cssValue(const QString &style, const QString &key, qsizetype from)
{
    const qsizetype at = findKey(style, key, std::max<qsizetype>(from, 0));
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    const qsizetype end = style.indexOf(QLatin1Char(';'), start);
    return end < 0 ? QString() : style.mid(start, end - start);
}

QString decodeHtmlEntities(const QString &text)
{
    struct Entity
    {
        QLatin1StringView name;
        QChar character;
    };
    static const Entity entities[] = {
        {QLatin1StringView("&quot;"), QLatin1Char('"')},
        {QLatin1StringView("&amp;"), QLatin1Char('&')},
        {QLatin1StringView("&gt;"), QLatin1Char('>')},
        {QLatin1StringView("&lt;"), QLatin1Char('<')},
    };
    qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0)
        return text;
    QString decoded;
    decoded.reserve(text.size());
    // Marks the end of the source text already taken over. Text is appended in whole stretches
    // when an entity is found, and the last stretch after the loop; an "&" that begins no known
    // entity simply stays within its stretch.
    qsizetype copied = 0;
    for (; at >= 0; at = text.indexOf(QLatin1Char('&'), at + 1)) {
        const QStringView rest = QStringView(text).mid(at);
        for (const Entity &entity : entities) {
            if (rest.startsWith(entity.name)) {
                decoded += QStringView(text).mid(copied, at - copied);
                decoded += entity.character;
                copied = at + entity.name.size();
                // Stands on the entity's last character so that the search resumes right behind
                // it. For "&amp;lt;" copied becomes 5 and the search starts at 5, finds no further
                // "&", and the "lt;" is taken over undecoded.
                at = copied - 1;
                break;
            }
        }
    }
    decoded += QStringView(text).mid(copied);
    return decoded;
}

WzFontColor bodyStyleFont(const QString &style)
{
    WzFontColor result;
    result.font = QFont();
    result.color = QColor(Qt::black);
    const QString family = quotedFamily(style);
    if (!family.isEmpty())
        result.font.setFamily(family);
    const double size = pointSizeOf(valueToEnd(style, QStringLiteral("font-size:")));
    if (size > 0.0)
        result.font.setPointSizeF(size);
    const QString weight = valueToEnd(style, QStringLiteral("font-weight:"));
    // The limit lies above 500, so weights of 400 and 500 come out regular and 600 or 700 bold. A
    // missing weight leaves the font as it is.
    if (!weight.isEmpty())
        result.font.setBold(textToNumber(weight, false) > 500.0);
    const QString fontStyle = valueToEnd(style, QStringLiteral("font-style:"));
    if (!fontStyle.isEmpty())
        result.font.setItalic(fontStyle == QLatin1String("italic"));
    return result;
}

WzFontColor spanStyleFont(
    const QString &style, const WzFontColor &base, bool keepFamily, bool keepSize)
{
    // Properties missing from the style keep the base font's value. Weight and italics can be
    // switched either way, while strike-out and underline are only ever switched on here.
    WzFontColor result = base;
    const QString family = quotedFamily(style);
    if (!family.isEmpty() && !keepFamily)
        result.font.setFamily(family);
    const QString sizeText = cssValue(style, QStringLiteral("font-size:"));
    if (!sizeText.isEmpty() && !(keepFamily && keepSize)) {
        const double size = pointSizeOf(sizeText);
        if (size > 0.0)
            result.font.setPointSizeF(size);
    }
    const QString weight = cssValue(style, QStringLiteral("font-weight:"));
    if (!weight.isEmpty())
        result.font.setBold(textToNumber(weight, false) > 500.0);
    const QString fontStyle = cssValue(style, QStringLiteral("font-style:"));
    if (!fontStyle.isEmpty())
        result.font.setItalic(fontStyle == QLatin1String("italic"));
    // A plain search over the whole style, so that both decorations are found when one
    // text-decoration property lists them together.
    if (style.contains(QLatin1String("line-through")))
        result.font.setStrikeOut(true);
    if (style.contains(QLatin1String("underline")))
        result.font.setUnderline(true);
    const QString color = cssValue(style, QStringLiteral("color:"));
    if (!color.isEmpty())
        result.color = colorFromCssText(color);
    return result;
}

QString rescaleFontSizes(const QString &html, double multiplier, double divisor)
{
    const QString key = QStringLiteral("font-size:");
    const QString unit = QStringLiteral("pt;");
    qsizetype at = html.indexOf(key);
    if (at <= 0)
        return html;
    QString result;
    result.reserve(html.size());
    qsizetype copied = 0;
    // Carried over from one occurrence to the next, so that the text up to a distant unit is not
    // searched again for each key.
    qsizetype unitAt = -1;
    for (; at >= 0; at = html.indexOf(key, at + 1)) {
        const qsizetype valueStart = at + key.size();
        // The next "pt;" after one occurrence is the next after every occurrence before it.
        if (unitAt < valueStart)
            unitAt = html.indexOf(unit, valueStart);
        if (unitAt < 0)
            break;
        const qsizetype length = unitAt - valueStart;
        // The length is tested before the text is copied out, so a far-off unit costs no long
        // copy. The second test keeps the length of the stretch copied below from going negative
        // if a key lies inside a value already replaced.
        if (length > longestSizeText || valueStart < copied)
            continue;
        const double size = textToNumber(html.mid(valueStart, length), true);
        if (size == undefinedNumber || !std::isfinite(size))
            continue;
        result += QStringView(html).mid(copied, valueStart - copied);
        result += numberToText(size * multiplier / divisor, -1);
        // Leaves the unit to the next stretch. With multiplier 1 and divisor 2, "x
        // font-size:12pt;" is copied up to the 12, the 6 is written, and "pt;" follows from here.
        copied = unitAt;
    }
    result += QStringView(html).mid(copied);
    return result;
}

bool isBoundedEntryHtml(const QString &html)
{
    // The length is tested before the scan, which therefore has a bounded amount of text to read.
    if (html.size() > maximumEntryHtmlLength)
        return false;
    QList<QString> open;
    int tables = 0;
    // Pops down to and including the index. The table count follows each popped name, so it equals
    // the number of "table" entries in the stack.
    const auto closeFrom = [&open, &tables](qsizetype at) {
        while (open.size() > at) {
            if (open.takeLast() == QLatin1String("table"))
                --tables;
        }
    };
    qsizetype at = 0;
    // Each path that continues the loop moves past the current "<", so the scan ends. A comment or
    // tag that is never finished stops it early, and the elements counted up to there decide.
    while ((at = html.indexOf(u'<', at)) >= 0) {
        const QStringView rest = QStringView(html).sliced(at + 1);
        if (rest.startsWith(QLatin1String("!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0)
                break;
            at = end + 3;
            continue;
        }
        const bool closing = rest.startsWith(u'/');
        const QStringView afterSlash = rest.sliced(closing ? 1 : 0);
        // A "<" before anything but a name is text to an HTML reader.
        if (afterSlash.isEmpty() || !afterSlash.front().isLetter()) {
            const bool declaration = !closing && (rest.startsWith(u'!') || rest.startsWith(u'?'));
            const qsizetype end = declaration ? tagEnd(html, at) : at + 1;
            if (end < 0)
                break;
            at = end;
            continue;
        }
        // The name ends at the first character that is no letter or digit, so "o:p" reads as "o"
        // in its opening and closing tag alike and the two still match. Lower case is needed for
        // the comparisons with the name tables.
        qsizetype length = 0;
        while (length < afterSlash.size() && afterSlash.at(length).isLetterOrNumber())
            ++length;
        const QString name = afterSlash.first(length).toString().toLower();
        const qsizetype end = tagEnd(html, at);
        if (end < 0)
            break;
        // Looks at the character before the ">". At least the first letter of the name lies
        // between "<" and ">", so the index is valid.
        const bool selfClosing = html.at(end - 2) == u'/';
        at = end;
        if (closing) {
            // A closing tag ends the innermost element of its name and all that was opened inside
            // it: with div, p, b open, a closing "p" leaves div. One that matches nothing is
            // ignored.
            const qsizetype opened = open.lastIndexOf(name);
            if (opened >= 0)
                closeFrom(opened);
            continue;
        }
        if (isVoidElement(name) || selfClosing)
            continue;
        // Must run before the new element is added: with ul, li open, the next "li" removes the
        // first, so a list of a thousand items stays two deep.
        const qsizetype ended = impliedEndAt(open, name);
        if (ended >= 0)
            closeFrom(ended);
        open.append(name);
        if (name == QLatin1String("table"))
            ++tables;
        // The element just opened is already counted, so 64 open elements and 6 nested tables
        // still pass, and the 65th or the 7th fails.
        if (open.size() > maximumEntryHtmlDepth || tables > maximumEntryHtmlTableDepth)
            return false;
    }
    return true;
}
