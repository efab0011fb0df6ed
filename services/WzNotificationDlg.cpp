/*
 * Shows an HTML page above a row of three buttons and turns presses and link clicks into signals,
 * a closed dialog or a web page. The constructor creates the widgets first and wires them
 * afterwards, since the connections need their pointers. Each of the three buttons ends the dialog
 * as accepted, so the result code cannot tell them apart; a flag set on the dismiss path does
 * that. Links take a separate path that filters them by scheme.
 */
#include "WzNotificationDlg.h"

#include "ServicesLogging.h"
#include "ServicesPlatform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

WzNotificationDlg::WzNotificationDlg(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
{
    setupUi();
    // The page comes from the network: its links are followed here, and only to web addresses.
    m_browser->setOpenLinks(false);
    // anchorClicked is emitted even with setOpenLinks(false), which only stops the browser from
    // loading the target itself.
    connect(m_browser, &QTextBrowser::anchorClicked, this, &WzNotificationDlg::openLink);
    connect(m_archiveButton, &QPushButton::pressed, this, &WzNotificationDlg::showArchive);
    connect(m_dismissButton, &QPushButton::pressed, this, &WzNotificationDlg::dismissAll);
    connect(m_closeButton, &QPushButton::pressed, this, &QDialog::accept);
}

void WzNotificationDlg::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzNotificationDlg"));
    resize(624, 397);
    setWindowTitle(tr("Notifications"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("textBrowser"));
    verticalLayout->addWidget(m_browser);
    // Created without a parent; addLayout at the end gives it to verticalLayout.
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    m_archiveButton = new QPushButton(tr("News Archive"), this);
    m_archiveButton->setObjectName(QStringLiteral("newsArchive"));
    horizontalLayout->addWidget(m_archiveButton);
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_dismissButton = new QPushButton(tr("Dismiss All"), this);
    m_dismissButton->setObjectName(QStringLiteral("dismissAll"));
    horizontalLayout->addWidget(m_dismissButton);
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("close"));
    horizontalLayout->addWidget(m_closeButton);
    verticalLayout->addLayout(horizontalLayout);
}

void WzNotificationDlg::setHtml(const QString &html)
{
    m_browser->setHtml(html);
}

void WzNotificationDlg::dismissAll()
{
    // Set before the signal, so that a directly connected slot already sees dismissedAll() as
    // true. Nothing sets it back to false.
    m_dismissed = true;
    emit dismiss();
    accept();
}

void WzNotificationDlg::showArchive()
{
    emit archive();
    accept();
}

void WzNotificationDlg::openLink(const QUrl &url)
{
    // A relative link such as "news.html" has an empty scheme, so it is refused just like "file:"
    // or "mailto:".
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qCDebug(wzServices) << "Notification link not opened:" << url;
        return;
    }
    openServicesUrl(url);
}
