/*
 * Asks the installed chooser, or Qt's print dialog while none is installed, to set up the caller's
 * printer in place; one chooser serves the whole process.
 */
#include "PrinterChooser.h"

#include <QPrintDialog>

namespace {

PrinterChooser &installedChooser()
{
    static PrinterChooser chooser;
    return chooser;
}

} // namespace

bool choosePrinter(QWidget *parent, QPrinter &printer, const QString &title)
{
    if (installedChooser())
        return installedChooser()(parent, printer, title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

void setPrinterChooser(const PrinterChooser &chooser)
{
    installedChooser() = chooser;
}
