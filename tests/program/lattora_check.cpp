// What the end-to-end test of the real structure program asks of the library, as a small
// command-line program: whether a window capture shows ink in the graphic area, whether two
// captures differ there, what a saved document holds, and the sample document the screenshot
// opens.
//
//   lattora_check ink <capture.png>                 prints the dark pixels in the graphic area
//   lattora_check changed <before.png> <after.png>  prints the pixels of the area that differ
//   lattora_check text <document.wzl|.wzlx>         prints each graphic's formula and rotation
//   lattora_check sample <document.wzl>             writes the sample document

#include "CaptureInk.h"
#include "LattoraCollection.h"
#include "LattoraDocumentFile.h"
#include "LattoraWidget.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QImage>
#include <QRect>

#include <cstdio>

namespace {

QImage capture(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return image;
}

int countInk(const QString &path)
{
    const QImage image = capture(path);
    if (image.isNull())
        return 2;
    const QRect area = graphicArea(image);
    std::printf("area %d,%d %dx%d ink %d\n", area.x(), area.y(), area.width(), area.height(),
        inkIn(image, area));
    return area.isEmpty() ? 1 : 0;
}

int countChanged(const QString &beforePath, const QString &afterPath)
{
    const QImage before = capture(beforePath);
    const QImage after = capture(afterPath);
    if (before.isNull() || after.isNull() || before.size() != after.size())
        return 2;
    const QRect area = graphicArea(before) & graphicArea(after);
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += isInk(before.pixel(x, y)) != isInk(after.pixel(x, y)) ? 1 : 0;
    std::printf("changed %d\n", changed);
    return area.isEmpty() ? 1 : 0;
}

// Either form: what Save writes for a document without a name (the collection form) or the
// program's own ".wzl".
int printText(const QString &path)
{
    LattoraCollection collection;
    const LattoraReadResult result = readLattoraDocumentFile(path, collection, nullptr, nullptr);
    if (result != LattoraReadResult::Read) {
        std::fprintf(stderr, "not read: %d\n", int(result));
        return 1;
    }
    for (WzGraphicBase *base : collection.graphics()) {
        const auto *graphic = static_cast<const LattoraWidget *>(base);
        std::printf(
            "%s | rotation %d\n", qPrintable(graphic->raw()), graphic->structureData().m_rotate[0]);
    }
    return 0;
}

int writeSample(const QString &path)
{
    const QString formulas[] = {QStringLiteral("CO3 2-"), QStringLiteral("H2SO4"),
        QStringLiteral("NH4+"), QStringLiteral("CH3COOH")};
    LattoraCollection collection;
    for (const QString &formula : formulas) {
        auto *graphic = new LattoraWidget(&collection);
        graphic->setRaw(formula);
        graphic->options().fontColor.font = QFont(QStringLiteral("DejaVu Serif"), 16);
        collection.addGraphic(graphic);
    }
    collection.setCurrentIndex(0);
    return writeLattoraDocumentFile(path, collection, LattoraDocumentWindow(), nullptr) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    setRunningProduct(lattoraProductIndex);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(1);
    if (command == QLatin1String("changed") && arguments.size() == 4)
        return countChanged(arguments.at(2), arguments.at(3));
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: lattora_check ink|text|sample <file> | changed <a> <b>\n");
        return 2;
    }
    if (command == QLatin1String("ink"))
        return countInk(arguments.at(2));
    if (command == QLatin1String("text"))
        return printText(arguments.at(2));
    if (command == QLatin1String("sample"))
        return writeSample(arguments.at(2));
    return 2;
}
