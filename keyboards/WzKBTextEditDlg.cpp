/*
 * Edits multi-line text by keyboard buttons: the constructor puts a WzKBTextEdit into the shared
 * entry form, then KeyboardPages fills the tab widget and is wired to the dialog. The editing
 * slots work on the field's own document and cursor, so text() reads the current content, and each
 * slot ends by giving the field the focus.
 */
#include "WzKBTextEditDlg.h"

#include "EntryDialogForm.h"
#include "KeyboardPages.h"
#include "WzKBTextEdit.h"

#include <QFont>
#include <QTextCursor>

WzKBTextEditDlg::WzKBTextEditDlg(int kind, QWidget *parent)
    : QDialog(parent)
    , m_pages(std::make_unique<KeyboardPages>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzKBTextEditDlg"));
    resize(224, 240);
    setWindowTitle(QString());
    m_textEdit = new WzKBTextEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setAcceptRichText(false);
    QFont fieldFont;
    fieldFont.setPointSize(19);
    m_textEdit->setFont(fieldFont);
    const EntryDialogForm form = buildEntryDialogForm(this, m_textEdit);
    m_tabWidget = form.tabWidget;
    m_buttonBox = form.buttonBox;
    m_pages->addPages(m_tabWidget, kind);
    m_pages->wire(this, true);
}

// Defined here, where KeyboardPages is complete, because unique_ptr needs the full type to delete
// it.
WzKBTextEditDlg::~WzKBTextEditDlg() = default;

void WzKBTextEditDlg::setText(const QString &text)
{
    m_textEdit->setPlainText(text);
    // setPlainText leaves the cursor at the start; typing should continue after the text.
    m_textEdit->moveCursor(QTextCursor::End);
}

QString WzKBTextEditDlg::text() const
{
    return m_textEdit->toPlainText();
}

// Every key hands the focus back to the field, so the caret stays visible.
void WzKBTextEditDlg::keystrokes(const QString &v)
{
    m_textEdit->insertPlainText(v);
    m_textEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBTextEditDlg::bs()
{
    // textCursor() returns a copy, so the edited cursor must be set back. With a selection,
    // deletePreviousChar removes just that.
    QTextCursor cursor = m_textEdit->textCursor();
    cursor.deletePreviousChar();
    m_textEdit->setTextCursor(cursor);
    m_textEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBTextEditDlg::del()
{
    QTextCursor cursor = m_textEdit->textCursor();
    cursor.deleteChar();
    m_textEdit->setTextCursor(cursor);
    m_textEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBTextEditDlg::left()
{
    moveCursor(QTextCursor::Left);
}

void WzKBTextEditDlg::right()
{
    moveCursor(QTextCursor::Right);
}

void WzKBTextEditDlg::up()
{
    moveCursor(QTextCursor::Up);
}

void WzKBTextEditDlg::down()
{
    moveCursor(QTextCursor::Down);
}

void WzKBTextEditDlg::moveCursor(QTextCursor::MoveOperation operation)
{
    QTextCursor cursor = m_textEdit->textCursor();
    cursor.movePosition(operation, QTextCursor::MoveAnchor);
    m_textEdit->setTextCursor(cursor);
    m_textEdit->setFocus(Qt::OtherFocusReason);
}
