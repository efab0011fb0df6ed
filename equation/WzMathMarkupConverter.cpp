/*
 * Turns pasted LaTeX or MathML into the program's own equation text. Both routes swap braces or
 * mrow tags for single marker characters, rewrite commands or elements kind by kind through small
 * handlers, map symbols to words and strip the markers near the end. Structural rewrites run
 * through rewriteFromEnd, which works from the last occurrence to the first, so inner constructs
 * are finished before outer ones read them. The order of the kinds matters too, because names are
 * found as substrings. When a step exceeds its work allowance, LaTeX comes back unconverted and
 * MathML comes back empty.
 */
#include "WzMathMarkupConverter.h"

#include "NumberText.h"
#include "TextFunctions.h"

#include <QLoggingCategory>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace {

// The conversions trace every intermediate text; the lines are off unless this category is
// switched on (QT_LOGGING_RULES="wz.equation.markup.debug=true").
Q_LOGGING_CATEGORY(markupLog, "wz.equation.markup", QtInfoMsg)

constexpr QChar groupOpen(0x251C);
// During a conversion groupOpen and this character stand for the braces of LaTeX or an mrow pair
// of MathML. As single characters they are easy to pair with findMatchingClose, and they keep
// grouping apart from the parentheses that handlers write.
constexpr QChar groupClose(0x2524);
constexpr QChar textOpen(0x2514);
constexpr QChar textClose(0x2518);
// Holds the place of an escaped \{ while plain braces become groups; it ends as "!{" and its
// partner as "}!".
constexpr QChar parkedOpenBrace(0x255F);
constexpr QChar parkedCloseBrace(0x2562);
constexpr QChar punctuationSpace(0x2008);
constexpr QChar noBreakSpace(0x00A0);
constexpr QChar integralSign(0x222B);
constexpr QChar summationSign(0x2211);
constexpr QChar productSign(0x220F);

// Longer pastes are not markup a person copied; they are refused before any work is done.
constexpr qsizetype maxMarkupLength = 4 * 1024 * 1024;

// How much scanning one rewriting step may do: enough for nesting far deeper than any real
// formula, small enough that a hostile text cannot make a step quadratic.
class WorkAllowance
{
public:
    // The fixed part, 2^21 or 2,097,152 units, leaves room for deep nesting in short texts; 32
    // units per character come on top. A text of 1,000 characters may spend 2,129,152.
    explicit WorkAllowance(qsizetype textLength)
        : m_left(qint64(textLength) * 32 + (qint64(1) << 21))
    {
    }
    bool spend(qsizetype amount)
    {
        // The balance only falls, as the amounts spent are not negative, so a caller may ignore
        // the result and ask exhausted() later, as rewriteFromEnd does after lastIndexOf.
        m_left -= amount;
        return m_left >= 0;
    }
    bool exhausted() const { return m_left < 0; }

private:
    qint64 m_left;
};

// A text rewritten from its end towards its start. What lies after the seam is already
// rewritten; it sits at the back of its own buffer with free room in front, so a replacement
// placed right after the seam costs its own length instead of a move of the whole rest.
// Scans that run forward from the seam read the tail buffer directly from tailStart().
class RewriteText
{
public:
    explicit RewriteText(const QString &text)
        : m_head(text)
    {
    }

    qsizetype seam() const { return m_head.size(); }
    qsizetype size() const { return m_head.size() + tailSize(); }
    const QString &tail() const { return m_tail; }
    qsizetype tailStart() const { return m_tailStart; }
    qsizetype tailSize() const { return m_tail.size() - m_tailStart; }
    QString text() const
    {
        QString whole = m_head;
        whole.append(QStringView(m_tail).mid(m_tailStart));
        return whole;
    }

    void moveSeam(qsizetype position)
    {
        // Positions here count in the whole text, while replaceAfterSeam takes a position in the
        // tail buffer. The seam moves left to reach an earlier match, and right when the match
        // lies inside the replacement just written.
        if (position < seam()) {
            const QString moved = m_head.mid(position);
            m_head.truncate(position);
            prependToTail(moved);
        } else if (position > seam()) {
            const qsizetype count = std::min(position - seam(), tailSize());
            m_head.append(QStringView(m_tail).mid(m_tailStart, count));
            m_tailStart += count;
        }
    }

    // Replaces the tail from its start up to the buffer position end.
    void replaceAfterSeam(qsizetype end, const QString &replacement)
    {
        // The clamp keeps a rewriter's end from lying before the match or behind the buffer; an
        // end left at 0 then drops nothing.
        m_tailStart = std::clamp(end, m_tailStart, m_tail.size());
        prependToTail(replacement);
    }

    // The last occurrence of needle that starts at or before lastStart, across the seam.
    qsizetype lastIndexOf(
        const QString &needle, qsizetype lastStart, WorkAllowance &allowance) const
    {
        const qsizetype length = needle.size();
        lastStart = std::min(lastStart, size() - length);
        if (length == 0 || lastStart < 0)
            return -1;
        if (lastStart + length > seam()) {
            // Starts from here on reach into the tail: search a window around the seam.
            const qsizetype windowStart = std::max<qsizetype>(0, seam() - length + 1);
            // With a needle of 5 characters and the seam at 10, the window starts at 6: a match
            // that starts at 6 to 9 straddles the seam, and a later one lies in the tail. If there
            // is none, the search goes on in the head from 5, the last start that fits there
            // whole.
            const qsizetype tailPart = lastStart + length - seam();
            QString window = m_head.mid(windowStart);
            window.append(QStringView(m_tail).mid(m_tailStart, tailPart));
            allowance.spend(window.size());
            const qsizetype found = window.lastIndexOf(needle, lastStart - windowStart);
            if (found >= 0)
                return windowStart + found;
            lastStart = windowStart - 1;
            if (lastStart + length > seam())
                lastStart = seam() - length;
        }
        // QString::lastIndexOf counts a negative start from the end of the text, so this case has
        // to end here.
        if (lastStart < 0)
            return -1;
        const qsizetype found = m_head.lastIndexOf(needle, lastStart);
        allowance.spend(lastStart - std::max<qsizetype>(found, 0) + length);
        return found;
    }

private:
    void prependToTail(QStringView piece)
    {
        if (piece.isEmpty())
            return;
        // When the gap in front is too small, a new buffer gets a gap of at least the tail's own
        // size: a tail of 100 and a piece of 10 give a gap of 164, of which 154 remain. Growing
        // this way keeps the total copying in proportion to the text. The piece must not point
        // into m_tail, which is replaced here.
        if (piece.size() > m_tailStart) {
            const qsizetype room = std::max(piece.size(), tailSize()) + 64;
            QString grown(room + tailSize(), QChar());
            std::copy(m_tail.cbegin() + m_tailStart, m_tail.cend(), grown.begin() + room);
            m_tail = grown;
            m_tailStart = room;
        }
        m_tailStart -= piece.size();
        std::copy(piece.begin(), piece.end(), m_tail.begin() + m_tailStart);
    }

    QString m_head;
    QString m_tail;
    qsizetype m_tailStart = 0;
};

// One rewritten occurrence: where the rewritten piece of the tail buffer ends, what replaces it,
// and how many characters finding that took.
struct Rewrite
{
    qsizetype end = 0;
    QString replacement;
    qsizetype scanned = 0;
};

// Rewrites every occurrence of needle, the last first, so that an occurrence inside another's
// reach is rewritten before the outer one reads it. rewrite(buffer, start) gets the tail buffer
// with the occurrence at start. A replacement may complete the needle with the text in front of
// it, never behind it, so the search goes on from the end of the replacement. Returns false,
// leaving the text as it was, when the text needs more work than its allowance.
template<typename Rewriter>
bool rewriteFromEnd(QString &text, const QString &needle, Rewriter rewrite)
{
    if (needle.isEmpty())
        return true;
    WorkAllowance allowance(text.size());
    RewriteText work(text);
    qsizetype p = work.lastIndexOf(needle, work.size() - 1, allowance);
    while (p >= 0) {
        work.moveSeam(p);
        // The buffer before tailStart holds only free room or leftovers of earlier steps, so a
        // rewriter must not read there.
        const Rewrite step = rewrite(work.tail(), work.tailStart());
        work.replaceAfterSeam(step.end, step.replacement);
        if (!allowance.spend(needle.size() + step.scanned + step.replacement.size()))
            return false;
        // Joining head and tail copies the whole text, so it is done only when the trace is
        // switched on.
        if (markupLog().isDebugEnabled())
            qCDebug(markupLog) << "New s" << work.text();
        // The search resumes at the last character of the replacement, so a command inside it is
        // rewritten as well. With a match at 3 and a replacement of 4 characters the next match
        // may start at 6 at most; after an empty replacement, at 2. A handler that writes its own
        // command back would be called again until the allowance runs out.
        p = work.lastIndexOf(needle, p + step.replacement.size() - 1, allowance);
        if (allowance.exhausted())
            return false;
    }
    text = work.text();
    return true;
}

// Reads arguments as readLatexArguments does and adds the characters it scanned to scanned.
int readArguments(QList<WzLatexArgument> &arguments, const QString &text, int position,
    int maxArguments, qsizetype &scanned)
{
    arguments.clear();
    if (position < 0 || maxArguments <= 0)
        return position;
    const int length = int(text.size());
    int i = position;
    for (;;) {
        // Blanks before an argument count as consumed even if no argument follows them. After the
        // last permitted argument the loop ends at once, so blanks behind that one stay in the
        // text.
        while (i < length && text.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= length)
            break;
        const QChar c = text.at(i);
        QChar kind;
        int open = i;
        QChar openChar = groupOpen;
        QChar closeChar = groupClose;
        if (c == groupOpen) {
            kind = WzLatexArgument::braced;
        } else if (c == QLatin1Char('[')) {
            kind = WzLatexArgument::optional;
            openChar = QLatin1Char('[');
            closeChar = QLatin1Char(']');
        } else if ((c == QLatin1Char('^') || c == QLatin1Char('_')) && i + 1 < length
            && text.at(i + 1) == groupOpen) {
            // A script counts as an argument only with a group directly behind its sign: "^{2}" is
            // read, while a bare "^2" ends the list and stays in the text. The kind is the sign
            // itself.
            kind = c;
            open = i + 1;
        } else {
            break;
        }
        const int close = findMatchingClose(open, text, openChar, closeChar);
        if (close < 0) {
            // An unclosed group: the list ends before it and its text stays where it is.
            scanned += length - open;
            break;
        }
        scanned += close - open + 1;
        arguments.append({kind, text.mid(open + 1, close - open - 1)});
        i = close + 1;
        if (i >= length || arguments.size() >= maxArguments)
            break;
    }
    return i;
}

QString lastArgumentOfKind(const QList<WzLatexArgument> &arguments, QChar kind)
{
    // Searched from the back, so of two arguments of one kind the later wins; without any the
    // result is empty.
    for (auto it = arguments.crbegin(); it != arguments.crend(); ++it) {
        if (it->kind == kind)
            return it->text;
    }
    return {};
}

bool onlyBraced(const QList<WzLatexArgument> &arguments, qsizetype count)
{
    return arguments.size() == count
        && std::all_of(arguments.cbegin(), arguments.cend(),
            [](const WzLatexArgument &a) { return a.kind == WzLatexArgument::braced; });
}

QString fractionHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    // \frac{a}{b} becomes (a)/(b). An empty result removes the command together with the arguments
    // that were read.
    if (!onlyBraced(arguments, 2))
        return {};
    return QLatin1Char('(') + arguments[0].text + QLatin1String(")/(") + arguments[1].text
        + QLatin1Char(')');
}

QString rootHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    // The optional argument is the degree: \sqrt[3]{x} becomes (3)root(x), while \sqrt{x} becomes
    // sr(x).
    if (arguments.size() == 2 && arguments[0].kind == WzLatexArgument::optional
        && arguments[1].kind == WzLatexArgument::braced)
        return QLatin1Char('(') + arguments[0].text + QLatin1String(")root(") + arguments[1].text
            + QLatin1Char(')');
    if (onlyBraced(arguments, 1))
        return QLatin1String("sr(") + arguments[0].text + QLatin1Char(')');
    return {};
}

QString bigOperatorHandler(
    const QList<WzLatexArgument> &arguments, const QString &command, const QString &)
{
    if (command == QLatin1String("\\binom")) {
        if (arguments.size() == 2)
            return QLatin1Char('(') + arguments[0].text + QLatin1Char('&') + arguments[1].text
                + QLatin1Char(')');
        return QStringLiteral("(");
    }
    QString word = QStringLiteral("sum");
    if (command == QLatin1String("\\int"))
        word = QStringLiteral("int");
    else if (command == QLatin1String("\\prod"))
        word = QStringLiteral("product");
    // Limits are looked up by kind, so their order does not matter: \sum^{n}_{i=1} and
    // \sum_{i=1}^{n} both give sum(i=1,n). A missing limit leaves its place empty, as in int(0,).
    return word + QLatin1Char('(') + lastArgumentOfKind(arguments, WzLatexArgument::subscript)
        + QLatin1Char(',') + lastArgumentOfKind(arguments, WzLatexArgument::superscript)
        + QLatin1Char(')');
}

QString limitHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    // \lim_{x\to 0} becomes lim(x\to 0); latexSymbolsToEquationText turns the arrow into its word
    // later.
    if (arguments.size() == 1 && arguments[0].kind == WzLatexArgument::subscript)
        return QLatin1String("lim(") + arguments[0].text + QLatin1Char(')');
    return QStringLiteral("lim");
}

// The upright group itself becomes plain letters (\mathrm{d}x gives dx); a power, index or
// further group read after it is written back as it stood, so the later steps treat it like
// any other.
QString romanHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    QString result;
    // Whatever was read has to be written back, because the whole stretch up to the last argument
    // is replaced: \mathrm{kg}^{2} keeps its power, still in group marks.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const WzLatexArgument &argument = arguments[i];
        if (argument.kind == WzLatexArgument::braced && i == 0)
            result += argument.text;
        else if (argument.kind == WzLatexArgument::optional)
            result += QLatin1Char('[') + argument.text + QLatin1Char(']');
        else if (argument.kind == WzLatexArgument::braced)
            result += groupOpen + argument.text + groupClose;
        else
            result += QString(argument.kind) + groupOpen + argument.text + groupClose;
    }
    return result;
}

QString textHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    if (!onlyBraced(arguments, 1))
        return {};
    return QLatin1Char('"') + arguments[0].text + QLatin1Char('"');
}

QString cancelHandler(
    const QList<WzLatexArgument> &arguments, const QString &, const QString &extra)
{
    if (arguments.size() == 1)
        return extra + QLatin1Char('(') + arguments[0].text + QLatin1Char(')');
    return extra;
}

QString arrayHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    if (!onlyBraced(arguments, 1))
        return {};
    const QString &body = arguments[0].text;
    QString options;
    qsizetype bodyStart = 0;
    // The environment step turned \begin{array}{cc} into \beginarray{{cc}, so the column letters
    // form a group at the start of the body. They become opt(cc), and the rest follows inside the
    // same grid.
    if (body.startsWith(groupOpen)) {
        const int close = findMatchingClose(0, body, groupOpen, groupClose);
        if (close > 0) {
            options = QLatin1String("opt(") + body.mid(1, close - 1) + QLatin1Char(')');
            bodyStart = close + 1;
        }
    }
    QString result = QLatin1String("grid(") + options;
    result.append(QStringView(body).mid(bodyStart));
    return result + QLatin1Char(')');
}

// maxArguments caps what is read, and all that is read is replaced by the handler's result,
// whether the handler used it or not. extra is handed to the handler unchanged, such as the word
// that cancelHandler writes.
struct LatexCommandRow
{
    const char *command;
    WzMathMarkupConverter::LatexHandler handler;
    const char *extra;
    int maxArguments;
};

// Order matters: commands are found as substrings, and an inner command must be rebuilt
// before a later command reads it as an argument.
const LatexCommandRow latexCommands[] = {
    {"\\dfrac", fractionHandler, "", 2},
    {"\\tfrac", fractionHandler, "", 2},
    {"\\frac", fractionHandler, "", 2},
    {"\\sqrt", rootHandler, "", 2},
    {"\\int", bigOperatorHandler, "", 2},
    {"\\sum", bigOperatorHandler, "", 2},
    {"\\prod", bigOperatorHandler, "", 2},
    {"\\binom", bigOperatorHandler, "", 2},
    {"\\lim", limitHandler, "", 1},
    {"\\mathrm", romanHandler, "", 3},
    {"\\textrm", textHandler, "", 1},
    {"\\text", textHandler, "", 1},
    {"\\mbox", textHandler, "", 1},
    {"\\cancel", cancelHandler, "cancel", 1},
    {"\\beginarray", arrayHandler, "", 1},
};

struct EnvironmentRow
{
    const char *name;
    const char *begin;
    const char *end;
};

// The array row does not write its final form: it builds the command \beginarray with a braced
// body, which arrayHandler rewrites later. This works because environments are replaced before
// braces become group marks.
const EnvironmentRow latexEnvironments[] = {
    {"bmatrix", "matrix(", ")"},
    {"matrix", "gridc(", ")"},
    {"array", "\\beginarray{", "}"},
    {"pmatrix", "(gridc(", "))"},
};

// Rows are applied one after another to the whole text, so a row sees the work of the rows above
// it. The first row, a raised \circ, needs the group marks still in place and has to come before
// the bare \circ.
struct SymbolRow
{
    const char16_t *latex;
    const char16_t *word;
};

// Commands that begin with the same letters are ordered longest first where both have rows.
const SymbolRow latexSymbols[] = {
    {u"^\u251C\\circ\u2524", u"`"},
    {u"\\circ", u"`"},
    {u"\\pm", u"+-"},
    {u"\\ell", u"el"},
    {u"\\mp", u"-+"},
    {u"\\geqslant", u">="},
    {u"\\leqslant", u"<="},
    {u"\\geq", u">="},
    {u"\\leq", u"<="},
    {u"\\neq", u"=/"},
    {u"\\to", u"->"},
    {u"\\leftarrow", u"<-"},
    {u"\\rightarrow", u"->"},
    {u"\\underline", u"ul"},
    {u"\\overbrace", u"braceover"},
    {u"\\underbrace", u"braceunder"},
    {u"\\overrightarrow", u"-->"},
    {u"\\overleftarrow", u"<--"},
    {u"\\overleftrightarrow", u"<->"},
    {u"\\Leftrightarrow", u"<=>"},
    {u"\\Leftarrow", u"<=="},
    {u"\\Rightarrow", u"=>"},
    {u"\\propto", u"prop"},
    {u"\\equiv", u"-="},
    {u"\\Delta", u"DE"},
    {u"\\angle", u"ang"},
    {u"\\infty", u"inf"},
    {u"\\times", u"*"},
    {u"\\implies", u"=>"},
    {u"\\perp", u"perp"},
    {u"\\cap", u"$and"},
    {u"\\cup", u"$or"},
    {u"\\in", u"!!element"},
    {u"\\notin", u"notelement"},
    {u"\\subset", u"subset"},
    {u"\\therefore", u"tf"},
    {u"\\partial", u"pd"},
    {u"\\nabla", u"nabla"},
    {u"\\exists", u"te"},
    {u"\\forall", u"fa"},
    {u"\\varnothing", u"es"},
    {u"\\emptyset", u"es"},
    {u"\\cdot", u"dp"},
    {u"\\gets", u"<-"},
    {u"\\mathbb\u251CC\u2524", u""},
    {u"\\mathbb\u251CZ\u2524", u""},
    {u"\\mathbb\u251CR\u2524", u""},
    {u"\\mathbb\u251CQ\u2524", u""},
    {u"\\mathbb\u251CN\u2524", u""},
    {u"\\pi", u"pi"},
    {u"\\theta", u"th"},
    {u"\\alpha", u"al"},
    {u"\\beta", u"be"},
    {u"\\chi", u"ch"},
    {u"\\delta", u"de"},
    {u"\\phi", u"ph"},
    {u"\\gamma", u"ga"},
    {u"\\lambda", u"la"},
    {u"\\mu", u"mu"},
    {u"\\rho", u"rh"},
    {u"\\Sigma", u"SI"},
    {u"\\omega", u"om"},
    {u"\\Omega", u"OM"},
    {u"\\sigma", u"si"},
    {u"\\epsilon", u"ep"},
    {u"\\zeta", u"ze"},
    {u"\\eta", u"et"},
    {u"\\iota", u"io"},
    {u"\\kappa", u"ka"},
    {u"\\nu", u"nu"},
    {u"\\xi", u"xi"},
    {u"\\tau", u"ta"},
    {u"\\upsilon", u"up"},
    {u"\\psi", u"ps"},
    {u"\\Gamma", u"GA"},
    {u"\\Delta", u"DE"},
    {u"\\Theta", u"TH"},
    {u"\\Lambda", u"LA"},
    {u"\\Xi", u"XI"},
    {u"\\Pi", u"PI"},
    {u"\\Upsilon", u"UP"},
    {u"\\Phi", u"PH"},
    {u"\\Psi", u"PS"},
    {u"\\sim", u"~"},
    {u"\\qquad", u"    "},
    {u"\\%", u"%"},
    {u"\\#", u"#"},
    {u"\\iff", u"<=>"},
    {u"\\bot", u"perp"},
    {u"\\left", u""},
    {u"\\right", u""},
};

struct CharacterRow
{
    char16_t character;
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
};
// A row added out of order stops the build; otherwise the binary search in unicodeToEquationWord
// could miss characters that are in the table.
static_assert(std::is_sorted(std::cbegin(characterWords), std::cend(characterWords),
    [](const CharacterRow &a, const CharacterRow &b) { return a.character < b.character; }));

QString endTagOf(const QString &startTag)
{
    // Start tags are passed without their ">" so that attributes may follow the name; "<mfrac"
    // gives "</mfrac".
    QString endTag = QStringLiteral("</");
    return endTag.append(QStringView(startTag).mid(1));
}

// Where one element lies in a text, found from its start tag. Unterminated markup never
// stalls a step: without a ">" only the tag name goes, without an end tag only the start tag
// goes and its contents stay, and an end tag without its ">" ends the element at the text end.
struct ElementSpan
{
    qsizetype startTagEnd = -1; // position of the start tag's ">", -1 when there is none
    qsizetype contentStart = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0; // position after the element
    bool whole = false; // contents and end found (a self-closing tag counts as whole)
    qsizetype scannedTo = 0; // how far the searches read
};

ElementSpan findElement(
    const QString &text, qsizetype start, const QString &startTag, const QString &endTag)
{
    ElementSpan span;
    span.scannedTo = text.size();
    span.startTagEnd = text.indexOf(QLatin1Char('>'), start + startTag.size());
    if (span.startTagEnd < 0) {
        span.end = start + startTag.size();
        return span;
    }
    span.contentStart = span.startTagEnd + 1;
    // A self-closing tag has no contents, so no end tag is looked for; the search would otherwise
    // find that of a later element.
    if (text.at(span.startTagEnd - 1) == QLatin1Char('/')) {
        span.contentEnd = span.contentStart;
        span.end = span.contentStart;
        span.whole = true;
        span.scannedTo = span.end;
        return span;
    }
    // The first end tag is taken, and nested elements of the same name are not counted. Within
    // rewriteElements that suffices, because inner elements start later in the text and have been
    // rewritten already.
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
    return rewriteFromEnd(text, startTag, [&](const QString &buffer, qsizetype start) {
        const ElementSpan span = findElement(buffer, start, startTag, endTag);
        Rewrite step;
        step.end = span.end;
        // Contents are read up to three times (copy, children, limits).
        step.scanned = 3 * (span.scannedTo - start);
        if (span.whole) {
            const QStringView tag = QStringView(buffer).mid(start, span.contentStart - start);
            step.replacement
                = build(tag, buffer.mid(span.contentStart, span.contentEnd - span.contentStart));
        } else if (span.startTagEnd >= 0) {
            qCDebug(markupLog) << "Unterminated element" << startTag;
        }
        return step;
    });
}

QString mfracHandler(const QStringList &c)
{
    // The element handlers get the groups that splitGroups found, normally one for each mrow. Two
    // groups a and b become (a)/(b); any other count gives an empty text, which removes the
    // element.
    if (c.size() != 2)
        return {};
    return QLatin1Char('(') + c[0] + QLatin1String(")/(") + c[1] + QLatin1Char(')');
}

QString mrootHandler(const QStringList &c)
{
    if (c.size() != 2)
        return {};
    // mroot lists the radicand first and the degree second, so the two are swapped: groups x and 3
    // give (3)root(x).
    return QLatin1Char('(') + c[1] + QLatin1String(")root(") + c[0] + QLatin1Char(')');
}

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
    // Groups x and 1 give x\(1); the backslash marks an index, as it does where the LaTeX route
    // replaces "_".
    return c[0] + QLatin1String("\\(") + c[1] + QLatin1Char(')');
}

QString moverHandler(const QStringList &c)
{
    if (c.size() == 1)
        return QLatin1Char('(') + c[0] + QLatin1String(")_");
    if (c.size() != 2)
        return {};
    // The accent is recognised by its character: a dot above adds ":" behind the base, an arrow
    // goes in front, as in -->(x). The tests are not exclusive, so the last one that matches wins;
    // without a match the result is empty.
    const QString &accent = c[1];
    QString result;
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

QString munderHandler(const QStringList &c)
{
    if (c.size() == 1)
        return QLatin1Char('(') + c[0] + QLatin1String(")_");
    // This looks for the tags around "lim", so it works only while the token elements are still in
    // place; mathMLToEquationText rewrites those after it.
    if (c.size() == 2 && c[0].contains(QLatin1String(">lim<")))
        return QLatin1String("lim(") + c[1] + QLatin1String(") ");
    return {};
}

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
    // Both forms are tested in full, because "<mo" alone would also fit "<mover".
    if (!base.startsWith(QLatin1String("<mo>")) && !base.startsWith(QLatin1String("<mo ")))
        return {};
    int position = 0;
    return WzMathMarkupConverter::elementContent(contents, QStringLiteral("<mo"), position);
}

// Limits of an msubsup or munderover: the contents of an msub or msup element inside, else the
// first or second child group.
QString limitText(
    const QString &contents, const QStringList &groups, const QString &tag, qsizetype groupIndex)
{
    int position = 0;
    const QString inner = WzMathMarkupConverter::elementContent(contents, tag, position);
    if (!inner.isEmpty())
        return inner;
    return groups.value(groupIndex);
}

bool replaceBigOperatorElements(QString &text, const QString &startTag, bool underOver)
{
    return rewriteElements(text, startTag, [underOver](QStringView, const QString &contents) {
        // The operator may already be the word "int", since mathMLToEquationText replaces the
        // entity of the integral sign at the start. Text that matches none of these signs is kept
        // as it stands.
        QString op = baseOperator(contents);
        if (!underOver && op == QString(integralSign))
            op = QStringLiteral("int");
        else if (underOver && op == QString(productSign))
            op = QStringLiteral("product");
        else if (underOver && op == QString(summationSign))
            op = QStringLiteral("sum");
        // A munderover with a summation sign and the groups i=1 and n gives "sum(i=1,n) " where
        // the list separator is a comma.
        const QStringList groups = WzMathMarkupConverter::splitGroups(contents);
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
    const QString value = tag.mid(open + 1, close - open - 1).toString();
    // A lone brace gets the form that the LaTeX route gives an escaped one. A value that is
    // present but empty is returned as empty, not as the fallback.
    if (value == QLatin1String("{"))
        return QStringLiteral("!{");
    if (value == QLatin1String("}"))
        return QStringLiteral("}!");
    return value;
}

bool replaceFencedElements(QString &text)
{
    return rewriteElements(
        text, QStringLiteral("<mfenced"), [](QStringView tag, const QString &contents) {
            // With open="[" and close="]" the contents x give [x]; without attributes they give
            // (x). The contents are not split, so group marks inside survive for the later steps.
            const QString result = attributeValue(tag, QLatin1String("open"), QStringLiteral("("))
                + contents + attributeValue(tag, QLatin1String("close"), QStringLiteral(")"));
            qCDebug(markupLog) << "Fenced" << contents << result;
            return result;
        });
}

// Removes every comment, the last first, so a comment that only forms once a later one is
// gone is removed too. An opener without its "-->" is removed alone.
bool removeComments(QString &text)
{
    const QString opener = QStringLiteral("<!--");
    const QString closer = QStringLiteral("-->");
    return rewriteFromEnd(text, opener, [&](const QString &buffer, qsizetype start) {
        // The search starts behind the opener, so the opener's own dashes cannot be taken as part
        // of "-->".
        const qsizetype from = start + opener.size();
        const qsizetype close = buffer.indexOf(closer, from);
        Rewrite step;
        step.end = close < 0 ? from : close + closer.size();
        step.scanned = (close < 0 ? buffer.size() : step.end) - start;
        return step;
    });
}

} // namespace

bool WzMathMarkupConverter::isLatex(const QString &text)
{
    // This return also keeps the ratios below from dividing by zero.
    if (text.isEmpty())
        return false;
    if (text.contains(QLatin1String("\\begin{")) || text.contains(QLatin1String("\\)")))
        return true;
    if (text.front() == QLatin1Char('$') && text.back() == QLatin1Char('$'))
        return true;
    if (text.contains(QLatin1String("latex"), Qt::CaseInsensitive))
        return true;
    static const char *const commands[] = {
        "\\sqrt",
        "\\frac",
        "\\dfrac",
        "\\circ",
        "\\text",
        "\\pm",
        "\\sum",
        "\\implies",
        "\\lim",
        "\\to",
        "\\int",
        "\\times",
        "\\underline",
        "\\Leftarrow",
        "\\Rightarrow",
        "\\Leftrightarrow",
        "\\overrightarrow",
        "\\overleftarrow",
        "\\overleftrightarrow",
        "\\overbrace",
        "\\underbrace",
    };
    for (const char *command : commands) {
        if (text.contains(QLatin1String(command), Qt::CaseInsensitive))
            return true;
    }
    const double length = double(text.size());
    // "\pi" has one backslash in three characters, about 0.33, and so counts as LaTeX without
    // being in the list.
    if (double(text.count(QLatin1Char('\\'))) / length > 0.1)
        return true;
    // In "x_{1}" two of the five characters are braces, 0.4, which is enough.
    const double braces = double(text.count(QLatin1Char('{')) + text.count(QLatin1Char('}')));
    return braces / length > 0.3;
}

bool WzMathMarkupConverter::isMathML(const QString &text)
{
    // Both tests respect case. A closing tag with a prefix, as in "</mml:math>", fails the second
    // and depends on "MathML" occurring elsewhere, as it does in the standard namespace name.
    return text.contains(QLatin1String("MathML")) || text.contains(QLatin1String("</math>"));
}

QString WzMathMarkupConverter::latexToEquationText(const QString &input)
{
    // A text that is too long is handed back as it came, like one whose commands need too much
    // work; mathMLToEquationText answers both with an empty text.
    if (input.size() > maxMarkupLength)
        return input;
    QString s = input;

    s.remove(QLatin1String("\\begin{equation}"));
    s.remove(QLatin1String("\\end{equation}"));
    s.remove(QLatin1String("\\displaystyle"));
    s.replace(QLatin1String("&="), QLatin1String("="));
    for (const EnvironmentRow &row : latexEnvironments) {
        const QString begin
            = QLatin1String("\\begin{") + QLatin1String(row.name) + QLatin1Char('}');
        const QString end = QLatin1String("\\end{") + QLatin1String(row.name) + QLatin1Char('}');
        // The forms with a line break or a blank are tried before the bare tag, so that one such
        // character after the tag goes with it.
        for (const char *follower : {"\n", " ", ""}) {
            s.replace(begin + QLatin1String(follower), QLatin1String(row.begin));
            s.replace(end + QLatin1String(follower), QLatin1String(row.end));
        }
    }
    // Escaped braces have to be parked before plain ones become group marks, or the brace of "\{"
    // would open a group.
    s.replace(QLatin1String("\\{"), QString(parkedOpenBrace));
    s.replace(QLatin1String("\\ "), QLatin1String("\\"));
    s.replace(QLatin1String("\\}"), QString(parkedCloseBrace));
    s.replace(QLatin1Char('{'), groupOpen);
    s.replace(QLatin1Char('}'), groupClose);

    // Commands go before symbols, because the symbol \in would otherwise be found inside \int.
    for (const LatexCommandRow &row : latexCommands) {
        if (!replaceLatexCommand(s, QLatin1String(row.command), QLatin1String(row.extra),
                row.handler, row.maxArguments)) {
            qCDebug(markupLog) << "LaTeX left unconverted: too much work for its length";
            return input;
        }
    }

    s = latexSymbolsToEquationText(s);

    // Done after the symbols, so that "x_pi", which becomes "x\pi", is not read as a command. The
    // word for \neg contains an underscore that must stay, so it is written only after this step.
    s.replace(QLatin1Char('_'), QLatin1Char('\\'));
    s.replace(QLatin1String("\\neg"), QLatin1String(" _not"));
    s.remove(groupOpen);
    s.remove(groupClose);
    s.replace(parkedOpenBrace, QLatin1String("!{"));
    s.replace(parkedCloseBrace, QLatin1String("}!"));
    qCDebug(markupLog) << s;
    s.remove(QLatin1Char('\n'));
    // Typed blanks become U+2008 first, and only then does "~" become a plain blank, which keeps
    // the two apart. In the other order both would end as U+2008.
    s.replace(QLatin1Char(' '), punctuationSpace);
    s.replace(QLatin1Char('~'), QLatin1Char(' '));
    // These two words contain "~" and so come after the tilde has been replaced, or they would
    // turn into blanks.
    s.replace(QLatin1String("\\approx"), QLatin1String("~~"));
    s.replace(QLatin1String("\\cong"), QLatin1String("~="));
    qCDebug(markupLog) << s;
    return s;
}

bool WzMathMarkupConverter::replaceLatexCommand(QString &text, const QString &command,
    const QString &extra, LatexHandler handler, int maxArguments)
{
    if (!handler)
        return true;
    QList<WzLatexArgument> arguments;
    return rewriteFromEnd(text, command, [&](const QString &buffer, qsizetype start) {
        Rewrite step;
        // Inner commands are done first: \frac{\frac{a}{b}}{c} is first \frac{(a)/(b)}{c} and then
        // ((a)/(b))/(c). The argument list is shared by the steps, as readArguments clears it each
        // time.
        step.end = readArguments(
            arguments, buffer, int(start + command.size()), maxArguments, step.scanned);
        step.replacement = handler(arguments, command, extra);
        return step;
    });
}

int WzMathMarkupConverter::readLatexArguments(
    QList<WzLatexArgument> &arguments, const QString &text, int position, int maxArguments)
{
    qsizetype scanned = 0;
    // The text must already hold group marks in place of braces; a plain "{" ends the list. The
    // result is the position where reading stopped, or position itself when it is negative or no
    // argument is allowed.
    return readArguments(arguments, text, position, maxArguments, scanned);
}

QString WzMathMarkupConverter::latexSymbolsToEquationText(const QString &text)
{
    QString s = text;
    for (const SymbolRow &row : latexSymbols)
        s.replace(QString::fromUtf16(row.latex), QString::fromUtf16(row.word));
    return s;
}

QString WzMathMarkupConverter::mathMLToEquationText(const QString &input)
{
    if (input.size() > maxMarkupLength)
        return {};
    qCDebug(markupLog) << input;
    QString s = input;
    // Comments go first, since tags inside them would otherwise be taken for elements.
    if (!removeComments(s))
        return {};
    qCDebug(markupLog) << s;
    s.remove(QLatin1String("mml:"));
    s.replace(QLatin1String("&#x222B;"), QLatin1String("int"));
    s.replace(QLatin1String("&#x221E;"), QLatin1String("inf"));
    s.replace(QLatin1String("<mrow>"), QString(groupOpen));
    s.replace(QLatin1String("</mrow>"), QString(groupClose));
    s.replace(QLatin1String("<mtext>"), QString(textOpen));
    // Cell and row borders have to be replaced before the single tags are removed, or they would
    // be lost: a table with the rows a, b and c, d becomes "a&&b\\c&&d".
    s.replace(QLatin1String("</mtd><mtd>"), QLatin1String("&&"));
    s.replace(QLatin1String("</mtr><mtr>"), QLatin1String("\\\\"));
    for (const char *tag : {"<mtd>", "</mtd>", "<mtr>", "</mtr>"})
        s.remove(QLatin1String(tag));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\t'));
    // A table in square brackets has to come before the plain one, whose replacement would remove
    // the tag this looks for.
    s.replace(QLatin1String("[<mtable>"), QLatin1String("matrix("));
    s.replace(QLatin1String("</mtable>]"), QLatin1String(")"));
    s.replace(QLatin1String("<mtable>"), QLatin1String("grid("));
    s.replace(QLatin1String("</mtable>"), QLatin1String(")"));
    s.replace(QLatin1String("</mtext>"), QString(textClose));
    s.replace(noBreakSpace, QLatin1Char(' '));

    int position = 0;
    s = elementContent(s, QStringLiteral("<math"), position);
    qCDebug(markupLog) << s;
    if (s.isEmpty())
        return {};

    // Opening and closing tag map one to one onto "sr(" and ")", so nested roots need no handler.
    s.replace(QLatin1String("<msqrt>"), QLatin1String("sr("));
    s.replace(QLatin1String("</msqrt>"), QLatin1String(")"));
    // These two go before msub, msup and munder, because "<msub" also matches the start of
    // "<msubsup" and "<munder" that of "<munderover".
    if (!replaceBigOperatorElements(s, QStringLiteral("<msubsup"), false)
        || !replaceBigOperatorElements(s, QStringLiteral("<munderover"), true))
        return {};
    if (!replaceElements(s, QStringLiteral("<mfrac"), mfracHandler)
        || !replaceElements(s, QStringLiteral("<mroot"), mrootHandler))
        return {};
    qCDebug(markupLog) << s;
    if (!replaceFencedElements(s))
        return {};
    qCDebug(markupLog) << s;
    if (!replaceElements(s, QStringLiteral("<msup"), msupHandler))
        return {};
    qCDebug(markupLog) << s;
    if (!replaceElements(s, QStringLiteral("<msub"), msubHandler)
        || !replaceElements(s, QStringLiteral("<mover"), moverHandler)
        || !replaceElements(s, QStringLiteral("<munder"), munderHandler)
        || !replaceElements(s, QStringLiteral("<menclose"), mencloseHandler))
        return {};
    // Token elements go last: baseOperator and munderHandler look for their tags, and "<mo" would
    // also match "<mover". Identifiers and operators are mapped to words, while numbers keep their
    // characters.
    if (!replaceTokenElements(s, QStringLiteral("<mi"), true)
        || !replaceTokenElements(s, QStringLiteral("<mn"), false)
        || !replaceTokenElements(s, QStringLiteral("<mo"), true))
        return {};
    s.remove(textOpen);
    s.remove(textClose);
    // A raised ring operator reads "^(`)" by now; the degree mark needs no power, so "x^(`)"
    // becomes "x`".
    s.replace(QLatin1String("^(`)"), QLatin1String("`"));
    s.remove(groupOpen);
    s.remove(groupClose);
    // The entity is decoded after the last search for tags, since a bare "<" could otherwise be
    // taken for the start of one.
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(integralSign, QLatin1String("int"));
    qCDebug(markupLog) << s;
    return s;
}

QString WzMathMarkupConverter::elementContent(
    const QString &text, const QString &startTag, int &position)
{
    if (startTag.isEmpty() || position < 0)
        return {};
    // position is both the start of the search and a result: it stays untouched when no complete
    // start tag is found and otherwise moves behind the element, so repeated calls can walk
    // through a text.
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

QStringList WzMathMarkupConverter::splitGroups(const QString &text)
{
    QStringList groups;
    qsizetype open = text.indexOf(groupOpen);
    int close = open < 0 ? -1 : findMatchingClose(int(open), text, groupOpen, groupClose);
    // Without a closed group the whole text is the single item, so a handler then sees one child.
    if (close < 0)
        return {text};
    while (open >= 0 && close >= 0) {
        groups.append(text.mid(open + 1, close - open - 1));
        const int lastClose = close;
        open = text.indexOf(groupOpen, lastClose + 1);
        close = open < 0 ? -1 : findMatchingClose(int(open), text, groupOpen, groupClose);
        // Text behind the last closed group becomes the last item: a group a followed by a plain c
        // gives a and c. Text in front of or between groups is not returned.
        if (close < 0) {
            if (lastClose + 1 < text.size())
                groups.append(text.mid(lastClose + 1));
            break;
        }
    }
    return groups;
}

bool WzMathMarkupConverter::replaceElements(
    QString &text, const QString &startTag, ElementHandler handler)
{
    if (!handler)
        return true;
    return rewriteElements(text, startTag,
        [handler](QStringView, const QString &contents) { return handler(splitGroups(contents)); });
}

bool WzMathMarkupConverter::replaceTokenElements(
    QString &text, const QString &startTag, bool mapCharacters)
{
    return rewriteElements(text, startTag, [mapCharacters](QStringView, const QString &contents) {
        if (!mapCharacters)
            return contents;
        QString words;
        words.reserve(contents.size());
        for (const QChar c : contents)
            words += unicodeToEquationWord(c);
        return words;
    });
}

QString WzMathMarkupConverter::unicodeToEquationWord(QChar character)
{
    const char16_t code = character.unicode();
    if (code <= 0x7F)
        return QString(character);
    qCDebug(markupLog) << character << int(code);
    // The search gives the first row that is not below the character; that may be a larger one or
    // the end of the table, so both are checked before the row is used.
    const auto row = std::lower_bound(std::cbegin(characterWords), std::cend(characterWords), code,
        [](const CharacterRow &r, char16_t c) { return r.character < c; });
    if (row != std::cend(characterWords) && row->character == code)
        return QString::fromUtf16(row->word);
    // A character without a row stays as it is, which also passes the two halves of a surrogate
    // pair through unchanged.
    return QString(character);
}
