#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class KeyboardPages;
class QDialogButtonBox;
class QLineEdit;
class QTabWidget;
class WzKBAngle;
class WzKBFull;
class WzKBFunction;
class WzKBMeasurement;
class WzKBNumeric;

// The keyboard entry dialog: a line edit over one or two on-screen keyboards, chosen by a
// keyboard kind, with OK and Cancel. The keyboards' keys edit the line edit at its cursor.
//
// Kinds: 0 numeric; 1 full; 2 full, then numeric; 3 measurement; 4 angle; 5 numeric without
// minus and decimal keys; 7 function; 8 numeric, then full; 6 and any other value no keyboard.
class WzKBLineTextDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzKBLineTextDlg(int kind, QWidget *parent = nullptr);
    ~WzKBLineTextDlg() override;

    void setText(const QString &text);
    QString text() const;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    // The keyboards of the dialog's kind; null for a keyboard the kind does not show.
    WzKBNumeric *numericKeyboard() const;
    WzKBFull *fullKeyboard() const;
    WzKBMeasurement *measurementKeyboard() const;
    WzKBAngle *angleKeyboard() const;
    WzKBFunction *functionKeyboard() const;

public slots:
    void keystrokes(const QString &v);
    void bs();
    void del();
    void left();
    void right();
    // A single line has no lines to move between.
    void up();
    void down();

private:
    QLineEdit *m_lineEdit = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    std::unique_ptr<KeyboardPages> m_pages;
};
