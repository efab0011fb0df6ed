/*
 * Builds an entry dialog around one line edit and lets on-screen keys edit it. KeyboardPages
 * creates the keyboards for the requested kind, and the dialog's slots turn their signals into
 * edits at the cursor. The text lives only in the line edit: callers set it before running the
 * dialog and read it afterwards.
 */
#include "WzKBLineTextDlg.h"

#include "EntryDialogForm.h"
#include "KeyboardPages.h"

#include <QFont>
#include <QLineEdit>

WzKBLineTextDlg::WzKBLineTextDlg(int kind, QWidget *parent)
    : QDialog(parent)
    , m_pages(std::make_unique<KeyboardPages>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzKBLineTextDlg"));
    resize(224, 160);
    setWindowTitle(QString());
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    QFont lineFont;
    lineFont.setPointSize(19);
    m_lineEdit->setFont(lineFont);
    m_lineEdit->setClearButtonEnabled(true);
    // The line edit has to exist by now, because the form is laid out around it; the tab widget it
    // returns then receives the keyboards.
    const EntryDialogForm form = buildEntryDialogForm(this, m_lineEdit);
    m_tabWidget = form.tabWidget;
    m_buttonBox = form.buttonBox;
    m_pages->addPages(m_tabWidget, kind);
    // Follows addPages(), since there are no keyboards to wire before that.
    m_pages->wire(this, false);
}

WzKBLineTextDlg::~WzKBLineTextDlg() = default;

void WzKBLineTextDlg::setText(const QString &text)
{
    // Replaces the whole text, puts the cursor at its end and clears the undo history.
    m_lineEdit->setText(text);
}

QString WzKBLineTextDlg::text() const
{
    return m_lineEdit->text();
}

WzKBNumeric *WzKBLineTextDlg::numericKeyboard() const
{
    // Null when the kind has no such page, so callers must check before use.
    return m_pages->numeric;
}

WzKBFull *WzKBLineTextDlg::fullKeyboard() const
{
    return m_pages->full;
}

WzKBMeasurement *WzKBLineTextDlg::measurementKeyboard() const
{
    return m_pages->measurement;
}

WzKBAngle *WzKBLineTextDlg::angleKeyboard() const
{
    return m_pages->angle;
}

WzKBFunction *WzKBLineTextDlg::functionKeyboard() const
{
    return m_pages->function;
}

// Every key hands the focus back to the field, so the caret stays visible and the physical
// keyboard goes on typing there.
void WzKBLineTextDlg::keystrokes(const QString &v)
{
    // Inserts at the cursor, replacing any selection: with "12" selected in "123", typing 9 leaves
    // "93".
    m_lineEdit->insert(v);
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBLineTextDlg::bs()
{
    // Deletes the selection if there is one, otherwise the character before the cursor.
    m_lineEdit->backspace();
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBLineTextDlg::del()
{
    m_lineEdit->del();
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBLineTextDlg::left()
{
    // Moves without marking, so an existing selection is dropped.
    m_lineEdit->cursorBackward(false, 1);
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBLineTextDlg::right()
{
    m_lineEdit->cursorForward(false, 1);
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void WzKBLineTextDlg::up()
{
}

void WzKBLineTextDlg::down()
{
}
