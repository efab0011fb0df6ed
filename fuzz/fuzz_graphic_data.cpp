// Graphics from outside: the same bytes are read as a collection stream, as a data string and
// as SVG carrying an encoded block. Every reader refuses what it cannot read, leaves the
// collection and the graphic as they were, and never allocates more than the input holds.
#include "TestCollection.h"
#include "TestGraphic.h"

#include "EncodedBlock.h"
#include "FuzzSetup.h"
#include "GraphicDataString.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Made once before the first input, so that the font set up they cause (which fontconfig
// keeps until exit) is not taken for a leak of that input.
TestCollection *collection = nullptr;
TestGraphic *graphic = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QApplication>(argc, argv);
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
    static TestCollection theCollection;
    static TestGraphic theGraphic;
    collection = &theCollection;
    graphic = &theGraphic;
    graphic->setCaption(QStringLiteral("warm"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    QDataStream stream(bytes);
    const QList<WzGraphicBase *> before = collection->graphics();
    if (!collection->readCollection(stream) && collection->graphics() != before)
        __builtin_trap();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    graphic->setCaption(QStringLiteral("kept"));
    if (!graphic->loadDataString(QString::fromLatin1(bytes))
        && graphic->caption() != QStringLiteral("kept"))
        __builtin_trap();

    const QString block = findEncodedPaths(QString::fromUtf8(bytes));
    if (!block.isEmpty()) {
        if (!block.startsWith(QStringLiteral("WzEncoded"))
            || !block.endsWith(QStringLiteral("/WzEncoded")))
            __builtin_trap();
        graphic->loadDataString(encodedBlockDataString(block));
    }
    return 0;
}
