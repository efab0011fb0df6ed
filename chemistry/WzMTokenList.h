#pragma once

#include "WzMToken.h"
#include "WzQExtent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
struct WzFontColor;
class WzMOptions;

// The tokens of one chemical text, one per character, with the symbol tables that the
// analysis reads. Arrows and nucleon prefixes carry their texts as nested lists.
class WzMTokenList
{
public:
    WzMTokenList();

    // Symbol set 0 is the chemistry-text program's; 1 and 2 add the structure program's
    // abbreviations; any other number matches no symbol at all.
    void setSymbolSet(int set);
    void loadKnownIons();

    bool tokenise(const QString &text, const WzMOptions &options);
    bool setFormattedText(const QString &text, const QStringList &runTexts,
        const QList<WzFontColor> &runFormats, const WzMOptions &options);
    void applyRunFormats(const QStringList &runTexts, const QList<WzFontColor> &runFormats);

    void analyse();
    void classify();
    void splitLetterRuns();
    void matchElementSymbols(const QString &runText);
    void markKnownIons();
    void markNucleonShorthand();
    void markSpecialSymbols();
    void assignRoles();

    void format(const WzMOptions &options);
    void reformat(double factor);
    static void appendUpper(WzMToken &receiver, const WzMToken &token, int symbolSet);
    static void appendLower(WzMToken &receiver, const WzMToken &token, int symbolSet);

    WzQExtent measure(QPainter *painter, const WzMOptions &options);
    WzQExtent draw(QPainter *painter, int x, int y, const WzMOptions &options);

    QString toLatex(const WzMOptions &options) const;
    QString toLibreOffice(const WzMOptions &options) const;
    QString toMathML(const WzMOptions &options) const;
    QString toWord(const WzMOptions &options, double scale) const;

    QString tokenText(int index) const;
    QString joinedText(int first, int n) const;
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

private:
    using TokenConverter = std::function<WzMToken::Chunk(const WzMToken &, const QString &)>;
    QString convert(const TokenConverter &converter) const;
    void applyRunFormats(const QStringList &runTexts, const QList<WzFontColor> &runFormats,
        const QList<int> &tokenOfCharacter);

    // Index of the first symbol of the selected set equal to text, from entry 1 on; -1 if none.
    int lowerSymbolIndex(const QString &text) const;
    int upperSymbolIndex(const QString &text) const;
    bool matchSymbolAt(bool upperList, const QString &one, const QString &two, int &advance);
};

bool textsStartAlike(const QString &a, const QString &b, int n);
