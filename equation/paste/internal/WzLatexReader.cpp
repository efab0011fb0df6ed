#include "WzLatexReader.h"

#include "EngineMarkers.h"
#include "EquationLogging.h"
#include "MarkupRewriting.h"
#include "TextFunctions.h"

#include <QSet>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using MarkupRewriting::Rewrite;

constexpr QChar groupOpen(EngineMarker::ValueOpen);
constexpr QChar groupClose(EngineMarker::ValueClose);

bool isLatexLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A LaTeX command name runs to the first character that is not a letter, so "\left" found at the
// start of "\leftrightarrow" is not the command \left. A name that ends in another character
// ("\%", a row that ends in a group marker) ends there.
bool isWholeCommandAt(const QString &text, qsizetype end, QStringView command)
{
    return command.isEmpty() || !isLatexLetter(command.back()) || end >= text.size()
        || !isLatexLetter(text.at(end));
}

// Replaces every whole occurrence of command, from the left, as QString::replace would.
QString replaceCommand(const QString &text, const QString &command, const QString &word)
{
    qsizetype at = text.indexOf(command);
    if (at < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (at >= 0) {
        const qsizetype end = at + command.size();
        if (isWholeCommandAt(text, end, command)) {
            result.append(QStringView(text).mid(copied, at - copied));
            result.append(word);
            copied = end;
            at = text.indexOf(command, end);
        } else {
            at = text.indexOf(command, at + 1);
        }
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

bool isLatexSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
        || c == QLatin1Char('\r');
}

// A row mark (two backslashes) that ends the last row of an environment, right before its
// "\end{", starts no further row: LaTeX sets none, so the grid gets none either.
QString removeTrailingRowMarks(const QString &text)
{
    static const QString endMark = QStringLiteral("\\end{");
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(endMark); at >= 0;
         at = text.indexOf(endMark, at + endMark.size())) {
        qsizetype before = at;
        while (before > copied && isLatexSpace(text.at(before - 1)))
            --before;
        if (before - 2 >= copied && text.at(before - 1) == QLatin1Char('\\')
            && text.at(before - 2) == QLatin1Char('\\')) {
            result.append(QStringView(text).mid(copied, before - 2 - copied));
            copied = at;
        }
    }
    if (copied == 0)
        return text;
    result.append(QStringView(text).mid(copied));
    return result;
}

// Escaped braces are parked and every other brace becomes a group marker. The row mark (two
// backslashes) is read as one mark first, so that it never escapes the brace or space after
// it; the one space right after it goes, as a control space "\ " leaves only its backslash.
QString markBraces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < length ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\\') && next == QLatin1Char('\\')) {
            result.append(QLatin1String("\\\\"));
            ++i;
            if (i + 1 < length && text.at(i + 1) == QLatin1Char(' '))
                ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('{')) {
            result.append(WzLatexReader::parkedOpenBrace);
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('}')) {
            result.append(WzLatexReader::parkedCloseBrace);
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char(' ')) {
            result.append(c);
            ++i;
        } else if (c == QLatin1Char('{')) {
            result.append(groupOpen);
        } else if (c == QLatin1Char('}')) {
            result.append(groupClose);
        } else {
            result.append(c);
        }
    }
    return result;
}

// A single letter or a plain number: the parser reads it whole as an exponent or index when it
// stands bare.
bool isSimpleScript(QStringView content)
{
    if (content.size() == 1 && isLatexLetter(content.front()))
        return true;
    qsizetype digits = 0;
    qsizetype point = -1;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content.at(i);
        if (c.isDigit() && c.unicode() < 0x80)
            ++digits;
        else if (c == QLatin1Char('.') && point < 0 && i > 0)
            point = i;
        else
            return false;
    }
    return digits > 0 && point != content.size() - 1;
}

// Characters that end the parser's run of an exponent or index, so that a bare one before them
// stays the whole exponent. A space does not: the evaluator drops the punctuation spaces that
// spaces become, and the next character then follows the exponent directly.
bool endsScriptRun(QChar c)
{
    static const QString ends = QStringLiteral("+-=<>,;:()[]&|!*/~\"#")
        + WzLatexReader::parkedOpenBrace + WzLatexReader::parkedCloseBrace;
    return ends.contains(c);
}

// Braced exponents and indices ("^{...}", "_{...}") keep their grouping: the parser reads a bare
// exponent as the longest run of numbers and letters after the mark, so 2^{3+1} must not become
// 2^3+1, nor x^{2}y the power x^(2y). A group stays bare only when it is a single letter or a
// plain number and what follows it ends the run; every other one becomes a bracket pair, which
// the parser takes as the exponent and does not draw.
QString settleScriptGroups(const QString &text)
{
    struct Group
    {
        qsizetype open;
        qsizetype close;
    };
    const qsizetype length = text.size();
    std::vector<qsizetype> opens;
    std::vector<Group> scripts;
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c == groupOpen) {
            opens.push_back(i);
        } else if (c == groupClose && !opens.empty()) {
            const qsizetype open = opens.back();
            opens.pop_back();
            if (open > 0
                && (text.at(open - 1) == QLatin1Char('^') || text.at(open - 1) == QLatin1Char('_')))
                scripts.push_back({open, i});
        }
    }
    if (scripts.empty())
        return text;

    std::vector<bool> bracketed(size_t(length), false);
    for (const Group &group : scripts) {
        if (!isSimpleScript(QStringView(text).mid(group.open + 1, group.close - group.open - 1)))
            bracketed[size_t(group.open)] = bracketed[size_t(group.close)] = true;
    }
    for (const Group &group : scripts) {
        if (bracketed[size_t(group.open)])
            continue;
        // The markers that will be removed and the spaces are not there for the evaluator.
        qsizetype next = group.close + 1;
        while (next < length && !bracketed[size_t(next)]
            && (text.at(next) == groupOpen || text.at(next) == groupClose
                || isLatexSpace(text.at(next))))
            ++next;
        if (next < length && !bracketed[size_t(next)] && !endsScriptRun(text.at(next)))
            bracketed[size_t(group.open)] = bracketed[size_t(group.close)] = true;
    }

    QString result = text;
    for (const Group &group : scripts) {
        if (bracketed[size_t(group.open)]) {
            result[group.open] = QLatin1Char('(');
            result[group.close] = QLatin1Char(')');
        }
    }
    return result;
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
    if (!onlyBraced(arguments, 2))
        return {};
    return QLatin1Char('(') + arguments[0].text + QLatin1String(")/(") + arguments[1].text
        + QLatin1Char(')');
}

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
    return word + QLatin1Char('(') + lastArgumentOfKind(arguments, WzLatexArgument::subscript)
        + QLatin1Char(',') + lastArgumentOfKind(arguments, WzLatexArgument::superscript)
        + QLatin1Char(')');
}

QString limitHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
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

struct LatexCommandRow
{
    const char *command;
    WzLatexReader::LatexHandler handler;
    const char *extra;
    int maxArguments;
};

// Order matters: an inner command must be rebuilt before a later command reads it as an
// argument.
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

const EnvironmentRow latexEnvironments[] = {
    {"bmatrix", "matrix(", ")"},
    {"matrix", "gridc(", ")"},
    {"array", "\\beginarray{", "}"},
    {"pmatrix", "(gridc(", "))"},
};

struct SymbolRow
{
    const char16_t *latex;
    const char16_t *word;
};

// Each row matches a whole command name only, so "\\in" leaves "\\inner" alone and an unknown
// command keeps its name for the parser. Braces in a row stand for the group markers that every
// brace has become by then.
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
    // Function names lose their backslash. An inverse written as the power -1 is the inverse
    // function, as the equation text's inverse words (sin-1 shows as sin to the power -1) and the
    // arc functions give it; sin^-1 in equation text would be one over the sine.
    {u"\\sin^{-1}", u"sin-1"},
    {u"\\cos^{-1}", u"cos-1"},
    {u"\\tan^{-1}", u"tan-1"},
    {u"\\sec^{-1}", u"arcsec"},
    {u"\\csc^{-1}", u"arccosec"},
    {u"\\cot^{-1}", u"arccot"},
    {u"\\sin", u"sin"},
    {u"\\cos", u"cos"},
    {u"\\tan", u"tan"},
    {u"\\sec", u"sec"},
    {u"\\csc", u"cosec"},
    {u"\\cot", u"cot"},
    {u"\\arcsin", u"arcsin"},
    {u"\\arccos", u"arccos"},
    {u"\\arctan", u"arctan"},
    {u"\\sinh", u"sinh"},
    {u"\\cosh", u"cosh"},
    {u"\\tanh", u"tanh"},
    {u"\\coth", u"coth"},
    {u"\\ln", u"ln"},
    {u"\\log", u"log"},
    {u"\\exp", u"exp"},
    {u"\\left", u""},
    {u"\\right", u""},
};

// One symbol row as the conversion reads it: braces turned into group markers, and the name of
// the first command in it (the letters after its first backslash, or the one character after a
// backslash that no letter follows), which any text the row matches holds as a whole command.
struct SymbolReplacement
{
    QString latex;
    QString word;
    QString command;
};

// The name of the command whose backslash stands at the position.
QStringView commandNameAt(QStringView text, qsizetype backslash)
{
    qsizetype end = backslash + 1;
    while (end < text.size() && isLatexLetter(text.at(end)))
        ++end;
    if (end == backslash + 1 && end < text.size())
        ++end;
    return text.mid(backslash + 1, end - backslash - 1);
}

const QList<SymbolReplacement> &symbolReplacements()
{
    static const QList<SymbolReplacement> replacements = [] {
        QList<SymbolReplacement> list;
        list.reserve(std::size(latexSymbols));
        for (const SymbolRow &row : latexSymbols) {
            QString latex = QString::fromUtf16(row.latex);
            latex.replace(QLatin1Char('{'), groupOpen);
            latex.replace(QLatin1Char('}'), groupClose);
            const QString command
                = commandNameAt(latex, latex.indexOf(QLatin1Char('\\'))).toString();
            list.append({latex, QString::fromUtf16(row.word), command});
        }
        return list;
    }();
    return replacements;
}

// The names of the commands in the text, so that rows whose command the text does not hold are
// not searched for at all.
QSet<QString> commandNames(const QString &text)
{
    QSet<QString> names;
    for (qsizetype at = text.indexOf(QLatin1Char('\\')); at >= 0;
         at = text.indexOf(QLatin1Char('\\'), at + 1))
        names.insert(commandNameAt(text, at).toString());
    return names;
}

// Commands that only choose a type style: the text of their argument is what the equation keeps.
bool isStyleCommand(QStringView name)
{
    static const QSet<QString> names
        = {QStringLiteral("textbf"), QStringLiteral("textit"), QStringLiteral("textsl"),
            QStringLiteral("textsf"), QStringLiteral("texttt"), QStringLiteral("textup"),
            QStringLiteral("textmd"), QStringLiteral("textnormal"), QStringLiteral("emph"),
            QStringLiteral("mathbf"), QStringLiteral("mathit"), QStringLiteral("mathsf"),
            QStringLiteral("mathtt"), QStringLiteral("mathnormal"), QStringLiteral("mathbb"),
            QStringLiteral("mathcal"), QStringLiteral("mathfrak"), QStringLiteral("mathscr"),
            QStringLiteral("boldsymbol"), QStringLiteral("bm"), QStringLiteral("pmb")};
    return names.contains(name.toString());
}

// A command that no stage knew, before a braced argument: removing the braces later would glue
// its name onto the argument's text ("\textbf{bold}" read as one unknown word). A style command
// is dropped, leaving its argument; any other is kept apart from it by a space.
QString separateUnknownCommands(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size() || !isLatexLetter(text.at(i + 1))) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && isLatexLetter(text.at(end)))
            ++end;
        qsizetype next = end;
        while (next < text.size() && text.at(next) == QLatin1Char(' '))
            ++next;
        const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
        if (next < text.size() && text.at(next) == groupOpen) {
            if (!isStyleCommand(name))
                result.append(QStringView(text).mid(i, end - i)).append(QLatin1Char(' '));
            i = next;
        } else {
            result += QStringView(text).mid(i, end - i);
            i = end;
        }
    }
    return result;
}

struct LatexCommand
{
    QString command;
    QString extra;
    WzLatexReader::LatexHandler handler;
    int maxArguments;
};

const QList<LatexCommand> &latexCommandList()
{
    static const QList<LatexCommand> commands = [] {
        QList<LatexCommand> list;
        for (const LatexCommandRow &row : latexCommands)
            list.append({QLatin1String(row.command), QLatin1String(row.extra), row.handler,
                row.maxArguments});
        return list;
    }();
    return commands;
}

} // namespace

QString WzLatexReader::toEquationText(const QString &input)
{
    QString s = input;

    s.remove(QLatin1String("\\begin{equation}"));
    s.remove(QLatin1String("\\end{equation}"));
    s.remove(QLatin1String("\\displaystyle"));
    // Where the limits are set is layout only; the big operator must still find them.
    s = replaceCommand(s, QStringLiteral("\\limits"), QString());
    s = replaceCommand(s, QStringLiteral("\\nolimits"), QString());
    s.replace(QLatin1String("&="), QLatin1String("="));
    s = removeTrailingRowMarks(s);
    // Every environment row begins with one of these; a text without them has none to replace.
    const bool environments
        = s.contains(QLatin1String("\\begin{")) || s.contains(QLatin1String("\\end{"));
    for (const EnvironmentRow &row : latexEnvironments) {
        if (!environments)
            break;
        const QString begin
            = QLatin1String("\\begin{") + QLatin1String(row.name) + QLatin1Char('}');
        const QString end = QLatin1String("\\end{") + QLatin1String(row.name) + QLatin1Char('}');
        for (const char *follower : {"\n", " ", ""}) {
            s.replace(begin + QLatin1String(follower), QLatin1String(row.begin));
            s.replace(end + QLatin1String(follower), QLatin1String(row.end));
        }
    }
    s = markBraces(s);

    for (const LatexCommand &row : latexCommandList()) {
        // A command the text does not hold leaves it as it is.
        if (!s.contains(row.command))
            continue;
        if (!replaceLatexCommand(s, row.command, row.extra, row.handler, row.maxArguments)) {
            qCDebug(wzEquation) << "LaTeX left unconverted: too much work for its length";
            return input;
        }
    }

    s = latexSymbolsToEquationText(s);
    if (s.contains(QLatin1Char('\\')))
        s = separateUnknownCommands(s);

    s = settleScriptGroups(s);
    s.replace(QLatin1Char('_'), QLatin1Char('\\'));
    s = replaceCommand(s, QStringLiteral("\\neg"), QStringLiteral(" _not"));
    s.remove(groupOpen);
    s.remove(groupClose);
    s.replace(parkedOpenBrace, QLatin1String("!{"));
    s.replace(parkedCloseBrace, QLatin1String("}!"));
    qCDebug(wzEquation) << s;
    s.remove(QLatin1Char('\n'));
    s.replace(QLatin1Char(' '), QChar(EngineMarker::KeptSpace));
    s.replace(QLatin1Char('~'), QLatin1Char(' '));
    s = replaceCommand(s, QStringLiteral("\\approx"), QStringLiteral("~~"));
    s = replaceCommand(s, QStringLiteral("\\cong"), QStringLiteral("~="));
    qCDebug(wzEquation) << s;
    return s;
}

bool WzLatexReader::replaceLatexCommand(QString &text, const QString &command, const QString &extra,
    LatexHandler handler, int maxArguments)
{
    if (!handler)
        return true;
    QList<WzLatexArgument> arguments;
    return MarkupRewriting::rewriteFromEnd(
        text, command, [&](const QString &buffer, qsizetype start) {
            Rewrite step;
            if (!isWholeCommandAt(buffer, start + command.size(), command)) {
                step.kept = true;
                return step;
            }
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

QString WzLatexReader::latexSymbolsToEquationText(const QString &text)
{
    QString s = text;
    QSet<QString> names = commandNames(s);
    for (const SymbolReplacement &row : symbolReplacements()) {
        if (!names.contains(row.command))
            continue;
        QString replaced = replaceCommand(s, row.latex, row.word);
        if (replaced == s)
            continue;
        // A replacement can join the text around it into a command that a later row matches.
        s = std::move(replaced);
        names = commandNames(s);
    }
    return s;
}
