/*
 * Turns a typed options text into format fields, then turns those fields into the codes of one
 * particular table. tableOptionsFromText comes first and leaves line switches plus a single free
 * column text; the other functions then write into lists the caller passes in. They can share that
 * text because each picks out its own characters: letters for alignment, marks and letters for
 * column lines, digits, "-" and "=" for row lines. Switches are applied before the marks or codes,
 * so a typed character overrides the switch at its boundary.
 */
#include "WzQTableFormat.h"

#include "EquationLogging.h"
#include "NumberText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// A length typed in an options text, in 1/100 mm. Lengths are never negative; ten metres is far
// beyond any page and keeps later sums finite, whatever number was typed.
constexpr double longestLength = 1000000.0;

double typedLength(const QString &text)
{
    const double value = textToNumber(text, false) * 100.0;
    // This test has to precede the clamp, because std::clamp lets NaN through. NaN and infinity
    // become 0, as does a negative length; 2.5 mm becomes 250.
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, 0.0, longestLength);
}

// Sets the length that a one-letter key names; other letters change nothing.
void applyKey(WzQTableFormat &format, QChar key, const QString &value)
{
    // Keys arrive in lower case and in typed order, so "m=2;l=5" gives left 500 and the other
    // margins 200, while "l=5;m=2" gives 200 on all four.
    switch (key.unicode()) {
    case 'm':
        format.left = format.right = format.top = format.bottom = typedLength(value);
        break;
    case 'l':
        format.left = typedLength(value);
        break;
    case 'r':
        format.right = typedLength(value);
        break;
    case 't':
        format.top = typedLength(value);
        break;
    case 'b':
        format.bottom = typedLength(value);
        break;
    case 'w':
        format.minWidth = typedLength(value);
        break;
    case 'h':
        format.minHeight = typedLength(value);
        break;
    case 'f':
        format.columnSpec = value;
        break;
    default:
        break;
    }
}

// Ties an option word to the flag it sets. The pointer to member lets one list drive both the
// clearing in tableOptionsFromText and the lookup in applyWord, so a new row takes effect in both.
struct Switch
{
    const char *keyword;
    bool WzQTableFormat::*member;
};

constexpr Switch switches[] = {
    {"hl", &WzQTableFormat::hl},
    {"vl", &WzQTableFormat::vl},
    {"hi", &WzQTableFormat::hi},
    {"vi", &WzQTableFormat::vi},
    {"ol", &WzQTableFormat::ol},
    {"or", &WzQTableFormat::outlineRight},
    {"ot", &WzQTableFormat::ot},
    {"ob", &WzQTableFormat::ob},
    {"ll", &WzQTableFormat::ll},
    {"tl", &WzQTableFormat::tl},
    {"rl", &WzQTableFormat::rl},
    {"bl", &WzQTableFormat::bl},
};

constexpr int valignTop = 0x20;
constexpr int valignCentre = 0x80;

// A part without "=": a line switch, a vertical alignment, or else the column text.
void applyWord(WzQTableFormat &format, const QString &word)
{
    // Switch words are tested before the column text, so a bare "ll" or "rl" is a line switch; as
    // alignment letters they must be typed "f=ll" or "f=rl".
    for (const Switch &s : switches) {
        if (word == QLatin1String(s.keyword)) {
            format.*s.member = true;
            return;
        }
    }
    // "oa" sets the four outline sides and leaves the other switches alone. An unlisted word
    // replaces the column text given by an earlier part.
    if (word == QLatin1String("oa"))
        format.ol = format.outlineRight = format.ot = format.ob = true;
    else if (word == QLatin1String("vc"))
        format.valign = valignCentre;
    else if (word == QLatin1String("vt"))
        format.valign = valignTop;
    else
        format.columnSpec = word;
}

// The column text upper-cased, keeping only the given characters.
QString columnCodesKeeping(const WzQTableFormat &format, QLatin1String kept)
{
    // The kept characters stay in order: "l|c-0" yields "L|C" for column lines and "-0" for row
    // lines.
    QString result;
    for (const QChar c : format.columnSpec.toUpper()) {
        if (kept.contains(c))
            result.append(c);
    }
    return result;
}

// The switches that mark all, inner, first or last boundaries of one direction.
void applyLineSwitches(QList<int> &lines, bool all, bool inner, bool first, bool last,
    bool firstInside, bool lastInside)
{
    // Switches write 1 and never clear, so codes already in the list survive where no switch
    // applies. With n = 4, inner marks boundaries 1 and 2, firstInside 1 and lastInside 2; with n
    // = 2 there is no inside boundary and these three do nothing.
    const qsizetype n = lines.size();
    if (n == 0)
        return;
    if (all)
        std::fill(lines.begin(), lines.end(), 1);
    if (inner && n > 2)
        std::fill(lines.begin() + 1, lines.end() - 1, 1);
    if (first)
        lines[0] = 1;
    if (last)
        lines[n - 1] = 1;
    if (firstInside && n >= 3)
        lines[1] = 1;
    if (lastInside && n > 2)
        lines[n - 2] = 1;
}

} // namespace

void tableOptionsFromText(WzQTableFormat &format, const QString &text)
{
    qCDebug(wzEquation) << "updating options from" << text;
    // Switches and column text start afresh even for an empty text; margins, minimum sizes and
    // valign keep their values until a part names them.
    for (const Switch &s : switches)
        format.*s.member = false;
    format.columnSpec.clear();
    if (text.isEmpty())
        return;

    QString lowered = text.toLower();
    lowered.remove(QLatin1Char('*'));
    const QStringList parts = lowered.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('='));
        if (pieces.size() == 1) {
            applyWord(format, part);
        } else if (pieces.size() > 2 || pieces[0].size() > 1) {
            // Row codes may themselves contain "=", so a part such as "-0=" is kept whole instead
            // of being split into key and value.
            format.columnSpec = part;
        } else if (pieces[0].size() == 1) {
            applyKey(format, pieces[0].at(0), pieces[1]);
        }
    }
}

void tableAlignment(QList<int> &alignments, const WzQTableFormat &format)
{
    // A letter's position in this string is its alignment code, so the order matters.
    static const QString letters = QStringLiteral("LCRN");
    qsizetype i = 0;
    for (const QChar c : format.columnSpec.toUpper()) {
        const qsizetype code = letters.indexOf(c);
        if (code < 0)
            continue;
        // Only letters advance i, so in "L|C|R" the marks take no slot and the first three entries
        // become 0, 1 and 2.
        if (i < alignments.size())
            alignments[i] = int(code);
        else
            alignments.append(int(code));
        ++i;
    }
}

void tableColumnLines(QList<int> &lines, const WzQTableFormat &format)
{
    applyLineSwitches(
        lines, format.vl, format.vi, format.ol, format.outlineRight, format.ll, format.rl);
    const QString codes = columnCodesKeeping(format, QLatin1String("!|CRLN"));
    qCDebug(wzEquation) << "Format String" << codes;
    if (codes.contains(QLatin1Char('|'))) {
        // A mark rules the boundary before the next letter; a second mark there is ignored.
        qsizetype j = 0;
        // j is the next boundary, and open tells whether it can still take a mark. In "|LC|R" the
        // first mark rules boundary 0 and moves j to 1, L reopens without advancing, C advances j
        // to 2, and the second mark rules boundary 2.
        bool open = true;
        for (const QChar c : codes) {
            const bool mark = c == QLatin1Char('|') || c == QLatin1Char('!');
            if (!mark) {
                if (open)
                    ++j;
                open = true;
                continue;
            }
            if (j >= lines.size())
                break;
            if (open) {
                lines[j] = c == QLatin1Char('|') ? 1 : 2;
                ++j;
                open = false;
            }
        }
    }
    qCDebug(wzEquation) << "Column lines" << lines;
}

void tableRowLines(QList<int> &lines, const WzQTableFormat &format)
{
    applyLineSwitches(lines, format.hl, format.hi, format.ot, format.ob, format.tl, format.bl);
    qCDebug(wzEquation) << "Format String" << format.columnSpec.toUpper();
    const QString codes = columnCodesKeeping(format, QLatin1String("=-012"));
    qCDebug(wzEquation) << "Format String" << codes;
    qsizetype j = 0;
    // One code per boundary, from the top, replacing what the switches set: with four boundaries
    // "hl;-0=" gives 1, 0, 2, 1, the last keeping its switch value. Surplus codes are dropped.
    for (const QChar c : codes) {
        if (j >= lines.size())
            break;
        if (c == QLatin1Char('0'))
            lines[j] = 0;
        else if (c == QLatin1Char('-') || c == QLatin1Char('1'))
            lines[j] = 1;
        else
            lines[j] = 2;
        ++j;
    }
    qCDebug(wzEquation) << "Row lines" << lines;
}
