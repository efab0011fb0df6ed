#pragma once

#include <QDialog>
#include <QString>
#include <QTextCursor>

#include <memory>

class KeyboardPages;
class QDialogButtonBox;
class QTabWidget;
class WzKBTextEdit;

// The multi-line counterpart of the keyboard entry dialog: a text field over the keyboards of a
// keyboard kind (the kinds of WzKBLineTextDlg), with OK and Cancel. Here the full and function
// keyboards keep their up and down keys, which move the cursor between lines.
class WzKBTextEditDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzKBTextEditDlg(int kind, QWidget *parent = nullptr);
    ~WzKBTextEditDlg() override;

    // The field's plain text.
    void setText(const QString &text);
    QString text() const;

    WzKBTextEdit *textEdit() const { return m_textEdit; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    void keystrokes(const QString &v);
    void bs();
    void del();
    void left();
    void right();
    void up();
    void down();

private:
    void moveCursor(QTextCursor::MoveOperation operation);

    WzKBTextEdit *m_textEdit = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    std::unique_ptr<KeyboardPages> m_pages;
};
