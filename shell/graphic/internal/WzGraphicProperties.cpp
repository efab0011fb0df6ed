/*
 * Builds the dialog in code: the constructor runs setupUi, which creates and lays out the widgets
 * from top to bottom and hands over to retranslateUi for the visible texts. The fields the caller
 * fills and reads are public members, while the captions beside them stay private. Each widget has
 * the dialog as its parent, so Qt deletes them with it. The two buttons end the dialog through
 * accept and reject, and nothing is written back to a graphic here.
 */
#include "WzGraphicProperties.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QFont pointFont(const QFont &base, int points, bool bold = false)
{
    // Changing a copy keeps the family and the other attributes of the widget's own font.
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A maximum width of 0 means no limit; the "label" and "label_2" captions pass 80 so that their
// values start close by.
QLabel *makeLabel(QWidget *parent, const char *name, int maximumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    if (maximumWidth > 0)
        label->setMaximumWidth(maximumWidth);
    label->setFont(pointFont(label->font(), 10));
    return label;
}

} // namespace

WzGraphicProperties::WzGraphicProperties(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void WzGraphicProperties::setThumbnail(const QImage &image)
{
    // The pixmap appears at its own size, since the label is not set to scale its contents.
    thumb->setPixmap(QPixmap::fromImage(image));
}

void WzGraphicProperties::setupUi()
{
    setObjectName(QStringLiteral("WzGraphicProperties"));
    resize(473, 323);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);

    auto *top = new QHBoxLayout;
    thumb = new QLabel(this);
    thumb->setObjectName(QStringLiteral("thumb"));
    thumb->setAlignment(Qt::AlignCenter);
    top->addWidget(thumb, 1);
    graphicPublic = new QCheckBox(this);
    graphicPublic->setObjectName(QStringLiteral("graphicPublic"));
    graphicPublic->setFont(pointFont(graphicPublic->font(), 11, true));
    graphicPublic->setLayoutDirection(Qt::LeftToRight);
    top->addWidget(graphicPublic);
    layout->addLayout(top);
    // Takes up spare height when the dialog grows, which keeps the rows below together.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    const auto addRow = [layout](QLabel *label, QWidget *field) {
        auto *row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(field);
        // Hands the row to the outer layout, which owns it from here on.
        layout->addLayout(row);
    };
    m_topicLabel = makeLabel(this, "label_5", 0);
    tags = new QLineEdit(this);
    tags->setObjectName(QStringLiteral("tags"));
    addRow(m_topicLabel, tags);
    m_linkLabel = makeLabel(this, "label_4", 0);
    meta = new QLineEdit(this);
    meta->setObjectName(QStringLiteral("meta"));
    addRow(m_linkLabel, meta);
    m_ownerLabel = makeLabel(this, "label", 80);
    owner = makeLabel(this, "owner", 0);
    addRow(m_ownerLabel, owner);
    m_createdLabel = makeLabel(this, "label_2", 80);
    created = makeLabel(this, "created", 0);
    addRow(m_createdLabel, created);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Has to follow the creation of the widgets, because it uses their pointers unchecked.
    retranslateUi();
}

void WzGraphicProperties::retranslateUi()
{
    setWindowTitle(tr("Graphic Properties"));
    graphicPublic->setText(tr("Public"));
    m_topicLabel->setText(tr("Topic:"));
    m_linkLabel->setText(tr("Link:"));
    m_ownerLabel->setText(tr("Owner:"));
    // This also sets owner and created, so a call after the caller filled them would overwrite
    // their values.
    owner->setText(tr("TextLabel"));
    m_createdLabel->setText(tr("Created:"));
    created->setText(tr("TextLabel"));
}
