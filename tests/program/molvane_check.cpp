// What the end-to-end test of the real program asks of the library, as a small command-line
// program: whether a window capture shows ink in the graphic area, what a saved document holds,
// and the sample document the test and the screenshot open.
//
//   molvane_check ink <capture.png>             prints the dark pixels in the graphic area
//   molvane_check text <document.wzm|.wzmx>     prints each graphic's text, one graphic a line
//   molvane_check sizes <document.wzm|.wzmx>    prints each graphic's text sizes in points
//   molvane_check values <document.wzm|.wzmx>   prints each graphic's parameter id and values
//   molvane_check thumbs <capture.png>          prints where the first two thumbnails are
//   molvane_check button <capture.png>          prints where the Regenerate button is
//   molvane_check changed <before.png> <after.png>
//                                               prints the pixels of the graphic area that differ
//   molvane_check sample <document.wzm>         writes the sample document
//   molvane_check parameters <document.wzm>     writes two graphics that share a parameter set

#include "CaptureInk.h"
#include "CollectionDocument.h"
#include "MolvaneCollection.h"
#include "MolvaneDocumentStream.h"
#include "MolvaneWidget.h"
#include "OutputTargets.h"
#include "ProcessValues.h"
#include "WzGlobalParameters.h"

#include <QFile>
#include <QApplication>
#include <QImage>
#include <QList>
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

// What the checks read of one graphic of a saved document.
struct SavedGraphic
{
    QString html;
    // The parameter set's id and current values.
    QString parameters;
};

QString parameterSummary(const WzGlobalParameters &parameters)
{
    return parameters.id + QLatin1Char(' ') + parameters.current;
}

// One line of plain text for an entry box's HTML.
void printHtmlText(const SavedGraphic &graphic)
{
    QTextDocument document;
    document.setHtml(graphic.html);
    std::printf("%s\n",
        qPrintable(document.toPlainText().replace(QLatin1Char('\n'), QLatin1String(" | "))));
}

// The point sizes of the text in an entry box's HTML, smallest first, on one line.
void printHtmlSizes(const SavedGraphic &graphic)
{
    QTextDocument document;
    document.setHtml(graphic.html);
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

// Each graphic of a saved document, in order; false when it cannot be read.
bool readGraphics(const QString &path, QList<SavedGraphic> &graphics)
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
            if (auto *molvane = qobject_cast<MolvaneWidget *>(graphic))
                graphics.append({molvane->html(), parameterSummary(molvane->parameters())});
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
        graphics.append(
            {graphic.html, graphic.parameters ? parameterSummary(*graphic.parameters) : QString()});
    return true;
}

int printGraphics(const QString &path, void (*print)(const SavedGraphic &))
{
    QList<SavedGraphic> graphics;
    if (!readGraphics(path, graphics))
        return 1;
    for (const SavedGraphic &graphic : std::as_const(graphics))
        print(graphic);
    return 0;
}

void printParameters(const SavedGraphic &graphic)
{
    std::printf("%s\n", qPrintable(graphic.parameters));
}

// The centre of the Regenerate button of the parameter bar: the only place of the window drawn
// in its icon's orange (206, 92, 0).
int printRegenerateButton(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    QRect button;
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(206, 92, 0)) {
                button |= QRect(x, y, 1, 1);
                ++pixels;
            }
    if (pixels < 50)
        return 1;
    std::printf("%d %d\n", button.center().x(), button.center().y());
    return 0;
}

// How many pixels of the graphic area differ between two captures of the same window.
int printChangedPixels(const QString &beforePath, const QString &afterPath)
{
    const QImage before = QImage(beforePath).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(afterPath).convertToFormat(QImage::Format_RGB32);
    const QRect area = graphicArea(before) & after.rect();
    if (area.isEmpty())
        return 1;
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    std::printf("%d\n", changed);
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

// A document of the given graphics, each with its lines of text; they all share the parameter
// set when one is given, else each has a new one of its own.
int writeDocument(
    const QString &path, const QList<QStringList> &graphics, const WzGlobalParameters *shared)
{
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
        writeMolvaneGraphicRecord(
            stream, entryHtml(lines), options, 2, 1.0, shared ? *shared : WzGlobalParameters());
    }
    writeMolvaneCollectionEnd(stream, 0);
    stream << QByteArray() << QByteArray();
    return stream.status() == QDataStream::Ok && file.commit() ? 0 : 1;
}

int writeSample(const QString &path)
{
    return writeDocument(path,
        {{QStringLiteral("2H2(g) + O2(g) => 2H2O(l)"), QStringLiteral("CH4 + 2O2 => CO2 + 2H2O")},
            {QStringLiteral("Fe3+(aq) + 3OH-(aq) => Fe(OH)3(s)")}},
        nullptr);
}

// A question and its answer that show the same drawn mass.
int writeParameterDocument(const QString &path)
{
    WzGlobalParameters parameters;
    parameters.setId(QStringLiteral("DP-e2eMass"));
    parameters.loadDefinition(QStringLiteral("$m=range(100,99999)"), QString(), false);
    return writeDocument(path,
        {{QStringLiteral("$m g CaCO3(s) => CaO(s) + CO2(g)")},
            {QStringLiteral("Heating $m g of CaCO3(s) gives CaO(s)")}},
        &parameters);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    setRunningProduct(molvaneProductIndex);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(1);
    if (command == QLatin1String("changed") && arguments.size() == 4)
        return printChangedPixels(arguments.at(2), arguments.at(3));
    if (arguments.size() != 3) {
        std::fprintf(stderr,
            "usage: molvane_check ink|text|sizes|values|thumbs|button|sample|parameters <file>\n"
            "       molvane_check changed <before.png> <after.png>\n");
        return 2;
    }
    if (command == QLatin1String("ink"))
        return countInk(arguments.at(2));
    if (command == QLatin1String("text"))
        return printGraphics(arguments.at(2), printHtmlText);
    if (command == QLatin1String("sizes"))
        return printGraphics(arguments.at(2), printHtmlSizes);
    if (command == QLatin1String("values"))
        return printGraphics(arguments.at(2), printParameters);
    if (command == QLatin1String("thumbs"))
        return printThumbnails(arguments.at(2));
    if (command == QLatin1String("button"))
        return printRegenerateButton(arguments.at(2));
    if (command == QLatin1String("sample"))
        return writeSample(arguments.at(2));
    if (command == QLatin1String("parameters"))
        return writeParameterDocument(arguments.at(2));
    return 2;
}
