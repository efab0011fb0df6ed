#pragma once

#include <QObject>
#include <QString>

// Installs and removes, for the current user, the Word templates and the PowerPoint add-in
// through which the maker's Office add-ins exchange graphics with the program, and keeps the
// user's choices in group "Registration" of the per-user settings file. An administrator can
// preset the choices in the installation's site settings file. Failures are collected as plain
// text messages, each ending in "\r\n\r\n"; an empty text means success. Folders and dialogs come
// from ServicesPlatform.h. It also carries the account names the window hands to the services.
class WzOfficeIntegration : public QObject
{
    Q_OBJECT

public:
    explicit WzOfficeIntegration(QObject *parent = nullptr);

    QString accountUserName() const { return m_accountUserName; }
    QString accountCode() const { return m_accountCode; }
    // The account owner name and the cloud user name.
    void setAccount(const QString &userName, const QString &code)
    {
        m_accountUserName = userName;
        m_accountCode = code;
    }
    // At start-up: the owner is the name of the account signed in to this computer, the code the
    // cloud user name stored for this user (read by the caller).
    void readAccount(const QString &cloudUserName);
    // The maker's documentation site for the dialog's PowerPoint help page.
    void setDocumentationSite(const QString &site) { m_documentationSite = site; }

    // The user's choice through the dialog; shows what happened in one message box.
    virtual void updateOffice();
    virtual QString installWordTemplate(int index);
    // Removes the template's files (suffixed copies too) from the start-up folder and its
    // "LiveContent" folder.
    virtual QString removeWordTemplate(int index);
    virtual QString removeAllWordTemplates();
    // The base name followed by ".dotm", or by "*.dotm" for the removal pattern.
    virtual QString templateTargetName(int index, bool pattern);
    // Word's start-up folder with a trailing "/", made when missing; empty when Word's own
    // setting names no existing absolute folder, and then nothing is installed or removed.
    virtual QString wordStartupFolder();
    virtual QString templateSourcePath(int index);
    // Empty for an index without a template.
    virtual QString templateFileName(int index);
    virtual QString templateBaseName(int index);
    virtual QString installPowerPointAddIn();
    virtual QString removePowerPointAddIn();
    // PowerPoint's add-ins folder with a trailing "/", made when missing.
    virtual QString powerPointAddInsFolder();
    virtual QString addInSourcePath();
    virtual QString addInFileName();

    // At start-up with WORD: installs the chosen templates without a word to the user.
    void applyWordIntegration(bool removeFirst);
    // At start-up with RURIVARUR or SILENT.
    void setModernMode();
    // The administrator's preset choices, until the user has confirmed the dialog once.
    void applySiteWordDefaults();

private:
    QString m_accountUserName;
    QString m_accountCode;
    QString m_documentationSite;
};
