#include "WzProcessCache.h"

#include <QList>

namespace {

// Caches live in function-level statics, which are never destroyed before the program ends,
// so the list only grows.
QList<std::function<void()>> &reloads()
{
    static QList<std::function<void()>> list;
    return list;
}

} // namespace

void ProcessCacheDetail::registerReload(std::function<void()> reload)
{
    reloads().append(std::move(reload));
}

void reloadProcessCaches()
{
    for (const std::function<void()> &reload : reloads())
        reload();
}
