/*
 * Builds the dialog's widgets in code and reports the choice through its check boxes and its
 * accept or reject result. The constructor runs buildForm first, which creates the widgets and
 * keeps the ones needed later in members, and then wires the buttons. Small helpers give labels
 * and boxes their texts, object names and fonts. The widgets belong to the dialog or to a group
 * box inside it, so Qt deletes them with the dialog. The help button works apart from the choice
 * and depends on the documentation site having been set.
 */
#include "WzManageWordIntegration.h"

#include "ServicesLogging.h"
#include "ServicesPlatform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

QFont headingFont()
{
    QFont font;
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

// The object name keeps the label within reach of findChild and style sheets, as no member holds
// it.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    return label;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Takes up spare height so that the widgets around it stay together. Each call makes a new item
// because a layout owns the spacers added to it, so one item cannot serve two layouts.
QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

WzManageWordIntegration::WzManageWordIntegration(QWidget *parent)
    : QDialog(parent)
{
    // Must come before the connections: until it has run, the button members are null and there is
    // nothing to connect.
    buildForm();
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reacts to pressed, not clicked, so the page opens as the button goes down, without waiting
    // for the release.
    connect(m_addPowerPoint, &QPushButton::pressed, this, &WzManageWordIntegration::showPowerPoint);
}

void WzManageWordIntegration::buildForm()
{
    setObjectName(QStringLiteral("WzManageWordIntegration"));
    resize(594, 376);
    setWindowTitle(tr("Manage Office Integration"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_5"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    // The column layouts start without a parent and belong to nobody until addLayout hands them
    // on: left and right go to this one, and this one goes to the outer layout at the end.
    auto *columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    columns->setSpacing(6);

    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout_3"));
    left->addWidget(label(this, "label_4", tr("RurivArur Integration"), headingFont()));
    auto *modernGroup = new QGroupBox(this);
    modernGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *modernLayout = new QVBoxLayout(modernGroup);
    modernLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    QLabel *modernText = label(modernGroup, "label_3",
        tr("Our new Word and PowerPoint integration - works on Windows and Mac machines for both "
           "Mathematics and Science"),
        boldFont());
    // Without wrapping, the whole sentence would stand on one line and force the dialog to that
    // width.
    modernText->setWordWrap(true);
    modernLayout->addWidget(modernText);
    m_modernMode = checkBox(modernGroup, "modernMode", tr("RurivArur"));
    modernLayout->addWidget(m_modernMode);
    modernLayout->addItem(verticalSpacer());
    m_useNUP = checkBox(modernGroup, "useNUP", tr("Use No Update Version (Advanced)"));
    QFont small;
    small.setPointSize(6);
    m_useNUP->setFont(small);
    // Right-to-left direction puts the box to the right of its text and aligns it with the right
    // edge of the group.
    m_useNUP->setLayoutDirection(Qt::RightToLeft);
    modernLayout->addWidget(m_useNUP);
    left->addWidget(modernGroup);
    left->addItem(verticalSpacer());
    left->addWidget(label(this, "classicLabel", tr("Classic Integration"), headingFont()));
    auto *classicGroup = new QGroupBox(this);
    classicGroup->setObjectName(QStringLiteral("classicGroup"));
    auto *classicLayout = new QVBoxLayout(classicGroup);
    classicLayout->setObjectName(QStringLiteral("verticalLayout"));
    classicLayout->setContentsMargins(11, 11, 11, 11);
    QLabel *classicText = label(classicGroup, "label_2",
        tr("If you have used Volqen in the past, this is the integration you are used to. It is "
           "Windows and Word ONLY"),
        boldFont());
    classicText->setWordWrap(true);
    classicLayout->addWidget(classicText);
    m_classicMathematics = checkBox(classicGroup, "classicMathematics", tr("Mathematics"));
    classicLayout->addWidget(m_classicMathematics);
    m_classicScience = checkBox(classicGroup, "classicScience", tr("Science"));
    classicLayout->addWidget(m_classicScience);
    left->addWidget(classicGroup);
    columns->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_4"));
    // Both names decay to const char pointers, so the two pairs have one type although the
    // literals differ in length; the list needs that to be deduced.
    for (const auto &[name, text] :
        {std::pair {
             "label", tr("Please ensure Word is closed  to allow for successful integration.")},
            std::pair {
                "label_5", tr(" PowerPoint integration requires extra steps, see below.")}}) {
        QLabel *notice = label(this, name, text, headingFont());
        notice->setAlignment(Qt::AlignCenter);
        notice->setWordWrap(true);
        right->addWidget(notice);
    }
    m_addPowerPoint = new QPushButton(tr("How To Add Integration To PowerPoint"), this);
    m_addPowerPoint->setObjectName(QStringLiteral("addPowerPoint"));
    right->addWidget(m_addPowerPoint);
    right->addItem(verticalSpacer());
    columns->addLayout(right);

    outer->addLayout(columns);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(m_buttonBox);
}

void WzManageWordIntegration::showPowerPoint()
{
    if (m_documentationSite.isEmpty()) {
        qCDebug(wzServices) << "No documentation site for the PowerPoint help page";
        return;
    }
    // The page name follows the "?", so it travels as the query of index.html and is not part of
    // the path. The site text is joined as it stands, which is why it must not end in "/".
    openServicesUrl(QUrl(m_documentationSite
            + QStringLiteral("/documentation/index.html?powerpoint_integration_windows.htm"),
        QUrl::TolerantMode));
}
