#include "WzNotificationDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

WzNotificationDlg::WzNotificationDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WzNotificationDlg"));
    setWindowTitle(tr("Notifications"));
    auto *layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    // Notices come from the network: links are shown, never followed from inside the dialog.
    m_browser->setOpenLinks(false);
    layout->addWidget(m_browser);
    auto *buttons = new QHBoxLayout;
    m_archiveButton = new QPushButton(tr("News Archive"), this);
    m_dismissButton = new QPushButton(tr("Dismiss All"), this);
    m_closeButton = new QPushButton(tr("Close"), this);
    buttons->addWidget(m_archiveButton);
    buttons->addStretch();
    buttons->addWidget(m_dismissButton);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
    connect(m_archiveButton, &QPushButton::clicked, this, &WzNotificationDlg::archive);
    connect(m_dismissButton, &QPushButton::clicked, this, [this] {
        m_dismissedAll = true;
        emit dismiss();
        accept();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void WzNotificationDlg::setHtml(const QString &html)
{
    m_browser->setHtml(html);
}
