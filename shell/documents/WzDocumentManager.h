#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>
#include <memory>

class QAction;
class QLockFile;
class QWidget;
class WzGraphicCollection;
struct CollectionDocumentWindow;

// The open document of a main window: its file name, whether it holds unsaved changes, the
// recent-file entries of the File menu, the folder the file dialogs start in, the collection
// document it writes and the program's recovery file. The window decides when to read, write
// and ask; this class keeps the state those decisions read, so it stays the same whichever
// product window drives it.
class WzDocumentManager
{
    Q_DECLARE_TR_FUNCTIONS(WzDocumentManager)

public:
    static constexpr int recentFileCount = 9;

    // window parents the notices; it is not owned.
    explicit WzDocumentManager(QWidget *window);
    ~WzDocumentManager();
    WzDocumentManager(const WzDocumentManager &) = delete;
    WzDocumentManager &operator=(const WzDocumentManager &) = delete;

    // The name a document read back from the recovery file carries until it is saved.
    static QString recoveredName();

    QString currentFile() const { return m_currentFile; }
    // A document just named, saved, loaded or started has nothing unsaved. The name goes first in
    // the stored recent files when addToRecent is set; the entries follow the stored list.
    void setCurrentFile(const QString &file, bool addToRecent);
    // A file of its own: neither unnamed nor the recovered document.
    bool isNamed() const;
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // True when the document was not modified before.
    bool markModified();
    // An edit since the last save, load or new document, in the state or in a tracked graphic.
    bool hasUnsavedChanges(const WzGraphicCollection *collection) const;
    // Whether dropping the document with unsaved changes asks first: the product's own forms,
    // and also a document that never had a file or came back from the recovery file.
    bool asksBeforeDrop(const QString &collectionTag, const QString &documentExtension) const;

    // A connected document saves on every change; such a save is marked so that an unnamed
    // document is not asked a name for.
    bool saveOnChange() const { return m_saveOnChange; }
    void setSaveOnChange(bool on) { m_saveOnChange = on; }
    void markChangeSave() { m_changeSave = true; }
    bool takeChangeSave();

    // A reader that told the user itself why it refused a document sets this, so the refusal is
    // not reported twice.
    void clearRefusal() { m_refusalReported = false; }
    void setRefusalReported() { m_refusalReported = true; }
    bool refusalReported() const { return m_refusalReported; }
    void reportUnreadable(const QString &fileName);

    // The File menu's recent-file entries; the window makes the actions and hands them over.
    const std::array<QAction *, recentFileCount> &recentFileActions() const
    {
        return m_recentFileActions;
    }
    void setRecentFileAction(int index, QAction *action);
    QAction *recentFilesSeparator() const { return m_recentFilesSeparator; }
    void setRecentFilesSeparator(QAction *separator) { m_recentFilesSeparator = separator; }
    void updateRecentFileActions();

    // The folder the file dialogs start in: the last one a file was chosen in.
    QString lastDirectory() const;
    void rememberDirectory(const QString &fileName);

    // Writes the collection document; the previous file stays as it was until the new one is
    // complete. A failure is reported, a failing recovery write (silent) only once.
    bool writeCollectionDocument(const QString &file, WzGraphicCollection *collection, bool verbose,
        bool silent, const CollectionDocumentWindow &window);

    // Whether this window holds the recovery file of the program for this user; one instance at
    // a time does, and a lock left by a process that has ended is taken over.
    bool ownsRecoveryFile();
    bool holdsRecoveryFile() const { return m_recoveryLock != nullptr; }
    void removeRecoveryFile();
    bool recoveryWarned() const { return m_recoveryWarned; }
    void setRecoveryWarned(bool warned) { m_recoveryWarned = warned; }

private:
    QWidget *m_window;
    QString m_currentFile;
    bool m_modified = false;
    bool m_saveOnChange = false;
    bool m_changeSave = false;
    bool m_refusalReported = false;
    bool m_recoveryWarned = false;
    std::unique_ptr<QLockFile> m_recoveryLock;
    std::array<QAction *, recentFileCount> m_recentFileActions {};
    QAction *m_recentFilesSeparator = nullptr;
};
