// ctest-label: net
// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
// The whole app used at random on the demo back office, one seeded run of events per row (see
// random_use.h for what is checked and how a failure replays).

#include "random_use.h"

class TestRandomUse : public QObject
{
    Q_OBJECT

private slots:
    void randomUse_data() { RandomUse::addSeeds({1, 2, 3, 4, 5, 6, 7, 8, 14, 52}); }

    void randomUse()
    {
        QFETCH(quint32, seed);
        RandomUse::runSeed(seed);
    }
};

QTEST_MAIN(TestRandomUse)
#include "tst_random_use.moc"
