#pragma once

#include <QComboBox>

// A combo box preloaded with the usual font sizes, 8 to 72.
class WzFontSizeCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit WzFontSizeCombo(QWidget *parent = nullptr);
};
