#include "engine/platform/device_info.h"
#include "engine/platform/directories.h"
#include "engine/platform/preferences.h"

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
        Directories::setRoot(m_root->path());
    }
    void cleanup()
    {
        Directories::reset();
        Device::reset();
    }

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

    void deviceFactsCanBeSetAndTheDesktopIdIsStable()
    {
        const QString id = Device::desktopInfo().deviceId;
        QVERIFY(!id.isEmpty());
        QCOMPARE(Device::desktopInfo().deviceId, id);

        DeviceInfo phone;
        phone.platform = QStringLiteral("android");
        phone.model = QStringLiteral("Pixel 7");
        phone.pixelSize = QSize(1080, 2400);
        phone.isSimulator = true;
        Device::setInfo(phone);
        QCOMPARE(Device::info().model, QStringLiteral("Pixel 7"));
        QCOMPARE(Device::info().pixelSize, QSize(1080, 2400));
        Device::reset();
        QCOMPARE(Device::info().deviceId, id);
    }

private:
    std::optional<QTemporaryDir> m_root;
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
