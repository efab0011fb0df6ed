/*
 * Edits a WzLOptions in place and paints a sample structure with it. Construction builds the
 * controls, fills them from the options and only then connects them; from there each change runs
 * needUpdate, which writes the controls back and schedules a repaint, and paintEvent draws the
 * sample from the updated options. Because the writes happen at once, Cancel does not undo them: a
 * caller that wants to discard changes must pass a copy. The options are not owned and must
 * outlive the dialog.
 */
#include "wzloptionentrydlg.h"

#include "NumberText.h"
#include "ProgramLogging.h"
#include "UserNotifier.h"
#include "WzChemicalStructureSet.h"
#include "WzLineWidthCombo.h"
#include "WzMOptionEntryDlg.h"
#include "WzMeasurement.h"
#include "WzQExtent.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Sample formula that paintEvent draws in the preview.
const QString wzloptionentrydlg::previewText = QStringLiteral("bzbzoh + ");

namespace {

const QString defaultsGroup = QStringLiteral("Default");

} // namespace

// The order matters: filling comes before the connections and before m_ready, so loading the
// values cannot write half-filled controls back into the options.
wzloptionentrydlg::wzloptionentrydlg(WzLOptions *options, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
{
    setupUi();
    fillFromOptions();
    m_ready = true;
    for (QSlider *slider : {m_structuralBond, m_otherBond, m_benzeneSize, m_dotSize})
        connect(slider, &QSlider::valueChanged, this, &wzloptionentrydlg::needUpdate);
    connect(m_lineWidth, &QComboBox::currentIndexChanged, this, &wzloptionentrydlg::needUpdate);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *> {
             m_usePh, m_autoRing, m_coordinateArrow, m_coordinateCharge, m_circle, m_lines})
        connect(button, &QAbstractButton::clicked, this, &wzloptionentrydlg::needUpdate);
}

// A step of zero or less keeps Qt's default, 1 for a single step and 10 for a page. The dot size
// slider, with its range of 1 to 5, relies on this for both.
QSlider *wzloptionentrydlg::addSlider(QFormLayout *form, const QString &label, const QString &name,
    int minimum, int maximum, int singleStep, int pageStep)
{
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    if (singleStep > 0)
        slider->setSingleStep(singleStep);
    if (pageStep > 0)
        slider->setPageStep(pageStep);
    form->addRow(new QLabel(label, this), slider);
    return slider;
}

// Appends to m_layout, so setupUi must have created it, and boxes appear in the order of the
// calls.
QCheckBox *wzloptionentrydlg::addCheckBox(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    m_layout->addWidget(box);
    return box;
}

void wzloptionentrydlg::setupUi()
{
    resize(526, 359);
    setWindowTitle(tr("Structure Options"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout_7"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);

    // An empty placeholder that only reserves space. The dialog paints the sample itself within
    // this widget's rectangle, and the plain widget draws nothing over it.
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("widget"));
    m_preview->setMinimumHeight(120);
    m_layout->addWidget(m_preview);

    auto *thickness = new QWidget(this);
    thickness->setObjectName(QStringLiteral("widget_2"));
    thickness->setMinimumHeight(30);
    auto *thicknessRow = new QHBoxLayout(thickness);
    thicknessRow->setContentsMargins(0, 0, 0, 0);
    thicknessRow->addWidget(new QLabel(tr("Line Thickness"), thickness));
    m_lineWidth = new WzLineWidthCombo(thickness);
    m_lineWidth->setObjectName(QStringLiteral("LineWidth"));
    m_lineWidth->setEditable(true);
    thicknessRow->addWidget(m_lineWidth);
    thicknessRow->addStretch(1);
    m_layout->addWidget(thickness);

    auto *sizes = new QGroupBox(tr("Sizes"), this);
    sizes->setObjectName(QStringLiteral("groupBox"));
    auto *form = new QFormLayout(sizes);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_structuralBond
        = addSlider(form, tr("Structual Bonds"), QStringLiteral("StructuralBondLen"), 5, 50, 5, 10);
    m_otherBond
        = addSlider(form, tr("Other Bonds"), QStringLiteral("NonStructBondLen"), 2, 50, 5, 10);
    m_benzeneSize = addSlider(form, tr("Benzene"), QStringLiteral("BenzeneSize"), 5, 100, 5, 0);
    m_dotSize = addSlider(form, tr("Dot Size"), QStringLiteral("DotSize"), 1, 5, 0, 0);
    m_layout->addWidget(sizes);

    m_usePh = addCheckBox(QStringLiteral("UsePh"), tr("Use Ph for Phenol"));
    m_autoRing = addCheckBox(QStringLiteral("AutoRing"), tr("Automatically Detect Rings"));
    m_coordinateArrow = addCheckBox(
        QStringLiteral("ShowCoordinateBondArrow"), tr("Show Arrow on Coordinate Bonds"));
    m_coordinateCharge = addCheckBox(
        QStringLiteral("ShowCoordinateBondCharge"), tr("Show Charge on Coordinate Bonds"));

    auto *style = new QGroupBox(tr("Benzene Style"), this);
    style->setObjectName(QStringLiteral("groupBox_2"));
    auto *styleRow = new QHBoxLayout(style);
    // Both radio buttons share the group box as parent, which makes them exclude each other.
    m_circle = new QRadioButton(tr("Circle"), style);
    m_circle->setObjectName(QStringLiteral("BzCircle"));
    m_lines = new QRadioButton(tr("Lines"), style);
    m_lines->setObjectName(QStringLiteral("BzLines"));
    styleRow->addWidget(m_circle);
    styleRow->addWidget(m_lines);
    m_layout->addWidget(style);

    auto *buttons = new QHBoxLayout;
    auto *equation = new QPushButton(tr("Equation Options"), this);
    equation->setObjectName(QStringLiteral("equationOptions"));
    auto *setDefault = new QPushButton(tr("Set As Default"), this);
    setDefault->setObjectName(QStringLiteral("SetAsDefault"));
    buttons->addWidget(equation);
    buttons->addWidget(setDefault);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    box->setOrientation(Qt::Vertical);
    box->setCenterButtons(true);
    buttons->addWidget(box);
    m_layout->addLayout(buttons);

    connect(setDefault, &QPushButton::clicked, this, &wzloptionentrydlg::setAsDefault);
    connect(box, &QDialogButtonBox::accepted, this, &wzloptionentrydlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &wzloptionentrydlg::reject);
    connect(equation, &QPushButton::pressed, this, &wzloptionentrydlg::editEquationOptions);
}

// Sliders clamp to their range: a StructuralBondLen of 60 shows as 50, and the next needUpdate
// stores 50. A BenzeneBondStyle other than 0 or 1 checks neither radio button.
void wzloptionentrydlg::fillFromOptions()
{
    if (!m_options)
        return;
    m_structuralBond->setValue(m_options->StructuralBondLen);
    m_otherBond->setValue(m_options->NonStructBondLen);
    m_benzeneSize->setValue(m_options->BenzeneSize);
    m_dotSize->setValue(m_options->DotSize);
    m_circle->setChecked(m_options->BenzeneBondStyle == 0);
    m_lines->setChecked(m_options->BenzeneBondStyle == 1);
    m_lineWidth->setEditText(numberToText(m_options->LineWidth, -1) + QStringLiteral("pt"));
    m_usePh->setChecked(m_options->UsePh);
    m_autoRing->setChecked(m_options->AutoRing);
    m_coordinateArrow->setChecked(m_options->ShowCoordinateBondArrow);
    m_coordinateCharge->setChecked(m_options->ShowCoordinateBondCharge);
}

// Writes all controls back whichever one changed, so the options match the whole dialog after each
// call. If neither benzene style is checked, the stored style is kept.
void wzloptionentrydlg::needUpdate()
{
    if (m_ready && m_options) {
        m_options->StructuralBondLen = m_structuralBond->value();
        m_options->NonStructBondLen = m_otherBond->value();
        m_options->BenzeneSize = m_benzeneSize->value();
        m_options->DotSize = m_dotSize->value();
        m_options->UsePh = m_usePh->isChecked();
        m_options->AutoRing = m_autoRing->isChecked();
        m_options->ShowCoordinateBondArrow = m_coordinateArrow->isChecked();
        m_options->ShowCoordinateBondCharge = m_coordinateCharge->isChecked();
        if (m_circle->isChecked())
            m_options->BenzeneBondStyle = 0;
        else if (m_lines->isChecked())
            m_options->BenzeneBondStyle = 1;
        WzMeasurement width(WzMeasurement::Point, WzMeasurement::Point);
        // Parses the text, not the row, so a width outside the list can be read as well.
        width.parse(m_lineWidth->currentText());
        // Kept as chosen: "0.75pt" is a thin line, not none.
        const double points = width.points();
        // Zero is accepted; negative or non-finite results keep the previous width. Rounding to
        // hundredths clears conversion noise: 0.7512 gives 75 / 100 = 0.75.
        if (points >= 0.0 && std::isfinite(points))
            m_options->LineWidth = std::round(points * 100.0) / 100.0;
    }
    update();
}

// Takes a snapshot of the options as they are now and saves nothing yet. Later changes in the
// dialog do not alter the snapshot; pressing the button again replaces it.
void wzloptionentrydlg::setAsDefault()
{
    if (!m_options)
        return;
    m_pendingDefaults = *m_options;
    beepAtUser();
}

void wzloptionentrydlg::accept()
{
    // "Set As Default" is part of what OK confirms; Cancel leaves the stored defaults alone.
    if (m_pendingDefaults)
        m_pendingDefaults->saveSettings(defaultsGroup);
    QDialog::accept();
}

bool wzloptionentrydlg::runEquationOptionsDialog(WzMOptions &options)
{
    WzMOptionEntryDlg dialog(&options, this);
    dialog.setWindowTitle(tr("Equation Options"));
    return runDialog(dialog) == QDialog::Accepted;
}

// Works on a copy of the nested equation options, so cancelling that dialog changes nothing here.
// An accepted copy becomes part of m_options, and so of any snapshot taken afterwards.
void wzloptionentrydlg::editEquationOptions()
{
    if (!m_options)
        return;
    WzMOptions copy(m_options->wzmOptions);
    if (runEquationOptionsDialog(copy))
        m_options->wzmOptions = copy;
}

// Draws from a temporary structure with its own copy of the options, so the fixed preview font
// never reaches the edited ones.
void wzloptionentrydlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_options)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    WzChemicalStructureSet sample;
    sample.m_options = *m_options;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(16);
    sample.m_options.fontColor.font = font;
    sample.setTypedText(previewText);
    // Long bonds or a large benzene ring make the sample taller than the preview: it is shown
    // whole, smaller, and never over the controls below.
    const QRect area = m_preview->geometry();
    // Measured before the painter is scaled, so the extent is the sample's natural size.
    const WzQExtent extent = sample.getExtent(&painter);
    // The smallest ratio wins and 1.0 caps it, so the sample shrinks but is never enlarged. For an
    // area of 500 by 120 and a sample of 400 by 240 the ratios are 1.25 and 0.5, so fit is 0.5. An
    // empty extent counts as 1.0, which avoids dividing by zero.
    const double fit = std::min({1.0, extent.width > 0 ? area.width() / extent.width : 1.0,
        extent.height > 0 ? area.height() / extent.height : 1.0});
    // Set before the transform, so the clip stays the preview's true rectangle and does not shrink
    // with the sample.
    painter.setClipRect(area);
    // Moving the centre to the origin, scaling and moving back shrinks the sample about the middle
    // of the preview; scaling alone would pull it towards the dialog's top left corner.
    painter.translate(area.center());
    painter.scale(fit, fit);
    painter.translate(-area.center());
    sample.render(&painter, area, false);
}
