/*
 * Holds one constant's texts and flags, copies them between constants and passes them through an
 * archive. The owner is a plain back pointer that copies share and that is not deleted here.
 */
#include "WzConstant.h"

#include "WzKeyedArchive.h"

namespace {

const QString recordName = QStringLiteral("WzConstant");

} // namespace

WzConstant::WzConstant(const QString &label, const QString &value, WzConstantSet *owner)
    : value(value)
    , savedValue(value)
    , owner(owner)
    , label(label)
{
    setName(recordName);
}

WzConstant::WzConstant(const WzConstant &other)
    : QObject()
    , WzFileBase()
    , value(other.value)
    , delta(other.delta)
    , replace(other.replace)
    , active(other.active)
    , owner(other.owner)
    , label(other.label)
{
    // The base classes are constructed afresh rather than copied, so the record name has to be set
    // again.
    setName(recordName);
}

WzConstant::~WzConstant() = default;

void WzConstant::copyFrom(const WzConstant &other)
{
    delta = other.delta;
    value = other.value;
    replace = other.replace;
    active = other.active;
    owner = other.owner;
}

void WzConstant::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    // The owner is not stored, so reading leaves the pointer the constant already has.
    archive.exchangeString(QStringLiteral("_delta"), delta, mode);
    archive.exchangeString(QStringLiteral("_value"), value, mode);
    archive.exchangeString(QStringLiteral("_savedval"), savedValue, mode);
    archive.exchangeBool(QStringLiteral("_replace"), replace, mode);
    archive.exchangeBool(QStringLiteral("_active"), active, mode);
    archive.exchangeString(QStringLiteral("_label"), label, mode);
}
