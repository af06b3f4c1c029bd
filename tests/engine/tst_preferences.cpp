#include "engine/platform/device_info.h"
#include "engine/platform/directories.h"
#include "engine/platform/preferences.h"
#include "test_root.h"

#include <QTemporaryDir>
#include <QtTest>

class TestPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }
    void cleanup() { m_root.reset(); }

    void valuesAreKeptByGroupAndKey()
    {
        QCOMPARE(Preferences::value("app", "lang", "none").toString(), QStringLiteral("none"));
        Preferences::setValue("app", "lang", "ca");
        Preferences::setValue("ui", "lang", "en");
        QCOMPARE(Preferences::value("app", "lang").toString(), QStringLiteral("ca"));
        QCOMPARE(Preferences::value("ui", "lang").toString(), QStringLiteral("en"));
        Preferences::remove("app", "lang");
        QVERIFY(!Preferences::value("app", "lang").isValid());
        QCOMPARE(Preferences::value("ui", "lang").toString(), QStringLiteral("en"));
    }

    void aNewRootStartsWithAnEmptyStore()
    {
        Preferences::setValue("app", "client", "C001");
        QTemporaryDir other;
        Directories::setRoot(other.path());
        QVERIFY(!Preferences::value("app", "client").isValid());
    }

    void theDesktopIdIsStable()
    {
        const QString id = Device::desktopInfo().deviceId;
        QVERIFY(!id.isEmpty());
        QCOMPARE(Device::desktopInfo().deviceId, id);
    }

private:
    std::optional<TestRoot> m_root;
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
