/*
 * Builds an empty 400 by 300 widget: the constructor passes itself to setupUi, which sizes it and
 * calls retranslateUi for the title.
 */
#include "WzKBScale.h"

#include <QCoreApplication>

WzKBScale::WzKBScale(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
}

void WzKBScale::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("WzKBScale"));
    form->resize(400, 300);
    retranslateUi(form);
}

void WzKBScale::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate("WzKBScale", "WzKBScale"));
}
