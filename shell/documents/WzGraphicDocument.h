#pragma once

#include "WzGraphicMetadata.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// What one program keeps of a graphic besides the fields every graphic has: Molvane's entry
// text, options, mode, zoom and parameters, Lattora's formula, options and structure data. A
// record shares its content with its copies and never changes it: an edit puts new content in
// its place, so a copy taken for a save or an undo step stays as it was.
class WzGraphicContent
{
public:
    virtual ~WzGraphicContent() = default;
};

// A program's content type as a graphic's content, for a payload that is a plain record.
template<class Payload>
class WzGraphicContentOf : public WzGraphicContent
{
public:
    explicit WzGraphicContentOf(Payload value)
        : payload(std::move(value))
    {
    }
    Payload payload;
};

// One graphic of a document: its identity and library fields, its publishing metadata and the
// program's content.
struct WzGraphicRecord
{
    QString id;
    QString tags;
    QString owner;
    QString username;
    QString permissions;
    QString meta;
    QDateTime created;
    WzGraphicMetadata metadata;
    std::shared_ptr<const WzGraphicContent> content;

    // The content as the program's payload, or null when it holds another program's or none.
    template<class Payload>
    const Payload *payload() const
    {
        const auto *typed = dynamic_cast<const WzGraphicContentOf<Payload> *>(content.get());
        return typed ? &typed->payload : nullptr;
    }
};

// The open document without its widgets: the ordered graphic records and which one is current.
// Views (the drawing area, the film strip, the entry bars) read it and edit it through these
// operations, and learn of every change from its signals. Each change of a record gives it a
// new revision, unique within the document, so a view can tell whether what it drew from a
// record is still that record's.
class WzGraphicDocument : public QObject
{
    Q_OBJECT

public:
    explicit WzGraphicDocument(QObject *parent = nullptr);
    ~WzGraphicDocument() override;

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    // The record at a valid index.
    const WzGraphicRecord &record(int index) const;
    quint64 revision(int index) const;
    // -1 for an empty document.
    int currentIndex() const { return m_current; }
    // Null for an empty document.
    const WzGraphicRecord *currentRecord() const;
    // The first index of the record with this id, or -1.
    int indexOfId(const QString &id) const;

    // An index out of range is ignored.
    void setCurrentIndex(int index);
    // Inserts before index (at the end when index is out of range) and returns where the record
    // went; the current record stays current, or the new one becomes it in an empty document.
    int insertRecord(int index, WzGraphicRecord record);
    int appendRecord(WzGraphicRecord record);
    // The current index follows its record; removing the current record makes the one that
    // took its place current, or the new last one.
    bool removeRecord(int index);
    bool moveRecord(int from, int to);
    // Replaces the record (fields and content) at a valid index.
    bool setRecord(int index, WzGraphicRecord record);
    bool setContent(int index, std::shared_ptr<const WzGraphicContent> content);
    // The swap at the end of a read: the whole list at once, then the current index (clamped,
    // -1 only when the list is empty).
    void replaceRecords(std::vector<WzGraphicRecord> records, int current);
    void clear();

signals:
    // A record's fields or content changed in place.
    void recordChanged(int index);
    // Records were inserted, removed, moved or all replaced: indexes may name other records.
    void recordsReset();
    void currentChanged(int index);
    // After each of the above: the document differs from what it was.
    void changed();

private:
    struct Entry
    {
        WzGraphicRecord record;
        quint64 revision = 0;
    };
    quint64 nextRevision() { return ++m_lastRevision; }
    // recordsReset, then currentChanged when the current index or record is another, then
    // changed.
    void announceReset(bool currentIsAnother);

    std::vector<Entry> m_entries;
    int m_current = -1;
    quint64 m_lastRevision = 0;
};
