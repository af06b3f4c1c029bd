// ctest-label: net
// An article's media folder brought in step with the image server's: what is fetched, what is
// deleted, and that a missing or broken "content.txt" leaves the device folder as it was.
#include "sync/media_sync.h"

#include "http_fixture.h"
#include "jpeg_bytes.h"
#include "test_root.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

// In seconds since the epoch. The list lines below spell out the same number, so both have to
// change together.
constexpr qint64 listed = 1700000000;

// Writes a file and any folders missing above it. Without a modified time the file keeps the
// moment of writing, which is far newer than the dates in the lists.
void writeFile(const QString &path, const QByteArray &bytes, std::optional<qint64> modified = std::nullopt)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed check leaves only this helper; the test that called it goes on but is marked as
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.flush(); // a later flush would set the time to now
    if (modified)
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(*modified), QFileDevice::FileModificationTime));
}

// Sorted by name, so results compare directly with a literal list. Subfolders are left out, and a
// folder that does not exist gives an empty list.
QStringList names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The image server of one test: "TrestalIMG/<folder>/" of a served folder, and the device's
// copy of that folder.
struct MediaServer
{
    // Starts without fixed routes, so replies come from the files under served. Tests that need a
    // certain status or a delay set routes before they start a synchronisation.
    explicit MediaServer(const QString &folder = QStringLiteral("A1"))
        : folderName(folder)
    {
        QVERIFY2(http.start({}, served.path()), qPrintable(http.errorString()));
    }

    QString serverPath(const QString &name) const
    {
        return served.path() + QStringLiteral("/TrestalIMG/") + folderName + u'/' + name;
    }
    // Without a name this is the folder itself, with no slash at its end.
    QString devicePath(const QString &name = {}) const
    {
        return root.directories().path(Directories::Base::Temporary) + QStringLiteral("/Images/") + folderName
            + (name.isEmpty() ? QString() : u'/' + name);
    }
    // Const because it changes files on disk and no member.
    void serve(const QString &name, const QByteArray &bytes = "file") const { writeFile(serverPath(name), bytes); }
    void list(const QByteArray &lines) const { serve(QStringLiteral("content.txt"), lines); }

    // Runs one synchronisation to its end; the outcome, or none when it never ended.
    std::optional<MediaSync::Outcome> sync() const
    {
        // The QPointer turns null if the object is deleted, and it is null at once when start
        // refuses the folder or the address.
        const QPointer<MediaSync> started =
            MediaSync::start(root.directories(), http.url(QStringLiteral("/")).toString(), folderName);
        if (!started)
            return std::nullopt;
        // Connected before control returns to the event loop, where the network replies arrive, so
        // the signal cannot slip past.
        QSignalSpy finished(started.data(), &MediaSync::finished);
        if (!finished.wait(30000))
            return std::nullopt;
        return finished.first().first().value<MediaSync::Outcome>();
    }
    // What the server was asked for, without the folder part: "/TrestalIMG/A1/photo.jpg" splits at
    // its slashes into an empty field, TrestalIMG, A1 and photo.jpg, which is field 3. Sorted,
    // because parallel downloads come in no fixed order.
    QStringList requested() const
    {
        QStringList paths;
        for (const RecordedHttpRequest &request : http.requests())
            paths.append(request.path.section(u'/', 3));
        paths.sort();
        return paths;
    }

    TestRoot root;
    QTemporaryDir served;
    // Declared after served, so the server is destroyed before the folder it reads from.
    HttpFixture http;
    QString folderName;
};

} // namespace

class TestMediaSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The list's date against the device file's modification time, to the second.
    void fetchesMissingAndOlderFiles_data()
    {
        QTest::addColumn<qint64>("localModified");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("same second: kept") << listed << false;
        // 1699999999 against a listed 1700000000: a single second decides, so times must not be
        // rounded more coarsely.
        QTest::newRow("one second older: fetched") << listed - 1 << true;
        QTest::newRow("newer: kept") << listed + 60 << false;
    }
    void fetchesMissingAndOlderFiles()
    {
        QFETCH(qint64, localModified);
        QFETCH(bool, fetched);
        MediaServer server;
        // new.jpg has no copy on the device and is fetched in every row; only photo.jpg depends on
        // the date.
        server.list("photo.jpg;1700000000\nnew.jpg;1700000000\n");
        server.serve(QStringLiteral("photo.jpg"), "fresh");
        server.serve(QStringLiteral("new.jpg"));
        // Has to be a real JPEG, since a thumbnail that is no picture is dropped.
        server.serve(QStringLiteral("thumb.jpg"), jpegBytes(QSize(8, 8), Qt::darkRed));
        writeFile(server.devicePath(QStringLiteral("photo.jpg")), "old", localModified);

        QCOMPARE(server.sync(), MediaSync::Outcome::Updated);
        // The thumbnail is asked for although the list does not name it.
        QStringList expected{"content.txt", "new.jpg", "thumb.jpg"};
        if (fetched)
            expected.append(QStringLiteral("photo.jpg"));
        expected.sort();
        QCOMPARE(server.requested(), expected);
        QFile photo(server.devicePath(QStringLiteral("photo.jpg")));
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QCOMPARE(photo.readAll(), fetched ? QByteArray("fresh") : QByteArray("old"));
        // The fetched thumbnail is stored as thumb_temp.jpg, and the list itself is not left among
        // the media files.
        QCOMPARE(names(server.devicePath()), (QStringList{"new.jpg", "photo.jpg", "thumb_temp.jpg"}));
    }

    // What the list no longer names goes; the thumbnails stay.
    void deletesWhatTheListNoLongerNames()
    {
        MediaServer server;
        // Date 1 is far older than the device copy, so kept.jpg is not downloaded again.
        server.list("kept.jpg;1\n");
        server.serve(QStringLiteral("kept.jpg"));
        writeFile(server.devicePath(QStringLiteral("kept.jpg")), "kept", listed);
        writeFile(server.devicePath(QStringLiteral("old.pdf")), "old");
        // The server has no thumbnail here, so both files can only be the device's own, spared
        // although the list does not name them.
        writeFile(server.devicePath(QStringLiteral("thumb.jpg")), jpegBytes(QSize(8, 8), Qt::darkRed));
        writeFile(server.devicePath(QStringLiteral("thumb_temp.jpg")), jpegBytes(QSize(8, 8), Qt::darkRed));

        QCOMPARE(server.sync(), MediaSync::Outcome::Updated);
        QCOMPARE(names(server.devicePath()), (QStringList{"kept.jpg", "thumb.jpg", "thumb_temp.jpg"}));
    }

    // Whatever reply comes last, a failed download among them: the folder is still tidied, and
    // the failure leaves no file.
    void aFailedDownloadDoesNotStopTheTidyUp()
    {
        MediaServer server;
        // missing.jpg is listed but not served, so its download fails while here.jpg succeeds. The
        // outcome is still Updated.
        server.list("missing.jpg;1\nhere.jpg;1\n");
        server.serve(QStringLiteral("here.jpg"));
        writeFile(server.devicePath(QStringLiteral("stale.jpg")), "stale");

        QCOMPARE(server.sync(), MediaSync::Outcome::Updated);
        QCOMPARE(names(server.devicePath()), QStringList{"here.jpg"});
    }

    void aListThatCannotBeHadChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // This body would parse as a good list, so the status alone has to rule it out.
        QTest::newRow("error page") << 404 << QByteArray("a.jpg;1\n");
        QTest::newRow("server error") << 500 << QByteArray("");
        // The opposite case: the status is fine and the content gives it away.
        QTest::newRow("a page in place of the list") << 200 << QByteArray("<html><body>Moved</body></html>");
        QTest::newRow("only names that leave the folder") << 200 << QByteArray("../x.jpg;1\n");
    }
    void aListThatCannotBeHadChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        MediaServer server;
        server.http.setRoutes(
            {HttpFixture::route(QStringLiteral("/TrestalIMG/A1/content.txt"), status, QString::fromUtf8(body))});
        writeFile(server.devicePath(QStringLiteral("manual.pdf")), "pdf");
        writeFile(server.devicePath(QStringLiteral("1.jpg")), "picture");

        QCOMPARE(server.sync(), MediaSync::Outcome::ListMissing);
        // Not even the thumbnail is requested, so the list must be settled before anything else is
        // fetched.
        QCOMPARE(server.requested(), QStringList{"content.txt"});
        QCOMPARE(names(server.devicePath()), (QStringList{"1.jpg", "manual.pdf"}));
        // The rejected list must not remain in the temporary folder either.
        QVERIFY(!QFile::exists(server.root.directories().filePath(Directories::Base::Temporary, "content.txt")));
    }

    void noServerChangesNothing()
    {
        MediaServer server;
        writeFile(server.devicePath(QStringLiteral("1.jpg")), "picture");
        // Started by hand, because sync always uses the address of the running server. An
        // unreachable server is no reason for start to return null; the failure arrives through
        // finished.
        const QPointer<MediaSync> started =
            MediaSync::start(server.root.directories(),
                             QStringLiteral("http://127.0.0.1:%1/").arg(HttpFixture::closedPort()), server.folderName);
        QVERIFY(started);
        QSignalSpy finished(started.data(), &MediaSync::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().value<MediaSync::Outcome>(), MediaSync::Outcome::ListMissing);
        QCOMPARE(names(server.devicePath()), QStringList{"1.jpg"});
    }

    // Blanks, "#" and "%" in the folder and the file names travel encoded, one segment each.
    void namesArePercentEncoded()
    {
        MediaServer server(QStringLiteral("A B#1"));
        server.list("a b#%.jpg;1\n");
        server.serve(QStringLiteral("a b#%.jpg"), "picture");
        QCOMPARE(server.sync(), MediaSync::Outcome::Updated);
        QStringList raw;
        for (const RecordedHttpRequest &request : server.http.requests())
            raw.append(request.path);
        // A blank becomes %20, # becomes %23 and % becomes %25. An unencoded # would begin the
        // fragment, and the rest of the name would never reach the server.
        QVERIFY2(raw.contains(QStringLiteral("/TrestalIMG/A%20B%231/a%20b%23%25.jpg")), qPrintable(raw.join(u' ')));
        // On the device the file keeps its plain name; the encoding is for the address only.
        QVERIFY(QFile::exists(server.devicePath(QStringLiteral("a b#%.jpg"))));
    }

    void foldersWithoutMedia_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("url");
        QTest::newRow("dot") << "."
                             << "http://127.0.0.1:1/";
        // As a device folder this would be the parent of Images, and the tidy-up would delete
        // files there that no list names.
        QTest::newRow("dot dot") << ".."
                                 << "http://127.0.0.1:1/";
        QTest::newRow("empty") << ""
                               << "http://127.0.0.1:1/";
        QTest::newRow("a separator") << "a/b"
                                     << "http://127.0.0.1:1/";
        // The only row with a usable folder name: here the empty address alone causes the refusal.
        QTest::newRow("no image server") << "A1"
                                         << "";
    }
    void foldersWithoutMedia()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, url);
        TestRoot root;
        // Null means that nothing was started, so there is no finished signal to wait for.
        QVERIFY(!MediaSync::start(root.directories(), url, folderName));
    }

    // A thumbnail that is no picture is not kept for the thumbnail cache to take up.
    void aThumbnailThatIsNoPictureIsDropped()
    {
        MediaServer server;
        // An empty list is still a list, so the outcome is Updated and the thumbnail is requested.
        server.list("");
        server.serve(QStringLiteral("thumb.jpg"), "<html>no picture</html>");
        QCOMPARE(server.sync(), MediaSync::Outcome::Updated);
        QCOMPARE(names(server.devicePath()), QStringList{});
    }

    // A long list is fetched a few files at a time, every file in the end.
    void downloadsRunAFewAtATime()
    {
        MediaServer server;
        QJsonArray routes;
        QByteArray list;
        for (int n = 0; n < 20; ++n) {
            const QString name = QStringLiteral("%1.jpg").arg(n);
            list += name.toUtf8() + ";1\n";
            QJsonObject route = HttpFixture::route(QStringLiteral("/TrestalIMG/A1/") + name, 200, name);
            // Half a second keeps each reply open long enough for the first batch to pile up and
            // be counted; with instant replies the number of requests would run past the expected
            // value unseen.
            route.insert(QStringLiteral("delay"), 0.5);
            routes.append(route);
        }
        // Delayed like the files, so it takes up its place in the count, but as a 404 it leaves no
        // file behind.
        QJsonObject thumbnail = HttpFixture::route(QStringLiteral("/TrestalIMG/A1/thumb.jpg"), 404);
        thumbnail.insert(QStringLiteral("delay"), 0.5);
        routes.append(thumbnail);
        routes.append(HttpFixture::route(QStringLiteral("/TrestalIMG/A1/content.txt"), 200, QString::fromUtf8(list)));
        server.http.setRoutes(routes);
        const QPointer<MediaSync> started =
            MediaSync::start(server.root.directories(), server.http.url(QStringLiteral("/")).toString(), "A1");
        QVERIFY(started);
        QSignalSpy finished(started.data(), &MediaSync::finished);
        // The list, then the thumbnail and five files.
        QVERIFY(QTest::qWaitFor([&] { return server.http.requests().size() == 1 + MediaSync::maxInFlight; }, 10000));
        QVERIFY(finished.wait(30000));
        // All 20 listed files and no thumbnail.
        QCOMPARE(names(server.devicePath()).size(), 20);
        // Never more at once than the thumbnail and a few files, as the server counted them.
        for (const RecordedHttpRequest &request : server.http.requests())
            QVERIFY2(request.inFlight <= 1 + MediaSync::maxInFlight, qPrintable(request.path));
    }

    // A long list of files the device holds already asks only for the list and the thumbnail,
    // and keeps every file.
    void aThousandEntriesUpToDate()
    {
        MediaServer server;
        QByteArray list;
        for (int n = 0; n < 1000; ++n) {
            // Padded to four digits, from 0000.jpg to 0999.jpg.
            const QString name = QStringLiteral("%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
            list += name.toUtf8() + ";1700000000\n";
            // The same second as in the list, which counts as up to date.
            writeFile(server.devicePath(name), "x", listed);
        }
        server.list(list);
        QCOMPARE(server.sync(), MediaSync::Outcome::Updated);
        // The thumbnail is requested even when no file is due. None is served, so the folder still
        // holds exactly 1000 files.
        QCOMPARE(server.requested(), (QStringList{"content.txt", "thumb.jpg"}));
        QCOMPARE(names(server.devicePath()).size(), 1000);
    }
};

// The core application provides the event loop on which the network replies and QSignalSpy::wait
// depend.
QTEST_GUILESS_MAIN(TestMediaSync)
#include "tst_media_sync.moc"
