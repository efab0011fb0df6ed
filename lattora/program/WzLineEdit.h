#pragma once

#include <QLineEdit>

// The structure program's entry line. It keeps its selection and cursor when the focus moves to
// a font button, so that the button acts on what the user had selected.
class WzLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit WzLineEdit(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
