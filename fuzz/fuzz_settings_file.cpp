// Any bytes as the settings file shared with the Office add-ins: the equation options read its
// group, and each font style its section. A file that is refused leaves the options as they
// were; the options read write keyed text that reads back into the very same text.
#include "WzFontStyle.h"
#include "WzKeyedArchive.h"
#include "WzQOptions.h"

#include "FuzzSetup.h"

#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    // Qt keeps the settings files it has read, and would give an older input again for a file
    // of the same name, size and time: every input has a name of its own.
    static int count = 0;
    const QString path = folder.filePath(QStringLiteral("common-%1.ini").arg(++count));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            __builtin_trap();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    WzQOptions options;
    options.setDefaults(0);
    const WzQOptions before = options;
    if (!options.loadSettingsFile(path, QStringLiteral("Global Equation Options"))
        && !(options == before))
        __builtin_trap();
    const QString written = options.toKeyedText(WzKeyedArchive::WriteCompact);
    WzQOptions again;
    again.fromKeyedText(written);
    if (again.toKeyedText(WzKeyedArchive::WriteCompact) != written)
        __builtin_trap();
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const char *section : {"Style1", "Style2", "Style3", "Style4"}) {
            WzFontStyle style;
            style.load(settings, QString::fromLatin1(section));
        }
    }
    QFile::remove(path);
    return 0;
}
