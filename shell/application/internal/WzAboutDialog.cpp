/*
 * Builds the About box in code: setupUi creates the labels, layouts and OK button, and the
 * constructor then fills in what depends on the running program, such as name, version and icon.
 * The version constants feed both the product line and the window title. The two contact links are
 * handled by the dialog itself, which passes a clicked address on to be opened outside the
 * program.
 */
#include "WzAboutDialog.h"

#include "MakerAddresses.h"
#include "ProcessValues.h"
#include "UserNotifier.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int majorVersion = 24;
constexpr int minorVersion = 9;
constexpr int patchVersion = 26;

// The maker's own details. The postal address, telephone and fax lines are not published
// with the programs, so their labels stay empty.
const QString makerNotice = QStringLiteral("Copyright Volqen Software. All rights reserved.");
const QString makerEmail = QStringLiteral("support@volqen.com");

// The object name makes the label reachable through findChild and style-sheet selectors; the
// parent owns the label.
QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

WzAboutDialog::WzAboutDialog(QWidget *parent)
    : QDialog(parent)
{
    // This has to come first, because the label pointers used below are null until setupUi has
    // run.
    setupUi();
    m_product->setText(productLine());
    m_icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    m_notice->setText(QStringLiteral("  ") + makerNotice);
    m_address1->clear();
    m_address2->clear();
    m_address3->clear();
    m_phone->clear();
    m_fax->clear();
    // Replaces the plain "About" title from setupUi with the product name and major version only,
    // for example "Molvane 24".
    setWindowTitle(productDisplayName() + QLatin1Char(' ') + QString::number(majorVersion));
}

QString WzAboutDialog::productLine()
{
    // Minor and patch are padded with zeros to two digits, so 24, 9 and 26 become "V24.09.26"; the
    // major number is written as it is.
    return QStringLiteral("%1 - V%2.%3.%4")
        .arg(productDisplayName())
        .arg(majorVersion)
        .arg(minorVersion, 2, 10, QLatin1Char('0'))
        .arg(patchVersion, 2, 10, QLatin1Char('0'));
}

void WzAboutDialog::setupUi()
{
    setObjectName(QStringLiteral("WzAboutDialog"));
    resize(546, 543);
    setWindowTitle(tr("About"));
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;

    auto *left = new QVBoxLayout;
    m_icon = namedLabel("icon", this);
    m_icon->setMinimumSize(32, 32);
    m_icon->setMaximumSize(48, 48);
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(m_icon);
    // The expanding spacer takes up the spare height, which keeps the icon at the top of its
    // column.
    left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    columns->addLayout(left);

    auto *right = new QVBoxLayout;
    m_product = namedLabel("product", this);
    QFont productFont = m_product->font();
    productFont.setPointSize(17);
    productFont.setBold(true);
    m_product->setFont(productFont);
    right->addWidget(m_product);
    m_notice = namedLabel("notice", this);
    m_notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    right->addWidget(m_notice);

    auto *contact = new QGroupBox(tr("Volqen Software"), this);
    contact->setObjectName(QStringLiteral("groupBox_2"));
    auto *contactLayout = new QVBoxLayout(contact);
    m_address1 = namedLabel("address1", contact);
    m_address2 = namedLabel("address2", contact);
    m_address3 = namedLabel("address3", contact);
    auto *web = namedLabel("label", contact);
    // arg() replaces both occurrences of %1, so the address serves as link target and as visible
    // text.
    web->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(makerWebService()));
    auto *email = namedLabel("email", contact);
    email->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(makerEmail));
    // Both links go to the desktop through the notifier, which opens them outside the program.
    for (QLabel *link : {web, email})
        connect(link, &QLabel::linkActivated, this,
            [](const QString &url) { openUrlInBrowser(QUrl(url)); });
    m_phone = namedLabel("phone", contact);
    m_fax = namedLabel("fax", contact);
    // The order of this list is the order on screen. The two unnamed labels are blank lines that
    // set the web and mail links apart from the address and telephone lines. The casts give the
    // list a single element type, as its deduction requires.
    for (QWidget *widget : {static_cast<QWidget *>(m_address1), static_cast<QWidget *>(m_address2),
             static_cast<QWidget *>(m_address3), static_cast<QWidget *>(new QLabel(contact)),
             static_cast<QWidget *>(web), static_cast<QWidget *>(email),
             static_cast<QWidget *>(new QLabel(contact)), static_cast<QWidget *>(m_phone),
             static_cast<QWidget *>(m_fax)})
        contactLayout->addWidget(widget);
    right->addWidget(contact);
    columns->addLayout(right);
    outer->addLayout(columns);

    auto *bottom = new QHBoxLayout;
    // The stretching spacer pushes the OK button to the right edge.
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    bottom->addWidget(ok);
    outer->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
