/*
 * Moves values between the check boxes, OneDrive field and zoom list on one side and the
 * collection, the process-wide OneDrive folder and the common settings file on the other.
 * updateWidgets() loads, updateOptions() applies, and update() applies and then loads again. A
 * load has to come before the first apply, because the fresh widgets are unchecked and empty and
 * would be stored like that. outputSwitches() pairs boxes with settings for both directions.
 */
#include "WzGeneralPreferencesPage.h"

#include "FileUtilities.h"
#include "Folders.h"
#include "WzGraphicCollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Loading and storing share this key, so changing it orphans a folder already stored.
const QString oneDriveKey = QStringLiteral("OneDrive");

struct ZoomEntry
{
    const char *text;
    double factor;
};

// The factors are multiples of 0.25, which a double holds exactly, so updateWidgets() can find the
// current zoom with a plain ==.
const ZoomEntry zoomEntries[] = {
    {"100%", 1.0},
    {"125%", 1.25},
    {"150%", 1.5},
    {"175%", 1.75},
    {"200%", 2.0},
    {"225%", 2.25},
    {"250%", 2.5},
    {"275%", 2.75},
    {"300%", 3.0},
};

} // namespace

WzGeneralPreferencesPage::WzGeneralPreferencesPage(WzGraphicCollection *collection, QWidget *parent)
    : WzPropertiesPage(parent)
    , m_collection(collection)
{
    setupUi();
    for (const ZoomEntry &entry : zoomEntries)
        m_viewZoom->addItem(QString::fromLatin1(entry.text), entry.factor);
    // Adding the first item to an empty combo box selects it; clearing that keeps an early
    // updateOptions() from setting 100%.
    m_viewZoom->setCurrentIndex(-1);
    // Hidden, the field still carries the folder: updateWidgets() fills it and updateOptions()
    // stores its text.
    m_oneDrive->hide();
    m_oneDriveLabel->hide();
}

void WzGeneralPreferencesPage::setupUi()
{
    setObjectName(QStringLiteral("WzGeneralPreferencesPage"));
    setWindowTitle(tr("Bitmap Resolutions"));
    resize(380, 295);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);

    auto addBox = [this, layout](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
        return box;
    };
    m_useHighResolution = addBox("useHighResolution", tr("Create High Resolution Graphics"));
    m_transparentPNG = addBox("transparentPNG", tr("Transparent PNG"));
    m_addSVGToClipboard = addBox("addSVGToClipboard", tr("Add SVG To Clipboard"));
    m_svgRurivArur = addBox("svgRurivArur", tr("Use SVG Embedding For RurivArur"));
    m_altEmbed = addBox("altEmbed", tr("Always Embed Data Into Alt Text"));

    auto *oneDriveRow = new QHBoxLayout;
    m_oneDriveLabel = new QLabel(tr("OneDrive Location"), this);
    m_oneDriveLabel->setObjectName(QStringLiteral("labelOneDrive"));
    m_oneDriveLabel->setEnabled(false);
    oneDriveRow->addWidget(m_oneDriveLabel);
    m_oneDrive = new QLineEdit(this);
    m_oneDrive->setObjectName(QStringLiteral("onedrive"));
    m_oneDrive->setEnabled(false);
    oneDriveRow->addWidget(m_oneDrive);
    layout->addLayout(oneDriveRow);

    auto *zoomRow = new QHBoxLayout;
    m_viewZoomLabel = new QLabel(tr("View Zoom"), this);
    m_viewZoomLabel->setObjectName(QStringLiteral("label_4"));
    zoomRow->addWidget(m_viewZoomLabel);
    m_viewZoom = new QComboBox(this);
    m_viewZoom->setObjectName(QStringLiteral("viewZoom"));
    zoomRow->addWidget(m_viewZoom);
    layout->addLayout(zoomRow);

    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Hiding changes nothing else: the box is still loaded, and its selection is still applied.
void WzGeneralPreferencesPage::hideViewZoom()
{
    m_viewZoom->hide();
    m_viewZoomLabel->hide();
}

// Takes addresses inside the collection, so callers check m_collection for null first. A further
// switch needs a row here and a larger array size.
std::array<WzGeneralPreferencesPage::OutputSwitch, 5>
WzGeneralPreferencesPage::outputSwitches() const
{
    return {{
        {m_useHighResolution, &m_collection->useHighResolution},
        {m_transparentPNG, &m_collection->transparentPNG},
        {m_addSVGToClipboard, &m_collection->addSVGToClipboard},
        {m_svgRurivArur, &m_collection->svgRurivArur},
        {m_altEmbed, &m_collection->alwaysAltEmbed},
    }};
}

void WzGeneralPreferencesPage::updateWidgets()
{
    if (!m_collection)
        return;
    const QSettings common(commonSettingsPath(), QSettings::IniFormat);
    setOneDriveFolder(common.value(oneDriveKey).toString());
    for (const OutputSwitch &output : outputSwitches())
        output.box->setChecked(*output.setting);
    // The data always goes into the alternative text (the collection reads it so at every
    // start): the box shows that and offers no choice that could not hold.
    m_altEmbed->setEnabled(false);
    // Cleared first, so that a zoom missing from the list, such as 1.1, shows no selection instead
    // of the previous one.
    m_viewZoom->setCurrentIndex(-1);
    for (int i = 0; i < m_viewZoom->count(); ++i) {
        if (m_viewZoom->itemData(i).toDouble() == m_collection->viewZoom()) {
            m_viewZoom->setCurrentIndex(i);
            break;
        }
    }
    m_oneDrive->setText(oneDriveFolder());
}

void WzGeneralPreferencesPage::updateOptions()
{
    if (!m_collection)
        return;
    // The switches are copied before saveSettings() so that the save finds the new values in the
    // collection.
    for (const OutputSwitch &output : outputSwitches())
        *output.setting = output.box->isChecked();
    m_collection->saveSettings();
    setOneDriveFolder(m_oneDrive->text());
    QSettings common(commonSettingsPath(), QSettings::IniFormat);
    common.setValue(oneDriveKey, oneDriveFolder());
    common.sync();
    // With no selection currentData() is invalid and would convert to a zoom of 0, so the
    // collection keeps its own.
    if (m_viewZoom->currentIndex() >= 0)
        m_collection->setViewZoom(m_viewZoom->currentData().toDouble());
}

// Loading again after the apply shows the values as they were actually taken over.
void WzGeneralPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}
