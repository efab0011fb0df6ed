#pragma once

// The measured size of a token, a token list, an equation or a chemical text, in the
// painter's device units. Owners outside the layout code use it as a plain size record.
class WzQExtent
{
public:
    WzQExtent() = default;

    // Scales the geometric fields; the font-derived ones (line height, x-height) and the
    // rule advance stay as measured.
    void scale(double factor);

    // Height above the baseline.
    double ascent() const { return height - depth; }

    bool operator==(const WzQExtent &) const = default;

    double width = 0.0; // advance width
    double height = 0.0; // ascent plus depth
    double depth = 0.0; // below the baseline, positive downwards
    double baselineShift = 0.0; // how much lower than its list's baseline the element sits
    double childRaise = 0.0; // baseline of a power or subscript child above the element's
    double lineHeight = 0.0; // QFontMetricsF::height of the element's font
    double xHeight = 0.0; // x-height of the element's font
    double ruleAdvance = 0.0; // what the element takes from its list's remaining rule width
    double alignPoint = 0.0; // alignment point from the left side; 0 = none
};

// Sets all nine values of an extent record to 0.
inline void clearExtent(WzQExtent &extent)
{
    extent = WzQExtent();
}
