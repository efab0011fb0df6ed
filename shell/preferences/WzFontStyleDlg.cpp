/*
 * Offers four font styles kept in an INI file and hands back the one the user picks. The
 * constructor only builds the widgets; regenButtons loads the styles from m_settingsPath and
 * paints a preview on each button, so it has to run, with the path set, before there is anything
 * to choose. Picking a style, or setting one up by hand, fills m_chosenStyle, adds the two apply
 * flags and accepts the dialog. Editing a style instead saves it to the file, repaints the buttons
 * and leaves the dialog open.
 */
#include "WzFontStyleDlg.h"

#include "NumberText.h"
#include "Quenra.h"
#include "UserNotifier.h"
#include "WzChangeFontProperties.h"
#include "WzQExtent.h"
#include "WzQOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int previewWidth = 190;
constexpr int previewHeight = 140;
// The caption fills the upper half; the equation's baseline sits below it.
constexpr int captionHeight = 70;
// Slightly larger than the 190 by 140 preview. QIcon does not enlarge a pixmap, so the picture
// keeps its size with a small margin around it.
const QSize buttonIconSize(200, 150);

// The family at 12 points. The style's own size is taken in whole points first, as far as a
// font can carry it; the preview then shows every style at one size.
QFont previewFont(const QString &family, double size)
{
    QFont font(family);
    // Keeps NaN, infinity and out-of-range sizes away from the conversion to int, which is
    // undefined for values an int cannot hold. A size of 10.7 is set as 10 and then replaced by
    // 12.
    if (std::isfinite(size) && size >= 1 && size <= 1000)
        font.setPointSize(int(size));
    font.setPointSize(12);
    return font;
}

// Numbers start at 1, giving Style1 to Style4. Loading and saving both take their section name
// from here, so a change to the text would leave styles already saved unread.
QString sectionName(int number)
{
    return QStringLiteral("Style%1").arg(number);
}

} // namespace

WzFontStyleDlg::WzFontStyleDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    // Entry i in both tables belongs to button i, so the order must follow the style numbers.
    void (WzFontStyleDlg::*const chooseSlots[])() = {&WzFontStyleDlg::style1,
        &WzFontStyleDlg::style2, &WzFontStyleDlg::style3, &WzFontStyleDlg::style4};
    void (WzFontStyleDlg::*const editSlots[])() = {&WzFontStyleDlg::editStyle1,
        &WzFontStyleDlg::editStyle2, &WzFontStyleDlg::editStyle3, &WzFontStyleDlg::editStyle4};
    for (int i = 0; i < 4; ++i) {
        connect(m_styleButtons.at(i), &QPushButton::clicked, this, chooseSlots[i]);
        connect(m_editButtons.at(i), &QPushButton::clicked, this, editSlots[i]);
    }
}

void WzFontStyleDlg::setupUi()
{
    setObjectName(QStringLiteral("WzFontStyleDlg"));
    setWindowTitle(tr("Select Font Style"));
    resize(544, 440);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const QIcon editIcon(QStringLiteral(":/Toolbar/Resources/edit.png"));
    for (int i = 0; i < 4; ++i) {
        auto *group = new QGroupBox(tr("Font Style %1").arg(i + 1), this);
        auto *row = new QHBoxLayout(group);
        auto *style = new QPushButton(group);
        style->setObjectName(QStringLiteral("style%1").arg(i + 1));
        style->setMinimumSize(200, 150);
        auto *edit = new QPushButton(group);
        edit->setObjectName(QStringLiteral("edit%1").arg(i + 1));
        edit->setIcon(editIcon);
        // Without its picture the button still says what it does.
        if (editIcon.isNull())
            edit->setText(tr("Edit"));
        row->addWidget(style);
        row->addWidget(edit);
        // Fills the grid row by row: i = 2 gives row 1, column 0, which puts Font Style 3 below
        // Font Style 1.
        grid->addWidget(group, i / 2, i % 2);
        m_styleButtons.at(i) = style;
        m_editButtons.at(i) = edit;
    }
    layout->addLayout(grid);

    auto *bottom = new QHBoxLayout;
    m_applyToEquations = new QCheckBox(tr("Apply To Equations"), this);
    m_applyToEquations->setObjectName(QStringLiteral("applyToEquations"));
    m_applyToDrawings = new QCheckBox(tr("Apply To Drawings"), this);
    m_applyToDrawings->setObjectName(QStringLiteral("applyToDrawings"));
    // Hidden boxes are still read by takeApplyFlags. Until showApplyOptions ticks them they are
    // unchecked, and both flags come out false.
    m_applyToEquations->hide();
    m_applyToDrawings->hide();
    auto *manualButton = new QPushButton(tr("Manual"), this);
    manualButton->setObjectName(QStringLiteral("Manual"));
    // There is no OK button, because choosing a style or completing the manual dialog is what
    // accepts.
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(m_applyToEquations);
    bottom->addWidget(m_applyToDrawings);
    bottom->addWidget(manualButton);
    bottom->addWidget(buttonBox);
    layout->addLayout(bottom);
    connect(manualButton, &QPushButton::clicked, this, &WzFontStyleDlg::manual);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void WzFontStyleDlg::regenButtons()
{
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    for (int i = 0; i < 4; ++i) {
        m_styles.at(i).load(settings, sectionName(i + 1));
        QPushButton *button = m_styleButtons.at(i);
        button->setText(QString());
        button->setIconSize(buttonIconSize);
        button->setIcon(stylePreviewIcon(m_styles.at(i)));
    }
}

// Ticks the boxes as well as showing them, so a further call undoes whatever the user has
// unticked.
void WzFontStyleDlg::showApplyOptions()
{
    for (QCheckBox *box : {m_applyToEquations, m_applyToDrawings}) {
        box->setChecked(true);
        box->show();
    }
}

// The preview is drawn at 12 points whatever the style says, so the real equation size is spelled
// out in the text. A size written as 11 gives x2/4" (*11pt*)"; without the standard size flag the
// text is just x2/4.
QString WzFontStyleDlg::previewEquationText(const WzFontStyle &style)
{
    QString text = QStringLiteral("x2/4");
    if (style.useStandardEquationFontSize)
        text
            += QStringLiteral("\" (*") + numberToText(style.eqnFontSize) + QStringLiteral("pt*)\"");
    return text;
}

QImage WzFontStyleDlg::stylePreviewImage(const WzFontStyle &style)
{
    QImage picture(previewWidth, previewHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, stray pixels would show behind
    // the text.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(previewFont(style.textFontFamily, style.textFontSize));
    QString caption;
    // Only what the style changes is named: family Serif at 14 gives "Serif (14pt)", the size
    // alone gives " (14pt)", and neither leaves the caption empty.
    if (style.changeTextFont)
        caption = style.textFontFamily;
    if (style.changeTextFontSize)
        caption += QStringLiteral(" (") + numberToText(style.textFontSize) + QStringLiteral("pt)");
    painter.drawText(QRect(0, 0, previewWidth, captionHeight), Qt::AlignCenter, caption);

    Quenra equation;
    WzQOptions options(0);
    options.Font = previewFont(style.eqnFontFamily, style.eqnFontSize);
    equation.Set(previewEquationText(style), options);
    painter.setFont(options.Font);
    WzQExtent extent;
    if (!equation.rootList.isEmpty())
        extent
            = equation.rootList.GetExtent(&painter, &options, &equation.factory, equation.formats);
    // Centres the equation across the picture and places it from its measured extent. With width
    // 50, height 20 and depth 6, x is (190 - 50) / 2 = 70 and y is 70 - 6 + 20 = 84. An equation
    // wider than 190 gets a negative x and is cut off equally on both sides.
    equation.Draw(&painter, (previewWidth - extent.width) / 2,
        captionHeight - extent.depth + extent.height, &options);
    // Painting has to end before the image is returned, since a QImage should not be copied or
    // moved while a painter is active on it.
    painter.end();
    return picture;
}

// Takes the style by non-const reference because the icon is also kept in it; regenButtons passes
// the dialog's own entry.
QIcon WzFontStyleDlg::stylePreviewIcon(WzFontStyle &style)
{
    style.icon = QIcon(QPixmap::fromImage(stylePreviewImage(style)));
    return style.icon;
}

void WzFontStyleDlg::takeApplyFlags(WzFontStyle &style) const
{
    style.applyToEquations = m_applyToEquations->isChecked();
    style.applyToDrawings = m_applyToDrawings->isChecked();
}

// Works on a copy, so the apply flags do not get into m_styles. They are set after the copy, which
// would overwrite them, and before accept, so the result is complete when the dialog closes.
void WzFontStyleDlg::chooseStyle(int number)
{
    m_chosenStyle = m_styles.at(number - 1);
    takeApplyFlags(m_chosenStyle);
    accept();
}

// One number selects both the entry and its section: 3 edits m_styles.at(2) and saves it under
// Style3.
void WzFontStyleDlg::editStyle(int number)
{
    _editStyle(m_styles.at(number - 1), sectionName(number));
}

void WzFontStyleDlg::_editStyle(WzFontStyle &style, const QString &section)
{
    WzChangeFontProperties properties(this);
    properties.loadStyle(style);
    if (runDialog(properties) != QDialog::Accepted)
        return;
    style = properties.readStyle();
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    style.save(settings, section);
    // Writes the file at once, because regenButtons next reads all four styles back through a
    // QSettings of its own while this one is still open.
    settings.sync();
    regenButtons();
}

// Starts without loading a style and writes nothing to the settings file. Cancelling the inner
// dialog also closes this one as rejected, whereas cancelling an edit returns here.
void WzFontStyleDlg::manual()
{
    WzChangeFontProperties properties(this);
    if (runDialog(properties) != QDialog::Accepted) {
        reject();
        return;
    }
    m_chosenStyle = properties.readStyle();
    takeApplyFlags(m_chosenStyle);
    accept();
}

// The clicked signal does not say which style was meant, so each button has its own slot that
// supplies the number.
void WzFontStyleDlg::style1()
{
    chooseStyle(1);
}

void WzFontStyleDlg::style2()
{
    chooseStyle(2);
}

void WzFontStyleDlg::style3()
{
    chooseStyle(3);
}

void WzFontStyleDlg::style4()
{
    chooseStyle(4);
}

// The edit slots count from 1 in the same way, matching the number shown in the group's title.
void WzFontStyleDlg::editStyle1()
{
    editStyle(1);
}

void WzFontStyleDlg::editStyle2()
{
    editStyle(2);
}

void WzFontStyleDlg::editStyle3()
{
    editStyle(3);
}

void WzFontStyleDlg::editStyle4()
{
    editStyle(4);
}
