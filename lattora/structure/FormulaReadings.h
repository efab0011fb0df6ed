#pragma once

#include <QString>

// How the builder reads a species' symbol text before it expands counts and bracket groups: the
// whole-formula readings of the alias table first, then rules that hold for classes of formulas
// as textbooks print them (molecular formulas of hydrocarbons, alkyl and phenyl groups written
// by their molecular formula, bracket groups that open a condensed formula, hydrogens typed
// before the atom that carries them). The result is a symbol text of the same atoms that the
// chain builder bonds as the formula means.
namespace FormulaReadings {

QString read(const QString &symbols);

// Helpers of formula text, shared with the builder's expansion of counts and bracket groups.
bool isAsciiDigit(QChar c);
// The end of the run of digits from `from` (`from` itself when there is none).
qsizetype digitsEnd(const QString &text, qsizetype from);
// The ")" that closes the "(" at `open`; -1 when none does.
qsizetype closingBracket(const QString &text, qsizetype open);

// The rules one by one, each on a whole symbol text.
// C4H10 is butane CH3CH2CH2CH3, C3H6 propene CH2CHCH3, C3H4 propyne CHCCH3.
QString readHydrocarbon(const QString &symbols);
// C2H5 and C6H5 inside a longer formula are an ethyl group written from the end that bonds to
// the rest and a phenyl ring, drawn as "Ph" is: C2H5OH is CH3CH2OH, C6H5OH is PhOH.
QString readAlkylAndPhenylGroups(const QString &symbols);
// Bracket groups that open a condensed formula hang from the first atom after them:
// (CH3)2CHOH is C(CH3)2HOH. A salt's leading ammonium ion stays in front.
QString moveLeadingGroups(const QString &symbols);
// Hydrogens typed before an oxygen, nitrogen or sulfur that carries them follow it (HOCH2 is
// OHCH2, H2NCONH2 is NH2CONH2, HNCO is NHCO), and HOOC is the carboxyl group COOH; an oxoacid
// (HNO3, H2SO4), whose hydrogens sit on its oxygens, keeps its order.
QString moveLeadingHydrogens(const QString &symbols);

} // namespace FormulaReadings
