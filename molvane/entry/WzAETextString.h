#pragma once

#include "WzAEBase.h"
#include "WzFontColor.h"
#include "WzQExtent.h"
#include "WzQOptions.h"

#include <QString>

class QPainter;

// A run of plain text drawn with Qt's text drawing in one font and colour. An empty one stands
// for an empty paragraph; a long one wraps at its spaces.
class WzAETextString : public WzAEBase
{
public:
    // An empty text in Arial 10 pt with the colour unset.
    WzAETextString();
    explicit WzAETextString(const QString &text, const WzFontColor &font = WzFontColor());
    // A trial run: the font, colour and equation options of another run and the first `length`
    // characters of its text.
    WzAETextString(const WzAETextString &other, qsizetype length);
    ~WzAETextString() override;

    WzQExtent draw(QPainter *painter, double &x, double baselineY) override;
    // Tabs stand at the equation options' tab width; a text of nothing but tabs, the empty
    // text too, is 3 pixels high.
    WzQExtent measure(QPainter *painter) override;
    bool isUnderlined() const override;
    bool reservedQuery() const override;
    bool isText() const override;
    QString text() const override;
    QString displayText() const override;
    QString editText() const override;
    QString toLatex() const override;
    QString toInlineLatex() const override;
    QString toLibreOffice() const override;
    QString toMathML() const override;
    QString toWordMath(double zoom) const override;
    bool isSolutionLine() const override;
    bool endsWithLineBreak() const override;
    bool endsWithAlignMark() const override;
    bool splitToWidth(QPainter *painter, int width) override;
    int firstBreak(QPainter *painter) override;
    WzAEBase *takeRemainder(int index) override;

    // The text as it is measured and drawn: entities decoded once, engine markers removed,
    // value marks shown as the user reads them, "`" as a degree sign.
    QString shownText() const;

    const WzFontColor &font() const { return m_font; }
    const WzQExtent &extent() const { return m_extent; }
    int breakIndex() const { return m_breakIndex; }
    const WzQOptions &equationOptions() const { return m_equationOptions; }
    void setEquationOptions(const WzQOptions &options) { m_equationOptions = options; }

private:
    // The tab distance in pixels, raised to 2 when below.
    int tabDistance();
    // The painter's font becomes the run's, with kerning.
    void applyFont(QPainter *painter) const;

    QString m_text;
    WzFontColor m_font;
    WzQExtent m_extent;
    WzQOptions m_equationOptions;
    int m_breakIndex = -1;
};
