#pragma once

#include "WzMainWindow.h"

#include <QString>

class LattoraCollection;
class LattoraWidget;
class QAction;
class QShortcut;
class QToolBar;
class WzLEntryButtonBar;
class WzLEntryTextBar;

// The structure program's main window. The shell window does the generic work; this one
// creates the program's collection with its entry line, font bar and display options bar, the
// zoom shortcuts and the program's tool bars, and reads, writes and merges ".wzl" documents.
// The collection is the central widget itself: a structure line needs no scrolling.
class LattoraWindow : public WzMainWindow
{
    Q_OBJECT

public:
    explicit LattoraWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~LattoraWindow() override;

    void initialise() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void createZoomActions() override;
    void createGraphics() override;
    void refreshEntryFromGraphic() override;
    const WzProductTraits &productTraits() const override;

    bool writeDocument(QString file) override;
    std::unique_ptr<DocumentFileContents> readDocumentContents(const QString &fileName) override;
    void reconnectGraphics(QByteArray windowData) override;

    // Installs a graphic made for the collection: adds it, makes it current, connects it.
    void setCollectionWidget(LattoraWidget *graphic);

    LattoraCollection *lattoraCollection() const;
    WzLEntryButtonBar *entryButtonBar() const { return m_buttonBar; }
    WzLEntryTextBar *entryTextBar() const { return m_textBar; }
    QToolBar *mainToolBar() const { return m_mainToolBar; }
    QToolBar *buttonBarToolBar() const { return m_buttonBarToolBar; }
    QToolBar *optionsToolBar() const { return m_optionsToolBar; }
    QToolBar *textBarToolBar() const { return m_textBarToolBar; }
    QAction *dataUrlReturnAction() const { return m_dataUrlReturnAction; }

public slots:
    void incZoom() override;
    void decZoom() override;
    void zoomChanged(int value) override;
    void updateMainToolbar() override;
    void toolsPreferences() override;
    void editGraphic() override;
    void editSelection(WzGraphicBase *graphic) override;
    void newGraphic(WzGraphicBase *before) override;
    void newCopyGraphic() override;
    void cleanUp() override;
    void loadFromIDHelper() override;
    void editCopy() override;
    void editCut() override;
    void editPaste() override;
    virtual void editCopyAs();
    // Leaves the connected program: no output target, the plain title.
    virtual void connectBreak();

private slots:
    // The user changed the current graphic: the document has unsaved work.
    void markEdited();

private:
    void setupUi();
    void focusEntryLine();
    void restoreDrawingArea();
    void refuseDocument(const QString &fileName, const QString &reason);

    WzLEntryButtonBar *m_buttonBar = nullptr;
    WzLEntryTextBar *m_textBar = nullptr;
    QShortcut *m_zoomInShortcut = nullptr;
    QShortcut *m_zoomOutShortcut = nullptr;
    QToolBar *m_buttonBarToolBar = nullptr;
    QToolBar *m_optionsToolBar = nullptr;
    QToolBar *m_textBarToolBar = nullptr;
    QToolBar *m_mainToolBar = nullptr;
    QAction *m_dataUrlReturnAction = nullptr;
};
