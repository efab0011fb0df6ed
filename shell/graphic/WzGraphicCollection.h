#pragma once

#include "WzGraphicMetadata.h"
#include "WzGraphicsDatabaseRecord.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QDataStream;
class QImage;
class QScrollArea;
class WzGlobalParameters;
class WzGraphicBase;
struct WzGraphicRecord;

// The open document: the ordered graphics, which one is current, and the document-wide output
// settings of the group "BaseDoc". It paints the current graphic, forwards input to it, and
// writes and reads the collection stream. Each program derives one collection that creates its
// graphics. The collection owns its graphics: one removed from it is deleted.
class WzGraphicCollection : public QWidget
{
    Q_OBJECT
    Q_MOC_INCLUDE("WzGraphicBase.h")
    Q_MOC_INCLUDE("WzGlobalParameters.h")

public:
    explicit WzGraphicCollection(QWidget *parent = nullptr);
    ~WzGraphicCollection() override;

    // Adds the graphic before `before` (which becomes current), after `after`, or at the end.
    virtual void addGraphic(
        WzGraphicBase *graphic, WzGraphicBase *before = nullptr, WzGraphicBase *after = nullptr);
    // Takes an index within range; emits updateSelection() in every case.
    virtual void setCurrentIndex(int index);
    // The current graphic's record, or a record of empty texts.
    virtual WzGraphicsDatabaseRecord currentRecord();
    // The collection stream: every graphic's library fields and keyed text (compact, or
    // verbose with full keys), and the current index.
    virtual void writeCollection(QDataStream &stream, bool verbose);
    // Replaces the graphics by those of a collection stream. A stream with another marker, or
    // one that is cut off or damaged, leaves the collection as it was and gives false.
    virtual bool readCollection(QDataStream &stream);
    // Reads a whole collection stream into records without making graphics: each with its
    // library fields and, as content, its keyed text (`KeyedGraphicContent`). False for another
    // marker or a stream cut off or damaged; the records are then incomplete.
    static bool readCollectionRecords(
        QDataStream &stream, std::vector<WzGraphicRecord> &records, int &currentIndex);
    // The graphic of a record, made by the program and a child of this collection; null for a
    // content it does not take. The framework takes the collection stream's keyed text.
    virtual WzGraphicBase *graphicFromRecord(const WzGraphicRecord &record);
    // Replaces the graphics by those of the records and makes the one at currentIndex current
    // (the first when the index is outside them). When a record gives no graphic, false, and the
    // collection stays as it was.
    virtual bool replaceGraphics(const std::vector<WzGraphicRecord> &records, int currentIndex);
    // Adds the records' graphics after the collection's and gives how many; none are added when
    // a record gives no graphic.
    virtual int appendGraphics(const std::vector<WzGraphicRecord> &records);
    // An empty name gives false; without a current graphic nothing is written and the result
    // is true.
    virtual bool writeSvgFile(const QString &fileName, bool flag, const QVariant &value);
    virtual bool writeTikzFile(const QString &fileName, bool flag);
    // The current graphic as an image file at the export resolution; the format follows the
    // file's suffix and the image carries the graphic's id as its text "Description".
    virtual bool exportImage(
        const QString &fileName, const QString &text, bool opaque, bool trim, bool extra);
    virtual void loadFromText(const QString &text);
    virtual void setViewZoom(double zoom);
    virtual void setZoom(double zoom);
    virtual void setScale(double scale);
    // The product's graphic, a child of this collection, with these two fields set.
    virtual WzGraphicBase *createGraphic(const QString &owner, const QString &username) = 0;

    int count() const { return int(m_graphics.size()); }
    const QList<WzGraphicBase *> &graphics() const { return m_graphics; }
    int currentIndex() const { return m_currentIndex; }
    WzGraphicBase *currentGraphic() const;
    WzGraphicBase *graphicAt(int index) const;

    // Empties the list without deleting the graphics (their owner does that), leaves no current
    // graphic and resets the document's metadata.
    void clear();
    // Reads the group "BaseDoc" of the program's settings.
    void loadSettings();
    // Writes the output switches back to that group, so that a choice made in the preferences
    // holds at the next start.
    void saveSettings() const;
    // Only while tracking is enabled: the document and its current graphic.
    void setTracking(bool on);
    bool isTracking() const { return m_tracking; }
    void setTrackingEnabled(bool enabled) { m_trackingEnabled = enabled; }
    bool trackingEnabled() const { return m_trackingEnabled; }
    bool anyTracking() const;
    // The whole document was written: neither it nor any of its graphics holds unsaved work.
    // setTracking(false) clears the current graphic alone, which suits a graphic stored in the
    // library but would leave the others asking to be saved.
    void setDocumentSaved();
    // New ids for the document and all its graphics; the published paths are forgotten.
    void createNewIDs();

    // Published links of the document for a profile.
    QString plainLink(WzRProfile profile) const;
    QString accessCodeLink(WzRProfile profile) const;
    QString publishedLink(WzRProfile profile) const;

    std::unique_ptr<QImage> renderGraphicImage(int index, int &dpi, bool opaque, bool trim);
    // A dpi below 72 or above 600 becomes 360.
    std::unique_ptr<QImage> renderCurrentImage(int &dpi, bool opaque, bool trim);

    QString id() const { return m_id; }
    double viewZoom() const { return m_viewZoom; }
    double scale() const { return m_scale; }
    bool fixedScale() const { return m_fixedScale; }
    void setFixedScale(bool fixed) { m_fixedScale = fixed; }
    int normalExportDpi() const { return m_normalExportDpi; }
    int highExportDpi() const { return m_highExportDpi; }
    QString siteAddress() const { return m_siteAddress; }
    void setSiteAddress(const QString &address) { m_siteAddress = address; }
    QString accessCode() const { return m_accessCode; }
    void setAccessCode(const QString &code) { m_accessCode = code; }
    QString defaultOwner() const { return m_defaultOwner; }
    void setDefaultOwner(const QString &owner) { m_defaultOwner = owner; }
    QString defaultUsername() const { return m_defaultUsername; }
    void setDefaultUsername(const QString &username) { m_defaultUsername = username; }
    bool activeCheck() const { return m_activeCheck; }
    void setActiveCheck(bool check) { m_activeCheck = check; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    void setScrollArea(QScrollArea *area) { m_scrollArea = area; }
    QColor background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }
    const WzGraphicMetadata &metadata() const { return m_metadata; }
    WzGraphicMetadata &metadata() { return m_metadata; }

    bool useHighResolution = false;
    bool transparentPNG = true;
    bool addSVGToClipboard = false;
    bool svgRurivArur = false;
    bool alwaysAltEmbed = true;
    bool interviewed = false;
    bool checkedWordIntegration = false;

signals:
    void uiMovingFocus();
    void selectionChanged(int sel);
    void updateSelection();
    void statusChange(int status);
    void showFilmStrip();
    void hideFilmStrip();
    void updateFilmStrip();
    void updateToolbars();
    void publishToWeb();

public slots:
    virtual void changeSelection(WzGraphicBase *graphic);
    virtual void updateScreen();
    virtual void updateThumbs();
    virtual void updateGlobalParametersHelper();
    // Removes the graphic and deletes it once control returns to the event loop.
    void deleteWidget(WzGraphicBase *deleteWidget);
    void moveLeft(WzGraphicBase *widget);
    void moveRight(WzGraphicBase *widget);
    void movingFocus();
    void visitSite(WzRProfile profile);
    void copyLinkToClipboard(WzRProfile profile);
    void copyOACToClipboard();
    void publishSite();
    // A new order of the same graphics; a list of another length is ignored.
    void updateList(QList<WzGraphicBase *> list);
    // Graphics carrying this record and not updated after it take it over.
    void updateAllGlobalParameters(WzGlobalParameters &savedState);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void tabletEvent(QTabletEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Detaches the graphic and deletes it later, so that a caller further up the stack (the
    // graphic's own handler, the film strip) never finds it gone.
    void discardGraphic(WzGraphicBase *graphic);
    // Every record's graphic, or none when one of them gives none.
    QList<WzGraphicBase *> graphicsFromRecords(const std::vector<WzGraphicRecord> &records);

    int m_currentIndex = -1;
    int m_normalExportDpi = 288;
    int m_highExportDpi = 576;
    bool m_fixedScale = false;
    QString m_siteAddress;
    bool m_tracking = false;
    bool m_trackingEnabled = false;
    bool m_activeCheck = true;
    QList<WzGraphicBase *> m_graphics;
    QColor m_background;
    double m_viewZoom = 1.0;
    double m_scale = 2540.0 / 96.0;
    QScrollArea *m_scrollArea = nullptr;
    QString m_id;
    QString m_defaultOwner;
    QString m_defaultUsername;
    QString m_accessCode;
    WzGraphicMetadata m_metadata;
};
