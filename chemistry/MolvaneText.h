#pragma once

#include "WzMOptions.h"
#include "WzMTokenList.h"
#include "WzQExtent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QPainter;
struct WzChemicalSegment;
struct WzFontColor;

// One typeset chemical text: typed formulas, ions, equations and words cut into tokens that
// know how to measure, paint and write themselves as markup. The token list is rebuilt
// whenever the text or the options change.
class MolvaneText
{
public:
    // The longest text that is typeset. Every character becomes a token of some 150 bytes and a
    // text of its own, and every paint measures each token again, so a pasted megabyte would
    // hold hundreds of megabytes and take seconds. A longer text (a pasted document, far beyond
    // any chemical equation or paragraph of the entry box) stays one run of plain text, not
    // classified. The equation parser stops at the same length.
    static constexpr qsizetype longestTypesetText = 10000;

    // An empty text with the default options, symbol set 0, left-aligned on the baseline.
    MolvaneText();
    virtual ~MolvaneText();

    // Typesets the text with every token in the options' font and colour. True, doing no work,
    // when text and options are unchanged; false, keeping the earlier tokens, for an empty text.
    bool setText(const QString &newText, const WzMOptions &newOptions);
    // Typesets text from the entry box, each token in the format of the run its character came
    // from; kept spaces are dropped first. Returns as setText.
    bool setFormattedText(const QString &newText, const QStringList &runTexts,
        const QList<WzFontColor> &runFormats, const WzMOptions &newOptions);

    // Paints the text at (x, y) shifted by the alignments; returns its size.
    WzQExtent draw(QPainter *painter, int x, int y, const WzMOptions &drawOptions);
    // The size draw returns, painting nothing: the painter takes the first token's font, as
    // draw gives it.
    WzQExtent measureAsDrawn(QPainter *painter, const WzMOptions &drawOptions);
    // The text's size, measured once after each typesetting and then kept.
    WzQExtent boundingRect(QPainter *painter, const WzMOptions &measureOptions);

    // The text as LaTeX; sets the options' connectTarget to 9.
    QString toLatex(WzMOptions &exportOptions) const;
    // The text as LibreOffice Math; sets the options' connectTarget to 7.
    QString toLibreOffice(WzMOptions &exportOptions) const;
    // The text as MathML; sets the options' connectTarget to 8.
    QString toMathML(WzMOptions &exportOptions) const;
    // The text as Word's equation markup, font sizes divided by the scale; sets the options'
    // connectTarget to 1.
    QString toWord(WzMOptions &exportOptions, double scale) const;

    // The species' coefficient, 1 when none is typed.
    int leadingCount() const;
    // The state symbol as typed, such as (aq); empty when there is none.
    QString stateText() const;
    // The signed charge, 0 when none is typed.
    int charge() const;
    // The formula without coefficient, charge and state, element symbols capitalised.
    QString formula() const;
    // The formula with its charge digits and minus sign, as the ion-name table expects it.
    QString getIonString() const;

    // Chooses the element symbols letters are read as (WzMTokenList::setSymbolSet); mode 0 also
    // reads braces and nucleon prefixes as the chemistry-text program does. The structure
    // program sets it before setText, which then tokenises again.
    void setSymbolMode(int mode);
    // Cuts the tokenised line into species, plus signs, spaces, arrows with their texts and quoted
    // words, in line order; appends new segments that the caller owns.
    void splitSegments(QList<WzChemicalSegment *> &segments) const;
    // The element symbols of the formula as the structure builder reads them: marked symbols
    // capitalised, letters, counts and brackets as typed, everything else and every blank left
    // out.
    QString symbolText() const;
    // The texts of the list's tokens in order, each followed by the text of its nested list above
    // and, after a comma, the one below. Not WzMTokenList::tokenText, which gives one token's
    // text: this walks the whole list with its arrow texts.
    static QString textWithNestedLists(const WzMTokenList &list);

    WzMTokenList tokens;
    QString text;
    bool needsLayout = true;
    WzMOptions options;
    WzQExtent extent;
    bool extentStale = true;
    int horizontalAlignment = 1;
    int verticalAlignment = -1;

private:
    // Whether the text is new; stores it with the options when it is.
    bool acceptText(const QString &newText, const WzMOptions &newOptions);
    // The typed characters of each token, in token order.
    QStringList typedCharacters() const;
    // The typed characters of the first run of tokens of the given types.
    QString firstRunOf(std::initializer_list<int> types) const;
    // The typed characters of the tokens of the given types, element symbols capitalised.
    QString typedFormula(std::initializer_list<int> typesAsTyped, bool debugLines) const;
};
