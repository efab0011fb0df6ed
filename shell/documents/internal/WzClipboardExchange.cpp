/*
 * Carries graphics, images, links and parameters between the clipboard and the main window.
 * processClipboard and pasteClipboard share readClipboard, which tries SVG, then image, HTML and
 * plain text; only an explicit paste may also convert math markup or start a download. What is
 * found is applied to the window directly. The result is true when a graphic was loaded or an
 * image held a graphic id, so false can also follow a read that did something, such as loading
 * parameters.
 */
#include "WzClipboardExchange.h"

#include "ClipboardFlush.h"
#include "ClipboardReading.h"
#include "ImageIdStamp.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "UserNotifier.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"
#include "WzMathMarkupConverter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUuid>

WzClipboardExchange::WzClipboardExchange(WzMainWindow &window)
    : m_window(window)
{
}

void WzClipboardExchange::addImageToClipboard(const QImage *image)
{
    if (image)
        QGuiApplication::clipboard()->setImage(*image);
}

void WzClipboardExchange::addSVGToClipboard()
{
    WzGraphicBase *graphic
        = m_window.collection() ? m_window.collection()->currentGraphic() : nullptr;
    // A current graphic is not enough: the collection's addSVGToClipboard flag must be set as
    // well.
    if (!graphic || !m_window.collection()->addSVGToClipboard)
        return;
    const QString svg = graphic->toSvg(
        false, QString(), m_window.collection()->metadata(), 0, QString(), 0, 0, {});
    qCDebug(wzShell) << svg;
    WzGraphicBase::addSvgToClipboard(svg);
}

void WzClipboardExchange::flushClipboard()
{
    // A clipboard without plain text, for example one holding just an image, is not flushed.
    if (!QGuiApplication::clipboard()->text().isEmpty())
        flushClipboardToSystem();
}

void WzClipboardExchange::copyLinkToClipboard()
{
    if (m_window.collection())
        m_window.collection()->copyLinkToClipboard(0);
}

void WzClipboardExchange::copyOACToClipboard()
{
    if (m_window.collection())
        m_window.collection()->copyOACToClipboard();
}

bool WzClipboardExchange::processClipboard()
{
    return readClipboard(false);
}

bool WzClipboardExchange::pasteClipboard()
{
    return readClipboard(true);
}

bool WzClipboardExchange::readClipboard(bool explicitPaste)
{
    // The clipboard owns this object, and it may become invalid when the clipboard changes. Code
    // that rewrites or clears the clipboard must therefore be followed by a return, not by another
    // use of mime.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return false;
    qCDebug(wzShell) << "mime Formats " << mime->formats();

    const QString svgFormat = QStringLiteral("image/svg+xml");
    if (mime->hasFormat(svgFormat)) {
        const QByteArray bytes = mime->data(svgFormat);
        if (bytes.size() <= maximumClipboardTextBytes) {
            const ClipboardSvgBlock block = readClipboardSvgBlock(QString::fromLatin1(bytes));
            qCDebug(wzShell) << "SVG " << block.id;
            // The data string takes precedence, and the id is tried only when there is none. If
            // loading fails either way, the read goes on to the other formats.
            if (!block.dataString.isEmpty() && m_window.loadCompressedToCurrent(block.dataString))
                return true;
            if (block.dataString.isEmpty() && !block.id.isEmpty()
                && m_window.loadFromClipID(block.id))
                return true;
        }
    }
    // Converting replaces the clipboard's text, which may be the user's: only when pasting.
    if (explicitPaste && convertClipboardMathML())
        return false;
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        // This says only that the image carries an id; the result stays true even if
        // processClipboardImage then fails to load the graphic.
        const bool ours = !decodeImageIdStamps(image).id.isNull();
        m_window.processClipboardImage(image);
        return ours;
    }
    if (mime->hasHtml())
        return readClipboardHtml(mime->html(), explicitPaste);
    if (mime->hasText())
        return readClipboardText(mime->text());
    return false;
}

bool WzClipboardExchange::readClipboardHtml(const QString &html, bool explicitPaste)
{
    qCDebug(wzShell) << "Mime HTML:" << html.left(200);
    const ClipboardHtmlImage image = findClipboardHtmlImage(html);
    // A remote image is fetched only when the user pastes, never because of what happens to be
    // on the clipboard, and only from a web address.
    const bool remote = !image.embeddedPng || image.googleDocs;
    // The request only starts here and its bytes arrive later through the downloader, so HTML
    // without an embedded PNG still returns false.
    if (explicitPaste && remote && isDownloadableImageSource(image.source))
        m_window.imageDownloader().download(image.source);
    if (!image.embeddedPng)
        return false;
    // A dropped local file or a source without a closing quote arrives here empty, decodes to a
    // null image and ends the read.
    const QImage decoded = decodePngDataUrl(image.source);
    if (decoded.isNull())
        return false;
    const bool ours = !decodeImageIdStamps(decoded).id.isNull();
    m_window.processClipboardImage(decoded);
    return ours;
}

bool WzClipboardExchange::readClipboardText(const QString &text)
{
    if (text.size() > maximumClipboardTextBytes)
        return false;
    WzGlobalParameters *current = m_window.currentGlobalParameters();
    if (current && text.contains(QLatin1String("<WzGlobalParameters>"))) {
        // The text is parsed into a separate object, so a failed parse or a Cancel leaves the
        // current parameters as they were.
        WzGlobalParameters found;
        // The record has no report of its generators yet; its definition stands in for it.
        if (found.fromText(text) && found.hasWorkers()) {
            UserNotice notice;
            notice.icon = QMessageBox::Question;
            notice.title = QStringLiteral("Parameters Found On Clipboard");
            notice.text = QStringLiteral(
                              "Would you like to load these parameters from the clipboard\r\n\r\n")
                + found.defn;
            notice.buttons = QMessageBox::Ok | QMessageBox::Cancel;
            // On Cancel the clipboard is kept and the text goes on to the id check below.
            if (notifyUser(&m_window, notice) == QMessageBox::Ok) {
                *current = found;
                if (m_window.collection()) {
                    m_window.collection()->updateGlobalParametersHelper();
                    // The graphic shows the pasted values at once, and the change is an edit
                    // of the document like any other.
                    if (WzGraphicBase *graphic = m_window.collection()->currentGraphic())
                        graphic->updateAll();
                }
                m_window.markModified();
                // Clearing the clipboard keeps the next read from asking about the same parameters
                // again. The result is false because no graphic was loaded.
                QGuiApplication::clipboard()->clear();
                return false;
            }
        }
    }
    // An id that could not be loaded is not tried again at every return of the focus.
    if (text == m_triedClipboardId)
        return false;
    const bool loaded = m_window.loadFromClipID(text);
    // Only a text that is exactly an id is remembered, and only after a failure. Other text is
    // offered to loadFromClipID at each read, and a different id that fails replaces the
    // remembered one.
    if (!loaded && !exactGraphicId(text).isNull())
        m_triedClipboardId = text;
    return loaded;
}

// Returns true when the clipboard's text was replaced. readClipboard then stops, since the data it
// was reading belongs to the former contents.
bool WzClipboardExchange::convertClipboardMathML()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *mime = clipboard->mimeData();
    if (!mime)
        return false;
    qCDebug(wzShell) << mime->formats();
    const QString mathMLFormat = QStringLiteral("MathML Presentation");
    if (mime->hasFormat(mathMLFormat)) {
        const QByteArray bytes = mime->data(mathMLFormat);
        if (bytes.size() > maximumClipboardTextBytes)
            return false;
        qCDebug(wzShell) << "Pre convert";
        QString converted = WzMathMarkupConverter::mathMLToEquationText(QString::fromUtf8(bytes));
        // The bytes are read as UTF-8 first and as UTF-16 only if that gives no equation. Halving
        // the size turns bytes into 16-bit units: 10 bytes are 5 units, and an odd last byte is
        // left out.
        if (converted.isEmpty()) {
            converted = WzMathMarkupConverter::mathMLToEquationText(QString::fromUtf16(
                reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2));
        }
        qCDebug(wzShell) << "Post convert";
        clipboard->setText(converted);
        return true;
    }
    if (!mime->hasText())
        return false;
    const QString text = mime->text();
    if (text.size() > maximumClipboardTextBytes)
        return false;
    // LaTeX is tested first, so a text that passes both tests is converted as LaTeX. A text that
    // passes neither returns false with the clipboard unchanged.
    QString converted;
    if (WzMathMarkupConverter::isLatex(text))
        converted = WzMathMarkupConverter::latexToEquationText(text);
    else if (WzMathMarkupConverter::isMathML(text))
        converted = WzMathMarkupConverter::mathMLToEquationText(text);
    else
        return false;
    clipboard->setText(converted);
    return true;
}

void WzClipboardExchange::processClipboardImage(const QImage &image)
{
    const QUuid id = decodeImageIdStamps(image).id;
    qCDebug(wzShell) << "Found id " << id;
    // Without an id nothing is loaded and the system clipboard keeps its image; the user gets a
    // status message and the window's clearClipboard signal is emitted.
    if (id.isNull()) {
        m_window.showStatusMessage(QStringLiteral("Cannot find an Volqen ID in the graphic"), 5000);
        emit m_window.clearClipboard();
        return;
    }
    m_window.showStatusMessage(QStringLiteral("Loading graphic ") + id.toString(), 2000);
    m_window.maybeSave();
    const bool loaded = m_window.loadFromID({id, 0, 0}, 5);
    if (loaded)
        qCDebug(wzShell) << "Successful load from image embedded ID";
    // The clipboard is emptied whether or not the load succeeded, so the next read does not find
    // the same image and repeat the attempt.
    QGuiApplication::clipboard()->clear();
    if (loaded && m_window.outputTarget() != OutputTarget::none) {
        // The connected program's copy of its selection has no runner on this platform.
        qCDebug(wzShell) << "Output target" << m_window.outputTarget() << "after an image load";
        const QImage pasted = QGuiApplication::clipboard()->image();
        WzGraphicBase *graphic
            = m_window.collection() ? m_window.collection()->currentGraphic() : nullptr;
        // The sizes pass in both directions, so the order matters. The graphic first takes the
        // window's geometry, then the entry is refreshed, and only afterwards does the window take
        // the width and height of the graphic's rectangle, keeping its top left corner.
        if (graphic)
            graphic->setGraphicRect(m_window.geometry());
        if (!pasted.isNull() && m_window.collection())
            m_window.collection()->setScale(2540.0 / screenDpi());
        m_window.refreshEntryFromGraphic();
        if (graphic)
            m_window.setGeometry(m_window.geometry().left(), m_window.geometry().top(),
                graphic->graphicRectangle().width(), graphic->graphicRectangle().height());
        m_window.updateFilmStrip();
        if (m_window.collection())
            m_window.collection()->repaint();
        m_window.update();
    }
    // This is emitted after a failed load too, so a listener cannot take it as a sign of success.
    emit m_window.clearClipboard();
}
