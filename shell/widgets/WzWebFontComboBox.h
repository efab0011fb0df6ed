#pragma once

#include <QFont>
#include <QFontComboBox>

// A font combo box whose setCurrentFont is a slot that signals can reach.
class WzWebFontComboBox : public QFontComboBox
{
    Q_OBJECT

public:
    explicit WzWebFontComboBox(QWidget *parent = nullptr);

public slots:
    void setCurrentFont(QFont f);
};
