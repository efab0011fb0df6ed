// What the end-to-end test of the real program asks of the library, as a small command-line
// program: whether a window capture shows ink in the graphic area, what a saved document holds,
// and the sample document the test and the screenshot open.
//
//   molvane_check ink <capture.png>             prints the dark pixels in the graphic area
//   molvane_check text <document.wzm|.wzmx>     prints each graphic's text, one graphic a line
//   molvane_check sizes <document.wzm|.wzmx>    prints each graphic's text sizes in points
//   molvane_check thumbs <capture.png>          prints where the first two thumbnails are
//   molvane_check sample <document.wzm>         writes the sample document

#include "CaptureInk.h"
#include "CollectionDocument.h"
#include "MolvaneCollection.h"
#include "MolvaneDocumentStream.h"
#include "MolvaneWidget.h"
#include "OutputTargets.h"
#include "ProcessValues.h"

#include <QFile>
#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>
#include <set>

namespace {

int countInk(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 2;
    }
    const QRect area = graphicArea(image);
    const int ink = inkIn(image, area);
    std::printf("area %d,%d %dx%d ink %d\n", area.x(), area.y(), area.width(), area.height(), ink);
    return area.isEmpty() ? 1 : 0;
}

// One line of plain text for an entry box's HTML.
void printHtmlText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    std::printf("%s\n",
        qPrintable(document.toPlainText().replace(QLatin1Char('\n'), QLatin1String(" | "))));
}

// The point sizes of the text in an entry box's HTML, smallest first, on one line.
void printHtmlSizes(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    std::set<double> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().isValid() && !fragment.fragment().text().trimmed().isEmpty())
                sizes.insert(fragment.fragment().charFormat().font().pointSizeF());
    QStringList texts;
    for (double size : sizes)
        texts.append(QString::number(size));
    std::printf("%s\n", qPrintable(texts.join(QLatin1Char(' '))));
}

// Each graphic's entry HTML of a saved document, in order; false when it cannot be read.
bool readGraphicHtml(const QString &path, QStringList &htmls)
{
    if (hasCollectionDocumentSuffix(path)) {
        // A document saved in the collection form (what Save writes for a document without a
        // name) or a recovery file.
        MolvaneCollection collection(nullptr);
        QString error;
        if (!readCollectionDocumentFile(path, collection, nullptr, &error)) {
            std::fprintf(stderr, "not read: %s\n", qPrintable(error));
            return false;
        }
        for (WzGraphicBase *graphic : collection.graphics())
            if (const auto *molvane = qobject_cast<MolvaneWidget *>(graphic))
                htmls.append(molvane->html());
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    MolvaneDocumentContents contents;
    const MolvaneReadResult result = readMolvaneDocument(file, contents, WzMOptions(), 1.5);
    if (result != MolvaneReadResult::Read) {
        std::fprintf(stderr, "not read: %d\n", int(result));
        return false;
    }
    for (const MolvaneGraphicRecord &graphic : contents.graphics)
        htmls.append(graphic.html);
    return true;
}

int printGraphics(const QString &path, void (*print)(const QString &))
{
    QStringList htmls;
    if (!readGraphicHtml(path, htmls))
        return 1;
    for (const QString &html : std::as_const(htmls))
        print(html);
    return 0;
}

// The centres of the film strip's first two thumbnails in a capture: the second is painted on
// light blue (220, 220, 255), the first is one thumbnail width to its left.
int printThumbnails(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    QRect second;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(220, 220, 255))
                second |= QRect(x, y, 1, 1);
    if (second.width() < 20 || second.height() < 20)
        return 1;
    const int width = 112;
    const QPoint centre(second.left() + width / 2, second.center().y());
    std::printf("%d %d %d %d\n", centre.x() - width, centre.y(), centre.x(), centre.y());
    return 0;
}

// The entry box's HTML for lines of text at 12 pt and the default view zoom of 1.5.
QString entryHtml(const QStringList &lines)
{
    QTextDocument document;
    document.setDefaultFont(QApplication::font());
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("Times New Roman"), 18));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines.at(i), format);
    }
    return document.toHtml();
}

int writeSample(const QString &path)
{
    const QList<QStringList> graphics {
        {QStringLiteral("2H2(g) + O2(g) => 2H2O(l)"), QStringLiteral("CH4 + 2O2 => CO2 + 2H2O")},
        {QStringLiteral("Fe3+(aq) + 3OH-(aq) => Fe(OH)3(s)")},
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    QDataStream stream(&file);
    stream.setVersion(MolvaneDocument::streamVersion);
    writeMolvaneDocumentHeader(stream, OutputTarget::none, QString());
    writeMolvaneCollectionStart(stream, qint32(graphics.size()));
    for (const QStringList &lines : graphics) {
        WzMOptions options;
        options.Font = QFont(QStringLiteral("Times New Roman"), 12);
        options.FontColor = Qt::black;
        writeMolvaneGraphicRecord(stream, entryHtml(lines), options, 2, 1.0, WzGlobalParameters());
    }
    writeMolvaneCollectionEnd(stream, 0);
    stream << QByteArray() << QByteArray();
    return stream.status() == QDataStream::Ok && file.commit() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    setRunningProduct(molvaneProductIndex);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: molvane_check ink|text|sizes|thumbs|sample <file>\n");
        return 2;
    }
    const QString command = arguments.at(1);
    if (command == QLatin1String("ink"))
        return countInk(arguments.at(2));
    if (command == QLatin1String("text"))
        return printGraphics(arguments.at(2), printHtmlText);
    if (command == QLatin1String("sizes"))
        return printGraphics(arguments.at(2), printHtmlSizes);
    if (command == QLatin1String("thumbs"))
        return printThumbnails(arguments.at(2));
    if (command == QLatin1String("sample"))
        return writeSample(arguments.at(2));
    return 2;
}
