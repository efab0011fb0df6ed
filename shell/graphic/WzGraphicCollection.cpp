/*
 * Holds a document's graphics as an ordered list with one current index, and loads, stores, paints
 * and exports them. Loading runs in stages: the stream is parsed in full into plain structs, these
 * become records, graphics are made from the records, and the old list is replaced only once every
 * graphic exists. Writing walks the live graphics and emits the same fields in the same order.
 * Code that needs the current graphic goes through graphicAt(), which answers an index outside the
 * list, -1 included, with null. Painting also feeds back into the graphics, because it sets their
 * scale before drawing.
 */
#include "WzGraphicCollection.h"

#include "BoundedStreamReads.h"
#include "DataStringDictionary.h"
#include "GraphicDataString.h"
#include "ImageIdStamp.h"
#include "IntegerMaths.h"
#include "KeyedGraphicContent.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "StreamVersionScope.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzGlobalParameters.h"
#include "WzGraphicBase.h"
#include "WzGraphicDocument.h"
#include "WzKeyedArchive.h"

#include <QClipboard>
#include <QDataStream>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSettings>
#include <QTabletEvent>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

const QString streamMarker = QStringLiteral("Collection");
// Accepted when reading; writeCollection() writes streamMarker only.
const QString otherStreamMarker = QStringLiteral("Umbreo");
// Five length fields, the keyed text's length field and the creation time.
constexpr qint64 smallestGraphicBytes = 6 * 4 + 8;
// Library fields (id, tags, owner, permissions, meta) are short texts.
constexpr qsizetype maximumFieldBytes = 1024 * 1024;

// These bounds serve renderCurrentImage() alone; exportImage() takes its dpi from the member
// resolutions.
constexpr int lowestCurrentExportDpi = 72;
constexpr int highestCurrentExportDpi = 600;
constexpr int fallbackCurrentExportDpi = 360;

// One graphic as the stream holds it, read in full before any graphic is made.
struct StreamedGraphic
{
    QString id;
    QString tags;
    QString owner;
    QString permissions;
    // Milliseconds since the epoch, as written from toMSecsSinceEpoch().
    qint64 created = 0;
    QString meta;
    // Still in the form the stream holds; readCollectionRecords() expands it.
    QString keyedText;
};

// The limit counts bytes, not characters. On failure text keeps its old value.
bool readText(QDataStream &stream, QString &text, qsizetype limit)
{
    QByteArray bytes;
    if (!readBoundedByteArray(stream, bytes, limit))
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

// Gives the plain integer read the same bool result as readText(), so that both fit into one &&
// chain.
bool readCreationTime(QDataStream &stream, qint64 &milliseconds)
{
    stream >> milliseconds;
    return stream.status() == QDataStream::Ok;
}

bool readStreamedGraphic(QDataStream &stream, StreamedGraphic &graphic)
{
    // The && chain reads from left to right, so this order is the stream's field order and must
    // match writeCollection(). The first failure stops the chain and leaves the later fields at
    // their defaults.
    return readText(stream, graphic.id, maximumFieldBytes)
        && readText(stream, graphic.tags, maximumFieldBytes)
        && readText(stream, graphic.owner, maximumFieldBytes)
        && readText(stream, graphic.permissions, maximumFieldBytes)
        && readCreationTime(stream, graphic.created)
        && readText(stream, graphic.meta, maximumFieldBytes)
        && readText(stream, graphic.keyedText, maximumKeyedTextBytes);
}

// The marker, the graphics and the current index; graphics are kept only when a list is given.
bool readStreamedCollection(QDataStream &stream, QList<StreamedGraphic> *graphics, qint32 &index)
{
    QString marker;
    // An unknown marker gives false without changing the stream's status, so a caller must go by
    // the return value and not by the status.
    if (!readText(stream, marker, maximumFieldBytes)
        || (marker != streamMarker && marker != otherStreamMarker))
        return false;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    // The count comes from the stream, so it is checked before the loop relies on it. The least
    // graphic takes 6 * 4 + 8 = 32 bytes, so a count of 1000 calls for at least 32000 bytes.
    if (!streamCanHold(stream, count, smallestGraphicBytes)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        StreamedGraphic graphic;
        if (!readStreamedGraphic(stream, graphic))
            return false;
        if (graphics)
            graphics->append(graphic);
    }
    // Taken as it stands, even when it lies outside the graphics; replaceGraphics() brings it into
    // range.
    stream >> index;
    return stream.status() == QDataStream::Ok;
}

// Ties a settings key to a member of the collection. loadSettings() and saveSettings() both loop
// over the table of these, so a new switch needs one row and no further code in either.
struct BoolSetting
{
    const char *key;
    bool WzGraphicCollection::*member;
    bool defaultValue;
};

// These defaults win over the header's initialisers, because the constructor calls loadSettings().
// With nothing stored, useHighResolution becomes true although it is declared false.
const BoolSetting boolSettings[] = {
    {"useHighResolution", &WzGraphicCollection::useHighResolution, true},
    {"transparentPNG", &WzGraphicCollection::transparentPNG, true},
    {"addSVGToClipboard", &WzGraphicCollection::addSVGToClipboard, false},
    {"svgRurivArur", &WzGraphicCollection::svgRurivArur, false},
    {"alwaysAltEmbed", &WzGraphicCollection::alwaysAltEmbed, true},
    {"interviewed", &WzGraphicCollection::interviewed, false},
    {"checkedWordIntegration", &WzGraphicCollection::checkedWordIntegration, false},
};

// The id keeps the braces of QUuid's default text form; the compact form goes to the log only.
QString newDocumentId()
{
    const QString id = QUuid::createUuid().toString();
    qCDebug(wzShell) << "Created" << id << compactUuidText(id);
    return id;
}

} // namespace

WzGraphicCollection::WzGraphicCollection(QWidget *parent)
    : QWidget(parent)
    , m_background(QStringLiteral("white"))
    , m_id(newDocumentId())
{
    // During construction a virtual call stays in this class, so the setViewZoom() reached from
    // here is never a derived override.
    loadSettings();
}

// The list holds plain pointers, so nothing in it is deleted here; graphics that are children of
// this widget go with the QWidget base.
WzGraphicCollection::~WzGraphicCollection() = default;

WzGraphicBase *WzGraphicCollection::currentGraphic() const
{
    return graphicAt(m_currentIndex);
}

WzGraphicBase *WzGraphicCollection::graphicAt(int index) const
{
    return index >= 0 && index < m_graphics.size() ? m_graphics[index] : nullptr;
}

void WzGraphicCollection::addGraphic(
    WzGraphicBase *graphic, WzGraphicBase *before, WzGraphicBase *after)
{
    // The graphic must not be null. discardGraphic() undoes both connections.
    connect(graphic, &WzGraphicBase::refreshScreen, this, &WzGraphicCollection::updateScreen);
    connect(graphic, &WzGraphicBase::refreshThumbs, this, &WzGraphicCollection::updateThumbs);
    const int beforeIndex = before ? int(m_graphics.indexOf(before)) : -1;
    const int afterIndex = after ? int(m_graphics.indexOf(after)) : -1;
    // `before` wins when both neighbours are given, and one that is not in the list counts as -1
    // and falls through. An `after` in last place also ends in the append branch: with three
    // graphics its index 2 fails 2 < 2.
    if (beforeIndex >= 0) {
        m_graphics.insert(beforeIndex, graphic);
        m_currentIndex = beforeIndex;
    } else if (afterIndex >= 0 && afterIndex < m_graphics.size() - 1) {
        m_graphics.insert(afterIndex + 1, graphic);
        m_currentIndex = afterIndex;
    } else {
        m_graphics.append(graphic);
        m_currentIndex = int(m_graphics.size()) - 1;
    }
    graphic->setCollection(this);
    // Emitted last, so that listeners find the list, the index and the graphic's collection
    // already set.
    emit updateSelection();
}

void WzGraphicCollection::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_graphics.size())
        m_currentIndex = index;
    emit updateSelection();
}

WzGraphicsDatabaseRecord WzGraphicCollection::currentRecord()
{
    WzGraphicBase *graphic = currentGraphic();
    return graphic ? graphic->toRecord() : WzGraphicsDatabaseRecord();
}

// The order of the writes is the format: readStreamedCollection() and readStreamedGraphic() take
// the values back in this sequence. A field added here must be added there and counted in
// smallestGraphicBytes.
void WzGraphicCollection::writeCollection(QDataStream &stream, bool verbose)
{
    // readCollectionRecords() opens the same scope, so both directions encode and decode with one
    // stream version.
    StreamVersionScope version(stream, storedStreamVersion);
    writeUtf8Bytes(stream, streamMarker);
    stream << qint32(m_graphics.size());
    const DataStringDictionary dictionary = dataStringDictionary();
    for (WzGraphicBase *graphic : std::as_const(m_graphics)) {
        graphic->prepareForUse();
        writeUtf8Bytes(stream, graphic->id());
        writeUtf8Bytes(stream, graphic->tags());
        writeUtf8Bytes(stream, graphic->owner());
        writeUtf8Bytes(stream, graphic->permissions());
        stream << qint64(graphic->created().toMSecsSinceEpoch());
        writeUtf8Bytes(stream, graphic->meta());
        QString text;
        if (verbose) {
            text = graphic->keyedText(WzKeyedArchive::WriteVerbose);
        } else {
            text = graphic->compactKeyedText();
            compressDataString(dictionary, text);
        }
        writeUtf8Bytes(stream, text);
    }
    stream << qint32(m_currentIndex);
}

bool WzGraphicCollection::readCollection(QDataStream &stream)
{
    std::vector<WzGraphicRecord> records;
    int index = 0;
    // The && keeps a failed parse away from replaceGraphics(), so the present graphics are not
    // touched until the whole stream has been read.
    return readCollectionRecords(stream, records, index) && replaceGraphics(records, index);
}

bool WzGraphicCollection::readCollectionRecords(
    QDataStream &stream, std::vector<WzGraphicRecord> &records, int &currentIndex)
{
    StreamVersionScope version(stream, storedStreamVersion);
    QList<StreamedGraphic> streamed;
    qint32 index = 0;
    // A failed read returns before records is cleared, so both output arguments keep what the
    // caller passed in.
    if (!readStreamedCollection(stream, &streamed, index))
        return false;
    const DataStringDictionary dictionary = dataStringDictionary();
    records.clear();
    records.reserve(size_t(streamed.size()));
    for (StreamedGraphic &entry : streamed) {
        WzGraphicRecord record;
        record.id = std::move(entry.id);
        record.tags = std::move(entry.tags);
        record.owner = std::move(entry.owner);
        record.permissions = std::move(entry.permissions);
        // The stored number names an instant, so the time survives a change of time zone;
        // Qt::LocalTime only decides how it is presented.
        record.created = QDateTime::fromMSecsSinceEpoch(entry.created, Qt::LocalTime);
        record.meta = std::move(entry.meta);
        // Runs on verbose texts as well, since the stream does not say which form was written. It
        // must come before the next statement, which moves the text away.
        expandDataString(dictionary, entry.keyedText);
        record.content = std::make_shared<WzGraphicContentOf<KeyedGraphicContent>>(
            KeyedGraphicContent {std::move(entry.keyedText)});
        records.push_back(std::move(record));
    }
    currentIndex = index;
    return true;
}

// Gives null in three cases: the record holds another kind of content, createGraphic() makes
// nothing, or the text fails to load. The caller gets a graphic that is not yet in the list and
// has to add or delete it.
WzGraphicBase *WzGraphicCollection::graphicFromRecord(const WzGraphicRecord &record)
{
    const KeyedGraphicContent *content = record.payload<KeyedGraphicContent>();
    if (!content)
        return nullptr;
    // Both texts start empty because the record's own owner is set below.
    WzGraphicBase *graphic = createGraphic(QString(), QString());
    if (!graphic)
        return nullptr;
    graphic->setViewZoom(m_viewZoom);
    graphic->setId(record.id);
    graphic->setTags(record.tags);
    graphic->setOwner(record.owner);
    graphic->setPermissions(record.permissions);
    graphic->setCreated(record.created);
    graphic->setMeta(record.meta);
    // A result of 1 is treated as failure; every other result counts as loaded.
    if (graphic->loadText(content->keyedText) == 1) {
        // Deleted at once and not through discardGraphic(), because the graphic has not been
        // listed or connected here yet.
        delete graphic;
        return nullptr;
    }
    return graphic;
}

QList<WzGraphicBase *> WzGraphicCollection::graphicsFromRecords(
    const std::vector<WzGraphicRecord> &records)
{
    QList<WzGraphicBase *> made;
    made.reserve(qsizetype(records.size()));
    for (const WzGraphicRecord &record : records) {
        WzGraphicBase *graphic = graphicFromRecord(record);
        if (!graphic) {
            // One failure undoes the whole batch, so callers need to compare only the sizes: three
            // records with a bad second one give an empty list, and 0 differs from 3.
            qDeleteAll(made);
            return {};
        }
        made.append(graphic);
    }
    return made;
}

bool WzGraphicCollection::replaceGraphics(
    const std::vector<WzGraphicRecord> &records, int currentIndex)
{
    const QList<WzGraphicBase *> made = graphicsFromRecords(records);
    // An empty set of records passes this test, 0 against 0, and so empties the collection without
    // counting as a failure.
    if (made.size() != qsizetype(records.size()))
        return false;
    // The copy keeps the old pointers while the members are emptied first, so code that runs
    // during the discarding finds no graphic that is on its way out.
    const QList<WzGraphicBase *> previous = m_graphics;
    m_graphics.clear();
    m_currentIndex = -1;
    m_metadata.reset();
    for (WzGraphicBase *graphic : previous)
        discardGraphic(graphic);
    // Each call moves the current index and emits updateSelection(), so listeners see the list
    // grow before the final selection is made below.
    for (WzGraphicBase *graphic : made)
        addGraphic(graphic, nullptr, nullptr);
    const int count = int(made.size());
    // The condition covers both comparisons. With three graphics an index of 5 or -1 becomes 0,
    // while 2 stays. Without graphics the result is 0 as well, and graphicAt() then still gives
    // null.
    m_currentIndex = currentIndex > count - 1 || currentIndex < 0 ? 0 : currentIndex;
    changeSelection(graphicAt(m_currentIndex));
    return true;
}

// The last graphic added ends up current, because addGraphic() moves the index with each append. A
// result of 0 stands for an empty set of records as well as for a record that gave no graphic.
int WzGraphicCollection::appendGraphics(const std::vector<WzGraphicRecord> &records)
{
    const QList<WzGraphicBase *> made = graphicsFromRecords(records);
    for (WzGraphicBase *graphic : made)
        addGraphic(graphic, nullptr, nullptr);
    return int(made.size());
}

// Works quietly: it emits no signal, asks for no repaint and leaves the graphics' connections to
// this collection in place.
void WzGraphicCollection::clear()
{
    m_graphics.clear();
    m_currentIndex = -1;
    m_metadata.reset();
}

bool WzGraphicCollection::writeSvgFile(const QString &fileName, bool flag, const QVariant &value)
{
    if (fileName.isEmpty())
        return false;
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return true;
    const QString svg
        = graphic->toSvg(flag, graphic->id(), m_metadata, 1, QString(), 1.0, 1.0, value);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure before
    // that leaves an existing file of this name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << svg;
    // The text stream has its own buffer, which must reach the file before commit() closes it.
    out.flush();
    return file.commit();
}

bool WzGraphicCollection::writeTikzFile(const QString &fileName, bool flag)
{
    if (fileName.isEmpty())
        return false;
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return true;
    const QString tikz = graphic->toTikz(flag, graphic->id());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << tikz;
    out.flush();
    return file.commit();
}

bool WzGraphicCollection::exportImage(
    const QString &fileName, const QString &, bool opaque, bool trim, bool)
{
    if (fileName.isEmpty())
        return false;
    // A local copy, 576 or 288 by default, because the renderer takes the value by reference and
    // may change it.
    int dpi = useHighResolution ? m_highExportDpi : m_normalExportDpi;
    WzGraphicBase *graphic = currentGraphic();
    // A missing graphic is a failure here, whereas the SVG and TikZ exports report true for it.
    if (!graphic)
        return false;
    const std::unique_ptr<QImage> image = renderGraphicImage(m_currentIndex, dpi, opaque, trim);
    if (!image || image->isNull())
        return false;
    image->setText(QStringLiteral("Description"), graphic->id());

    QSaveFile file(fileName);
    QImageWriter writer(&file, QFileInfo(fileName).suffix().toLatin1());
    QString errorText;
    // Stands for failures to open or commit, for which the writer has no code of its own.
    int errorCode = QImageWriter::DeviceError;
    bool written = false;
    // The writer is given an open file: it must never close a QSaveFile itself.
    if (!file.open(QIODevice::WriteOnly)) {
        errorText = file.errorString();
    } else if (!writer.write(*image)) {
        // Without a commit() the partial output is dropped and an earlier file of this name stays.
        errorText = writer.errorString();
        errorCode = writer.error();
    } else if (!file.commit()) {
        errorText = file.errorString();
    } else {
        written = true;
    }
    // Only failures from opening the file onwards are shown to the user; an empty name or a failed
    // rendering has already returned false without a message.
    if (!written) {
        notifyUser(this,
            UserNotice {QMessageBox::Information, QStringLiteral("Image Write Failed"),
                QStringLiteral("Unable to write file ") + fileName
                    + QStringLiteral("\nError Message: ") + errorText
                    + QStringLiteral("\nError Code: ") + QString::number(errorCode),
                QMessageBox::Ok});
    }
    return written;
}

void WzGraphicCollection::loadFromText(const QString &)
{
}

void WzGraphicCollection::setViewZoom(double zoom)
{
    // Kept as well as passed on, because graphicFromRecord() gives it to graphics made later.
    m_viewZoom = zoom;
    for (WzGraphicBase *graphic : std::as_const(m_graphics))
        graphic->setViewZoom(zoom);
}

// Shares m_viewZoom with setViewZoom(), but reaches the graphics through their setZoom().
void WzGraphicCollection::setZoom(double zoom)
{
    m_viewZoom = zoom;
    for (WzGraphicBase *graphic : std::as_const(m_graphics))
        graphic->setZoom(zoom);
}

void WzGraphicCollection::setScale(double scale)
{
    // A fixed scale overrides any requested value, including the one paintEvent() sets on each
    // repaint.
    if (m_fixedScale)
        scale = 1.0;
    m_scale = scale;
    for (WzGraphicBase *graphic : std::as_const(m_graphics))
        graphic->setScale(scale);
}

void WzGraphicCollection::loadSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    for (const BoolSetting &setting : boolSettings)
        this->*setting.member
            = settings.value(QLatin1String(setting.key), setting.defaultValue).toBool();
    // Data is always embedded into the alternative text, whatever an older program stored.
    alwaysAltEmbed = true;
    setViewZoom(storedViewZoom());
}

// Writes the switches of the table only; the view zoom that loadSettings() also applies is not
// stored here.
void WzGraphicCollection::saveSettings() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    for (const BoolSetting &setting : boolSettings)
        settings.setValue(QLatin1String(setting.key), this->*setting.member);
    settings.endGroup();
    // Writes the values out now instead of leaving it to Qt's later automatic write.
    settings.sync();
}

void WzGraphicCollection::setTracking(bool on)
{
    if (!m_trackingEnabled)
        return;
    m_tracking = on;
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->setTracking(on);
}

void WzGraphicCollection::setDocumentSaved()
{
    if (!m_trackingEnabled)
        return;
    m_tracking = false;
    for (WzGraphicBase *graphic : std::as_const(m_graphics)) {
        if (graphic->isTracking())
            graphic->setTracking(false);
    }
}

// Asks the graphics too, because updateAllGlobalParameters() marks graphics without marking the
// document, and setTracking() reaches only the current one.
bool WzGraphicCollection::anyTracking() const
{
    return m_tracking
        || std::any_of(m_graphics.cbegin(), m_graphics.cend(),
            [](const WzGraphicBase *graphic) { return graphic->isTracking(); });
}

void WzGraphicCollection::createNewIDs()
{
    m_id = newDocumentId();
    // With its path empty a profile counts as unpublished: plainLink() and accessCodeLink() return
    // their placeholder text, publishedLink() an empty string.
    for (WzRProfile profile : {0, 2, 1})
        m_metadata.publishedPath[profile] = QString();
    for (WzGraphicBase *graphic : std::as_const(m_graphics))
        graphic->createNewID();
}

QString WzGraphicCollection::plainLink(WzRProfile profile) const
{
    const QString path = m_metadata.publishedPath.value(profile);
    // Address and path are joined as they stand, so a slash between them has to come from one of
    // the two.
    return path.isEmpty() ? tr("Publish To Create Link") : m_siteAddress + path;
}

QString WzGraphicCollection::accessCodeLink(WzRProfile profile) const
{
    const QString path = m_metadata.publishedPath.value(profile);
    return path.isEmpty() ? tr("Publish To Create Link")
                          : m_siteAddress + path + QStringLiteral("?oac=") + m_accessCode;
}

// Gives an empty string for an unpublished profile, so the placeholder of the other two link
// methods never reaches the browser or the clipboard.
QString WzGraphicCollection::publishedLink(WzRProfile profile) const
{
    if (m_metadata.publishedPath.value(profile).isEmpty())
        return QString();
    // Kind 1 selects the link with the access code; any other kind, or none stored, gives the
    // plain link.
    return m_metadata.linkKind.value(profile) == 1 ? accessCodeLink(profile) : plainLink(profile);
}

std::unique_ptr<QImage> WzGraphicCollection::renderGraphicImage(
    int index, int &dpi, bool opaque, bool trim)
{
    WzGraphicBase *graphic = graphicAt(index);
    return graphic ? graphic->renderImageAtDpi(dpi, opaque, trim) : nullptr;
}

std::unique_ptr<QImage> WzGraphicCollection::renderCurrentImage(int &dpi, bool opaque, bool trim)
{
    // Corrects the caller's own variable, even when null is returned below. 72 and 600 pass
    // unchanged, while 71 and 601 become 360.
    if (dpi < lowestCurrentExportDpi || dpi > highestCurrentExportDpi)
        dpi = fallbackCurrentExportDpi;
    if (!currentGraphic())
        return nullptr;
    return renderGraphicImage(m_currentIndex, dpi, opaque, trim);
}

// Null keeps the current index and only repaints. A graphic that is not in the list sets the index
// to -1, which leaves none current.
void WzGraphicCollection::changeSelection(WzGraphicBase *graphic)
{
    if (graphic) {
        m_currentIndex = int(m_graphics.indexOf(graphic));
        // Comes before the signal, so that listeners meet a graphic that is already prepared.
        graphic->prepareForUse();
        emit updateSelection();
    }
    update();
}

void WzGraphicCollection::updateScreen()
{
    update();
}

void WzGraphicCollection::updateThumbs()
{
    emit updateFilmStrip();
}

void WzGraphicCollection::updateGlobalParametersHelper()
{
}

void WzGraphicCollection::discardGraphic(WzGraphicBase *graphic)
{
    // Signals the graphic still emits before its delayed deletion no longer reach this collection.
    // Taking it out of m_graphics is the caller's task and must already be done.
    graphic->disconnect(this);
    graphic->setCollection(nullptr);
    graphic->deleteLater();
}

void WzGraphicCollection::deleteWidget(WzGraphicBase *deleteWidget)
{
    const int index = int(m_graphics.indexOf(deleteWidget));
    if (index < 0)
        return;
    m_graphics.removeAt(index);
    // Keeps the index on the same graphic when an earlier one goes: with 2 current, removing 0
    // gives 1. Removing the current one selects its predecessor, and removing the first while it
    // is current leaves -1.
    if (m_currentIndex >= index)
        --m_currentIndex;
    discardGraphic(deleteWidget);
    update();
}

void WzGraphicCollection::moveLeft(WzGraphicBase *widget)
{
    const int index = int(m_graphics.indexOf(widget));
    if (index >= 1 && index < m_graphics.size())
        m_graphics.swapItemsAt(index, index - 1);
    // The selection follows the moved graphic: from 2 it goes to 1. For the first graphic the
    // index would be -1, which setCurrentIndex() ignores apart from its signal.
    setCurrentIndex(index - 1);
    update();
}

void WzGraphicCollection::moveRight(WzGraphicBase *widget)
{
    const int index = int(m_graphics.indexOf(widget));
    if (index >= 0 && index < m_graphics.size() - 1)
        m_graphics.swapItemsAt(index, index + 1);
    // For the last graphic nothing is swapped, and index + 1 equals the list's size, so
    // setCurrentIndex() keeps the current index.
    setCurrentIndex(index + 1);
    update();
}

void WzGraphicCollection::movingFocus()
{
    emit uiMovingFocus();
}

void WzGraphicCollection::visitSite(WzRProfile profile)
{
    openUrlInBrowser(QUrl(publishedLink(profile)));
}

void WzGraphicCollection::copyLinkToClipboard(WzRProfile profile)
{
    // For an unpublished profile this sets an empty text.
    QGuiApplication::clipboard()->setText(publishedLink(profile));
}

void WzGraphicCollection::copyOACToClipboard()
{
    QGuiApplication::clipboard()->setText(m_accessCode);
}

void WzGraphicCollection::publishSite()
{
}

void WzGraphicCollection::updateList(QList<WzGraphicBase *> list)
{
    // Only the length is compared, so the caller must pass the same graphics. The current index
    // keeps its number: with 0 current, turning A, B into B, A makes B current.
    if (list.size() == m_graphics.size())
        m_graphics = list;
    emit updateFilmStrip();
}

void WzGraphicCollection::updateAllGlobalParameters(WzGlobalParameters &savedState)
{
    // Without this return, an empty id would match every graphic whose parameters have an empty id
    // too.
    if (savedState.id.isEmpty())
        return;
    for (WzGraphicBase *graphic : std::as_const(m_graphics)) {
        WzGlobalParameters *parameters = graphic->globalParameters();
        if (!parameters || parameters->id != savedState.id)
            continue;
        // Equal times count as older, so a graphic saved at the same moment is overwritten as
        // well. Against a state of 10:05, parameters of 10:00 are replaced and those of 10:10 are
        // kept.
        if (parameters->updated <= savedState.updated) {
            *parameters = savedState;
            // Set on the graphic directly, so it takes effect even while the collection's own
            // tracking is disabled.
            graphic->setTracking(true);
        }
    }
}

// The event goes on in this widget's coordinates; the zoom that paintEvent() applies is not undone
// here. QWidget's own handler is not called, so without a current graphic the event simply ends
// here.
void WzGraphicCollection::mousePressEvent(QMouseEvent *event)
{
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->mousePressEvent(event);
}

void WzGraphicCollection::mouseReleaseEvent(QMouseEvent *event)
{
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->mouseReleaseEvent(event);
}

void WzGraphicCollection::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->mouseDoubleClickEvent(event);
}

void WzGraphicCollection::mouseMoveEvent(QMouseEvent *event)
{
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->mouseMoveEvent(event);
}

void WzGraphicCollection::keyPressEvent(QKeyEvent *event)
{
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->keyPressEvent(event);
}

void WzGraphicCollection::tabletEvent(QTabletEvent *event)
{
    // Consumed, so that Qt makes no mouse events from it.
    event->accept();
}

void WzGraphicCollection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect rect;
    WzGraphicBase *graphic = currentGraphic();
    if (graphic) {
        // Guards the divisions below against a zoom of zero or less.
        const double zoom = m_viewZoom > 0.0 ? m_viewZoom : 1.0;
        // The rectangle is measured before scaling: a width of 800 at zoom 2 gives 400, which the
        // painter's transform stretches back to 800.
        rect = QRect(0, 0, IntegerMaths::truncatedToInt(width() / zoom, 0),
            IntegerMaths::truncatedToInt(height() / zoom, 0));
    }
    painter.setWorldTransform(QTransform::fromScale(m_viewZoom, m_viewZoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int dpi = painter.device()->logicalDpiX();
    setScreenDpi(dpi);
    // Every repaint sets the scale anew from the device, so a value set elsewhere lasts only until
    // then. At 96 dpi it is 2540 / 96, about 26.46, the same as the initial m_scale.
    setScale(2540.0 / dpi);
    painter.setBrush(m_background);
    // The pen takes the brush's colour, so the filled rectangle shows no outline.
    painter.setPen(m_background);
    painter.drawRect(rect);
    if (graphic)
        graphic->paint(&painter, &rect);
}
