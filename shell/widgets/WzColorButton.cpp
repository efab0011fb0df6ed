/*
 * Shows a colour as a filled rectangle on a button and lets a click change it through Qt's colour
 * dialog. The dialog's colour slots are static and belong to the whole program, so changeColor
 * fills them from the settings before the dialog runs and writes them back only after OK. Painting
 * and the dialog share just m_color, and a change of it is followed by update to repaint.
 */
#include "WzColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QSettings>

namespace {

const QString customColorsArray = QStringLiteral("CustomColors");
const QString colorKey = QStringLiteral("color");
// Qt's colour dialog has sixteen custom slots; load and store must use the same count to cover
// them all.
constexpr int customColorCount = 16;

struct StandardColor
{
    // Index into the dialog's grid of standard colours; slots not listed in the table keep Qt's
    // colours.
    int slot;
    int red, green, blue;
};

constexpr StandardColor standardColors[] = {
    {0, 0, 0, 0},
    {1, 128, 128, 128},
    {2, 160, 160, 160},
    {3, 200, 200, 200},
    {4, 230, 230, 230},
    {5, 255, 255, 255},
    {13, 0, 0, 255},
    {47, 220, 255, 230},
};

} // namespace

WzColorButton::WzColorButton(QWidget *parent)
    : QPushButton(parent)
{
    setText(QString());
    connect(this, &QPushButton::clicked, this, &WzColorButton::changeColor);
    update();
}

void WzColorButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void WzColorButton::loadCustomColors()
{
    QSettings settings;
    settings.beginReadArray(customColorsArray);
    for (int i = 0; i < customColorCount; ++i) {
        settings.setArrayIndex(i);
        const QColor color(settings.value(colorKey, QStringLiteral("white")).toString());
        // A stored text that is no colour, such as a damaged entry, gives an invalid QColor and
        // becomes white.
        QColorDialog::setCustomColor(i, color.isValid() ? color : QColor(Qt::white));
    }
    settings.endArray();
}

void WzColorButton::storeCustomColors()
{
    QSettings settings;
    settings.beginWriteArray(customColorsArray, customColorCount);
    for (int i = 0; i < customColorCount; ++i) {
        settings.setArrayIndex(i);
        // HexArgb writes #AARRGGBB, which keeps the alpha that the default name would drop and
        // which QColor reads back.
        settings.setValue(colorKey, QColorDialog::customColor(i).name(QColor::HexArgb));
    }
    settings.endArray();
    settings.sync();
}

void WzColorButton::setStandardColors(QColorDialog *)
{
    for (const StandardColor &entry : standardColors)
        QColorDialog::setStandardColor(entry.slot, QColor(entry.red, entry.green, entry.blue));
}

bool WzColorButton::runColorDialog(QColorDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void WzColorButton::changeColor()
{
    QColorDialog dialog(m_color, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    loadCustomColors();
    setStandardColors(&dialog);
    if (!runColorDialog(dialog)) {
        // The dialog's slots are shared by the whole program: undo edits made before Cancel.
        loadCustomColors();
        return;
    }
    m_color = dialog.currentColor();
    update();
    // Emitted once the new colour is in place, so a receiver that calls color() gets the new one;
    // setColor emits nothing.
    emit colorChange();
    storeCustomColors();
}

void WzColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // A quarter of the height, at least 5: a height of 40 gives 10, a height of 16 gives 5.
    m_margin = qMax(5, height() / 4);
    QColor opaque = m_color;
    // Only the painted copy is made opaque; m_color keeps its alpha for color().
    opaque.setAlpha(255);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(opaque);
    const int margin = int(m_margin);
    painter.drawRect(rect().left() + margin, margin, width() - 2 * margin, height() - 2 * margin);
}
