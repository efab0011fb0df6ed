#pragma once

#include <QWidget>

// An empty member of the keyboard family: a form without keys.
class WzKBScale : public QWidget
{
    Q_OBJECT

public:
    explicit WzKBScale(QWidget *parent = nullptr);

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};
