/*
 * Rewrites LaTeX markup into equation text by passing one working string through a fixed series of
 * replacements. toEquationText first renames environments and turns plain braces into group
 * markers. It then walks latexCommands, where replaceLatexCommand reads the arguments after each
 * command and a handler builds the replacement. The symbol table follows, and a last series
 * settles subscripts, spaces and leftover markers. Each pass relies on what the earlier ones left
 * behind, so their order is part of the conversion. If a command pass reports failure, the caller
 * gets the input back untouched.
 */
#include "WzLatexReader.h"

#include "EngineMarkers.h"
#include "EquationLogging.h"
#include "MarkupRewriting.h"
#include "TextFunctions.h"

#include <QStringView>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using MarkupRewriting::Rewrite;

// Unescaped braces are these markers by the time arguments are read. Escaped ones are parked under
// other characters, so they cannot open or close a group.
constexpr QChar groupOpen(EngineMarker::ValueOpen);
constexpr QChar groupClose(EngineMarker::ValueClose);

// Reads arguments as readLatexArguments does and adds the characters it scanned to scanned.
int readArguments(QList<WzLatexArgument> &arguments, const QString &text, int position,
    int maxArguments, qsizetype &scanned)
{
    // Cleared before the early return as well, because the caller reuses one list and would
    // otherwise hand the previous command's arguments to the handler.
    arguments.clear();
    if (position < 0 || maxArguments <= 0)
        return position;
    const int length = int(text.size());
    int i = position;
    for (;;) {
        // Spaces passed over here count as read even if no argument follows them. Spaces after the
        // last permitted argument stay in the text, since the loop ends before coming back here.
        while (i < length && text.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= length)
            break;
        const QChar c = text.at(i);
        QChar kind;
        // Index of the opening character. For ^{ab} at position 0 it is 1, the close is 4, the
        // text is the two characters from 2, and reading goes on at 5.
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

// Searches from the back, so the later of two arguments of one kind wins. With none of that kind
// the result is a null string, which adds nothing when joined to other text.
QString lastArgumentOfKind(const QList<WzLatexArgument> &arguments, QChar kind)
{
    for (auto it = arguments.crbegin(); it != arguments.crend(); ++it) {
        if (it->kind == kind)
            return it->text;
    }
    return {};
}

// Demands the exact count, so a missing group and a power read in place of a group are both
// refused.
bool onlyBraced(const QList<WzLatexArgument> &arguments, qsizetype count)
{
    return arguments.size() == count
        && std::all_of(arguments.cbegin(), arguments.cend(),
            [](const WzLatexArgument &a) { return a.kind == WzLatexArgument::braced; });
}

// \frac{a+1}{b} becomes (a+1)/(b); the parentheses keep each part whole once the group markers are
// removed. Any other argument list gives a null string.
QString fractionHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    if (!onlyBraced(arguments, 2))
        return {};
    return QLatin1Char('(') + arguments[0].text + QLatin1String(")/(") + arguments[1].text
        + QLatin1Char(')');
}

// \sqrt[3]{x} becomes (3)root(x) and \sqrt{x} becomes sr(x). The optional argument has to come
// first.
QString rootHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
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
    // Limits are picked by kind, so \sum^{n}_{i=1} and \sum_{i=1}^{n} both give sum(i=1,n). The
    // comma is written even when a limit is absent, which keeps the other one in its place:
    // \sum_{i} gives sum(i,).
    return word + QLatin1Char('(') + lastArgumentOfKind(arguments, WzLatexArgument::subscript)
        + QLatin1Char(',') + lastArgumentOfKind(arguments, WzLatexArgument::superscript)
        + QLatin1Char(')');
}

QString limitHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    // \lim_{x} becomes lim(x). Without a braced subscript only the bare word is written.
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
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const WzLatexArgument &argument = arguments[i];
        // Only a group in first place loses its markers: {d}^{2} gives d followed by a power whose
        // group is still marked.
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

// The output word comes from the table row's extra column, so \cancel{x} gives cancel(x), and the
// word stands alone when no argument was read.
QString cancelHandler(
    const QList<WzLatexArgument> &arguments, const QString &, const QString &extra)
{
    if (arguments.size() == 1)
        return extra + QLatin1Char('(') + arguments[0].text + QLatin1Char(')');
    return extra;
}

// Takes the form that the array environment row produces. A body of {cc}a&b has its first group
// closing at 3, so cc goes into opt( ) and the rest starts at 4, giving grid(opt(cc)a&b).
QString arrayHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    if (!onlyBraced(arguments, 1))
        return {};
    const QString &body = arguments[0].text;
    QString options;
    qsizetype bodyStart = 0;
    if (body.startsWith(groupOpen)) {
        const int close = findMatchingClose(0, body, groupOpen, groupClose);
        // An unclosed first group gives a negative index; the whole body then stays as cell text
        // and no options are written.
        if (close > 0) {
            options = QLatin1String("opt(") + body.mid(1, close - 1) + QLatin1Char(')');
            bodyStart = close + 1;
        }
    }
    QString result = QLatin1String("grid(") + options;
    result.append(QStringView(body).mid(bodyStart));
    return result + QLatin1Char(')');
}

// One row of latexCommands: the text to search for, the function that builds its replacement, and
// what that function is given.
struct LatexCommandRow
{
    const char *command;
    WzLatexReader::LatexHandler handler;
    const char *extra;
    // Groups beyond this number stay in the text. \lim takes one, so a power after its subscript
    // is not consumed.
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

// The texts that take the place of an environment's \begin and \end tags. Both halves of a row
// must balance: pmatrix opens two parentheses and closes two.
struct EnvironmentRow
{
    const char *name;
    const char *begin;
    const char *end;
};

// The array row opens a plain brace, which becomes a group marker later, so that the whole body
// reaches arrayHandler as one argument. The names are matched with their braces, so matrix is not
// found inside bmatrix.
const EnvironmentRow latexEnvironments[] = {
    {"bmatrix", "matrix(", ")"},
    {"matrix", "gridc(", ")"},
    {"array", "\\beginarray{", "}"},
    {"pmatrix", "(gridc(", "))"},
};

// A plain, case-sensitive text replacement; \delta and \Delta are separate rows. An empty word
// deletes the command, as for \left and \right.
struct SymbolRow
{
    const char16_t *latex;
    const char16_t *word;
};

// Commands that begin with the same letters are ordered longest first where both have rows.
// Braces in a row stand for the group markers that every brace has become by then.
const SymbolRow latexSymbols[] = {
    {u"^{\\circ}", u"`"},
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
    {u"\\mathbb{C}", u""},
    {u"\\mathbb{Z}", u""},
    {u"\\mathbb{R}", u""},
    {u"\\mathbb{Q}", u""},
    {u"\\mathbb{N}", u""},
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

// The symbol rows as the conversion reads them, braces turned into group markers.
const QList<std::pair<QString, QString>> &symbolReplacements()
{
    // Built on the first call and kept, so the table is converted once and later calls share the
    // list.
    static const QList<std::pair<QString, QString>> replacements = [] {
        QList<std::pair<QString, QString>> list;
        list.reserve(std::size(latexSymbols));
        for (const SymbolRow &row : latexSymbols) {
            QString latex = QString::fromUtf16(row.latex);
            latex.replace(QLatin1Char('{'), groupOpen);
            latex.replace(QLatin1Char('}'), groupClose);
            list.append({latex, QString::fromUtf16(row.word)});
        }
        return list;
    }();
    return replacements;
}

} // namespace

QString WzLatexReader::toEquationText(const QString &input)
{
    QString s = input;

    // These patterns contain plain braces, so they have to be matched before braces become
    // markers.
    s.remove(QLatin1String("\\begin{equation}"));
    s.remove(QLatin1String("\\end{equation}"));
    s.remove(QLatin1String("\\displaystyle"));
    s.replace(QLatin1String("&="), QLatin1String("="));
    for (const EnvironmentRow &row : latexEnvironments) {
        const QString begin
            = QLatin1String("\\begin{") + QLatin1String(row.name) + QLatin1Char('}');
        const QString end = QLatin1String("\\end{") + QLatin1String(row.name) + QLatin1Char('}');
        // The empty follower comes last. Tried first, it would match every tag and leave behind
        // the newline or space that the other two take away with it.
        for (const char *follower : {"\n", " ", ""}) {
            s.replace(begin + QLatin1String(follower), QLatin1String(row.begin));
            s.replace(end + QLatin1String(follower), QLatin1String(row.end));
        }
    }
    // Escaped braces are set aside before the plain ones are converted; otherwise \{ would open a
    // group. They return near the end as !{ and }!.
    s.replace(QLatin1String("\\{"), QString(parkedOpenBrace));
    s.replace(QLatin1String("\\ "), QLatin1String("\\"));
    s.replace(QLatin1String("\\}"), QString(parkedCloseBrace));
    s.replace(QLatin1Char('{'), groupOpen);
    s.replace(QLatin1Char('}'), groupClose);

    for (const LatexCommandRow &row : latexCommands) {
        if (!replaceLatexCommand(s, QLatin1String(row.command), QLatin1String(row.extra),
                row.handler, row.maxArguments)) {
            qCDebug(wzEquation) << "LaTeX left unconverted: too much work for its length";
            // Gives back the input and not s, which by now is partly rewritten and holds markers.
            return input;
        }
    }

    // Runs after the commands so that symbols inside their arguments, now part of the
    // replacements, are converted in the same pass.
    s = latexSymbolsToEquationText(s);

    // Subscripts have been read by the commands and the symbols are done, so a new backslash
    // cannot be mistaken for the start of either.
    s.replace(QLatin1Char('_'), QLatin1Char('\\'));
    // Follows the underscore replacement, which would turn the underscore of _not into a
    // backslash.
    s.replace(QLatin1String("\\neg"), QLatin1String(" _not"));
    s.remove(groupOpen);
    s.remove(groupClose);
    s.replace(parkedOpenBrace, QLatin1String("!{"));
    s.replace(parkedCloseBrace, QLatin1String("}!"));
    qCDebug(wzEquation) << s;
    s.remove(QLatin1Char('\n'));
    // Existing spaces must become KeptSpace before tildes become ordinary spaces, or the two could
    // no longer be told apart.
    s.replace(QLatin1Char(' '), QChar(EngineMarker::KeptSpace));
    s.replace(QLatin1Char('~'), QLatin1Char(' '));
    // The tildes written here and in the next step have to survive, so both come after the tilde
    // replacement.
    s.replace(QLatin1String("\\approx"), QLatin1String("~~"));
    s.replace(QLatin1String("\\cong"), QLatin1String("~="));
    qCDebug(wzEquation) << s;
    return s;
}

// A missing handler counts as success with nothing changed. Otherwise the result is that of
// rewriteFromEnd, and false makes toEquationText give up the conversion.
bool WzLatexReader::replaceLatexCommand(QString &text, const QString &command, const QString &extra,
    LatexHandler handler, int maxArguments)
{
    if (!handler)
        return true;
    QList<WzLatexArgument> arguments;
    return MarkupRewriting::rewriteFromEnd(
        text, command, [&](const QString &buffer, qsizetype start) {
            Rewrite step;
            // Reading starts just behind the command. The end position makes the arguments part of
            // the replaced stretch, and the scanned count reports the work spent on it.
            step.end = readArguments(
                arguments, buffer, int(start + command.size()), maxArguments, step.scanned);
            step.replacement = handler(arguments, command, extra);
            return step;
        });
}

int WzLatexReader::readLatexArguments(
    QList<WzLatexArgument> &arguments, const QString &text, int position, int maxArguments)
{
    qsizetype scanned = 0;
    return readArguments(arguments, text, position, maxArguments, scanned);
}

// Expects braces to be group markers already; rows such as ^{\circ} do not match plain braces.
QString WzLatexReader::latexSymbolsToEquationText(const QString &text)
{
    QString s = text;
    // Each row works on the result of the rows before it, so \leftarrow has to be replaced before
    // the \left row removes its beginning.
    for (const auto &[latex, word] : symbolReplacements())
        s.replace(latex, word);
    return s;
}
