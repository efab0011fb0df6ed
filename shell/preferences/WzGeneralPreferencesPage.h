#pragma once

#include "WzPropertiesPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class WzGraphicCollection;

// The "General" preferences page of both programs: how the collection exports its graphics,
// the OneDrive folder and the view zoom. The output switches go to the collection and to the
// program's settings, where it reads them at start; the OneDrive folder is kept in the common
// settings file. Without a collection the page loads
// and applies nothing.
class WzGeneralPreferencesPage : public WzPropertiesPage
{
    Q_OBJECT

public:
    explicit WzGeneralPreferencesPage(WzGraphicCollection *collection, QWidget *parent = nullptr);

    // For a program that sets the zoom elsewhere.
    void hideViewZoom();

    QCheckBox *useHighResolutionBox() const { return m_useHighResolution; }
    QCheckBox *transparentPngBox() const { return m_transparentPNG; }
    QCheckBox *addSvgToClipboardBox() const { return m_addSVGToClipboard; }
    QCheckBox *svgRurivArurBox() const { return m_svgRurivArur; }
    QCheckBox *altEmbedBox() const { return m_altEmbed; }
    QLineEdit *oneDriveField() const { return m_oneDrive; }
    QComboBox *viewZoomBox() const { return m_viewZoom; }

public slots:
    void updateWidgets() override;
    virtual void updateOptions();
    void update() override;

private:
    // An output switch of the collection beside the check box that shows it.
    struct OutputSwitch
    {
        QCheckBox *box;
        bool *setting;
    };

    void setupUi();
    // Only with a collection.
    std::array<OutputSwitch, 5> outputSwitches() const;

    WzGraphicCollection *m_collection;
    QCheckBox *m_useHighResolution = nullptr;
    QCheckBox *m_transparentPNG = nullptr;
    QCheckBox *m_addSVGToClipboard = nullptr;
    QCheckBox *m_svgRurivArur = nullptr;
    QCheckBox *m_altEmbed = nullptr;
    QLabel *m_oneDriveLabel = nullptr;
    QLineEdit *m_oneDrive = nullptr;
    QLabel *m_viewZoomLabel = nullptr;
    QComboBox *m_viewZoom = nullptr;
};
