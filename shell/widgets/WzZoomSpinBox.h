#pragma once

#include <QSpinBox>

// The zoom of the status bar: 25 % to 500 % in steps of 25, changed only through its arrows.
class WzZoomSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit WzZoomSpinBox(QWidget *parent = nullptr);
};
