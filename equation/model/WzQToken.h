#pragma once

#include "WzPen.h"
#include "WzQExtent.h"
#include "WzQTableColumn.h"
#include "WzQTokenList.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <array>

class WzQTokenFactory;

// One node of an equation's token tree. Only the equation's token factory makes and deletes
// tokens; lists merely point at them. Most members are plain state shared by the parser (kind,
// texts, children) and by the layout code (extents, levels, drawing state).
class WzQToken
{
public:
    static constexpr int childListCount = 3;
    static constexpr int matrixSlotCount = 20;

    // Modifier marks after a token.
    enum Modifier : int
    {
        NoModifier = 0,
        DotModifier = 1, // .
        ColonModifier = 2, // :
        HatModifier = 3, // ^
        BarModifier = 4, // _
        PrimeModifier = 5, // '
        DoublePrimeModifier = 6, // ''
        TriplePrimeModifier = 7, // '''
    };

    WzQToken(const WzQToken &) = delete;

    // Copies the parsed content and the measured layout but not the drawing state: kind, text,
    // the child pointer lists (children are shared, not copied), modifier, first extent,
    // fraction and size levels, both numbers, the third text and the table layout.
    WzQToken &operator=(const WzQToken &other);

    // Changing the kind or a text always asks for a new measure.
    void setText(const QString &newText);
    void setKindAndText(
        int newKind, const QString &newText, const QString &newSecondText, int newModifier);

    // The token and its children as one line of equation text. The calculator flag applies to
    // this token only; children are always written in the plain form.
    QString toLinearText(bool forCalculator) const;

    // The token and its children in the numeric form: numbers with the system decimal point,
    // quoted text kept, bracket pairs as typed. Written into debug lines of the parser.
    QString toNumericText() const;

    // The modifier's printed mark ("'" for PrimeModifier), empty for none.
    static QString modifierText(int modifier);

    std::array<WzQTokenList, childListCount> m_tokenlist;
    int modifier = NoModifier;
    WzQExtent extent;
    WzQExtent operatorExtent; // the operator part of big operators and integrals
    int number = 0;
    int secondNumber = 0;
    int offset = 0; // running position in its list, see WzQTokenList::setRunningOffsets
    int ruleLength = 0;
    int kind = 0;
    QString text;
    QString secondText; // the keyword as typed, beside its replacement in text
    QString thirdText;
    int fractionLevel = 0;
    // Table, grid and matrix layout.
    QList<WzQTableColumn> tableColumns;
    QList<double> rowHeights;
    QList<double> rowAscents;
    QList<double> rowGaps;
    // Old-style matrix layout.
    std::array<double, matrixSlotCount> matrixColumnWidth {};
    std::array<double, matrixSlotCount> matrixColumnLeft {};
    std::array<double, matrixSlotCount> matrixRowBaseline {};
    double powerLevel = 0.0; // size level: 0 at the top, raised in exponents and limits
    // Drawing state.
    QFont font;
    WzPen auxiliaryPen;
    WzPen pen; // the pen the painter is set up with
    QBrush brush;
    QRect rect;
    bool needsMeasure = true;
    int m_formatIndex = -1; // index into the equation's formats, -1 for none

private:
    friend class WzQTokenFactory;
    friend class WzQTokenList;

    WzQToken() = default;
    ~WzQToken() = default;

    QString toLinearTextAt(bool forCalculator, int depth) const;
    QString childText(int list, int depth) const;
    QString toNumericTextAt(int depth) const;
};
