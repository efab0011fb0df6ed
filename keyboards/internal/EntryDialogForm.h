#pragma once

class QDialog;
class QDialogButtonBox;
class QTabWidget;
class QWidget;

// The form that both entry dialogs share: the field on top, the keyboards' tab widget under it
// and OK and Cancel at the bottom right.
struct EntryDialogForm
{
    QTabWidget *tabWidget = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

// Lays the field, a new tab widget and the buttons out on the dialog; the buttons accept and
// reject it.
EntryDialogForm buildEntryDialogForm(QDialog *dialog, QWidget *field);
