#pragma once

#include <QList>
#include <QString>

class WzLOptions;
struct WzChemicalSegment;

// The words that stand in a segment's text for the pieces of a line that are no species.
namespace SpeciesLine {
inline const QString plusWord = QStringLiteral("+");
inline const QString spaceWord = QStringLiteral("WzMMODE_SPACE");
inline const QString arrowWord = QStringLiteral("WzMMODE_OPENSINGLE");
inline const QString quotedWord = QStringLiteral("WzMMODE_QUOTED");
inline const QString unhandledWord = QStringLiteral("WzMMODE_UNHANDLED");
} // namespace SpeciesLine

// Splits a typed structure line into its pieces as the chemical-text typesetter reads it, then
// reads each species' charge the way a teacher types it: "CO3 2-", "CO32-", "CO3^2-" and
// "[CO3]2-" are all the carbonate ion. A count of two digits at the end of a formula stays one
// count ("C4H10"), and a species whose text is no formula (an unknown symbol, a word) becomes a
// leftover drawn as typed, never a structure of made-up atoms.
void splitSpeciesLine(
    const QString &typed, const WzLOptions &options, QList<WzChemicalSegment *> &segments);

// True when the symbol text of a species reads as element symbols (with the abbreviations the
// builder knows), counts and brackets only.
bool isFormulaText(const QString &symbols);
