#include "WzKBPushButton.h"

#include "KeyboardDialogRunner.h"
#include "WzKBLineTextDlg.h"

WzKBPushButton::WzKBPushButton(QWidget *parent)
    : QPushButton(parent)
{
}

void WzKBPushButton::showKB()
{
    WzKBLineTextDlg dialog(m_kind);
    if (!m_lineEdit)
        return;
    dialog.setText(m_lineEdit->text());
    const int result = runKeyboardDialog(dialog);
    // The line edit may have gone with its window while the dialog was open.
    if (result == QDialog::Accepted && m_lineEdit)
        m_lineEdit->setText(dialog.text());
}
