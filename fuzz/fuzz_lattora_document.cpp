// Lattora's own documents from outside: the same bytes are read by the document reader alone
// (all three forms, from a buffer) and as files into a collection, under the ".wzl" suffix and
// under the collection document's. A refused file must leave the open collection as it was; an
// accepted ".wzl" document is written again, and what was written must read back to the same
// bytes.
#include "FuzzSetup.h"
#include "LattoraCollection.h"
#include "LattoraDocumentFile.h"
#include "LattoraDocumentStream.h"
#include "LattoraWidget.h"
#include "ProcessValues.h"
#include "UserNotifier.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

LattoraCollection *collection = nullptr;
QTemporaryDir *folder = nullptr;

QString pathOf(const QString &name)
{
    return QDir(folder->path()).filePath(name);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList formulas()
{
    QStringList list;
    for (WzGraphicBase *graphic : collection->graphics())
        list << static_cast<LattoraWidget *>(graphic)->raw();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    startFuzzApplication<QApplication>(argc, argv, FuzzApplicationLife::OutlivesExit);
    // The collection lives until the process ends and is never destroyed: widgets torn down by
    // the exit handlers would outlive parts of Qt they still use.
    setRunningProduct(lattoraProductIndex);
    setScreenDpi(96);
    UserNotifier quiet;
    quiet.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Ok; };
    quiet.beep = [] {};
    setUserNotifier(quiet);
    folder = &home;
    collection = new LattoraCollection;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LattoraDocumentContents contents;
    readLattoraDocument(buffer, contents, WzLOptions());

    for (const char *suffix : {".wzl", ".wzlx"}) {
        const QString path = pathOf(QStringLiteral("input") + suffix);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
        file.close();
        const QList<WzGraphicBase *> before = collection->graphics();
        const QStringList formulasBefore = formulas();
        LattoraDocumentWindow window;
        window.connectedFile = QStringLiteral("kept");
        const LattoraReadResult result
            = readLattoraDocumentFile(path, *collection, &window, nullptr);
        if (result != LattoraReadResult::Read
            && (collection->graphics() != before || formulas() != formulasBefore
                || window.connectedFile != QLatin1String("kept")))
            __builtin_trap();
        if (result == LattoraReadResult::Read && QByteArray(suffix) == ".wzl") {
            // What was accepted is written again; that writing is a fixed point.
            const QString first = pathOf(QStringLiteral("first.wzl"));
            const QString second = pathOf(QStringLiteral("second.wzl"));
            if (!writeLattoraDocumentFile(first, *collection, window, nullptr)
                || readLattoraDocumentFile(first, *collection, &window, nullptr)
                    != LattoraReadResult::Read
                || !writeLattoraDocumentFile(second, *collection, window, nullptr)
                || fileBytes(first) != fileBytes(second))
                __builtin_trap();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
