#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QStringList>

#include <cstring>

// Damaged fonts in Qt's stream form, made from a real font's bytes: only the part under test
// is replaced, so everything around it stays as Qt writes it.

// The font's bytes at `version`.
inline QByteArray streamedFont(const QFont &font, int version)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    out << font;
    return bytes;
}

// A font in the form of Qt 6 (which ends in its list of families) whose list is `families`,
// or, when `count` is not negative, only that count with nothing after it.
inline QByteArray fontWithFamilyList(const QStringList &families, qint64 count = -1)
{
    const QFont font(QStringLiteral("Arial"), 12);
    QByteArray bytes = streamedFont(font, QDataStream::Qt_6_4);
    QByteArray ownList;
    {
        QDataStream out(&ownList, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << font.families();
    }
    if (!bytes.endsWith(ownList))
        return {}; // Qt's form has changed: the callers' checks fail on the empty bytes
    bytes.chop(ownList.size());
    QDataStream out(&bytes, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_4);
    if (count >= 0)
        out << quint32(count);
    else
        out << families;
    return bytes;
}

// A font in the stored form (Qt 4.6) with the given family and point size; Qt's writer would
// refuse to write some of these sizes itself.
inline QByteArray storedFont(const QString &family, double pointSize, int pixelSize = -1)
{
    QByteArray bytes = streamedFont(QFont(QStringLiteral("Arial"), 12), QDataStream::Qt_4_6);
    QByteArray head;
    {
        QDataStream out(&head, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << QStringLiteral("Arial");
    }
    QByteArray replaced;
    QDataStream out(&replaced, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << family << pointSize << qint32(pixelSize);
    return replaced + bytes.mid(head.size() + 8 + 4);
}
