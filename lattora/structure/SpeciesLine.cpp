#include "SpeciesLine.h"

#include "MolvaneText.h"
#include "WzChemicalSegment.h"
#include "WzLOptions.h"
#include "WzLewisElement.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QChar(0x2212)
        || c == QChar(0x2013);
}

bool hasSign(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isSign);
}

bool isModeWord(const QString &text)
{
    return text == SpeciesLine::plusWord || text == SpeciesLine::spaceWord
        || text == SpeciesLine::arrowWord || text == SpeciesLine::quotedWord
        || text == SpeciesLine::unhandledWord;
}

bool isSpecies(const WzChemicalSegment &segment)
{
    return !isModeWord(segment.m_text);
}

// The typesetter takes the last digit of a formula before a sign for the charge (SO42- is SO4
// with 2-), and so also the last digit of a count that ends the formula (C4H10 would be C4H1
// with a charge "0"); digits without a sign are no charge. "CO3^2-" and "[CO3]2-" mark the
// charge with a caret or a square bracket.
void readFormulaCharge(WzChemicalSegment &segment)
{
    if (!segment.m_charge.isEmpty() && !hasSign(segment.m_charge)) {
        segment.m_text += segment.m_charge;
        segment.m_charge.clear();
    }
    const qsizetype caret = segment.m_text.lastIndexOf(QLatin1Char('^'));
    if (caret >= 0) {
        const QString after = segment.m_text.mid(caret + 1);
        if (std::all_of(after.cbegin(), after.cend(), [](QChar c) { return c.isDigit(); })) {
            segment.m_charge.prepend(after);
            segment.m_text.truncate(caret);
        }
    }
    segment.m_text.remove(QLatin1Char('['));
    segment.m_text.remove(QLatin1Char(']'));
}

// The charge a piece after a space stands for ("2-" of "CO3 2-"), or an empty text when the
// piece is something else.
QString spacedCharge(const WzChemicalSegment &piece)
{
    static const QRegularExpression charge(
        QStringLiteral("^\\d{0,2}[+\\-\\x{2212}\\x{2013}]{1,3}$"));
    if (!piece.m_extra.isEmpty())
        return QString();
    QString text = piece.m_text;
    if (text == SpeciesLine::unhandledWord)
        text.clear();
    // A plus sign without a count stands between species; "3+" is a charge.
    else if (isModeWord(text) && (text != SpeciesLine::plusWord || piece.m_count.isEmpty()))
        return QString();
    if (text.startsWith(QLatin1Char('^')))
        text.remove(0, 1);
    const QString combined = piece.m_count + text + piece.m_charge;
    return charge.match(combined).hasMatch() ? combined : QString();
}

void joinSpacedCharges(QList<WzChemicalSegment *> &segments)
{
    for (qsizetype i = 0; i + 2 < segments.size(); ++i) {
        WzChemicalSegment *species = segments.at(i);
        if (!isSpecies(*species) || species->m_text.isEmpty() || !species->m_charge.isEmpty()
            || !species->m_extra.isEmpty()
            || segments.at(i + 1)->m_text != SpeciesLine::spaceWord) {
            continue;
        }
        const QString charge = spacedCharge(*segments.at(i + 2));
        if (charge.isEmpty())
            continue;
        species->m_charge = charge;
        delete segments.takeAt(i + 2);
        delete segments.takeAt(i + 1);
    }
}

QString symbolTextOf(const QString &formula, const WzLOptions &options)
{
    MolvaneText text;
    text.setSymbolMode(options.UsePh ? 2 : 1);
    text.setText(formula, options.wzmOptions);
    return text.symbolText();
}

// A species that reads as no formula is drawn as the text typed: the typesetter has turned
// letters into symbols ("hello" into "HellO"), so its text is looked up in the typed line.
void keepAsTyped(WzChemicalSegment &segment, const QString &typed, qsizetype &cursor)
{
    const qsizetype at = typed.indexOf(segment.m_text, cursor, Qt::CaseInsensitive);
    if (at >= 0) {
        segment.m_text = typed.mid(at, segment.m_text.size());
        cursor = at + segment.m_text.size();
    }
    segment.m_extra = segment.m_count + segment.m_text + segment.m_charge + segment.m_extra;
    segment.m_text = SpeciesLine::unhandledWord;
    segment.m_count.clear();
    segment.m_charge.clear();
}

} // namespace

void splitSpeciesLine(
    const QString &typed, const WzLOptions &options, QList<WzChemicalSegment *> &segments)
{
    MolvaneText text;
    text.setSymbolMode(options.UsePh ? 2 : 1);
    text.setText(typed, options.wzmOptions);
    deleteChemicalSegments(segments);
    text.splitSegments(segments);
    for (WzChemicalSegment *segment : std::as_const(segments)) {
        if (isSpecies(*segment))
            readFormulaCharge(*segment);
    }
    joinSpacedCharges(segments);
    qsizetype cursor = 0;
    for (WzChemicalSegment *segment : std::as_const(segments)) {
        if (isSpecies(*segment) && !segment->m_text.isEmpty()
            && !isFormulaText(symbolTextOf(segment->m_text, options))) {
            keepAsTyped(*segment, typed, cursor);
        }
    }
}

bool isFormulaText(const QString &symbols)
{
    static const QStringList abbreviations
        = {QStringLiteral("Ph"), QStringLiteral("Me"), QStringLiteral("Et")};
    static const QString marks = QStringLiteral("(){}[]*'");
    for (qsizetype i = 0; i < symbols.size();) {
        const QChar c = symbols.at(i);
        if (c.isDigit() || marks.contains(c)) {
            ++i;
            continue;
        }
        if (!c.isUpper())
            return false;
        const qsizetype length = i + 1 < symbols.size() && symbols.at(i + 1).isLower() ? 2 : 1;
        const QString symbol = symbols.mid(i, length);
        if (!WzLewisElement::find(symbol) && !abbreviations.contains(symbol))
            return false;
        i += length;
    }
    return true;
}
