#pragma once

#include <QDataStream>

// The version at which every stored stream is written and read: documents, collection streams,
// the clipboard, the graphic library and Office files all hold Qt 4.6's form (version 12), and
// their items have the same bytes in every later version. Its items carry no lists, so no
// count from the stream ever reserves memory inside Qt. Readers of those streams pin it with a
// StreamVersionScope; the records inside them read at whatever version their holder set.
constexpr int storedStreamVersion = QDataStream::Qt_4_6;

// Sets a stream's version for one record and gives the caller's version back afterwards, so
// a record keeps its byte form whatever version its container writes with.
class StreamVersionScope
{
public:
    StreamVersionScope(QDataStream &stream, int version)
        : m_stream(stream)
        , m_saved(stream.version())
    {
        m_stream.setVersion(version);
    }
    ~StreamVersionScope() { m_stream.setVersion(m_saved); }
    StreamVersionScope(const StreamVersionScope &) = delete;
    StreamVersionScope &operator=(const StreamVersionScope &) = delete;

private:
    QDataStream &m_stream;
    int m_saved;
};
