// Streams of the older document forms, read as their readers read them: each step takes one
// byte that picks the next item (a string, a 16- or 32-bit number, eight raw bytes, a flag or a
// search for a record tag), over a buffer that can seek and over a pipe that cannot.
#include "LegacyStream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

class Pipe : public QIODevice
{
public:
    explicit Pipe(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maximum) override
    {
        const qint64 count = std::min(maximum, qint64(m_bytes.size() - m_read));
        std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_read = 0;
};

void readItems(QIODevice &device)
{
    QDataStream stream(&device);
    const QString tags[] = {QStringLiteral("WzMOptions"), QStringLiteral("Graphic")};
    // Every step moves on past its selector byte at least, so the loop ends with the data.
    for (int step = 0; step < 4096 && !device.atEnd(); ++step) {
        const qint64 before = device.pos();
        char selector = 0;
        if (device.read(&selector, 1) != 1)
            break;
        stream.resetStatus();
        switch (quint8(selector) % 7) {
        case 0: {
            QString text;
            readLegacyString(stream, text);
            break;
        }
        case 1: {
            quint16 value = 0;
            readLegacyUInt16(stream, value);
            break;
        }
        case 2: {
            quint32 value = 0;
            readLegacyUInt32(stream, value);
            break;
        }
        case 3: {
            quint64 value = 0;
            readLegacyRaw8(stream, value);
            break;
        }
        case 4: {
            bool value = false;
            readLegacyBool(stream, value);
            break;
        }
        default:
            // A tag found right after the selector puts the stream back onto it.
            if (seekToTagInStream(stream, tags[selector & 1], (selector & 2) != 0)
                && !device.isSequential() && device.pos() <= before)
                device.seek(before + 1);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    readItems(buffer);
    Pipe pipe(bytes);
    readItems(pipe);
    return 0;
}
