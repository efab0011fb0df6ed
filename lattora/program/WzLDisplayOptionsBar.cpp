/*
 * Builds a row of buttons from one table and turns presses into edits of the options or structure
 * data bound to the bar. Apart from eraser, a slot hands a small change function to changeOptions
 * or changeStructure, which applies it if there is something bound and ends in finish. That sets
 * the check marks again from the options and emits needUpdate for a repaint. The edits go through
 * pointers into a graphic, so new ones, or null, must be bound before that graphic goes away.
 */
#include "WzLDisplayOptionsBar.h"

#include "WzChemicalStructureData.h"
#include "WzLOptions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include <array>

// Resources of a static library must be registered by name before their first use; the
// collection makes this bar before any other of the program's pictures is shown.
static void initialiseLattoraIcons()
{
    // The macro cannot be used inside a namespace, which is why this function stands outside the
    // unnamed one below.
    Q_INIT_RESOURCE(lattoraicons);
}

namespace {

// In degrees: 24 presses in one direction make a full turn and restore the starting value.
constexpr int kRotationStep = 15;
constexpr int kFullTurn = 360;

using Slot = void (WzLDisplayOptionsBar::*)();

// The buttons in layout order; an option button is checked while its test holds for the
// bound options, a structure button has no test.
struct ButtonRow
{
    // Serves as the button's object name and as the base name of its SVG picture, so the two must
    // be renamed together.
    const char *name;
    Slot slot;
    bool (*checked)(const WzLOptions &);
};

// A row's position is also the index of its button in m_buttons. The electron tests must exclude
// one another, or several of those buttons would show as checked at once.
const std::array<ButtonRow, 16> buttonRows {{
    {"showH", &WzLDisplayOptionsBar::showH,
        [](const WzLOptions &o) { return !o.HideHydrogenBond; }},
    {"combineH", &WzLDisplayOptionsBar::combineH,
        [](const WzLOptions &o) { return o.HideHydrogenBond; }},
    {"noCharge", &WzLDisplayOptionsBar::noCharge,
        [](const WzLOptions &o) { return o.ShowChargeOption == 0; }},
    {"atomCharge", &WzLDisplayOptionsBar::atomCharge,
        [](const WzLOptions &o) { return o.ShowChargeOption == 1; }},
    {"overallCharge", &WzLDisplayOptionsBar::overallCharge,
        [](const WzLOptions &o) { return o.ShowChargeOption == 2; }},
    {"noBondNoPair", &WzLDisplayOptionsBar::noBondNoPair,
        [](const WzLOptions &o) { return o.ShowNothing && !o.UseUnbondedPairs; }},
    {"noBondPair", &WzLDisplayOptionsBar::noBondPair,
        [](const WzLOptions &o) { return o.ShowNothing && o.UseUnbondedPairs; }},
    {"bondNoPair", &WzLDisplayOptionsBar::bondNoPair,
        [](const WzLOptions &o) {
            return !o.ShowUnbondedPairs && !o.UseUnbondedPairs && !o.ShowNothing;
        }},
    {"bondPair", &WzLDisplayOptionsBar::bondPair,
        [](const WzLOptions &o) {
            return !o.ShowUnbondedPairs && o.UseUnbondedPairs && !o.ShowNothing;
        }},
    {"bondElectron", &WzLDisplayOptionsBar::bondElectron,
        [](const WzLOptions &o) {
            // allElectrons sets the same two pair flags, so without the last term both buttons
            // would be checked.
            return o.ShowUnbondedPairs && o.UseUnbondedPairs && !o.ShowAllElectrons;
        }},
    {"allElectrons", &WzLDisplayOptionsBar::allElectrons,
        [](const WzLOptions &o) { return o.ShowAllElectrons; }},
    {"rotateAntiClockwise", &WzLDisplayOptionsBar::rotateAntiClockwise, nullptr},
    {"rotateClockwise", &WzLDisplayOptionsBar::rotateClockwise, nullptr},
    {"reflectVertical", &WzLDisplayOptionsBar::reflectVertical, nullptr},
    {"reflectHorizontal", &WzLDisplayOptionsBar::reflectHorizontal, nullptr},
    {"eraser", &WzLDisplayOptionsBar::eraser, nullptr},
}};

// The electron settings that the electron buttons set together.
void showElectrons(WzLOptions &o, bool usePairs, bool showPairs, bool nothing)
{
    o.UseUnbondedPairs = usePairs;
    o.ShowUnbondedPairs = showPairs;
    o.ShowNothing = nothing;
    // Cleared on each call, so allElectrons has to set it after calling this function.
    o.ShowAllElectrons = false;
}

} // namespace

WzLDisplayOptionsBar::WzLDisplayOptionsBar(QWidget *parent)
    : QWidget(parent)
{
    initialiseLattoraIcons();
    setWindowTitle(tr("WzLDisplayOptionsBar"));
    resize(1232, 52);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const ButtonRow &row : buttonRows) {
        const QString name = QString::fromLatin1(row.name);
        auto *button = new QPushButton(this);
        button->setObjectName(name);
        // Structure buttons have no test and cannot stay pressed.
        button->setCheckable(row.checked != nullptr);
        button->setMaximumSize(52, 52);
        button->setIcon(
            QIcon(QStringLiteral(":/Lattora2/Resources/") + name + QStringLiteral(".svg")));
        button->setIconSize(QSize(24, 24));
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        layout->addWidget(button);
        m_buttons.append(button);
    }
}

void WzLDisplayOptionsBar::connectButtons()
{
    // To be called once: a second call would connect each button again, and one press would then
    // rotate by 30 degrees. The clicked signal is not emitted by setChecked, so syncButtons cannot
    // set off the slots.
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons.at(i), &QPushButton::clicked, this, buttonRows[std::size_t(i)].slot);
}

void WzLDisplayOptionsBar::syncButtons()
{
    if (!m_options)
        return;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        // A checkable button toggles itself when pressed. Pressing one that is already checked
        // would uncheck it, and this puts the mark back.
        if (const auto checked = buttonRows[std::size_t(i)].checked)
            m_buttons.at(i)->setChecked(checked(*m_options));
    }
}

void WzLDisplayOptionsBar::finish()
{
    syncButtons();
    emit needUpdate();
}

void WzLDisplayOptionsBar::changeOptions(void (*change)(WzLOptions &))
{
    if (m_options)
        change(*m_options);
    // Reached without bound options too, so needUpdate follows every press.
    finish();
}

void WzLDisplayOptionsBar::changeStructure(void (*change)(WzChemicalStructureData &, int))
{
    if (m_data) {
        // With no structure selected (-1) the change goes to structure 0. Other values outside the
        // arrays are passed over, since the change functions index without a check of their own.
        const int structure = m_data->m_selectedStructure == -1 ? 0 : m_data->m_selectedStructure;
        if (structure >= 0 && structure < WzChemicalStructureData::kStructures)
            change(*m_data, structure);
    }
    finish();
}

void WzLDisplayOptionsBar::showH()
{
    changeOptions([](WzLOptions &o) { o.HideHydrogenBond = false; });
}

void WzLDisplayOptionsBar::combineH()
{
    changeOptions([](WzLOptions &o) {
        o.HideHydrogenBond = true;
        // Combined hydrogen goes with plain bonds, so this leaves the same electron flags as
        // bondNoPair.
        showElectrons(o, false, false, false);
        // Charge option 1 requires hydrogen bonds to be shown, as atomCharge makes sure, so it
        // turns into 2 here; 0 and 2 stay as they are.
        if (o.ShowChargeOption == 1)
            o.ShowChargeOption = 2;
    });
}

void WzLDisplayOptionsBar::noCharge()
{
    changeOptions([](WzLOptions &o) { o.ShowChargeOption = 0; });
}

void WzLDisplayOptionsBar::atomCharge()
{
    changeOptions([](WzLOptions &o) {
        o.ShowChargeOption = 1;
        // The counterpart of combineH: choosing this charge option brings the hydrogen bonds back.
        o.HideHydrogenBond = false;
    });
}

void WzLDisplayOptionsBar::overallCharge()
{
    changeOptions([](WzLOptions &o) { o.ShowChargeOption = 2; });
}

void WzLDisplayOptionsBar::noBondNoPair()
{
    // HideHydrogenBond keeps its value here, as in noBondPair and bondNoPair; the buttons that
    // show pairs or electrons with bonds clear it.
    changeOptions([](WzLOptions &o) { showElectrons(o, false, false, true); });
}

void WzLDisplayOptionsBar::noBondPair()
{
    changeOptions([](WzLOptions &o) { showElectrons(o, true, false, true); });
}

void WzLDisplayOptionsBar::bondNoPair()
{
    changeOptions([](WzLOptions &o) { showElectrons(o, false, false, false); });
}

void WzLDisplayOptionsBar::bondPair()
{
    changeOptions([](WzLOptions &o) {
        showElectrons(o, true, false, false);
        o.HideHydrogenBond = false;
    });
}

void WzLDisplayOptionsBar::bondElectron()
{
    changeOptions([](WzLOptions &o) {
        showElectrons(o, true, true, false);
        o.HideHydrogenBond = false;
    });
}

void WzLDisplayOptionsBar::allElectrons()
{
    changeOptions([](WzLOptions &o) {
        showElectrons(o, true, true, false);
        // Must follow showElectrons, which has just cleared it.
        o.ShowAllElectrons = true;
        o.HideHydrogenBond = false;
    });
}

void WzLDisplayOptionsBar::rotateClockwise()
{
    changeStructure([](WzChemicalStructureData &d, int s) {
        d.m_rotate[s] += kRotationStep;
        // 345 + 15 = 360 wraps to 0. One subtraction is enough as long as the angle was below 360
        // before.
        if (d.m_rotate[s] >= kFullTurn)
            d.m_rotate[s] -= kFullTurn;
    });
}

void WzLDisplayOptionsBar::rotateAntiClockwise()
{
    changeStructure([](WzChemicalStructureData &d, int s) {
        d.m_rotate[s] -= kRotationStep;
        // 0 - 15 = -15 wraps to 345, so the stored angle stays between 0 and 359.
        if (d.m_rotate[s] < 0)
            d.m_rotate[s] += kFullTurn;
    });
}

void WzLDisplayOptionsBar::reflectVertical()
{
    // Swaps 0 and 1, so a second press undoes the first; the entry must hold one of these two
    // values.
    changeStructure([](WzChemicalStructureData &d, int s) { d.m_reverse[s] = 1 - d.m_reverse[s]; });
}

void WzLDisplayOptionsBar::reflectHorizontal()
{
    changeStructure(
        [](WzChemicalStructureData &d, int s) { d.m_reverseH[s] = 1 - d.m_reverseH[s]; });
}

void WzLDisplayOptionsBar::eraser()
{
    if (m_data) {
        // Resets every structure, not just the selected one, and leaves the display options alone.
        m_data->m_rotate.fill(0);
        m_data->m_reverse.fill(0);
        m_data->m_reverseH.fill(0);
        // Setting the count to 0 is what drops the clicks; the entries themselves are not cleared
        // here.
        m_data->m_numClicks = 0;
        m_data->m_selectedItem = -1;
        // With the selection gone, the next rotation or reflection applies to structure 0.
        m_data->m_selectedStructure = -1;
    }
    finish();
}
