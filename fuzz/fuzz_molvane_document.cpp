// Molvane's ".wzm" documents from outside: the same bytes are read by the document reader alone
// (all three forms) and through the window, which must refuse what it cannot read and keep the
// open document as it was: a damaged file never replaces it with a half-read one.
#include "FuzzSetup.h"
#include "MolvaneCollection.h"
#include "MolvaneDocumentStream.h"
#include "MolvaneWindow.h"
#include "ProcessExit.h"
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

MolvaneWindow *window = nullptr;
QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    startFuzzApplication<QApplication>(argc, argv, FuzzApplicationLife::OutlivesExit);
    // The window lives until the process ends and is never destroyed: widgets torn down by the
    // exit handlers would outlive parts of Qt they still use.
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
    setProcessExit([](int) {});
    UserNotifier quiet;
    quiet.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Ok; };
    setUserNotifier(quiet);
    folder = &home;
    window = new MolvaneWindow;
    window->setCommandArguments({QStringLiteral("molvane")});
    window->initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MolvaneDocumentContents contents;
    readMolvaneDocument(buffer, contents, WzMOptions(), 1.5);

    for (const char *suffix : {".wzm", ".wzmx"}) {
        const QString path = QDir(folder->path()).filePath(QStringLiteral("input") + suffix);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
        file.close();
        WzGraphicCollection *collection = window->collection();
        const QList<WzGraphicBase *> before = collection->graphics();
        const int target = window->outputTarget();
        QByteArray windowData;
        if (!window->readDocument(path, collection, &windowData)
            && (collection->graphics() != before || window->outputTarget() != target))
            __builtin_trap();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
