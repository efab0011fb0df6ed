/*
 * Composes the answers as "key:value" text and writes them to a file. The information text is
 * built line by line through line(), which adds the line end, and fractional values and time
 * stamps go through numberToDotText. Writing is a separate step that takes finished text.
 */
#include "OfficeAnswerText.h"

#include "NumberText.h"
#include "ShellLogging.h"

#include <QFile>

namespace {

constexpr int timestampDecimals = 10;

QString number(double value)
{
    return numberToDotText(value, -1);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString line(const char *key, const QString &value)
{
    return QLatin1String(key) + value + QLatin1Char('\n');
}

} // namespace

QString officeInformationText(const OfficeAnswerInfo &info)
{
    // The product code stands directly before the id, so "wzq" gives a line starting "id:wzq", the
    // form readGraphicId searches for.
    QString text = line("id:", info.productCode + info.graphicId);
    text += line("Inline:", flag(info.inlineGraphic));
    text += line("Lowering:", number(info.lowering));
    text += line("Width:", number(info.widthMm));
    text += line("Height:", number(info.heightMm));
    // readFreshFields likewise reads position keys only for a floating graphic.
    if (!info.inlineGraphic) {
        text += line("Left:", number(info.left));
        text += line("Top:", number(info.top));
        text += line("Wrap:", number(info.wrap));
        text += line("WidthRelative:", number(info.widthRelative));
        text += line("HeightRelative:", number(info.heightRelative));
    }
    if (!info.parametersId.isEmpty())
        text += line("Parameters:", info.parametersId);
    text += line("Timestamp:", numberToDotText(info.timestamp, timestampDecimals));
    text += line("UseSVG:", flag(info.useSvg));
    text += line("AltEmbedData:", flag(info.altEmbed));
    text += line("Hyperlink:", info.hyperlink);
    text += line("Description:", info.description);
    return text;
}

QString reparametizeAnswerText(const QString &parametersId, double timestamp)
{
    return QStringLiteral("id:0\nParameters:") + parametersId + QStringLiteral("\nTimestamp:")
        + numberToDotText(timestamp, timestampDecimals);
}

bool writeAnswerFile(const QString &path, const QString &text)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The steps stop at the first failure. Comparing the byte count catches a partial write, and
    // flushing here brings out errors of buffered data that closing the file would not report.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        qCWarning(wzShell) << "Office answer could not be written:" << path << file.errorString();
    return written;
}
