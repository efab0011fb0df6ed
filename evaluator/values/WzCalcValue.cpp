/*
 * Builds, queries, combines and prints evaluation results held as lists of numbers. Questions
 * about a value as one quantity go through firstNumber(), which answers from the first element of
 * a single value and from m_number for a list, so they do not look at a list's elements.
 * Arithmetic runs through elementWise() and yields a fresh value, while the display and exactness
 * setters change the elements in place. Text enters through setFromText(), which tries the parsers
 * in a fixed order, and leaves through toText(); splitText() uses both for a round trip. Code that
 * changes the length of m_elements must keep m_single in step, because firstNumber() and toText()
 * rely on it.
 */
#include "WzCalcValue.h"

#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "TextFunctions.h"
#include "WzMMolecule.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The tolerance is absolute, not scaled to the operands. A NaN on either side gives false, since a
// comparison with NaN never holds.
bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= numberTolerance;
}

// The lambda copies only the handle of the initializer list, not its characters. That is enough
// because removeIf finishes before the caller's list goes out of existence.
void removeChars(QString &text, std::initializer_list<char16_t> characters)
{
    text.removeIf([characters](QChar c) {
        return std::find(characters.begin(), characters.end(), c.unicode()) != characters.end();
    });
}

// Element by element; a one-element operand meets every element of the other.
template<typename Operation>
WzCalcValue elementWise(const WzCalcValue &a, const WzCalcValue &b, Operation operation)
{
    const QList<WzCalcNumber> &left = a.m_elements;
    const QList<WzCalcNumber> &right = b.m_elements;
    WzCalcValue result;
    QList<WzCalcNumber> &elements = result.m_elements;
    // A one-element left operand is taken first, so two single operands also end here. If the
    // other operand is empty the loop does not run and the result is empty, which counts as
    // undefined because the result is not marked as a set.
    if (left.size() == 1) {
        elements.reserve(right.size());
        for (const WzCalcNumber &number : right)
            elements.append(operation(left.constFirst(), number));
    } else if (right.size() == 1) {
        elements.reserve(left.size());
        for (const WzCalcNumber &number : left)
            elements.append(operation(number, right.constFirst()));
    } else {
        // Lists of 3 and 5 elements give 3 results; with one empty list the count is 0.
        const qsizetype count = std::min(left.size(), right.size());
        elements.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            elements.append(operation(left.at(i), right.at(i)));
    }
    result.m_single = elements.size() == 1;
    return result;
}

// These characters carry layout or quoting but no part of a coordinate, so parseListText() drops
// them before looking for pairs. KeptSpace matters most: toText() puts it between printed pairs,
// and only once it is gone do ")" and "(" stand next to each other as the pair break.
bool isPairListMarker(QChar c)
{
    switch (c.unicode()) {
    case EngineMarker::TextRunOpen:
    case EngineMarker::TextRunClose:
    case EngineMarker::EquationTextOpen:
    case EngineMarker::EquationTextClose:
    case EngineMarker::ProtectedOpen:
    case EngineMarker::ProtectedClose:
    case EngineMarker::KeptSpace:
    case EngineMarker::Dropped:
    case u'"':
    case u'{':
    case u'}':
    case u' ':
        return true;
    default:
        return false;
    }
}

// The x and y texts of one bracketed pair "(1,2)" or "1" U+201B "2".
QStringList pairPieces(QString pair, QChar separator)
{
    // Both brackets are removed wherever they stand, because splitting at ")(" leaves the outer
    // ones on the first and last part only. "(1,2" and "3,4)" thus become "1,2" and "3,4".
    pair.remove(QLatin1Char('('));
    pair.remove(QLatin1Char(')'));
    pair.replace(QChar(EngineMarker::SecondListSeparator), separator);
    return pair.split(separator, Qt::KeepEmptyParts);
}

// The engine's own separator wins when present, so a locale separator inside an item then stays
// part of that item.
QChar listSeparatorOf(const QString &text)
{
    const QChar fixed(EngineMarker::ListSeparator);
    return text.contains(fixed) ? fixed : systemListSeparator();
}

} // namespace

WzCalcValue::WzCalcValue(double value)
{
    appendNumber(WzCalcNumber(value));
}

WzCalcValue::WzCalcValue(const WzCalcNumber &number)
{
    appendNumber(number);
}

WzCalcValue::WzCalcValue(const QString &text)
    : m_single(true)
{
    setFromText(text);
}

void WzCalcValue::assign(const WzCalcValue &other)
{
    m_error = other.m_error;
    m_isSet = other.m_isSet;
    m_form = other.m_form;
    m_single = other.m_single;
    m_elements = other.m_elements;
    m_yElements = other.m_yElements;
    m_text = other.m_text;
    m_bivariate = other.m_bivariate;
    m_frequencyStyle = other.m_frequencyStyle;
}

void WzCalcValue::setFromDouble(double value)
{
    m_error = false;
    m_single = false;
    m_isDataSet = false;
    m_elements.clear();
    m_yElements.clear();
    m_bivariate = false;
    m_frequencyStyle = false;
    appendNumber(WzCalcNumber(value));
}

void WzCalcValue::setText(const QString &text)
{
    m_bivariate = false;
    setFromText(text);
}

// A second append turns a single value into a list. The y list is untouched, so code building
// pairs has to append the matching y itself.
void WzCalcValue::appendNumber(const WzCalcNumber &number)
{
    m_elements.append(number);
    m_single = m_elements.size() == 1;
}

// The returned reference points into the value, so changing m_elements can invalidate it.
const WzCalcNumber &WzCalcValue::firstNumber() const
{
    return m_single && !m_elements.isEmpty() ? m_elements.constFirst() : m_number;
}

WzCalcNumber &WzCalcValue::elementRef(int index)
{
    return m_elements[index];
}

int WzCalcValue::displayForm() const
{
    // m_form speaks only for an empty set, which has no element to take a form from.
    return m_isSet && m_elements.isEmpty() ? m_form : firstNumber().m_form;
}

bool WzCalcValue::isUndefined() const
{
    // For a list the middle test sees m_number, so an undefined element inside a list does not
    // make the whole value undefined.
    return m_error || nearlyEqual(firstNumber().toDouble(), undefinedNumber)
        || (!m_isSet && m_elements.isEmpty());
}

bool WzCalcValue::equals(double value) const
{
    // An error value reads as the undefined marker here, so comparing it with undefinedNumber
    // gives true.
    return nearlyEqual(toDouble(), value);
}

bool WzCalcValue::isNegative() const
{
    return !m_error && firstNumber().toDouble() < 0;
}

bool WzCalcValue::isWholeNumber() const
{
    // The parts are judged as stored, without reducing them: 4/2 is not whole here because its
    // denominator is 2. The imaginary part is not considered.
    const WzCalcNumber &number = firstNumber();
    return number.hasWholeParts() && nearlyEqual(number.m_denominator, 1.0)
        && IntegerMaths::isPerfectSquare(number.m_radicand);
}

bool WzCalcValue::hasWholeParts() const
{
    return firstNumber().hasWholeParts();
}

bool WzCalcValue::isComplex() const
{
    return firstNumber().isComplex();
}

bool WzCalcValue::isTextKind() const
{
    // The second test lets an empty set of texts still count as text, through the form kept on the
    // set.
    return firstNumber().m_form == CalcForm::Text || (m_isSet && m_form == CalcForm::Text);
}

bool WzCalcValue::isKind18() const
{
    return (m_single && !m_elements.isEmpty()
               && m_elements.constFirst().m_form == CalcForm::QuotedText)
        || (m_isSet && m_form == CalcForm::QuotedText);
}

bool WzCalcValue::allNumeric() const
{
    const auto arithmetic = [](const WzCalcNumber &number) { return number.isArithmetic(); };
    return std::all_of(m_elements.cbegin(), m_elements.cend(), arithmetic)
        && std::all_of(m_yElements.cbegin(), m_yElements.cend(), arithmetic);
}

bool WzCalcValue::takesDisplayType() const
{
    const WzCalcNumber &number = firstNumber();
    // A list is treated as decimal, whatever the forms of its elements, and the explicit flag
    // tested below is then the one of m_number.
    switch (m_single ? number.m_form : CalcForm::Decimal) {
    case CalcForm::Scientific:
    case CalcForm::Words:
    case CalcForm::CapitalisedWords:
    case CalcForm::Roman:
    case CalcForm::ClockMinutes:
    case CalcForm::ClockSeconds:
        return false;
    default:
        return !number.m_explicitForm;
    }
}

double WzCalcValue::toDouble() const
{
    return m_error ? undefinedNumber : firstNumber().toDouble();
}

WzCalcValue WzCalcValue::add(const WzCalcValue &a, const WzCalcValue &b)
{
    return elementWise(a, b, WzCalcNumber::add);
}

WzCalcValue WzCalcValue::subtract(const WzCalcValue &a, const WzCalcValue &b)
{
    return elementWise(a, b, WzCalcNumber::subtract);
}

WzCalcValue WzCalcValue::multiply(const WzCalcValue &a, const WzCalcValue &b)
{
    return elementWise(a, b, WzCalcNumber::multiply);
}

WzCalcValue WzCalcValue::divide(const WzCalcValue &a, const WzCalcValue &b)
{
    return elementWise(a, b, WzCalcNumber::divide);
}

WzCalcValue WzCalcValue::negated() const
{
    WzCalcValue result = *this;
    // Iterating by non-const reference detaches the copied list, so this value keeps its numbers.
    // Going through assign() keeps each element's decimal places, whatever places the computed
    // number carries. The y elements are copied unchanged.
    for (WzCalcNumber &number : result.m_elements)
        number.assign(number.negated());
    return result;
}

WzCalcValue WzCalcValue::absolute() const
{
    WzCalcValue result = *this;
    for (WzCalcNumber &number : result.m_elements)
        number.assign(number.absolute());
    return result;
}

WzCalcValue WzCalcValue::conjugate() const
{
    WzCalcNumber number = firstNumber();
    // For a real number this produces -0.0, which compares equal to 0, so the number does not
    // become complex.
    number.m_imagCoefficient *= -1.0;
    return WzCalcValue(number);
}

WzCalcValue WzCalcValue::imaginaryUnit()
{
    // The default number already has a zero real part and denominators and radicands of 1, so one
    // coefficient is enough to make i.
    WzCalcNumber unit;
    unit.m_imagCoefficient = 1.0;
    return WzCalcValue(unit);
}

WzCalcValue WzCalcValue::imaginaryValue() const
{
    WzCalcNumber number = firstNumber();
    // The real fields are overwritten before the imaginary ones are reset; the other order would
    // lose the value. Moving coefficient, radicand and denominator together keeps it exact: for 5
    // + (sqrt(2)/3)i the result is sqrt(2)/3, not a decimal.
    number.m_coefficient = number.m_imagCoefficient;
    number.m_radicand = number.m_imagRadicand;
    number.m_denominator = number.m_imagDenominator;
    number.m_imagCoefficient = 0.0;
    number.m_imagRadicand = 1.0;
    number.m_imagDenominator = 1.0;
    return WzCalcValue(number);
}

WzCalcValue WzCalcValue::numeratorValue() const
{
    return WzCalcValue(firstNumber().numeratorNumber());
}

WzCalcValue WzCalcValue::denominatorValue() const
{
    return WzCalcValue(firstNumber().denominatorNumber());
}

WzCalcValue WzCalcValue::dataValue() const
{
    if (!m_single || m_elements.isEmpty())
        return {};
    // Rebuilding from the double drops everything but the magnitude: the interval "2~4:3" becomes
    // the plain decimal 3 with frequency 1.
    return WzCalcValue(m_elements.constFirst().toDouble());
}

void WzCalcValue::makeExact()
{
    for (QList<WzCalcNumber> *list : {&m_elements, &m_yElements}) {
        for (WzCalcNumber &number : *list) {
            // Undefined numbers are skipped because their numeric value is the marker, not a
            // quantity to search a fraction for.
            if (number.isArithmetic() && !number.isUndefined())
                number.makeExact();
        }
    }
}

void WzCalcValue::exactFractions()
{
    for (QList<WzCalcNumber> *list : {&m_elements, &m_yElements}) {
        for (WzCalcNumber &number : *list) {
            // Numbers with a whole coefficient and denominator, such as 3/4, are already exact and
            // are left alone; a coefficient of 0.75 is searched.
            if (number.isArithmetic() && !number.isUndefined() && !number.hasWholeParts())
                number.findExactParts();
        }
    }
}

QString WzCalcValue::toText(bool primeSurds) const
{
    // This comes before the undefined test, so an empty set prints as a set even when the error
    // flag is raised.
    if (m_isSet && m_elements.isEmpty()) {
        return QChar(EngineMarker::EquationTextOpen) + QLatin1String("!! !!")
            + QChar(EngineMarker::EquationTextClose);
    }
    if (isUndefined())
        return m_text.isEmpty() ? QStringLiteral("Undefined") : m_text;
    // The two returns above have dealt with an empty element list, so the first element exists
    // here.
    if (m_single && !m_bivariate)
        return m_elements.constFirst().toText(primeSurds, m_frequencyStyle);

    QString text;
    if (!m_bivariate) {
        const QString separator
            = QString(QChar(EngineMarker::ListSeparator)) + QChar(EngineMarker::KeptSpace);
        for (qsizetype i = 0; i < m_elements.size(); ++i) {
            if (i > 0)
                text += separator;
            text += m_elements.at(i).toText(primeSurds, m_frequencyStyle);
        }
    } else {
        // Every operation that makes pairs appends x and y together; a shorter y list would be
        // a fault elsewhere, and printing stops at its end.
        const qsizetype count = std::min(m_elements.size(), m_yElements.size());
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0)
                text += QChar(EngineMarker::KeptSpace);
            text += QLatin1Char('(') + m_elements.at(i).toText(primeSurds, m_frequencyStyle)
                + QChar(EngineMarker::SecondListSeparator)
                + m_yElements.at(i).toText(primeSurds, m_frequencyStyle) + QLatin1Char(')');
        }
    }
    // Text that already opens with a run marker is not wrapped again, which avoids a run nested
    // directly inside another.
    if (!text.startsWith(QChar(EngineMarker::TextRunOpen)) && !allNumeric())
        text = QChar(EngineMarker::TextRunOpen) + text + QChar(EngineMarker::TextRunClose);
    return text;
}

void WzCalcValue::setDisplayForm(int form, bool explicitForm)
{
    // A list shared with another value is copied only when a number really changes: the
    // interpreter sets the form of values that mostly have it already.
    for (QList<WzCalcNumber> *list : {&m_elements, &m_yElements}) {
        for (qsizetype i = 0; i < list->size(); ++i) {
            const WzCalcNumber &number = list->at(i);
            if (number.isArithmetic()
                && (number.m_form != form || number.m_explicitForm != explicitForm)) {
                // The non-const access may detach the list and move it to new storage. From here
                // on the number reference may still point to the old copy, so write only through
                // changed.
                WzCalcNumber &changed = (*list)[i];
                changed.m_form = form;
                changed.m_explicitForm = explicitForm;
            }
        }
    }
    // Stored even when no element changed, because displayForm() reads it for an empty set.
    m_form = form;
}

void WzCalcValue::setDecimalPlaces(int places)
{
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        // Reading with at() does not detach, so a shared list is copied only when some element's
        // places differ.
        if (m_elements.at(i).m_decimalPlaces != places)
            m_elements[i].m_decimalPlaces = places;
    }
}

void WzCalcValue::setFromText(const QString &text)
{
    // The set flag, m_form and the source text survive a new parse; a caller that needs them reset
    // has to do so.
    m_error = false;
    m_single = false;
    m_isDataSet = false;
    m_frequencyStyle = false;
    m_bivariate = false;
    m_elements.clear();
    m_yElements.clear();

    if (text.size() > 1 && text.startsWith(QChar(EngineMarker::EquationTextOpen))
        && text.endsWith(QChar(EngineMarker::EquationTextClose))) {
        appendNumber(WzCalcNumber::fromText(text));
        return;
    }
    // Pairs are tried before the separated list, since "(1,2),(3,4)" also contains separators and
    // would otherwise be cut into four items.
    if (parseListText(text))
        return;
    if (text.contains(QChar(EngineMarker::TextRunOpen))) {
        // One run spanning the whole text becomes one element even if it contains separators,
        // which is why this precedes parseNumberText(). The value marks are removed from a copy so
        // that they do not hide the run's ends. With several runs the first closing mark is not
        // the last character, and the text goes on to the list parser.
        QString run = text;
        removeChars(run, {EngineMarker::ValueOpen, EngineMarker::ValueClose});
        if (run.size() > 1 && run.startsWith(QChar(EngineMarker::TextRunOpen))
            && run.indexOf(QChar(EngineMarker::TextRunClose)) == run.size() - 1) {
            appendNumber(WzCalcNumber::fromText(run));
            return;
        }
    }
    if (parseNumberText(text))
        return;
    appendNumber(WzCalcNumber::fromText(text));
}

bool WzCalcValue::parseListText(const QString &input)
{
    // Every candidate holds a bracket or the pair marker.
    if (!input.contains(QLatin1Char('('))
        && !input.contains(QChar(EngineMarker::SecondListSeparator)))
        return false;
    QString text;
    text.reserve(input.size());
    for (const QChar c : input) {
        if (!isPairListMarker(c))
            text.append(c);
    }
    // Example with a comma as the locale separator: "(1,2),(3,4)" becomes "(1,2)(3,4)", splits
    // into "(1,2" and "3,4)", and gives x = 1, 3 and y = 2, 4.
    const QChar separator = systemListSeparator();
    const QLatin1String pairBreak(")(");
    text.replace(QLatin1Char(')') + separator + QLatin1Char('('), pairBreak);
    text.replace(
        QLatin1Char(')') + QChar(EngineMarker::ListSeparator) + QLatin1Char('('), pairBreak);
    // Two parts or more, one bracketed pair, or pair markers.
    const bool candidate = text.contains(pairBreak)
        || (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        || text.contains(QChar(EngineMarker::SecondListSeparator));
    if (!candidate)
        return false;
    const QStringList parts = text.split(pairBreak, Qt::KeepEmptyParts);

    QList<QStringList> pairs;
    pairs.reserve(parts.size());
    for (const QString &part : parts) {
        QStringList pieces = pairPieces(part, separator);
        // Being a candidate is not enough: "(5)" gives one piece and "(1,2,3)" three, and both are
        // refused. A single bad part refuses the whole text.
        if (pieces.size() != 2)
            return false;
        for (const QString &piece : pieces) {
            if (nearlyEqual(validatedTextToNumber(piece, true), undefinedNumber))
                return false;
        }
        pairs.append(std::move(pieces));
    }
    // The lists are touched only after all pairs have passed, which is what leaves the value
    // unchanged on false.
    m_elements.clear();
    m_yElements.clear();
    m_elements.reserve(pairs.size());
    m_yElements.reserve(pairs.size());
    for (const QStringList &pieces : pairs) {
        m_elements.append(WzCalcNumber::fromText(pieces.at(0)));
        m_yElements.append(WzCalcNumber::fromText(pieces.at(1)));
    }
    m_single = pairs.size() == 1;
    m_bivariate = true;
    return true;
}

bool WzCalcValue::parseNumberText(const QString &input)
{
    const QChar localeSeparator = systemListSeparator();
    if (!input.contains(QChar(EngineMarker::ListSeparator)) && !input.contains(localeSeparator))
        return false;
    // The exact-number markers stay, so that the fractions and surds of a printed list read
    // back exact.
    QString text = input;
    removeChars(text,
        {EngineMarker::TextRunOpen, EngineMarker::TextRunClose, EngineMarker::EquationTextOpen,
            EngineMarker::EquationTextClose, EngineMarker::ProtectedOpen,
            EngineMarker::ProtectedClose, EngineMarker::DataBlockOpen, EngineMarker::DataBlockClose,
            u'"', u'{', u'}', EngineMarker::KeptSpace, EngineMarker::Dropped});
    // The items are split twice: with their spaces for use as texts, and without spaces for
    // reading as numbers.
    const QStringList spacedItems = text.split(listSeparatorOf(text), Qt::KeepEmptyParts);
    text.remove(QLatin1Char(' '));
    const QStringList packedItems = text.split(listSeparatorOf(text), Qt::KeepEmptyParts);
    if (packedItems.size() < 2)
        return false;

    QList<WzCalcNumber> numbers;
    numbers.reserve(packedItems.size());
    bool numeric = true;
    for (const QString &item : packedItems) {
        numbers.append(WzCalcNumber::fromText(item));
        // Despite its name, the flag records only that no item came out undefined. One undefined
        // item turns the whole list into quoted texts, including the items that did read.
        numeric = numeric && !numbers.constLast().isUndefined();
    }
    if (numeric) {
        m_elements = numbers;
    } else {
        m_elements.clear();
        // Items that look like numbers but do not read: every item stays a quoted text.
        m_elements.reserve(spacedItems.size());
        for (const QString &item : spacedItems) {
            m_elements.append(WzCalcNumber::fromText(QChar(EngineMarker::EquationTextOpen) + item
                + QChar(EngineMarker::EquationTextClose)));
        }
    }
    // The y list and the bivariate flag are not touched here; setFromText() has cleared them
    // before calling.
    m_single = m_elements.size() == 1;
    return true;
}

void WzCalcValue::splitText(QList<WzCalcValue> &values, const QStringList &entries)
{
    for (WzCalcValue &value : values) {
        // Each value is filled from the same full list of entries, since the list is const and one
        // value uses up nothing for the next. An undefined value prints its source text or
        // "Undefined", and that text is what gets read back; the error flag is cleared by the
        // parse.
        QString text = value.toText(false);
        substituteRunsFromList(text, entries, QChar(EngineMarker::QuotedString));
        value.m_bivariate = false;
        value.setFromText(text);
    }
}

bool WzCalcValue::fromFormula(WzCalcNumber &number, const QString &text)
{
    number.m_text = text;
    // The angle brackets are escaped before the molecule reads the text, so the escaped form is
    // both what is parsed and what remains in the number if parsing fails.
    number.m_text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    number.m_text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    WzMMolecule molecule;
    molecule.setFromText(number.m_text, true);
    if (molecule.componentCount() < 1)
        return false;
    number.m_text = molecule.formulaText();
    // The form is set only on success, so a refused text keeps the form the number came with.
    number.m_form = CalcForm::Formula;
    return true;
}

void WzCalcValue::setSourceText(const QString &text)
{
    m_text = text;
    // Only the stored copy is stripped. Elements and flags stay as they are, so toText() shows
    // this text only while the value is undefined.
    removeChars(m_text, {u'{', u'}'});
    removeEngineMarkers(m_text);
}
