#include "engine/core/stage.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/video_player.h"

#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtTest>

// The video player refuses a missing file at once and reports a file it cannot play once,
// after play() has returned. (Whether a real video plays depends on the machine's codecs, so
// no test here needs one.)
class TestVideoPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMissingFileIsRefusedAtOnce()
    {
        TestEngine engine;
        VideoPlayer player(engine.stage(), {0, 45, 320, 435});
        int failures = 0;
        player.setFailureHandler([&](const QString &) { ++failures; });
        QVERIFY(!player.play(QStringLiteral("/nonexistent/clip.mp4")));
        QVERIFY(player.errorText().contains(QStringLiteral("clip.mp4")));
        QCOMPARE(failures, 0);
    }

    void aFileThatIsNoVideoFailsOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("clip.mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
        file.close();

        TestEngine engine;
        VideoPlayer player(engine.stage(), {0, 45, 320, 435});
        int failures = 0;
        player.setFailureHandler([&](const QString &) { ++failures; });
        auto *media = player.findChild<QMediaPlayer *>();
        QVERIFY(media);
        QSignalSpy errors(media, &QMediaPlayer::errorOccurred);
        if (player.play(path)) {
            QCOMPARE(failures, 0); // never from inside play()
            QVERIFY(QTest::qWaitFor([&] { return failures > 0; }, 20000));
            // The backend tells the one cause both ways: an error and an invalid medium.
            QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() && media->mediaStatus() == QMediaPlayer::InvalidMedia, 20000);
        }
        QVERIFY(player.hasFailed());
        QVERIFY(failures <= 1);
    }
};

QTEST_MAIN(TestVideoPlayer)
#include "tst_video_player.moc"
