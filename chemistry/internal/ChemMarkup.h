#pragma once

#include "WzMToken.h"

#include <QHash>
#include <QString>

#include <array>
#include <initializer_list>

class WzMOptions;
class WzMTokenList;

// Chemical text written as markup for other programs. The four formats share one list writer:
// each token gives a chunk, a script's chunk wraps the chunk before it (so a charge attaches to
// the letter or digit before it), and a template chunk, a nucleon prefix, is completed with the
// chunk of the token after it. The formats differ only in their role tables: how each display
// role is written.
namespace ChemMarkup {

inline constexpr int roleCount = WzMTokenRole::Quoted + 1;

// The placeholder of a template chunk that the next chunk fills.
QString placeholder();

// How a role's text T is prepared before its template takes it.
enum class TextForm
{
    // Escaped for the format as text.
    Text,
    // Escaped for the format's mathematics (LaTeX's math mode).
    Math,
    // A letter that the Symbol font draws as a Greek one (a, b, g, D, n) written as the format's
    // Greek letter; any other text escaped as text.
    Greek,
    // "n" written as the format's nu; any other text escaped as text.
    Nu,
};

struct Context;
using CustomRole = WzMToken::Chunk (*)(const WzMToken &token, const Context &context);

// How one display role is written: nothing, "open T close", a script "open P middle T close"
// that contains the previous chunk P, or a function of its own (arrows, prefixes and glyphs
// whose markup depends on their texts).
struct RoleMarkup
{
    enum Shape
    {
        Nothing,
        Text,
        Script,
        Custom,
    };
    int role = WzMTokenRole::Hidden;
    Shape shape = Nothing;
    QString open;
    QString middle;
    QString close;
    TextForm form = TextForm::Text;
    CustomRole custom = nullptr;
};

// Rows of a role table.
RoleMarkup textRow(int role, const QString &open, const QString &close, TextForm form);
RoleMarkup scriptRow(
    int role, const QString &open, const QString &middle, const QString &close, TextForm form);
RoleMarkup customRow(int role, CustomRole writer);

// A role table: the row of each role at its own index. Roles without a row write nothing.
using RoleTable = std::array<RoleMarkup, roleCount>;
RoleTable roleTable(std::initializer_list<RoleMarkup> rows);

// One markup format.
struct Format
{
    // T escaped for the format; mathMode for TextForm::Math.
    QString (*escape)(const QString &text, bool mathMode) = nullptr;
    // How the format writes the Greek letters of spelled-out symbols, by letter; a letter without
    // an entry is written as itself.
    QHash<QChar, QString> greekNames;
    // What fills a template that no chunk fills (a prefix before a charge or at the end).
    QString emptyBase;
    // Wraps a prepared T into the run that carries its token's font (Word's spans); none
    // leaves it as it is.
    QString (*run)(const QString &text, const WzMToken &token, const Context &context) = nullptr;
    RoleTable roles;
};

// One export: the format, the options and the scale that font sizes are divided by.
struct Context
{
    const Format &format;
    const WzMOptions &options;
    double scale = 1.0;
};

// The token's chunk; previous is the chunk before it, which a script contains.
WzMToken::Chunk writeToken(const Context &context, const WzMToken &token, const QString &previous);
// The list's markup: its tokens' chunks combined, hidden tokens left out.
QString writeList(const Context &context, const WzMTokenList &list);
// The token's T prepared in the given form and wrapped into its run.
QString preparedText(const Context &context, const WzMToken &token, TextForm form);

// The token's text as exported: upper-cased for the role UpperCase.
QString exportText(const WzMToken &token);
// The format's Greek letter for a text of one letter that the Symbol font draws as Greek (a
// spelled-out alpha is left as "a"); empty for any other text.
QString greekLetter(const Format &format, const QString &text);
// The character of an arrow token: the reaction arrow, or the equilibrium arrow of the style
// that the screen draws; none for the style that draws no arrow.
QString arrowCharacter(const WzMToken &token, const WzMOptions &options);
// Markup text: characters that would end or break an element are written as references, and
// characters that XML cannot carry at all become blanks.
QString xmlEscaped(const QString &text);
// Whether the character at i is half of a character outside the basic plane without its other
// half, which no encoding can carry on its own.
bool isLoneSurrogate(const QString &text, qsizetype i);

} // namespace ChemMarkup
