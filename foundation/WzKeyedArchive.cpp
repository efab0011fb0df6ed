#include "WzKeyedArchive.h"

#include "BoundedStreamReads.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "WzPen.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

const QString shortKeyAlphabet
    = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

const QString openMark = QStringLiteral("<|");
const QString closeMark = QStringLiteral("|>");

// Stands in for a "|" that would end a value's entry early or leave it open.
constexpr QChar brokenBar(0x00A6);
// Stands in for a last "<" that would open a bracket with the entry's own closing "|>".
constexpr QChar singleAngleQuote(0x2039);

// A stored whole number: the reader truncates toward zero. Text that gives no value an int can
// hold (unreadable, NaN, out of range) reads as the smallest int, the value such a text has
// always produced.
int truncatedInt(double number)
{
    return IntegerMaths::truncatedToInt(number, std::numeric_limits<int>::min());
}

// Unreadable and unrepresentable texts both give the undefined marker truncated.
qint64 truncatedInt64(double number)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (number == undefinedNumber || std::isnan(number) || number >= limit || number < -limit)
        return qint64(undefinedNumber);
    return qint64(number);
}

bool beginsAt(const QString &text, qsizetype pos, const QString &mark)
{
    return pos + 1 < text.size() && text[pos] == mark[0] && text[pos + 1] == mark[1];
}

// The value as it can be written unescaped: a value whose brackets would close its entry early
// or leave it open would end the record there or swallow the entries after it (fields that were
// never written). Those brackets are broken; every other value is written as it is. The reader
// drops line feeds: in a nested record they are its layout and stay, any other value loses them
// here, or the record read from the text would write another text.
QString containedValue(const QString &value)
{
    const QString stripped
        = value.contains(QLatin1Char('\n')) ? QString(value).remove(QLatin1Char('\n')) : value;
    if (!stripped.contains(QLatin1Char('<')) && !stripped.contains(QLatin1Char('|')))
        return stripped;
    QString out = stripped;
    const qsizetype n = out.size();
    QList<qsizetype> openers;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar next = i + 1 < n ? out[i + 1] : closeMark[0];
        if (out[i] == openMark[0] && next == openMark[1]) {
            if (i + 1 == n)
                out[i] = singleAngleQuote;
            else
                openers.append(i);
        }
        if (out[i] == closeMark[0] && next == closeMark[1]) {
            if (openers.isEmpty())
                out[i] = brokenBar;
            else
                openers.removeLast();
        }
    }
    for (qsizetype opener : openers)
        out[opener + 1] = brokenBar;
    return out == stripped && stripped.contains(openMark) ? value : out;
}

} // namespace

WzKeyedArchive::WzKeyedArchive(const QString &name)
    : m_name(name)
{
}

const QString *WzKeyedArchive::textToRead(const QString &key, Mode mode) const
{
    if (mode != Read)
        return nullptr;
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : &it->value;
}

void WzKeyedArchive::store(const QString &key, const QString &text)
{
    m_entries.insert(key, Entry {text, shortKeyFor(key)});
}

void WzKeyedArchive::exchangeInt(const QString &key, int &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode))
        value = truncatedInt(textToNumber(*text, true));
    else
        store(key, numberToText(value));
}

void WzKeyedArchive::exchangeInt64(const QString &key, qint64 &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode))
        value = truncatedInt64(textToNumber(*text, true));
    else
        store(key, numberToText(double(value)));
}

void WzKeyedArchive::exchangeDouble(const QString &key, double &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode))
        value = textToNumber(*text, true);
    else
        store(key, numberToDotText(value, -1));
}

void WzKeyedArchive::exchangeString(const QString &key, QString &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode))
        value = *text;
    else
        store(key, value);
}

void WzKeyedArchive::exchangeBool(const QString &key, bool &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode))
        value = *text == QLatin1String("T");
    else
        store(key, value ? QStringLiteral("T") : QStringLiteral("F"));
}

void WzKeyedArchive::exchangeChar(const QString &key, QChar &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode)) {
        if (!text->isEmpty())
            value = text->front();
    } else if (value == openMark[0]) {
        // A lone "<" would open a bracket with the entry's closing "|>". The reader takes only
        // the first character, so one more that opens nothing keeps the "<" itself.
        store(key, QString(value) + QLatin1Char('>'));
    } else {
        store(key, QString(value));
    }
}

void WzKeyedArchive::exchangeColor(const QString &key, QColor &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode)) {
        // An unreadable colour keeps the field, as an unreadable font or pen does; the empty
        // text is how an invalid (unset) colour is written, and reads back as one.
        const QColor color = colorFromText(*text);
        if (color.isValid() || text->isEmpty())
            value = color;
    } else {
        store(key, colorToText(value));
    }
}

void WzKeyedArchive::exchangeFont(const QString &key, QFont &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode)) {
        // A description QFont rejects leaves the field as it was rather than half-changed; so
        // does one without a family or a usable size, which a stream could not hold.
        QFont font = value;
        if (font.fromString(*text) && isWritableFont(font))
            value = font;
    } else {
        store(key, value.toString());
    }
}

void WzKeyedArchive::exchangePen(const QString &key, WzPen &value, Mode mode)
{
    if (const QString *text = textToRead(key, mode))
        value.fromText(*text);
    else
        store(key, value.toText());
}

QString WzKeyedArchive::toText(Mode mode)
{
    if (m_name.isEmpty())
        m_name = QStringLiteral("ERROR");
    if (mode == WriteCompact)
        m_name = QStringLiteral("Rec");
    QString text = openMark + m_name + QLatin1Char('=');
    if (mode == WriteVerbose || mode == WriteCompact) {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            text += openMark;
            text += mode == WriteVerbose ? it.key() : it->shortKey;
            text += QLatin1Char('=');
            text += containedValue(it->value);
            text += closeMark;
            if (mode == WriteVerbose)
                text += QLatin1Char('\n');
        }
    }
    text += closeMark;
    return text;
}

QString WzKeyedArchive::shortKeyFor(const QString &key)
{
    if (key.startsWith(QLatin1Char('~')))
        return key;
    const int n = ++m_shortKeyCounter;
    const auto c = [](int i) { return shortKeyAlphabet[i % 62]; };
    if (n < 62)
        return QString(c(n));
    if (n < 3906)
        return QString(c(n / 62 - 1)) + c(n);
    return QString(c((n - 62) / 3844 - 1)) + c(n / 62 - 1) + c(n);
}

QMap<QString, QString> WzKeyedArchive::parseEntries(const QString &keyedText)
{
    QString text = keyedText;
    text.remove(QLatin1Char('\n'));
    const qsizetype n = text.size();

    // Cut into pieces by bracket depth. Indices into the one text keep this linear in the
    // text's length: every character is looked at a bounded number of times.
    QStringList pieces;
    qsizetype start = 0;
    qsizetype pos = 0;
    bool unterminatedTail = false;
    while (pos < n) {
        if (!beginsAt(text, pos, openMark)) {
            ++pos;
            continue;
        }
        if (pos > start) {
            pieces.append(text.mid(start, pos - start));
            start = pos;
        }
        int depth = 1;
        qsizetype j = pos + 1;
        for (; j < n; ++j) {
            if (beginsAt(text, j, openMark))
                ++depth;
            if (beginsAt(text, j, closeMark) && --depth == 0)
                break;
        }
        if (j >= n) {
            unterminatedTail = true; // the rest becomes the last piece, never an entry
            break;
        }
        pieces.append(text.mid(pos, j + 2 - pos));
        start = pos = j + 2;
    }
    if (start < n)
        pieces.append(text.mid(start));

    QMap<QString, QString> entries;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        // An unterminated tail can still end in "|>"; taken as an entry, its value would hold
        // an unclosed "<|".
        const bool isTail = unterminatedTail && i == pieces.size() - 1;
        if (!isTail && piece.startsWith(openMark) && piece.endsWith(closeMark)) {
            const qsizetype equals = piece.indexOf(QLatin1Char('='));
            if (equals < 0)
                entries.insert(QStringLiteral("Error"), QStringLiteral("Error"));
            else
                entries.insert(piece.mid(2, equals - 2),
                    piece.mid(equals + 1, piece.size() - 2 - (equals + 1)));
        } else {
            entries.insert(QStringLiteral("ut") + numberToText(double(i)), piece);
        }
    }
    return entries;
}

void WzKeyedArchive::parse(const QString &text, bool addUnknown)
{
    QMap<QString, QString> parsed = parseEntries(text);
    if (parsed.size() == 1 && parsed.firstKey() == m_name)
        parsed = parseEntries(parsed.first());
    if (parsed.size() == 1 && parsed.firstKey() == QLatin1String("Rec"))
        parsed = parseEntries(parsed.first());

    // The first entry in key order that carries each short key, looked up once per text
    // rather than searched for every entry.
    QHash<QString, QString> keyOfShortKey;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (!keyOfShortKey.contains(it->shortKey))
            keyOfShortKey.insert(it->shortKey, it.key());

    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it) {
        auto entry = m_entries.find(it.key());
        if (entry == m_entries.end()) {
            const auto owner = keyOfShortKey.constFind(it.key());
            if (owner != keyOfShortKey.cend())
                entry = m_entries.find(*owner);
        }
        if (entry != m_entries.end())
            entry->value = it.value();
        else if (addUnknown)
            m_entries.insert(it.key(), Entry {it.value(), it.key()});
    }
}

QString WzKeyedArchive::colorToText(const QColor &color)
{
    // An unset colour has components too (opaque black), which would read back as a colour.
    if (!color.isValid())
        return QString();
    return numberToText(color.red()) + QStringLiteral(", ") + numberToText(color.green())
        + QStringLiteral(", ") + numberToText(color.blue()) + QStringLiteral(", ")
        + numberToText(color.alpha());
}

QColor WzKeyedArchive::colorFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QColor();
    int components[4];
    for (int i = 0; i < 4; ++i)
        components[i] = truncatedInt(textToNumber(parts[i], true));
    // Components outside 0..255 give an invalid colour, as any other malformed text does.
    const QColor color(components[0], components[1], components[2], components[3]);
    return color.isValid() ? color : QColor();
}
