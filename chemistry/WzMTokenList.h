#pragma once

#include "WzMToken.h"
#include "WzQExtent.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
struct WzFontColor;
class WzMOptions;

// The tokens of one chemical text, one per character, with the symbol tables that the
// analysis reads. Arrows and nucleon prefixes carry their texts as nested lists.
class WzMTokenList
{
public:
    // No tokens, symbol set 0 and the known ions.
    WzMTokenList();

    // Selects the element symbols that letters are matched against. Symbol set 0 is the
    // chemistry-text program's; 1 and 2 add the structure program's abbreviations; any other
    // number matches no symbol at all.
    void setSymbolSet(int set);
    // Fills knownIons with the 50 ions whose digit is a charge.
    void loadKnownIons();

    // Cuts the text and an appended space into one token per character and analyses them; a
    // text longer than MolvaneText::longestTypesetText becomes one unclassified plain token.
    // False, changing nothing, for an empty text.
    bool tokenise(const QString &text, const WzMOptions &options);
    // Tokenises typed fractions as their glyphs, gives each token the format of the entry-box
    // run its character came from, and formats the list. False for an empty text.
    bool setFormattedText(const QString &text, const QStringList &runTexts,
        const QList<WzFontColor> &runFormats, const WzMOptions &options);
    // Gives the tokens, one per character of the runs in turn, the format of their run.
    void applyRunFormats(const QStringList &runTexts, const QList<WzFontColor> &runFormats);

    // Classifies the tokens, then runs the symbol passes and gives every token its role.
    void analyse();
    // Gives every token its type from its character and the type before it.
    void classify();
    // Marks the first letter of each element symbol in every run of letters.
    void splitLetterRuns();
    // Marks the element symbols of the letter run that starts at runStart.
    void matchElementSymbols(const QString &runText);
    // Turns the digit of a known ion, such as the 2 of Ca2+, into a charge digit.
    void markKnownIons();
    // Keeps the n of a neutron and the p of a proton after a nucleon prefix as typed letters.
    void markNucleonShorthand();
    // Turns spelled-out alpha, beta, gamma, nu, anti-nu and Delta H into Symbol-font glyphs.
    void markSpecialSymbols();
    // Gives every token the display role of its type and capitalises element symbols.
    void assignRoles();

    // Moves arrow texts and nucleon prefix numbers into the nested lists of their arrow or
    // prefix token and typesets arrow texts again at their own size.
    void format(const WzMOptions &options);
    // Scales every token's font by the factor and analyses the list again from its characters.
    void reformat(double factor);
    // Appends a copy of the token to the receiver's text above, made with the symbol set.
    static void appendUpper(WzMToken &receiver, const WzMToken &token, int symbolSet);
    // Appends a copy of the token to the receiver's text below, made with the symbol set.
    static void appendLower(WzMToken &receiver, const WzMToken &token, int symbolSet);

    // The list's size, never less than the letter A in its first token's font; recomputes the
    // offsets.
    WzQExtent measure(QPainter *painter, const WzMOptions &options);
    // Paints the tokens one after another from x with their baseline at y; returns the size.
    WzQExtent draw(QPainter *painter, int x, int y, const WzMOptions &options);

    // The tokens as LaTeX.
    QString toLatex(const WzMOptions &options) const;
    // The tokens as LibreOffice Math.
    QString toLibreOffice(const WzMOptions &options) const;
    // The tokens as MathML with the "mml:" prefix.
    QString toMathML(const WzMOptions &options) const;
    // The tokens as Word's equation markup in HTML spans, font sizes divided by the scale.
    QString toWord(const WzMOptions &options, double scale) const;

    // The text of one token; empty outside the list.
    QString tokenText(int index) const;
    // The texts of n tokens from first joined; empty unless they end before the last token.
    QString joinedText(int first, int n) const;
    // Removes one token; an index outside the list is ignored.
    void removeAt(int index);

    QList<WzMToken> tokens;
    int runStart = 0;
    bool unmatchedLetters = false;
    WzMOffsets offsets {};
    QStringList lowerSymbols;
    QStringList upperSymbols;
    QStringList knownIons;
    int symbolSet = 0;
    bool chemistrySet = true;
};

// Whether both texts have at least n characters and their first n are equal.
bool textsStartAlike(const QString &a, const QString &b, int n);
