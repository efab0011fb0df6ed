#pragma once

#include "WzQAlignAnchor.h"
#include "WzQExtent.h"
#include "WzQFormat.h"
#include "WzQOptions.h"
#include "WzQTokenFactory.h"
#include "WzQTokenList.h"
#include "WzQTranslationTable.h"

#include <QList>
#include <QString>

#include <array>

class QPainter;

// One equation: its text, the token tree parsed from it, the keyword tables the parse uses and
// the layout state of its drawing. Every token of the tree belongs to the equation's factory.
// Large (it carries its eight keyword tables), so owners make one and parse into it again.
class Quenra
{
public:
    // The eight keyword tables, by their place in the object; 4 and 6 stay empty.
    enum TableIndex : int
    {
        MacroTable = 0,
        ShortcutTable = 1,
        ArrowTable = 2,
        KeywordTable = 3,
        EquationNumberTable = 5,
        CardTable = 7,
    };
    static constexpr int tableCount = 8;

    // The letters that become variables: the Latin capitals and small letters, then the 24
    // Greek letters, small before capital.
    static QString defaultVariableAlphabet();

    // The longest text that Set cuts into tokens. Every character can cost several tokens of
    // over a kilobyte each, and some passes take time that grows faster than the text, so a
    // longer text (far beyond any equation line) stays one untyped token holding it whole.
    static constexpr qsizetype longestParsedText = 10000;

    Quenra();
    ~Quenra();

    Quenra(const Quenra &) = delete;
    Quenra &operator=(const Quenra &) = delete;

    // Parses the text with the options into the token tree of the root list, through every
    // parse pass in its fixed order. The options record is not copied before the keyword
    // tables are built from it, which may clear its RebuildTables. Returns false, changing
    // nothing, when the text is the one last parsed, the equation is not dirty and the options
    // lay out alike (never while AlwaysReparse is on); true when it parsed. Any text gives some
    // tree; one longer than longestParsedText gives a single TK_RAW. The context is not read. The
    // evaluator skips the quoted-text step, which otherwise judges marked runs of typed text as
    // mathematics or prose.
    bool Set(QString newText, WzQOptions &newOptions, const void *context = nullptr,
        bool skipQuotedText = false);
    // Parses the empty text with the equation's own options: no token of an earlier parse
    // survives.
    void clear();
    // The root list as the expression evaluator's calculator text.
    QString toCalculatorText(bool minusAsProduct) const;

    // Measures the tree where it is marked for measuring and draws it so that (x, y) is its
    // reference point under horizontalAlign and verticalAlign (defined in layout/). The painter
    // is active and holds the equation's base font; drawOptions give fonts, colours and pen (the
    // equation's own options are those of its last parse).
    void Draw(QPainter *painter, double x, double y, WzQOptions *drawOptions);

    // Fills the keyword tables from the options and the built-in lists, at the first parse and
    // again only when the options ask for it through RebuildTables, which this clears in the
    // caller's record.
    void buildTranslationTables(WzQOptions &newOptions);

    // Line alignment of multi-line equations.
    WzQAlignAnchor startAnchor;
    WzQAlignAnchor innerAnchor;
    int shiftStartWidth = 0;
    int shiftStartGap = 0;
    int shiftLead = 0;
    int shiftBefore = 0;
    int shiftAfter = 0;
    bool alignLine = true;

    bool tablesBuilt = false;
    WzQTokenList rootList;
    QString text; // as last parsed, after the pre-replacements
    QString variableAlphabet;
    WzQExtent extent;
    int horizontalAlign = 1; // Qt alignment flag value: 1 left, 2 right, 4 centre
    int verticalAlign = -1; // -1 none, else 32 top, 64 bottom, 128 centre
    int ruleWidth = 0; // rule length the root list starts from when drawn
    std::array<WzQTranslationTable, tableCount> tables;
    WzQOptions options; // those of the last parse
    bool dirty = true; // parse even when text and layout are unchanged
    bool needsRemeasure = false; // set by every parse; a consumer that drew the tree clears it
    WzQTokenFactory factory;
    QList<WzQFormat> formats; // indexed by a token's m_formatIndex
};
