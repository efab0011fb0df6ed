#pragma once

#include <QFont>
#include <QString>

class WzMOptions;
class WzMToken;

// The fonts that a token is measured, painted and written to Word in, derived from its own
// font by its display role and the size factors of the options.
namespace ChemFonts {

// The family that spelled-out Greek letters are drawn in.
QString symbolFamily();
// The Greek letter that the classic Symbol font draws at a Latin letter that spelled-out symbols
// leave (a alpha, b beta, g gamma, D Delta, n nu); a null character for any other.
QChar symbolFontGreek(QChar latin);

// The font at its size times the factor; a size that could not be drawn leaves it as it was.
QFont scaledFont(const QFont &font, double factor);
// The font's size in points, also for a font sized in pixels; 0 when it has no size.
double pointSizeOf(const QFont &font);

// The font of the token's role: Symbol for glyphs, smaller for scripts and prefix numbers, the
// state size for state symbols, the token's own font for every other role.
QFont roleFont(const WzMToken &token, const WzMOptions &options);
// The state-symbol font: 8/5 of TextPhase of the token's size, italic when ItalicPhase is set.
QFont stateFont(const WzMToken &token, const WzMOptions &options);

} // namespace ChemFonts
