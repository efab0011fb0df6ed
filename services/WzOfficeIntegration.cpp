/*
 * Copies template files into Word's start-up folder and an add-in into PowerPoint's folder, or
 * deletes them, according to YES/empty choices in a settings file. Two paths lead to the same
 * install and remove steps: a quiet one that reads the stored choices, and a dialog that stores
 * new ones first. Templates are addressed by index, and a table turns the index into a file name.
 * Each step returns its failures as text, which the callers join and then log or show. Removal has
 * to come before installation, because the removal patterns can match more than one template.
 */
#include "WzOfficeIntegration.h"

#include "CloudUserName.h"
#include "Folders.h"
#include "NumberText.h"
#include "ServicesLogging.h"
#include "ServicesPlatform.h"
#include "WordStartupFolder.h"
#include "WzManageWordIntegration.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <array>

namespace {

const QString registrationGroup = QStringLiteral("Registration");
const QString yes = QStringLiteral("YES");
const QString userDefinedKey = QStringLiteral("UserDefined");
// This key and the next two must stay above siteKeys, which copies them: globals in one source
// file are initialised in the order of their definition.
const QString classicMathematicsKey = QStringLiteral("WordWzClassicMathematics");
const QString classicScienceKey = QStringLiteral("WordWzClassicScience");
const QString modernModeKey = QStringLiteral("WordWzModernMode");
const QString useNUPKey = QStringLiteral("WordUseNUP");
const QString liveContentFolder = QStringLiteral("LiveContent/");
const QString messageEnd = QStringLiteral("\r\n\r\n");
const QString lineEnd = QStringLiteral("\r\n");

// Ties a template's index to its file name without the extension.
struct TemplateName
{
    int index;
    const char *baseName;
};

// The index is not the position in the array: there are gaps at 5 and from 7 to 12, so entries are
// found by comparing the index. A template added here must also be added to removalOrder, or
// removeAllWordTemplates will leave its files behind.
constexpr std::array<TemplateName, 11> templateNames {{
    {0, "Pellio"},
    {1, "Quenra"},
    {2, "Molvane"},
    {3, "Nastel"},
    {4, "Hovin"},
    {6, "Lattora"},
    {13, "Dorvek"},
    {14, "WzClassicMathematics"},
    {15, "WzClassicScience"},
    {16, "WzModernMode"},
    {17, "WzModernModeNUP"},
}};

// The order in which every template is removed.
constexpr std::array<int, 11> removalOrder {0, 13, 1, 4, 3, 2, 6, 14, 15, 16, 17};

// The keys an administrator may preset, in the order they are copied.
const QStringList siteKeys {QStringLiteral("WordWzP"), QStringLiteral("WordWzQ"),
    QStringLiteral("WordWzH"), QStringLiteral("WordWzN"), QStringLiteral("WordWzM"),
    QStringLiteral("WordWzL"), QStringLiteral("PellioTools"), classicMathematicsKey,
    classicScienceKey, modernModeKey};

// QSettings can be neither copied nor moved. Returning the unnamed temporary constructs it
// directly in the caller's variable; a named local returned from here would not compile.
QSettings userSettings()
{
    return QSettings(adminSettingsFilePath(), QSettings::IniFormat);
}

// The stored text is put in upper case first, so a hand-written "yes" counts as on. A missing key
// reads as an empty text and is off.
bool isOn(const QSettings &settings, const QString &key)
{
    return settings.value(key).toString().toUpper() == yes;
}

// Off is stored as an empty text rather than "NO"; isOn reads both as off.
QString choiceText(bool on)
{
    return on ? yes : QString();
}

// The file's permission bits as one decimal number; 0 for a missing file.
QString permissionText(const QString &path)
{
    return numberToText(double(int(QFile::permissions(path))), 0);
}

// Whether a file (or a link, even a broken one) is there.
bool isPresent(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Deletes the files of the folder that match the pattern; only plain entries of that folder,
// never a folder or anything outside it. A line for each file that stays.
QString removeMatching(const QString &folder, const QString &prefix, const QString &pattern,
    const QString &failureTail)
{
    const QDir dir(folder);
    // A folder that does not exist holds nothing to remove, which counts as success.
    if (!dir.exists())
        return QString();
    QString error;
    // System and Hidden widen the listing, so that a matching file with such an attribute is not
    // passed over.
    const QStringList names
        = dir.entryList({pattern}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        // A failure does not end the loop. A held file in the subfolder gives "Cannot remove
        // LiveContent/Pellio.dotm" followed by the tail: prefix, name and failureTail are simply
        // joined.
        if (!QFile::remove(dir.filePath(name)))
            error += QStringLiteral("Cannot remove ") + prefix + name + failureTail;
    }
    return error;
}

// A tail, not a whole message: it begins with the full stop that closes the sentence after the
// file name.
const QString wordHeldOpen = QStringLiteral(
    ". This is usually caused by Word being open. Please close Word and try again.\r\n\r\n");
const QString powerPointHeldOpen = QStringLiteral(
    ". This is usually caused by PowerPoint being open. Please close PowerPoint and try "
    "again.\r\n\r\n");

QString missingSourceText(const QString &source)
{
    return QStringLiteral("Cannot find source file ") + source
        + QStringLiteral(". Integration not complete.") + messageEnd;
}

const QString wordFilesHeld = QStringLiteral(
    "Cannot remove existing files. This is usually caused by Word being open. Please close Word "
    "and try again.\r\n\r\n");
const QString powerPointFilesHeld = QStringLiteral(
    "Cannot remove existing files. This is usually caused by PowerPoint being open. Please close "
    "PowerPoint and try again.\r\n\r\n");

// What both installers do before copying: the old copies are removed and the source is looked
// for. False when nothing may be copied, with the reasons appended to error; a failed removal
// stops the copy, as the old file would stay in the way.
bool prepareCopy(
    const QStringList &oldCopies, const QString &source, const QString &heldText, QString &error)
{
    bool removeFailed = false;
    for (const QString &old : oldCopies)
        if (isPresent(old) && !QFile::remove(old))
            removeFailed = true;
    // isFile also turns down a folder that happens to bear the source's name. The result is kept,
    // not returned at once, so that a missing source and a failed removal are both reported.
    const bool sourceFound = QFileInfo(source).isFile();
    if (!sourceFound)
        error += missingSourceText(source);
    if (removeFailed)
        error += heldText;
    return sourceFound && !removeFailed;
}

QString copyFailedText(const QString &failures)
{
    return QStringLiteral(
               "Cannot copy files to required location. The following copies have failed.")
        + messageEnd + failures;
}

// The reason nothing was installed when there is no start-up folder.
QString refusedFolderText()
{
    return refusedStartupSettingText(wordStartupSetting()) + messageEnd;
}

} // namespace

WzOfficeIntegration::WzOfficeIntegration(QObject *parent)
    : QObject(parent)
{
}

void WzOfficeIntegration::readAccount(const QString &cloudUserName)
{
    // The system's own name for the signed-in user, read as the cloud user name's default is.
    setAccount(defaultUserName(QString()), cloudUserName);
}

// An unknown index gives an empty text, not a bare ".dotm".
QString WzOfficeIntegration::templateFileName(int index)
{
    const QString base = templateBaseName(index);
    return base.isEmpty() ? QString() : base + QStringLiteral(".dotm");
}

QString WzOfficeIntegration::templateBaseName(int index)
{
    for (const TemplateName &entry : templateNames)
        if (entry.index == index)
            return QLatin1String(entry.baseName);
    return QString();
}

// Unlike templateFileName, this has no check for an unknown index and would return ".dotm" or
// "*.dotm". Callers must test templateBaseName first, as the install and remove methods do.
QString WzOfficeIntegration::templateTargetName(int index, bool pattern)
{
    return templateBaseName(index) + (pattern ? QStringLiteral("*.dotm") : QStringLiteral(".dotm"));
}

QString WzOfficeIntegration::templateSourcePath(int index)
{
    return installationFolder() + templateFileName(index);
}

QString WzOfficeIntegration::addInFileName()
{
    return QStringLiteral("WzModernMode.ppam");
}

QString WzOfficeIntegration::addInSourcePath()
{
    return installationFolder() + addInFileName();
}

QString WzOfficeIntegration::wordStartupFolder()
{
    // The leading "::" below is needed: without it the name would mean this method, which hides
    // the free function. Since createDefaultFolder is set, even a call that only asks for the
    // folder may create it.
    WordStartupSources sources = systemWordStartupSources();
    sources.createDefaultFolder = true;
    const QString folder = ::wordStartupFolder(sources).folder;
    // An empty result must stay empty, as callers take it as the sign to stop. The result of
    // mkpath is not tested; a folder that could not be made shows up later as a failed copy.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

QString WzOfficeIntegration::powerPointAddInsFolder()
{
    // The path ends in "/" because callers append file names directly. It is never empty, so the
    // PowerPoint methods need no check like the one for Word.
    const QString folder = QDir(platformHomeFolder()).absolutePath()
        + QStringLiteral("/AppData/Roaming/Microsoft/Addins/");
    QDir().mkpath(folder);
    return folder;
}

// Puts the same source file in two places, the start-up folder and its "LiveContent" subfolder. An
// index without a template returns an empty text and does nothing.
QString WzOfficeIntegration::installWordTemplate(int index)
{
    if (templateBaseName(index).isEmpty())
        return QString();
    const QString folder = wordStartupFolder();
    // With an empty folder the targets below would become relative paths and land in the working
    // folder.
    if (folder.isEmpty())
        return refusedFolderText();
    const QString name = templateTargetName(index, false);
    const QString target = folder + name;
    const QString live = folder + liveContentFolder + name;
    const QString source = templateSourcePath(index);
    QString error;
    // Both old copies are dealt with before either new one is written, so a held file in one place
    // stops the copying to both.
    if (!prepareCopy({target, live}, source, wordFilesHeld, error))
        return error;
    QDir().mkpath(folder);
    QString failures;
    // QFile::copy does not overwrite an existing file, which is why prepareCopy had to clear the
    // target.
    if (!QFile::copy(source, target))
        failures += QStringLiteral("Failed copying ") + source + permissionText(source)
            + QStringLiteral(" to ") + target + permissionText(target) + lineEnd;
    QDir().mkpath(folder + liveContentFolder);
    // Tried even when the first copy failed, so the message can name both.
    if (!QFile::copy(source, live))
        failures
            += QStringLiteral("Failed copying ") + source + QStringLiteral(" to ") + live + lineEnd;
    if (!failures.isEmpty())
        error += copyFailedText(failures);
    return error;
}

QString WzOfficeIntegration::removeWordTemplate(int index)
{
    // Without a base name the pattern would be "*.dotm": every template of every program.
    if (templateBaseName(index).isEmpty())
        return QString();
    // Without a folder the pattern would be matched in the working folder.
    const QString folder = wordStartupFolder();
    if (folder.isEmpty())
        return refusedFolderText();
    // The "*" reaches further than one template: index 16 gives "WzModernMode*.dotm", which also
    // matches "WzModernModeNUP.dotm" of index 17. Removing 16 after installing 17 would therefore
    // delete the new file.
    const QString pattern = templateTargetName(index, true);
    return removeMatching(folder, QString(), pattern, wordHeldOpen)
        + removeMatching(folder + liveContentFolder, liveContentFolder, pattern, wordHeldOpen);
}

QString WzOfficeIntegration::removeAllWordTemplates()
{
    // One reason, not one per template.
    if (wordStartupFolder().isEmpty())
        return refusedFolderText();
    QString error;
    // Templates that are not installed add nothing to the text, so the whole list can be run
    // through each time.
    for (const int index : removalOrder)
        error += removeWordTemplate(index);
    return error;
}

QString WzOfficeIntegration::installPowerPointAddIn()
{
    const QString folder = powerPointAddInsFolder();
    const QString target = folder + addInFileName();
    const QString source = addInSourcePath();
    QString error;
    if (!prepareCopy({target}, source, powerPointFilesHeld, error))
        return error;
    QDir().mkpath(folder);
    if (!QFile::copy(source, target))
        error += copyFailedText(
            QStringLiteral("Failed copying ") + source + QStringLiteral(" to ") + target + lineEnd);
    return error;
}

QString WzOfficeIntegration::removePowerPointAddIn()
{
    // The file name holds no wildcard, so as a pattern it matches only the add-in itself.
    return removeMatching(powerPointAddInsFolder(), QString(), addInFileName(), powerPointHeldOpen);
}

void WzOfficeIntegration::applySiteWordDefaults()
{
    QSettings site(siteFilePath(), QSettings::IniFormat);
    site.beginGroup(registrationGroup);
    QSettings user = userSettings();
    user.beginGroup(registrationGroup);
    // Once the dialog has been confirmed, the user's choices win over the presets.
    if (user.value(userDefinedKey).toString() == yes)
        return;
    for (const QString &key : siteKeys) {
        const QString value = site.value(key).toString();
        // An empty preset leaves the user's value alone. To preset a choice as off, the site file
        // needs some other text, such as "NO", which is copied and which isOn reads as off.
        if (!value.isEmpty())
            user.setValue(key, value);
    }
    user.sync();
}

// Only records the choice; no file is copied here. A later applyWordIntegration or a confirmed
// dialog acts on it.
void WzOfficeIntegration::setModernMode()
{
    QSettings user = userSettings();
    user.beginGroup(registrationGroup);
    user.setValue(modernModeKey, yes);
    user.sync();
}

void WzOfficeIntegration::applyWordIntegration(bool removeFirst)
{
    // Must run before the choices are read below, so that fresh presets already count in this run.
    applySiteWordDefaults();
    if (wordStartupFolder().isEmpty()) {
        qCDebug(wzServices).noquote() << "Word integration at start-up:" << refusedFolderText();
        return;
    }
    // Without removeFirst, each install still replaces its own files, but templates no longer
    // chosen stay where they are.
    if (removeFirst)
        removeAllWordTemplates();
    QSettings user = userSettings();
    user.beginGroup(registrationGroup);
    QString error;
    if (isOn(user, classicMathematicsKey))
        error += installWordTemplate(14);
    if (isOn(user, classicScienceKey))
        error += installWordTemplate(15);
    // The NUP choice only selects between two variants: 17 when it is on, 16 when it is off. On
    // its own, without modern mode, it installs nothing.
    if (isOn(user, modernModeKey))
        error += installWordTemplate(isOn(user, useNUPKey) ? 17 : 16);
    if (!error.isEmpty())
        qCDebug(wzServices).noquote() << "Word integration at start-up:" << error;
}

void WzOfficeIntegration::updateOffice()
{
    QSettings user = userSettings();
    user.beginGroup(registrationGroup);
    // Lives on the stack until the method ends, so the check boxes can still be read after the
    // dialog has closed.
    WzManageWordIntegration dialog(nullptr);
    dialog.setDocumentationSite(m_documentationSite);
    // Pairs a check box with its settings key, so that loading and saving run over the same list.
    // The key is held by reference, which is sound because the keys are globals.
    struct Choice
    {
        QCheckBox *box;
        const QString &key;
    };
    const std::array<Choice, 4> choices {{
        {dialog.classicMathematics(), classicMathematicsKey},
        {dialog.classicScience(), classicScienceKey},
        {dialog.modernMode(), modernModeKey},
        {dialog.useNUP(), useNUPKey},
    }};
    for (const Choice &choice : choices)
        choice.box->setChecked(isOn(user, choice.key));
    // Cancelling leaves both the settings and the installed files as they were.
    if (runServicesModal(dialog) != QDialog::Accepted)
        return;

    // The choices are stored before any file is touched, so they are kept even if the installation
    // fails, and applyWordIntegration can act on them later.
    user.setValue(userDefinedKey, yes);
    for (const Choice &choice : choices)
        user.setValue(choice.key, choiceText(choice.box->isChecked()));
    user.sync();
    // Word's own setting names a folder that is not there: the files would go where Word never
    // looks, so nothing is touched, the add-in included, until the setting is put right.
    if (wordStartupFolder().isEmpty()) {
        showServicesMessage(QMessageBox::Critical, tr("Error"), refusedFolderText());
        return;
    }
    // Every step is tried whatever failed before it, so the box lists each failure and nothing
    // that was left undone goes unreported.
    QString error = removeAllWordTemplates() + removePowerPointAddIn();
    if (dialog.classicMathematics()->isChecked())
        error += installWordTemplate(14);
    if (dialog.classicScience()->isChecked())
        error += installWordTemplate(15);
    // The PowerPoint add-in follows the modern mode box. With the box cleared, the removal above
    // is final.
    if (dialog.modernMode()->isChecked()) {
        error += installWordTemplate(dialog.useNUP()->isChecked() ? 17 : 16);
        error += installPowerPointAddIn();
    }
    if (!error.isEmpty())
        showServicesMessage(QMessageBox::Critical, tr("Error"), error);
    else
        showServicesMessage(
            QMessageBox::Information, tr("Success"), tr("Office integration updated successfully"));
}
