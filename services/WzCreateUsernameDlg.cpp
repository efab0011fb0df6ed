/*
 * Lays out a form with one name field and keeps a blank name from being accepted. The test is made
 * in two places: nameEdited switches the OK button with each change of the text, and accept tests
 * again for ways in that bypass the button. The name is tested but not altered, so userName()
 * gives the text with any surrounding spaces as typed.
 */
#include "WzCreateUsernameDlg.h"

#include "WzKBConnector.h"
#include "WzKBLineEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

WzCreateUsernameDlg::WzCreateUsernameDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WzCreateUsernameDlg"));
    resize(426, 339);
    setWindowTitle(tr("Create/Enter A Username"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    m_groupBox = new QGroupBox(tr("User Name"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox_3"));
    auto *inner = new QVBoxLayout(m_groupBox);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    m_userName = new WzKBLineEdit(m_groupBox);
    m_userName->setObjectName(QStringLiteral("userName"));
    inner->addWidget(m_userName);
    m_label = new QLabel(
        tr("We use this user name to help identify graphics on our central server. It should be "
           "unique to you but you should use the same user name on every computer you use. You "
           "can use our suggested name or a name of your own."),
        m_groupBox);
    m_label->setObjectName(QStringLiteral("label_6"));
    m_label->setWordWrap(true);
    inner->addWidget(m_label);
    outer->addWidget(m_groupBox);

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    outer->addLayout(buttons);

    // This is the override below, so a click passes the blank test too.
    connect(m_okButton, &QPushButton::clicked, this, &WzCreateUsernameDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &WzCreateUsernameDlg::reject);
    connect(m_userName, &QLineEdit::textChanged, this, &WzCreateUsernameDlg::nameEdited);
    m_connector = new WzKBConnector(this);
    m_connector->setTarget(m_userName, 1);
    // Sets the button's first state: textChanged reports later changes only, and OK would
    // otherwise start enabled over an empty field.
    nameEdited();
}

void WzCreateUsernameDlg::nameEdited()
{
    // Spaces alone count as blank: "  " keeps OK off, " ann " turns it on.
    m_okButton->setEnabled(!m_userName->text().trimmed().isEmpty());
}

void WzCreateUsernameDlg::accept()
{
    // Return in the field reaches here without the button.
    if (m_userName->text().trimmed().isEmpty())
        return;
    // Only this call closes the dialog as accepted; the return above leaves it open with the text
    // unchanged.
    QDialog::accept();
}
