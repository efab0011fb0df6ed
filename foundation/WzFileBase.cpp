/*
 * Turns a record into keyed text and back by running the subclass's exchange over a temporary
 * archive.
 */
#include "WzFileBase.h"

#include "WzKeyedArchive.h"

WzFileBase::~WzFileBase() = default;

QString WzFileBase::toKeyedText(WzKeyedArchive::Mode mode)
{
    WzKeyedArchive archive(m_name);
    exchange(archive, mode);
    return archive.toText(mode);
}

void WzFileBase::fromKeyedText(const QString &text)
{
    WzKeyedArchive archive(m_name);
    // Registering first hands the archive the current values, which fields missing from the text
    // keep.
    exchange(archive, WzKeyedArchive::Register);
    archive.parse(text, true);
    exchange(archive, WzKeyedArchive::Read);
}
