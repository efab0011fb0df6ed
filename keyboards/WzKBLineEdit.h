#pragma once

#include <QLineEdit>

// A line edit that announces each focus change, so that a connector can offer a keyboard.
class WzKBLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit WzKBLineEdit(QWidget *parent = nullptr);

signals:
    void focusIn();
    void focusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
