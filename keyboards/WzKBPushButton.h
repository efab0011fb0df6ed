#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// A button that edits one line edit's text in the keyboard entry dialog. The host gives it the
// line edit and the keyboard kind and decides which signal runs showKB().
class WzKBPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WzKBPushButton(QWidget *parent = nullptr);

    void setLineEdit(QLineEdit *lineEdit) { m_lineEdit = lineEdit; }
    QLineEdit *lineEdit() const { return m_lineEdit; }
    void setKeyboardKind(int kind) { m_kind = kind; }
    int keyboardKind() const { return m_kind; }

public slots:
    // Opens the entry dialog on the line edit's text; OK writes the edited text back.
    void showKB();

private:
    QPointer<QLineEdit> m_lineEdit;
    int m_kind = 0;
};
