/*
 * Supplies empty defaults for a preferences page, with updateDefaults() forwarding to the virtual
 * update().
 */
#include "WzPropertiesPage.h"

WzPropertiesPage::WzPropertiesPage(QWidget *parent)
    : QWidget(parent)
{
}

void WzPropertiesPage::update()
{
}

void WzPropertiesPage::updateDefaults()
{
    update();
}

void WzPropertiesPage::updateWidgets()
{
}

void WzPropertiesPage::setDefaultFocus()
{
}
