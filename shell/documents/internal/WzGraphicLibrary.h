#pragma once

#include "WzGraphicDatabaseCloud.h"
#include "WzGraphicsDatabaseRecord.h"
#include "WzImageDownloader.h"
#include "WzImageInfo.h"

#include <QPointer>
#include <QString>

class QImage;
class QProgressDialog;
class WzGraphicBase;
class WzGraphicCollection;
class WzMainWindow;

// The graphic library of a main window: keeping graphics in the user's library, loading them
// back by id from the library or, for an id it does not hold, from the cloud library (one
// request at a time, with its progress dialog), and the download of a pasted remote image. The
// window owns it and forwards its library slots and operations here. Signals reach the window's
// own slots and the part calls the window's operations, virtual ones included, so a product's
// override (its load hook, its new graphic) takes part as it would if the window did the work.
class WzGraphicLibrary
{
public:
    explicit WzGraphicLibrary(WzMainWindow &window);
    ~WzGraphicLibrary();
    WzGraphicLibrary(const WzGraphicLibrary &) = delete;
    WzGraphicLibrary &operator=(const WzGraphicLibrary &) = delete;

    // Keeping graphics in the library.
    void saveGraphicRecord(WzGraphicsDatabaseRecord &record);
    void saveToID(WzGraphicBase *graphic);
    void saveSelectedToID(WzGraphicCollection *collection);
    void saveSelectedLocal();
    bool thumbExistsSelected() const;
    void fillSelectedThumb(const QImage *image);
    void updateThumbAndSaveToID();
    void wzCloudSave(WzGraphicBase *graphic);
    void saveFileToCloud();
    void deleteID(const QString &id);

    // Loading by id: from the library, else from the cloud library.
    bool loadFromID(const WzImageInfo &image);
    bool loadFromCompressedID(const WzImageInfo &image);
    void loadFromIDinImageText(const WzImageInfo &image, const QString &data);
    bool loadFromClipID(const QString &text);
    bool loadFromClipCompressedID(const QString &text);
    void loadCloudRecord(const QString &text);

    // The cloud library asked; a null one puts the window's own back.
    WzGraphicDatabaseCloud &cloudDatabase() { return *m_cloud; }
    void setCloudDatabase(WzGraphicDatabaseCloud *cloud);
    // The request in progress shows this dialog; null when none is.
    QProgressDialog *cloudProgress() const { return m_cloudProgress; }
    void cloudRecordReceived(const QString &text);
    void cancelCloudRequest();

    WzImageDownloader &imageDownloader() { return m_imageDownloader; }
    void imageDownloaded();

private:
    bool loadRecordIntoCurrent(WzGraphicsDatabaseRecord record, bool repaint);
    void startFreshGraphic();
    void requestCloudRecord(const QString &id);
    // Whether the user may load the record: own (exact owner name) or public.
    bool mayLoadRecord(const WzGraphicsDatabaseRecord &record) const;
    // Loads a library record into the current graphic (made when there is none) when the user
    // may load it; says so in the status bar when not.
    bool loadPermittedRecord(const WzGraphicsDatabaseRecord &record, bool repaint);
    // Closes the progress dialog of the request in progress and forgets the request.
    void endRequest();
    WzGraphicBase *currentGraphic() const;
    QString accountUserName() const;

    WzMainWindow &m_window;
    WzGraphicDatabaseCloud m_cloudDatabase;
    // The cloud request in progress: which id, and the graphic its answer goes into.
    WzGraphicDatabaseCloud *m_cloud = &m_cloudDatabase;
    QString m_cloudRequestId;
    QPointer<WzGraphicBase> m_cloudTarget;
    QProgressDialog *m_cloudProgress = nullptr;
    WzImageDownloader m_imageDownloader;
};
