#pragma once

#include <QWidget>

class QPushButton;
class WzLineEdit;

// The structure program's entry line with its "Clear" button: the user types a formula here and
// the current graphic draws it.
class WzLEntryTextBar : public QWidget
{
    Q_OBJECT

public:
    explicit WzLEntryTextBar(QWidget *parent = nullptr);

    WzLineEdit *lineEdit() const { return m_lineEdit; }
    QPushButton *clearButton() const { return m_clear; }

private:
    void setupUi();

    WzLineEdit *m_lineEdit = nullptr;
    QPushButton *m_clear = nullptr;
};
