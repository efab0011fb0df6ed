/*
 * Checks a cache that computes its value on first use, keeps it, and computes again after a
 * reload. The two caches and their counters are shared by the tests and never reset, so each test
 * notes the counters first and checks the change from there. The counter is part of the computed
 * value, which shows both whether and how often a computation ran.
 */
#include "WzProcessCache.h"

#include <QTest>

namespace {

// Caches stay registered until the program ends, so they live in function statics like every
// cache of the framework.
int firstComputations = 0;
int secondComputations = 0;

// The nth computation gives 100 + n, while secondCache() starts from 200, so a result also shows
// which cache made it.
WzProcessCache<int> &firstCache()
{
    static WzProcessCache<int> cache([] { return 100 + ++firstComputations; });
    return cache;
}

WzProcessCache<int> &secondCache()
{
    static WzProcessCache<int> cache([] { return 200 + ++secondComputations; });
    return cache;
}

} // namespace

class TestWzProcessCache : public QObject
{
    Q_OBJECT
private slots:
    void computesOnceUntilReloaded();
    void setOverridesUntilReloaded();
    void reloadProcessCachesRecomputesEveryCache();
};

void TestWzProcessCache::computesOnceUntilReloaded()
{
    const int before = firstComputations;
    const int value = firstCache().value();
    QCOMPARE(firstCache().value(), value);
    QCOMPARE(firstComputations, before + 1);

    firstCache().reload();
    // reload() just drops the value; the computation waits for the next value() call.
    QCOMPARE(firstComputations, before + 1);
    QCOMPARE(firstCache().value(), value + 1);
    QCOMPARE(firstComputations, before + 2);
}

void TestWzProcessCache::setOverridesUntilReloaded()
{
    const int before = firstComputations;
    firstCache().set(7);
    QCOMPARE(firstCache().value(), 7);
    QCOMPARE(firstCache().value(), 7);
    // A value set by hand is served without running the computation at all.
    QCOMPARE(firstComputations, before);

    firstCache().reload();
    QCOMPARE(firstCache().value(), 100 + before + 1);
}

void TestWzProcessCache::reloadProcessCachesRecomputesEveryCache()
{
    // These calls also make sure both caches exist before the joint reload, and the values 1 and 2
    // can never come from a computation.
    firstCache().set(1);
    secondCache().set(2);
    const int firstBefore = firstComputations;
    const int secondBefore = secondComputations;
    reloadProcessCaches();
    QCOMPARE(firstCache().value(), 100 + firstBefore + 1);
    QCOMPARE(secondCache().value(), 200 + secondBefore + 1);
}

QTEST_GUILESS_MAIN(TestWzProcessCache)
#include "tst_wzprocesscache.moc"
