/*
 * Moves the drawing options to and from keyed text, a binary stream record, the application
 * settings and an old read-only record. Two tables list the plain fields once with key, member and
 * default, and small helpers apply one table row at a time, so a field added to a table reaches
 * everything but the old record. The font and colour sit between the two tables in the records and
 * are handled by hand, as are the nested chemistry options. Both stream readers fill a copy and
 * assign it only after the whole record has been read.
 */
#include "WzLOptions.h"

#include "BoundedStreamReads.h"
#include "LegacyStream.h"
#include "RecordHeader.h"
#include "StreamRecordMarkers.h"
#include "StructureLogging.h"
#include "WzKeyedArchive.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <bit>
#include <variant>

namespace {

const QString recordName = QStringLiteral("WzLOptions");
const QString legacyRecordName = QStringLiteral("WzLqOptions");
// Records with a lower version are skipped, not converted, so raising this number makes readStream
// pass over the records written until now.
constexpr quint8 streamVersion = 2;
// How far an older record is searched for its end marker.
constexpr qint64 kSkipSearchBytes = 4 * 1024 * 1024;

const QString keyFont = QStringLiteral("Font");
const QString keyFontColor = QStringLiteral("FontColor");
// The chemistry options keep their font and colour under "Font" and "FontColor" as well; in a
// shared group the structure's own pair wins those keys and the chemistry pair is kept here.
const QString keyChemistryFont = QStringLiteral("ChemistryFont");
const QString keyChemistryFontColor = QStringLiteral("ChemistryFontColor");
const QString keyChemistryOptions = QStringLiteral("wzmOptions");

using Member = std::variant<bool WzLOptions::*, int WzLOptions::*, double WzLOptions::*>;

// One plain field: its key (settings and keyed text), member and default.
struct Field
{
    QString key;
    // The kind of member pointer held here selects the bool, int or double branch in the helpers
    // below.
    Member member;
    // Kept as a double for all three kinds and converted by setDefault: 1 becomes true for a bool,
    // 30 stays 30 for an int.
    double defaultValue;
    // A double that documents and keyed text keep as a whole number, as they always did.
    bool wholeInRecords = false;
};

// The fields before the font, in stream and keyed-text order.
const Field leadingFields[] = {
    {QStringLiteral("HideHydrogenBond"), &WzLOptions::HideHydrogenBond, 0},
    {QStringLiteral("StructuralBondLen"), &WzLOptions::StructuralBondLen, 30},
    {QStringLiteral("NonStructBondLen"), &WzLOptions::NonStructBondLen, 15},
    {QStringLiteral("BenzeneSize"), &WzLOptions::BenzeneSize, 50},
    {QStringLiteral("BenzeneRatio"), &WzLOptions::BenzeneRatio, 0.8},
    {QStringLiteral("BenzeneBondStyle"), &WzLOptions::BenzeneBondStyle, 1},
    {QStringLiteral("UseUnbondedPairs"), &WzLOptions::UseUnbondedPairs, 1},
    {QStringLiteral("ShowUnbondedPairs"), &WzLOptions::ShowUnbondedPairs, 1},
    {QStringLiteral("ShowChargeOption"), &WzLOptions::ShowChargeOption, 1},
    {QStringLiteral("CoordintateArrowStyle"), &WzLOptions::CoordintateArrowStyle, 0},
    {QStringLiteral("Spacing"), &WzLOptions::Spacing, 5},
    {QStringLiteral("UsePh"), &WzLOptions::UsePh, 1},
    {QStringLiteral("ShowAllElectrons"), &WzLOptions::ShowAllElectrons, 0},
    {QStringLiteral("ShowNothing"), &WzLOptions::ShowNothing, 0},
    {QStringLiteral("DotSize"), &WzLOptions::DotSize, 4},
    {QStringLiteral("LineWidth"), &WzLOptions::LineWidth, 1, true},
    {QStringLiteral("TextFrontNum"), &WzLOptions::TextFrontNum, 2.0},
    {QStringLiteral("AutoRing"), &WzLOptions::AutoRing, 1},
};

// The fields after the colour.
const Field trailingFields[] = {
    {QStringLiteral("ShowCoordinateBondArrow"), &WzLOptions::ShowCoordinateBondArrow, 0},
    {QStringLiteral("ShowCoordinateBondCharge"), &WzLOptions::ShowCoordinateBondCharge, 1},
};

// What a settings group without "BenzeneRatio" gives.
constexpr double kSettingsBenzeneRatio = 0.75;

// Visits the fields in table order but without the font and colour between them, so code that
// writes records loops over the two tables itself.
template<typename Visitor>
void forEachField(Visitor visit)
{
    for (const Field &field : leadingFields)
        visit(field);
    for (const Field &field : trailingFields)
        visit(field);
}

void setDefault(WzLOptions &options, const Field &field)
{
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(options.*member)>;
            options.*member = Value(field.defaultValue);
        },
        field.member);
}

void copyField(WzLOptions &to, const WzLOptions &from, const Field &field)
{
    std::visit([&](auto member) { to.*member = from.*member; }, field.member);
}

bool fieldEqual(const WzLOptions &a, const WzLOptions &b, const Field &field)
{
    // Doubles are compared exactly, so line widths of 1 and 1.2 count as different although a
    // record keeps 1 for both.
    return std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
}

// The whole number a record keeps for a fractional width: the nearest, never below zero.
int wholeRecordValue(double value)
{
    // lround takes halves away from zero: 1.5 gives 2, 1.4 gives 1, and -3 is raised to 0.
    return std::max(0, int(std::lround(value)));
}

void exchangeField(
    WzKeyedArchive &archive, WzLOptions &options, const Field &field, WzKeyedArchive::Mode mode)
{
    if (field.wholeInRecords) {
        double &member = options.*std::get<double WzLOptions::*>(field.member);
        // A local copy goes to the archive, so writing a width of 1.5 stores 2 and leaves the
        // member at 1.5.
        int whole = wholeRecordValue(member);
        archive.exchangeInt(field.key, whole, mode);
        if (WzKeyedArchive::isReading(mode))
            member = whole;
        return;
    }
    if (const auto *member = std::get_if<bool WzLOptions::*>(&field.member))
        archive.exchangeBool(field.key, options.**member, mode);
    else if (const auto *member = std::get_if<int WzLOptions::*>(&field.member))
        archive.exchangeInt(field.key, options.**member, mode);
    else
        archive.exchangeDouble(
            field.key, options.*std::get<double WzLOptions::*>(field.member), mode);
}

// Must mirror readField in type and width: a bool as such, an int as qint32, a double as
// QDataStream writes it.
void writeField(QDataStream &stream, const WzLOptions &options, const Field &field)
{
    if (field.wholeInRecords) {
        stream << qint32(wholeRecordValue(options.*std::get<double WzLOptions::*>(field.member)));
        return;
    }
    if (const auto *member = std::get_if<bool WzLOptions::*>(&field.member))
        stream << options.**member;
    else if (const auto *member = std::get_if<int WzLOptions::*>(&field.member))
        stream << qint32(options.**member);
    else
        stream << options.*std::get<double WzLOptions::*>(field.member);
}

void readField(QDataStream &stream, WzLOptions &options, const Field &field)
{
    if (field.wholeInRecords) {
        qint32 value = 0;
        stream >> value;
        options.*std::get<double WzLOptions::*>(field.member) = value;
        return;
    }
    if (const auto *member = std::get_if<bool WzLOptions::*>(&field.member)) {
        stream >> options.**member;
    } else if (const auto *member = std::get_if<int WzLOptions::*>(&field.member)) {
        qint32 value = 0;
        stream >> value;
        options.**member = value;
    } else {
        stream >> options.*std::get<double WzLOptions::*>(field.member);
    }
}

void loadField(const QSettings &settings, WzLOptions &options, const Field &field)
{
    // BenzeneRatio is the one field whose settings fallback, 0.75, differs from its default of
    // 0.8.
    const double fallback = field.member == Member(&WzLOptions::BenzeneRatio)
        ? kSettingsBenzeneRatio
        : field.defaultValue;
    // An invalid QVariant means the key is missing; only then is the fallback used, so a stored 0
    // or false is kept.
    const QVariant value = settings.value(field.key);
    if (const auto *member = std::get_if<bool WzLOptions::*>(&field.member))
        options.**member = value.isValid() ? value.toBool() : fallback != 0;
    else if (const auto *member = std::get_if<int WzLOptions::*>(&field.member))
        options.**member = value.isValid() ? value.toInt() : int(fallback);
    else
        options.*std::get<double WzLOptions::*>(field.member)
            = value.isValid() ? value.toDouble() : fallback;
}

void saveField(QSettings &settings, const WzLOptions &options, const Field &field)
{
    // No rounding here: settings keep a line width of 1.5 as it is, unlike the records.
    std::visit([&](auto member) { settings.setValue(field.key, options.*member); }, field.member);
}

// Moves the stream past the end marker of a record whose payload this version cannot read, so
// the records after it are read from their first byte. Without a marker in reach the stream is
// left where it was and marked as corrupt.
void skipPastEndMarker(QDataStream &stream, const QString &name)
{
    const qint64 start = stream.device() ? stream.device()->pos() : 0;
    if (!skipPastRecordEndMarker(stream, name, kSkipSearchBytes)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    qCDebug(wzStructure) << "WzLOptions: older record skipped," << stream.device()->pos() - start
                         << "bytes";
}

double legacyDouble(QDataStream &stream)
{
    quint64 raw = 0;
    readLegacyRaw8(stream, raw);
    // The eight bytes are the bit pattern of a double, not a number to convert: 0x3FF0000000000000
    // becomes 1.0.
    return std::bit_cast<double>(raw);
}

int legacyInt(QDataStream &stream)
{
    quint32 raw = 0;
    readLegacyUInt32(stream, raw);
    // The cast restores the sign: 0xFFFFFFFF is -1.
    return qint32(raw);
}

bool legacyBool(QDataStream &stream)
{
    bool value = false;
    readLegacyBool(stream, value);
    return value;
}

} // namespace

WzLOptions::WzLOptions()
{
    // The chemistry options aren't touched by setDefaults and start as their own constructor
    // leaves them.
    setDefaults();
}

WzLOptions::WzLOptions(const WzLOptions &other)
    : WzFileBase(other)
{
    setName(recordName);
    *this = other;
}

WzLOptions &WzLOptions::operator=(const WzLOptions &other)
{
    if (this == &other)
        return *this;
    // A field outside both tables must be copied by hand, as the next two are; operator== needs
    // the same addition.
    forEachField([&](const Field &field) { copyField(*this, other, field); });
    fontColor = other.fontColor;
    wzmOptions = other.wzmOptions;
    return *this;
}

bool WzLOptions::operator==(const WzLOptions &other) const
{
    bool equal = fontColor == other.fontColor && wzmOptions == other.wzmOptions;
    forEachField([&](const Field &field) { equal = equal && fieldEqual(*this, other, field); });
    return equal;
}

void WzLOptions::setDefaults()
{
    forEachField([&](const Field &field) { setDefault(*this, field); });
    // Starting from a fresh WzFontColor drops the old colour and other font traits such as bold,
    // which setting family and size alone would leave.
    fontColor = WzFontColor();
    fontColor.font.setFamily(QStringLiteral("Arial"));
    fontColor.font.setPointSize(14);
    setName(recordName);
}

void WzLOptions::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    for (const Field &field : leadingFields)
        exchangeField(archive, *this, field, mode);
    archive.exchangeFont(QStringLiteral("Font.font"), fontColor.font, mode);
    archive.exchangeColor(QStringLiteral("Font.color"), fontColor.color, mode);
    for (const Field &field : trailingFields)
        exchangeField(archive, *this, field, mode);

    if (WzKeyedArchive::isReading(mode)) {
        // Without the key the chemistry options stay as they were, instead of being handed an
        // empty text.
        if (archive.contains(keyChemistryOptions))
            wzmOptions.fromKeyedText(archive.valueText(keyChemistryOptions));
        return;
    }
    QString text = wzmOptions.toKeyedText(mode);
    archive.exchangeString(keyChemistryOptions, text, mode);
}

void WzLOptions::writeStream(QDataStream &stream) const
{
    stream << recordName << qint8(streamVersion);
    for (const Field &field : leadingFields)
        writeField(stream, *this, field);
    stream << fontColor.font << fontColor.color;
    for (const Field &field : trailingFields)
        writeField(stream, *this, field);
    stream << wzmOptions;
    // Read back last in readStream. A new value in the record goes before it, at the same place in
    // both methods and with a higher streamVersion.
    stream << recordEndMarker(recordName);
}

void WzLOptions::readStream(QDataStream &stream)
{
    qint8 version = 0;
    if (!readRecordHeader(stream, recordName, version))
        return;
    // Compared unsigned: a version byte of 200 arrives as the qint8 -56 and would otherwise count
    // as older than 2.
    if (quint8(version) < streamVersion) {
        skipPastEndMarker(stream, recordName);
        return;
    }

    // Read into a copy, so a short or damaged record leaves this one as it was.
    WzLOptions read(*this);
    // The stream's status stays set after the first failed read, so one check after the marker
    // covers every read before it.
    for (const Field &field : leadingFields)
        readField(stream, read, field);
    readStreamedFont(stream, read.fontColor.font);
    readStreamedColor(stream, read.fontColor.color);
    for (const Field &field : trailingFields)
        readField(stream, read, field);
    // The chemistry options change only when their whole record was read, so their end marker
    // is checked by the marker that follows them.
    stream >> read.wzmOptions;
    QString marker;
    stream >> marker;
    if (stream.status() != QDataStream::Ok)
        return;
    // The status alone can be Ok for a record whose values were read out of step; comparing the
    // marker can catch that.
    if (marker != recordEndMarker(recordName)) {
        qCDebug(wzStructure) << "WzLOptions: wrong end marker";
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    *this = read;
}

bool WzLOptions::readLegacyStream(QDataStream &stream)
{
    QString name;
    readLegacyString(stream, name);
    if (stream.status() != QDataStream::Ok || name != legacyRecordName)
        return false;
    quint16 version = 0;
    readLegacyUInt16(stream, version);
    // Taken as signed, so 0xFFFF counts as -1 and is refused along with 0.
    if (stream.status() != QDataStream::Ok || qint16(version) < 1)
        return false;

    // No font or colour is read from the old record, so both keep the values they have now.
    WzLOptions read(*this);
    WzMOptions &chemistry = read.wzmOptions;
    chemistry.EquilibriumArrow = legacyInt(stream);
    // The order of this list is the order of the nine doubles in the record.
    for (double *value : {&chemistry.ArrowWidth, &chemistry.LevelArrow, &chemistry.LevelSuper,
             &chemistry.LevelSub, &chemistry.LevelPhase, &chemistry.TextArrow, &chemistry.TextSuper,
             &chemistry.TextSub, &chemistry.TextPhase}) {
        *value = legacyDouble(stream);
    }
    read.TextFrontNum = legacyDouble(stream);
    chemistry.ItalicPhase = legacyBool(stream);
    read.HideHydrogenBond = legacyBool(stream);
    // The old format kept lengths and sizes in finer units.
    read.StructuralBondLen = legacyInt(stream) / 30;
    // Whole-number division drops the remainder: 300 and 310 both give 15.
    read.NonStructBondLen = legacyInt(stream) / 20;
    read.BenzeneSize = legacyInt(stream) / 20;
    read.BenzeneRatio = legacyDouble(stream);
    read.BenzeneBondStyle = legacyInt(stream);
    read.UseUnbondedPairs = legacyBool(stream);
    read.ShowUnbondedPairs = legacyBool(stream);
    read.ShowChargeOption = legacyInt(stream);
    read.CoordintateArrowStyle = legacyInt(stream);
    read.Spacing = legacyInt(stream) / 100;
    read.UsePh = legacyBool(stream);
    read.ShowAllElectrons = legacyBool(stream);
    read.ShowNothing = legacyBool(stream);
    read.DotSize = legacyInt(stream) / 20;
    // Divided as whole numbers before it becomes a double, so 30 gives 2.
    read.LineWidth = legacyInt(stream) / 15;
    read.AutoRing = legacyBool(stream);
    read.ShowCoordinateBondArrow = legacyBool(stream);
    read.ShowCoordinateBondCharge = legacyBool(stream);
    // One check covers all the reads above; on failure the copy is dropped.
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = read;
    return true;
}

void WzLOptions::loadSettings(const QString &group)
{
    // The chemistry options first: their "Font" and "FontColor" are the structure's own pair,
    // so their own pair is taken from the keys kept for it where a save left them.
    wzmOptions.load(group);
    QSettings settings;
    settings.beginGroup(group);
    forEachField([&](const Field &field) { loadField(settings, *this, field); });
    // This fallback is not the Arial 14 of setDefaults, so a group without a font gives a
    // different one than a new object has.
    fontColor.font
        = settings.value(keyFont, QFont(QStringLiteral("Times New Roman"), 12)).value<QFont>();
    fontColor.color = settings.value(keyFontColor, QColor(QStringLiteral("black"))).value<QColor>();
    // Tested with contains, so that a group without the kept key leaves the font that load gave.
    if (settings.contains(keyChemistryFont))
        wzmOptions.Font = settings.value(keyChemistryFont).value<QFont>();
    if (settings.contains(keyChemistryFontColor))
        wzmOptions.FontColor = settings.value(keyChemistryFontColor).value<QColor>();
    settings.endGroup();
}

void WzLOptions::saveSettings(const QString &group) const
{
    // Has to run first: both write "Font" and "FontColor", and the later write, the structure's
    // pair, is the one that must stay.
    wzmOptions.save(group);
    QSettings settings;
    settings.beginGroup(group);
    forEachField([&](const Field &field) { saveField(settings, *this, field); });
    settings.setValue(keyFont, fontColor.font);
    settings.setValue(keyFontColor, fontColor.color);
    settings.setValue(keyChemistryFont, wzmOptions.Font);
    settings.setValue(keyChemistryFontColor, wzmOptions.FontColor);
    settings.endGroup();
    // Writes the changes out at once, not when QSettings next does so by itself.
    settings.sync();
}

QDataStream &operator<<(QDataStream &stream, const WzLOptions &options)
{
    options.writeStream(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, WzLOptions &options)
{
    // readStream returns nothing, so a caller learns of a damaged record only from the stream's
    // status.
    options.readStream(stream);
    return stream;
}
