// What the end-to-end test of the real program asks of the library, as a small command-line
// program: whether a window capture shows ink in the graphic area, what a saved document holds,
// and the sample document the test and the screenshot open.
//
//   molvane_check ink <capture.png>             prints the dark pixels in the graphic area
//   molvane_check text <document.wzm|.wzmx>     prints each graphic's text, one graphic a line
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
#include <QRect>
#include <QSaveFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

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

// A document saved in the collection form (what Save writes for a document without a name).
int printCollectionText(const QString &path)
{
    MolvaneCollection collection(nullptr);
    QString error;
    if (!readCollectionDocumentFile(path, collection, nullptr, &error)) {
        std::fprintf(stderr, "not read: %s\n", qPrintable(error));
        return 1;
    }
    for (WzGraphicBase *graphic : collection.graphics())
        if (const auto *molvane = qobject_cast<MolvaneWidget *>(graphic))
            printHtmlText(molvane->html());
    return 0;
}

int printText(const QString &path)
{
    if (hasCollectionDocumentSuffix(path))
        return printCollectionText(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 2;
    }
    MolvaneDocumentContents contents;
    const MolvaneReadResult result = readMolvaneDocument(file, contents, WzMOptions(), 1.5);
    if (result != MolvaneReadResult::Read) {
        std::fprintf(stderr, "not read: %d\n", int(result));
        return 1;
    }
    for (const MolvaneGraphicRecord &graphic : contents.graphics)
        printHtmlText(graphic.html);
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
        std::fprintf(stderr, "usage: molvane_check ink|text|sample <file>\n");
        return 2;
    }
    const QString command = arguments.at(1);
    if (command == QLatin1String("ink"))
        return countInk(arguments.at(2));
    if (command == QLatin1String("text"))
        return printText(arguments.at(2));
    if (command == QLatin1String("sample"))
        return writeSample(arguments.at(2));
    return 2;
}
