/*
 * Ties a formula, its options and its structure data to drawing, storage and input. paint passes
 * the formula and options to the structure set, which draws them and then yields the extent that
 * fixes the graphic's bounds. The same three values go through exchange as keyed text and through
 * writeStream and readStream as a binary record. A left click is converted to graphic coordinates,
 * recorded in the set and followed by an update; a key press just causes an update.
 */
#include "LattoraWidget.h"

#include "LattoraCollection.h"
#include "LattoraDocumentStream.h"
#include "ProgramLogging.h"
#include "UserNotifier.h"
#include "WzKeyedArchive.h"

#include <QDataStream>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QString typeName = QStringLiteral("LattoraWidget");
// The keys are part of the stored text: under a changed key, values written earlier would no
// longer be found.
const QString keyFormula = QStringLiteral("m_raw");
const QString keyOptions = QStringLiteral("opt");
const QString keyStructureData = QStringLiteral("cs.data");

// A record kept as the keyed text of its own under one key of the graphic's text.
void exchangeNested(
    WzKeyedArchive &archive, const QString &key, WzFileBase &record, WzKeyedArchive::Mode mode)
{
    // When reading, a missing key leaves the record with the values it already has.
    if (WzKeyedArchive::isReading(mode)) {
        if (archive.contains(key))
            record.fromKeyedText(archive.valueText(key));
        return;
    }
    QString text = record.toKeyedText(mode);
    archive.exchangeString(key, text, mode);
}

} // namespace

LattoraWidget::LattoraWidget(LattoraCollection *collection)
    : WzGraphicBase(collection)
{
    // The collection paints its current graphic itself; the graphic widget stays hidden.
    hide();
    setCollection(collection);
    setGeometry(0, 0, 1, 1);
    if (collection)
        collection->setGeometry(0, 0, 1, 1);
    if (objectName().isEmpty())
        setObjectName(typeName);
    resize(619, 554);
    QMetaObject::connectSlotsByName(this);
    setFocusPolicy(Qt::StrongFocus);
    setViewZoom(1.0);
    opt.loadSettings(QStringLiteral("Default"));
    createUndo();
    setRecordName(typeName);
}

LattoraWidget::~LattoraWidget() = default;

void LattoraWidget::copyDrawingFrom(const LattoraWidget &other)
{
    m_raw = other.m_raw;
    m_measuredExtent = other.m_measuredExtent;
    // The extent is kept twice, here in the base class and in m_measuredExtent, and the two must
    // agree.
    setExtent(other.m_measuredExtent);
    opt = other.opt;
    m_structureSet.m_data = other.m_structureSet.m_data;
}

LattoraCollection *LattoraWidget::lattoraCollection() const
{
    return qobject_cast<LattoraCollection *>(collection());
}

bool LattoraWidget::paint(QPainter *painter, QRect *rect)
{
    qCDebug(wzLattoraProgram) << "LattoraWidget::paint";
    const QRect target = rect ? *rect : QRect();
    m_structureSet.m_options = opt;
    m_structureSet.setTypedText(m_raw);
    m_structureSet.render(painter, target, false);
    // Measured after render, so the extent belongs to the text and options just handed over, not
    // to those of the previous paint.
    m_measuredExtent = m_structureSet.getExtent(painter);
    setExtent(m_measuredExtent);
    // The set draws the line centred on the rectangle; the renderers trim to what it drew.
    const double width = m_measuredExtent.width;
    const double height = m_measuredExtent.height;
    // A target centred on (200, 100) with an extent of 100 by 40 gives bounds that start at (150,
    // 80).
    setBounds(
        QRectF(target.center().x() - width / 2, target.center().y() - height / 2, width, height));
    return true;
}

void LattoraWidget::drawThumbnailInRect(
    QPainter *painter, QColor *background, int x, int, int width, int height)
{
    if (!painter)
        return;
    // Drops any zoom or offset, so x, width and height count in the painter's untransformed
    // coordinates. The painter's state is not restored afterwards.
    painter->resetTransform();
    const QColor color = background ? *background : QColor(Qt::white);
    painter->setBrush(color);
    painter->setPen(color);
    const QImage &image = thumbnail();
    qCDebug(wzLattoraProgram) << "Thumbnail size 1" << image.width() << image.height();
    if (image.isNull())
        return;
    // An image 60 wide in a rectangle of width 100 at x 10 is drawn at 10 + 20 = 30.
    painter->drawImage(x + (width - image.width()) / 2, (height - image.height()) / 2, image);
}

void LattoraWidget::selectAll()
{
}

void LattoraWidget::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    // One function serves both directions, so reading and writing cannot drift apart in their
    // keys.
    archive.exchangeString(keyFormula, m_raw, mode);
    exchangeNested(archive, keyOptions, opt, mode);
    exchangeNested(archive, keyStructureData, m_structureSet.m_data, mode);
}

void LattoraWidget::writeStream(QDataStream &stream) const
{
    writeLattoraGraphicRecord(stream, m_raw, opt, m_structureSet.m_data);
}

bool LattoraWidget::readStream(QDataStream &stream)
{
    LattoraGraphicRecord record;
    // The record starts with the present values, so a field that the reader does not set keeps its
    // value when the record is copied back.
    record.formula = m_raw;
    record.options = opt;
    record.data = m_structureSet.m_data;
    if (readLattoraGraphicRecord(stream, record) != LattoraReadResult::Read)
        return false;
    m_raw = record.formula;
    opt = record.options;
    m_structureSet.m_data = record.data;
    // The thumbnail still shows the drawing from before the read.
    setThumbnailDirty(true);
    return true;
}

QPoint LattoraWidget::clickPoint(const QPointF &position) const
{
    // A zoom of zero or less counts as 1, which avoids a division by zero. At zoom 2 a position of
    // 151 becomes 75.
    const double zoom = viewZoom() > 0.0 ? viewZoom() : 1.0;
    return QPoint(int(position.x() / zoom), int(position.y() / zoom));
}

void LattoraWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        const auto result = m_structureSet.recordClick(clickPoint(event->position()), shift);
        // The structure data holds a hundred clicks; one more is refused audibly.
        if (result == WzChemicalStructureSet::ClickResult::Refused)
            beepAtUser();
        // Runs after a refused click as well; other buttons change nothing.
        updateAll();
    }
    qCDebug(wzLattoraProgram) << "LattoraWidget::mouseReleaseEvent";
}

void LattoraWidget::keyPressEvent(QKeyEvent *event)
{
    // Accepting the event keeps the key from passing on to the parent widget.
    event->accept();
    updateAll();
}
