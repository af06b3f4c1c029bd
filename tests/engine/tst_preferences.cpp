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
        QCOMPARE(m_root->preferences().value("app", "lang", "none").toString(), QStringLiteral("none"));
        m_root->preferences().setValue("app", "lang", "ca");
        m_root->preferences().setValue("ui", "lang", "en");
        QCOMPARE(m_root->preferences().value("app", "lang").toString(), QStringLiteral("ca"));
        QCOMPARE(m_root->preferences().value("ui", "lang").toString(), QStringLiteral("en"));
        m_root->preferences().remove("app", "lang");
        QVERIFY(!m_root->preferences().value("app", "lang").isValid());
        QCOMPARE(m_root->preferences().value("ui", "lang").toString(), QStringLiteral("en"));
    }

    void aNewRootStartsWithAnEmptyStore()
    {
        m_root->preferences().setValue("app", "client", "C001");
        const TestRoot other;
        QVERIFY(!other.preferences().value("app", "client").isValid());
        QCOMPARE(m_root->preferences().value("app", "client").toString(), QStringLiteral("C001"));
    }

    void theDesktopIdIsStable()
    {
        const QString id = Device::desktopInfo(m_root->preferences()).deviceId;
        QVERIFY(!id.isEmpty());
        QCOMPARE(Device::desktopInfo(m_root->preferences()).deviceId, id);
    }

private:
    std::optional<TestRoot> m_root;
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
