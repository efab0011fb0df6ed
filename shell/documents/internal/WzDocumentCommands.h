#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class WzMainWindow;
struct DocumentFileContents;

// The document file commands of a main window: new, open, close, save, save as, merge a document
// or a library database, and the framework's reading of a collection document. The window owns
// it and forwards its file slots and operations here. Every step that is a window operation
// (reading and writing the product's document, asking to save, the product's clean-up and new
// graphic) is called on the window, so a product's override takes part as before.
class WzDocumentCommands
{
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    explicit WzDocumentCommands(WzMainWindow &window);
    WzDocumentCommands(const WzDocumentCommands &) = delete;
    WzDocumentCommands &operator=(const WzDocumentCommands &) = delete;

    // The recovery file's timed writing, through the window's slot.
    void startAutoSave();
    // The framework's reading of a collection document (by its suffix) into records; null for
    // another suffix or a refused file.
    std::unique_ptr<DocumentFileContents> readCollectionDocument(const QString &fileName);
    void loadDocumentFile(const QString &file, bool recovered);
    void fileClose();
    void fileNew();
    void fileNewEmpty();
    void fileOpen();
    void fileOpen(const QString &fn);
    bool fileSaveChecked();
    bool fileSave();
    bool fileSaveAs();
    bool fileSaveAsEx();
    bool fileSaveAsVerbose();
    void fileMerge();
    void mergeFile(const QString &fileName, bool verbose);
    void fileMergeDatabase();
    void mergeDatabase(const QString &fileName, bool verbose);

private:
    // Drops the open document after asking; false when the user kept it.
    bool closeDocument();
    // The window's whole read of the file, with the refusal of a file that is there reported
    // when the product did not report it; null when refused.
    std::unique_ptr<DocumentFileContents> readAccepted(const QString &fileName);
    // Puts what was read (null when the file was refused) into the emptied collection and wires
    // it to the window.
    void takeIntoCollection(
        const QString &fileName, DocumentFileContents *contents, bool recovered);
    // The name the user chose, with "." + extension added unless it already ends in the suffix
    // of one of the program's own document forms; empty when the user cancelled.
    QString askSaveName(const QString &extension);
    // Writes the form that the name's suffix names: the collection document for its tag, the
    // program's own document otherwise.
    bool writeNamedForm(const QString &name, bool verbose);
    // Asks for a file to merge and merges it through the window's operation, verbosely.
    void mergeChosenFile(const QString &filter, void (WzMainWindow::*merge)(QString, bool));

    WzMainWindow &m_window;
};
