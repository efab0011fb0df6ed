/*
 * Keeps the row list, the page stack and m_currentPage in step and decides when pages load and
 * apply. Each row carries a pointer to its page, and a change of row runs currentItemChanged(),
 * which applies the page being left and loads the one entered. addPage() holds the list's signals
 * back, so no page is loaded until showPage() or the user selects a row. Apply and accept() deal
 * with the current page alone, the earlier ones having been applied when they were left.
 */
#include "WzTreeProperties.h"

#include "WzPropertiesPage.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

WzTreeProperties::WzTreeProperties(bool showSetAsDefault, QWidget *parent)
    : QDialog(parent)
    , m_showSetAsDefault(showSetAsDefault)
{
    setupUi();
    connect(m_tree, &QListWidget::currentItemChanged, this, &WzTreeProperties::currentItemChanged);
    m_tree->setIconSize(QSize(0, 0));
    // setAsDefault() is pure virtual here; the connection calls the derived dialog's version when
    // the button is clicked.
    connect(m_setAsDefault, &QPushButton::clicked, this, &WzTreeProperties::setAsDefault);
    m_setAsDefault->setVisible(m_showSetAsDefault);
    // Apply does what leaving the page does: the current page's widgets go to its options.
    connect(m_applyButton, &QPushButton::clicked, this, [this] {
        // Null until a row has become current, in which case Apply does nothing.
        if (m_currentPage)
            m_currentPage->update();
    });
    // The clipboard is left as it is: opening the preferences never drops an image or a
    // graphic's other formats from it.
}

WzTreeProperties::~WzTreeProperties()
{
    // The pages go before the list, so that no page is applied while the rows disappear.
    m_tree->blockSignals(true);
    // A deleted page removes itself from its parent, so Qt's own clean-up of child widgets does
    // not delete it a second time.
    qDeleteAll(m_pages);
    m_pages.clear();
}

void WzTreeProperties::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzTreeProperties"));
    setWindowTitle(tr("Dialog"));
    resize(421, 149);
    setSizeGripEnabled(true);
    setModal(false);

    auto *outer = new QVBoxLayout(this);
    auto *pagesRow = new QHBoxLayout;
    m_tree = new QListWidget(this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    m_tree->setMaximumWidth(250);
    m_tree->setDropIndicatorShown(false);
    m_tree->setAlternatingRowColors(false);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    pagesRow->addWidget(m_tree);
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pagesRow->addWidget(m_stackedWidget);
    outer->addLayout(pagesRow);

    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->setSizeConstraint(QLayout::SetFixedSize);
    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    buttonsRow->addWidget(m_setAsDefault);
    m_applyButton = new QPushButton(tr("Apply"), this);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    buttonsRow->addWidget(m_applyButton);
    buttonsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonsRow->addWidget(m_buttonBox);
    outer->addLayout(buttonsRow);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WzTreeProperties::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &WzTreeProperties::reject);
}

// Gives null for a null item, which currentItemChanged() receives as the previous one at the first
// selection.
WzPropertiesPage *WzTreeProperties::pageOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).value<WzPropertiesPage *>() : nullptr;
}

void WzTreeProperties::addPage(const QString &title, WzPropertiesPage *page)
{
    if (!page)
        return;
    // The stack becomes the page's parent and shows the newest page, while m_currentPage stays as
    // it was; showPage() brings the two together.
    m_stackedWidget->addWidget(page);
    m_stackedWidget->setCurrentWidget(page);
    m_pages.append(page);
    auto *item = new QListWidgetItem(title);
    item->setData(Qt::UserRole, QVariant::fromValue(page));
    // Only showPage and the user choose the current row, never the adding of one.
    QListWidgetItem *current = m_tree->currentItem();
    const QSignalBlocker blocker(m_tree);
    m_tree->addItem(item);
    // If the list selected a row by itself, the earlier state returns; with no row current before,
    // this clears the selection.
    if (m_tree->currentItem() != current)
        m_tree->setCurrentItem(current);
}

void WzTreeProperties::showPage(WzPropertiesPage *page)
{
    if (!page)
        return;
    for (int row = 0; row < m_tree->count(); ++row) {
        if (pageOf(m_tree->item(row)) == page) {
            // Changing the row emits the signal that applies the old page and loads this one. If
            // the row is already current there is no signal and no reload.
            m_tree->setCurrentRow(row);
            break;
        }
    }
    // Needed even when the row did not change, because addPage() may have left a later page on top
    // of the stack.
    m_stackedWidget->setCurrentWidget(page);
    page->setDefaultFocus();
}

void WzTreeProperties::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The page left is applied before the next one loads, so the next one sees options the first
    // has just changed.
    if (WzPropertiesPage *left = pageOf(previous))
        left->update();
    if (WzPropertiesPage *entered = pageOf(current)) {
        m_stackedWidget->setCurrentWidget(entered);
        entered->updateWidgets();
        m_currentPage = entered;
    }
}

void WzTreeProperties::accept()
{
    // Applied before the base class closes the dialog and reports acceptance, so that whoever
    // reacts to it finds the new options.
    if (m_currentPage)
        m_currentPage->update();
    QDialog::accept();
}
