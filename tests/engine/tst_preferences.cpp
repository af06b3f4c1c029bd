/*
 * Checks the preferences store through a TestRoot that init() makes and cleanup() drops, so no
 * test sees values set by another. Values are written and read by group and key, and one test also
 * looks at the modification time of the file behind them. The last test asks for the device id
 * twice through the same store.
 */
#include "engine/platform/device_info.h"
#include "engine/platform/directories.h"
#include "engine/platform/preferences.h"
#include "test_root.h"

#include <QFile>
#include <QFileInfo>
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
        // A key that was never set gives back the default passed in.
        QCOMPARE(m_root->preferences().value("app", "lang", "none").toString(), QStringLiteral("none"));
        m_root->preferences().setValue("app", "lang", "ca");
        m_root->preferences().setValue("ui", "lang", "en");
        QCOMPARE(m_root->preferences().value("app", "lang").toString(), QStringLiteral("ca"));
        QCOMPARE(m_root->preferences().value("ui", "lang").toString(), QStringLiteral("en"));
        m_root->preferences().remove("app", "lang");
        QVERIFY(!m_root->preferences().value("app", "lang").isValid());
        // The same key in another group survives the removal.
        QCOMPARE(m_root->preferences().value("ui", "lang").toString(), QStringLiteral("en"));
    }

    // A value the store already holds leaves the file untouched; any other value, an empty one
    // among them, still replaces what is there.
    void onlyAChangedValueIsWritten()
    {
        const Preferences preferences = m_root->preferences();
        preferences.setValue("app", "lang", "ca");
        const QString store = m_root->directories().filePath(Directories::Base::Documents, "preferences.ini");
        // Set back an hour, so that any write shows in the file's time.
        const QDateTime past = QFileInfo(store).lastModified().addSecs(-3600);
        QFile file(store);
        // Opened for reading alone, since setFileTime() needs an open file and its content must
        // stay as it is.
        QVERIFY(file.open(QIODevice::ReadOnly) && file.setFileTime(past, QFileDevice::FileModificationTime));
        file.close();
        preferences.setValue("app", "lang", "ca");
        QCOMPARE(QFileInfo(store).lastModified(), past);
        preferences.setValue("app", "lang", "");
        // Were the empty text taken for a missing value, the default "none" would come back here.
        QCOMPARE(preferences.value("app", "lang", "none").toString(), QString());
        QVERIFY(QFileInfo(store).lastModified() > past);
        preferences.setValue("app", "lang", "es");
        QCOMPARE(preferences.value("app", "lang").toString(), QStringLiteral("es"));
    }

    void aNewRootStartsWithAnEmptyStore()
    {
        m_root->preferences().setValue("app", "client", "C001");
        // Made while the first root is still in use, so the two stores must be separate; the last
        // check shows that the first one kept its value.
        const TestRoot other;
        QVERIFY(!other.preferences().value("app", "client").isValid());
        QCOMPARE(m_root->preferences().value("app", "client").toString(), QStringLiteral("C001"));
    }

    void theDesktopIdIsStable()
    {
        const QString id = Device::desktopInfo(m_root->preferences()).deviceId;
        QVERIFY(!id.isEmpty());
        // An id made afresh on each call would differ here.
        QCOMPARE(Device::desktopInfo(m_root->preferences()).deviceId, id);
    }

private:
    std::optional<TestRoot> m_root;
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
