/*
 * Turns one typed chemical line into a token list and answers from it: sizes, painting, markup,
 * and readings such as count, charge and formula. Both setters pass through acceptText, which
 * skips unchanged input and otherwise marks the kept extent stale before the tokens are rebuilt.
 * The readings pair tokens with the typed text by position, so token order and text lengths must
 * keep matching that text. Segment splitting instead gathers neighbouring tokens by type and cuts
 * at separators. A changed symbol mode reaches the tokens only with the next typesetting.
 */
#include "MolvaneText.h"

#include "ChemistryLogging.h"
#include "EngineMarkers.h"
#include "NumberText.h"
#include "WzChemicalSegment.h"
#include "WzFontColor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// A plain cast of a double outside the range of int is undefined, so offsets and typed numbers
// share this conversion.
int truncated(double value)
{
    return WzMToken::saturatedInt(value);
}

// Arrow texts nest one level deep when typed; a deeper list can only come from a damaged token
// list, and stops the walk rather than the stack.
constexpr int deepestNestedList = 8;

// Depths 0 to 8 are read and anything deeper adds nothing. A token with heat above and Pt below
// gives its own text followed by "heat,Pt"; the comma is written even when nothing stands above,
// which keeps a lower text recognisable.
QString nestedText(const WzMTokenList &list, int depth)
{
    QString result;
    if (depth > deepestNestedList)
        return result;
    for (const WzMToken &token : list.tokens) {
        result += token.text;
        if (token.upper)
            result += nestedText(*token.upper, depth + 1);
        if (token.lower)
            result += QLatin1Char(',') + nestedText(*token.lower, depth + 1);
    }
    return result;
}

// The piece of the line gathered since the last plus, space, arrow or quote.
struct PendingSegment
{
    QString text;
    QString count;
    QString charge;
    QString extra;

    bool isEmpty() const
    {
        return text.isEmpty() && count.isEmpty() && charge.isEmpty() && extra.isEmpty();
    }

    // Moves the fields out and leaves them empty, so the same object gathers the next piece. The
    // caller owns the new segment.
    WzChemicalSegment *take()
    {
        auto *segment = new WzChemicalSegment;
        segment->m_text = std::exchange(text, QString());
        segment->m_count = std::exchange(count, QString());
        segment->m_charge = std::exchange(charge, QString());
        segment->m_extra = std::exchange(extra, QString());
        return segment;
    }

    // Adds nothing when nothing was gathered, so separators in a row or at the line's start leave
    // no blank segments between them.
    void flushInto(QList<WzChemicalSegment *> &segments)
    {
        if (!isEmpty())
            segments.append(take());
    }
};

// Separators and arrows are told from formulas by a reserved word in m_text; an arrow's own
// wording travels in m_extra.
WzChemicalSegment *modeSegment(const QString &modeWord, const QString &extra = QString())
{
    auto *segment = new WzChemicalSegment;
    segment->m_text = modeWord;
    segment->m_extra = extra;
    return segment;
}

} // namespace

MolvaneText::MolvaneText() = default;

MolvaneText::~MolvaneText() = default;

bool MolvaneText::acceptText(const QString &newText, const WzMOptions &newOptions)
{
    // needsLayout starts true and is set again by setSymbolMode, so the same text is then accepted
    // once more and tokenised under the new mode.
    if (newText == text && newOptions == options && !needsLayout)
        return false;
    text = newText;
    options = newOptions;
    needsLayout = false;
    extentStale = true;
    return true;
}

bool MolvaneText::setText(const QString &newText, const WzMOptions &newOptions)
{
    if (!acceptText(newText, newOptions))
        return true;
    if (text.isEmpty())
        return false;
    const bool result = tokens.tokenise(text, options);
    for (WzMToken &token : tokens.tokens) {
        token.format.font = options.Font;
        token.format.color = options.FontColor;
    }
    tokens.format(options);
    return result;
}

bool MolvaneText::setFormattedText(const QString &newText, const QStringList &runTexts,
    const QList<WzFontColor> &runFormats, const WzMOptions &newOptions)
{
    QString cleaned = newText;
    // Done before the comparison, so texts that differ only in these markers count as unchanged
    // and the stored text holds none.
    cleaned.remove(QChar(EngineMarker::KeptSpace));
    if (!acceptText(cleaned, newOptions))
        return true;
    if (text.isEmpty())
        return false;
    return tokens.setFormattedText(text, runTexts, runFormats, options);
}

WzQExtent MolvaneText::measureAsDrawn(QPainter *painter, const WzMOptions &drawOptions)
{
    if (!painter)
        return WzQExtent();
    if (!tokens.tokens.isEmpty())
        tokens.tokens.first().applyFont(painter, drawOptions);
    return tokens.measure(painter, drawOptions);
}

WzQExtent MolvaneText::draw(QPainter *painter, int x, int y, const WzMOptions &drawOptions)
{
    if (!painter)
        return WzQExtent();
    const WzQExtent e = measureAsDrawn(painter, drawOptions);
    int dy = 0;
    // The y given is the baseline, and depth is the part of the height below it. For height 20 and
    // depth 5 the baseline moves by 15 for top, 5 for centre and -5 for bottom; the initial -1
    // matches no case and keeps y.
    switch (verticalAlignment) {
    case Qt::AlignTop:
        dy = truncated(e.height - e.depth);
        break;
    case Qt::AlignVCenter:
        dy = truncated(e.height * 0.5 - e.depth);
        break;
    case Qt::AlignBottom:
        dy = truncated(-e.depth);
        break;
    default:
        break;
    }
    int dx = 0;
    if (horizontalAlignment == Qt::AlignRight)
        dx = truncated(-e.width);
    else if (horizontalAlignment == Qt::AlignHCenter)
        dx = truncated(-e.width * 0.5);
    // The sums are made in double, because adding a shift to an extreme int coordinate could
    // overflow.
    return tokens.draw(painter, truncated(double(x) + dx), truncated(double(y) + dy), drawOptions);
}

WzQExtent MolvaneText::boundingRect(QPainter *painter, const WzMOptions &measureOptions)
{
    // Without a painter the kept extent is returned as it is and stays marked stale, so the next
    // call with a painter measures.
    if (extentStale && painter) {
        extent = tokens.measure(painter, measureOptions);
        extentStale = false;
    }
    return extent;
}

QString MolvaneText::toLatex(WzMOptions &exportOptions) const
{
    exportOptions.connectTarget = 9;
    return tokens.toLatex(exportOptions);
}

QString MolvaneText::toLibreOffice(WzMOptions &exportOptions) const
{
    exportOptions.connectTarget = 7;
    return tokens.toLibreOffice(exportOptions);
}

QString MolvaneText::toMathML(WzMOptions &exportOptions) const
{
    exportOptions.connectTarget = 8;
    return tokens.toMathML(exportOptions);
}

QString MolvaneText::toWord(WzMOptions &exportOptions, double scale) const
{
    exportOptions.connectTarget = 1;
    return tokens.toWord(exportOptions, scale);
}

// Entry i belongs to token i: the token's text gives only the length, the characters come from the
// typed text. The walk stops where that text ends, so the list can be shorter than the tokens, and
// callers must bound their index by it.
QStringList MolvaneText::typedCharacters() const
{
    QStringList characters;
    int position = 0;
    for (const WzMToken &token : tokens.tokens) {
        if (position >= text.size())
            break;
        // A token with empty text still uses up one typed character, which keeps the later tokens
        // in step.
        const int length = std::max<int>(1, token.text.size());
        characters.append(text.mid(position, length));
        position += length;
    }
    return characters;
}

// Only coefficient tokens at the very start count. If the first two are 1 and 2, they join to "12"
// before the conversion and give 12.
int MolvaneText::leadingCount() const
{
    if (tokens.tokens.isEmpty() || tokens.tokens.first().type != WzMTokenType::Coefficient)
        return 1;
    const QStringList characters = typedCharacters();
    QString digits;
    for (int i = 0; i < characters.size() && tokens.tokens.at(i).type == WzMTokenType::Coefficient;
         ++i)
        digits += characters.at(i);
    return truncated(textToNumber(digits, false));
}

// Tokens of other types before the run are passed over, and the first one after it ends the
// search, so a second run further on is ignored.
QString MolvaneText::firstRunOf(std::initializer_list<int> types) const
{
    const QStringList characters = typedCharacters();
    QString run;
    for (int i = 0; i < characters.size(); ++i) {
        const int type = tokens.tokens.at(i).type;
        const bool inRun = std::find(types.begin(), types.end(), type) != types.end();
        if (inRun)
            run += characters.at(i);
        else if (!run.isEmpty())
            break;
    }
    return run;
}

QString MolvaneText::stateText() const
{
    return firstRunOf({WzMTokenType::State});
}

int MolvaneText::charge() const
{
    QString collected = firstRunOf({WzMTokenType::Charge, WzMTokenType::Minus});
    if (collected.isEmpty())
        return 0;
    // The sign is taken before both signs are stripped, so it may stand on either side of the
    // digits. "2-" gives -2, and a lone "-" leaves nothing, is read as 1 and gives -1.
    const int sign = collected.contains(QLatin1Char('-')) ? -1 : 1;
    collected.remove(QLatin1Char('-'));
    collected.remove(QLatin1Char('+'));
    if (collected.isEmpty())
        collected = QStringLiteral("1");
    return truncated(textToNumber(collected, false)) * sign;
}

// Tokens that are neither elements nor of a listed type are dropped. An element n followed by a
// listed letter a gives "Na". The order of the list has no effect; the line's order decides.
QString MolvaneText::typedFormula(std::initializer_list<int> typesAsTyped, bool debugLines) const
{
    const QStringList characters = typedCharacters();
    QString result;
    for (int i = 0; i < characters.size(); ++i) {
        const int type = tokens.tokens.at(i).type;
        if (debugLines)
            qCDebug(wzChemistry) << "Mode" << type;
        if (type == WzMTokenType::Element)
            result += characters.at(i).toUpper();
        else if (std::find(typesAsTyped.begin(), typesAsTyped.end(), type) != typesAsTyped.end())
            result += characters.at(i);
    }
    return result;
}

QString MolvaneText::formula() const
{
    return typedFormula({WzMTokenType::Letter, WzMTokenType::Count, WzMTokenType::Subscript,
                            WzMTokenType::OpenBracket, WzMTokenType::CloseParen},
        false);
}

QString MolvaneText::getIonString() const
{
    const QString result
        = typedFormula({WzMTokenType::Subscript, WzMTokenType::Charge, WzMTokenType::OpenBracket,
                           WzMTokenType::CloseParen, WzMTokenType::Count, WzMTokenType::Letter,
                           WzMTokenType::Minus},
            true);
    qCDebug(wzChemistry) << "getIonString" << result;
    return result;
}

void MolvaneText::setSymbolMode(int mode)
{
    const bool chemistrySet = mode == 0;
    // Returning here leaves needsLayout alone, so repeating the same mode does not force unchanged
    // text to be tokenised again.
    if (tokens.symbolSet == mode && tokens.chemistrySet == chemistrySet)
        return;
    tokens.setSymbolSet(mode);
    tokens.chemistrySet = chemistrySet;
    needsLayout = true;
}

QString MolvaneText::textWithNestedLists(const WzMTokenList &list)
{
    return nestedText(list, 0);
}

void MolvaneText::splitSegments(QList<WzChemicalSegment *> &segments) const
{
    using namespace WzMTokenType;
    PendingSegment pending;
    // The space the tokeniser appends to every typed line is no space the user typed: left in,
    // it would end every line with a space segment, or join a trailing count as formula text.
    qsizetype typedTokens = tokens.tokens.size();
    // A text above the length limit stays one plain run, so nothing is taken off its end.
    if (typedTokens > 0 && text.size() <= longestTypesetText
        && tokens.tokens.last().text == QStringLiteral(" ")) {
        --typedTokens;
    }
    for (const WzMToken &token : tokens.tokens.first(typedTokens)) {
        switch (token.type) {
        case Coefficient:
            pending.count += token.text;
            break;
        case Charge:
        case Minus:
            pending.charge += token.text;
            break;
        case State:
        case QuotedText:
            pending.extra += token.text;
            break;
        // These add nothing to a segment and do not cut it either. An arrow's texts are read from
        // the lists on the arrow token below.
        case ArrowAbove:
        case ArrowBelow:
        case Closer:
        case Comma:
        case CloseSquare:
        case MassNumber:
        case AtomicNumber:
            break;
        case Plus:
            pending.flushInto(segments);
            segments.append(modeSegment(QStringLiteral("+")));
            break;
        case Space:
            pending.flushInto(segments);
            segments.append(modeSegment(QStringLiteral("WzMMODE_SPACE")));
            break;
        case ReactionArrow:
        case EquilibriumArrow: {
            // The piece before the arrow must go in first to keep line order. With heat above and
            // Pt below, the extra text is the arrow's own text followed by "heat,Pt>".
            pending.flushInto(segments);
            QString arrow = token.text;
            if (token.upper)
                arrow += textWithNestedLists(*token.upper);
            if (token.lower)
                arrow += QLatin1Char(',') + textWithNestedLists(*token.lower);
            arrow += QLatin1Char('>');
            segments.append(modeSegment(QStringLiteral("WzMMODE_OPENSINGLE"), arrow));
            break;
        }
        case QuoteOpen:
            pending.flushInto(segments);
            // The marker word makes the piece non-empty, so even a quote with no words in it
            // yields a segment at its close.
            pending.text = QStringLiteral("WzMMODE_QUOTED");
            break;
        case QuoteClose:
            pending.flushInto(segments);
            break;
        default:
            pending.text += token.text;
            break;
        }
    }
    if (pending.isEmpty())
        return;
    WzChemicalSegment *last = pending.take();
    // A line can end in a piece with only a count, charge or state, such as a lone 2 after a plus.
    // It gets this word so that the final segment always has a text; pieces flushed earlier keep
    // an empty one.
    if (last->m_text.isEmpty())
        last->m_text = QStringLiteral("WzMMODE_UNHANDLED");
    segments.append(last);
}

// Selects by token role, not by type as the other readings do. Blanks are removed at the end
// because plain tokens can hold them, among them the one the tokeniser appends.
QString MolvaneText::symbolText() const
{
    QString result;
    for (const WzMToken &token : tokens.tokens) {
        switch (token.role) {
        case WzMTokenRole::UpperCase:
            result += token.text.toUpper();
            break;
        case WzMTokenRole::Normal:
        case WzMTokenRole::Subscript:
            result += token.text;
            break;
        default:
            break;
        }
    }
    result.remove(QLatin1Char(' '));
    return result;
}
