#pragma once

#include "MolvaneAdjustStore.h"
#include "WzMainWindow.h"

#include <QList>
#include <QString>

#include <memory>

class MolvaneCollection;
class MolvaneWidget;
class QAction;
class QMenu;
class QShortcut;
class QToolBar;
struct MolvaneDocumentContents;

// The chemistry-text program's main window. The shell window does the generic work; this one
// creates the program's collection with its entry box, adds the Copy As commands, the font
// styles, the zoom shortcuts and the program's tool bars, chooses the output target and hands
// graphics back to the connected program, and reads, writes and merges ".wzm" documents.
class MolvaneWindow : public WzMainWindow
{
    Q_OBJECT

public:
    explicit MolvaneWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~MolvaneWindow() override;

    void initialise() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void createZoomActions() override;
    void createGraphics() override;
    void refreshEntryFromGraphic() override;
    void setupCentralWidget() override;
    const WzProductTraits &productTraits() const override;

    bool writeDocument(QString file) override;
    std::unique_ptr<DocumentFileContents> readDocumentContents(const QString &fileName) override;
    void reconnectGraphics(QByteArray windowData) override;
    WzGlobalParameters *currentGlobalParameters() override;

    // The current graphic for Office exchange, with the baseline mark; null without one.
    std::unique_ptr<QImage> gtGetLowerableImage(bool transparent) override;

    MolvaneCollection *molvaneCollection() const;
    MolvaneAdjustStore &adjustStore() { return *m_adjustStore; }
    QMenu *copyAsMenu() const { return m_copyAsMenu; }
    QAction *copyAsButtonAction() const { return m_copyAsButtonAction; }
    const QList<QAction *> &copyAsActions() const { return m_copyAsActions; }
    const QList<QAction *> &fontStyleActions() const { return m_fontStyleActions; }
    QToolBar *mainToolBar() const { return m_mainToolBar; }
    QToolBar *buttonBarToolBar() const { return m_buttonBarToolBar; }
    QToolBar *textBarToolBar() const { return m_textBarToolBar; }
    QToolBar *parameterBar() const { return m_parameterBar; }

public slots:
    void incZoom() override;
    void decZoom() override;
    void zoomChanged(int value) override;
    void updateMainToolbar() override;
    void applyFontStyle(WzFontStyle &style) override;
    void toolsPreferences() override;
    void editGraphic() override;
    void editSelection(WzGraphicBase *graphic) override;
    void newGraphic(WzGraphicBase *before) override;
    void newCopyGraphic() override;
    void cleanUp() override;
    void changeSelection(WzGraphicBase *graphic) override;
    void loadFromIDHelper() override;
    // Leaves one new empty graphic to type into when the document was dropped.
    void fileClose() override;
    void fileNew() override;
    void editCopy() override;
    void editUndo() override;
    void editRedo() override;
    void setOutputToOfficeEquation() override;
    void setOutputToPages() override;
    void setOutputToKeynote() override;
    void setOutputToMathML() override;
    void setOutputToLatex() override;
    void handleConnectedProducts() override;
    void redCross(bool check = true) override;
    void saveLoweringInformation() override;
    void focusInCheck() override;

    virtual void editCopyAs();
    virtual void setOutputToGraphic();
    virtual void setOutputToStrippedLatex();
    virtual void setOutputToMoodle();
    virtual void copyAsLaTeX();
    virtual void copyAsMoodle();
    virtual void copyAsMathML();
    virtual void copyAsOMML();
    virtual void copyAsUnwrappedLatex();
    virtual void copyAsLibre();
    virtual void copyAsGraphic();
    // Writes nothing: there is no EMF on this system, and the caller is told so.
    virtual bool saveAsEMF(QString fileName);

    void applyFontStyle();
    void applyFontStyle1();
    void applyFontStyle2();
    void applyFontStyle3();
    void applyFontStyle4();

private:
    void setupUi();
    void selectOutputTarget(quint8 code);
    // Makes the Copy As action current in the menu and on the button; the graphic, if any.
    MolvaneWidget *chooseCopyAs(QAction *action);
    void applyStoredFontStyle(int number);
    // The current graphic's image with its baseline mark, its SVG and its library record.
    void copyGraphicImage();
    void refuseDocument(const QString &fileName, const QString &reason);

    std::unique_ptr<MolvaneAdjustStore> m_adjustStore;
    QShortcut *m_zoomInShortcut = nullptr;
    QShortcut *m_zoomOutShortcut = nullptr;
    QToolBar *m_mainToolBar = nullptr;
    QToolBar *m_buttonBarToolBar = nullptr;
    QToolBar *m_textBarToolBar = nullptr;
    QToolBar *m_parameterBar = nullptr;
    QList<QAction *> m_copyAsActions;
    QAction *m_copyAsButtonAction = nullptr;
    QMenu *m_copyAsMenu = nullptr;
    QList<QAction *> m_fontStyleActions;
    double m_previousZoom = 1.0;
    double m_newZoom = 1.0;
};
