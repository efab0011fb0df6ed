/*
 * Builds the common layout of an entry dialog around a field that the caller has created. The
 * vertical layout is installed on the dialog, so the widgets added to it become the dialog's
 * children and are deleted with it; the returned struct holds plain pointers for the caller to
 * use.
 */
#include "EntryDialogForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

EntryDialogForm buildEntryDialogForm(QDialog *dialog, QWidget *field)
{
    auto *verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addWidget(field);

    EntryDialogForm form;
    form.tabWidget = new QTabWidget(dialog);
    form.tabWidget->setObjectName(QStringLiteral("tabWidget"));
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setPointSize(13);
    tabFont.setBold(true);
    form.tabWidget->setFont(tabFont);
    form.tabWidget->setAutoFillBackground(false);
    form.tabWidget->setStyleSheet(QString());
    form.tabWidget->setTabPosition(QTabWidget::North);
    // A single keyboard needs no tab to choose it.
    form.tabWidget->setTabBarAutoHide(true);
    // Factor 10 against the field's default 0 gives the spare height to the keyboards.
    verticalLayout->addWidget(form.tabWidget, 10);

    // Created without a parent, as addLayout below hands it to the vertical layout.
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout->setSpacing(6);
    // The expanding spacer takes the free width and pushes the buttons right.
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form.buttonBox = new QDialogButtonBox(dialog);
    form.buttonBox->setObjectName(QStringLiteral("buttonBox"));
    form.buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    horizontalLayout->addWidget(form.buttonBox);
    verticalLayout->addLayout(horizontalLayout);

    QObject::connect(form.buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(form.buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return form;
}
