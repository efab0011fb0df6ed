#pragma once

#include "WzFileBase.h"
#include "WzFontColor.h"
#include "WzMOptions.h"

#include <QString>

class QDataStream;
class WzKeyedArchive;

// Drawing options of one structure graphic: bond lengths, benzene ring size and style, which
// electrons, charges and hydrogen atoms are shown, the drawing's font and colour, and the
// chemistry options for the parts of the typed line set as chemical text. Lives in the structure
// library because the model draws with it and the program edits and stores it.
class WzLOptions : public WzFileBase
{
public:
    WzLOptions();
    WzLOptions(const WzLOptions &other);
    // Copies every field, the font, the colour and the chemistry options; never the name.
    WzLOptions &operator=(const WzLOptions &other);

    bool operator==(const WzLOptions &other) const;
    bool operator!=(const WzLOptions &other) const { return !(*this == other); }

    // Every field back to its default; the chemistry options are left as they are.
    void setDefaults();

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    // The stream record "WzLOptions", version 2. A record with another name is left unread; an
    // older version is skipped up to its end marker; a record that ends early or whose end
    // marker is wrong leaves this record as it was and the stream's status set.
    void writeStream(QDataStream &stream) const;
    void readStream(QDataStream &stream);

    // The read-only record "WzLqOptions" of old single-graphic documents. The document reader
    // calls it only for such documents. False, with this record unchanged, for another name, a
    // version below 1 or a record that ends early.
    bool readLegacyStream(QDataStream &stream);

    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    bool HideHydrogenBond = false;
    int StructuralBondLen = 30;
    int NonStructBondLen = 15;
    int BenzeneSize = 50;
    double BenzeneRatio = 0.8;
    int BenzeneBondStyle = 1;
    bool UseUnbondedPairs = true;
    bool ShowUnbondedPairs = true;
    int ShowChargeOption = 1;
    int CoordintateArrowStyle = 0;
    int Spacing = 5;
    bool UsePh = true;
    bool ShowAllElectrons = false;
    bool ShowNothing = false;
    int DotSize = 4;
    // Points; fractions are drawn, documents and keyed text keep the nearest whole point.
    double LineWidth = 1;
    double TextFrontNum = 2.0;
    bool AutoRing = true;
    WzFontColor fontColor;
    bool ShowCoordinateBondArrow = false;
    bool ShowCoordinateBondCharge = true;
    WzMOptions wzmOptions;
};

QDataStream &operator<<(QDataStream &stream, const WzLOptions &options);
QDataStream &operator>>(QDataStream &stream, WzLOptions &options);
