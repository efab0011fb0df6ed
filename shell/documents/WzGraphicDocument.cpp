/*
 * Keeps an ordered list of graphic records with one current index and turns edits into signals.
 * Edits that shift positions end in announceReset, edits in place emit recordChanged, and both
 * finish with changed. Lists and indexes are up to date before a signal goes out, so a slot can
 * read the document at once. The current index is -1 exactly while the list is empty.
 */
#include "WzGraphicDocument.h"

#include <algorithm>

WzGraphicDocument::WzGraphicDocument(QObject *parent)
    : QObject(parent)
{
}

WzGraphicDocument::~WzGraphicDocument() = default;

const WzGraphicRecord &WzGraphicDocument::record(int index) const
{
    // Q_ASSERT is compiled out of release builds, so the caller must check the index. The
    // reference holds only until the list changes.
    Q_ASSERT(isValidIndex(index));
    return m_entries[size_t(index)].record;
}

quint64 WzGraphicDocument::revision(int index) const
{
    // 0 never belongs to a stored record, because nextRevision increments before it returns and so
    // starts at 1.
    return isValidIndex(index) ? m_entries[size_t(index)].revision : 0;
}

const WzGraphicRecord *WzGraphicDocument::currentRecord() const
{
    return isValidIndex(m_current) ? &m_entries[size_t(m_current)].record : nullptr;
}

int WzGraphicDocument::indexOfId(const QString &id) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
        [&id](const Entry &entry) { return entry.record.id == id; });
    return found == m_entries.end() ? -1 : int(found - m_entries.begin());
}

void WzGraphicDocument::setCurrentIndex(int index)
{
    if (!isValidIndex(index) || index == m_current)
        return;
    m_current = index;
    emit currentChanged(m_current);
    emit changed();
}

int WzGraphicDocument::insertRecord(int index, WzGraphicRecord record)
{
    if (!isValidIndex(index))
        index = count();
    m_entries.insert(m_entries.begin() + index, Entry {std::move(record), nextRevision()});
    // The current index moves when the record goes before it; the first record becomes current.
    const bool currentMoves = m_current < 0 || index <= m_current;
    if (m_current < 0)
        m_current = index;
    else if (index <= m_current)
        ++m_current;
    announceReset(currentMoves);
    return index;
}

int WzGraphicDocument::appendRecord(WzGraphicRecord record)
{
    return insertRecord(count(), std::move(record));
}

bool WzGraphicDocument::removeRecord(int index)
{
    if (!isValidIndex(index))
        return false;
    m_entries.erase(m_entries.begin() + index);
    // With A, B, C and current 2, removing 0 makes the current index 1, still C. Removing 2
    // instead leaves two records, so it steps back to 1, now B. Removing the current record can
    // leave the number as it was, yet it names another record, so currentChanged is still due.
    const bool currentMoves = index <= m_current;
    if (index < m_current || m_current >= count())
        --m_current;
    announceReset(currentMoves);
    return true;
}

bool WzGraphicDocument::moveRecord(int from, int to)
{
    if (!isValidIndex(from) || !isValidIndex(to) || from == to)
        return false;
    const int previous = m_current;
    // The entry is taken out whole, so it keeps its revision. As the insert follows the erase, to
    // is the final position: with current 2, moving 0 to 3 shifts the current record to 1.
    Entry moving = std::move(m_entries[size_t(from)]);
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, std::move(moving));
    if (m_current == from)
        m_current = to;
    else if (from < m_current && to >= m_current)
        --m_current;
    else if (from > m_current && to <= m_current)
        ++m_current;
    announceReset(m_current != previous);
    return true;
}

bool WzGraphicDocument::setRecord(int index, WzGraphicRecord record)
{
    if (!isValidIndex(index))
        return false;
    Entry &entry = m_entries[size_t(index)];
    entry.record = std::move(record);
    entry.revision = nextRevision();
    emit recordChanged(index);
    emit changed();
    return true;
}

bool WzGraphicDocument::setContent(int index, std::shared_ptr<const WzGraphicContent> content)
{
    if (!isValidIndex(index))
        return false;
    Entry &entry = m_entries[size_t(index)];
    // Only the pointer is swapped; copies of the record go on holding the former content.
    entry.record.content = std::move(content);
    entry.revision = nextRevision();
    emit recordChanged(index);
    emit changed();
    return true;
}

void WzGraphicDocument::replaceRecords(std::vector<WzGraphicRecord> records, int current)
{
    m_entries.clear();
    m_entries.reserve(records.size());
    // Revisions continue from the last number instead of restarting, so one remembered from the
    // former list cannot match a new record.
    for (WzGraphicRecord &record : records)
        m_entries.push_back(Entry {std::move(record), nextRevision()});
    // The empty case is split off because clamp needs a low bound no higher than the high one.
    // With three records, 7 becomes 2 and -1 becomes 0.
    m_current = isEmpty() ? -1 : std::clamp(current, 0, count() - 1);
    announceReset(true);
}

void WzGraphicDocument::clear()
{
    replaceRecords({}, -1);
}

void WzGraphicDocument::announceReset(bool currentIsAnother)
{
    emit recordsReset();
    if (currentIsAnother)
        emit currentChanged(m_current);
    emit changed();
}
