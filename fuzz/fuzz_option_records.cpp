// The two option records as documents and the clipboard hand them over: the equation options
// and the chemistry options from keyed text (each read of written text must be a fixed point),
// and the chemistry options and the parameter record from stream bytes, at the stored stream
// version and at Qt's current one. A record read from a stream must write again, as a stream,
// as keyed text and as settings.
#include "WzGlobalParameters.h"
#include "WzKeyedArchive.h"
#include "WzMOptions.h"
#include "WzQOptions.h"

#include "FuzzSetup.h"
#include "ProcessValues.h"
#include "StreamVersionScope.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The equation options are a large record: one written form per input keeps the target quick.
template<typename Record>
void readKeyedText(const QString &text, WzKeyedArchive::Mode mode)
{
    Record first;
    first.fromKeyedText(text);
    const QString written = first.toKeyedText(mode);
    Record second;
    second.fromKeyedText(written);
    if (second.toKeyedText(mode) != written)
        __builtin_trap();
}

template<typename Record>
void writeAgain(const Record &record, int version)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    out << record;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    static QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    setScreenDpi(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    const WzKeyedArchive::Mode mode
        = size % 2 ? WzKeyedArchive::WriteCompact : WzKeyedArchive::WriteVerbose;
    readKeyedText<WzQOptions>(text, mode);
    readKeyedText<WzMOptions>(text, mode);

    for (const int version : {storedStreamVersion, int(QDataStream::Qt_DefaultCompiledVersion)}) {
        QDataStream in(bytes);
        in.setVersion(version);
        WzMOptions options;
        in >> options;
        writeAgain(options, version);
        WzMOptions fromText;
        fromText.fromKeyedText(options.toKeyedText(WzKeyedArchive::WriteCompact));
        if (size % 7 == 0)
            options.save(QStringLiteral("Fuzz"));

        QDataStream parameterStream(bytes);
        parameterStream.setVersion(version);
        WzGlobalParameters parameters;
        parameterStream >> parameters;
        writeAgain(parameters, version);
    }
    return 0;
}
