// The main window's commands that write the current graphic or the library to files other than
// documents: image, SVG and TikZ export, printing, the library copy and the Word compression.

#include "WzMainWindow.h"

#include "FileUtilities.h"
#include "Folders.h"
#include "PrinterChooser.h"
#include "UserNotifier.h"
#include "WordFileCompression.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicDatabaseLocal.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace {

// White background for every format but PNG (as the collection's setting says) and SVG.
bool opaqueFor(const QString &format, const WzGraphicCollection &collection)
{
    // The comparisons are case-sensitive, so callers pass the format in upper case: "png" would
    // miss both tests and come out opaque.
    if (format == QLatin1String("SVG"))
        return false;
    if (format == QLatin1String("PNG"))
        return !collection.transparentPNG;
    return true;
}

// The date goes in as yyMMdd, so 7 March 2025 ends the name in "-250307.db"; two copies made on
// one day get the same name.
QString libraryCopyName(const QDate &date)
{
    return QStringLiteral("volqenGraphics-%1.db").arg(date.toString(QStringLiteral("yyMMdd")));
}

} // namespace

// Both fileExport overloads, fileSaveAsSVG and fileSaveAsTikz call this just before they write.
// The current graphic takes its new ID first, so the save that follows runs under that ID and not
// the old one. Without a current graphic the saving and marking steps still run.
void WzMainWindow::prepareExport()
{
    if (WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr)
        graphic->createNewID();
    updateThumbAndSaveToID();
    markModified();
}

// Exports to a name the caller already has, without a dialog. The false result covers an empty
// name, a window without a collection and a failed write alike.
bool WzMainWindow::fileExport(QString fileName)
{
    if (fileName.isEmpty() || !m_collection)
        return false;
    m_documents->rememberDirectory(fileName);
    prepareExport();
    // suffix() takes what follows the last dot, so "plot.v2.svg" gives "SVG". A name without a dot
    // gives an empty format, which counts as opaque and goes on to exportImage.
    const QString format = QFileInfo(fileName).suffix().toUpper();
    if (format == QLatin1String("SVG"))
        return m_collection->writeSvgFile(fileName, true, 0);
    return m_collection->exportImage(
        fileName, format, opaqueFor(format, *m_collection), true, true);
}

// Serves the export actions: the format comes from the data of the QAction that sent the signal.
// Called directly rather than through a signal, sender() is null, the format stays empty and the
// method returns false before any dialog opens.
bool WzMainWindow::fileExport()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    const QString format = action ? action->data().toString().toUpper() : QString();
    if (format.isEmpty() || !m_collection)
        return false;
    QString name = askSaveFileName(
        this, tr("Save as %1").arg(format), m_documents->lastDirectory(), fileDialogFilter(format));
    if (name.isEmpty())
        return false;
    // The dialog has asked about the name as typed; adding the suffix can name another existing
    // file. An empty result means the user keeps that file, and the export stops before the
    // graphic gets a new ID.
    name = saveNameWithSuffix(this, tr("Save as %1").arg(format), name, format.toLower());
    if (name.isEmpty())
        return false;
    m_documents->rememberDirectory(name);
    prepareExport();
    return m_collection->exportImage(name, format, opaqueFor(format, *m_collection), true, false);
}

bool WzMainWindow::fileSaveAsSVG()
{
    QString name = askSaveFileName(this, tr("Save as SVG"),
        m_documents->lastDirectory() + QStringLiteral("/untitled.svg"),
        tr("Scalable Vector Graphics File(*.svg)"));
    if (name.isEmpty() || !m_collection)
        return false;
    // As in fileExport, this must come before prepareExport, so that a refused overwrite leaves
    // the graphic's ID and the modified mark as they were.
    name = saveNameWithSuffix(this, tr("Save as SVG"), name, QStringLiteral("svg"));
    if (name.isEmpty())
        return false;
    prepareExport();
    m_documents->rememberDirectory(name);
    return m_collection->writeSvgFile(name, true, 0);
}

bool WzMainWindow::fileSaveAsTikz()
{
    QString name = askSaveFileName(this, tr("Save as Tikz"),
        m_documents->lastDirectory() + QStringLiteral("/untitled.tikz"), tr("Tikz File(*.tikz)"));
    if (name.isEmpty() || !m_collection)
        return false;
    name = saveNameWithSuffix(this, tr("Save as Tikz"), name, QStringLiteral("tikz"));
    if (name.isEmpty())
        return false;
    prepareExport();
    m_documents->rememberDirectory(name);
    return m_collection->writeTikzFile(name, true);
}

// Renders the current graphic to an image and draws that image on one page. Unlike the exports it
// does not call prepareExport, so printing gives the graphic no new ID and does not mark the
// document modified.
void WzMainWindow::filePrint()
{
    if (!m_collection)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    if (!choosePrinter(this, printer, tr("Print Document")))
        return;
    // The graphic is printed on white, as exported, never on the screen's tinted background.
    int dpi = m_collection->useHighResolution ? m_collection->highExportDpi()
                                              : m_collection->normalExportDpi();
    const std::unique_ptr<QImage> image = m_collection->renderCurrentImage(dpi, true, true);
    QPainter painter;
    // begin() stands last in the condition, so a missing or empty image leaves before a print job
    // is started. The test also keeps zero widths and heights out of the divisions below.
    if (!image || image->isNull() || !painter.begin(&printer))
        return;
    // Device pixels are the unit of printer.resolution() too, so the page size and the natural
    // scale below can be compared directly.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // At its own size on paper, made smaller only when it would not fit the page.
    const double natural = double(printer.resolution()) / std::max(dpi, 1);
    // The smallest factor wins, which keeps the proportions. With a 96 dpi printer and an image of
    // 3000 pixels at 300 dpi, the natural scale is 0.32 and the width 960; on a page 750 wide the
    // factor 0.25 wins instead.
    const double scale
        = std::min({natural, page.width() / image->width(), page.height() / image->height()});
    const QRectF target(page.topLeft(), QSizeF(image->width() * scale, image->height() * scale));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, *image);
    painter.end();
}

void WzMainWindow::fileExportDatabase()
{
    // The file the window's library really uses, which the settings may have named.
    const QString source = m_localDatabase.fileName();
    // Leaves without a message when the library has no file on disk yet.
    if (!QFileInfo::exists(source))
        return;
    const QString folder = askExistingFolder(this, tr("Choose Folder To Export To"),
        QStandardPaths::locate(
            QStandardPaths::DesktopLocation, QString(), QStandardPaths::LocateDirectory));
    if (folder.isEmpty())
        return;
    const QString target = folder + QLatin1Char('/') + libraryCopyName(QDate::currentDate());
    if (WzGraphicDatabaseLocal::exportCopy(source, target)) {
        notifyUser(this,
            {QMessageBox::Information, tr("Export Success"),
                tr("Database successfully exported to ") + target});
    } else {
        notifyUser(this,
            {QMessageBox::Critical, tr("Export Failure"), tr("Database export unsuccessful")});
    }
}

// Writes the compressed document beside the chosen one under a new name, after the user has agreed
// to both paths.
void WzMainWindow::fileCompressWordFile()
{
    const QString name = askOpenFileName(
        this, tr("Select Word File (docx only)"), QString(), tr("Word Document Files (*.docx)"));
    if (name.isEmpty())
        return;
    // "Report.docx" becomes "Report (compressed).docx"; because case is ignored, "Report.DOCX"
    // gives the same target.
    QString target = name;
    target.replace(
        QRegularExpression(QStringLiteral("\\.docx"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral(" (compressed).docx"));
    // Both paths go into a single arg() call, which fills the markers in one pass, so a "%2"
    // inside the file name is not mistaken for a marker.
    const QMessageBox::StandardButton answer = notifyUser(this,
        {QMessageBox::Question, tr("Compress Word File"),
            tr("Compress\n\n %1\n\n and save as\n\n %2?\n\nThis is a BETA feature. Do NOT "
               "delete the original file until you have checked to ensure that the new file "
               "opens.")
                .arg(name, target),
            QMessageBox::Ok | QMessageBox::Abort});
    if (answer != QMessageBox::Ok)
        return;
    // A name without ".docx" passes through the replacement unchanged. The comparison then stops
    // the original from being used as its own output, and the user gets the same warning as for a
    // failed compression.
    if (target == name || !compressWordFile(name, target)) {
        notifyUser(this,
            {QMessageBox::Warning, tr("Compress Word File"),
                tr("The Word file could not be compressed.")});
        return;
    }
    notifyUser(
        this, {QMessageBox::Information, tr("Compress Word File"), tr("Compression complete")});
}
