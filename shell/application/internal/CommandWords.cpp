/*
 * Turns the program's argument list into a CommandWords record. Flag words are searched for in the
 * whole list, while the kind of start depends on position 1 alone, so "SILENT" in that position
 * sets the flag and is also stored as the first argument with status none.
 */
#include "CommandWords.h"

#include "OleStatus.h"

namespace {

bool hasWord(const QStringList &arguments, const QString &word)
{
    for (const QString &argument : arguments)
        if (argument.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

OleStatus::Code oleStatusOf(const QString &first)
{
    const QString upper = first.toUpper();
    if (upper == QLatin1String("OLENEW"))
        return OleStatus::oleNew;
    if (upper == QLatin1String("OLEEDIT"))
        return OleStatus::oleEdit;
    if (upper == QLatin1String("OLEUPDATE"))
        return OleStatus::oleUpdate;
    return OleStatus::none;
}

} // namespace

CommandWords readCommandWords(const QStringList &arguments)
{
    CommandWords words;
    words.word = hasWord(arguments, QStringLiteral("WORD"));
    words.rurivArur = hasWord(arguments, QStringLiteral("RURIVARUR"));
    words.silent = hasWord(arguments, QStringLiteral("SILENT"));
    words.examMode = hasWord(arguments, QStringLiteral("EXAMMODE"));
    words.noExamMode = hasWord(arguments, QStringLiteral("NOEXAMMODE"));
    // Index 0 is the program path, so at(1) needs a list of at least two.
    if (arguments.size() > 1) {
        words.hasFirst = true;
        words.first = arguments.at(1);
        words.oleStatus = oleStatusOf(words.first);
        words.updateWord
            = words.first.compare(QLatin1String("updateword"), Qt::CaseInsensitive) == 0;
    }
    // Unlike at(), value() gives an empty string past the end of the list, so no size check is
    // needed.
    words.argument2 = arguments.value(2);
    words.argument3 = arguments.value(3);
    return words;
}
