/*
 * Finds, asks for and stores the user name of the cloud service. The settings file is opened anew
 * for each read and write, so no copy of the name is kept here. The caller owns the current name
 * and passes it in by reference, and it is overwritten only as each function allows.
 */
#include "CloudUserName.h"

#include "Folders.h"
#include "ServicesPlatform.h"
#include "WzCreateUsernameDlg.h"
#include "WzKBLineEdit.h"

#include <QSettings>

namespace {

const QString userKey = QStringLiteral("Registration/User");

void storeUserName(const QString &name)
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(userKey, name);
    settings.sync();
}

QString environmentText(const char *name)
{
    return QString::fromUtf8(qgetenv(name));
}

} // namespace

QString defaultUserName(const QString &current)
{
    if (!current.isEmpty())
        return current;
    const QString user = environmentText("USER");
    return user.isEmpty() ? environmentText("USERNAME") : user;
}

void storedUserName(QString &current, bool fill)
{
    current = QSettings(adminSettingsFilePath(), QSettings::IniFormat).value(userKey).toString();
    // Without fill, current ends up empty when nothing is stored, whatever it held before.
    if (!current.isEmpty() || !fill)
        return;
    current = defaultUserName(current);
    if (!current.isEmpty())
        storeUserName(current);
}

bool cloudUserName(QString &current)
{
    static bool asking = false;
    // The modal dialog runs its own event loop, through which a second call can arrive while the
    // first still waits.
    if (asking)
        return false;
    asking = true;
    WzCreateUsernameDlg dialog(nullptr);
    dialog.userName()->setText(defaultUserName(current));
    const bool accepted = runServicesModal(dialog) == QDialog::Accepted;
    const QString name = dialog.userName()->text();
    asking = false;
    // Trimming only detects a blank name; an accepted one is stored with its spaces.
    if (!accepted || name.trimmed().isEmpty())
        return false;
    current = name;
    storeUserName(name);
    return true;
}
