#pragma once

#include "MolvaneText.h"
#include "WzAEBase.h"
#include "WzFontColor.h"
#include "WzMOptions.h"
#include "WzQExtent.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;

// A chemistry run: the styled text of one whole paragraph, span by span, typeset by the
// chemistry typesetter with the run's own options. It never breaks; a run wider than the line
// stays whole.
class WzAEChemString : public WzAEBase
{
public:
    WzAEChemString();
    ~WzAEChemString() override;

    // Starts the run afresh from the first span item of a paragraph, whose tabs become the
    // engine's tab mark (written back into the item), then appends it.
    void resetFromSpan(QString &span, const WzFontColor &baseFont, const WzMOptions &options);
    // Appends one span item (a span element, or bare text of the paragraph): its text, decoded
    // once, and its font over the paragraph's base font. The run's options follow the last
    // span's family and size unless the options keep the standard font.
    void appendSpan(const QString &span, const WzFontColor &baseFont, const WzMOptions &options);

    WzQExtent draw(QPainter *painter, double &x, double baselineY) override;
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

    const QStringList &spanTexts() const { return m_spanTexts; }
    const QList<WzFontColor> &spanFonts() const { return m_spanFonts; }
    const WzFontColor &baseFont() const { return m_baseFont; }
    const WzMOptions &options() const { return m_options; }
    const WzQExtent &extent() const { return m_extent; }

private:
    // Hands the typesetter the run's text, spans and options; it does no work when they are
    // unchanged.
    void prepareTypesetter() const;

    QStringList m_spanTexts;
    QList<WzFontColor> m_spanFonts;
    WzFontColor m_baseFont;
    QString m_text;
    WzQExtent m_extent;
    // A cache of the typeset run: the exports, which do not change the run, fill it too when
    // the run was never measured.
    mutable MolvaneText m_typesetter;
    WzMOptions m_options;
};
