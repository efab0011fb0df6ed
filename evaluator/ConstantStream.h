#pragma once

class QDataStream;
class WzConstant;
class WzConstantSet;

// The data-stream forms of named constants and constant sets. Writers write the newest form;
// readers take the version of the constant forms in the document being read: a document written
// now holds formVersion::current, and the older documents of the chemistry-text program give
// their own file version (3 or 4), whose forms are read with the legacy field readers. Below 3
// there is no form. The version is always the caller's: a process-wide document version means
// something else in each program, so it never chooses the form here.
//
// A reader that does not accept the version returns false and reads nothing; one that accepts it
// returns true. Fields change only when all of them were read: a stream that ends early leaves
// the record as it was, and the caller sees the stream's status.
namespace ConstantFormVersion {
inline constexpr int current = 5;
inline constexpr int legacy4 = 4;
inline constexpr int legacy3 = 3;
} // namespace ConstantFormVersion

bool writeConstant(const WzConstant &constant, QDataStream &stream);
void writeSetConstant(QDataStream &stream, const WzConstant &constant);
// Writes the set with its constants k and v and its variables, which the tag of the older set
// form does not carry.
bool writeConstantSet(const WzConstantSet &set, QDataStream &stream);

// The first of the current and the legacy readers that accepts the version.
bool loadConstant(WzConstant &constant, QDataStream &stream, int formVersion);
bool loadConstantSet(WzConstantSet &set, QDataStream &stream, int formVersion);

bool readConstant(WzConstant &constant, QDataStream &stream, int formVersion);
bool readConstantV4(WzConstant &constant, QDataStream &stream, int formVersion);
bool readConstantV3(WzConstant &constant, QDataStream &stream, int formVersion);
// A constant inside a set, in the form of the set's version; nothing for a version without one.
void readSetConstant(QDataStream &stream, WzConstant &constant, int formVersion);

bool readConstantSet(WzConstantSet &set, QDataStream &stream, int formVersion);
bool readConstantSetV4(WzConstantSet &set, QDataStream &stream, int formVersion);
bool readConstantSetV3(WzConstantSet &set, QDataStream &stream, int formVersion);
