#pragma once

#include <functional>
#include <optional>
#include <utility>

// Forgets every process-wide cached value, so that each is computed again at its next use.
// Tests call it after changing the settings files or the fonts a value was derived from.
void reloadProcessCaches();

namespace ProcessCacheDetail {
void registerReload(std::function<void()> reload);
}

// A value computed once per process on first use (settings read at start, a font probe) and
// kept. Tests set it to each of its states, or reload it, instead of depending on the machine.
// Only the GUI thread uses these, like the rest of the framework.
template<typename T>
class WzProcessCache
{
public:
    explicit WzProcessCache(std::function<T()> compute)
        : m_compute(std::move(compute))
    {
        ProcessCacheDetail::registerReload([this] { m_value.reset(); });
    }
    WzProcessCache(const WzProcessCache &) = delete;
    WzProcessCache &operator=(const WzProcessCache &) = delete;

    const T &value()
    {
        if (!m_value)
            m_value = m_compute();
        return *m_value;
    }

    // Replaces the value until the next reload.
    void set(T value) { m_value = std::move(value); }

    // Computes the value again at its next use.
    void reload() { m_value.reset(); }

private:
    std::function<T()> m_compute;
    std::optional<T> m_value;
};
