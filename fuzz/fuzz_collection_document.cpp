// A collection document (or recovery file) from outside, read through the shell's test product.
// A refused document leaves the open collection exactly as it was; an accepted one is written
// again and reads back to the same bytes.
#include "TestCollection.h"

#include "CollectionDocument.h"
#include "FuzzSetup.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

// Made once before the first input, so that the font set up it causes (which fontconfig keeps
// until exit) is not taken for a leak of that input.
TestCollection *collection = nullptr;

bool read(const QByteArray &bytes, CollectionDocumentWindow &window)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readCollectionDocumentFrom(buffer, *collection, &window);
}

QByteArray written(const CollectionDocumentWindow &window)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCollectionDocumentTo(buffer, *collection, false, window);
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QApplication>(argc, argv);
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
    static TestCollection theCollection;
    collection = &theCollection;
    collection->addCaption(QStringLiteral("warm"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<WzGraphicBase *> before = collection->graphics();
    CollectionDocumentWindow window;
    if (!read(bytes, window)) {
        if (collection->graphics() != before)
            __builtin_trap();
        return 0;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QByteArray first = written(window);
    CollectionDocumentWindow again;
    if (!read(first, again) || written(again) != first)
        __builtin_trap();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
