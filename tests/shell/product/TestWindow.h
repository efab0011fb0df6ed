#pragma once

#include "WzMainWindow.h"

// The main window of the test product: a Lattora-like window (no scroll area, graphic commands
// in the File menu, the Office target alone) that counts what the framework asks of it.
class TestWindow : public WzMainWindow
{
    Q_OBJECT

public:
    explicit TestWindow(bool useScrollArea = false);

    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void createZoomActions() override;
    void createGraphics() override;
    void refreshEntryFromGraphic() override;
    const WzProductTraits &productTraits() const override;
    // The test product's own document form ("wzl") is the collection document under another
    // suffix.
    bool writeDocument(QString file) override;
    std::unique_ptr<DocumentFileContents> readDocumentContents(const QString &fileName) override;
    WzGlobalParameters *currentGlobalParameters() override;

    // The order in which the framework called the creation operations.
    QStringList calls;
    int newGraphicCount = 0;
    int toolbarUpdates = 0;
    WzProductTraits traits;

public slots:
    void updateMainToolbar() override;
    void toolsPreferences() override;
    void editGraphic() override;
    void editSelection(WzGraphicBase *graphic) override;
    void newGraphic(WzGraphicBase *before) override;
    void newCopyGraphic() override;
    void cleanUp() override;
    void focusInCheck() override;

public:
    int focusInChecks = 0;
};
