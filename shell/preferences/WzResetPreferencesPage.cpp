/*
 * Builds the page's buttons and permission boxes and carries out their actions. The permission
 * boxes follow the load and apply cycle of the other pages, with the process-wide flags as their
 * source. The buttons act at once: reset, edit and export ask through confirmed() first, and reset
 * and edit end the program when they go through. The clean-up buttons come from the fixButtons
 * table and lead to one shared routine, told apart by a number.
 */
#include "WzResetPreferencesPage.h"

#include "AdminFlags.h"
#include "Folders.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ProductReset.h"
#include "UserNotifier.h"
#include "WzGraphicDatabaseLocal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

// The clean-up buttons of the maker's programs, by grid cell.
struct FixButton
{
    int row;
    int column;
    const char *name;
    const char *caption;
    // A pointer to the member function, so that setupUi() can connect each button in one loop.
    void (WzResetPreferencesPage::*slot)();
};

// setupUi() creates one button per entry, so another clean-up needs its slot, an entry here and a
// free grid cell. Row 1 holds three buttons and leaves column 3 empty.
const FixButton fixButtons[] = {
    {0, 0, "fixPellio", "Fix Pellio", &WzResetPreferencesPage::fixPellio},
    {0, 1, "fixUmbreo", "Fix Umbreo", &WzResetPreferencesPage::fixUmbreo},
    {0, 2, "fixQuenra", "Fix Quenra", &WzResetPreferencesPage::fixQuenra},
    {0, 3, "fixHovin", "Fix Hovin", &WzResetPreferencesPage::fixHovin},
    {1, 0, "fixNastel", "Fix Nastel", &WzResetPreferencesPage::fixNastel},
    {1, 1, "fixMolvane", "Fix Molvane", &WzResetPreferencesPage::fixMolvane},
    {1, 2, "fixLattora", "Fix Lattora", &WzResetPreferencesPage::fixLattora},
};

// Asks with Ok and Cancel and returns true for Ok alone; another answer leaves the caller's action
// undone.
bool confirmed(QWidget *parent, const QString &title, const QString &text)
{
    return notifyUser(parent,
               {QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::NoButton})
        == QMessageBox::Ok;
}

const QString lineBreak = QStringLiteral("\r\n");

} // namespace

// Both paths are kept as given and not checked here; reset() and editFile() cope with a file that
// does not exist.
WzResetPreferencesPage::WzResetPreferencesPage(
    QString programSettingsFile, QString commonSettingsFile, QWidget *parent)
    : WzPropertiesPage(parent)
    , m_programSettingsFile(std::move(programSettingsFile))
    , m_commonSettingsFile(std::move(commonSettingsFile))
{
    setupUi();
}

void WzResetPreferencesPage::setupUi()
{
    setObjectName(QStringLiteral("WzResetPreferencesPage"));
    setWindowTitle(QStringLiteral("WzResetPreferencesPage"));
    resize(456, 274);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);

    // The page is the parent of each button and so deletes it; the object name is set for lookup
    // and does not appear on screen.
    auto makeButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };

    auto *resetRow = new QHBoxLayout;
    auto *label = new QLabel(tr("Reset All Options"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resetRow->addWidget(label);
    QPushButton *reset = makeButton("reset", tr("Reset"));
    resetRow->addWidget(reset);
    layout->addLayout(resetRow);
    connect(reset, &QPushButton::clicked, this, &WzResetPreferencesPage::reset);

    layout->addItem(new QSpacerItem(20, 41, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *filesRow = new QHBoxLayout;
    QPushButton *exportData = makeButton("exportData", tr("Export Data File"));
    QPushButton *editConfig = makeButton("editConfig", tr("Edit Configuration File"));
    QPushButton *editGlobal = makeButton("editGlobalConfig", tr("Edit Global Config File"));
    for (QPushButton *button : {exportData, editConfig, editGlobal})
        filesRow->addWidget(button);
    layout->addLayout(filesRow);
    connect(exportData, &QPushButton::clicked, this, &WzResetPreferencesPage::exportData);
    connect(editConfig, &QPushButton::clicked, this, &WzResetPreferencesPage::editConfig);
    connect(editGlobal, &QPushButton::clicked, this, &WzResetPreferencesPage::editGlobalConfig);

    auto *permissionsRow = new QHBoxLayout;
    m_allowConnection = new QCheckBox(tr("Allow Connections"), this);
    m_allowConnection->setObjectName(QStringLiteral("allowConnection"));
    permissionsRow->addWidget(m_allowConnection);
    m_allowDataUpload = new QCheckBox(tr("Allow Online Data Backup"), this);
    m_allowDataUpload->setObjectName(QStringLiteral("allowDataUpload"));
    permissionsRow->addWidget(m_allowDataUpload);
    layout->addLayout(permissionsRow);

    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *grid = new QGridLayout;
    QFont small = font();
    small.setPointSize(8);
    // The slot pointer in the entry makes the connection, so the order of the table has no effect
    // on which clean-up a button runs.
    for (const FixButton &fix : fixButtons) {
        QPushButton *button = makeButton(fix.name, tr(fix.caption));
        button->setFont(small);
        grid->addWidget(button, fix.row, fix.column);
        connect(button, &QPushButton::clicked, this, fix.slot);
    }
    layout->addLayout(grid);
}

// Reads the flags in force in the process, not the file, so the boxes also show a change made
// elsewhere since the last load.
void WzResetPreferencesPage::updateWidgets()
{
    m_allowConnection->setChecked(networkAllowed());
    m_allowDataUpload->setChecked(uploadAllowed());
}

void WzResetPreferencesPage::updateOptions()
{
    // Leaving the page or pressing Apply without a change ends here and writes no file. One
    // changed box is enough to go on, and then both flags are set.
    if (m_allowConnection->isChecked() == networkAllowed()
        && m_allowDataUpload->isChecked() == uploadAllowed())
        return;
    // Both flags are set before writeAdminSettings(), which takes no arguments and so depends on
    // the state already in place.
    setNetworkAllowed(m_allowConnection->isChecked());
    setUploadAllowed(m_allowDataUpload->isChecked());
    // Read again at the next start, so the choice holds.
    writeAdminSettings();
}

// Applies first; loading first would overwrite the user's ticks with the old flags.
void WzResetPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}

// Deletes the program's settings file and restarts the program without it. The common settings
// file is not touched here.
void WzResetPreferencesPage::reset()
{
    if (!confirmed(this, tr("Reset"),
            tr("Reset All Options to Factory Defaults?") + lineBreak
                + tr("%1 will close down and restart").arg(productDisplayName())))
        return;
    // Removed before the new instance starts, so that it cannot read the old options. The result
    // is not needed: with no file there, the restart goes ahead just the same.
    QFile::remove(m_programSettingsFile);
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is by convention the program itself, which is passed separately below.
    // Started as "prog a.doc", the new instance gets just "a.doc"; the check covers an empty list,
    // on which removeFirst() is not allowed.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    startDetachedProgram(QCoreApplication::applicationFilePath(), arguments);
    quitApplication();
}

// Shared by both edit slots. The program quits after handing the file over, so that it is not
// running while the user edits its settings.
void WzResetPreferencesPage::editFile(const QString &file)
{
    if (!confirmed(this, tr("Edit"),
            tr("You should only edit the configuration file if requested by Volqen Software")
                + lineBreak
                + tr("%1 will be closed and will need to be reopened after editing.")
                      .arg(productDisplayName())))
        return;
    // With no such file there is nothing to open, and the program keeps running although the user
    // agreed to close it.
    if (!QFile::exists(file))
        return;
    // The local path becomes a file URL, so the system picks the application that opens it.
    openUrlInBrowser(QUrl::fromLocalFile(file));
    quitApplication();
}

void WzResetPreferencesPage::editConfig()
{
    editFile(m_programSettingsFile);
}

void WzResetPreferencesPage::editGlobalConfig()
{
    editFile(m_commonSettingsFile);
}

// Copies the graphics library into a folder of the user's choice. Refusing the question, a missing
// library, no chosen folder or an existing target each end it without a copy.
void WzResetPreferencesPage::exportData()
{
    if (!confirmed(this, tr("Export"),
            tr("You should only export the data file if requested by Volqen Software")))
        return;
    const QString library = WzGraphicDatabaseLocal::settingsFileName();
    if (!QFile::exists(library))
        return;
    const QString folder = askExistingFolder(this, tr("Choose Folder To Export To"),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // Without a chosen folder there is nowhere to export to; the root folder is never guessed.
    if (folder.isEmpty())
        return;
    // An earlier export of that name is kept, as a file copy would keep it.
    const QString target = folder + QStringLiteral("/volqenData.db");
    // Choosing "D:/out" gives "D:/out/volqenData.db"; if that exists, no copy is made and no
    // message is shown, so a fresh export needs another folder or the old file moved away.
    if (!QFileInfo::exists(target))
        WzGraphicDatabaseLocal::exportCopy(library, target);
}

// This slot and the six below differ just in the number they pass on. None of them asks for
// confirmation itself.
void WzResetPreferencesPage::fixPellio()
{
    removeTemporaryFilesAndResetOptions(0);
}

void WzResetPreferencesPage::fixUmbreo()
{
    removeTemporaryFilesAndResetOptions(12);
}

void WzResetPreferencesPage::fixQuenra()
{
    removeTemporaryFilesAndResetOptions(1);
}

void WzResetPreferencesPage::fixHovin()
{
    removeTemporaryFilesAndResetOptions(4);
}

void WzResetPreferencesPage::fixNastel()
{
    removeTemporaryFilesAndResetOptions(3);
}

void WzResetPreferencesPage::fixMolvane()
{
    removeTemporaryFilesAndResetOptions(molvaneProductIndex);
}

void WzResetPreferencesPage::fixLattora()
{
    removeTemporaryFilesAndResetOptions(lattoraProductIndex);
}
