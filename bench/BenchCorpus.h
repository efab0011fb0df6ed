#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// One column of a file of bench/corpus: tab-separated rows, "#" lines are comments. The same files
// feed bench/compare.js, so both sides time the same texts.
inline QStringList corpusColumn(const char *file, int column)
{
    QFile in(QStringLiteral(WZ_BENCH_CORPUS "/") + QLatin1String(file));
    if (!in.open(QIODevice::ReadOnly))
        qFatal("cannot read the corpus %s", file);
    QStringList lines;
    const QStringList rows = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    for (const QString &row : rows) {
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            continue;
        lines << row.split(QLatin1Char('\t')).value(column);
    }
    return lines;
}
