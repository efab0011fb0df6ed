/*
 * Turns pasted MathML into equation text by rewriting one string in stages, without building a
 * tree. toEquationText drives the work: comments go, row and table tags become markers or words,
 * the contents of the math element are cut out, and then one pass per element name rewrites them.
 * Passes run through rewriteElements, which hands each element's contents to a handler, often
 * after splitGroups has cut them into children. The order of passes matters, because handlers look
 * for tags and group markers that later steps remove. A pass that reports failure makes the whole
 * result empty.
 */
#include "WzMathMLReader.h"

#include "EngineMarkers.h"
#include "EquationLogging.h"
#include "MarkupRewriting.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <QStringView>

#include <algorithm>
#include <iterator>

namespace {

using MarkupRewriting::Rewrite;

// These two stand in for the mrow tags. splitGroups finds an element's children by them, so they
// have to stay in the text until the last element pass is done.
constexpr QChar groupOpen(EngineMarker::ValueOpen);
constexpr QChar groupClose(EngineMarker::ValueClose);
constexpr QChar textOpen(EngineMarker::TextRunOpen);
constexpr QChar textClose(EngineMarker::TextRunClose);
constexpr QChar noBreakSpace(0x00A0);
constexpr QChar integralSign(0x222B);
constexpr QChar summationSign(0x2211);
constexpr QChar productSign(0x220F);

struct CharacterRow
{
    char16_t character;
    // Null-terminated, because fromUtf16 is called without a length. An empty word drops the
    // character, as the row for 0x2061 does.
    const char16_t *word;
};

// Sorted by character for the binary search. The division sign takes the parser's own LaTeX
// word, the same the LaTeX paste leaves in place for \div.
constexpr CharacterRow characterWords[] = {
    {0x00B1, u"+-"},
    {0x00D7, u"*"},
    {0x00F7, u"\\div"},
    {0x0394, u"tri"},
    {0x03B1, u"al"},
    {0x03B2, u"be"},
    {0x03B3, u"ga"},
    {0x03B4, u"de"},
    {0x03B5, u"ep"},
    {0x03B8, u"th"},
    {0x03BC, u"mu"},
    {0x03C0, u"pi"},
    {0x03C1, u"rh"},
    {0x03C3, u"si"},
    {0x03C4, u"ta"},
    {0x03C6, u"ph"},
    {0x03C8, u"ps"},
    {0x03C9, u"om"},
    {0x2061, u""},
    {0x21D2, u"=>"},
    {0x21D4, u"<=>"},
    {0x2200, u"fa"},
    {0x2202, u"pd"},
    {0x2203, u"te"},
    {0x2205, u"es"},
    {0x2208, u" !!element "},
    // The minus sign that MathML writers put for "-": the equation text's minus.
    {0x2212, u"-"},
    {0x2213, u"-+"},
    {0x2218, u"`"},
    {0x221D, u"prop"},
    {0x221E, u"inf"},
    {0x2220, u"ang"},
    {0x2229, u"$and"},
    {0x222A, u"$or"},
    {0x2234, u"tf"},
    {0x2245, u"~="},
    {0x2248, u"~~"},
    {0x2260, u"=/"},
    {0x2261, u"-="},
    {0x2264, u"<="},
    {0x2265, u">="},
    // The dot operator that MathML writers put for \cdot: the same word as the LaTeX paste.
    {0x22C5, u"dp"},
};
// A row added out of order stops the build here; at run time the binary search could miss rows
// without any sign.
static_assert(std::is_sorted(std::cbegin(characterWords), std::cend(characterWords),
    [](const CharacterRow &a, const CharacterRow &b) { return a.character < b.character; }));

// Tags are passed around without their ">", so that a start tag with attributes still matches:
// "<mfrac" gives "</mfrac".
QString endTagOf(const QString &startTag)
{
    QString endTag = QStringLiteral("</");
    return endTag.append(QStringView(startTag).mid(1));
}

// Where one element lies in a text, found from its start tag. Unterminated markup never
// stalls a step: without a ">" only the tag name goes, without an end tag only the start tag
// goes and its contents stay, and an end tag without its ">" ends the element at the text end.
struct ElementSpan
{
    qsizetype startTagEnd = -1; // position of the start tag's ">", -1 when there is none
    // Set as soon as the start tag's ">" is found, even if the end tag is missing; elementContent
    // relies on that. contentEnd has a meaning only when whole is true.
    qsizetype contentStart = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0; // position after the element
    bool whole = false; // contents and end found (a self-closing tag counts as whole)
    qsizetype scannedTo = 0; // how far the searches read
};

// Expects startTag to stand at start. For "<mn>12</mn>" at 0 the ">" is at 3, the contents run
// from 4 up to 6, and end is 11. The first end tag after the contents start is taken without
// counting nested elements, so inner elements of the same name must already be rewritten; going
// from the last to the first provides that.
ElementSpan findElement(
    const QString &text, qsizetype start, const QString &startTag, const QString &endTag)
{
    ElementSpan span;
    // A failed search reads to the end of the text, so that is the starting value; the paths that
    // find the whole element lower it.
    span.scannedTo = text.size();
    span.startTagEnd = text.indexOf(QLatin1Char('>'), start + startTag.size());
    if (span.startTagEnd < 0) {
        span.end = start + startTag.size();
        return span;
    }
    span.contentStart = span.startTagEnd + 1;
    // The search for ">" began after the tag name, so the character before it exists. A
    // self-closing element has empty contents and still reaches its handler.
    if (text.at(span.startTagEnd - 1) == QLatin1Char('/')) {
        span.contentEnd = span.contentStart;
        span.end = span.contentStart;
        span.whole = true;
        span.scannedTo = span.end;
        return span;
    }
    const qsizetype endTagAt = text.indexOf(endTag, span.contentStart);
    if (endTagAt < 0) {
        span.end = span.contentStart;
        return span;
    }
    span.contentEnd = endTagAt;
    const qsizetype close = text.indexOf(QLatin1Char('>'), endTagAt + endTag.size());
    span.end = close < 0 ? text.size() : close + 1;
    span.whole = true;
    span.scannedTo = span.end;
    return span;
}

// Rebuilds every element of one name, the last first, through build(start tag, contents).
template<typename Build>
bool rewriteElements(QString &text, const QString &startTag, Build build)
{
    const QString endTag = endTagOf(startTag);
    return MarkupRewriting::rewriteFromEnd(
        text, startTag, [&](const QString &buffer, qsizetype start) {
            const ElementSpan span = findElement(buffer, start, startTag, endTag);
            // The replacement is filled in only for a whole element. Otherwise the step just
            // deletes from start to end, which is the start tag or the bare tag name.
            Rewrite step;
            step.end = span.end;
            // Contents are read up to three times (copy, children, limits).
            step.scanned = 3 * (span.scannedTo - start);
            if (span.whole) {
                // The view covers the start tag from "<" to ">", attributes included, and points
                // into the buffer, so build must not keep it. The contents are a copy.
                const QStringView tag = QStringView(buffer).mid(start, span.contentStart - start);
                step.replacement = build(
                    tag, buffer.mid(span.contentStart, span.contentEnd - span.contentStart));
            } else if (span.startTagEnd >= 0) {
                qCDebug(wzEquation) << "Unterminated element" << startTag;
            }
            return step;
        });
}

// Groups "1" and "2" give "(1)/(2)". The parentheses keep a compound numerator or denominator
// together. With another number of groups the empty result removes the element.
QString mfracHandler(const QStringList &c)
{
    if (c.size() != 2)
        return {};
    return QLatin1Char('(') + c[0] + QLatin1String(")/(") + c[1] + QLatin1Char(')');
}

// MathML puts the radicand first and the index second, while the equation text wants the index
// first: radicand x with index 3 gives "(3)root(x)".
QString mrootHandler(const QStringList &c)
{
    if (c.size() != 2)
        return {};
    return QLatin1Char('(') + c[1] + QLatin1String(")root(") + c[0] + QLatin1Char(')');
}

// A single group is returned as it stands, so contents that splitGroups cannot divide are kept
// here, whereas msubHandler returns nothing for them.
QString msupHandler(const QStringList &c)
{
    if (c.size() == 2)
        return c[0] + QLatin1String("^(") + c[1] + QLatin1Char(')');
    if (c.size() == 1)
        return c[0];
    return {};
}

QString msubHandler(const QStringList &c)
{
    if (c.size() != 2)
        return {};
    return c[0] + QLatin1String("\\(") + c[1] + QLatin1Char(')');
}

// A single group gets the suffix form "(...)_". With two groups the second is the accent and
// selects the form: base AB under U+2192 gives "-->(AB)". An accent that matches none of the tests
// gives an empty text, and the base goes with it.
QString moverHandler(const QStringList &c)
{
    if (c.size() == 1)
        return QLatin1Char('(') + c[0] + QLatin1String(")_");
    if (c.size() != 2)
        return {};
    const QString &accent = c[1];
    QString result;
    // The accent usually still has its mo tags here, hence contains and not a comparison. The
    // tests are independent, so if several match, the last one decides.
    if (accent.contains(QChar(0x02D9)))
        result = c[0] + QLatin1Char(':');
    if (accent.contains(QChar(0x2192)))
        result = QLatin1String("-->(") + c[0] + QLatin1Char(')');
    if (accent.contains(QChar(0x20E1)))
        result = QLatin1String("<->(") + c[0] + QLatin1Char(')');
    if (accent.contains(QChar(0x2190)))
        result = QLatin1String("<--(") + c[0] + QLatin1Char(')');
    return result;
}

// The test for ">lim<" needs the tags around the word, so this has to run before the token
// elements are unwrapped. Base lim with n beneath it gives "lim(n) " once the tokens are gone.
QString munderHandler(const QStringList &c)
{
    if (c.size() == 1)
        return QLatin1Char('(') + c[0] + QLatin1String(")_");
    if (c.size() == 2 && c[0].contains(QLatin1String(">lim<")))
        return QLatin1String("lim(") + c[1] + QLatin1String(") ");
    return {};
}

// Handlers called through replaceElements do not see the start tag, so the attributes of menclose
// have no effect and a single group becomes a box.
QString mencloseHandler(const QStringList &c)
{
    if (c.size() != 1)
        return {};
    return QLatin1String("box(") + c[0] + QLatin1Char(')');
}

// The big operator of an msubsup or munderover: the text of its base when the base is an
// operator element.
QString baseOperator(const QString &contents)
{
    const QStringView base = QStringView(contents).trimmed();
    // "<mo" alone would also accept "<mover>", so the character after the name is tested as well.
    if (!base.startsWith(QLatin1String("<mo>")) && !base.startsWith(QLatin1String("<mo ")))
        return {};
    int position = 0;
    return WzMathMLReader::elementContent(contents, QStringLiteral("<mo"), position);
}

// Limits of an msubsup or munderover: the contents of an msub or msup element inside, else the
// first or second child group.
QString limitText(
    const QString &contents, const QStringList &groups, const QString &tag, qsizetype groupIndex)
{
    int position = 0;
    // The search covers the whole contents. A missing element and an empty one both give an empty
    // text, and both fall back to the child groups.
    const QString inner = WzMathMLReader::elementContent(contents, tag, position);
    if (!inner.isEmpty())
        return inner;
    // value() returns an empty text when there are too few groups, which leaves that limit blank.
    return groups.value(groupIndex);
}

// underOver tells which signs are turned into words: the integral for msubsup, product and sum for
// munderover. Another operator keeps its own text, including an "int" that came from the character
// reference.
bool replaceBigOperatorElements(QString &text, const QString &startTag, bool underOver)
{
    return rewriteElements(text, startTag, [underOver](QStringView, const QString &contents) {
        QString op = baseOperator(contents);
        if (!underOver && op == QString(integralSign))
            op = QStringLiteral("int");
        else if (underOver && op == QString(productSign))
            op = QStringLiteral("product");
        else if (underOver && op == QString(summationSign))
            op = QStringLiteral("sum");
        // The base operator normally stands outside any group, and splitGroups leaves out text
        // before the first group, so index 0 is the lower limit and index 1 the upper. An integral
        // sign followed by the groups 0 and 1 gives "int(", 0, the list separator, 1 and ") ".
        const QStringList groups = WzMathMLReader::splitGroups(contents);
        return op + QLatin1Char('(') + limitText(contents, groups, QStringLiteral("<msub"), 0)
            + systemListSeparator() + limitText(contents, groups, QStringLiteral("<msup"), 1)
            + QLatin1String(") ");
    });
}

// An attribute value of a start tag: the text between the first two double quotes after the
// attribute's name; fallback when the tag has no such value.
QString attributeValue(QStringView tag, QLatin1String name, const QString &fallback)
{
    const qsizetype at = tag.indexOf(name);
    if (at < 0)
        return fallback;
    const qsizetype open = tag.indexOf(QLatin1Char('"'), at + name.size());
    const qsizetype close = open < 0 ? -1 : tag.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return fallback;
    // An attribute present but empty, such as open="", returns an empty text and not the fallback,
    // so that side gets no fence. Braces take the escaped forms "!{" and "}!" to be shown as
    // literal braces.
    const QString value = tag.mid(open + 1, close - open - 1).toString();
    if (value == QLatin1String("{"))
        return QStringLiteral("!{");
    if (value == QLatin1String("}"))
        return QStringLiteral("}!");
    return value;
}

// The contents are not split, so their tags and group markers stay for the later passes. A missing
// open or close attribute falls back to a parenthesis.
bool replaceFencedElements(QString &text)
{
    return rewriteElements(
        text, QStringLiteral("<mfenced"), [](QStringView tag, const QString &contents) {
            const QString result = attributeValue(tag, QLatin1String("open"), QStringLiteral("("))
                + contents + attributeValue(tag, QLatin1String("close"), QStringLiteral(")"));
            qCDebug(wzEquation) << "Fenced" << contents << result;
            return result;
        });
}

// Removes every comment, the last first, so a comment that only forms once a later one is
// gone is removed too. An opener without its "-->" is removed alone.
bool removeComments(QString &text)
{
    const QString opener = QStringLiteral("<!--");
    const QString closer = QStringLiteral("-->");
    return MarkupRewriting::rewriteFromEnd(
        text, opener, [&](const QString &buffer, qsizetype start) {
            // The closer is searched for after the whole opener, so the dashes of "<!-->" cannot
            // serve as both.
            const qsizetype from = start + opener.size();
            const qsizetype close = buffer.indexOf(closer, from);
            Rewrite step;
            step.end = close < 0 ? from : close + closer.size();
            step.scanned = (close < 0 ? buffer.size() : step.end) - start;
            return step;
        });
}

} // namespace

// Returns an empty text when a pass fails or when there is no math element with contents.
QString WzMathMLReader::toEquationText(const QString &input)
{
    qCDebug(wzEquation) << input;
    QString s = input;
    // Comments go first, so that tags inside them are never taken for elements.
    if (!removeComments(s))
        return {};
    qCDebug(wzEquation) << s;
    // Without the prefix, "<mml:mrow>" matches the same plain names as "<mrow>" in everything
    // below.
    s.remove(QLatin1String("mml:"));
    s.replace(QLatin1String("&#x222B;"), QLatin1String("int"));
    s.replace(QLatin1String("&#x221E;"), QLatin1String("inf"));
    s.replace(QLatin1String("<mrow>"), QString(groupOpen));
    s.replace(QLatin1String("</mrow>"), QString(groupClose));
    s.replace(QLatin1String("<mtext>"), QString(textOpen));
    // Cell and row boundaries must be joined before the single tags are removed, or the boundaries
    // would be lost. Two rows with the cells 1, 2 and 3, 4 become "1&&2\\3&&4".
    s.replace(QLatin1String("</mtd><mtd>"), QLatin1String("&&"));
    s.replace(QLatin1String("</mtr><mtr>"), QLatin1String("\\\\"));
    for (const char *tag : {"<mtd>", "</mtd>", "<mtr>", "</mtr>"})
        s.remove(QLatin1String(tag));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\t'));
    // The bracketed form has to come before the plain one, which would otherwise consume the table
    // tag and leave the brackets in the text. The brackets themselves are absorbed into "matrix("
    // and ")".
    s.replace(QLatin1String("[<mtable>"), QLatin1String("matrix("));
    s.replace(QLatin1String("</mtable>]"), QLatin1String(")"));
    s.replace(QLatin1String("<mtable>"), QLatin1String("grid("));
    s.replace(QLatin1String("</mtable>"), QLatin1String(")"));
    s.replace(QLatin1String("</mtext>"), QString(textClose));
    s.replace(noBreakSpace, QLatin1Char(' '));

    // Only the contents of the first math element go on; text around it is dropped.
    int position = 0;
    s = elementContent(s, QStringLiteral("<math"), position);
    qCDebug(wzEquation) << s;
    if (s.isEmpty())
        return {};

    s.replace(QLatin1String("<msqrt>"), QLatin1String("sr("));
    s.replace(QLatin1String("</msqrt>"), QLatin1String(")"));
    // These come before the msub, msup and token passes because limitText looks for msub and msup
    // elements and baseOperator for an mo element. The names "<msub" and "<munder" also begin
    // "<msubsup" and "<munderover", so the longer names are dealt with first.
    if (!replaceBigOperatorElements(s, QStringLiteral("<msubsup"), false)
        || !replaceBigOperatorElements(s, QStringLiteral("<munderover"), true))
        return {};
    if (!replaceElements(s, QStringLiteral("<mfrac"), mfracHandler)
        || !replaceElements(s, QStringLiteral("<mroot"), mrootHandler))
        return {};
    qCDebug(wzEquation) << s;
    if (!replaceFencedElements(s))
        return {};
    qCDebug(wzEquation) << s;
    if (!replaceElements(s, QStringLiteral("<msup"), msupHandler))
        return {};
    qCDebug(wzEquation) << s;
    if (!replaceElements(s, QStringLiteral("<msub"), msubHandler)
        || !replaceElements(s, QStringLiteral("<mover"), moverHandler)
        || !replaceElements(s, QStringLiteral("<munder"), munderHandler)
        || !replaceElements(s, QStringLiteral("<menclose"), mencloseHandler))
        return {};
    // Tokens are unwrapped last, since the handlers above still look for their tags. Numbers are
    // copied unchanged; identifiers and operators have their characters mapped.
    if (!replaceTokenElements(s, QStringLiteral("<mi"), true)
        || !replaceTokenElements(s, QStringLiteral("<mn"), false)
        || !replaceTokenElements(s, QStringLiteral("<mo"), true))
        return {};
    s.remove(textOpen);
    s.remove(textClose);
    // A degree sign arrives as a superscript: 90 with U+2218 has become "90^(`)" by now and is
    // shortened to "90`".
    s.replace(QLatin1String("^(`)"), QLatin1String("`"));
    // No splitGroups call follows, so the group markers can go.
    s.remove(groupOpen);
    s.remove(groupClose);
    // Decoded only after the last search for tags, as an earlier "<" could be read as the start of
    // one.
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    // Catches integral signs that did not pass through the msubsup step, such as one alone in an
    // mo element; characterWords has no row for that sign.
    s.replace(integralSign, QLatin1String("int"));
    qCDebug(wzEquation) << s;
    return s;
}

// position is where the search begins and, on success, is moved past the element so that a caller
// can continue from there. It stays unchanged when no start tag is found or the tag has no ">". An
// empty result can therefore mean either an absent or an empty element.
QString WzMathMLReader::elementContent(const QString &text, const QString &startTag, int &position)
{
    if (startTag.isEmpty() || position < 0)
        return {};
    const qsizetype start = text.indexOf(startTag, position);
    if (start < 0)
        return {};
    const ElementSpan span = findElement(text, start, startTag, endTagOf(startTag));
    if (span.startTagEnd < 0)
        return {};
    if (!span.whole) {
        // Without its end tag the element runs to the end of the text.
        position = int(text.size());
        return text.mid(span.contentStart);
    }
    position = int(span.end);
    return text.mid(span.contentStart, span.contentEnd - span.contentStart);
}

// Returns the outermost groups without their markers; nested groups stay inside their parent with
// theirs. Text after the last group counts as one more entry, so a group x followed by
// "<mn>2</mn>" gives two entries. Text before or between groups is left out. Without any complete
// group, the whole text is the single entry, so the list is never empty.
QStringList WzMathMLReader::splitGroups(const QString &text)
{
    QStringList groups;
    qsizetype open = text.indexOf(groupOpen);
    int close = open < 0 ? -1 : findMatchingClose(int(open), text, groupOpen, groupClose);
    if (close < 0)
        return {text};
    while (open >= 0 && close >= 0) {
        groups.append(text.mid(open + 1, close - open - 1));
        const int lastClose = close;
        open = text.indexOf(groupOpen, lastClose + 1);
        close = open < 0 ? -1 : findMatchingClose(int(open), text, groupOpen, groupClose);
        // When no further complete group follows, the remainder becomes the last entry, including
        // the opening marker of a group that is never closed.
        if (close < 0) {
            if (lastClose + 1 < text.size())
                groups.append(text.mid(lastClose + 1));
            break;
        }
    }
    return groups;
}

// A null handler changes nothing and counts as success. Nested elements come out right because the
// inner one is rewritten first: a half over 3 becomes "((1)/(2))/(3)".
bool WzMathMLReader::replaceElements(QString &text, const QString &startTag, ElementHandler handler)
{
    if (!handler)
        return true;
    return rewriteElements(text, startTag,
        [handler](QStringView, const QString &contents) { return handler(splitGroups(contents)); });
}

bool WzMathMLReader::replaceTokenElements(
    QString &text, const QString &startTag, bool mapCharacters)
{
    return rewriteElements(text, startTag, [mapCharacters](QStringView, const QString &contents) {
        if (!mapCharacters)
            return contents;
        QString words;
        words.reserve(contents.size());
        // Works on single UTF-16 units. The halves of a surrogate pair have no row in the table,
        // so both pass through in order and the character survives.
        for (const QChar c : contents)
            words += unicodeToEquationWord(c);
        return words;
    });
}

// ASCII and characters without a row come back unchanged, while U+03B1 gives "al".
QString WzMathMLReader::unicodeToEquationWord(QChar character)
{
    const char16_t code = character.unicode();
    if (code <= 0x7F)
        return QString(character);
    qCDebug(wzEquation) << character << int(code);
    const auto row = std::lower_bound(std::cbegin(characterWords), std::cend(characterWords), code,
        [](const CharacterRow &r, char16_t c) { return r.character < c; });
    // lower_bound gives the first row that is not smaller, which need not be a match: 0x03B6 lands
    // on the row for 0x03B8 and is returned as it is.
    if (row != std::cend(characterWords) && row->character == code)
        return QString::fromUtf16(row->word);
    return QString(character);
}
