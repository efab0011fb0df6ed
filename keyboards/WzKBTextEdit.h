#pragma once

#include <QTextEdit>

// A text edit that announces focus changes, and hands Tab and Shift+Tab to its host instead of
// typing a tab, so that a host can move between fields while a keyboard is shown.
class WzKBTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit WzKBTextEdit(QWidget *parent = nullptr);

signals:
    void focusIn();
    void focusOut();
    void tab();
    void shiftTab();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
