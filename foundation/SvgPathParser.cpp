/*
 * Builds a QPainterPath in one pass over the tokens. A command letter sets the mode, "z" closes
 * the subpath at once, and any other token is an argument for the mode in force. The variable
 * current carries the end point from one segment to the next in scaled coordinates, so relative
 * arguments are scaled before they are added to it.
 */
#include "SvgPathParser.h"

#include "NumberText.h"

#include <QStringList>

namespace {

// The values are positions in kCommandLetters counted from 1, so both must change together. The
// jump to 15 leaves 7 to 14 for the eight letters that draw nothing, and 0 stays free for Close.
enum PathCommand
{
    Close,
    MoveAbsolute,
    MoveRelative,
    LineAbsolute,
    LineRelative,
    QuadAbsolute,
    QuadRelative,
    HorizontalAbsolute = 15,
    HorizontalRelative,
    VerticalAbsolute,
    VerticalRelative,
};

// The command letters in code order from 1; T, t, C, c, S, s, A and a are known but draw
// nothing.
const QString kCommandLetters = QStringLiteral("MmLlQqTtCcSsAaHhVv");

int commandCode(const QString &token)
{
    if (token.size() != 1)
        return -1;
    const qsizetype at = kCommandLetters.indexOf(token.at(0));
    return at < 0 ? -1 : int(at) + 1;
}

} // namespace

QPointF parseSvgPoint(const QString &text, double sx, double sy)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return {};
    const double x = textToNumber(parts.at(0), true);
    const double y = textToNumber(parts.at(1), true);
    // Exact comparison is enough because the reader hands back the constant itself, with no
    // arithmetic done on it yet.
    if (x == undefinedNumber || y == undefinedNumber)
        return {};
    return {x * sx, y * sy};
}

QPainterPath parseSvgPathData(const QString &pathData, double sx, double sy)
{
    QPainterPath path;
    QPointF current;
    int command = Close;
    const QStringList tokens = pathData.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const qsizetype count = tokens.size();

    qsizetype i = 0;
    while (i < count) {
        const QString &token = tokens.at(i);
        // The command stays in force until the next letter, so "L 1,1 2,2" draws two lines.
        if (const int code = commandCode(token); code > 0) {
            command = code;
            ++i;
            continue;
        }
        if (token.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0) {
            command = Close;
            path.closeSubpath();
            ++i;
            continue;
        }

        // An index past the last token gives (0, 0), which covers a curve whose second point is
        // missing at the end of the data.
        auto point = [&](qsizetype at) {
            return at < count ? parseSvgPoint(tokens.at(at), sx, sy) : QPointF();
        };
        switch (command) {
        case MoveAbsolute:
            current = point(i);
            path.moveTo(current);
            break;
        case MoveRelative:
            current += point(i);
            path.moveTo(current);
            break;
        case LineAbsolute:
            current = point(i);
            path.lineTo(current);
            break;
        case LineRelative:
            current += point(i);
            path.lineTo(current);
            break;
        case QuadAbsolute: {
            const QPointF control = point(i);
            current = point(i + 1);
            path.quadTo(control, current);
            // A curve uses two tokens: this step skips the first and the one at the loop's end
            // skips the second.
            ++i;
            break;
        }
        case QuadRelative: {
            // Both points count from the segment's start, so the control point must be worked out
            // before current moves: from (10, 10) at scale 1, "q 5,0 10,10" gives control (15, 10)
            // and end (20, 20).
            const QPointF control = current + point(i);
            current += point(i + 1);
            path.quadTo(control, current);
            ++i;
            break;
        }
        case HorizontalAbsolute:
            // Only x changes; y stays from the previous segment, which keeps the line horizontal.
            current.setX(textToNumber(token, true) * sx);
            path.lineTo(current);
            break;
        case HorizontalRelative:
            current.rx() += textToNumber(token, true) * sx;
            path.lineTo(current);
            break;
        case VerticalAbsolute:
            current.setY(textToNumber(token, true) * sy);
            path.lineTo(current);
            break;
        case VerticalRelative:
            current.ry() += textToNumber(token, true) * sy;
            path.lineTo(current);
            break;
        case Close:
            path.closeSubpath();
            break;
        default:
            // Arguments of the curve and arc commands that are not drawn are skipped.
            break;
        }
        ++i;
    }
    return path;
}
