#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class WzKBConnector;
class WzKBLineEdit;

// Asks the user for the cloud user name that marks their graphics on the maker's server. OK
// stays off while the name is blank: an empty name cannot be accepted.
class WzCreateUsernameDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzCreateUsernameDlg(QWidget *parent = nullptr);

    WzKBLineEdit *userName() const { return m_userName; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    WzKBConnector *connector() const { return m_connector; }

public slots:
    void accept() override;

private slots:
    void nameEdited();

private:
    QGroupBox *m_groupBox = nullptr;
    WzKBLineEdit *m_userName = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    WzKBConnector *m_connector = nullptr;
};
