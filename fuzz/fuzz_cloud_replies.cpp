// Replies of the web service as any server, proxy or damaged connection may deliver them: the
// bytes are read as UTF-8 and given to the list-page, record and options readers. Traps when a
// reader gives what the protocol cannot carry: a record with data longer than six pieces, a
// record from text that does not begin with its owner, or a list page whose tokens and ids do
// not add up to the items of the reply.
#include "CloudReplies.h"
#include "WzGraphicDatabaseCloud.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const CloudListPage page = parseCloudListPage(text);
    const qsizetype items = text.count(QLatin1Char(',')) + 1;
    if (page.hasIds != (items >= 3) || (page.hasIds && page.ids.size() + 2 != items))
        __builtin_trap();

    const WzGraphicsDatabaseRecord record = WzGraphicDatabaseCloud::parseRecord(text);
    if (record.data.size() > WzGraphicDatabaseCloud::maximumDataLength)
        __builtin_trap();
    if (!record.owner.isEmpty() && !text.contains(QLatin1String("owner:")))
        __builtin_trap();

    const CloudOptionsReply options = parseCloudOptionsReply(text);
    if (options.syncTime != 0 && !text.contains(QLatin1String("synctime:")))
        __builtin_trap();
    return 0;
}
