/*
 * Builds a slim widget around the entry editor it creates, and sends the editor's zoom signals on
 * as its own.
 */
#include "WzMEntryTextBar.h"

#include "MolvaneTextEdit.h"

#include <QSizePolicy>
#include <QVBoxLayout>

WzMEntryTextBar::WzMEntryTextBar(QWidget *parent)
    : QWidget(parent)
{
    resize(400, 300);
    setMinimumWidth(350);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    setWindowTitle(tr("WzMEntryTextBar"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(1, 1, 1, 1);
    // Created without a parent; inserting it into this widget's layout makes this widget its
    // owner.
    m_editor = new MolvaneTextEdit;
    m_layout->insertWidget(0, m_editor);
    connect(m_editor, &MolvaneTextEdit::incZoom, this, &WzMEntryTextBar::incZoom);
    connect(m_editor, &MolvaneTextEdit::decZoom, this, &WzMEntryTextBar::decZoom);
}
