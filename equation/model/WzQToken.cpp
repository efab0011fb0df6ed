/*
 * Turns a token and the tokens below it into one line of text, and keeps token content and its
 * cached measurement consistent. Two recursive writers walk the tree: one makes the linear text,
 * in a plain or a calculator form, the other the numeric text. Each switches on the kind, builds
 * its piece from the child lists and passes a depth that rises by one per list, so recursion stops
 * at a fixed limit. The numeric writer falls back to the linear one for kinds it does not handle
 * itself. The setters and the assignment change the state that both writers and the layout code
 * read.
 */
#include "WzQToken.h"

#include "EngineMarkers.h"
#include "EquationKeywords.h"
#include "NumberText.h"
#include "WzLocaleInfo.h"
#include "WzQTokenKind.h"

#include <QStringView>

#include <initializer_list>

// The target keeps its own secondText, needsMeasure, offset, ruleLength and m_formatIndex, so code
// that depends on those after an assignment has to set them itself.
WzQToken &WzQToken::operator=(const WzQToken &other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    text = other.text;
    for (int i = 0; i < childListCount; ++i)
        m_tokenlist[i].tokens = other.m_tokenlist[i].tokens;
    modifier = other.modifier;
    extent = other.extent;
    fractionLevel = other.fractionLevel;
    powerLevel = other.powerLevel;
    number = other.number;
    secondNumber = other.secondNumber;
    thirdText = other.thirdText;
    // Tokens that were never measured have no table layout to copy or to overwrite.
    if (other.m_layout || m_layout) {
        // An empty record stands in for a source without a layout, so old table columns and row
        // sizes of the target are cleared instead of surviving the copy.
        const WzQTokenLayout none;
        const WzQTokenLayout &from = other.m_layout ? *other.m_layout : none;
        // Makes the target's record if it has none. The fields are copied one by one because the
        // record also holds drawing state, such as the font, which stays with the target.
        WzQTokenLayout &to = layout();
        to.tableColumns = from.tableColumns;
        to.rowHeights = from.rowHeights;
        to.rowAscents = from.rowAscents;
        to.rowGaps = from.rowGaps;
        to.matrixColumnWidth = from.matrixColumnWidth;
        to.matrixColumnLeft = from.matrixColumnLeft;
        to.matrixRowBaseline = from.matrixRowBaseline;
    }
    return *this;
}

WzQTokenLayout &WzQToken::layout()
{
    if (!m_layout)
        m_layout = std::make_unique<WzQTokenLayout>();
    return *m_layout;
}

// Use this rather than writing text directly: the cached extent belongs to the old text, and
// GetExtent replaces it only while needsMeasure is set.
void WzQToken::setText(const QString &newText)
{
    text = newText;
    needsMeasure = true;
}

// The child lists and numbers are left alone, so a token changed to a kind that reads them still
// shows its earlier children.
void WzQToken::setKindAndText(
    int newKind, const QString &newText, const QString &newSecondText, int newModifier)
{
    kind = newKind;
    text = newText;
    secondText = newSecondText;
    modifier = newModifier;
    needsMeasure = true;
}

QString WzQToken::modifierText(int modifier)
{
    return EquationKeywords::writtenMark(modifier);
}

QString WzQToken::toLinearText(bool forCalculator) const
{
    return toLinearTextAt(forCalculator, 0);
}

// Linear text reaches the children through here. Passing false drops the calculator flag below the
// top token, and depth + 1 is what lets the limit in toLinearTextAt take effect.
QString WzQToken::childText(int list, int depth) const
{
    return m_tokenlist[list].toLinearTextAt(false, depth + 1);
}

namespace {

// Returned for a kind that has no written form, so that it shows up in the output instead of
// vanishing.
const QString confusedText = QStringLiteral("TK_CONFUSED");

// The parts as one text, made in one allocation: the calculator text of every parse is built
// from many such short joins.
QString joined(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    QString result;
    result.reserve(size);
    for (const QStringView part : parts)
        result += part;
    return result;
}

// Quoted text keeps its quotes but loses the value and number markers.
QString quotedLinearText(const QString &text)
{
    QString result = text;
    // Only the start is tested: abc becomes "abc" in quotes, while text that already opens with a
    // quote or a text run marker gets none added at either end.
    if (!text.startsWith(QLatin1Char('"')) && !text.startsWith(QChar(EngineMarker::TextRunOpen)))
        result = QLatin1Char('"') + text + QLatin1Char('"');
    for (const char16_t marker : {EngineMarker::ValueOpen, EngineMarker::ValueClose,
             EngineMarker::DataBlockOpen, EngineMarker::DataBlockClose, EngineMarker::Dropped})
        result.remove(QChar(marker));
    return result;
}

} // namespace

QString WzQToken::toLinearTextAt(bool forCalculator, int depth) const
{
    // Cuts off the text below the limit without an error, which bounds the recursion.
    if (depth >= WzQTokenList::maxNestingDepth)
        return QString();
    switch (kind) {
    case TK_ERROR:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
    case TK_DOTTEDHORIZONTAL:
    case TK_DOUBLEHORIZONTALLINE:
    case TK_DOUBLEDOTTEDHORIZONTAL:
    case TK_FORCELARGEBRACKET:
    case TK_NEWLINE:
    case TK_NEWCELL:
    // A hidden plus or a hidden exponent of 1 adds nothing to the value.
    case TK_SUPPRESSEDPLUS:
        return QString();
    case TK_NUMBER:
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_RAW:
    case TK_VARIABLE:
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_WHOLENUMBER:
    case TK_EQUATIONTEXT:
        return text;
    case TK_SYMBOL:
    case TK_DEGREE:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
    case TK_CARD:
        // For these kinds text holds a replacement, so the typed keyword is taken from secondText.
        return secondText;
    case TK_SPACEDSYMBOL:
        return forCalculator ? text : secondText;
    case TK_GREEK:
        return text == QLatin1String("p") ? QString(QChar(0x03C0)) : text;
    case TK_POWER:
    case TK_BRACKETPOWER:
        // The views do not own their characters. The temporary child string lives until the end of
        // this full expression, so it outlasts the call; do not store such a view.
        return joined({u"^", childText(0, depth)});
    case TK_SUBSCRIPT:
        return joined({u"\\", childText(0, depth)});
    case TK_ARCSINCOSTAN:
        // Keeps three letters only: a text starting with cos gives arccos, whatever follows.
        return QLatin1String("arc") + text.left(3);
    case TK_SQRT:
        return EquationKeywords::writtenKeyword(kind) + childText(0, depth);
    case TK_ROOT: {
        QString index = childText(1, depth);
        // A root is written as a power: base (8) with index (3) gives (8)^((1)/(3)). An empty
        // TK_COLUMN in the index list writes "()", so that counts as missing too, and both cases
        // become a square root.
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("(2)");
        return childText(0, depth) + QLatin1String("^((1)/") + index + QLatin1Char(')');
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2: {
        QString result = text;
        // Children a and b give text(a,b), but "lim" gives lim(a). Without list 0, list 1 is not
        // written either, and list 2 appears only in the numeric text.
        if (!m_tokenlist[0].isEmpty()) {
            result += QLatin1Char('(') + childText(0, depth);
            if (!m_tokenlist[1].isEmpty() && text != QLatin1String("lim"))
                result += QLatin1Char(',') + childText(1, depth);
            result += QLatin1Char(')');
        }
        return result;
    }
    case TK_SEPARATOR:
        return QString(systemListSeparator());
    case TK_MODIFIER:
        return QStringLiteral("TK_MODIFIER");
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral("/");
    case TK_MULTIPLY:
    case TK_NUMBERBRACKETPRODUCT:
    case TK_NUMBERGROUPPRODUCT:
    case TK_BRACKETPAIRPRODUCT:
        return QStringLiteral("*");
    case TK_EQUAL:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_ABS:
        return QStringLiteral("|");
    case TK_OPEN:
    case TK_OPENLOGICAL:
        return QStringLiteral("(");
    case TK_CLOSE:
    case TK_CLOSELOGICAL:
        return QStringLiteral(")");
    case TK_QUOTED:
    case TK_SPACEDCOLON:
        return forCalculator ? QString() : quotedLinearText(text);
    case TK_BRACKETS:
        // The evaluator reads absolute value and greatest integer from these forms.
        if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
            return QLatin1String("(abs(") + childText(0, depth) + QLatin1String("))");
        if (text == QLatin1String("[|,|]"))
            return QLatin1String("(gint(") + childText(0, depth) + QLatin1String("))");
        // All other bracket shapes become round here; toNumericText is the one that keeps the
        // typed shape.
        return joined({u"(", childText(0, depth), u")"});
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // An empty numerator drops the whole fraction. Columns bring their own parentheses, so
        // columns holding a+b and 2 give ((a+b)/(2)).
        if (m_tokenlist[0].isEmpty())
            return QString();
        return joined({u"(", childText(0, depth), u"/", childText(1, depth), u")"});
    case TK_COLUMN:
        return joined({u"(", childText(0, depth), u")"});
    case TK_PARAMETER:
    case TK_TERMGROUP:
        return childText(0, depth);
    case TK_LONGDIV:
        return childText(0, depth) + EquationKeywords::writtenKeyword(kind) + childText(1, depth);
    case TK_PERMUTATION:
    case TK_COMBINATION: {
        QString result = kind == TK_PERMUTATION ? QStringLiteral("permutation")
                                                : QStringLiteral("combination");
        // List 1 is the first argument: 5 in list 1 and 2 in list 0 give permutation(5,2). If list
        // 1 is empty, only the bare word is written.
        if (!m_tokenlist[1].isEmpty()) {
            result += QLatin1Char('(') + childText(1, depth);
            if (!m_tokenlist[0].isEmpty())
                result += QLatin1Char(',') + childText(0, depth);
            result += QLatin1Char(')');
        }
        return result;
    }
    case TK_HORIZONTALLINE:
        return EquationKeywords::writtenKeyword(kind);
    case TK_DOUBLEDOLLAR:
        return WzLocaleInfo().currencySymbol();
    case TK_OPTIONS: {
        QString result = childText(0, depth);
        // Each end is tested separately and loses at most one parenthesis.
        if (result.startsWith(QLatin1Char('(')))
            result.remove(0, 1);
        if (result.endsWith(QLatin1Char(')')))
            result.chop(1);
        return result;
    }
    default: {
        // Decorations and the table, grid and matrix families: the keyword, then list 0.
        const QString keyword = EquationKeywords::writtenKeyword(kind);
        if (keyword.isEmpty())
            return confusedText;
        return keyword + childText(0, depth);
    }
    }
}

QString WzQToken::toNumericText() const
{
    return toNumericTextAt(0);
}

QString WzQToken::toNumericTextAt(int depth) const
{
    if (depth >= WzQTokenList::maxNestingDepth)
        return QString();
    const auto child
        = [this, depth](int list) { return m_tokenlist[list].toNumericTextAt(depth + 1); };
    switch (kind) {
    case TK_NUMBER: {
        QString result = text;
        result.replace(QLatin1Char('.'), systemDecimalPoint());
        return result;
    }
    case TK_POWER:
    case TK_BRACKETPOWER:
        // Parentheses are added here, unlike in the linear text: an exponent 2 gives ^(2) instead
        // of ^2.
        return QLatin1String("^(") + child(0) + QLatin1Char(')');
    case TK_SQRT:
        return EquationKeywords::writtenKeyword(kind) + QLatin1Char('(') + child(0)
            + QLatin1Char(')');
    case TK_CODEDRAW2: {
        QString result = text;
        if (!m_tokenlist[0].isEmpty()) {
            result += QLatin1Char('(') + child(0);
            if (!m_tokenlist[1].isEmpty() && text != QLatin1String("lim"))
                result += systemListSeparator() + child(1);
            // The trailing space separates the arguments from list 2, so a, b and c give text(a,b)
            // c when the list separator is a comma.
            result += QLatin1String(") ");
        }
        if (!m_tokenlist[2].isEmpty())
            result += child(2);
        return result;
    }
    case TK_SPACEDSYMBOL:
        return text;
    case TK_GREEK:
        if (text == QLatin1String("p"))
            return QStringLiteral("pi");
        if (text == QLatin1String("q"))
            return QStringLiteral("th");
        return text;
    case TK_QUOTED:
    case TK_SPACEDCOLON:
        return QLatin1Char('"') + text + QLatin1Char('"');
    case TK_SPACE:
        return QStringLiteral(" ");
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_HORIZONTALLINE:
        // The linear text writes the logical brackets as parentheses; here they leave no trace.
        return QString();
    case TK_BRACKETS: {
        if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
            return QLatin1String("|[") + child(0) + QLatin1String("]|");
        if (text == QLatin1String("[|,|]"))
            return QLatin1String("[|") + child(0) + QLatin1String("|]");
        if (text == QLatin1String(",") || text == QLatin1String("L,R")
            || text == QLatin1String("R,L") || text == QLatin1String("L,"))
            return child(0);
        // front() and back() below need at least one character.
        if (text.isEmpty())
            return child(0);
        // The first and last characters of text are the bracket marks: "(,]" around x gives (x].
        return text.front() + child(0) + text.back();
    }
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (m_tokenlist[0].isEmpty())
            return QString();
        return QLatin1Char('(') + child(0) + QLatin1String(")/(") + child(1) + QLatin1Char(')');
    case TK_LONGDIV:
        return child(0) + QLatin1Char('/') + child(1);
    case TK_PERMUTATION:
    case TK_COMBINATION: {
        QString result = kind == TK_PERMUTATION ? QStringLiteral("permutation")
                                                : QStringLiteral("combination");
        if (!m_tokenlist[1].isEmpty()) {
            result += QLatin1Char('(') + child(1);
            if (!m_tokenlist[0].isEmpty())
                result += systemListSeparator() + child(0);
            result += QLatin1Char(')');
        }
        return result;
    }
    case TK_OPTIONS:
        return EquationKeywords::writtenKeyword(kind) + child(0);
    case TK_NUMBERBRACKETPRODUCT:
    case TK_NUMBERGROUPPRODUCT:
    case TK_BRACKETPAIRPRODUCT:
    case TK_CARD:
        return confusedText;
    // The remaining kinds with children are written as in the linear text, with numeric
    // children.
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + child(0);
    case TK_ROOT: {
        QString index = child(1);
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("(2)");
        return child(0) + QLatin1String("^((1)/") + index + QLatin1Char(')');
    }
    case TK_COLUMN:
        return QLatin1Char('(') + child(0) + QLatin1Char(')');
    case TK_PARAMETER:
    case TK_TERMGROUP:
        return child(0);
    default: {
        const QString keyword = EquationKeywords::writtenKeyword(kind);
        if (!keyword.isEmpty())
            return keyword + child(0);
        // Same token, so the depth is not raised. Only kinds with an empty keyword get this far,
        // and the result can still be the confused marker.
        return toLinearTextAt(false, depth);
    }
    }
}
