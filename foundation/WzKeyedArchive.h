#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

class WzPen;

// The key/value store behind WzFileBase: one archive serves one write or one read of a record.
// Its text is a stored format (documents, library records, clipboard and SVG data strings):
//   <|Name=<|key=value|>...|>      written verbose with full keys, one entry per line, or
//   <|Rec=<|A=value|>...|>         written compact with short keys.
// Values are not escaped; a value that is itself keyed text is found again by bracket depth.
class WzKeyedArchive
{
public:
    enum Mode
    {
        WriteVerbose = 0,
        WriteCompact = 1,
        Read = 3,
        // Stores every field's current text and gives it the short key a write would give it,
        // so that a following parse can match short keys.
        Register = 4,
    };

    explicit WzKeyedArchive(const QString &name);

    static bool isReading(Mode mode) { return mode == Read; }

    // In Read mode a field whose key the archive holds is set from its text; in every other
    // case the field's current text is stored under the key with the next short key.
    void exchangeInt(const QString &key, int &value, Mode mode);
    void exchangeInt64(const QString &key, qint64 &value, Mode mode);
    void exchangeDouble(const QString &key, double &value, Mode mode);
    void exchangeString(const QString &key, QString &value, Mode mode);
    void exchangeBool(const QString &key, bool &value, Mode mode);
    void exchangeChar(const QString &key, QChar &value, Mode mode);
    void exchangeColor(const QString &key, QColor &value, Mode mode);
    void exchangeFont(const QString &key, QFont &value, Mode mode);
    void exchangePen(const QString &key, WzPen &value, Mode mode);

    // The text of the archive; only WriteVerbose and WriteCompact list the entries, any other
    // mode gives the bare frame.
    QString toText(Mode mode);
    // Takes the value texts of a keyed text of either form; keys no field asks for are added
    // when addUnknown is set, so they are kept but ignored.
    void parse(const QString &text, bool addUnknown);

    // A key beginning "~" is its own short key; every other key takes the next one of
    // A..9, AA..99, AAA...
    QString shortKeyFor(const QString &key);
    // Splits keyed text into its top-level entries by bracket depth. Text outside brackets
    // lands under "ut" + its piece number, bracketed text without "=" under "Error".
    static QMap<QString, QString> parseEntries(const QString &text);
    // "red, green, blue, alpha"; the empty text for an invalid colour.
    static QString colorToText(const QColor &color);
    // Exactly four parts give a colour; any other text gives an invalid QColor.
    static QColor colorFromText(const QString &text);

    bool contains(const QString &key) const { return m_entries.contains(key); }
    QString valueText(const QString &key) const { return m_entries.value(key).value; }
    QString shortKey(const QString &key) const { return m_entries.value(key).shortKey; }
    QString recordName() const { return m_name; }
    // What a record's reader passes on to its callers. Malformed text degrades field by field,
    // so it stays 0 unless a record refuses what it read; 1 means failure.
    int status() const { return m_status; }
    // A record's reader found a field it must not take (one beyond what it can read safely):
    // the whole read fails.
    void refuse() { m_status = 1; }

private:
    struct Entry
    {
        QString value;
        QString shortKey;
    };

    // The stored text of the key when the mode reads and the key is present, else null.
    const QString *textToRead(const QString &key, Mode mode) const;
    void store(const QString &key, const QString &text);

    QMap<QString, Entry> m_entries;
    int m_shortKeyCounter = -1;
    QString m_name;
    int m_status = 0;
};
