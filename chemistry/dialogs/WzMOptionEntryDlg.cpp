/*
 * Lets the user edit a caller's WzMOptions with sliders, arrow buttons and a check box, and paints
 * a sample text with the current values. The constructor builds the controls, loads them from the
 * options and only then connects their signals. From there on a change by the user passes through
 * needUpdate, which writes the controls back into the options and asks for a repaint, and
 * paintEvent typesets the sample afresh. Edits reach the caller's object at once, not at OK. While
 * loadValues moves the controls, m_writeBack is off so that half-loaded values are not written
 * back.
 */
#include "WzMOptionEntryDlg.h"

#include "MolvaneText.h"
#include "WzMOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

// Resources of a static library must be registered by name before their first use.
static void initialiseArrowPictures()
{
    // The macro declares a global function, so it has to be used outside any namespace. That is
    // why this helper stands before the unnamed one.
    Q_INIT_RESOURCE(chemistryarrows);
}

namespace {

// Slider steps for one unit of ArrowWidth: the default width of 3.0 sits at 45.
constexpr double arrowWidthSteps = 15.0;

// A field value on a slider: truncated toward zero and clamped to the slider's range, as the
// slider itself would clamp it (done here first so that absurd values never reach an int).
int sliderValue(const QSlider *slider, double value)
{
    // Not-a-number has no place in the range, and converting it to int would be undefined.
    if (std::isnan(value))
        return slider->minimum();
    // The clamping is done in double, so 1e300 on a slider from 0 to 100 becomes 100 before the
    // conversion, and 62.9 becomes 62.
    const double clamped
        = qBound(double(slider->minimum()), std::trunc(value), double(slider->maximum()));
    return int(clamped);
}

} // namespace

// The sample mixes a subscript, a charge, a state, nucleon numbers, arrows and texts above and
// below, so that the different sliders have something to act on. Lower-case letters will do, since
// the token analysis capitalises element symbols.
const QString WzMOptionEntryDlg::previewText
    = QStringLiteral("co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">");

// The options are not owned: they must not be null and must outlive the dialog, because every edit
// and repaint goes through the pointer.
WzMOptionEntryDlg::WzMOptionEntryDlg(WzMOptions *options, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
{
    // Has to come before buildForm, which loads the button icons from these resources.
    initialiseArrowPictures();
    buildForm();
    loadValues();
    connectSignals();
}

QSlider *WzMOptionEntryDlg::makeSlider(const QString &objectName, Qt::Orientation orientation)
{
    auto slider = new QSlider(orientation, this);
    slider->setObjectName(objectName);
    return slider;
}

QRadioButton *WzMOptionEntryDlg::makeArrowButton(const QString &objectName, const QString &picture)
{
    auto button = new QRadioButton(this);
    button->setObjectName(objectName);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(70, 19));
    return button;
}

void WzMOptionEntryDlg::buildForm()
{
    setObjectName(QStringLiteral("WzMOptionEntryDlg"));
    resize(410, 375);

    // An empty placeholder that keeps the top of the layout free. The sample itself is painted by
    // the dialog, in paintEvent, and shows through here.
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("widget"));
    m_preview->setMinimumHeight(60);

    m_levelArrows = makeSlider(QStringLiteral("levelArrows"), Qt::Vertical);
    m_levelSuper = makeSlider(QStringLiteral("levelSuper"), Qt::Vertical);
    m_levelSubscript = makeSlider(QStringLiteral("levelSubscript"), Qt::Vertical);
    m_levelPhase = makeSlider(QStringLiteral("levelPhase"), Qt::Vertical);
    m_textArrows = makeSlider(QStringLiteral("textArrows"), Qt::Vertical);
    m_textSuper = makeSlider(QStringLiteral("textSuper"), Qt::Vertical);
    m_textSubscript = makeSlider(QStringLiteral("textSubscript"), Qt::Vertical);
    m_textPhase = makeSlider(QStringLiteral("textPhase"), Qt::Vertical);
    // One step is a hundredth of a level or size. The range must be set before loadValues, because
    // sliderValue clamps to it.
    for (QSlider *slider : {m_levelArrows, m_levelSuper, m_levelSubscript, m_levelPhase,
             m_textArrows, m_textSuper, m_textSubscript, m_textPhase})
        slider->setRange(0, 100);

    // Labels are appended in column order and get their text later in retranslateUi, so the
    // sliders must be passed in its order: arrows, super, subscript, phase.
    const auto sliderGrid
        = [this](QGroupBox *box, QList<QLabel *> &labels, const QList<QSlider *> &sliders) {
              auto grid = new QGridLayout(box);
              for (int column = 0; column < sliders.size(); ++column) {
                  auto label = new QLabel(box);
                  labels.append(label);
                  grid->addWidget(label, 0, column, Qt::AlignHCenter);
                  grid->addWidget(sliders[column], 1, column, Qt::AlignHCenter);
              }
          };
    m_levelsBox = new QGroupBox(this);
    sliderGrid(
        m_levelsBox, m_levelLabels, {m_levelArrows, m_levelSuper, m_levelSubscript, m_levelPhase});
    m_sizesBox = new QGroupBox(this);
    sliderGrid(m_sizesBox, m_sizeLabels, {m_textArrows, m_textSuper, m_textSubscript, m_textPhase});
    auto sliderRow = new QHBoxLayout;
    sliderRow->addWidget(m_levelsBox);
    sliderRow->addWidget(m_sizesBox);

    m_arrowsBox = new QGroupBox(this);
    auto arrowsColumn = new QVBoxLayout(m_arrowsBox);
    m_singleHarpoons = makeArrowButton(
        QStringLiteral("singleHarpoons"), QStringLiteral(":/arrows/equilibriumSingleHarpoons.png"));
    m_singleArrows = makeArrowButton(
        QStringLiteral("singleArrows"), QStringLiteral(":/arrows/equilibriumSingleArrows.png"));
    m_doubleHarpoons = makeArrowButton(
        QStringLiteral("doubleHarpoons"), QStringLiteral(":/arrows/equilibriumDoubleHarpoons.png"));
    m_doubleArrows = makeArrowButton(
        QStringLiteral("doubleArrows"), QStringLiteral(":/arrows/equilibriumDoubleArrows.png"));
    // The layout makes the group box the parent of all four, and auto-exclusive buttons exclude
    // one another only among children of the same parent.
    for (QRadioButton *button :
        {m_singleHarpoons, m_singleArrows, m_doubleHarpoons, m_doubleArrows})
        arrowsColumn->addWidget(button);

    m_widthBox = new QGroupBox(this);
    auto widthLayout = new QVBoxLayout(m_widthBox);
    // Keeps QSlider's own range of 0 to 99, which at 15 steps a unit allows widths from 0 to 6.6.
    m_arrowWidth = new QSlider(Qt::Horizontal, m_widthBox);
    m_arrowWidth->setObjectName(QStringLiteral("arrowWidth"));
    widthLayout->addWidget(m_arrowWidth);
    m_italicizePhase = new QCheckBox(this);
    m_italicizePhase->setObjectName(QStringLiteral("italicizePhase"));
    m_resetOptions = new QPushButton(this);
    m_resetOptions->setObjectName(QStringLiteral("resetOptions"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger the reset instead of OK.
    m_resetOptions->setAutoDefault(false);
    auto checkRow = new QHBoxLayout;
    checkRow->addWidget(m_italicizePhase);
    checkRow->addWidget(m_resetOptions);
    auto widthColumn = new QVBoxLayout;
    widthColumn->addWidget(m_widthBox);
    widthColumn->addLayout(checkRow);
    widthColumn->addStretch();

    m_setAsDefault = new QPushButton(this);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    m_setAsDefault->setAutoDefault(false);
    m_buttonBox
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(m_setAsDefault);
    buttonColumn->addWidget(m_buttonBox);
    buttonColumn->addStretch();

    auto bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_arrowsBox);
    bottomRow->addLayout(widthColumn);
    bottomRow->addLayout(buttonColumn);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(m_preview);
    layout->addLayout(sliderRow);
    layout->addLayout(bottomRow);

    // Sets texts on the boxes, labels and buttons, so it can run only when all of them exist.
    retranslateUi();
}

void WzMOptionEntryDlg::connectSignals()
{
    // valueChanged is also emitted when code moves a slider, which is why needUpdate checks
    // m_writeBack.
    for (QSlider *slider : {m_levelArrows, m_levelSuper, m_levelSubscript, m_levelPhase,
             m_textArrows, m_textSuper, m_textSubscript, m_textPhase, m_arrowWidth})
        connect(slider, &QSlider::valueChanged, this, &WzMOptionEntryDlg::needUpdate);
    // clicked comes from the user and not from setChecked, so loading the values does not fire it.
    // The list type is spelled out because radio buttons and a check box have no common type to
    // deduce.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *> {
             m_singleHarpoons, m_singleArrows, m_doubleHarpoons, m_doubleArrows, m_italicizePhase})
        connect(button, &QAbstractButton::clicked, this, &WzMOptionEntryDlg::needUpdate);
    connect(m_resetOptions, &QPushButton::clicked, this, &WzMOptionEntryDlg::resetOptions);
    connect(m_setAsDefault, &QPushButton::clicked, this, &WzMOptionEntryDlg::setAsDefault);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void WzMOptionEntryDlg::retranslateUi()
{
    setWindowTitle(tr("Molvane Options"));
    m_levelsBox->setTitle(tr("Levels"));
    m_sizesBox->setTitle(tr("Text Sizes"));
    const QStringList labels {tr("Arrows"), tr("Super"), tr("Subscript"), tr("Phase")};
    for (int i = 0; i < labels.size(); ++i) {
        m_levelLabels[i]->setText(labels[i]);
        m_sizeLabels[i]->setText(labels[i]);
    }
    m_arrowsBox->setTitle(tr("Equilibrium Arrows"));
    m_widthBox->setTitle(tr("Default Arrow Width"));
    m_italicizePhase->setText(tr("Italicize Phase"));
    m_resetOptions->setText(tr("Reset"));
    m_setAsDefault->setText(tr("Set As Default"));
}

void WzMOptionEntryDlg::loadValues()
{
    // Each setValue below can call needUpdate at once. Without this guard the first slider to move
    // would write the others, still at their old positions, over the options being loaded.
    m_writeBack = false;
    const WzMOptions &o = *m_options;
    // Three of the levels run against their slider: a LevelArrow of 0.25 is shown at 75, while a
    // LevelSub of 0.25 is shown at 25. needUpdate applies the exact reverse.
    m_levelArrows->setValue(sliderValue(m_levelArrows, 100 - 100 * o.LevelArrow));
    m_levelSuper->setValue(sliderValue(m_levelSuper, 100 - 100 * o.LevelSuper));
    m_levelSubscript->setValue(sliderValue(m_levelSubscript, 100 * o.LevelSub));
    m_levelPhase->setValue(sliderValue(m_levelPhase, 100 - 100 * o.LevelPhase));
    m_textArrows->setValue(sliderValue(m_textArrows, 100 * o.TextArrow));
    m_textSuper->setValue(sliderValue(m_textSuper, 100 * o.TextSuper));
    m_textSubscript->setValue(sliderValue(m_textSubscript, 100 * o.TextSub));
    m_textPhase->setValue(sliderValue(m_textPhase, 100 * o.TextPhase));
    m_arrowWidth->setValue(sliderValue(m_arrowWidth, arrowWidthSteps * o.ArrowWidth));
    m_italicizePhase->setChecked(o.ItalicPhase);
    const QList<QRadioButton *> arrows {
        m_singleHarpoons, m_singleArrows, m_doubleHarpoons, m_doubleArrows};
    if (o.EquilibriumArrow >= 0 && o.EquilibriumArrow < arrows.size()) {
        // The list position is the stored style number, so the default style 2 checks the double
        // harpoons. Auto-exclusion clears the button checked before.
        arrows[o.EquilibriumArrow]->setChecked(true);
    } else {
        // A style the dialog does not offer: no button shows it until the user picks one.
        for (QRadioButton *button : arrows) {
            // Qt refuses to uncheck the checked button of an auto-exclusive group, so the
            // exclusion is lifted for the moment of clearing.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    m_writeBack = true;
}

// Writes every control back, whichever one changed, so the fields take the values of whole slider
// steps: a width slider at 50 gives 50 / 15, about 3.33.
void WzMOptionEntryDlg::needUpdate()
{
    if (m_writeBack) {
        WzMOptions &o = *m_options;
        o.LevelArrow = 1 - m_levelArrows->value() / 100.0;
        o.LevelSuper = 1 - m_levelSuper->value() / 100.0;
        o.LevelSub = m_levelSubscript->value() / 100.0;
        o.LevelPhase = 1 - m_levelPhase->value() / 100.0;
        o.TextArrow = m_textArrows->value() / 100.0;
        o.TextSuper = m_textSuper->value() / 100.0;
        o.TextSub = m_textSubscript->value() / 100.0;
        o.TextPhase = m_textPhase->value() / 100.0;
        o.ArrowWidth = m_arrowWidth->value() / arrowWidthSteps;
        o.ItalicPhase = m_italicizePhase->isChecked();
        const QList<QRadioButton *> arrows {
            m_singleHarpoons, m_singleArrows, m_doubleHarpoons, m_doubleArrows};
        // With no button checked the loop assigns nothing, so a style that the dialog does not
        // offer survives moves of the sliders.
        for (int style = 0; style < arrows.size(); ++style) {
            if (arrows[style]->isChecked())
                o.EquilibriumArrow = style;
        }
    }
    update();
}

void WzMOptionEntryDlg::resetOptions()
{
    m_options->setDefaults();
    loadValues();
    // Needed because loading may cause no repaint: if only the arrow style differed from its
    // default, no slider moves and needUpdate is not called.
    update();
}

// Saves the current values straight away, whether the dialog is later accepted or cancelled. The
// beep is the only feedback.
void WzMOptionEntryDlg::setAsDefault()
{
    m_options->save(WzMOptions::defaultsGroup());
    QApplication::beep();
}

void WzMOptionEntryDlg::paintEvent(QPaintEvent *event)
{
    // The base class goes first so that the sample is painted on top of whatever it draws.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Works on a copy, so the preview's fixed font and size do not end up in the user's options.
    WzMOptions sample = *m_options;
    sample.Font.setFamily(QStringLiteral("Times New Roman"));
    sample.Font.setPointSize(16);
    MolvaneText text;
    text.setText(previewText, sample);
    // The position is in the dialog's coordinates and must stay within the strip that m_preview
    // reserves, at least 60 pixels high. Moving the preview in the layout means changing it here
    // too.
    text.draw(&painter, 10, 40, sample);
}
