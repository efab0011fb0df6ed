/*
 * Splits a semicolon-separated line into a record and compares its version with a given one.
 */
#include "WzVersionRecord.h"

#include "IntegerMaths.h"
#include "NumberText.h"

#include <QStringList>

namespace {

// A field that is no number gives -1, which is neither a product code nor a newer version.
int numberField(const QString &text)
{
    return IntegerMaths::truncatedToInt(textToNumber(text, true), -1);
}

} // namespace

bool WzVersionRecord::parse(const QString &line)
{
    *this = WzVersionRecord();
    const QStringList fields = line.split(QLatin1Char(';'));
    // The tag must match exactly, in capitals. Fields beyond the eighth are ignored.
    if (fields.size() < 8 || fields.at(0) != QLatin1String("VER"))
        return false;
    product = numberField(fields.at(1));
    text1 = fields.at(2);
    major = numberField(fields.at(3));
    minor = numberField(fields.at(4));
    patch = numberField(fields.at(5));
    text2 = fields.at(6);
    text3 = fields.at(7);
    return true;
}

bool WzVersionRecord::isNewer(int forProduct, int thanMajor, int thanMinor, int thanPatch) const
{
    if (product != forProduct || major < 0 || minor < 0 || patch < 0)
        return false;
    // The first part that differs decides: 2.1.0 is newer than 2.0.9 because 1 > 0, and the patch
    // is not looked at. Equal versions reach the last comparison and give false.
    if (major != thanMajor)
        return major > thanMajor;
    if (minor != thanMinor)
        return minor > thanMinor;
    return patch > thanPatch;
}
