/*
 * Holds three process-wide switches in one static object and carries them to and from an INI file.
 * Two of the stored keys are negative ("No..."), so their sense is reversed on every read and
 * write, while examination mode is stored as it is. readAdminSettings() overwrites all three
 * switches, so a setter has to run after it to have a lasting effect.
 */
#include "AdminFlags.h"

#include "Folders.h"

#include <QSettings>
#include <QString>

namespace {

struct Flags
{
    bool networkAllowed = false;
    bool uploadAllowed = false;
    bool examModeOn = false;
};

Flags &flags()
{
    static Flags state;
    return state;
}

const QString registrationGroup = QStringLiteral("Registration");
const QString noConnectKey = QStringLiteral("NoConnect");
const QString noDataUploadKey = QStringLiteral("NoDataUpload");
const QString examModeKey = QStringLiteral("ExamMode");

constexpr bool noConnectDefault = false;
constexpr bool noDataUploadDefault = true;
constexpr bool examModeDefault = false;

} // namespace

bool networkAllowed()
{
    return flags().networkAllowed;
}

bool uploadAllowed()
{
    return flags().uploadAllowed;
}

bool examModeOn()
{
    return flags().examModeOn;
}

void setNetworkAllowed(bool allowed)
{
    flags().networkAllowed = allowed;
}

void setUploadAllowed(bool allowed)
{
    flags().uploadAllowed = allowed;
}

void setExamModeOn(bool on)
{
    flags().examModeOn = on;
}

void readAdminSettings()
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    bool noConnect = noConnectDefault;
    bool noDataUpload = noDataUploadDefault;
    bool examMode = examModeDefault;
    // A damaged file keeps every default rather than whatever part of it happened to parse.
    if (settings.status() == QSettings::NoError) {
        settings.beginGroup(registrationGroup);
        // For text from the file, toBool() takes an empty value, "0" and "false" as false and
        // other text as true, so NoConnect=no forbids connections.
        noConnect = settings.value(noConnectKey, noConnectDefault).toBool();
        noDataUpload = settings.value(noDataUploadKey, noDataUploadDefault).toBool();
        examMode = settings.value(examModeKey, examModeDefault).toBool();
        settings.endGroup();
    }
    // Assigned outside the status test so that the defaults also reach the flags: without a
    // NoDataUpload key noDataUpload stays true and uploadAllowed becomes false.
    flags().networkAllowed = !noConnect;
    flags().uploadAllowed = !noDataUpload;
    flags().examModeOn = examMode;
}

void writeAdminSettings()
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    settings.beginGroup(registrationGroup);
    // Saves what the setters last left, so a networkAllowed cleared during the run is stored as
    // NoConnect=true. Before readAdminSettings() both flags are false and both keys would be
    // stored as true.
    settings.setValue(noConnectKey, !flags().networkAllowed);
    settings.setValue(noDataUploadKey, !flags().uploadAllowed);
    settings.endGroup();
    settings.sync();
}

void writeExamModeSetting(bool on)
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    settings.beginGroup(registrationGroup);
    settings.setValue(examModeKey, on);
    settings.endGroup();
    settings.sync();
}
