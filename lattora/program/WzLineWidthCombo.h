#pragma once

#include <QComboBox>

// The line thicknesses a structure may be drawn with, in points, as an editable list.
class WzLineWidthCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit WzLineWidthCombo(QWidget *parent = nullptr);
};
