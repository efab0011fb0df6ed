#pragma once

#include "WzMOptions.h"
#include "WzMTokenList.h"
#include "WzQExtent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QPainter;
struct WzFontColor;

// One typeset chemical text: typed formulas, ions, equations and words cut into tokens that
// know how to measure, paint and write themselves as markup. The token list is rebuilt
// whenever the text or the options change.
class MolvaneText
{
public:
    MolvaneText();
    virtual ~MolvaneText();

    bool setText(const QString &newText, const WzMOptions &newOptions);
    bool setFormattedText(const QString &newText, const QStringList &runTexts,
        const QList<WzFontColor> &runFormats, const WzMOptions &newOptions);

    WzQExtent draw(QPainter *painter, int x, int y, const WzMOptions &drawOptions);
    WzQExtent boundingRect(QPainter *painter, const WzMOptions &measureOptions);

    QString toLatex(WzMOptions &exportOptions) const;
    QString toLibreOffice(WzMOptions &exportOptions) const;
    QString toMathML(WzMOptions &exportOptions) const;
    QString toWord(WzMOptions &exportOptions, double scale) const;

    int leadingCount() const;
    QString stateText() const;
    int charge() const;
    QString formula() const;
    QString getIonString() const;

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
