// ctest-label: net
#include "modules/scene_names.h"
#include "sync/scene_file_transfer.h"

#include "app/edition_settings.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_engine.h"
#include "sync/edition_ftp.h"

#include "ftp_fixture.h"
#include "sync_test_support.h"

#include <QtTest>

using namespace SyncTestSupport;
using namespace std::chrono_literals;

namespace {

// Runs SceneFileTransfer against an FTP server on loopback and checks what the addressed scene is
// told. For each data row, init() builds a sandbox, a server, an engine with a receiving scene
// loaded as signIn, and the transfer object on top of them. A test then calls getFile() or
// putFile(), and the scene's callbacks append the results to this record, which belongs to the
// test class and so outlives the scene. Results are read right after the call, so a transfer is
// expected to have ended when it returns.
struct Heard
{
    QList<FileTransferResult> downloads;
    QList<FileTransferResult> uploads;
};

// A scene that notes what it hears of its transfers.
class ReceivingScene
    : public Scene
    , public FileTransferReceiver
{
public:
    explicit ReceivingScene(Heard &heard)
        : m_heard(heard)
    {
    }
    void downloadCompleted(const FileTransferResult &result) override { m_heard.downloads << result; }
    void uploadCompleted(const FileTransferResult &result) override { m_heard.uploads << result; }

private:
    // Refers to the test's own record, since the engine creates and owns the scene and the test
    // never holds it.
    Heard &m_heard;
};

} // namespace

class TestSceneFileTransfer : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_sandbox;
    // Optional, like its neighbours, so that init() can build a new one for each row and cleanup()
    // can choose the order in which they go.
    std::optional<FtpFixture> m_ftp;
    // The same object as m_ownedEngine, which owns it; this pointer keeps the test engine's type
    // at hand for advance().
    TestEngine *m_engine = nullptr;
    std::unique_ptr<Engine> m_ownedEngine;
    std::optional<SceneFileTransfer> m_transfer;
    Heard m_heard;
    // Read through a callback when a transfer asks, so a test may change it after init().
    bool m_network = true;
    // Counts how often the busy indicator was told to hide.
    int m_hidden = 0;

private slots:
    void init()
    {
        m_sandbox.emplace();
        m_ftp.emplace();
        QVERIFY2(m_ftp->start(), qPrintable(m_ftp->errorString()));
        // QtTest runs all rows on one object, so what an earlier row left behind has to be cleared
        // by hand.
        m_heard = {};
        m_network = true;
        m_hidden = 0;
        m_engine = new TestEngine(m_sandbox->directories());
        m_ownedEngine.reset(m_engine);
        // The factory must be registered before gotoScene() can build the scene from it.
        m_engine->scenes().registerScene(SceneNames::signIn,
                                         [this] { return std::make_unique<ReceivingScene>(m_heard); });
        // Leaves signIn as the loaded scene; home is never loaded, which nothingHappens() uses.
        QVERIFY(m_engine->scenes().gotoScene(SceneNames::signIn));
        EditionSettings settings;
        useServer(settings, *m_ftp);
        // The settings are captured by value because the callback is used after init() has
        // returned. They are filled from the running server, so start() has to come first.
        m_transfer.emplace(SceneFileTransfer::Services{*m_engine,
                                                       [settings] {
                                                           FtpOptions options;
                                                           options.timeout = 5s;
                                                           return editionFtpConnection(settings, options);
                                                       },
                                                       [this] { return m_network; }, [this] { ++m_hidden; }});
    }
    void cleanup()
    {
        // The transfer goes before the engine it refers to, and the engine with its scene before
        // the server and the folders. The record the scene writes to is a plain member and is
        // still there.
        m_transfer.reset();
        m_ownedEngine.reset();
        m_ftp.reset();
        m_sandbox.reset();
    }

    void download_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("the file is there") << true;
        QTest::newRow("the file is missing") << false;
    }
    void download()
    {
        QFETCH(bool, onServer);
        if (onServer)
            QVERIFY(m_ftp->writeFile(QStringLiteral("Pellamo/users/C1/C1.dll"), "digest"));
        const QString caches = m_sandbox->directories().path(Directories::Base::Caches);
        // Folder and file name are passed apart; the bare name is what comes back as localfile.
        m_transfer->getFile(QStringLiteral("C1.dll"), caches, QStringLiteral("Pellamo/users/C1/C1.dll"),
                            TransferStart::Run, SceneNames::signIn, QStringLiteral("validacio"));

        QCOMPARE(m_heard.downloads.size(), 1);
        const FileTransferResult &heard = m_heard.downloads.first();
        // The scene hears of a missing file too, exactly once, with a failed status.
        QCOMPARE(heard.status.ok(), onServer);
        // Even the failed download brings no text to show while the network is up;
        // withoutNetwork() has the opposite case.
        QCOMPARE(heard.msg, QString());
        QCOMPARE(heard.localfile, QStringLiteral("C1.dll"));
        QCOMPARE(heard.remotefile, std::optional<QString>(QStringLiteral("Pellamo/users/C1/C1.dll")));
        QCOMPARE(heard.tipo, std::optional<QString>(QStringLiteral("validacio")));
        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("C1.dll"))),
                 onServer ? QByteArray("digest") : QByteArray());
    }

    void upload()
    {
        const QString local = cachesFile(m_sandbox->directories(), QStringLiteral("Tmp/C1.dll"));
        QVERIFY(writeFile(local, "new digest"));
        // An empty file is enough to give the server a docs folder that can take the upload.
        QVERIFY(m_ftp->writeFile(QStringLiteral("Pellamo/docs/.keep"), {}));
        m_transfer->putFile(local, QStringLiteral("Pellamo/docs/C1.dll"), TransferStart::Run, SceneNames::signIn,
                            QStringLiteral("canvipassword1"));

        QCOMPARE(m_heard.uploads.size(), 1);
        QVERIFY(m_heard.uploads.first().status);
        // The kind given to putFile() comes back unchanged, so a scene can tell its transfers
        // apart.
        QCOMPARE(m_heard.uploads.first().tipo, std::optional<QString>(QStringLiteral("canvipassword1")));
        QCOMPARE(m_ftp->readFile(QStringLiteral("Pellamo/docs/C1.dll")), QByteArray("new digest"));
    }

    // Without network the scene hears it at once, with the text to show and no kind, and the
    // busy indicator goes a moment later.
    void withoutNetwork()
    {
        m_network = false;
        m_transfer->getFile(QStringLiteral("C1.dll"), m_sandbox->directories().path(Directories::Base::Caches),
                            QStringLiteral("Pellamo/users/C1/C1.dll"), TransferStart::Run, SceneNames::signIn,
                            QStringLiteral("validacio"));
        QCOMPARE(m_heard.downloads.size(), 1);
        const FileTransferResult &heard = m_heard.downloads.first();
        QVERIFY(!heard.status);
        QCOMPARE(heard.status.failure().kind, Failure::Kind::Network);
        QVERIFY(!heard.msg.isEmpty());
        QCOMPARE(heard.localfile, QStringLiteral("C1.dll"));
        // The remote name and the kind stay unset here, whereas a download that was really tried
        // reports both, even when it fails.
        QVERIFY(!heard.remotefile);
        QVERIFY(!heard.tipo);
        QCOMPARE(m_hidden, 0);
        // Hiding is delayed on the engine's clock: the count is 0 right after the call and 1 once
        // 200 ms have been played.
        m_engine->advance(200);
        QCOMPARE(m_hidden, 1);
    }

    void nothingHappens_data()
    {
        QTest::addColumn<TransferStart>("start");
        QTest::addColumn<QString>("scene");
        // Each row has a single reason to stop: here the scene is loaded but the flag is off, in
        // the next the flag is on but the scene is not loaded.
        QTest::newRow("start flag off") << TransferStart::Skip << SceneNames::signIn;
        QTest::newRow("scene not loaded") << TransferStart::Run << SceneNames::home;
    }
    void nothingHappens()
    {
        QFETCH(TransferStart, start);
        QFETCH(QString, scene);
        // With the network off, a call that got past the first checks would be heard at once and
        // would hide the indicator later. Silence therefore shows that it stopped before that.
        m_network = false;
        QVERIFY(m_ftp->writeFile(QStringLiteral("Pellamo/ver.dll"), "1.0"));
        m_transfer->getFile(QStringLiteral("ver.dll"), m_sandbox->directories().path(Directories::Base::Caches),
                            QStringLiteral("Pellamo/ver.dll"), start, scene, QStringLiteral("x"));
        m_transfer->putFile(cachesFile(m_sandbox->directories(), QStringLiteral("ver.dll")),
                            QStringLiteral("Pellamo/docs/ver.dll"), start, scene, QStringLiteral("x"));
        // Longer than the 200 ms after which withoutNetwork() sees the indicator hidden, so a late
        // call would be counted.
        m_engine->advance(300);
        QVERIFY(m_heard.downloads.isEmpty());
        QVERIFY(m_heard.uploads.isEmpty());
        QCOMPARE(m_hidden, 0);
        QVERIFY(!QFile::exists(cachesFile(m_sandbox->directories(), QStringLiteral("ver.dll"))));
    }
};

QTEST_MAIN(TestSceneFileTransfer)
#include "tst_scene_file_transfer.moc"
