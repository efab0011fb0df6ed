/*
 * Gives a graphic its identity, its text and record forms, undo, and rendering to images and SVG,
 * while the content itself comes from virtual operations. Loading runs from a data string or
 * record through the expanded keyed text into exchange, which also writes the text when saving.
 * Loads take a state before the change and record the edit after it, so that undo can restore both
 * content and library fields. Rendering calls paint, which must set the bounds and extent that the
 * crop, baseline and SVG size are then worked out from.
 */
#include "WzGraphicBase.h"

#include "DataStringDictionary.h"
#include "EncodedBlock.h"
#include "ExchangeFiles.h"
#include "GraphicDataString.h"
#include "ImageIdStamp.h"
#include "ImageUtilities.h"
#include "IntegerMaths.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "SvgUtilities.h"
#include "TextFunctions.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "WzGlobalParameters.h"
#include "WzGraphicEditRecord.h"
#include "WzKeyedArchive.h"
#include "WzUndo.h"
#include "WzUndoRecord.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

constexpr int lowestRenderDpi = 72;
constexpr int highestRenderDpi = 1000;
// Attempts at lower resolutions before the renderer gives up; the counter starts at 1.
constexpr int renderAttemptLimit = 20;
// Each refused size divides the resolution by this and drops the fraction: 1000 becomes 909, then
// 826.
constexpr double renderDpiStep = 1.1;
// A picture above this size is treated as one that cannot be allocated, so that the
// resolution drops instead of the process taking gigabytes for one rendering.
constexpr qint64 maximumRenderBytes = 256LL * 1024 * 1024;
// Bounds the passes one undo or redo may spend on records that change nothing.
constexpr int undoPassLimit = 50;

// Both sizes are boxes to fit into with the proportions kept: a square image becomes 75 x 75 in
// the first and 66 x 66 in the second.
constexpr QSize thumbnailSize(112, 75);
constexpr QSize smallThumbnailSize(100, 66);

// An alpha of 1 out of 255 keeps the encoded block practically invisible in the SVG.
const QColor svgBlockColor(4, 6, 9, 1);

QString nullIdText()
{
    return QUuid().toString();
}

bool canAllocate(double width, double height)
{
    // Written as negated comparisons so that a NaN size is refused too.
    if (!(width >= 1.0) || !(height >= 1.0))
        return false;
    // Four bytes per pixel: 8192 x 8192 comes to exactly the limit and still passes.
    return width * height * 4.0 <= double(maximumRenderBytes);
}

// Base64 of the image saved as PNG, as Latin-1 text.
QString pngBase64Text(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QImage greyThumbnail(const QImage &image, const QSize &size)
{
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

// Every character beyond Latin-1 as a decimal character reference, taken by code point so
// that a character outside the basic plane stays one character.
QString latin1WithCharacterReferences(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (code > 0xFF)
            result += QStringLiteral("&#") + QString::number(quint32(code)) + QLatin1Char(';');
        else
            result += QChar(char16_t(code));
    }
    return result;
}

} // namespace

// The null id marks a graphic that has no identity yet; setTracking(true) replaces it with a new
// one.
WzGraphicBase::WzGraphicBase(QWidget *parent)
    : QWidget(parent)
    , m_id(nullIdText())
    , m_owner(QStringLiteral("None"))
    , m_permissions(QStringLiteral("public"))
    , m_created(currentDateTimeUtc())
{
}

WzGraphicBase::~WzGraphicBase() = default;

bool WzGraphicBase::isValid() const
{
    return true;
}

bool WzGraphicBase::isTracking() const
{
    return m_tracking;
}

void WzGraphicBase::parametersChanged()
{
}

QString WzGraphicBase::toTikz(bool, const QString &)
{
    return QString();
}

QRect WzGraphicBase::graphicRect()
{
    return computeRect();
}

void WzGraphicBase::setViewZoom(double zoom)
{
    m_viewZoom = zoom;
    m_appliedZoom = zoom;
}

void WzGraphicBase::setZoom(double zoom)
{
    m_viewZoom = zoom;
    m_appliedZoom = zoom;
}

void WzGraphicBase::setScale(double scale)
{
    m_scale = scale;
}

void WzGraphicBase::undo()
{
    replay(Replay::Undo);
}

void WzGraphicBase::redo()
{
    replay(Replay::Redo);
}

// Runs passes over the store until one of them changes something, so that a step without visible
// effect does not cost the user a key press. An empty store only beeps: no signal is sent and
// nothing is redrawn.
void WzGraphicBase::replay(Replay direction)
{
    if (!m_undo)
        return;
    const bool undoing = direction == Replay::Undo;
    const auto depth = [&] { return undoing ? m_undo->undoDepth() : m_undo->redoDepth(); };
    if (depth() == 0) {
        beepAtUser();
        return;
    }
    int passes = 0;
    bool changed = false;
    bool limitReached = false;
    do {
        // Earlier passes may have used up the store without changing anything.
        if (depth() < 1)
            break;
        if (passes >= undoPassLimit) {
            limitReached = true;
            break;
        }
        undoing ? m_undo->OpenForUndo() : m_undo->OpenForRedo();
        // The group is drained to its end even after a record reports a change, so a step is
        // replayed whole.
        while (WzUndoRecord *record = undoing ? m_undo->GetUndoRec() : m_undo->GetRedoRec()) {
            if (undoing ? record->undo() : record->redo())
                changed = true;
        }
        undoing ? m_undo->CloseForUndo() : m_undo->CloseForRedo();
        ++passes;
    } while (!changed);
    if (limitReached || passes >= undoPassLimit)
        qCDebug(wzShell) << "Undo Fail - Endless Undo Loop";
    emit stateChanged();
    clearCachedImage();
    update();
    emit refreshScreen();
    emit refreshThumbs();
}

void WzGraphicBase::beforeRender(bool)
{
}

int WzGraphicBase::loadText(const QString &text)
{
    return fromText(text);
}

void WzGraphicBase::prepareForUse()
{
}

void WzGraphicBase::exchange(WzKeyedArchive &, WzKeyedArchive::Mode)
{
}

QString WzGraphicBase::objectTypeName() const
{
    return productDisplayName() + QStringLiteral(" object");
}

QString WzGraphicBase::objectDescription() const
{
    return objectTypeName();
}

WzGlobalParameters *WzGraphicBase::globalParameters()
{
    return nullptr;
}

void WzGraphicBase::setShowSolutions(bool)
{
}

bool WzGraphicBase::snapsBaselineToPoints() const
{
    return false;
}

void WzGraphicBase::createUndo()
{
    m_undo = std::make_unique<WzUndo>();
    m_undoCapable = true;
}

WzGraphicState WzGraphicBase::captureState()
{
    // Without a store the state would never be recorded, so the cost of writing the keyed text is
    // saved.
    if (!m_undo)
        return WzGraphicState();
    return WzGraphicState {compactKeyedText(), m_id, m_tags, m_owner, m_username, m_permissions,
        m_meta, m_created.toMSecsSinceEpoch(), m_tracking};
}

// The store must already exist when the earlier state is captured. A state taken without one is
// empty, and the edit would then look as if it had started from an empty graphic.
void WzGraphicBase::recordEdit(const WzGraphicState &before, const QString &description)
{
    if (!m_undo)
        return;
    const WzGraphicState after = captureState();
    if (after != before)
        m_undo->recordEvent({new WzGraphicEditRecord(this, before, after, description)});
}

bool WzGraphicBase::restoreState(const WzGraphicState &state)
{
    // Compared before the assignments below, which would make the two sides equal.
    const bool changed = compactKeyedText() != state.keyedText || m_id != state.id
        || m_tags != state.tags || m_owner != state.owner || m_username != state.username
        || m_permissions != state.permissions || m_meta != state.meta
        || m_created.toMSecsSinceEpoch() != state.created || m_tracking != state.tracking;
    m_id = state.id;
    m_tags = state.tags;
    m_owner = state.owner;
    m_username = state.username;
    m_permissions = state.permissions;
    m_meta = state.meta;
    m_created = QDateTime::fromMSecsSinceEpoch(state.created, Qt::UTC);
    m_tracking = state.tracking;
    fromText(state.keyedText);
    return changed;
}

QString WzGraphicBase::newIdText()
{
    const QString id = QUuid::createUuid().toString();
    qCDebug(wzShell) << "Created" << id << compactUuidText(id);
    return id;
}

// Replaces the id whatever it was and restarts the creation time, unlike setTracking, which fills
// in only a null id and leaves the time alone.
void WzGraphicBase::createNewID()
{
    m_id = newIdText();
    m_created = currentDateTimeUtc();
    emit newIDCreated(this);
}

// Turning tracking on sends graphicModified even if it was on already, and after newIDCreated, so
// its receivers find the final id. Turning it off only marks the thumbnail dirty.
void WzGraphicBase::setTracking(bool on)
{
    m_tracking = on;
    m_thumbnailDirty = true;
    if (!on)
        return;
    if (m_id == nullIdText()) {
        m_id = newIdText();
        emit newIDCreated(this);
    }
    emit graphicModified(this);
}

QString WzGraphicBase::link()
{
    QString text = QStringLiteral("volqen://") + documentExtension() + QLatin1Char('/')
        + compactUuidText(m_id);
    const WzGlobalParameters *parameters = globalParameters();
    if (parameters && parameters->hasVariations())
        text += QLatin1Char('/') + parameters->id;
    else
        text += QStringLiteral("/xxxxxxxxxx");
    return text;
}

void WzGraphicBase::resetRect()
{
    m_graphicRect = QRect(0, 0, 1000, 1000);
}

QRect WzGraphicBase::computeRect()
{
    // A default QRect has width 0 and so gets the standard size; a rectangle with a width but no
    // height is kept.
    if (m_graphicRect.width() == 0)
        resetRect();
    return m_graphicRect;
}

QString WzGraphicBase::keyedText(WzKeyedArchive::Mode mode)
{
    WzKeyedArchive archive(m_recordName);
    exchange(archive, mode);
    return archive.toText(mode);
}

QString WzGraphicBase::compactKeyedText()
{
    return keyedText(WzKeyedArchive::WriteCompact);
}

// The product's exchange runs twice: first to register its fields with the archive, then, once the
// text is parsed, to read the values back. The order of the three steps matters, as the archive
// has to know the fields before parsing. A status of 1 is what callers treat as failure.
int WzGraphicBase::fromText(const QString &text)
{
    WzKeyedArchive archive(m_recordName);
    exchange(archive, WzKeyedArchive::Register);
    archive.parse(text, true);
    exchange(archive, WzKeyedArchive::Read);
    m_thumbnailDirty = true;
    return archive.status();
}

QString WzGraphicBase::toDataString()
{
    const QString dataString = encodeDataString(compactKeyedText());
    qCDebug(wzShell) << "datastring " << dataString;
    return dataString;
}

bool WzGraphicBase::loadDataString(const QString &dataString)
{
    QString text;
    if (!decodeDataString(dataString, text)) {
        qCDebug(wzShell) << "datastring refused";
        return false;
    }
    qCDebug(wzShell) << "datastring " << text;
    expandDataString(dataStringDictionary(), text);
    qCDebug(wzShell) << "datastring decompressed " << text;
    const WzGraphicState before = captureState();
    if (fromText(text) == 1)
        return false;
    // Done before the edit is recorded, so that the state after it includes whatever the
    // re-evaluation altered.
    if (WzGlobalParameters *parameters = globalParameters())
        parameters->reevaluate(true);
    recordEdit(before, QStringLiteral("loadDataString"));
    updateAll();
    return true;
}

bool WzGraphicBase::loadCompressed(const QString &dataString)
{
    QString text;
    if (!decodeDataString(dataString, text))
        return false;
    expandDataString(dataStringDictionary(), text);
    const WzGraphicState before = captureState();
    // Goes through the virtual loadText, so a product can change how the text is read;
    // loadDataString calls fromText directly.
    const int status = loadText(text);
    recordEdit(before, QStringLiteral("loadCompressed"));
    updateAll();
    return status != 1;
}

QPolygonF WzGraphicBase::encodedBlock()
{
    return encodedBlockPolygon(encodedBlockText(
        documentExtension(), buildDateText(), compactUuidText(m_id), toDataString()));
}

WzGraphicsDatabaseRecord WzGraphicBase::toRecord()
{
    WzGraphicsDatabaseRecord record;
    record.id = m_id;
    record.owner = m_owner;
    record.tags = m_tags;
    record.permissions = m_permissions;
    record.meta = m_meta;
    // The compact keyed text is shortened in place with the same dictionary that fromRecord
    // expands it with.
    record.data = compactKeyedText();
    compressDataString(dataStringDictionary(), record.data);
    // thumbnailText renders nothing: the record gets the picture of the last successful
    // thumbnail() or of fillThumbFromImage, or an empty text if neither has run.
    record.thumb = thumbnailText();
    // An opening bracket is not in the base64 alphabet, so the replacement can be reversed without
    // loss.
    record.thumb.replace(QLatin1Char('+'), QLatin1Char('('));
    record.username = m_username;
    record.product = productNumber();
    record.created = m_created.toMSecsSinceEpoch();
    return record;
}

bool WzGraphicBase::fromRecord(const WzGraphicsDatabaseRecord &record)
{
    if (record.product != productNumber()) {
        updateAll();
        return false;
    }
    const WzGraphicState before = captureState();
    m_id = record.id;
    m_meta = record.meta;
    m_permissions = record.permissions;
    m_owner = record.owner;
    m_tags = record.tags;
    m_created = QDateTime::fromMSecsSinceEpoch(record.created, Qt::UTC);
    // The record's id has to be in place by now, or a fresh graphic with the null id would be
    // given a new one here. Receivers of graphicModified still see the old content, which is
    // replaced below.
    setTracking(true);
    QString text = record.data;
    expandDataString(dataStringDictionary(), text);
    fromText(text);
    recordEdit(before, QStringLiteral("fromRecord"));
    updateAll();
    return true;
}

QImage &WzGraphicBase::thumbnail()
{
    if (!m_thumbnailDirty)
        return m_thumbnailImage;
    // Half the screen resolution is enough for so small a picture, though the renderer raises it
    // to at least 72: on a 96 dpi screen 48 becomes 72. It is a variable because the renderer
    // writes back the value it used.
    int dpi = screenDpi() / 2;
    const std::unique_ptr<QImage> image = renderImageAtDpi(dpi, true, true);
    if (image && !image->isNull()) {
        m_thumbnailImage = greyThumbnail(*image, thumbnailSize);
        // A copy that shares the pixels: drawing into the returned thumbnail leaves it alone.
        m_thumbnailTextSource = m_thumbnailImage;
        m_thumbnailTextPending = true;
    } else {
        m_thumbnailImage = QImage();
    }
    // Cleared after a failed render as well, so that it is not tried again at each call until
    // something marks the thumbnail dirty.
    m_thumbnailDirty = false;
    return m_thumbnailImage;
}

void WzGraphicBase::fillThumbFromImage(const QImage &image)
{
    qCDebug(wzShell) << "fillThumbFromImage";
    m_thumbnailText = pngBase64Text(greyThumbnail(image, smallThumbnailSize));
    // Dropping the pending source keeps thumbnailText from overwriting this text with the earlier
    // thumbnail.
    m_thumbnailTextSource = QImage();
    m_thumbnailTextPending = false;
}

QString WzGraphicBase::thumbnailText() const
{
    if (m_thumbnailTextPending) {
        m_thumbnailText = pngBase64Text(m_thumbnailTextSource);
        m_thumbnailTextSource = QImage();
        m_thumbnailTextPending = false;
    }
    return m_thumbnailText;
}

// Tries to paint at the wanted resolution and steps down while the image is refused. On return dpi
// holds the resolution used, which callers need for any further scaling. The clamp applies on
// entry only, so stepping down may go below 72. For a 1000 x 1000 rectangle on a 96 dpi screen,
// 1000 falls in seven steps to 510, where each side is 7968.75 pixels and the image fits the
// limit.
std::unique_ptr<QImage> WzGraphicBase::renderImageAtDpi(int &dpi, bool opaque, bool trim)
{
    dpi = std::clamp(dpi, lowestRenderDpi, highestRenderDpi);
    // A nominal rectangle, so that the size in millimetres below is still defined when no attempt
    // succeeds.
    m_renderRect = QRectF(0, 0, 1, 1);
    const QColor background = opaque ? opaqueWhiteColor() : transparentColor();
    std::unique_ptr<QImage> image;
    double scale = 1.0;
    for (int attempt = 1; attempt < renderAttemptLimit; ++attempt) {
        const int margin = IntegerMaths::divideBy15(dpi) / 6;
        QRectF rect(computeRect());
        beforeRender(false);
        scale = double(dpi) / screenDpi();
        // Half as much room again to the right and below keeps a drawing that outgrows its
        // rectangle from being cut off. At scale 2, a width of 1000 gives 3000 pixels.
        rect.setWidth(rect.width() * 1.5 * scale);
        rect.setHeight(rect.height() * 1.5 * scale);
        auto candidate = canAllocate(rect.width(), rect.height())
            ? std::make_unique<QImage>(
                int(rect.width()), int(rect.height()), QImage::Format_ARGB32_Premultiplied)
            : std::make_unique<QImage>();
        // A null image has no valid pixel, so this catches both a size refused above and an
        // allocation that Qt could not make.
        if (!candidate->valid(int(rect.width() - 1), int(rect.height() - 1))) {
            dpi = int(dpi / renderDpiStep);
            qCDebug(wzShell) << "Image overflow - degrading dpi to " << dpi;
            continue;
        }
        m_renderRect = rect;
        m_fullRect = rect;
        candidate->fill(background);

        QPainter painter(candidate.get());
        painter.setWorldTransform(QTransform::fromScale(scale, scale));
        painter.setRenderHint(QPainter::Antialiasing, true);
        QRect paintRect = computeRect();
        const bool drawn = paint(&painter, &paintRect);
        // The image stores its resolution per metre: 96 dpi gives 3779.
        const int dotsPerMeter = int(dpi / 2.54 * 100);
        candidate->setDotsPerMeterX(dotsPerMeter);
        candidate->setDotsPerMeterY(dotsPerMeter);
        // The painter has to let go of the image before it is replaced by its cropped copy.
        painter.end();

        // When paint reports that nothing was drawn there is no content to crop to, and the full
        // size stays.
        if (trim && drawn) {
            const QRectF content = findImageContentRect(
                *candidate, margin, background.rgba(), faintMarkerColor().rgba(), QRect());
            m_renderRect = content;
            *candidate = candidate->copy(content.toRect());
            // The bounds stay in logical units, so that a later render or SVG export scales
            // them from the same start.
            QRectF scaledBounds = m_bounds;
            scaleRect(scaledBounds, scale);
            // The baseline's distance in pixels from the top of the cropped image. With a bottom
            // of 100, a depth of 20, a scale of 2 and a content top of 30 it is 200 - 40 - 30 =
            // 130.
            m_lowering = scaledBounds.bottom() - scale * m_extent.depth - content.top();
        }
        image = std::move(candidate);
        break;
    }
    if (image) {
        if (!snapsBaselineToPoints()) {
            m_lowering = 0.0;
        } else if (!image->isNull()) {
            qCDebug(wzShell) << "Lowering image height" << image->height() << m_lowering
                             << image->height() / scale;
            m_lowering = extendImageRows(*image, !opaque, dpi, m_lowering);
        }
    }
    // Taken from the render rectangle, so rows added for the baseline are not counted. 144 pixels
    // at 72 dpi make 50.8 mm.
    m_widthMm = m_renderRect.width() / dpi * 25.4;
    m_heightMm = m_renderRect.height() / dpi * 25.4;
    return image;
}

std::unique_ptr<QImage> WzGraphicBase::renderImage(int &dpi, bool opaque, bool trim)
{
    return renderImageAtDpi(dpi, opaque, trim);
}

QString WzGraphicBase::toSvg(bool, const QString &, const WzGraphicMetadata &metadata,
    int exportKind, const QString &, double, double, const QVariant &)
{
    const double boundsHeight = m_bounds.height();
    // Lower graphics are measured at a finer resolution: on a 96 dpi screen, bounds up to 100 high
    // use 576 dpi, up to 200 use 384, and higher ones 192. The bounds are those of the last
    // layout.
    int factor = 6;
    if (boundsHeight > 100)
        factor = 4;
    if (boundsHeight > 200)
        factor = 2;
    int dpi = factor * screenDpi();

    QByteArray svgBytes;
    QBuffer buffer(&svgBytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(productDisplayName());
    generator.setDescription(tr("WzEncoded"));

    // The image is thrown away; the call is made for the crop rectangle, bounds and extent it
    // leaves behind. It may also lower dpi, so the scale has to be computed after it.
    renderImageAtDpi(dpi, false, true);
    QRectF rect = m_renderRect;
    const double s = double(dpi) / screenDpi();
    QRectF scaledBounds = m_bounds;
    scaleRect(scaledBounds, s);
    const double baseline = scaledBounds.bottom() - s * m_extent.depth;

    const double pixelsPerPoint = dpi / 72.0;
    // The part under the baseline is rounded to whole points and the height corrected by the
    // difference. At 576 dpi a point is 8 pixels, so 43 pixels below the baseline round to 5
    // points, or 40 pixels, and the height loses 3.
    const double below = rect.bottom() - baseline;
    const int wholePoints = int(std::lround(below / pixelsPerPoint));
    const double heightMm = (rect.height() + wholePoints * pixelsPerPoint - below) / dpi * 25.4;
    const double widthMm = rect.width() / dpi * 25.4;

    // Back to logical units, since the SVG is painted without the render's scale.
    rect = QRectF(
        QPointF(rect.left() / s, rect.top() / s), QPointF(rect.right() / s, rect.bottom() / s));
    qCDebug(wzShell) << "Align error" << std::ceil(rect.height()) - rect.height();

    generator.setSize(QSize(int(2 * rect.width()), int(2 * rect.height())));
    generator.setViewBox(rect);
    generator.setResolution(screenDpi());

    QPainter painter(&generator);
    // Set before any drawing because the product's paint reads both. The kind goes back to 0
    // afterwards, so that ordinary painting does not take itself for an export; the metadata
    // stays.
    m_exportKind = exportKind;
    m_metadata = metadata;
    painter.setPen(QPen(svgBlockColor));
    QPainterPath blockPath;
    blockPath.addPolygon(encodedBlock());
    painter.drawPath(blockPath);
    // Painted into the rectangle the image above was painted into: the view box is where the
    // drawing landed there, and a product that places its drawing by the rectangle (centred
    // in it, say) would land it elsewhere in a rectangle of the view box's own.
    QRect paintRect = computeRect();
    paint(&painter, &paintRect);
    m_exportKind = 0;
    // Qt writes the SVG document to the buffer when painting ends, so the bytes must not be read
    // earlier.
    painter.end();

    QString svg = latin1WithCharacterReferences(QString::fromUtf8(svgBytes));
    svg = setSvgHeightAttribute(svg, heightMm);
    svg = setSvgWidthAttribute(svg, widthMm);
    qCDebug(wzShell) << "SVG" << svg;
    // Replaces the value left by the render with whole points, negative for downwards: 5 points
    // below the baseline give -5.
    m_lowering = -wholePoints;
    return svg;
}

// Clipboard data cannot be extended in place, so the present formats are copied into a new object
// that then replaces it.
void WzGraphicBase::addMimeToClipboard(const QString &mimeType, const QString &data, bool utf8)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *current = clipboard->mimeData();
    const QStringList formats = current ? current->formats() : QStringList();
    qCDebug(wzShell) << "mime Formats pre add" << formats;
    auto mimeData = std::make_unique<QMimeData>();
    if (formats.isEmpty()) {
        // An empty clipboard also gets the data as plain text, next to its own format.
        mimeData->setText(data);
    } else {
        for (const QString &format : formats)
            mimeData->setData(format, current->data(format));
        // An image put there by setImage is held as an image, not as bytes of its format: it
        // goes over as it is, or the copy would keep the format with nothing in it.
        if (current->hasImage())
            mimeData->setImageData(current->imageData());
    }
    // Set after the copying, so that it wins over data already there under the same type. Latin-1
    // cannot hold characters beyond U+00FF, which toSvg has turned into references.
    mimeData->setData(mimeType, utf8 ? data.toUtf8() : data.toLatin1());
    qCDebug(wzShell) << "Added" << mimeType << "to clipboard";
    qCDebug(wzShell) << "mime Formats post add " << mimeData->formats();
    // The clipboard takes ownership and drops its former data, so current must not be used after
    // this.
    clipboard->setMimeData(mimeData.release());
}

void WzGraphicBase::addSvgToClipboard(const QString &svg)
{
    addMimeToClipboard(QStringLiteral("image/svg+xml"), svg, false);
}

void WzGraphicBase::clearCachedImage()
{
    m_cachedImage.reset();
}

void WzGraphicBase::updateAll()
{
    // The caches are invalidated before the signals, so that a directly connected receiver does
    // not draw the old picture.
    clearCachedImage();
    m_thumbnailDirty = true;
    update();
    emit refreshScreen();
    emit refreshThumbs();
}

void WzGraphicBase::movingFocus()
{
    emit uiMovingFocus();
}

void WzGraphicBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect rect = computeRect();
    painter.setWorldTransform(QTransform::fromScale(m_viewZoom, m_viewZoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Renders divide by this resolution to get their scale, so it is stored before the product
    // paints.
    setScreenDpi(painter.device()->logicalDpiX());
    const QColor white(QStringLiteral("white"));
    painter.fillRect(rect, white);
    painter.setPen(white);
    painter.drawRect(rect);
    // The rectangle stays in logical units, as the painter's transform already applies the zoom.
    paint(&painter, &rect);
}
