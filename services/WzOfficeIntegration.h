#pragma once

#include <QString>

// The Office-integration and account settings of the user. Until its Part is built it holds no
// account and changes no setting; each operation says so in the services' debug output.
class WzOfficeIntegration
{
public:
    QString accountUserName() const { return m_accountUserName; }
    QString accountCode() const { return m_accountCode; }
    // The account owner name and the cloud user name, as read from the account settings.
    void setAccount(const QString &userName, const QString &code)
    {
        m_accountUserName = userName;
        m_accountCode = code;
    }

    // False: the integration mode was not stored.
    bool setModernMode();
    // False: no template was installed.
    bool applyWordIntegration(bool silent);

private:
    QString m_accountUserName;
    QString m_accountCode;
};
