/*
 * Builds equation options from style defaults and moves them between the record, a keyed text and
 * a settings group. One table, returned by fields(), describes each stored field once: its keys,
 * its place in the record, its fallback and its range. exchange, loadSettings and
 * writeEquationOptionsSettings walk that table, and visitMember hands the field to an overload
 * chosen by its type. setDefaults fills the record beforehand, which matters because some fields
 * keep their current value when a key is missing. The program-wide options at the end are one such
 * record, loaded from the common settings file and held in a process cache.
 */
#include "WzQOptions.h"
#include "EquationOptionsSettings.h"
#include "EquationLogging.h"

#include "EvaluatorFunctionNames.h"
#include "Folders.h"
#include "WzKeyedArchive.h"
#include "WzLocaleInfo.h"
#include "WzProcessCache.h"

#include <QDebug>
#include <QPen>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

const QString recordName = QStringLiteral("WzQOptions");

// Shared by setCommonDefaults and SettingsReader::pen, so a fresh record and a settings group
// without a pen get the same line.
WzPen solidBlackPen()
{
    WzPen pen(Qt::SolidLine);
    pen.setWidthPoints(0.75);
    return pen;
}

QFont plainFont(const QString &family, int points)
{
    return QFont(family, points, QFont::Normal, false);
}

// Reads one settings group the way every maker program writes it: a missing key gives its
// default, a text that is not a number counts as 0 and numbers are clamped to their range.
// Colours, the font and the pen have one default each in the group: black, Times New Roman
// 12 pt and a solid black pen 0.75 pt wide.
class SettingsReader
{
public:
    // Keeps a reference, so the QSettings must outlive the reader, and the caller must already
    // have opened the group that the keys belong to.
    explicit SettingsReader(QSettings &settings)
        : m_settings(settings)
    {
    }

    // For TabWidth, with its range of 2 to 80, a stored 500 gives 80. A stored "abc" counts as 0
    // and is then raised to 2; it does not give the fallback. The fallback itself passes through
    // the same clamp.
    int integer(const QString &key, int fallback, int low, int high) const
    {
        // Read wide so that a number beyond int clamps instead of wrapping around.
        bool ok = false;
        const qlonglong number = m_settings.value(key, fallback).toLongLong(&ok);
        return int(std::clamp<qlonglong>(ok ? number : 0, low, high));
    }

    // Infinity and NaN count as 0 as well. This matters for the clamped form below, since
    // std::clamp would let a NaN through.
    double real(const QString &key, double fallback) const
    {
        bool ok = false;
        const double number = m_settings.value(key, fallback).toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0.0;
    }

    // With PowerRaise, fallback 0.6 and range 0 to 1, a missing key gives 0.6, a stored 1.7 gives
    // 1.0 and unreadable text gives 0.0.
    double real(const QString &key, double fallback, double low, double high) const
    {
        return std::clamp(real(key, fallback), low, high);
    }

    // An ini file hands back text, and QVariant turns an empty text, "0" and "false" into false
    // and other texts into true.
    bool flag(const QString &key, bool fallback) const
    {
        return m_settings.value(key, fallback).toBool();
    }

    QString text(const QString &key, const QString &fallback) const
    {
        return m_settings.value(key, fallback).toString();
    }

    QColor colour(const QString &key) const
    {
        return converted(key, QColor(QStringLiteral("black")));
    }

    QFont font(const QString &key) const
    {
        return converted(key, QFont(QStringLiteral("Times New Roman"), 12));
    }

    // The pen is looked up as a QPen because writeSetting stores it as one. The cast makes
    // converted work with that type instead of WzPen.
    QPen pen(const QString &key) const { return converted(key, QPen(solidBlackPen())); }

    // Takes the first UTF-16 unit of the stored text and ignores the rest. An empty text gives the
    // fallback, because front() needs at least one character.
    QChar character(const QString &key, QChar fallback) const
    {
        const QString stored = m_settings.value(key, QString(fallback)).toString();
        return stored.isEmpty() ? fallback : stored.front();
    }

private:
    // A QFont holds its size either in points or in pixels and reports -1 for the other, so one
    // positive size is enough.
    static bool usable(const QFont &font)
    {
        return !font.family().isEmpty() && (font.pointSizeF() > 0 || font.pixelSize() > 0);
    }
    static bool usable(const QColor &color) { return color.isValid(); }
    // A pen has no invalid state to test, but converted needs an overload for each type it is used
    // with.
    static bool usable(const QPen &) { return true; }

    // A stored value that does not make a usable value of the type (a damaged variant, a
    // colour name nobody knows) gives the default.
    template<typename T>
    T converted(const QString &key, const T &fallback) const
    {
        // Two checks are needed: canConvert looks at the type alone, so a text can pass as a
        // colour and still produce an invalid QColor, which usable then catches.
        const QVariant stored = m_settings.value(key, fallback);
        if (!stored.canConvert<T>())
            return fallback;
        const T value = stored.value<T>();
        return usable(value) ? value : fallback;
    }

    QSettings &m_settings;
};

// Fields that have no member pointer of their own: a letter flag (0 is a), and a part of one of
// the three table formats.
struct LetterFlag
{
    // A member pointer cannot point at one element of an array, so the element is named by its
    // index in WzQOptions::Letters.
    int index;
};

template<typename T>
struct TablePart
{
    // Two steps lead to the value: format picks table, grid or matrix in the record, and part
    // picks the field inside it.
    WzQTableFormat WzQOptions::*format;
    T WzQTableFormat::*part;
};

// Where a field lives in the record; its type is the type of its keyed entry and its setting.
using FieldMember = std::variant<int WzQOptions::*, bool WzQOptions::*, double WzQOptions::*,
    QString WzQOptions::*, QChar WzQOptions::*, QColor WzQOptions::*, QFont WzQOptions::*,
    WzPen WzQOptions::*, LetterFlag, TablePart<int>, TablePart<double>>;

// Calls visit with a reference to the field in the record (const when the record is).
template<typename Record, typename Visit>
void visitMember(Record &record, const FieldMember &member, Visit &&visit)
{
    // The lambda is instantiated for each alternative of FieldMember, and if constexpr keeps just
    // the branch that compiles for that path type. visit must therefore accept a reference to each
    // field type. A new kind of path needs its own branch, unless it is a plain member pointer.
    std::visit(
        [&](const auto &path) {
            using Path = std::decay_t<decltype(path)>;
            if constexpr (std::is_same_v<Path, LetterFlag>)
                visit(record.Letters[std::size_t(path.index)]);
            else if constexpr (std::is_member_object_pointer_v<Path>)
                visit(record.*path);
            else
                visit((record.*path.format).*path.part);
        },
        member);
}

struct Clamp
{
    // The bounds are doubles for whole-number fields too. Each int is exact in a double, so
    // readSetting can cast them back without loss.
    double low;
    double high;
};

// One field as the keyed text and the settings group see it.
struct Field
{
    // Key in the keyed text; empty when only the settings hold the field.
    QString key;
    // The alternative held here also selects the exchangeValue, readSetting and writeSetting
    // overloads, so changing a member's type in the record changes its stored form.
    FieldMember member;
    // Key in the settings group; empty when the settings never hold the field.
    QString settingsKey;
    // What loadSettings gives the field when its key is missing; invalid keeps the field's
    // value. A field without a settings key that has one is simply given it by loadSettings.
    // An int for a double field means the group stores whole numbers. Colours, the font and
    // the pen take the one default of their type (SettingsReader).
    QVariant fallback;
    // Applied when settings are read. Writing settings and exchanging the keyed text leave the
    // value as it is.
    std::optional<Clamp> clamp;
};

// Makes a field that has the same key in the keyed text and in the settings group.
Field shared(const QString &key, FieldMember member, QVariant fallback = {},
    std::optional<Clamp> clamp = std::nullopt)
{
    return {key, member, key, std::move(fallback), clamp};
}

// For fields whose two keys differ, such as Letters[0] in the keyed text and Letters_A in the
// settings.
Field renamed(const QString &key, const QString &settingsKey, FieldMember member, QVariant fallback,
    std::optional<Clamp> clamp = std::nullopt)
{
    return {key, member, settingsKey, std::move(fallback), clamp};
}

// given: the value loadSettings sets without reading a key; invalid leaves the field alone.
Field keyedOnly(const QString &key, FieldMember member, QVariant given = {})
{
    return {key, member, QString(), std::move(given), std::nullopt};
}

// The empty first key makes exchange skip the field, so it takes no place in the keyed text's
// order.
Field settingsOnly(const QString &settingsKey, FieldMember member, QVariant fallback = {})
{
    return {QString(), member, settingsKey, std::move(fallback), std::nullopt};
}

QString letterKey(int index)
{
    return QStringLiteral("Letters[%1]").arg(index);
}

// Adds seven fields for one format. With the prefix "table", top becomes "table.top" in the keyed
// text and "tableTop" in the settings.
void appendTableFormat(
    std::vector<Field> &fields, const QString &prefix, WzQTableFormat WzQOptions::*format)
{
    // member may point at an int or a double part, and T picks the matching TablePart. fallback is
    // an int in either case, so storesWholeNumbers holds and the settings keep these parts as
    // whole numbers.
    const auto part = [&](const char *name, const char *settingName, auto member, int fallback,
                          Clamp clamp) {
        using T = std::remove_reference_t<decltype(std::declval<WzQTableFormat &>().*member)>;
        fields.push_back(renamed(prefix + QLatin1Char('.') + QLatin1String(name),
            prefix + QLatin1String(settingName), TablePart<T> {format, member}, fallback, clamp));
    };
    part("top", "Top", &WzQTableFormat::top, 200, {0, 1000});
    part("bottom", "Bottom", &WzQTableFormat::bottom, 250, {0, 1000});
    part("left", "Left", &WzQTableFormat::left, 250, {0, 1000});
    part("right", "Right", &WzQTableFormat::right, 250, {0, 1000});
    part("align", "Align", &WzQTableFormat::align, 0, {0, 2});
    part("minHeight", "MinHeight", &WzQTableFormat::minHeight, 0, {0, 10000});
    part("minWidth", "MinWidth", &WzQTableFormat::minWidth, 0, {0, 10000});
}

// Kept out of appendTableFormat because these entries stand later in the order; adding them there
// would shift the entries that follow.
Field tableVAlign(const QString &prefix, WzQTableFormat WzQOptions::*format, int fallback)
{
    return renamed(prefix + QLatin1String(".valign"), prefix + QLatin1String("VAlign"),
        TablePart<int> {format, &WzQTableFormat::valign}, fallback, Clamp {0, 128});
}

// Every field of the keyed text and the settings group, in the keyed text's order: that order
// fixes the short keys of every compact text ever stored, so new fields go at the end and
// nothing moves. Each setting is read on its own, so loadSettings reads them in this order too;
// fields that only the settings hold sit beside their kin. The keyed text takes values as they
// are, the settings are clamped.
std::vector<Field> buildFields()
{
    using O = WzQOptions;
    // An invalid QVariant, which fallbackOf answers with the value the record already holds. For
    // these fields the result of loading depends on the style set before it.
    const QVariant current;
    const QString times = QStringLiteral("Times New Roman");
    std::vector<Field> fields = {
        shared("LowerCase", &O::LowerCase, current, Clamp {0, 2}),
        shared("DisplayVect", &O::DisplayVect, current, Clamp {0, 4}),
        shared("DoubleCaps", &O::DoubleCaps, current, Clamp {0, 3}),
        shared("TabWidth", &O::TabWidth, 80, Clamp {2, 80}),
        shared("VerticalSpacing", &O::VerticalSpacing, 1000, Clamp {0, 5000}),
        shared("RaiseDecimal", &O::RaiseDecimal, false),
        shared("DetectColumnVectors", &O::DetectColumnVectors, current),
        shared("FunctionsItalic", &O::FunctionsItalic, false),
        shared("FunctionsBold", &O::FunctionsBold, false),
        shared("VariablesItalic", &O::VariablesItalic, true),
        shared("VariablesBold", &O::VariablesBold, false),
        shared("GreekItalic", &O::GreekItalic, false),
        shared("GreekBold", &O::GreekBold, false),
    };
    // Index 0 pairs Letters[0] with Letters_A, index 1 pairs Letters[1] with Letters_B, and so on.
    // The loop follows the array's size, so changing that size would move the keyed entries behind
    // it.
    for (int i = 0; i < int(std::tuple_size_v<decltype(O::Letters)>); ++i) {
        fields.push_back(renamed(
            letterKey(i), QStringLiteral("Letters_") + QChar(u'A' + i), LetterFlag {i}, false));
    }
    // The fallbacks here are separate from the values in setCommonDefaults. Loading a group
    // without the keys turns UnitsBold from true to false and MatrixVerticalSpacing from 500 to
    // 10. Whether a number is written as 5 or 5.0 also matters for a double field, because an int
    // fallback makes the settings store whole numbers.
    fields.insert(fields.end(),
        {
            shared("Font", &O::Font),
            shared("UsePhiVariant", &O::UsePhiVariant, false),
            shared("UseSigmaVariant", &O::UseSigmaVariant, false),
            shared("UseThetaVariant", &O::UseThetaVariant, false),
            shared("UseUpsilonVariant", &O::UseUpsilonVariant, false),
            settingsOnly("UsePiVariant", &O::UsePiVariant, false),
            shared("PowerRaise", &O::PowerRaise, 0.6, Clamp {0.0, 1.0}),
            shared("FractionGap", &O::FractionGap, 1, Clamp {0, 5}),
            shared("SqrtGap", &O::SqrtGap, 6, Clamp {0, 10}),
            shared("SqrtThickness1", &O::SqrtThickness1, 30, Clamp {0, 150}),
            shared("SqrtThickness2", &O::SqrtThickness2, 90, Clamp {0, 300}),
            shared("MultiplyStyle", &O::MultiplyStyle, 0, Clamp {0, 2}),
            shared("FracLevelMax", &O::FracLevelMax, 4, Clamp {0, 10}),
            shared("PowerLevelMax", &O::PowerLevelMax, 2, Clamp {0, 10}),
            shared("FracLevelRatio", &O::FracLevelRatio, 0.3, Clamp {0.0, 1.0}),
            shared("PowerLevelRatio", &O::PowerLevelRatio, 0.3, Clamp {0.0, 1.0}),
            shared("VectorArrowSize", &O::VectorArrowSize, 5, Clamp {0, 50}),
            shared("GeneralPen", &O::GeneralPen),
            shared("IntegralStyle", &O::IntegralStyle, 0, Clamp {0, 1}),
            shared("UseDerarevivEntry", &O::UseDerarevivEntry, true),
            shared("UseIndicatedVectors", &O::UseIndicatedVectors, current),
            shared("UseAutomaticVectors", &O::UseAutomaticVectors, current),
            shared("UseOneFont", &O::UseOneFont, current),
            shared("UnitsBold", &O::UnitsBold, false),
            shared("UnitsItalic", &O::UnitsItalic, false),
            shared("QuoteBold", &O::QuoteBold, false),
            shared("QuoteItalic", &O::QuoteItalic, false),
            shared("UnitsFont", &O::UnitsFont, times),
            shared("QuoteFont", &O::QuoteFont, times),
            shared("FunctionFont", &O::FunctionFont, times),
            shared("VectorFont", &O::VectorFont, times),
            settingsOnly("FontColor", &O::FontColor),
            shared("GreekColor", &O::GreekColor),
            shared("VariableColor", &O::VariableColor),
            shared("FunctionColor", &O::FunctionColor),
            shared("UnitColor", &O::UnitColor),
            shared("QuoteColor", &O::QuoteColor),
            shared("VectorColor", &O::VectorColor),
            settingsOnly("redTicks", &O::redTicks, false),
            settingsOnly("ThickVinculum", &O::ThickVinculum, false),
            shared("UnitsList", &O::UnitsList, current),
            shared("MacroList", &O::MacroList, current),
            shared("ShrinkNonAlgebraicFractions", &O::ShrinkNonAlgebraicFractions, current),
            shared("ExpandSubtract", &O::ExpandSubtract, true),
            shared("NegativeNumberStyle", &O::NegativeNumberStyle, 0, Clamp {0, 2}),
            shared("MatrixVerticalSpacing", &O::MatrixVerticalSpacing, 10, Clamp {0, 150}),
            shared("MatrixHorizontalSpacing", &O::MatrixHorizontalSpacing, 500, Clamp {0, 1000}),
            shared("MatrixAlign", &O::MatrixAlign, 1, Clamp {0, 2}),
            renamed("UseWordFontDEP", "UseWordFont", &O::UseWordFontDEP, false),
            shared("BoxGap", &O::BoxGap, 5, Clamp {0, 8}),
            shared("PermCombStyle", &O::PermCombStyle, 2, Clamp {0, 2}),
            shared("UseWingdings", &O::UseWingdings, current),
            shared("VerticalAlignStyle", &O::VerticalAlignStyle, 0, Clamp {0, 1}),
            shared("WipeBackground", &O::WipeBackground, current),
            shared("AlignEquals", &O::AlignEquals, true),
            shared("ArrowHeadStyle", &O::ArrowHeadStyle, 0, Clamp {0, 1}),
            // The standard font is always on once the settings are read, whatever the older
            // Word-font flag says.
            keyedOnly("useStandardFont", &O::useStandardFont, true),
            shared("useStandardFontSize", &O::useStandardFontSize, false),
            shared("logicAnd", &O::logicAnd, QStringLiteral("8226")),
            shared("logicOr", &O::logicOr, QStringLiteral("8744")),
            shared("logicImplies", &O::logicImplies, QStringLiteral("8835")),
            shared("logicNot", &O::logicNot, QStringLiteral("126")),
            shared("logicQed", &O::logicQed, QStringLiteral("8756")),
            shared("logicIff", &O::logicIff, QStringLiteral("8801")),
            shared("logicNor", &O::logicNor, QStringLiteral("8711")),
            shared("forceEquationsToStandard", &O::forceEquationsToStandard, false),
            keyedOnly("lastContext", &O::lastContext),
            shared("lineSpacing", &O::lineSpacing, 1.3),
            shared("LowerCaseE", &O::LowerCaseE, current, Clamp {0, 2}),
            shared("LowerCaseV", &O::LowerCaseV, current, Clamp {0, 2}),
            shared("LowerCaseC", &O::LowerCaseC, current, Clamp {0, 2}),
            shared("LowerCaseM", &O::LowerCaseM, current, Clamp {0, 2}),
            shared("LowerCaseG", &O::LowerCaseG, current, Clamp {0, 2}),
            shared("DoubleCapsE", &O::DoubleCapsE, current, Clamp {0, 3}),
            shared("DoubleCapsV", &O::DoubleCapsV, current, Clamp {0, 3}),
            shared("DoubleCapsC", &O::DoubleCapsC, current, Clamp {0, 3}),
            shared("DoubleCapsM", &O::DoubleCapsM, current, Clamp {0, 3}),
            shared("DoubleCapsG", &O::DoubleCapsG, current, Clamp {0, 3}),
            keyedOnly("ShowSolutions", &O::ShowSolutions),
            keyedOnly("calculateBraces", &O::calculateBraces),
            keyedOnly("showOuterBraces", &O::showOuterBraces),
            shared("thousandSpacing", &O::thousandSpacing, QChar(0x2009)),
        });
    const QString table = QStringLiteral("table");
    const QString grid = QStringLiteral("grid");
    const QString matrix = QStringLiteral("matrix");
    // The order table, grid, matrix is part of the keyed order. The vertical alignments below run
    // matrix, grid, table, and that difference has to stay.
    appendTableFormat(fields, table, &O::table);
    appendTableFormat(fields, grid, &O::grid);
    appendTableFormat(fields, matrix, &O::matrix);
    // The vertical alignments came later than the rest of the table formats.
    fields.insert(fields.end(),
        {
            keyedOnly("lookforchem", &O::lookforchem),
            tableVAlign(matrix, &O::matrix, 32),
            tableVAlign(grid, &O::grid, 128),
            tableVAlign(table, &O::table, 32),
            shared("UseLaTexSymbols", &O::UseLaTexSymbols, true),
            // Recomputed rather than stored.
            Field {QString(), &O::OperatorSpaceDivisor, QString(), 3.0, std::nullopt},
        });
    return fields;
}

const std::vector<Field> &fields()
{
    // Built on the first call and constant afterwards. Initialisation of a local static is
    // thread-safe, and building it here avoids depending on the order in which globals of other
    // source files are set up.
    static const std::vector<Field> table = buildFields();
    return table;
}

// This overload and those below map a field's C++ type to the archive call for it, so the generic
// lambda in exchange can use one name. value is read or written according to mode, which is why it
// is a non-const reference.
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, int &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeInt(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, bool &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeBool(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, double &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeDouble(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, QString &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeString(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, QChar &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeChar(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, QColor &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeColor(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, QFont &value, WzKeyedArchive::Mode mode)
{
    archive.exchangeFont(key, value, mode);
}
void exchangeValue(
    WzKeyedArchive &archive, const QString &key, WzPen &value, WzKeyedArchive::Mode mode)
{
    archive.exchangePen(key, value, mode);
}

template<typename T>
T fallbackOf(const Field &field, const T &current)
{
    return field.fallback.isValid() ? field.fallback.value<T>() : current;
}

// The type of the fallback decides, not its value: 1 would mean whole numbers, 1.0 would not. A
// field without a fallback has an invalid QVariant, whose type is not Int, and so keeps its
// fraction.
bool storesWholeNumbers(const Field &field)
{
    return field.fallback.typeId() == QMetaType::Int;
}

void readSetting(const SettingsReader &read, const Field &field, int &value)
{
    // Without a clamp the full int range applies, so a larger stored number ends at INT_MAX or
    // INT_MIN.
    const Clamp clamp = field.clamp.value_or(Clamp {INT_MIN, INT_MAX});
    value = read.integer(
        field.settingsKey, fallbackOf(field, value), int(clamp.low), int(clamp.high));
}
void readSetting(const SettingsReader &read, const Field &field, double &value)
{
    if (storesWholeNumbers(field)) {
        // Goes through the int overload so that fallback and clamp work as for an int field. The 0
        // never serves as the fallback: this branch is reached only with a valid int fallback, and
        // fallbackOf prefers that.
        int whole = 0;
        readSetting(read, field, whole);
        value = whole;
    } else if (field.clamp) {
        value = read.real(
            field.settingsKey, fallbackOf(field, value), field.clamp->low, field.clamp->high);
    } else {
        value = read.real(field.settingsKey, fallbackOf(field, value));
    }
}
void readSetting(const SettingsReader &read, const Field &field, bool &value)
{
    value = read.flag(field.settingsKey, fallbackOf(field, value));
}
void readSetting(const SettingsReader &read, const Field &field, QString &value)
{
    value = read.text(field.settingsKey, fallbackOf(field, value));
}
void readSetting(const SettingsReader &read, const Field &field, QChar &value)
{
    value = read.character(field.settingsKey, fallbackOf(field, value));
}
// Colour, font and pen ignore field.fallback and the current value. A missing key replaces
// whatever the record holds with the reader's own default.
void readSetting(const SettingsReader &read, const Field &field, QColor &value)
{
    value = read.colour(field.settingsKey);
}
void readSetting(const SettingsReader &read, const Field &field, QFont &value)
{
    value = read.font(field.settingsKey);
}
void readSetting(const SettingsReader &read, const Field &field, WzPen &value)
{
    value = read.pen(field.settingsKey);
}

// Stores a value the way readSetting reads it back.
template<typename T>
void writeSetting(QSettings &settings, const Field &field, const T &value)
{
    // Serves the types without an overload below: int, bool, QString, QColor and QFont. QVariant
    // keeps their type, which the reader's conversions expect.
    settings.setValue(field.settingsKey, QVariant::fromValue(value));
}
// As a non-template, this overload is preferred for a double. A whole-number field is rounded, so
// 2.6 is stored as 3 and comes back as 3.
void writeSetting(QSettings &settings, const Field &field, double value)
{
    if (storesWholeNumbers(field))
        settings.setValue(field.settingsKey, qRound(value));
    else
        settings.setValue(field.settingsKey, value);
}
// Stored as a one-character text, since SettingsReader::character reads the entry through
// toString.
void writeSetting(QSettings &settings, const Field &field, QChar value)
{
    settings.setValue(field.settingsKey, QString(value));
}
// Reduced to a plain QPen, the type SettingsReader::pen asks for. Whatever WzPen holds beyond QPen
// is not stored.
void writeSetting(QSettings &settings, const Field &field, const WzPen &value)
{
    settings.setValue(field.settingsKey, QVariant::fromValue(QPen(value)));
}

} // namespace

WzQOptions::WzQOptions()
{
    ForceBold = false;
    ForceItalic = false;
    ForceColor = false;
    ForcedColor = QColor(Qt::blue);
    // setDefaults does not touch this field or the three after it. They get their start values
    // here, and a later setDefaults on the same record leaves them as they are.
    VectorArrowSize = 5;
    UsePiVariant = false;
    useStandardFontSize = false;
    forceEquationsToStandard = false;
    setDefaults(0);
    setName(recordName);
}

WzQOptions::WzQOptions(int style)
    : WzQOptions()
{
    // Style 0 has already been applied by the delegated constructor. That is needed because style
    // 7 leaves several fields alone, such as NumberSetList, TickList and LowerCaseE, which then
    // keep the values of style 0.
    if (style != 0)
        setDefaults(style);
}

WzQOptions::~WzQOptions() = default;

void WzQOptions::setFont(const QFont &font, const QColor &color)
{
    Font = font;
    FontColor = color;
}

QFont WzQOptions::font() const
{
    return Font;
}

// Expects a font sized in points: 12 pt with a factor of 1.5 becomes 18 pt. The colour is reset to
// black on the way, and ScaleFactor is not changed.
void WzQOptions::scaleFont(double factor)
{
    QFont scaled = font();
    scaled.setPointSizeF(scaled.pointSizeF() * factor);
    setFont(scaled, QColor(Qt::black));
}

// True only when the compared fields match and AlwaysReparse is off in both. setCommonDefaults
// turns that flag on, so freshly built options do not match even themselves until it is cleared.
// ScaleFactor is compared exactly, without a tolerance.
bool WzQOptions::sameLayout(const WzQOptions &a, const WzQOptions &b)
{
    return a.ScaleFactor == b.ScaleFactor && a.Font == b.Font
        && a.VerticalSpacing == b.VerticalSpacing && a.DetectColumnVectors == b.DetectColumnVectors
        && a.AlignEquals == b.AlignEquals && a.AlwaysReparse == b.AlwaysReparse && !a.AlwaysReparse;
}

// Joins names and symbol codes into one comma list of pairs. With the settings fallbacks it starts
// "_and,8226,_or,8744". A comma inside one of the logic fields would shift the pairs after it.
QString WzQOptions::logicSymbolList() const
{
    return QStringLiteral("_and,") + logicAnd + QStringLiteral(",_or,") + logicOr
        + QStringLiteral(",_imp,") + logicImplies + QStringLiteral(",_not,") + logicNot
        + QStringLiteral(",_qed,") + logicQed + QStringLiteral(",_iff,") + logicIff
        + QStringLiteral(",_nor,") + logicNor;
}

void WzQOptions::setDefaults(int style)
{
    StyleNumber = style;
    thousandSpacing = QChar(0x2009);
    OperatorSpaceDivisor = 3.0;
    // The common values must come before the style's, because style 7 overrides some of them:
    // UseBracketPairPass, UseDegreeMark, UseTabMarks, ShrinkNonAlgebraicFractions and Font.
    setCommonDefaults();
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
    // The three formats share their margins and differ only in valign, set after the loop. These
    // are the values of a fresh record; loading settings without the keys gives align 0 and a
    // matrix valign of 32 instead.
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
    // While this is on, sameLayout answers false for any pair of options.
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

// Styles 0 and 7 have values of their own. Another number changes nothing here, so lists and
// switches keep what the record held before, which after construction is style 0.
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
        // An entry is a pair: the typed form, then a number, as in ">=" with 8805. Add or remove
        // both halves together, or the pairs after them slip. Spaces count as well, since a few
        // typed forms end in one.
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
        // Unlike the symbol lists, this holds single names without a second half, as UnitsList
        // does.
        FunctionList = QStringLiteral(
            "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log,"
            "abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,acosec,acot,arcsec,arccosec,arccot,"
            "round,round1,round2,round3,fix1,fix2,fix3");
        InverseFunctionList = QStringLiteral("sin-1,cos-1,tan-1");
        // Pairs of a typed text and its replacement. Within each letter the longer runs stand
        // first, so a search from the front meets "xxxxxx" before "xx"; keep that order when
        // adding entries.
        ShortcutList = QStringLiteral("xxxxxx,x6,yyyyyy,y6,xxxxx,x5,yyyyy,y5,xxxx,x4,yyyy,y4,xxx,"
                                      "x3,yyy,y3,ang,197,xx,x2,yy,y2");
        ModifierList = QStringLiteral("''','',',::,:,^^,_");
        LargeOperatorList = QStringLiteral("sigma,sum,product,@");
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
        // Without a source FunctionList is left alone. For options built with WzQOptions(7) it
        // then holds the names of style 0, set by the delegated constructor.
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
        // Replaces the Times New Roman 12 pt that setCommonDefaults has just set.
        Font = plainFont(QStringLiteral("Arial"), 10);
    }
}

void WzQOptions::setLocaleAndLetterDefaults()
{
    const WzLocaleInfo locale;
    // The decimal point and list separator have no entry in the field table, so neither the keyed
    // text nor the settings carry them. They are taken from WzLocaleInfo each time setDefaults
    // runs.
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

// One loop serves both directions, so reading and writing cannot drift apart in order or keys.
// Values read here are not clamped.
void WzQOptions::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    for (const Field &field : fields()) {
        // Fields held by the settings alone, such as FontColor and redTicks, and the recomputed
        // OperatorSpaceDivisor have no key here.
        if (field.key.isEmpty())
            continue;
        visitMember(*this, field.member,
            [&](auto &value) { exchangeValue(archive, field.key, value, mode); });
    }
    // Nothing read after the font changes it, so the font is recorded once everything is read.
    if (WzKeyedArchive::isReading(mode))
        recordStandardFont();
}

// What other parts of the program find as the current standard equation font is the main font
// of the equation options read last.
void WzQOptions::recordStandardFont() const
{
    // The default constructor opens the application's own settings, not the file that loadSettings
    // works on. Each read of a keyed text therefore also writes to that store.
    QSettings settings;
    settings.beginGroup(QStringLiteral("StandardFonts"));
    settings.setValue(QStringLiteral("currentStandardEqnFont"), Font);
    qCDebug(wzEquation).noquote().nospace()
        << QStringLiteral("Setting manageentries currentStandardEqnFont to ") << Font.family()
        << ' ' << Font.pointSizeF();
    settings.endGroup();
    // Flushed straight away so that another process can see the new font.
    settings.sync();
}

// Overwrites the record field by field and relies on setDefaults having run, since fields without
// a stored value may keep what they hold. The standard font is not recorded here, unlike in
// exchange.
void WzQOptions::loadSettings(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    const SettingsReader read(settings);
    for (const Field &field : fields()) {
        // Three cases: a settings key is read; a field without one but with a fallback is set to
        // it, so useStandardFont becomes true and OperatorSpaceDivisor 3.0; a field with neither,
        // such as lastContext, stays as it was.
        visitMember(*this, field.member, [&](auto &value) {
            if (!field.settingsKey.isEmpty())
                readSetting(read, field, value);
            else if (field.fallback.isValid())
                value = field.fallback.value<std::decay_t<decltype(value)>>();
        });
    }
    settings.endGroup();
}

// Counterpart of loadSettings, writing with the same keys. It does not call sync, so the file is
// updated when QSettings next writes its changes, at the latest when that object is destroyed.
void writeEquationOptionsSettings(
    const WzQOptions &options, QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    for (const Field &field : fields()) {
        // Skips keyed-only fields such as ShowSolutions and useStandardFont, which loadSettings
        // would not read back.
        if (field.settingsKey.isEmpty())
            continue;
        visitMember(options, field.member,
            [&](const auto &value) { writeSetting(settings, field, value); });
    }
    settings.endGroup();
}

bool WzQOptions::loadSettingsFile(const QString &path, const QString &group)
{
    QSettings settings(path, QSettings::IniFormat);
    // A file that does not exist is no error for QSettings, so the call goes on, applies the
    // fallbacks and returns true. An unreadable or malformed file returns false and leaves the
    // record untouched.
    if (settings.status() != QSettings::NoError)
        return false;
    loadSettings(settings, group);
    return true;
}

namespace {

WzProcessCache<WzQOptions> &globalOptionsCache()
{
    // The loader ignores the result of loadSettingsFile: if the file cannot be read, the options
    // stay at the style 0 defaults they were built with.
    static WzProcessCache<WzQOptions> cache([] {
        WzQOptions options;
        options.loadSettingsFile(commonSettingsPath(), QStringLiteral("Global Equation Options"));
        return options;
    });
    return cache;
}

} // namespace

// Returns a copy, so changing it does not affect the program-wide options until it is passed to
// setGlobalEquationOptions.
WzQOptions globalEquationOptions()
{
    return globalOptionsCache().value();
}

// Hands the options to the cache alone. Putting them into a settings group takes a separate call
// to writeEquationOptionsSettings.
void setGlobalEquationOptions(const WzQOptions &options)
{
    globalOptionsCache().set(options);
}
