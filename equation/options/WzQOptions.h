#pragma once

#include "WzFileBase.h"
#include "WzPen.h"
#include "WzQTableFormat.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QString>

#include <array>

class QSettings;

// Every setting of the equation typesetter: how typed equation text is recognised, which
// keyword and symbol lists the parser uses, fonts, colours and pen, spacing and size ratios, and
// the gates that switch single parse passes on and off. A plain value record: every equation,
// every entry-document run and the evaluator hold their own copy; the process-wide copy comes
// from globalEquationOptions. Field names are those of the stored keys.
class WzQOptions : public WzFileBase
{
public:
    // Style 0, the typesetter's defaults.
    WzQOptions();
    // Style 0, then the given style (7 is the evaluator's).
    explicit WzQOptions(int style);
    WzQOptions(const WzQOptions &other) = default;
    // Copies every field; the record name stays.
    WzQOptions &operator=(const WzQOptions &other) = default;
    ~WzQOptions() override;

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;
    virtual void setFont(const QFont &font, const QColor &color);
    virtual QFont font() const;
    // Scales the point size of the main font; the font colour becomes black.
    virtual void scaleFont(double factor);

    // Field by field; the pens compare as QPens.
    bool operator==(const WzQOptions &other) const = default;

    // Style 0 and style 7 are the styles the system uses; any other number applies only what
    // every style shares.
    void setDefaults(int style);
    // The seven logic symbols as a keyword list: "_and,<code>,_or,<code>,...,_nor,<code>".
    QString logicSymbolList() const;
    // Whether an equation typeset with a can keep the keyword tables it built for b. Never
    // while AlwaysReparse is set.
    static bool sameLayout(const WzQOptions &a, const WzQOptions &b);
    // Reads the group of an open settings file; missing keys give the defaults of the settings
    // file, numbers are clamped to their ranges.
    void loadSettings(QSettings &settings, const QString &group);
    // loadSettings from an INI file. A file that cannot be read or is damaged leaves every
    // field as it was rather than half-read, and gives false; a missing file reads as empty.
    bool loadSettingsFile(const QString &path, const QString &group);

    // Characters and letter handling. The per-context values (suffixes E, V, C, M, G) keep
    // LowerCase and DoubleCaps for each of the five entry contexts.
    QChar DecimalPoint;
    QChar ListSeparator;
    int LowerCase = 1;
    int LowerCaseE = 0;
    int LowerCaseV = 1;
    int LowerCaseC = 0;
    int LowerCaseM = 0;
    int LowerCaseG = 0;
    int DisplayVect = 3;
    int DoubleCaps = 1;
    int DoubleCapsE = 0;
    int DoubleCapsV = 1;
    int DoubleCapsC = 0;
    int DoubleCapsM = 0;
    int DoubleCapsG = 2;
    int TabWidth = 80;
    int VerticalSpacing = 1000;
    bool RaiseDecimal = false;
    bool AlwaysReparse = true;
    bool DetectColumnVectors = true;
    int lastContext = -1;

    // Letter styles.
    bool FunctionsItalic = false;
    bool FunctionsBold = false;
    bool VariablesItalic = true;
    bool VariablesBold = false;
    bool GreekItalic = false;
    bool GreekBold = false;
    // a to z: with LowerCase 2 the flagged lower-case letters are vectors.
    std::array<bool, 26> Letters {};
    bool UsePhiVariant = false;
    bool UseSigmaVariant = false;
    bool UseThetaVariant = false;
    bool UseUpsilonVariant = false;
    bool UsePiVariant = false;

    // Fonts, colours and pen.
    QFont Font;
    QColor FontColor;
    QString UnitsFont;
    QString QuoteFont;
    QString FunctionFont;
    QString VectorFont;
    bool UnitsBold = true;
    bool UnitsItalic = true;
    bool QuoteBold = false;
    bool QuoteItalic = true;
    bool UseOneFont = true;
    QColor GreekColor;
    QColor VariableColor;
    QColor FunctionColor;
    QColor UnitColor;
    QColor QuoteColor;
    QColor VectorColor;
    WzPen GeneralPen;
    bool redTicks = false;
    bool ThickVinculum = false;
    bool ForceBold = false;
    bool ForceItalic = false;
    bool ForceColor = false;
    QColor ForcedColor;
    bool useStandardFont = true;
    bool useStandardFontSize = false;
    bool forceEquationsToStandard = false;
    bool UseWordFontDEP = false;
    bool UseWingdings = true;
    bool WipeBackground = false;
    // Marks tokens without a format record; set by the program while it runs, never stored.
    bool highlightBold = false;
    bool highlightItalic = false;
    bool highlightColorOn = false;
    QColor highlightColor = QColor(Qt::blue);

    // Spacing and sizes.
    double PowerRaise = 0.6;
    int FractionGap = 1;
    int SqrtGap = 6;
    int BoxGap = 5;
    int SqrtThickness1 = 30;
    int SqrtThickness2 = 90;
    int MultiplyStyle = 0;
    int FracLevelMax = 4;
    int PowerLevelMax = 2;
    double FracLevelRatio = 0.3;
    double PowerLevelRatio = 0.3;
    int VectorArrowSize = 5;
    int IntegralStyle = 0;
    int PermCombStyle = 2;
    int NegativeNumberStyle = 0;
    int MatrixVerticalSpacing = 500;
    int MatrixHorizontalSpacing = 500;
    int MatrixAlign = 1;
    WzQTableFormat table;
    WzQTableFormat grid;
    WzQTableFormat matrix;
    int VerticalAlignStyle = 0;
    bool AlignEquals = false;
    double lineSpacing = 1.3;
    int ArrowHeadStyle = 0;
    double OperatorSpaceDivisor = 3.0;
    bool SpaceOperators = true;
    double ScaleFactor = 1.0;

    // Keyword and symbol lists, comma-separated; pair lists hold a word and a decimal code
    // point each. The logic fields hold the decimal code point of their symbol.
    QString UnitsList;
    QString MacroList;
    QString RelationList;
    QString SymbolList;
    QString PrimeList;
    QString EquationNumberList;
    QString TickList;
    QString NumberSetList;
    QString ExtraSymbolList;
    QString GreekList;
    QString FunctionList;
    QString InverseFunctionList;
    QString ShortcutList;
    QString LargeOperatorList;
    QString ModifierList;
    QString logicAnd;
    QString logicOr;
    QString logicImplies;
    QString logicIff;
    QString logicNot;
    QString logicNor;
    QString logicQed;

    // Parse gates and other switches.
    bool PlainTextMode = false;
    bool UseMacros = true;
    bool UseDerarevivEntry = true;
    bool UseIndicatedVectors = true;
    bool UseAutomaticVectors = true;
    bool ExpandScientificNotation = true;
    bool UseSubscriptMarks = true;
    bool GroupSubscripts = false;
    bool InsertMatrixGaps = true;
    bool SplitTextRuns = true;
    bool PlusMinusShortcut = true;
    bool UseLaTexSymbols = true;
    bool UseDegreeMark = true;
    bool UseTabMarks = true;
    bool UseLongDivision = true;
    bool UseBracketPairPass = true;
    bool UseDecorations = true;
    bool UsePermutations = true;
    // Set whenever the keyword tables must be built again; the table builder clears it.
    bool RebuildTables = true;
    bool MarkColumnBrackets = true;
    bool MarkWholeNumbers = false;
    bool UseEquationMarkers = false;
    bool ShrinkNonAlgebraicFractions = true;
    bool ExpandSubtract = true;
    bool ShowSolutions = true;
    bool calculateBraces = true;
    bool showOuterBraces = false;
    QChar thousandSpacing = QChar(0x2009);
    bool lookforchem = false;
    // The style last given to setDefaults.
    int StyleNumber = 0;

private:
    void setCommonDefaults();
    void setStyleDefaults(int style);
    void setLocaleAndLetterDefaults();
    void recordStandardFont() const;
};

// The process-wide equation options: loaded once, on first use, from the group "Global Equation
// Options" of the common settings file, which this system only reads. Later changes of the file
// are seen after a restart, or after reloadProcessCaches.
WzQOptions globalEquationOptions();
// Replaces the process-wide options until the next reloadProcessCaches; for tests.
void setGlobalEquationOptions(const WzQOptions &options);
