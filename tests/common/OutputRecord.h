#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <functional>
#include <random>

// Regression tests compare the outputs of a path on a seeded corpus with digests recorded before
// the path was made faster. WZ_RECORD_OUTPUTS=1 writes the records anew (only after a deliberate
// change of behaviour).

// A generator whose sequence is the same with every standard library: the distributions of
// <random> are not, so numbers are drawn from the engine directly.
class SeededDraw
{
public:
    explicit SeededDraw(std::uint32_t seed)
        : m_engine(seed)
    {
    }
    int below(int bound) { return int(m_engine() % std::uint32_t(bound)); }

private:
    std::mt19937 m_engine;
};

inline QString outputDigest(const QString &output)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(output.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Compares the digests of `outputs` over `texts` with the record file, or records them. A
// non-empty `header` is the record's first line and names what the outputs depend on beyond the
// code (such as the fonts installed): a record made under another header is skipped, not failed.
// Call it last in a test function: it ends the test with its verdict.
inline void compareWithRecord(const QString &recordFile, const QStringList &texts,
    const std::function<QString(const QString &)> &outputs, const QString &header = QString())
{
    QStringList digests;
    digests.reserve(texts.size() + 1);
    if (!header.isEmpty())
        digests << header;
    for (const QString &text : texts)
        digests << outputDigest(outputs(text));

    QFile file(recordFile);
    if (qEnvironmentVariableIntValue("WZ_RECORD_OUTPUTS") == 1) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(digests.join(QLatin1Char('\n')).toUtf8() + '\n');
        QSKIP("outputs recorded");
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList recorded
        = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!header.isEmpty() && recorded.value(0) != header)
        QSKIP(qPrintable(QStringLiteral("recorded with other fonts: ") + recorded.value(0)));
    QCOMPARE(recorded.size(), digests.size());
    const int offset = header.isEmpty() ? 0 : 1;
    int differing = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (recorded.at(i + offset) == digests.at(i + offset))
            continue;
        if (++differing <= 5)
            qWarning().noquote() << "text" << i << ":" << texts.at(i).left(200) << "\n  gives"
                                 << outputs(texts.at(i)).left(2000);
    }
    QCOMPARE(differing, 0);
}
