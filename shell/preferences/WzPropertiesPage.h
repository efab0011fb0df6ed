#pragma once

#include <QWidget>

// One page of a preferences dialog. The dialog loads a page's widgets from the options when the
// page's row becomes current (updateWidgets) and applies them (update) when the row stops being
// current or the dialog is accepted; a page that stores something overrides both.
class WzPropertiesPage : public QWidget
{
    Q_OBJECT

public:
    explicit WzPropertiesPage(QWidget *parent = nullptr);

public slots:
    virtual void update();
    virtual void updateDefaults();
    virtual void updateWidgets();
    virtual void setDefaultFocus();
};
