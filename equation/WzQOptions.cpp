/*
 * Keeps the options of one equation style and moves them between three places: built-in defaults,
 * a QSettings group and a keyed archive. Construction fills the object with the defaults of style
 * 0, and loadSettings or a reading exchange then overwrites fields on top of them. Several
 * settings fall back to what the object already holds, so the defaults have to be in place before
 * a load. Settings and archive use separate key names and cover different sets of fields. Reading
 * from an archive also records the main font in the application's own settings, and
 * globalEquationOptions hands out copies of one object that is loaded once per run.
 */
#include "WzQOptions.h"
#include "EquationLogging.h"

#include "EvaluatorFunctionNames.h"
#include "Folders.h"
#include "WzKeyedArchive.h"
#include "WzLocaleInfo.h"

#include <QDebug>
#include <QPen>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The name the default constructor gives the record; the constructor that takes a style gets it
// too, because it delegates.
const QString recordName = QStringLiteral("WzQOptions");

// Used both by setCommonDefaults and as the fallback in loadSettings, so a missing or
// unconvertible GeneralPen setting starts from the same 0.75 point line as a fresh object.
WzPen solidBlackPen()
{
    WzPen pen(Qt::SolidLine);
    pen.setWidthPoints(0.75);
    return pen;
}

// Spells out normal weight and no italics, so the built-in fonts differ only in family and point
// size.
QFont plainFont(const QString &family, int points)
{
    return QFont(family, points, QFont::Normal, false);
}

// The stored part of a table format, under keys that begin with the prefix; its vertical
// alignment was added to the record later and is exchanged near its end.
void exchangeTableFormat(
    WzKeyedArchive &archive, const QString &prefix, WzQTableFormat &format, int mode)
{
    // The prefix brings its own separator: "table." gives "table.top". loadSettings builds its
    // keys differently, as "tableTop", so the two sets of names can't be swapped. These seven
    // calls run once for each of three formats, so a call added here would shift the position of
    // what follows in three places.
    archive.exchangeDouble(prefix + QLatin1String("top"), format.top, mode);
    archive.exchangeDouble(prefix + QLatin1String("bottom"), format.bottom, mode);
    archive.exchangeDouble(prefix + QLatin1String("left"), format.left, mode);
    archive.exchangeDouble(prefix + QLatin1String("right"), format.right, mode);
    archive.exchangeInt(prefix + QLatin1String("align"), format.align, mode);
    archive.exchangeDouble(prefix + QLatin1String("minHeight"), format.minHeight, mode);
    archive.exchangeDouble(prefix + QLatin1String("minWidth"), format.minWidth, mode);
}

// Archive key by index, such as "Letters[3]"; the settings file calls the same flag "Letters_D".
QString letterKey(int index)
{
    return QStringLiteral("Letters[%1]").arg(index);
}

// Reads one settings group the way every maker program writes it: a missing key gives its
// default, a text that is not a number counts as 0 and numbers are clamped to their range.
class SettingsReader
{
public:
    // Keeps a reference, so the settings object must outlive the reader, and keys are looked up in
    // whatever group is open at the time of the read.
    explicit SettingsReader(QSettings &settings)
        : m_settings(settings)
    {
    }

    // The fallback passes through the same conversion and clamp as a stored number. For
    // FractionGap, with fallback 1 and range 0 to 5, a missing key gives 1, "99999999999" gives 5
    // and "abc" gives 0. The range must have low not above high, which std::clamp requires.
    int integer(const QString &key, int fallback, int low, int high) const
    {
        // Read wide so that a number beyond int clamps instead of wrapping around.
        bool ok = false;
        const qlonglong number = m_settings.value(key, fallback).toLongLong(&ok);
        // An unreadable number becomes 0 before the clamp, so the result is still in range: with
        // TabWidth's range of 2 to 80 it ends as 2, not as the fallback of 80. The clamped value
        // lies between two ints, so the cast back loses nothing.
        return int(std::clamp<qlonglong>(ok ? number : 0, low, high));
    }

    // Has no range of its own. Qt can parse texts such as "inf" and "nan" as doubles, so a
    // successful conversion is not enough and the finite test turns these into 0.0 as well.
    double real(const QString &key, double fallback) const
    {
        bool ok = false;
        const double number = m_settings.value(key, fallback).toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0.0;
    }

    // Relies on the overload above having removed NaN: both comparisons in std::clamp are false
    // for NaN, so it would come through unclamped. For PowerRaise, with range 0.0 to 1.0, a stored
    // 1.7 gives 1.0, "abc" gives 0.0 and a missing key gives 0.6.
    double real(const QString &key, double fallback, double low, double high) const
    {
        return std::clamp(real(key, fallback), low, high);
    }

    // Follows QVariant's rule for texts: an empty text, "0" and "false" in any case are false, and
    // other texts are true, "no" among them.
    bool flag(const QString &key, bool fallback) const
    {
        return m_settings.value(key, fallback).toBool();
    }

    // A key that is present but empty gives the empty text, not the fallback. In an INI file a
    // value with commas has to be quoted: QSettings reads an unquoted one as a string list, and
    // toString() of a list with several items is empty. This matters for comma lists such as
    // UnitsList.
    QString text(const QString &key, const QString &fallback) const
    {
        return m_settings.value(key, fallback).toString();
    }

    // Black is the fallback for every colour read this way, whatever colour the object held
    // before.
    QColor colour(const QString &key) const
    {
        return converted(key, QColor(QStringLiteral("black")));
    }

    QFont font(const QString &key, const QFont &fallback) const { return converted(key, fallback); }

    QPen pen(const QString &key, const QPen &fallback) const { return converted(key, fallback); }

    // Takes the first UTF-16 unit of the stored text and ignores the rest; a character outside the
    // basic plane would therefore be cut to half of its surrogate pair. Unlike text(), an empty
    // value gives the fallback, since there is no first character to take.
    QChar character(const QString &key, QChar fallback) const
    {
        const QString stored = m_settings.value(key, QString(fallback)).toString();
        return stored.isEmpty() ? fallback : stored.front();
    }

private:
    // QFont reports -1 for the size unit that was not used, so a font sized in pixels has no
    // positive point size and the other way round. Either one being positive is enough.
    static bool usable(const QFont &font)
    {
        return !font.family().isEmpty() && (font.pointSizeF() > 0 || font.pixelSize() > 0);
    }
    static bool usable(const QColor &color) { return color.isValid(); }
    // Pens have no validity test here, so for them canConvert in converted() is the one check. A
    // further type read through converted() needs its own overload of usable.
    static bool usable(const QPen &) { return true; }

    // A stored value that does not make a usable value of the type (a damaged variant, a
    // colour name nobody knows) gives the default.
    template<typename T>
    T converted(const QString &key, const T &fallback) const
    {
        const QVariant stored = m_settings.value(key, fallback);
        if (!stored.canConvert<T>())
            return fallback;
        // Conversion can succeed formally and still give an unusable value: an unknown colour name
        // converts to an invalid QColor. That is why the result is tested again after canConvert.
        const T value = stored.value<T>();
        return usable(value) ? value : fallback;
    }

    QSettings &m_settings;
};

} // namespace

// VectorArrowSize, UsePiVariant, useStandardFontSize and forceEquationsToStandard get their values
// here and not in setDefaults, so a later setDefaults call leaves them as they are. The Force
// fields and ForcedColor are set again by setCommonDefaults.
WzQOptions::WzQOptions()
{
    ForceBold = false;
    ForceItalic = false;
    ForceColor = false;
    ForcedColor = QColor(Qt::blue);
    VectorArrowSize = 5;
    UsePiVariant = false;
    useStandardFontSize = false;
    forceEquationsToStandard = false;
    setDefaults(0);
    setName(recordName);
}

// Delegating first gives the object a full set of style 0 values, on which the other style is
// laid. setStyleDefaults(7) leaves some fields out, so WzQOptions(7) has LowerCase 0 but keeps
// LowerCaseV 1 and the style 0 TickList.
WzQOptions::WzQOptions(int style)
    : WzQOptions()
{
    if (style != 0)
        setDefaults(style);
}

WzQOptions::~WzQOptions() = default;

// Replaces font and colour together; a caller that wants to change just the font has to pass the
// present colour again.
void WzQOptions::setFont(const QFont &font, const QColor &color)
{
    Font = font;
    FontColor = color;
}

QFont WzQOptions::font() const
{
    return Font;
}

// Works on the point size, so 12 points with factor 1.5 become 18. The font must be sized in
// points, because pointSizeF() is -1 for one sized in pixels. FontColor becomes black whatever it
// was, and ScaleFactor is not changed.
void WzQOptions::scaleFont(double factor)
{
    QFont scaled = font();
    scaled.setPointSizeF(scaled.pointSizeF() * factor);
    setFont(scaled, QColor(Qt::black));
}

// Numbers are compared exactly, with no tolerance for ScaleFactor. AlwaysReparse must be equal and
// off on both sides: while it is on, the last test makes the answer false even for an object
// compared with itself. Options outside this list, such as colours, don't affect the result.
bool WzQOptions::sameLayout(const WzQOptions &a, const WzQOptions &b)
{
    return a.ScaleFactor == b.ScaleFactor && a.Font == b.Font
        && a.VerticalSpacing == b.VerticalSpacing && a.DetectColumnVectors == b.DetectColumnVectors
        && a.AlignEquals == b.AlignEquals && a.AlwaysReparse == b.AlwaysReparse && !a.AlwaysReparse;
}

// Joins names and stored texts into the same "name,number" form as SymbolList. With the fallbacks
// of loadSettings the result begins "_and,8226,_or,8744,_imp,8835". The stored texts go in
// unchecked, so a comma inside one would shift the pairs after it.
QString WzQOptions::logicSymbolList() const
{
    return QStringLiteral("_and,") + logicAnd + QStringLiteral(",_or,") + logicOr
        + QStringLiteral(",_imp,") + logicImplies + QStringLiteral(",_not,") + logicNot
        + QStringLiteral(",_qed,") + logicQed + QStringLiteral(",_iff,") + logicIff
        + QStringLiteral(",_nor,") + logicNor;
}

// Resets an existing object, not just a new one, but not completely: fields that none of the three
// steps assign keep their values, among them the logic symbols and UsePiVariant. A style other
// than 0 or 7 is still recorded in StyleNumber, while the style-dependent fields stay as they
// were.
void WzQOptions::setDefaults(int style)
{
    StyleNumber = style;
    thousandSpacing = QChar(0x2009);
    OperatorSpaceDivisor = 3.0;
    setCommonDefaults();
    // Has to follow setCommonDefaults, because style 7 replaces some of the values set there: it
    // turns off UseBracketPairPass, UseDegreeMark, UseTabMarks and ShrinkNonAlgebraicFractions and
    // changes Font.
    setStyleDefaults(style);
    setLocaleAndLetterDefaults();
}

void WzQOptions::setCommonDefaults()
{
    lastContext = -1;
    PlainTextMode = false;
    UseBracketPairPass = true;
    UseEquationMarkers = false;
    PowerRaise = 0.6;
    FractionGap = 1;
    SqrtGap = 6;
    BoxGap = 5;
    SqrtThickness1 = 30;
    SqrtThickness2 = 90;
    MultiplyStyle = 0;
    FracLevelMax = 4;
    PowerLevelMax = 2;
    FracLevelRatio = 0.3;
    PowerLevelRatio = 0.3;
    GeneralPen = solidBlackPen();
    IntegralStyle = 0;
    PermCombStyle = 2;
    UnitsBold = true;
    UnitsItalic = true;
    QuoteBold = false;
    QuoteItalic = true;
    QuoteFont = FunctionFont = UnitsFont = VectorFont = QStringLiteral("Times New Roman");
    GreekColor = VariableColor = FunctionColor = UnitColor = QuoteColor = VectorColor
        = QColor(Qt::black);
    redTicks = false;
    ShrinkNonAlgebraicFractions = true;
    ExpandSubtract = true;
    NegativeNumberStyle = 0;
    MatrixVerticalSpacing = 500;
    MatrixHorizontalSpacing = 500;
    MatrixAlign = 1;
    // The three formats share their margins, minimum sizes and horizontal alignment; the vertical
    // alignment is set separately below because the table's differs from the other two.
    for (WzQTableFormat *format : {&table, &grid, &matrix}) {
        format->top = 200;
        format->bottom = 250;
        format->left = 250;
        format->right = 250;
        format->minHeight = 0;
        format->minWidth = 0;
        format->align = 1;
    }
    table.valign = 32;
    grid.valign = 128;
    matrix.valign = 128;
    UseWordFontDEP = false;
    UseDegreeMark = true;
    UseTabMarks = true;
    // Neither loadSettings nor exchange touches this flag, so it stays on until other code clears
    // it, and until then sameLayout finds no match.
    AlwaysReparse = true;
    Font = plainFont(QStringLiteral("Times New Roman"), 12);
    FontColor = QColor(Qt::black);
    ScaleFactor = 1.0;
    ForceBold = false;
    ForceItalic = false;
    ForceColor = false;
    ForcedColor = QColor(Qt::blue);
    MarkWholeNumbers = false;
    ThickVinculum = false;
    lookforchem = false;
    lineSpacing = 1.3;
    ShowSolutions = true;
    calculateBraces = true;
    useStandardFont = true;
    showOuterBraces = false;
}

// Has branches for styles 0 and 7 and does nothing for other numbers. Style 0 assigns more fields
// than style 7, so switching a used object to 7 leaves, for example, NumberSetList,
// EquationNumberList and MarkColumnBrackets at their earlier values. A new style-dependent field
// should be set in both branches unless it is meant to carry over.
void WzQOptions::setStyleDefaults(int style)
{
    if (style == 0) {
        LowerCase = 1;
        LowerCaseE = 0;
        LowerCaseV = 1;
        LowerCaseC = 0;
        LowerCaseM = 0;
        LowerCaseG = 0;
        DisplayVect = 3;
        DoubleCaps = 1;
        DoubleCapsE = 0;
        DoubleCapsV = 1;
        DoubleCapsC = 0;
        DoubleCapsM = 0;
        DoubleCapsG = 2;
        DetectColumnVectors = true;
        UseIndicatedVectors = true;
        UseAutomaticVectors = true;
        UseBracketPairPass = true;
        // Pairs of a typed text and a decimal character number, separated by commas: ">=,8805"
        // stands for U+2265. Several texts may share a number, as "<>", "!=" and "=/" do with
        // 8800. SymbolList has the same form. An entry added without its number would break the
        // pairing of those after it.
        RelationList = QStringLiteral(
            ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,<- ,8592,<-!!,8592,=>,8658,"
            "<=>,8660,/ ,247,~=,8773,~~,8776,-=,8801,prop,8733,<==,8656");
        SymbolList = QStringLiteral(
            "ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,!and,8745,!or,8746,element,8712,"
            "notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,bc,8757,pd,"
            "8706,nabla,8711,te,8707,fa,8704,dp,183,es,8709,au,8491");
        NumberSetList = QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469");
        ExtraSymbolList = QStringLiteral("el,8467,-+,8723");
        PrimeList = QStringLiteral("`,176");
        EquationNumberList = QStringLiteral(
            "(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,(7),9318,(8),9319,"
            "(9),9320,(10),9321,(11),9322,(12),9323,(13),9324,(14),9325,(15),9326,(16),9327,"
            "(17),9328,(18),9329,(19),9330,(20),9331");
        TickList = QStringLiteral("ck,10003,tk,10003,cr,10007");
        GreekList = QStringLiteral(
            "pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,"
            "931,om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,"
            "up,965,ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,PI,928,UP,933,PH,934,PS,936");
        UnitsList = QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg");
        FunctionList = QStringLiteral(
            "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
            "abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,acosec,acot,arcsec,arccosec,arccot,"
            "round,round1,round2,round3,fix1,fix2,fix3");
        InverseFunctionList = QStringLiteral("sin-1,cos-1,tan-1");
        // Pairs of a typed text and its replacement, with longer runs ahead of shorter ones. If
        // the pairs are applied in list order, this matters: with "xx,x2" first, "xxx" would turn
        // into "x2x" before "xxx,x3" had its turn.
        ShortcutList = QStringLiteral("xxxxxx,x6,yyyyyy,y6,xxxxx,x5,yyyyy,y5,xxxx,x4,yyyy,y4,xxx,"
                                      "x3,yyy,y3,ang,197,xx,x2,yy,y2");
        ModifierList = QStringLiteral("''','',',::,:,^^,_");
        LargeOperatorList = QStringLiteral("sigma,sum,product,@");
        // Separated by percent signs instead of commas, again in pairs: "pv7" goes with 3.1415927.
        MacroList
            = QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
        UseOneFont = true;
        UseWingdings = true;
        WipeBackground = false;
        VerticalAlignStyle = 0;
        AlignEquals = false;
        UseDerarevivEntry = true;
        UseMacros = true;
        SpaceOperators = true;
        ExpandScientificNotation = true;
        UseSubscriptMarks = true;
        GroupSubscripts = false;
        InsertMatrixGaps = true;
        SplitTextRuns = true;
        PlusMinusShortcut = true;
        UseLaTexSymbols = true;
        UseLongDivision = true;
        UseDecorations = true;
        UsePermutations = true;
        RebuildTables = true;
        MarkColumnBrackets = true;
    } else if (style == 7) {
        // The lists assigned below are shorter than those of style 0 or empty, and they replace
        // the earlier lists instead of adding to them.
        LowerCase = 0;
        DisplayVect = 0;
        DoubleCaps = 0;
        DetectColumnVectors = false;
        UseIndicatedVectors = false;
        UseAutomaticVectors = false;
        UseBracketPairPass = false;
        RelationList = QStringLiteral(">=,8805,<=,8804,<>,8800,!=,8800,=/,8800");
        SymbolList = QStringLiteral("tri,8710,+-,177");
        PrimeList = QString();
        GreekList = QStringLiteral("pi,960,th,952,ph,966");
        UnitsList = QString();
        // The source is a function pointer that may be null. Without one, FunctionList is left
        // alone, which after construction means the list of style 0 stays in use.
        if (const FunctionNamesSource source = style7FunctionNamesSource())
            FunctionList = source();
        InverseFunctionList = QStringLiteral("sin-1,cos-1,tan-1");
        ShortcutList = QStringLiteral("xxxxxx,x6,yyyyyy,y6,xxxxx,x5,yyyyy,y5,xxxx,x4,yyyy,y4,xxx,"
                                      "x3,yyy,y3,xx,x2,yy,y2");
        ModifierList = QString();
        LargeOperatorList = QStringLiteral("@");
        MacroList = QString();
        UseOneFont = true;
        UseWingdings = false;
        WipeBackground = false;
        VerticalAlignStyle = 0;
        AlignEquals = false;
        UseDerarevivEntry = false;
        UseMacros = false;
        SpaceOperators = true;
        ExpandScientificNotation = true;
        UseSubscriptMarks = true;
        GroupSubscripts = true;
        InsertMatrixGaps = false;
        SplitTextRuns = true;
        PlusMinusShortcut = true;
        UseLaTexSymbols = false;
        UseDegreeMark = false;
        UseTabMarks = false;
        UseLongDivision = false;
        UseDecorations = false;
        UsePermutations = false;
        RebuildTables = false;
        ShrinkNonAlgebraicFractions = false;
        Font = plainFont(QStringLiteral("Arial"), 10);
    }
}

void WzQOptions::setLocaleAndLetterDefaults()
{
    // Decimal point and list separator come from the locale each time defaults are set. Neither
    // loadSettings nor exchange carries them, so the same stored options can work with different
    // separators on different machines.
    const WzLocaleInfo locale;
    DecimalPoint = locale.decimalPoint();
    ListSeparator = locale.listSeparator();
    TabWidth = 80;
    VerticalSpacing = 1000;
    RaiseDecimal = false;
    FunctionsItalic = false;
    FunctionsBold = false;
    VariablesItalic = true;
    VariablesBold = false;
    GreekItalic = false;
    GreekBold = false;
    Letters.fill(false);
    ArrowHeadStyle = 0;
    UsePhiVariant = false;
    UseSigmaVariant = false;
    UseThetaVariant = false;
    UseUpsilonVariant = false;
}

// The order of these calls fixes the short keys of every compact text ever stored: append new
// fields at the end, never reorder.
void WzQOptions::exchange(WzKeyedArchive &archive, int mode)
{
    // One sequence serves both directions: the mode decides whether a call writes the member or
    // fills it. Fields without a call here, such as FontColor, redTicks, UsePiVariant and
    // ScaleFactor, keep whatever the object held before a read.
    archive.exchangeInt(QStringLiteral("LowerCase"), LowerCase, mode);
    archive.exchangeInt(QStringLiteral("DisplayVect"), DisplayVect, mode);
    archive.exchangeInt(QStringLiteral("DoubleCaps"), DoubleCaps, mode);
    archive.exchangeInt(QStringLiteral("TabWidth"), TabWidth, mode);
    archive.exchangeInt(QStringLiteral("VerticalSpacing"), VerticalSpacing, mode);
    archive.exchangeBool(QStringLiteral("RaiseDecimal"), RaiseDecimal, mode);
    archive.exchangeBool(QStringLiteral("DetectColumnVectors"), DetectColumnVectors, mode);
    archive.exchangeBool(QStringLiteral("FunctionsItalic"), FunctionsItalic, mode);
    archive.exchangeBool(QStringLiteral("FunctionsBold"), FunctionsBold, mode);
    archive.exchangeBool(QStringLiteral("VariablesItalic"), VariablesItalic, mode);
    archive.exchangeBool(QStringLiteral("VariablesBold"), VariablesBold, mode);
    archive.exchangeBool(QStringLiteral("GreekItalic"), GreekItalic, mode);
    archive.exchangeBool(QStringLiteral("GreekBold"), GreekBold, mode);
    // Adds one key per element, so changing the size of Letters would move the position of each
    // field exchanged after it.
    for (int i = 0; i < int(Letters.size()); ++i)
        archive.exchangeBool(letterKey(i), Letters[i], mode);
    archive.exchangeFont(QStringLiteral("Font"), Font, mode);
    archive.exchangeBool(QStringLiteral("UsePhiVariant"), UsePhiVariant, mode);
    archive.exchangeBool(QStringLiteral("UseSigmaVariant"), UseSigmaVariant, mode);
    archive.exchangeBool(QStringLiteral("UseThetaVariant"), UseThetaVariant, mode);
    archive.exchangeBool(QStringLiteral("UseUpsilonVariant"), UseUpsilonVariant, mode);
    archive.exchangeDouble(QStringLiteral("PowerRaise"), PowerRaise, mode);
    archive.exchangeInt(QStringLiteral("FractionGap"), FractionGap, mode);
    archive.exchangeInt(QStringLiteral("SqrtGap"), SqrtGap, mode);
    archive.exchangeInt(QStringLiteral("SqrtThickness1"), SqrtThickness1, mode);
    archive.exchangeInt(QStringLiteral("SqrtThickness2"), SqrtThickness2, mode);
    archive.exchangeInt(QStringLiteral("MultiplyStyle"), MultiplyStyle, mode);
    archive.exchangeInt(QStringLiteral("FracLevelMax"), FracLevelMax, mode);
    archive.exchangeInt(QStringLiteral("PowerLevelMax"), PowerLevelMax, mode);
    archive.exchangeDouble(QStringLiteral("FracLevelRatio"), FracLevelRatio, mode);
    archive.exchangeDouble(QStringLiteral("PowerLevelRatio"), PowerLevelRatio, mode);
    archive.exchangeInt(QStringLiteral("VectorArrowSize"), VectorArrowSize, mode);
    archive.exchangePen(QStringLiteral("GeneralPen"), GeneralPen, mode);
    archive.exchangeInt(QStringLiteral("IntegralStyle"), IntegralStyle, mode);
    archive.exchangeBool(QStringLiteral("UseDerarevivEntry"), UseDerarevivEntry, mode);
    archive.exchangeBool(QStringLiteral("UseIndicatedVectors"), UseIndicatedVectors, mode);
    archive.exchangeBool(QStringLiteral("UseAutomaticVectors"), UseAutomaticVectors, mode);
    archive.exchangeBool(QStringLiteral("UseOneFont"), UseOneFont, mode);
    archive.exchangeBool(QStringLiteral("UnitsBold"), UnitsBold, mode);
    archive.exchangeBool(QStringLiteral("UnitsItalic"), UnitsItalic, mode);
    archive.exchangeBool(QStringLiteral("QuoteBold"), QuoteBold, mode);
    archive.exchangeBool(QStringLiteral("QuoteItalic"), QuoteItalic, mode);
    archive.exchangeString(QStringLiteral("UnitsFont"), UnitsFont, mode);
    archive.exchangeString(QStringLiteral("QuoteFont"), QuoteFont, mode);
    archive.exchangeString(QStringLiteral("FunctionFont"), FunctionFont, mode);
    archive.exchangeString(QStringLiteral("VectorFont"), VectorFont, mode);
    archive.exchangeColor(QStringLiteral("GreekColor"), GreekColor, mode);
    archive.exchangeColor(QStringLiteral("VariableColor"), VariableColor, mode);
    archive.exchangeColor(QStringLiteral("FunctionColor"), FunctionColor, mode);
    archive.exchangeColor(QStringLiteral("UnitColor"), UnitColor, mode);
    archive.exchangeColor(QStringLiteral("QuoteColor"), QuoteColor, mode);
    archive.exchangeColor(QStringLiteral("VectorColor"), VectorColor, mode);
    // Of the comma and percent lists that setStyleDefaults fills, only UnitsList and MacroList are
    // stored. The others, such as SymbolList and GreekList, come from the defaults of the object
    // being read into.
    archive.exchangeString(QStringLiteral("UnitsList"), UnitsList, mode);
    archive.exchangeString(QStringLiteral("MacroList"), MacroList, mode);
    archive.exchangeBool(
        QStringLiteral("ShrinkNonAlgebraicFractions"), ShrinkNonAlgebraicFractions, mode);
    archive.exchangeBool(QStringLiteral("ExpandSubtract"), ExpandSubtract, mode);
    archive.exchangeInt(QStringLiteral("NegativeNumberStyle"), NegativeNumberStyle, mode);
    archive.exchangeInt(QStringLiteral("MatrixVerticalSpacing"), MatrixVerticalSpacing, mode);
    archive.exchangeInt(QStringLiteral("MatrixHorizontalSpacing"), MatrixHorizontalSpacing, mode);
    archive.exchangeInt(QStringLiteral("MatrixAlign"), MatrixAlign, mode);
    archive.exchangeBool(QStringLiteral("UseWordFontDEP"), UseWordFontDEP, mode);
    archive.exchangeInt(QStringLiteral("BoxGap"), BoxGap, mode);
    archive.exchangeInt(QStringLiteral("PermCombStyle"), PermCombStyle, mode);
    archive.exchangeBool(QStringLiteral("UseWingdings"), UseWingdings, mode);
    archive.exchangeInt(QStringLiteral("VerticalAlignStyle"), VerticalAlignStyle, mode);
    archive.exchangeBool(QStringLiteral("WipeBackground"), WipeBackground, mode);
    archive.exchangeBool(QStringLiteral("AlignEquals"), AlignEquals, mode);
    archive.exchangeInt(QStringLiteral("ArrowHeadStyle"), ArrowHeadStyle, mode);
    archive.exchangeBool(QStringLiteral("useStandardFont"), useStandardFont, mode);
    archive.exchangeBool(QStringLiteral("useStandardFontSize"), useStandardFontSize, mode);
    archive.exchangeString(QStringLiteral("logicAnd"), logicAnd, mode);
    archive.exchangeString(QStringLiteral("logicOr"), logicOr, mode);
    archive.exchangeString(QStringLiteral("logicImplies"), logicImplies, mode);
    archive.exchangeString(QStringLiteral("logicNot"), logicNot, mode);
    archive.exchangeString(QStringLiteral("logicQed"), logicQed, mode);
    archive.exchangeString(QStringLiteral("logicIff"), logicIff, mode);
    archive.exchangeString(QStringLiteral("logicNor"), logicNor, mode);
    archive.exchangeBool(
        QStringLiteral("forceEquationsToStandard"), forceEquationsToStandard, mode);
    archive.exchangeInt(QStringLiteral("lastContext"), lastContext, mode);
    archive.exchangeDouble(QStringLiteral("lineSpacing"), lineSpacing, mode);
    archive.exchangeInt(QStringLiteral("LowerCaseE"), LowerCaseE, mode);
    archive.exchangeInt(QStringLiteral("LowerCaseV"), LowerCaseV, mode);
    archive.exchangeInt(QStringLiteral("LowerCaseC"), LowerCaseC, mode);
    archive.exchangeInt(QStringLiteral("LowerCaseM"), LowerCaseM, mode);
    archive.exchangeInt(QStringLiteral("LowerCaseG"), LowerCaseG, mode);
    archive.exchangeInt(QStringLiteral("DoubleCapsE"), DoubleCapsE, mode);
    archive.exchangeInt(QStringLiteral("DoubleCapsV"), DoubleCapsV, mode);
    archive.exchangeInt(QStringLiteral("DoubleCapsC"), DoubleCapsC, mode);
    archive.exchangeInt(QStringLiteral("DoubleCapsM"), DoubleCapsM, mode);
    archive.exchangeInt(QStringLiteral("DoubleCapsG"), DoubleCapsG, mode);
    archive.exchangeBool(QStringLiteral("ShowSolutions"), ShowSolutions, mode);
    archive.exchangeBool(QStringLiteral("calculateBraces"), calculateBraces, mode);
    archive.exchangeBool(QStringLiteral("showOuterBraces"), showOuterBraces, mode);
    archive.exchangeChar(QStringLiteral("thousandSpacing"), thousandSpacing, mode);
    exchangeTableFormat(archive, QStringLiteral("table."), table, mode);
    exchangeTableFormat(archive, QStringLiteral("grid."), grid, mode);
    exchangeTableFormat(archive, QStringLiteral("matrix."), matrix, mode);
    // Font was exchanged further up, so by now it holds the value just read. The call exchanges
    // nothing with the archive, so its place among the other calls does not affect the order of
    // the keys.
    if (WzKeyedArchive::isReading(mode))
        recordStandardFont();
    archive.exchangeBool(QStringLiteral("lookforchem"), lookforchem, mode);
    archive.exchangeInt(QStringLiteral("matrix.valign"), matrix.valign, mode);
    archive.exchangeInt(QStringLiteral("grid.valign"), grid.valign, mode);
    archive.exchangeInt(QStringLiteral("table.valign"), table.valign, mode);
    // The end of the sequence: a newly stored field goes after this call.
    archive.exchangeBool(QStringLiteral("UseLaTexSymbols"), UseLaTexSymbols, mode);
}

// What other parts of the program find as the current standard equation font is the main font
// of the equation options read last.
void WzQOptions::recordStandardFont() const
{
    // Built without a path, so this is the application's default settings store and not the file
    // loadSettingsFile reads. The object itself is not changed, but each archive read overwrites
    // the previous font under this key.
    QSettings settings;
    settings.beginGroup(QStringLiteral("StandardFonts"));
    settings.setValue(QStringLiteral("currentStandardEqnFont"), Font);
    qCDebug(wzEquation).noquote().nospace()
        << QStringLiteral("Setting manageentries currentStandardEqnFont to ") << Font.family()
        << ' ' << Font.pointSizeF();
    settings.endGroup();
    // Writes the change out at once instead of leaving it to a later automatic sync, so it is
    // visible to other programs from here on. This costs a settings write for each record read.
    settings.sync();
}

// Uses two kinds of fallback. A literal replaces what the object held: a missing FractionGap gives
// 1. A member passed as its own fallback keeps its value: a missing LowerCase stays 1 on style 0
// defaults and 0 on style 7. The literals are independent of those in setCommonDefaults, so
// changing a default in one place does not change it in the other. There is no early return, so
// the group opened here is closed at the end.
void WzQOptions::loadSettings(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    const SettingsReader read(settings);
    PowerRaise = read.real(QStringLiteral("PowerRaise"), 0.6, 0.0, 1.0);
    FractionGap = read.integer(QStringLiteral("FractionGap"), 1, 0, 5);
    SqrtGap = read.integer(QStringLiteral("SqrtGap"), 6, 0, 10);
    BoxGap = read.integer(QStringLiteral("BoxGap"), 5, 0, 8);
    SqrtThickness1 = read.integer(QStringLiteral("SqrtThickness1"), 30, 0, 150);
    SqrtThickness2 = read.integer(QStringLiteral("SqrtThickness2"), 90, 0, 300);
    MultiplyStyle = read.integer(QStringLiteral("MultiplyStyle"), 0, 0, 2);
    FracLevelMax = read.integer(QStringLiteral("FracLevelMax"), 4, 0, 10);
    PowerLevelMax = read.integer(QStringLiteral("PowerLevelMax"), 2, 0, 10);
    FracLevelRatio = read.real(QStringLiteral("FracLevelRatio"), 0.3, 0.0, 1.0);
    PowerLevelRatio = read.real(QStringLiteral("PowerLevelRatio"), 0.3, 0.0, 1.0);
    VectorArrowSize = read.integer(QStringLiteral("VectorArrowSize"), 5, 0, 50);
    GeneralPen = read.pen(QStringLiteral("GeneralPen"), solidBlackPen());
    IntegralStyle = read.integer(QStringLiteral("IntegralStyle"), 0, 0, 1);
    PermCombStyle = read.integer(QStringLiteral("PermCombStyle"), 2, 0, 2);
    UnitsBold = read.flag(QStringLiteral("UnitsBold"), false);
    UnitsItalic = read.flag(QStringLiteral("UnitsItalic"), false);
    QuoteBold = read.flag(QStringLiteral("QuoteBold"), false);
    QuoteItalic = read.flag(QStringLiteral("QuoteItalic"), false);
    const QString times = QStringLiteral("Times New Roman");
    UnitsFont = read.text(QStringLiteral("UnitsFont"), times);
    QuoteFont = read.text(QStringLiteral("QuoteFont"), times);
    FunctionFont = read.text(QStringLiteral("FunctionFont"), times);
    VectorFont = read.text(QStringLiteral("VectorFont"), times);
    GreekColor = read.colour(QStringLiteral("GreekColor"));
    VariableColor = read.colour(QStringLiteral("VariableColor"));
    FunctionColor = read.colour(QStringLiteral("FunctionColor"));
    UnitColor = read.colour(QStringLiteral("UnitColor"));
    QuoteColor = read.colour(QStringLiteral("QuoteColor"));
    VectorColor = read.colour(QStringLiteral("VectorColor"));
    redTicks = read.flag(QStringLiteral("redTicks"), false);
    ShrinkNonAlgebraicFractions
        = read.flag(QStringLiteral("ShrinkNonAlgebraicFractions"), ShrinkNonAlgebraicFractions);
    ExpandSubtract = read.flag(QStringLiteral("ExpandSubtract"), true);
    NegativeNumberStyle = read.integer(QStringLiteral("NegativeNumberStyle"), 0, 0, 2);
    MatrixVerticalSpacing = read.integer(QStringLiteral("MatrixVerticalSpacing"), 10, 0, 150);
    MatrixHorizontalSpacing = read.integer(QStringLiteral("MatrixHorizontalSpacing"), 500, 0, 1000);
    MatrixAlign = read.integer(QStringLiteral("MatrixAlign"), 1, 0, 2);
    // Each row ties a key prefix to the member it fills and to that member's own vertical
    // alignment fallback. The array is const, but its format fields are references, so assignments
    // in the loop reach table, grid and matrix themselves.
    const struct
    {
        const char *prefix;
        WzQTableFormat &format;
        int valign;
    } formats[] = {{"table", table, 32}, {"grid", grid, 128}, {"matrix", matrix, 32}};
    for (const auto &[prefix, format, valign] : formats) {
        // Builds keys such as "tableTop" or "gridVAlign". The prefix is copied under a new name
        // because a structured binding can't be captured directly before C++20.
        const auto key = [keyPrefix = prefix](const char *name) {
            return QLatin1String(keyPrefix) + QLatin1String(name);
        };
        format.top = read.integer(key("Top"), 200, 0, 1000);
        format.bottom = read.integer(key("Bottom"), 250, 0, 1000);
        format.left = read.integer(key("Left"), 250, 0, 1000);
        format.right = read.integer(key("Right"), 250, 0, 1000);
        format.align = read.integer(key("Align"), 0, 0, 2);
        format.valign = read.integer(key("VAlign"), valign, 0, 128);
        format.minHeight = read.integer(key("MinHeight"), 0, 0, 10000);
        format.minWidth = read.integer(key("MinWidth"), 0, 0, 10000);
    }
    // The settings key is "UseWordFont", while the archive stores the same field as
    // "UseWordFontDEP".
    UseWordFontDEP = read.flag(QStringLiteral("UseWordFont"), false);
    // Set without consulting the settings, so a value under that name in the file has no effect;
    // an archive read can still change it.
    useStandardFont = true;
    useStandardFontSize = read.flag(QStringLiteral("useStandardFontSize"), false);
    forceEquationsToStandard = read.flag(QStringLiteral("forceEquationsToStandard"), false);
    FunctionsItalic = read.flag(QStringLiteral("FunctionsItalic"), false);
    FunctionsBold = read.flag(QStringLiteral("FunctionsBold"), false);
    VariablesItalic = read.flag(QStringLiteral("VariablesItalic"), true);
    VariablesBold = read.flag(QStringLiteral("VariablesBold"), false);
    GreekItalic = read.flag(QStringLiteral("GreekItalic"), false);
    GreekBold = read.flag(QStringLiteral("GreekBold"), false);
    // Index 0 reads "Letters_A", index 3 "Letters_D". The name follows from the position, so the
    // elements of Letters must stay in alphabetical order.
    for (int i = 0; i < int(Letters.size()); ++i)
        Letters[i] = read.flag(QStringLiteral("Letters_") + QChar(u'A' + i), false);
    UsePhiVariant = read.flag(QStringLiteral("UsePhiVariant"), false);
    UseSigmaVariant = read.flag(QStringLiteral("UseSigmaVariant"), false);
    UseThetaVariant = read.flag(QStringLiteral("UseThetaVariant"), false);
    UseUpsilonVariant = read.flag(QStringLiteral("UseUpsilonVariant"), false);
    UsePiVariant = read.flag(QStringLiteral("UsePiVariant"), false);
    Font = read.font(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 12));
    TabWidth = read.integer(QStringLiteral("TabWidth"), 80, 2, 80);
    VerticalSpacing = read.integer(QStringLiteral("VerticalSpacing"), 1000, 0, 5000);
    // From here to DoubleCapsG the current member is the fallback, so the style chosen before
    // loading decides what missing keys mean. The fallback is clamped too.
    LowerCase = read.integer(QStringLiteral("LowerCase"), LowerCase, 0, 2);
    LowerCaseE = read.integer(QStringLiteral("LowerCaseE"), LowerCaseE, 0, 2);
    LowerCaseV = read.integer(QStringLiteral("LowerCaseV"), LowerCaseV, 0, 2);
    LowerCaseC = read.integer(QStringLiteral("LowerCaseC"), LowerCaseC, 0, 2);
    LowerCaseM = read.integer(QStringLiteral("LowerCaseM"), LowerCaseM, 0, 2);
    LowerCaseG = read.integer(QStringLiteral("LowerCaseG"), LowerCaseG, 0, 2);
    DoubleCaps = read.integer(QStringLiteral("DoubleCaps"), DoubleCaps, 0, 3);
    DoubleCapsE = read.integer(QStringLiteral("DoubleCapsE"), DoubleCapsE, 0, 3);
    DoubleCapsV = read.integer(QStringLiteral("DoubleCapsV"), DoubleCapsV, 0, 3);
    DoubleCapsC = read.integer(QStringLiteral("DoubleCapsC"), DoubleCapsC, 0, 3);
    DoubleCapsM = read.integer(QStringLiteral("DoubleCapsM"), DoubleCapsM, 0, 3);
    DoubleCapsG = read.integer(QStringLiteral("DoubleCapsG"), DoubleCapsG, 0, 3);
    DisplayVect = read.integer(QStringLiteral("DisplayVect"), DisplayVect, 0, 4);
    DetectColumnVectors = read.flag(QStringLiteral("DetectColumnVectors"), DetectColumnVectors);
    UnitsList = read.text(QStringLiteral("UnitsList"), UnitsList);
    MacroList = read.text(QStringLiteral("MacroList"), MacroList);
    RaiseDecimal = read.flag(QStringLiteral("RaiseDecimal"), false);
    UseDerarevivEntry = read.flag(QStringLiteral("UseDerarevivEntry"), true);
    UseIndicatedVectors = read.flag(QStringLiteral("UseIndicatedVectors"), UseIndicatedVectors);
    UseAutomaticVectors = read.flag(QStringLiteral("UseAutomaticVectors"), UseAutomaticVectors);
    UseWingdings = read.flag(QStringLiteral("UseWingdings"), UseWingdings);
    WipeBackground = read.flag(QStringLiteral("WipeBackground"), WipeBackground);
    VerticalAlignStyle = read.integer(QStringLiteral("VerticalAlignStyle"), 0, 0, 1);
    AlignEquals = read.flag(QStringLiteral("AlignEquals"), true);
    UseLaTexSymbols = read.flag(QStringLiteral("UseLaTexSymbols"), true);
    UseOneFont = read.flag(QStringLiteral("UseOneFont"), UseOneFont);
    ArrowHeadStyle = read.integer(QStringLiteral("ArrowHeadStyle"), 0, 0, 1);
    FontColor = read.colour(QStringLiteral("FontColor"));
    ThickVinculum = read.flag(QStringLiteral("ThickVinculum"), false);
    // setDefaults does not assign the logic symbols, so these fallbacks are where a load gets them
    // when keys are missing. They are decimal character numbers kept as text, ready for
    // logicSymbolList to join.
    logicAnd = read.text(QStringLiteral("logicAnd"), QStringLiteral("8226"));
    logicOr = read.text(QStringLiteral("logicOr"), QStringLiteral("8744"));
    logicImplies = read.text(QStringLiteral("logicImplies"), QStringLiteral("8835"));
    logicNot = read.text(QStringLiteral("logicNot"), QStringLiteral("126"));
    logicQed = read.text(QStringLiteral("logicQed"), QStringLiteral("8756"));
    logicIff = read.text(QStringLiteral("logicIff"), QStringLiteral("8801"));
    logicNor = read.text(QStringLiteral("logicNor"), QStringLiteral("8711"));
    // Goes through the overload without a range: a finite number is taken as it stands and a text
    // that is not a number gives 0.0.
    lineSpacing = read.real(QStringLiteral("lineSpacing"), 1.3);
    thousandSpacing = read.character(QStringLiteral("thousandSpacing"), QChar(0x2009));
    // Fixed rather than read, so loading also resets a divisor that was changed after setDefaults.
    OperatorSpaceDivisor = 3.0;
    // Returns the caller's settings object to the group it was in before, so that its later reads
    // don't run under this one.
    settings.endGroup();
}

// Returns false, with the options untouched, when QSettings reports an access or format error. A
// file that does not exist is no error to QSettings: the result is then true and the fallbacks of
// loadSettings are applied.
bool WzQOptions::loadSettingsFile(const QString &path, const QString &group)
{
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    loadSettings(settings, group);
    return true;
}

// Returns a copy, so a caller can change its options without affecting later calls. The file is
// read at the first call, and edits made to it afterwards are not seen in the same run.
WzQOptions globalEquationOptions()
{
    static bool loaded = false;
    static WzQOptions options;
    if (!loaded) {
        // Set before the load, whose result is not used: after a failure the style 0 defaults from
        // construction stay in place and no later call tries the file again.
        loaded = true;
        options.loadSettingsFile(commonSettingsPath(), QStringLiteral("Global Equation Options"));
    }
    return options;
}
