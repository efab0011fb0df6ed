/*
 * Turns a token list into markup text, driven by the role table of the format in the context.
 * writeList() asks writeToken() for each visible token's chunk and joins the chunks; writeToken()
 * picks the row by role and either fills in its strings with preparedText() or calls the row's own
 * function, which may come back to writeList() for nested lists. The row builders and roleTable()
 * serve the formats when they set up their tables. No state outlives a call.
 */
#include "ChemMarkup.h"

#include "ChemCharacters.h"
#include "ChemFonts.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <QStringList>

// Writers of template chunks and writeList() must agree on this mark, so both take it from here.
QString ChemMarkup::placeholder()
{
    return QStringLiteral("%!%");
}

ChemMarkup::RoleMarkup ChemMarkup::textRow(
    int role, const QString &open, const QString &close, TextForm form)
{
    // The values follow the declaration order of RoleMarkup's fields; open, middle and close share
    // a type, so swapping them there would still compile but misplace the strings.
    return {role, RoleMarkup::Text, open, QString(), close, form, nullptr};
}

ChemMarkup::RoleMarkup ChemMarkup::scriptRow(
    int role, const QString &open, const QString &middle, const QString &close, TextForm form)
{
    return {role, RoleMarkup::Script, open, middle, close, form, nullptr};
}

ChemMarkup::RoleMarkup ChemMarkup::customRow(int role, CustomRole writer)
{
    // The text form is a filler: writeToken() does not read it for custom rows, whose function
    // prepares its own text.
    return {role, RoleMarkup::Custom, QString(), QString(), QString(), TextForm::Text, writer};
}

ChemMarkup::RoleTable ChemMarkup::roleTable(std::initializer_list<RoleMarkup> rows)
{
    RoleTable table;
    for (int role = 0; role < roleCount; ++role)
        table[role].role = role;
    // Rows are placed by role, so their order is free; a second row for the same role replaces the
    // first, and a role outside the table is dropped.
    for (const RoleMarkup &row : rows) {
        if (row.role >= 0 && row.role < roleCount)
            table[row.role] = row;
    }
    return table;
}

QString ChemMarkup::exportText(const WzMToken &token)
{
    return token.role == WzMTokenRole::UpperCase ? token.text.toUpper() : token.text;
}

QString ChemMarkup::greekLetter(const Format &format, const QString &text)
{
    if (text.size() != 1)
        return QString();
    const QChar greek = ChemFonts::symbolFontGreek(text.at(0));
    // An empty result tells the caller to treat the text as ordinary text, so a Greek letter
    // without a name comes back as itself.
    return greek.isNull() ? QString() : format.greekNames.value(greek, QString(greek));
}

QString ChemMarkup::preparedText(const Context &context, const WzMToken &token, TextForm form)
{
    const Format &format = context.format;
    QString text = exportText(token);
    const bool greek
        = form == TextForm::Greek || (form == TextForm::Nu && text == QLatin1String("n"));
    const QString letter = greek ? greekLetter(format, text) : QString();
    // A Greek name is already markup and skips the escape, which could alter its special
    // characters. The run is added last for the same reason.
    if (!letter.isEmpty())
        text = letter;
    else if (format.escape)
        text = format.escape(text, form == TextForm::Math);
    return format.run ? format.run(text, token, context) : text;
}

WzMToken::Chunk ChemMarkup::writeToken(
    const Context &context, const WzMToken &token, const QString &previous)
{
    if (token.role < 0 || token.role >= roleCount)
        return {QString(), WzMToken::Chunk::Plain};
    const RoleMarkup &row = context.format.roles[token.role];
    switch (row.shape) {
    case RoleMarkup::Text: {
        // Built in one allocation: most tokens are written through this row.
        const QString prepared = preparedText(context, token, row.form);
        QString text;
        text.reserve(row.open.size() + prepared.size() + row.close.size());
        text.append(row.open).append(prepared).append(row.close);
        return {text, WzMToken::Chunk::Plain};
    }
    // previousAt marks the end of the opening string, where the wrapped chunk belongs; writeList()
    // passes an empty previous and splits the chunk there.
    case RoleMarkup::Script:
        return {
            row.open + previous + row.middle + preparedText(context, token, row.form) + row.close,
            WzMToken::Chunk::ContainsPrevious, int(row.open.size())};
    case RoleMarkup::Custom:
        return row.custom(token, context);
    default:
        return {QString(), WzMToken::Chunk::Plain};
    }
}

QString ChemMarkup::writeList(const Context &context, const WzMTokenList &list)
{
    const QString templateMark = placeholder();
    // A chunk that wraps its predecessor (a count or charge) is kept as the text before and
    // after it: what comes after is appended at once, what comes before is inserted where the
    // wrapped chain starts when the chain ends. A long run of counts and charges thus costs
    // linear time, although each wraps all the ones before it.
    QString out;
    qsizetype chainStart = 0;
    QStringList openers;
    QString pendingTemplate;
    bool pending = false;
    auto closeChain = [&] {
        QString opening;
        // The last script wraps all earlier ones, so its opening goes first: openers A then B
        // before a base X give B A X.
        for (auto it = openers.crbegin(); it != openers.crend(); ++it)
            opening += *it;
        out.insert(chainStart, opening);
        openers.clear();
    };
    auto startChunk = [&](const QString &text) {
        closeChain();
        chainStart = out.size();
        out += text;
    };
    // A template that nothing fills (a prefix at the end, or one followed by a chunk that
    // wraps its predecessor) is closed with the format's empty base, so no placeholder leaks out.
    auto closeTemplate = [&] {
        startChunk(QString(pendingTemplate).replace(templateMark, context.format.emptyBase));
        pending = false;
    };

    for (const WzMToken &token : list.tokens) {
        // Skipped before any chunk is made, so a script after a hidden token still wraps the
        // visible chunk before it, and a waiting template keeps waiting.
        if (token.role == WzMTokenRole::Hidden)
            continue;
        WzMToken::Chunk chunk = writeToken(context, token, QString());
        if (pending && chunk.flag == WzMToken::Chunk::ContainsPrevious)
            closeTemplate();
        // The filled text keeps the new chunk's flag. A symbol thus forms one chunk with its
        // prefix, which a later charge wraps whole; a second prefix nests in the first and leaves
        // its own placeholder to be filled.
        if (pending) {
            chunk.text = QString(pendingTemplate).replace(templateMark, chunk.text);
            pending = false;
        }
        switch (chunk.flag) {
        // At the start of a list there is nothing to wrap, and the script is written around an
        // empty base.
        case WzMToken::Chunk::ContainsPrevious:
            openers.append(chunk.text.left(chunk.previousAt));
            out += chunk.text.mid(chunk.previousAt);
            break;
        case WzMToken::Chunk::Template:
            closeChain();
            pendingTemplate = chunk.text;
            pending = true;
            break;
        default:
            startChunk(chunk.text);
            break;
        }
    }
    if (pending)
        closeTemplate();
    // The last chain has only its closing parts in the output until this call inserts its
    // openings.
    closeChain();
    return out;
}

QString ChemMarkup::arrowCharacter(const WzMToken &token, const WzMOptions &options)
{
    if (token.role == WzMTokenRole::ReactionArrow)
        return QString(QChar(ChemCharacter::RightwardsArrow));
    // The style numbers are the ones drawArrow() switches on when painting; a change to one switch
    // has to be made in the other.
    switch (options.EquilibriumArrow) {
    case 0:
        return QString(QChar(ChemCharacter::LeftBarbDownRightBarbUpHarpoon));
    case 1:
        return QString(QChar(ChemCharacter::LeftRightArrow));
    case 2:
        return QString(QChar(ChemCharacter::RightwardsHarpoonOverLeftwardsHarpoon));
    case 3:
        return QString(QChar(ChemCharacter::RightwardsArrowOverLeftwardsArrow));
    default:
        return QString();
    }
}

// The index must lie within the text. A half at either end of the text counts as lone, and the
// bounds are tested before the neighbour is read.
bool ChemMarkup::isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

QString ChemMarkup::xmlEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // One pass over the source keeps the ampersands of new references from being escaped again; a
    // second call on the result would escape them.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '\'':
            result += QStringLiteral("&apos;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default: {
            const ushort u = c.unicode();
            // Tab, line feed and carriage return are the only control characters below 0x20 that
            // are kept; both halves of a complete surrogate pair pass.
            const bool allowed = u == 0x09 || u == 0x0A || u == 0x0D
                || (u >= 0x20 && u < 0xFFFE && !isLoneSurrogate(text, i));
            result += allowed ? c : QLatin1Char(' ');
            break;
        }
        }
    }
    return result;
}
