#pragma once

#include "WzFileBase.h"

#include <QColor>
#include <QFont>
#include <QString>

class QDataStream;
class WzKeyedArchive;

// Typesetting options of one chemical text: arrow style and length, levels and sizes of arrow
// text, charges, counts and state symbols, the main font and colour, and the markup being
// written. A plain value; equality ignores the markup target, which only exporters change.
class WzMOptions : public WzFileBase
{
public:
    WzMOptions();
    WzMOptions(const WzMOptions &other);
    WzMOptions &operator=(const WzMOptions &other);

    bool operator==(const WzMOptions &other) const;
    bool operator!=(const WzMOptions &other) const { return !(*this == other); }

    // Every field but the two standard-font flags back to its default.
    void setDefaults();

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    void load(const QString &group);
    void save(const QString &group) const;

    // The settings group of the chemistry-text program's defaults for new graphics.
    static QString defaultsGroup();

    // Two half-headed lines, the equilibrium sign of chemistry (the single line with a full head
    // at each end is the resonance arrow). A record that stores a style keeps it.
    static constexpr int defaultEquilibriumArrow = 2;

    int EquilibriumArrow = defaultEquilibriumArrow;
    double ArrowWidth = 3.0;
    double LevelArrow = 0.5;
    double LevelSuper = 0.5;
    double LevelSub = 0.5;
    double LevelPhase = 0.5;
    double TextArrow = 0.5;
    double TextSuper = 0.5;
    double TextSub = 0.5;
    double TextPhase = 0.5;
    bool ItalicPhase = true;
    int VerticalSpacing = 15;
    bool useStandardFont = false;
    bool useStandardFontSize = false;
    int connectTarget = 0;
    QFont Font;
    QColor FontColor;
};

QDataStream &operator<<(QDataStream &stream, const WzMOptions &options);
QDataStream &operator>>(QDataStream &stream, WzMOptions &options);
