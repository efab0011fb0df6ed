/*
 * Lays out the update notice as one vertical column and opens the two web pages on request. The
 * page addresses are read when a button is clicked, so the caller can set them at any time after
 * construction.
 */
#include "WzUpdateAvailableDlg.h"

#include "ProcessValues.h"
#include "UserNotifier.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An empty address names no page: nothing is opened.
void openPage(const QString &url)
{
    if (!url.isEmpty())
        openUrlInBrowser(QUrl(url));
}

// Sets the family, size and weight explicitly, so the result does not depend on the widget's
// current font size.
QFont arialFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

WzUpdateAvailableDlg::WzUpdateAvailableDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void WzUpdateAvailableDlg::setupUi()
{
    setObjectName(QStringLiteral("WzUpdateAvailableDlg"));
    setWindowTitle(tr("Update Available"));
    resize(291, 223);
    auto *layout = new QVBoxLayout(this);

    // Both helpers append to the same layout, so the order of the calls below is the order from
    // top to bottom.
    auto addLabel = [this, layout](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        return label;
    };
    auto addButton = [this, layout](const char *name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        return button;
    };

    QLabel *title = addLabel("label", tr("Update Available"));
    title->setFont(arialFont(21, true));
    m_newVersion = addLabel("newVersion",
        tr("A new version of %1 is available for download.").arg(productDisplayName()));
    // The four numbered places stay in the text on purpose: the caller fills them through
    // versionCompareLabel(), for example with 24, 9, 24 and 10 for current version 24.9 and new
    // version 24.10.
    m_versionCompare
        = addLabel("versionCompare", tr("Current Version %1.%2   -  New Version  %3.%4"));
    // font() gives a read-only reference, so a copy is made bold and set back, keeping the family
    // and size.
    QFont bold = m_versionCompare->font();
    bold.setBold(true);
    m_versionCompare->setFont(bold);
    QPushButton *downloadButton
        = addButton("download", tr("Download %1").arg(productDisplayName()));
    downloadButton->setFont(arialFont(14, false));
    QPushButton *whatsNewButton = addButton("whatsNew", tr("What's New?"));
    whatsNewButton->setFont(arialFont(14, false));
    m_closeFirst = addLabel("closeFirst",
        tr("Close %1 BEFORE installing downloaded updates.").arg(productDisplayName()));
    QPushButton *ok = addButton("OK", tr("OK"));

    // Only OK closes the dialog; the other two buttons leave it open, so both pages can be
    // visited.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(downloadButton, &QPushButton::clicked, this, &WzUpdateAvailableDlg::download);
    connect(whatsNewButton, &QPushButton::clicked, this, &WzUpdateAvailableDlg::whatsNew);
}

void WzUpdateAvailableDlg::download()
{
    openPage(m_downloadUrl);
}

void WzUpdateAvailableDlg::whatsNew()
{
    openPage(m_whatsNewUrl);
}
