#include "WzEvaluator.h"

#include "EvaluatorOpcodes.h"
#include "TextFunctions.h"
#include "WzMMolecule.h"

namespace {

// The formula as the user typed it: a value's text carries the engine's markers (text runs,
// quoted and protected texts), which the molecule model would read as foreign characters.
QString formulaText(const WzCalcValue &value)
{
    QString text = value.toText(false);
    removeEngineMarkers(text);
    return text;
}

// Read, and holding at least one element the table knows: a text the model cannot read gives
// no quantity to show, rather than a charge or mass of 0 that nothing computed.
bool isReadable(WzMMolecule &molecule, const QString &text, bool withIonName)
{
    return molecule.setFromText(text, withIonName) && molecule.componentCount() > 0;
}

} // namespace

void WzEvaluator::opCompound()
{
    m_work1.assign(popValue());
    m_work2.assign(popValue());
    // The engine puts the cation first whichever order the ions come in.
    pushValue(
        WzCalcValue(WzMMolecule::formIonicCompound(formulaText(m_work1), formulaText(m_work2))));
}

void WzEvaluator::opCharge()
{
    m_work1.assign(popValue());
    WzMMolecule molecule;
    if (isReadable(molecule, formulaText(m_work1), false))
        pushNumber(molecule.charge());
    else
        pushUndefinedNumber();
}

void WzEvaluator::opMolarMass()
{
    m_work1.assign(popValue());
    WzMMolecule molecule;
    if (isReadable(molecule, formulaText(m_work1) + u' ', false))
        pushNumber(molecule.molarMass());
    else
        pushUndefinedNumber();
}

void WzEvaluator::opName()
{
    m_work1.assign(popValue());
    WzMMolecule molecule;
    molecule.setFromText(formulaText(m_work1) + u' ', true);
    pushValue(WzCalcValue(molecule.ionName()));
}

void WzEvaluator::opNeed()
{
    m_work1.assign(popValue());
    m_work2.assign(popValue());
    const QString cationText = formulaText(m_work2);
    const QString anionText = formulaText(m_work1);
    WzMMolecule cation;
    WzMMolecule anion;
    // Only a cation and an anion make a formula unit; even one cation per unit is a count.
    if (isReadable(cation, cationText, false) && isReadable(anion, anionText, false)
        && cation.charge() > 0 && anion.charge() < 0)
        pushNumber(WzMMolecule::cationsPerFormulaUnit(cationText, anionText));
    else
        pushUndefinedNumber();
}

bool WzEvaluator::executeChemistry(int opcode)
{
    switch (opcode) {
    case Opcode::Compound:
        opCompound();
        return true;
    case Opcode::Charge:
        opCharge();
        return true;
    case Opcode::MolarMass:
        opMolarMass();
        return true;
    case Opcode::Need:
        opNeed();
        return true;
    case Opcode::IonName:
        opName();
        return true;
    default:
        return false;
    }
}
