/*
 * Moves constants and constant sets between memory and a QDataStream, in the current tagged form
 * and in two older binary forms. Writers put a tag before the fields, and the order of the fields
 * in the stream is the format itself, so each reading chain must match its writing chain. Readers
 * collect values in plain field structs and copy them to the live objects only once the stream
 * status is known to be good. The load functions offer the stream to one reader after another, and
 * the form version alone decides which of them reads.
 */
#include "ConstantStream.h"

#include "LegacyStream.h"
#include "NumberText.h"
#include "StreamVersionScope.h"
#include "WzConstant.h"
#include "WzConstantSet.h"
#include "WzVariable.h"

#include <QDataStream>
#include <QString>

#include <array>

namespace {

const QString constantTag = QStringLiteral("WzConstant2");
// This text is also the beginning of the current tag and of the set tags, so constant tags are
// compared whole, never by prefix.
const QString olderConstantTag = QStringLiteral("WzConstant");
// Every tag that starts with this reads as a set; older programs wrote more than one.
const QString setTag = QStringLiteral("WzConstantSet");
// The set form that also holds k, v and the variables. Older readers take it for a set tag too
// and read the part they know.
const QString fullSetTag = QStringLiteral("WzConstantSet3");
// Indexes 0 to 4 stand before the set's own fields in the stream; the full form puts the remaining
// constants after those fields.
constexpr int storedConstants = 5;

// A detached copy of one constant. Readers fill it from the live constant first, so a field that a
// form does not carry, such as the label in version 4, keeps its present value when the copy is
// written back.
struct ConstantFields
{
    QString delta;
    QString value;
    QString savedValue;
    bool replace = true;
    bool active = false;
    QString label;

    void readFrom(const WzConstant &constant)
    {
        delta = constant.delta;
        value = constant.value;
        savedValue = constant.savedValue;
        replace = constant.replace;
        active = constant.active;
        label = constant.label;
    }

    void writeTo(WzConstant &constant) const
    {
        constant.delta = delta;
        constant.value = value;
        constant.savedValue = savedValue;
        constant.replace = replace;
        constant.active = active;
        constant.label = label;
    }
};

// Starts from defaults and not from the live variable: either all five fields are read, or the
// stream has failed and the copy is dropped.
struct VariableFields
{
    QString value;
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    bool descending = false;
};

// The declared types decide how many bytes each read takes, so changing one would shift everything
// read after it.
struct SetFields
{
    qint32 currentAnimateInc = 0;
    bool currentAnimateReverse = false;
    double FamilyFactor = 0.0;
    qint32 AnimateSpeed = 0;
    qint32 NumberOfSteps = 0;
    bool Reverse = false;
    bool GradeCurves = false;
    qint32 DrawFamilyConstant = 0;
    QString currentlyAnimated;
};

// QDataStream keeps its first error until it is reset, so one check after a run of reads covers
// them all.
bool isOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

void writeConstantFields(QDataStream &stream, const WzConstant &constant)
{
    StreamVersionScope version(stream, storedStreamVersion);
    stream << constantTag << constant.delta << constant.value << constant.savedValue
           << constant.replace << constant.active << constant.label;
}

// Reads a constant of the current or the older tagged form into `fields`; false when the tag
// names neither (the tag is then all that was read).
bool readConstantFields(QDataStream &stream, ConstantFields &fields)
{
    StreamVersionScope version(stream, storedStreamVersion);
    QString tag;
    stream >> tag;
    if (tag == constantTag) {
        stream >> fields.delta >> fields.value >> fields.savedValue >> fields.replace
            >> fields.active >> fields.label;
        // True means only that the tag was known. A stream that ended among the fields shows it in
        // its status, which callers must check as well.
        return true;
    }
    // The older form holds its three numbers as doubles, the current one as text; converting them
    // here lets callers deal with one form.
    if (tag == olderConstantTag) {
        double delta = 0.0;
        double value = 0.0;
        double savedValue = 0.0;
        stream >> delta >> value >> savedValue >> fields.replace >> fields.active >> fields.label;
        fields.delta = numberToText(delta, -1);
        fields.value = numberToText(value, -1);
        fields.savedValue = numberToText(savedValue, -1);
        return true;
    }
    return false;
}

// Only delta and value are taken. The two raw values before them are read just to move past them,
// and the other fields keep what the struct already held.
void readLegacy4ConstantFields(QDataStream &stream, ConstantFields &fields)
{
    quint64 skipped = 0;
    readLegacyRaw8(stream, skipped);
    readLegacyRaw8(stream, skipped);
    readLegacyString(stream, fields.delta);
    readLegacyString(stream, fields.value);
}

// Moves past one version 3 constant and keeps nothing. Every read has to stay although its result
// is unused, or the next constant would be read from the wrong place.
void skipLegacy3Constant(QDataStream &stream)
{
    quint32 number = 0;
    bool flag = false;
    readLegacyUInt32(stream, number);
    readLegacyBool(stream, flag);
    readLegacyBool(stream, flag);
    for (int i = 0; i < 5; ++i) {
        QString text;
        quint64 raw = 0;
        readLegacyString(stream, text);
        readLegacyRaw8(stream, raw);
        readLegacyBool(stream, flag);
    }
}

// A constant inside a set in the form of the version; false when the constant's tag named no
// form, and for a version without constants.
bool readSetConstantFields(QDataStream &stream, ConstantFields &fields, int formVersion)
{
    // A version above the current one is read in the current form too.
    if (formVersion >= ConstantFormVersion::current)
        return readConstantFields(stream, fields);
    if (formVersion == ConstantFormVersion::legacy4) {
        readLegacy4ConstantFields(stream, fields);
        return true;
    }
    if (formVersion == ConstantFormVersion::legacy3)
        skipLegacy3Constant(stream);
    // Version 3 ends here as well: its bytes are consumed, but false tells the caller that there
    // is nothing to write back.
    return false;
}

// Opens no version scope of its own and relies on the one writeConstantSet holds.
void writeVariable(QDataStream &stream, const WzVariable &variable)
{
    stream << variable.value << variable.minimum << variable.maximum << variable.step
           << variable.descending;
}

void readVariable(QDataStream &stream, VariableFields &fields)
{
    stream >> fields.value >> fields.minimum >> fields.maximum >> fields.step >> fields.descending;
}

// The five stored constants of a legacy set, read in the version's constant form.
bool readLegacySet(WzConstantSet &set, QDataStream &stream, int formVersion)
{
    std::array<ConstantFields, storedConstants> constants;
    std::array<bool, storedConstants> filled {};
    for (int i = 0; i < storedConstants; ++i) {
        constants[i].readFrom(*set.constants[i]);
        filled[i] = readSetConstantFields(stream, constants[i], formVersion);
    }
    // The answer is true even after a failed read, because the version was accepted; false would
    // send the load function on to another reader with a stream that has already moved.
    if (!isOk(stream))
        return true;
    // In version 3 no entry is filled, so the set stays as it was and the stream has merely passed
    // its five constants.
    for (int i = 0; i < storedConstants; ++i) {
        if (filled[i])
            constants[i].writeTo(*set.constants[i]);
    }
    return true;
}

} // namespace

bool writeConstant(const WzConstant &constant, QDataStream &stream)
{
    writeConstantFields(stream, constant);
    return true;
}

void writeSetConstant(QDataStream &stream, const WzConstant &constant)
{
    writeConstantFields(stream, constant);
}

bool writeConstantSet(const WzConstantSet &set, QDataStream &stream)
{
    StreamVersionScope version(stream, storedStreamVersion);
    stream << fullSetTag;
    for (int i = 0; i < storedConstants; ++i)
        writeSetConstant(stream, *set.constants[i]);
    stream << set.currentAnimateInc << set.currentAnimateReverse << set.FamilyFactor
           << set.AnimateSpeed << set.NumberOfSteps << set.Reverse << set.GradeCurves
           << set.DrawFamilyConstant << set._currentlyAnimated;
    // These follow the set's own fields instead of joining the first five constants, so a reader
    // of the shorter form finds every field where it expects it and stops before the additions.
    for (int i = storedConstants; i < WzConstantSet::constantCount; ++i)
        writeSetConstant(stream, *set.constants[i]);
    // readConstantSet takes exactly variableCount variables, with no count in the stream to guide
    // it.
    for (const WzVariable *variable : set.variables)
        writeVariable(stream, *variable);
    return true;
}

bool readConstant(WzConstant &constant, QDataStream &stream, int formVersion)
{
    // The version is tested before anything is read, so a refused stream is still at its start for
    // the next reader.
    if (formVersion < ConstantFormVersion::current)
        return false;
    ConstantFields fields;
    fields.readFrom(constant);
    // An unknown tag or a failed stream leaves the constant alone, yet the result below is still
    // true, since the stream has moved and no other reader may try it.
    if (readConstantFields(stream, fields) && isOk(stream))
        fields.writeTo(constant);
    return true;
}

bool readConstantV4(WzConstant &constant, QDataStream &stream, int formVersion)
{
    if (formVersion != ConstantFormVersion::legacy4)
        return false;
    ConstantFields fields;
    fields.readFrom(constant);
    readLegacy4ConstantFields(stream, fields);
    if (isOk(stream))
        fields.writeTo(constant);
    return true;
}

// The constant has no parameter name because nothing from this form is stored; true means that the
// stream was moved past it.
bool readConstantV3(WzConstant &, QDataStream &stream, int formVersion)
{
    if (formVersion != ConstantFormVersion::legacy3)
        return false;
    skipLegacy3Constant(stream);
    return true;
}

void readSetConstant(QDataStream &stream, WzConstant &constant, int formVersion)
{
    ConstantFields fields;
    fields.readFrom(constant);
    if (readSetConstantFields(stream, fields, formVersion) && isOk(stream))
        fields.writeTo(constant);
}

// Evaluation stops at the first reader that accepts, so at most one of them moves the stream. With
// version 2, all three refuse and the result is false.
bool loadConstant(WzConstant &constant, QDataStream &stream, int formVersion)
{
    return readConstant(constant, stream, formVersion)
        || readConstantV4(constant, stream, formVersion)
        || readConstantV3(constant, stream, formVersion);
}

bool readConstantSet(WzConstantSet &set, QDataStream &stream, int formVersion)
{
    if (formVersion < ConstantFormVersion::current)
        return false;
    StreamVersionScope version(stream, storedStreamVersion);
    QString tag;
    stream >> tag;
    // With any other tag the set is unchanged and only the tag has been consumed.
    if (!tag.startsWith(setTag))
        return true;

    std::array<ConstantFields, WzConstantSet::constantCount> constants;
    // All false at first, so with a shorter form the constants after the first five count as
    // unread and are not written back.
    std::array<bool, WzConstantSet::constantCount> filled {};
    for (int i = 0; i < storedConstants; ++i) {
        constants[i].readFrom(*set.constants[i]);
        filled[i] = readConstantFields(stream, constants[i]);
    }
    SetFields fields;
    stream >> fields.currentAnimateInc >> fields.currentAnimateReverse >> fields.FamilyFactor
        >> fields.AnimateSpeed >> fields.NumberOfSteps >> fields.Reverse >> fields.GradeCurves
        >> fields.DrawFamilyConstant >> fields.currentlyAnimated;

    // Only this exact tag announces the further constants and the variables. After any other set
    // tag, what follows the set's fields belongs to whoever reads the stream next.
    const bool full = tag == fullSetTag;
    std::array<VariableFields, WzConstantSet::variableCount> variables;
    if (full) {
        for (int i = storedConstants; i < WzConstantSet::constantCount; ++i) {
            constants[i].readFrom(*set.constants[i]);
            filled[i] = readConstantFields(stream, constants[i]);
        }
        for (VariableFields &variable : variables)
            readVariable(stream, variable);
    }
    // The last exit before the set changes; up to here everything went into local copies.
    if (!isOk(stream))
        return true;

    for (int i = 0; i < WzConstantSet::constantCount; ++i) {
        if (filled[i])
            constants[i].writeTo(*set.constants[i]);
    }
    set.currentAnimateInc = fields.currentAnimateInc;
    set.currentAnimateReverse = fields.currentAnimateReverse;
    set.FamilyFactor = fields.FamilyFactor;
    set.AnimateSpeed = fields.AnimateSpeed;
    set.NumberOfSteps = fields.NumberOfSteps;
    set.Reverse = fields.Reverse;
    set.GradeCurves = fields.GradeCurves;
    set.DrawFamilyConstant = fields.DrawFamilyConstant;
    set._currentlyAnimated = fields.currentlyAnimated;
    // Without this test a shorter form would overwrite the live variables with the defaults of the
    // unread copies.
    if (full) {
        for (int i = 0; i < WzConstantSet::variableCount; ++i) {
            WzVariable &variable = *set.variables[i];
            variable.value = variables[i].value;
            variable.minimum = variables[i].minimum;
            variable.maximum = variables[i].maximum;
            variable.step = variables[i].step;
            variable.descending = variables[i].descending;
        }
    }
    return true;
}

bool readConstantSetV4(WzConstantSet &set, QDataStream &stream, int formVersion)
{
    if (formVersion != ConstantFormVersion::legacy4)
        return false;
    return readLegacySet(set, stream, formVersion);
}

bool readConstantSetV3(WzConstantSet &set, QDataStream &stream, int formVersion)
{
    if (formVersion != ConstantFormVersion::legacy3)
        return false;
    return readLegacySet(set, stream, formVersion);
}

// As in loadConstant, one reader at most touches the stream, and a version below 3 gives false
// with nothing read.
bool loadConstantSet(WzConstantSet &set, QDataStream &stream, int formVersion)
{
    return readConstantSet(set, stream, formVersion) || readConstantSetV4(set, stream, formVersion)
        || readConstantSetV3(set, stream, formVersion);
}
