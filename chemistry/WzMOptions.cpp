/*
 * Holds the typesetting options of chemical text and moves them between memory, a keyed archive,
 * the application settings and a binary stream. The level and size numbers are reached through one
 * table of keys and member pointers, which the copy, compare, default and storage code loops over;
 * the other fields are listed by hand in each of those places, so a new one has to be added to
 * each that should carry it. The stream has no field keys, so its writer and reader must keep the
 * same order and types.
 */
#include "WzMOptions.h"

#include "BoundedStreamReads.h"
#include "WzKeyedArchive.h"

#include <QDataStream>
#include <QSettings>
#include <QVariant>

namespace {

// Serves as the object's name, the tag that opens a streamed record and the core of its end
// marker; with another text, records already streamed would no longer be recognised.
const QString recordName = QStringLiteral("WzMOptions");
// Written into each record and also the lowest version the reader accepts: 2 is turned away, while
// 4 is read with the layout below.
constexpr quint8 streamVersion = 3;

// Settings keys; each is also the field's keyed-text key.
namespace Key {
const QString equilibriumArrow = QStringLiteral("EquilibriumArrow");
const QString arrowWidth = QStringLiteral("ArrowWidth");
const QString levelArrow = QStringLiteral("LevelArrow");
const QString levelSuper = QStringLiteral("LevelSuper");
const QString levelSub = QStringLiteral("LevelSub");
const QString levelPhase = QStringLiteral("LevelPhase");
const QString textArrow = QStringLiteral("TextArrow");
const QString textSuper = QStringLiteral("TextSuper");
const QString textSub = QStringLiteral("TextSub");
const QString textPhase = QStringLiteral("TextPhase");
const QString italicPhase = QStringLiteral("ItalicPhase");
const QString verticalSpacing = QStringLiteral("VerticalSpacing");
const QString connectTarget = QStringLiteral("connectTarget");
const QString font = QStringLiteral("Font");
const QString fontColor = QStringLiteral("FontColor");
const QString useStandardFont = QStringLiteral("useStandardFont");
const QString useStandardFontSize = QStringLiteral("useStandardFontSize");
} // namespace Key

QFont defaultFont()
{
    return QFont(QStringLiteral("Times New Roman"), 12);
}
QColor defaultFontColor()
{
    return QColor(QStringLiteral("black"));
}

// The level and size fields in the order that the keyed text and the stream both use.
struct DoubleField
{
    const QString *key;
    // A member pointer, so one table entry reaches the same field in whichever record a loop is
    // working on.
    double WzMOptions::*field;
};

// The stream stores these nine values by position alone. Swapping LevelSuper and LevelSub here,
// for example, would exchange the two values when an existing stream is read.
const DoubleField doubleFields[] = {
    {&Key::arrowWidth, &WzMOptions::ArrowWidth},
    {&Key::levelArrow, &WzMOptions::LevelArrow},
    {&Key::levelSuper, &WzMOptions::LevelSuper},
    {&Key::levelSub, &WzMOptions::LevelSub},
    {&Key::levelPhase, &WzMOptions::LevelPhase},
    {&Key::textArrow, &WzMOptions::TextArrow},
    {&Key::textSuper, &WzMOptions::TextSuper},
    {&Key::textSub, &WzMOptions::TextSub},
    {&Key::textPhase, &WzMOptions::TextPhase},
};

// Shared by setDefaults() and load(), so a missing setting gets the same value as a fresh record:
// 3.0 for ArrowWidth, 0.5 for the other fields of the table.
double defaultOf(double WzMOptions::*field)
{
    return field == &WzMOptions::ArrowWidth ? 3.0 : 0.5;
}

} // namespace

WzMOptions::WzMOptions()
{
    setName(recordName);
    setDefaults();
    // setDefaults() leaves the two standard-font flags alone, so they get their first values here,
    // and a later reset keeps whatever they hold.
    useStandardFont = false;
    useStandardFontSize = false;
}

WzMOptions::WzMOptions(const WzMOptions &other)
    : WzFileBase(other)
{
    setName(recordName);
    *this = other;
}

// Copies the option fields only; the WzFileBase part of the target, including its name, stays as
// it is.
WzMOptions &WzMOptions::operator=(const WzMOptions &other)
{
    if (this == &other)
        return *this;
    EquilibriumArrow = other.EquilibriumArrow;
    for (const DoubleField &d : doubleFields)
        this->*d.field = other.*d.field;
    ItalicPhase = other.ItalicPhase;
    VerticalSpacing = other.VerticalSpacing;
    useStandardFont = other.useStandardFont;
    useStandardFontSize = other.useStandardFontSize;
    connectTarget = other.connectTarget;
    Font = other.Font;
    FontColor = other.FontColor;
    return *this;
}

bool WzMOptions::operator==(const WzMOptions &other) const
{
    // The numbers are compared exactly, without tolerance. connectTarget takes no part, so records
    // that differ only there count as equal.
    for (const DoubleField &d : doubleFields) {
        if (this->*d.field != other.*d.field)
            return false;
    }
    return EquilibriumArrow == other.EquilibriumArrow && ItalicPhase == other.ItalicPhase
        && VerticalSpacing == other.VerticalSpacing && Font == other.Font
        && FontColor == other.FontColor && useStandardFont == other.useStandardFont
        && useStandardFontSize == other.useStandardFontSize;
}

void WzMOptions::setDefaults()
{
    EquilibriumArrow = defaultEquilibriumArrow;
    for (const DoubleField &d : doubleFields)
        this->*d.field = defaultOf(d.field);
    ItalicPhase = true;
    VerticalSpacing = 15;
    connectTarget = 0;
    Font = defaultFont();
    FontColor = defaultFontColor();
}

// The same calls serve whichever mode is passed, which keeps keys and order identical for each
// direction.
void WzMOptions::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    archive.exchangeInt(Key::equilibriumArrow, EquilibriumArrow, mode);
    for (const DoubleField &d : doubleFields)
        archive.exchangeDouble(*d.key, this->*d.field, mode);
    archive.exchangeBool(Key::italicPhase, ItalicPhase, mode);
    archive.exchangeInt(Key::verticalSpacing, VerticalSpacing, mode);
    archive.exchangeInt(Key::connectTarget, connectTarget, mode);
    archive.exchangeFont(Key::font, Font, mode);
    archive.exchangeColor(Key::fontColor, FontColor, mode);
    archive.exchangeBool(Key::useStandardFont, useStandardFont, mode);
    archive.exchangeBool(Key::useStandardFontSize, useStandardFontSize, mode);
}

// A missing key yields its default, not the value the record held before. A stored number that
// cannot be converted becomes 0, because the default covers only absent keys. connectTarget is not
// a setting and keeps its value.
void WzMOptions::load(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    EquilibriumArrow = settings.value(Key::equilibriumArrow, defaultEquilibriumArrow).toInt();
    for (const DoubleField &d : doubleFields)
        this->*d.field = settings.value(*d.key, defaultOf(d.field)).toDouble();
    ItalicPhase = settings.value(Key::italicPhase, true).toBool();
    VerticalSpacing = settings.value(Key::verticalSpacing, 15).toInt();
    Font = settings.value(Key::font, defaultFont()).value<QFont>();
    FontColor = settings.value(Key::fontColor, defaultFontColor()).value<QColor>();
    useStandardFont = settings.value(Key::useStandardFont, false).toBool();
    useStandardFontSize = settings.value(Key::useStandardFontSize, false).toBool();
    settings.endGroup();
}

void WzMOptions::save(const QString &group) const
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(Key::equilibriumArrow, EquilibriumArrow);
    for (const DoubleField &d : doubleFields)
        settings.setValue(*d.key, this->*d.field);
    settings.setValue(Key::italicPhase, ItalicPhase);
    settings.setValue(Key::verticalSpacing, VerticalSpacing);
    settings.setValue(Key::font, Font);
    settings.setValue(Key::fontColor, FontColor);
    settings.setValue(Key::useStandardFont, useStandardFont);
    settings.setValue(Key::useStandardFontSize, useStandardFontSize);
    settings.endGroup();
    // Writes the changes out now rather than leaving that to the destructor or event loop.
    settings.sync();
}

QString WzMOptions::defaultsGroup()
{
    return QStringLiteral("Default Equation Options");
}

QDataStream &operator<<(QDataStream &stream, const WzMOptions &options)
{
    // The name and version come first because the reader decides from them whether to go on.
    stream << recordName << qint8(streamVersion);
    // Integers are cast to 32 bits to fix their size in the stream, matching the qint32 locals of
    // the reader.
    stream << qint32(options.EquilibriumArrow);
    for (const DoubleField &d : doubleFields)
        stream << options.*d.field;
    stream << options.ItalicPhase << qint32(options.VerticalSpacing)
           << qint32(options.connectTarget);
    stream << options.Font << options.FontColor;
    stream << options.useStandardFont << options.useStandardFontSize;
    stream << QString(QLatin1Char('/') + recordName + QLatin1Char('/'));
    return stream;
}

// A foreign name or an older version leaves the options untouched without setting an error status,
// and what was read up to then stays consumed.
QDataStream &operator>>(QDataStream &stream, WzMOptions &options)
{
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != recordName)
        return stream;
    qint8 version = 0;
    stream >> version;
    // The cast undoes the signed byte of the writer, so versions from 128 up compare as large
    // numbers, not negative ones.
    if (stream.status() != QDataStream::Ok || quint8(version) < streamVersion)
        return stream;

    // Fields are read into a copy, so a stream that ends early leaves the record as it was.
    WzMOptions read(options);
    qint32 equilibriumArrow = 0;
    qint32 verticalSpacing = 0;
    qint32 connectTarget = 0;
    stream >> equilibriumArrow;
    for (const DoubleField &d : doubleFields)
        stream >> read.*d.field;
    stream >> read.ItalicPhase >> verticalSpacing >> connectTarget;
    // A font that names no family or has no usable size cannot be written again.
    readStreamedFont(stream, read.Font);
    readStreamedColor(stream, read.FontColor);
    stream >> read.useStandardFont >> read.useStandardFontSize;
    QString endMarker;
    // The marker is the last item, so reading it puts the stream just past the record, and the
    // status check after it covers all the reads above.
    stream >> endMarker;
    if (stream.status() != QDataStream::Ok)
        return stream;
    read.EquilibriumArrow = equilibriumArrow;
    read.VerticalSpacing = verticalSpacing;
    read.connectTarget = connectTarget;
    // The only write to the caller's record, reached after every field has been read.
    options = read;
    return stream;
}
