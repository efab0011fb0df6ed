// Keyed text as documents, library records, the clipboard and SVG data strings carry it: split
// into entries, parsed by an archive with and without unknown keys, written in every mode, and
// read into a record of every value form, nested record included. Whatever a record was read
// from, the text it writes must read back into a fresh record that writes the same text again.
#include "FuzzSetup.h"
#include "WzFileBase.h"
#include "WzKeyedArchive.h"
#include "WzPen.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

class ValueRecord : public WzFileBase
{
public:
    ValueRecord() { setName(QStringLiteral("Probe")); }
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override
    {
        archive.exchangeBool(QStringLiteral("flag"), flag, mode);
        archive.exchangeInt(QStringLiteral("count"), count, mode);
        archive.exchangeInt64(QStringLiteral("stamp"), stamp, mode);
        archive.exchangeDouble(QStringLiteral("ratio"), ratio, mode);
        archive.exchangeString(QStringLiteral("text"), text, mode);
        archive.exchangeChar(QStringLiteral("mark"), mark, mode);
        archive.exchangeColor(QStringLiteral("colour"), colour, mode);
        archive.exchangeString(QStringLiteral("~tail"), tail, mode);
        archive.exchangePen(QStringLiteral("pen"), pen, mode);
        archive.exchangeFont(QStringLiteral("font"), font, mode);
    }
    bool flag = true;
    int count = 7;
    qint64 stamp = 1700000000;
    double ratio = 2.5;
    QString text = QStringLiteral("hello");
    QChar mark = QLatin1Char('x');
    QColor colour = QColor(10, 20, 30, 40);
    QString tail = QStringLiteral("end");
    WzPen pen;
    QFont font = QFont(QStringLiteral("Arial"), 10);
};

class OuterRecord : public WzFileBase
{
public:
    OuterRecord() { setName(QStringLiteral("Outer")); }
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override
    {
        archive.exchangeString(QStringLiteral("title"), title, mode);
        QString innerText = inner.toKeyedText(mode);
        archive.exchangeString(QStringLiteral("inner"), innerText, mode);
        if (WzKeyedArchive::isReading(mode))
            inner.fromKeyedText(innerText);
    }
    QString title = QStringLiteral("outer");
    ValueRecord inner;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    WzKeyedArchive::parseEntries(text);
    for (const bool addUnknown : {false, true}) {
        WzKeyedArchive archive(QStringLiteral("Probe"));
        ValueRecord record;
        record.exchange(archive, WzKeyedArchive::Register);
        archive.parse(text, addUnknown);
        record.exchange(archive, WzKeyedArchive::Read);
        for (const WzKeyedArchive::Mode mode : {WzKeyedArchive::WriteVerbose,
                 WzKeyedArchive::WriteCompact, WzKeyedArchive::Read, WzKeyedArchive::Register})
            archive.toText(mode);
    }

    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        OuterRecord first;
        first.fromKeyedText(text);
        const QString written = first.toKeyedText(mode);
        OuterRecord second;
        second.fromKeyedText(written);
        if (second.toKeyedText(mode) != written)
            __builtin_trap();
    }
    return 0;
}
