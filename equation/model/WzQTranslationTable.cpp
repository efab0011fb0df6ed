#include "WzQTranslationTable.h"

#include "NumberText.h"

#include <QStringList>

#include <cmath>
#include <utility>

const WzQTranslation &WzQTranslationTable::entry(int index) const
{
    static const WzQTranslation none;
    if (index < 0 || index >= m_entries.size())
        return none;
    return m_entries.at(index);
}

void WzQTranslationTable::clear()
{
    m_count = 0;
    m_indexed = false;
}

int WzQTranslationTable::findPrefix(QStringView text) const
{
    if (text.isEmpty())
        return -1;
    if (!m_indexed) {
        m_byFirst.clear();
        for (int i = 0; i < m_count; ++i) {
            const QString &word = m_entries.at(i).word;
            if (!word.isEmpty())
                m_byFirst[word.at(0).unicode()].append(i);
        }
        m_indexed = true;
    }
    const auto it = m_byFirst.constFind(text.front().unicode());
    if (it == m_byFirst.constEnd())
        return -1;
    const QChar second = text.size() > 1 ? text.at(1) : QChar();
    for (const int index : it.value()) {
        const QString &word = m_entries.at(index).word;
        // Most words part from the text at their second character.
        if (word.size() > 1 && (text.size() < 2 || word.at(1) != second))
            continue;
        if (text.startsWith(word))
            return index;
    }
    return -1;
}

void WzQTranslationTable::append(const WzQTranslation &translation)
{
    m_indexed = false;
    if (m_entries.size() <= m_count)
        m_entries.resize(m_count + 1);
    m_entries[m_count] = translation;
    if (m_count + 1 < capacity)
        ++m_count;
}

void WzQTranslationTable::sortLongestFirst()
{
    m_indexed = false;
    // An exchange sort whose tie rule (the later entry wins) decides which of two equally long
    // words matches first.
    for (int i = 1; i < m_count; ++i) {
        for (int j = 0; j < i; ++j) {
            if (m_entries.at(i).word.size() >= m_entries.at(j).word.size())
                std::swap(m_entries[i], m_entries[j]);
        }
    }
}

namespace {

constexpr int firstCharacterCode = 1;
constexpr int lastCharacterCode = 65499;
// In a pair list this code stands for the text "//".
constexpr int doubleSlashCode = 9999;

bool isCharacterCode(double value)
{
    return value >= firstCharacterCode && value <= lastCharacterCode;
}

bool consistsOfDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A value of digits naming a character code becomes that character; any other value, also a
// decimal number or a word that the tolerant number reader would accept ("p", "3.14"), stays
// text: in the last pair too, where reading such a value as a code made a control character.
// Only a pair before the last turns 9999 into "//".
QString pairReplacement(const QString &value, bool lastPair)
{
    const double code = std::trunc(textToNumber(value, true));
    if (code == doubleSlashCode && !lastPair)
        return QStringLiteral("//");
    if (consistsOfDigits(value) && isCharacterCode(code))
        return QString(QChar(static_cast<char16_t>(code)));
    return value;
}

void addPairs(WzQTranslationTable &table, QString list, int kind, QChar separator)
{
    for (;;) {
        const qsizetype first = list.indexOf(separator);
        if (first < 0) {
            table.append({list, QString(), kind});
            return;
        }
        const qsizetype second = list.indexOf(separator, first + 1);
        if (second < 0) {
            table.append({list.left(first), pairReplacement(list.mid(first + 1), true), kind});
            return;
        }
        table.append({list.left(first),
            pairReplacement(list.mid(first + 1, second - first - 1), false), kind});
        list.remove(0, second + 1);
        if (list.isEmpty())
            return;
    }
}

} // namespace

int addTranslations(WzQTranslationTable &table, QString list, int kind, bool pairs, QChar separator)
{
    if (pairs) {
        addPairs(table, std::move(list), kind, separator);
    } else {
        const QStringList words = list.split(separator);
        for (const QString &word : words)
            table.append({word, QString(), kind});
    }
    return table.count() - 1;
}
