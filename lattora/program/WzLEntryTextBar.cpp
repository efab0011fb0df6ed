/*
 * Builds the entry line above a right-aligned clear button and hands both out through accessors.
 * It connects no signals itself, so the button does nothing until the code that uses the bar joins
 * it to a slot.
 */
#include "WzLEntryTextBar.h"

#include "WzLineEdit.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

WzLEntryTextBar::WzLEntryTextBar(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
}

void WzLEntryTextBar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzLEntryTextBar"));
    resize(639, 72);
    setMinimumWidth(350);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);

    m_lineEdit = new WzLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    // Starts from the line's own font and changes only the size, so the family still follows the
    // application.
    QFont font = m_lineEdit->font();
    font.setPointSize(14);
    m_lineEdit->setFont(font);
    m_lineEdit->setToolTip(tr("Type the structural formula for your desired compound"));
    m_lineEdit->setPlaceholderText(tr("eg. ch3cooh"));
    layout->addWidget(m_lineEdit);

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // The expanding spacer takes all spare width and pushes the button to the right edge.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("clear"));
    m_clear->setText(tr("Clear"));
    row->addWidget(m_clear);
    layout->addLayout(row);

    setWindowTitle(tr("WzMEntryTextBar"));
}
