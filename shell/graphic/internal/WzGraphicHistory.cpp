/*
 * Shows graphics as a tree under five fixed groups and gives back the id of the one chosen. The
 * constructor builds the widgets and empty groups; entries are then added, and showGroups() has to
 * follow to settle which groups are visible. Each entry carries its id as item data, which
 * selectedId() reads from the current row once the dialog is accepted.
 */
#include "WzGraphicHistory.h"

#include "ShellLogging.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

WzGraphicHistory::WzGraphicHistory(QWidget *parent)
    : QDialog(parent)
    , m_parent(parent)
{
    // Comes before the connections, which need the list and the button box to exist.
    setupUi();
    connect(m_list, SIGNAL(itemDoubleClicked(QTreeWidgetItem *, int)), this, SLOT(accept()));
    connect(m_buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(m_buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_list, SIGNAL(customContextMenuRequested(QPoint)), this,
        SLOT(onCustomContextMenu(QPoint)));
}

void WzGraphicHistory::setupUi()
{
    setObjectName(QStringLiteral("WzGraphicHistory"));
    resize(359, 469);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(11, 11, 11, 11);
    m_layout->setSpacing(6);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    QFont font = m_list->font();
    font.setPointSize(9);
    m_list->setFont(font);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setAutoScrollMargin(10);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setIndentation(10);
    m_list->header()->setMinimumSectionSize(39);
    m_list->header()->setDefaultSectionSize(100);
    m_list->setIconSize(QSize(100, 66));
    // The list emits customContextMenuRequested only under this policy.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_layout->addWidget(m_list);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_layout->addWidget(m_buttonBox);
    // Creating a group with the list as its parent appends it at the top level and gives the list
    // ownership, so the order here is the order on screen. The groups must exist before
    // retranslateUi() names them.
    for (QTreeWidgetItem **group : {&m_graphics, &m_yesterday, &m_week, &m_month, &m_threeMonths})
        *group = new QTreeWidgetItem(m_list);
    retranslateUi();
}

void WzGraphicHistory::retranslateUi()
{
    setWindowTitle(tr("History"));
    m_graphics->setText(0, tr("Graphics"));
    m_yesterday->setText(0, tr("Yesterday"));
    m_week->setText(0, tr("Week"));
    m_month->setText(0, tr("Month"));
    m_threeMonths->setText(0, tr("Three Months"));
}

void WzGraphicHistory::addGraphicEntry(const QString &id, const QString &label, const QImage *image)
{
    addEntry(m_graphics, id, label, image);
}

void WzGraphicHistory::addEntry(
    QTreeWidgetItem *group, const QString &id, const QString &label, const QImage *image)
{
    if (!group)
        return;
    auto *item = new QTreeWidgetItem(group);
    item->setText(0, label);
    item->setToolTip(0, id);
    // This is the id that selectedId() returns; the tooltip only displays it.
    item->setData(0, Qt::UserRole, id);
    // The pixmap is made from the image here, so the caller's image need not outlive the call.
    if (image && !image->isNull())
        item->setIcon(0, QIcon(QPixmap::fromImage(*image)));
}

// Hides empty groups and expands the first filled one. With entries only in Week and Month, both
// are visible and Week is expanded. A hidden group that gets an entry later stays hidden until the
// next call.
void WzGraphicHistory::showGroups()
{
    bool expanded = false;
    for (QTreeWidgetItem *group : {m_graphics, m_yesterday, m_week, m_month, m_threeMonths}) {
        const bool filled = group->childCount() > 0;
        if (filled && !expanded) {
            group->setExpanded(true);
            expanded = true;
        }
        group->setHidden(!filled);
    }
}

QString WzGraphicHistory::selectedId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // A group's row can be current too, and it stores no id. The empty text therefore means that
    // no graphic was chosen, even after the dialog was accepted.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void WzGraphicHistory::onCustomContextMenu(const QPoint &p)
{
    // The signal gives the position in the viewport's coordinates, as itemAt expects, so it needs
    // no mapping. Below the last row there is no item.
    const QTreeWidgetItem *item = m_list->itemAt(p);
    if (!item)
        return;
    qCDebug(wzShell) << "History entry" << item->data(0, Qt::UserRole).toString();
}
