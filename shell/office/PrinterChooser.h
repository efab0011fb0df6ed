#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The print dialog, behind a seam: the window hands over its printer, the dialog (or a test)
// sets it up, and the answer says whether to print. Tests point the printer at a PDF file.
using PrinterChooser
    = std::function<bool(QWidget *parent, QPrinter &printer, const QString &title)>;

// True when the printer was chosen and the print should go ahead.
bool choosePrinter(QWidget *parent, QPrinter &printer, const QString &title);
// Replaces the dialog; an empty function restores the real one.
void setPrinterChooser(const PrinterChooser &chooser);
