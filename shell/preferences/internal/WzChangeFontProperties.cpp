/*
 * Edits one font style: a text font with an optional size change, and an equation font that can be
 * standardized and forced to a size. loadStyle() puts a style into the widgets, modify() enables
 * the fields that the check boxes call for, and readStyle() builds a new style from what the
 * widgets hold. The sizes last loaded stay in m_textSize and m_eqnSize and stand in for unusable
 * input. Ok and Cancel just close the dialog, so the caller has to fetch the result with
 * readStyle().
 */
#include "WzChangeFontProperties.h"

#include "NumberText.h"
#include "WzFontSizeCombo.h"
#include "WzWebFontComboBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString defaultFamily = QStringLiteral("Times New Roman");

// The size a box holds, or the fallback when it holds no positive number.
double sizeOrFallback(const QComboBox *box, double fallback)
{
    const double size = textToNumber(box->currentText(), true);
    // Empty text, a zero or a negative number all end in the fallback: with a loaded size of 12,
    // an entry of "0" is read as 12.
    if (size == undefinedNumber || !std::isfinite(size) || size <= 0)
        return fallback;
    return size;
}

// A font of the family at the size in whole points, within what a font can take.
QFont fontAt(const QString &family, double size)
{
    QFont font(family);
    // The range is tested before the conversion, since turning a NaN or a huge double into an int
    // is undefined. A size of 10.5 becomes 10 here, and one of 0.5 leaves the font at its default
    // size.
    if (std::isfinite(size) && size >= 1 && size <= 1000)
        font.setPointSize(int(size));
    return font;
}

} // namespace

WzChangeFontProperties::WzChangeFontProperties(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    m_fontName->setCurrentFont(QFont(defaultFamily));
    m_eqnFontName->setCurrentFont(QFont(defaultFamily));
    m_fontSize->setEditText(QStringLiteral("12"));
    m_eqnFontSize->setEditText(QStringLiteral("12"));
    // These four calls match what modify() gives while all three check boxes are clear, as they
    // are at the start.
    m_fontSize->setEnabled(false);
    m_eqnFontName->setEnabled(false);
    m_eqnFontSize->setEnabled(false);
    m_eqnModifySize->setEnabled(false);
    // clicked is emitted for the user's clicks but not for setChecked(), so code that sets the
    // boxes has to call modify() itself.
    for (QCheckBox *box : {m_modifySize, m_eqnModifySize, m_useStandardEquationFont})
        connect(box, &QCheckBox::clicked, this, &WzChangeFontProperties::modify);
}

void WzChangeFontProperties::setupUi()
{
    setObjectName(QStringLiteral("WzChangeFontProperties"));
    setWindowTitle(tr("Font Style"));
    resize(443, 308);
    auto *layout = new QVBoxLayout(this);

    auto makeFontBox = [this]() {
        auto *box = new WzWebFontComboBox(this);
        box->setToolTip(tr("Font name"));
        return box;
    };
    auto makeSizeBox = [this]() {
        auto *box = new WzFontSizeCombo(this);
        box->setEditable(true);
        box->setToolTip(tr("Font size"));
        return box;
    };

    auto *textGroup = new QGroupBox(tr("Text Font (Applied Once, NOW)"), this);
    auto *textRow = new QHBoxLayout(textGroup);
    m_fontName = makeFontBox();
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontSize = makeSizeBox();
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_modifySize = new QCheckBox(tr("Modify Font Size"), this);
    m_modifySize->setObjectName(QStringLiteral("modifySize"));
    textRow->addWidget(m_fontName);
    textRow->addWidget(m_fontSize);
    textRow->addWidget(m_modifySize);
    layout->addWidget(textGroup);

    auto *equationGroup = new QGroupBox(tr("Standardize Equations (Applied From NOW ON)"), this);
    auto *equationLayout = new QVBoxLayout(equationGroup);
    m_useStandardEquationFont = new QCheckBox(tr("Standardize Equation Font"), this);
    m_useStandardEquationFont->setObjectName(QStringLiteral("useStandardEquationFont"));
    equationLayout->addWidget(m_useStandardEquationFont);
    auto *equationRow = new QHBoxLayout;
    m_eqnFontName = makeFontBox();
    m_eqnFontName->setObjectName(QStringLiteral("eqnFontName"));
    m_eqnFontSize = makeSizeBox();
    m_eqnFontSize->setObjectName(QStringLiteral("eqnFontSize"));
    m_eqnModifySize = new QCheckBox(tr("FORCE Font Size (Not Recommended)"), this);
    m_eqnModifySize->setObjectName(QStringLiteral("eqnModifySize"));
    equationRow->addWidget(m_eqnFontName);
    equationRow->addWidget(m_eqnFontSize);
    equationRow->addWidget(m_eqnModifySize);
    equationLayout->addLayout(equationRow);
    layout->addWidget(equationGroup);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QComboBox *WzChangeFontProperties::textSizeBox() const
{
    return m_fontSize;
}

QComboBox *WzChangeFontProperties::equationSizeBox() const
{
    return m_eqnFontSize;
}

// The force box and the equation font depend on the standardize box, and the equation size on both
// boxes. With standardize on and force off, the font can be chosen but the size stays disabled.
void WzChangeFontProperties::modify()
{
    const bool standard = m_useStandardEquationFont->isChecked();
    m_fontSize->setEnabled(m_modifySize->isChecked());
    m_eqnFontName->setEnabled(standard);
    m_eqnModifySize->setEnabled(standard);
    m_eqnFontSize->setEnabled(standard && m_eqnModifySize->isChecked());
}

void WzChangeFontProperties::loadStyle(const WzFontStyle &style)
{
    // Kept as the fallbacks for readStyle(), should the user leave a size box without a usable
    // number.
    m_textSize = style.textFontSize;
    m_eqnSize = style.eqnFontSize;
    m_fontName->setCurrentFont(fontAt(style.textFontFamily, style.textFontSize));
    // The edit text keeps the exact size, 10.5 for example, while the font in the name box has
    // whole points; readStyle() takes the size from this text.
    m_fontSize->setEditText(numberToText(style.textFontSize));
    m_eqnFontName->setCurrentFont(fontAt(style.eqnFontFamily, style.eqnFontSize));
    m_eqnFontSize->setEditText(numberToText(style.eqnFontSize));
    m_modifySize->setChecked(style.changeTextFontSize);
    m_useStandardEquationFont->setChecked(style.useStandardEquationFont);
    m_eqnModifySize->setChecked(style.useStandardEquationFontSize);
    // setChecked() does not emit clicked, so without this call the fields would keep the enabled
    // state of the previous style.
    modify();
}

// Reads disabled fields too, so a text size is returned even when changeTextFontSize is false.
WzFontStyle WzChangeFontProperties::readStyle() const
{
    WzFontStyle style;
    style.changeTextFont = true;
    style.changeTextFontSize = m_modifySize->isChecked();
    style.textFontFamily = m_fontName->currentFont().family();
    style.textFontSize = sizeOrFallback(m_fontSize, m_textSize);
    style.useStandardEquationFont = m_useStandardEquationFont->isChecked();
    // The force box keeps its tick when standardizing is switched off and it becomes disabled, so
    // its own state is not enough.
    style.useStandardEquationFontSize
        = m_eqnModifySize->isChecked() && m_useStandardEquationFont->isChecked();
    style.eqnFontFamily = m_eqnFontName->currentFont().family();
    style.eqnFontSize = sizeOrFallback(m_eqnFontSize, m_eqnSize);
    // Without standardizing, the equation fields follow the text font: text in Arial 11 gives
    // equations Arial 11, even if the disabled boxes still show another font at 14.
    if (!style.useStandardEquationFont) {
        style.eqnFontFamily = style.textFontFamily;
        style.eqnFontSize = style.textFontSize;
    }
    return style;
}
