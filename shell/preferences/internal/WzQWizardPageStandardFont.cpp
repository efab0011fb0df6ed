/*
 * Builds a wizard page that offers a standard font and size for equations, and keeps its controls
 * enabled or disabled to match two check boxes. The constructor creates the widgets first, then
 * registers them as wizard fields, and last connects the check boxes and sets the first enabled
 * state. From then on a click on either check box runs updateWidgets, which reads both boxes
 * afresh, so no separate state is stored. The wizard gets the answers through the registered field
 * names.
 */
#include "WzQWizardPageStandardFont.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

WzQWizardPageStandardFont::WzQWizardPageStandardFont(QWidget *parent)
    : QWizardPage(parent)
{
    // The widgets must exist before the next lines: registerField and connect are handed the
    // member pointers, which are null until setupUi has run.
    setupUi();
    // These names are the page's contract with the wizard, which looks the values up by string;
    // renaming one here breaks the lookup without a compile error.
    registerField(QStringLiteral("useStandardFont"), m_useStandardFont);
    registerField(QStringLiteral("cambria"), m_cambria);
    registerField(QStringLiteral("timesNewRoman"), m_timesNewRoman);
    registerField(QStringLiteral("arialHelvetica"), m_arialHelvetica);
    registerField(QStringLiteral("useStandardSize"), m_useStandardSize);
    registerField(QStringLiteral("fontSize"), m_fontSize);
    // The signal clicked comes from the user, not from setChecked, so code that sets a box must
    // call updateWidgets itself.
    connect(
        m_useStandardFont, &QCheckBox::clicked, this, &WzQWizardPageStandardFont::updateWidgets);
    connect(
        m_useStandardSize, &QCheckBox::clicked, this, &WzQWizardPageStandardFont::updateWidgets);
    // Both boxes start unchecked, so this first call disables the fonts, the size check box and
    // the size.
    updateWidgets();
}

void WzQWizardPageStandardFont::setupUi()
{
    setObjectName(QStringLiteral("WzQWizardPageStandardFont"));
    setTitle(tr("Standard Equation Font"));
    setStyleSheet(QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(tr("Should I use a standard font (and font size) for equations, "
                                   "regardless of font / font size set on toolbar?"),
        this);
    question->setWordWrap(true);
    layout->addWidget(question);

    auto *grid = new QGridLayout;
    m_useStandardFont = new QCheckBox(tr("Use Standard Font"), this);
    m_useStandardFont->setObjectName(QStringLiteral("useStandardFont"));
    grid->addWidget(m_useStandardFont, 0, 0);

    auto *fonts = new QVBoxLayout;
    auto *recommend = new QLabel(tr("We recommend the following fonts for equations"), this);
    recommend->setWordWrap(true);
    fonts->addWidget(recommend);
    m_cambria = new QRadioButton(tr("Cambria"), this);
    m_cambria->setObjectName(QStringLiteral("cambria"));
    m_timesNewRoman = new QRadioButton(tr("Times New Roman"), this);
    m_timesNewRoman->setObjectName(QStringLiteral("timesNewRoman"));
    m_arialHelvetica = new QRadioButton(tr("Arial/Helvetica"), this);
    m_arialHelvetica->setObjectName(QStringLiteral("arialHelvetica"));
    // The three buttons share the page as parent, and Qt makes radio buttons of one parent
    // exclusive, so no button group is needed.
    for (QRadioButton *button : {m_cambria, m_timesNewRoman, m_arialHelvetica})
        fonts->addWidget(button);
    grid->addLayout(fonts, 1, 1);

    m_useStandardSize = new QCheckBox(tr("Use Standard Font Size"), this);
    m_useStandardSize->setObjectName(QStringLiteral("useStandardSize"));
    grid->addWidget(m_useStandardSize, 2, 1);
    m_fontSize = new QSpinBox(this);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    m_fontSize->setRange(3, 48);
    grid->addWidget(m_fontSize, 3, 1);
    layout->addLayout(grid);
}

void WzQWizardPageStandardFont::updateWidgets(bool)
{
    const bool standard = m_useStandardFont->isChecked();
    for (QWidget *widget :
        {static_cast<QWidget *>(m_cambria), static_cast<QWidget *>(m_timesNewRoman),
            static_cast<QWidget *>(m_arialHelvetica), static_cast<QWidget *>(m_useStandardSize)})
        widget->setEnabled(standard);
    // The size needs both boxes: with the size box checked but the font box cleared, the spin box
    // is disabled and the size box keeps its mark.
    m_fontSize->setEnabled(standard && m_useStandardSize->isChecked());
}
