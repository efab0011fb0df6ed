#include "MolvaneWidget.h"

#include "EditorHtmlForm.h"
#include "EntryHtml.h"
#include "GraphicLogging.h"
#include "MolvaneCollection.h"
#include "ProcessValues.h"
#include "ViewZoom.h"
#include "ViewZoomHold.h"
#include "WzKeyedArchive.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

const QString typeName = QStringLiteral("MolvaneWidget");

const QString wordHtmlOpening
    = QStringLiteral("<html xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                     "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                     "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                     "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
                     "xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>");
const QString wordHtmlClosing = QStringLiteral("</body></html>\r\n");

const QString mathMLFormat = QStringLiteral("MathML");
const QString mathMLPresentationFormat = QStringLiteral("MathML Presentation");
const QString htmlFormat = QStringLiteral("text/html");

// A record nested in the graphic's keyed text under one key: its own keyed text as the value.
void exchangeRecord(
    WzKeyedArchive &archive, const QString &key, WzFileBase &record, WzKeyedArchive::Mode mode)
{
    const bool reading = WzKeyedArchive::isReading(mode);
    const bool present = archive.contains(key);
    QString text;
    if (!reading)
        text = record.toKeyedText(mode);
    archive.exchangeString(key, text, mode);
    if (reading && present)
        record.fromKeyedText(text);
}

WzMOptions storedDefaultOptions()
{
    WzMOptions options;
    options.load(WzMOptions::defaultsGroup());
    return options;
}

// Whether the class has a method that connectSlotsByName would join to a sender: it takes every
// method named on_<name>_<signal>, of whatever kind.
bool hasSlotsConnectedByName(const QMetaObject &type)
{
    for (int i = 0; i < type.methodCount(); ++i) {
        if (type.method(i).name().startsWith("on_"))
            return true;
    }
    return false;
}

void replaceClipboard(std::unique_ptr<QMimeData> data)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data.release());
}

} // namespace

MolvaneWidget::MolvaneWidget(MolvaneCollection *collection)
    : MolvaneWidget(collection, storedDefaultOptions())
{
}

MolvaneWidget::MolvaneWidget(MolvaneCollection *collection, const WzMOptions &options)
    : WzGraphicBase(collection)
    , m_options(options)
    , m_molvaneCollection(collection)
{
    // The collection paints its current graphic itself; the graphic widget stays hidden.
    hide();
    setGeometry(0, 0, 1, 1);
    if (collection)
        collection->setGeometry(0, 0, 1, 1);
    if (objectName().isEmpty())
        setObjectName(typeName);
    resize(619, 554);
    setWindowTitle(tr("MolvaneWidget"));
    // The search walks every method of the class and its bases, which costs more than the rest
    // of the constructor, and a document read makes hundreds of graphics: it is made only when
    // the class has a slot it could join, which is looked up once.
    static const bool slotsByName = hasSlotsConnectedByName(staticMetaObject);
    if (slotsByName)
        QMetaObject::connectSlotsByName(this);
    setFocusPolicy(Qt::StrongFocus);
    setRecordName(typeName);
    WzGraphicBase::setZoom(1.0);
    createUndo();
}

MolvaneWidget::~MolvaneWidget() = default;

MolvaneCollection *MolvaneWidget::molvaneCollection() const
{
    return m_molvaneCollection.data();
}

QString MolvaneWidget::html() const
{
    settleHtml();
    return m_html;
}

void MolvaneWidget::setHtml(const QString &html)
{
    m_pendingForms.clear();
    m_html = html;
}

void MolvaneWidget::deferEditorForm(std::shared_ptr<const EditorHtmlForm> form)
{
    if (form)
        m_pendingForms.append(PendingForm {std::move(form), 1.0});
}

void MolvaneWidget::settleHtml() const
{
    if (m_pendingForms.isEmpty())
        return;
    const QList<PendingForm> pending = std::exchange(m_pendingForms, {});
    for (const PendingForm &step : pending)
        m_html
            = step.form ? step.form->apply(m_html) : rescaleFontSizes(m_html, step.zoomRatio, 1.0);
}

void MolvaneWidget::readIntoDocument()
{
    settleHtml();
    m_document.setGlobalParameters(&m_parameters);
    m_document.setHtml(m_html, m_options, false, true);
}

bool MolvaneWidget::paint(QPainter *painter, QRect *)
{
    if (!painter || !painter->device())
        return false;
    // The layout and the entry document's read each ask for the zoom.
    const ViewZoomHold zoomHold;
    layOut(painter);
    m_baseline = m_document.paint(painter, m_margin, m_margin,
        WzAEDocument::AnchorLeft | WzAEDocument::AnchorTop, 0.0, m_exportMarkMode, -1, -1);
    m_exportMarkMode = 0;
    return true;
}

QImage &MolvaneWidget::thumbnail()
{
    // Until its first paint a graphic has the framework's default rectangle, far larger than
    // its text: the thumbnail's render would fill and search a page-sized image for a line of
    // text (a film strip of a document just opened renders a dozen). Laid out first, the render
    // gets the rectangle every later render gets. Below a view zoom of 1 that rectangle is
    // smaller than the text drawn at the render's scale, and the render keeps the larger one.
    const ViewZoomHold zoomHold;
    if (thumbnailDirty() && !m_laidOut && storedViewZoom() >= 1.0) {
        // The render scales by the resolution of the last paint; the probe must not change it.
        const int dpi = screenDpi();
        {
            QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&probe);
            layOut(&painter);
        }
        setScreenDpi(dpi);
    }
    return WzGraphicBase::thumbnail();
}

void MolvaneWidget::layOut(QPainter *painter)
{
    setScreenDpi(painter->device()->logicalDpiX());
    readIntoDocument();
    const double viewZoom = storedViewZoom();
    const WzQExtent measured = m_document.measure(painter, -1);
    m_scaledExtent = measured;
    m_scaledExtent.scale(viewZoom);
    const double width = m_scaledExtent.width;
    const double height = m_scaledExtent.height;
    setGraphicRect(QRect(0, 0, int(width + 3 * m_margin), int(height + 3 * m_margin)));

    MolvaneCollection *collection = m_molvaneCollection.data();
    if (collection && collection->scrollArea()) {
        const QWidget *viewport = collection->scrollArea()->viewport();
        collection->setFixedSize(int(std::max(width + 2 * m_margin, double(viewport->width()))),
            int(std::max(double(viewport->height()), height + 2 * m_margin)));
    }

    // The renderers place the picture by the drawn bounds and the depth below the first
    // baseline, both in painted units.
    setBounds(QRectF(m_margin, m_margin, measured.width, measured.height));
    setExtent(measured);
    m_laidOut = true;
}

void MolvaneWidget::setZoom(double zoom)
{
    const double previous = appliedZoom();
    if (zoom == previous) {
        WzGraphicBase::setZoom(zoom);
        return;
    }
    const double ratio = zoom / previous;
    // A zoom that gives no usable ratio (a stored zoom of 0) leaves the sizes as they are.
    // Rescaled after any form still due, as it would have been had the form come at once.
    if (std::isfinite(ratio) && ratio > 0.0 && !m_pendingForms.isEmpty())
        m_pendingForms.append(PendingForm {nullptr, ratio});
    else if (std::isfinite(ratio) && ratio > 0.0)
        m_html = rescaleFontSizes(m_html, ratio, 1.0);
    WzGraphicBase::setZoom(zoom);
    updateAll();
}

void MolvaneWidget::drawThumbnailInRect(
    QPainter *painter, QColor *background, int x, int y, int width, int height)
{
    if (!painter)
        return;
    painter->resetTransform();
    const QColor color = background ? *background : QColor(Qt::white);
    painter->fillRect(x, y, width, height, color);
    painter->setPen(color);
    painter->drawRect(x, y, width, height);
    const QImage &image = thumbnail();
    if (image.isNull())
        return;
    painter->drawImage(x + (width - image.width()) / 2, y + (height - image.height()) / 2, image);
}

void MolvaneWidget::selectAll()
{
}

void MolvaneWidget::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    settleHtml();
    QString html = m_html;
    archive.exchangeString(QStringLiteral("m_html"), html, mode);
    // HTML beyond what Qt's reader can take in reasonable time refuses the whole graphic, which
    // stays as it was.
    if (WzKeyedArchive::isReading(mode) && !isBoundedEntryHtml(html)) {
        archive.refuse();
        return;
    }
    m_html = html;
    exchangeRecord(archive, QStringLiteral("opt"), m_options, mode);
    archive.exchangeInt(QStringLiteral("mode"), m_mode, mode);
    if (WzKeyedArchive::isReading(mode)) {
        double saved = appliedZoom();
        archive.exchangeDouble(QStringLiteral("savedZoom"), saved, mode);
        setAppliedZoom(saved);
    } else {
        double zoom = viewZoom();
        archive.exchangeDouble(QStringLiteral("savedZoom"), zoom, mode);
    }
    exchangeRecord(archive, QStringLiteral("parameters"), m_parameters, mode);
}

void MolvaneWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QList<int> &bottoms = m_document.paragraphBottoms();
    const double y = event->position().y();
    const auto found
        = std::find_if(bottoms.cbegin(), bottoms.cend(), [y](int bottom) { return bottom >= y; });
    const qsizetype target = (found - bottoms.cbegin()) - 1;
    MolvaneCollection *collection = m_molvaneCollection.data();
    if (target < 0 || !collection)
        return;
    collection->moveCursorToBlock(int(target));
}

void MolvaneWidget::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    updateAll();
}

void MolvaneWidget::copyText(const QString &text, const char *message)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    replaceClipboard(std::move(data));
    qCDebug(wzMolvaneGraphic) << message;
    qCDebug(wzMolvaneGraphic) << text;
}

void MolvaneWidget::copyAsLatex()
{
    readIntoDocument();
    copyText(m_document.toLatex(), "Latex copied to clipboard");
}

void MolvaneWidget::copyAsUnwrappedLatex()
{
    readIntoDocument();
    copyText(m_document.toUnwrappedLatex(), "Unwrapped Latex copied to clipboard");
}

void MolvaneWidget::copyAsMoodle()
{
    readIntoDocument();
    copyText(m_document.toMoodle(), "Moodle copied to clipboard");
}

void MolvaneWidget::copyAsLibreOffice()
{
    readIntoDocument();
    copyText(m_document.toLibreOffice(), "LibreOffice copied to clipboard");
}

QString MolvaneWidget::mathMLDocument()
{
    readIntoDocument();
    return m_document.toMathMLDocument();
}

QString MolvaneWidget::wordHtml()
{
    readIntoDocument();
    return wordHtmlOpening + m_document.toWordMath() + wordHtmlClosing;
}

void MolvaneWidget::copyAsMathML()
{
    const QString mathML = mathMLDocument();
    auto data = std::make_unique<QMimeData>();
    data->setText(mathML);
    data->setData(mathMLFormat, WzAEDocument::mathMLBytes(mathML));
    data->setData(mathMLPresentationFormat, WzAEDocument::mathMLBytes(mathML));
    replaceClipboard(std::move(data));
    qCDebug(wzMolvaneGraphic) << "mathML copied to clipboard";
    qCDebug(wzMolvaneGraphic) << mathML;
}

void MolvaneWidget::copyAsOOML()
{
    const QString html = wordHtml();
    const QString mathML = mathMLDocument();
    auto data = std::make_unique<QMimeData>();
    data->setData(htmlFormat, html.toUtf8());
    data->setText(m_document.plainText());
    data->setData(mathMLFormat, WzAEDocument::mathMLBytes(mathML));
    data->setData(mathMLPresentationFormat, WzAEDocument::mathMLBytes(mathML));
    replaceClipboard(std::move(data));
    qCDebug(wzMolvaneGraphic) << "OOML copied to clipboard";
    qCDebug(wzMolvaneGraphic) << html;
}
