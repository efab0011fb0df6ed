#pragma once

#include <QDataStream>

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
