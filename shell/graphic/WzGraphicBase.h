#pragma once

#include "WzGraphicMetadata.h"
#include "WzGraphicState.h"
#include "WzGraphicsDatabaseRecord.h"
#include "WzKeyedArchive.h"
#include "WzQExtent.h"

#include <QDateTime>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QPainter;
class WzGlobalParameters;
class WzGraphicCollection;
class WzUndo;

// One graphic of a document: its identity and library fields, zoom and scale, undo store,
// cached thumbnail and publishing metadata. Each program derives one graphic class from it and
// adds its own content, which the framework reaches only through the virtual operations:
// above all `exchange` (the product's fields as keyed text), `paint` and `drawThumbnailInRect`.
// The graphic travels as keyed text, as a data string, as an encoded block in SVG and as a
// library record, and renders itself to images and SVG.
class WzGraphicBase : public QWidget
{
    Q_OBJECT

public:
    explicit WzGraphicBase(QWidget *parent = nullptr);
    ~WzGraphicBase() override;

    virtual bool isValid() const;
    virtual bool isTracking() const;
    // Called after the angle unit, the solution display or the parameter display changed.
    virtual void parametersChanged();
    // SVG of the graphic with the encoded block; the base uses only the metadata block and the
    // export kind, which the product's paint reads while it draws.
    virtual QString toSvg(bool flag, const QString &id, const WzGraphicMetadata &metadata,
        int exportKind, const QString &text, double first, double second, const QVariant &value);
    virtual QString toTikz(bool flag, const QString &id);
    // The cached thumbnail, rendered again when it is dirty.
    virtual QImage &thumbnail();
    virtual QRect graphicRect();
    virtual void setViewZoom(double zoom);
    // A product that adapts its content to the zoom overrides this: it reads the old zoom from
    // appliedZoom, adapts, then stores the new zoom through the base.
    virtual void setZoom(double zoom);
    virtual void setScale(double scale);
    virtual void undo();
    virtual void redo();
    // Fill the rectangle with the background and draw the graphic scaled into it.
    virtual void drawThumbnailInRect(
        QPainter *painter, QColor *background, int x, int y, int width, int height)
        = 0;
    // Lay the graphic out and paint it into rect with the painter's current transform; true
    // when something was drawn. It also sets the bounds and the extent.
    virtual bool paint(QPainter *painter, QRect *rect) = 0;
    virtual void selectAll() = 0;
    // Called with false before every render attempt.
    virtual void beforeRender(bool flag);
    // The keyed-text status of fromText: 1 means failure.
    virtual int loadText(const QString &text);
    // Called when the graphic becomes current and before it is written to a collection stream.
    virtual void prepareForUse();
    // Reads (WzKeyedArchive::Read) or writes every field of the product.
    virtual void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode);
    virtual QString objectTypeName() const;
    virtual QString objectDescription() const;
    virtual WzGraphicsDatabaseRecord toRecord();
    // False for a record of another program, which leaves the graphic as it was.
    virtual bool fromRecord(const WzGraphicsDatabaseRecord &record);
    virtual bool loadCompressed(const QString &text);
    // False for a text that is not a data string, which leaves the graphic as it was.
    virtual bool loadDataString(const QString &text);
    // The product's parameter record, or null.
    virtual WzGlobalParameters *globalParameters();
    virtual void setShowSolutions(bool show);
    // Whether a render pads the image below the baseline to a whole number of points, so that
    // text documents can lower it by whole points (the chemistry-text graphic does).
    virtual bool snapsBaselineToPoints() const;

    // Makes the undo store; products call it in their constructor when they want undo.
    void createUndo();
    bool isUndoCapable() const { return m_undoCapable; }
    WzUndo *undoStore() const { return m_undo.get(); }

    // Undoable edits: a product takes the state before it changes its content and records the
    // edit afterwards; nothing is recorded without a store, while undo or redo replays, or
    // when nothing changed.
    WzGraphicState captureState();
    void recordEdit(const WzGraphicState &before, const QString &description);
    // Takes the content and the library fields of a state; true when anything changed.
    bool restoreState(const WzGraphicState &state);

    void createNewID();
    void setTracking(bool on);
    void setId(const QString &id) { m_id = id; }
    // "volqen://" + the document tag + "/" + the compact id + "/" + the id of a varying
    // parameter record, or "/xxxxxxxxxx".
    QString link();
    void resetRect();
    // The graphic rectangle, made 1000 x 1000 while it has no width.
    QRect computeRect();

    // The product's fields as keyed text: WzKeyedArchive::WriteVerbose or WriteCompact.
    QString keyedText(WzKeyedArchive::Mode mode);
    QString compactKeyedText();
    int fromText(const QString &text);
    QString toDataString();
    // The encoded block of this graphic as polygon points.
    QPolygonF encodedBlock();
    // A small thumbnail text (at most 100 x 66, grey PNG) from an image; the cached thumbnail
    // image stays as it is.
    void fillThumbFromImage(const QImage &image);

    // The graphic drawn into a new image: dpi is clamped to 72 ... 1000 and lowered while the
    // image cannot be allocated; opaque gives a white background, trim crops to the drawn
    // content. Null when no image could be made.
    std::unique_ptr<QImage> renderImageAtDpi(int &dpi, bool opaque, bool trim);
    std::unique_ptr<QImage> renderImage(int &dpi, bool opaque, bool trim);

    // Adds one format to what the clipboard holds.
    static void addMimeToClipboard(const QString &mimeType, const QString &data, bool utf8);
    static void addSvgToClipboard(const QString &svg);

    QString id() const { return m_id; }
    QString tags() const { return m_tags; }
    void setTags(const QString &tags) { m_tags = tags; }
    QString owner() const { return m_owner; }
    void setOwner(const QString &owner) { m_owner = owner; }
    QString username() const { return m_username; }
    void setUsername(const QString &username) { m_username = username; }
    QString permissions() const { return m_permissions; }
    void setPermissions(const QString &permissions) { m_permissions = permissions; }
    QString meta() const { return m_meta; }
    void setMeta(const QString &meta) { m_meta = meta; }
    QDateTime created() const { return m_created; }
    void setCreated(const QDateTime &created) { m_created = created; }
    QString recordName() const { return m_recordName; }

    double viewZoom() const { return m_viewZoom; }
    double appliedZoom() const { return m_appliedZoom; }
    double scale() const { return m_scale; }
    QRect graphicRectangle() const { return m_graphicRect; }
    void setGraphicRect(const QRect &rect) { m_graphicRect = rect; }
    QRect windowRect() const { return m_windowRect; }
    void setWindowRect(const QRect &rect) { m_windowRect = rect; }
    WzGraphicCollection *collection() const { return m_collection; }
    void setCollection(WzGraphicCollection *collection) { m_collection = collection; }

    const WzQExtent &extent() const { return m_extent; }
    QRectF bounds() const { return m_bounds; }
    double lowering() const { return m_lowering; }
    QRectF renderRect() const { return m_renderRect; }
    QRectF fullRect() const { return m_fullRect; }
    double widthMm() const { return m_widthMm; }
    double heightMm() const { return m_heightMm; }
    int exportKind() const { return m_exportKind; }
    const WzGraphicMetadata &metadata() const { return m_metadata; }
    void setMetadata(const WzGraphicMetadata &metadata) { m_metadata = metadata; }

    bool thumbnailDirty() const { return m_thumbnailDirty; }
    void setThumbnailDirty(bool dirty) { m_thumbnailDirty = dirty; }
    // The thumbnail as base64 PNG text, as the graphic library keeps it.
    QString thumbnailText() const;
    QImage *cachedImage() const { return m_cachedImage.get(); }
    void setCachedImage(std::unique_ptr<QImage> image) { m_cachedImage = std::move(image); }
    void clearCachedImage();

signals:
    void uiMovingFocus();
    void refreshScreen();
    void refreshThumbs();
    void stateChanged();
    void graphicModified(WzGraphicBase *graphic);
    void newIDCreated(WzGraphicBase *graphic);

public slots:
    // The refresh after every change of content.
    void updateAll();
    void movingFocus();

protected:
    void paintEvent(QPaintEvent *event) override;

    void setRecordName(const QString &name) { m_recordName = name; }
    void setExtent(const WzQExtent &extent) { m_extent = extent; }
    void setBounds(const QRectF &bounds) { m_bounds = bounds; }
    void setLowering(double lowering) { m_lowering = lowering; }
    // For a product that keeps the zoom its stored content was adapted to with that content.
    void setAppliedZoom(double zoom) { m_appliedZoom = zoom; }

private:
    // The collection forwards its input events to its current graphic.
    friend class WzGraphicCollection;

    // One pass of the undo or redo driver over the store.
    enum class Replay
    {
        Undo,
        Redo,
    };
    void replay(Replay direction);
    QString newIdText();
    void afterContentLoaded();

    double m_appliedZoom = 1.5;
    QRect m_graphicRect;
    QRect m_windowRect;
    QString m_recordName;
    bool m_tracking = false;
    bool m_thumbnailDirty = true;
    double m_lowering = 0.0;
    WzQExtent m_extent;
    // In logical units; renders scale copies of it.
    QRectF m_bounds;
    bool m_undoCapable = false;
    int m_exportKind = 0;
    WzGraphicMetadata m_metadata;
    QRectF m_renderRect;
    double m_widthMm = 0.0;
    double m_heightMm = 0.0;
    QRectF m_fullRect;
    QString m_id;
    QString m_tags;
    QString m_owner;
    QString m_username;
    QString m_permissions;
    QString m_meta;
    QDateTime m_created;
    std::unique_ptr<WzUndo> m_undo;
    double m_viewZoom = 1.5;
    double m_scale = 1.0;
    WzGraphicCollection *m_collection = nullptr;
    std::unique_ptr<QImage> m_cachedImage;
    QImage m_thumbnailImage;
    mutable QString m_thumbnailText;
    // The thumbnail that m_thumbnailText is still to be encoded from. A film strip draws a dozen
    // thumbnails whose text nothing reads until a graphic goes to the library, so the PNG is
    // made when the text is first asked for.
    mutable QImage m_thumbnailTextSource;
    mutable bool m_thumbnailTextPending = false;
};
