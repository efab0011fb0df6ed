#include "WzLineWidthCombo.h"

#include <QIcon>

namespace {

// Widths up to 4pt carry their text as item data; the two widest never did.
const char *const listedWidths[] = {"0.25pt", "0.5pt", "0.75pt", "1pt", "1.25pt", "1.5pt", "1.75pt",
    "2pt", "2.25pt", "2.5pt", "2.75pt", "3pt", "3.25pt", "3.5pt", "3.75pt", "4pt"};
const char *const wideWidths[] = {"5pt", "6pt"};

} // namespace

WzLineWidthCombo::WzLineWidthCombo(QWidget *parent)
    : QComboBox(parent)
{
    for (const char *width : listedWidths) {
        const QString text = QString::fromLatin1(width);
        addItem(QIcon(), text, text);
    }
    for (const char *width : wideWidths)
        addItem(QIcon(), QString::fromLatin1(width));
    setToolTip(tr("Line Width"));
}
