// ctest-label: net
#include "sync/update_check.h"

#include "app/edition_settings.h"
#include "sync/edition_ftp.h"
#include "sync/file_info.h"

#include "ftp_fixture.h"
#include "sync_test_support.h"

#include <QFileInfo>
#include <QtTest>

using namespace SyncTestSupport;
using namespace std::chrono_literals;

// Pins down how published package times on the server are compared with the times recorded on the
// device, and how both kinds of file are read and written. The comparison tests are pure: rows
// pass ServerTimes and DeviceTimes straight to UpdateCheck and name the expected packages by
// letter. The file tests work in a temporary root renewed for each row, checking exact bytes. The
// last test joins the two: it publishes a time file on a local FTP server, writes a device file,
// runs checkDataUpdate with counting callbacks, then looks at the answer, flags, alerts and
// leftovers.
Q_DECLARE_METATYPE(DownloadFlags)

namespace {

// Taken from FileInfo rather than written out, so the rows follow the same base time as the code
// under test.
constexpr qint64 base = FileInfo::baseTime;
constexpr qint64 t = 1700000000; // some publication time after the base

// Flags by the letters of their packages: S data, C categories, D banners, H carousel,
// O documents, U coupons, T product types.
DownloadFlags flags(const char *letters)
{
    // Only the presence of a letter counts, so order is free: "SHDUT" and "TUDHS" give equal
    // flags. An empty text leaves every flag below false.
    const QByteArray set(letters);
    DownloadFlags f;
    f.dataPackage = set.contains('S');
    f.categoryImages = set.contains('C');
    f.featuredBanners = set.contains('D');
    f.carouselImages = set.contains('H');
    f.commercialDocuments = set.contains('O');
    f.couponImages = set.contains('U');
    f.productTypeImages = set.contains('T');
    return f;
}

QByteArray lines(std::initializer_list<qint64> values, const char *end = "\n")
{
    // The end is added after the last value too: lines({1, 2}) gives "1\n2\n". The device file
    // below relies on this when the user's line is put in front.
    QByteArray text;
    for (qint64 value : values)
        text += QByteArray::number(value) + end;
    return text;
}

FileInfo::ServerTimes server(std::array<qint64, 7> values)
{
    return FileInfo::ServerTimes{values};
}

FileInfo::DeviceTimes device(const QString &user, std::array<qint64, 7> values)
{
    return FileInfo::DeviceTimes{user, values};
}

} // namespace

// Qt Test runs each private slot once per row of its "_data" partner. The column names and types
// there must match the QFETCH calls of the test, which looks them up by name while running.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_sandbox;

private slots:
    // Runs before each row and not just once per test function, so files written by one row can't
    // change the next. The "_data" functions run before it, while m_sandbox is still empty, and so
    // must not use it.
    void init() { m_sandbox.emplace(); }
    void cleanup() { m_sandbox.reset(); }

    // Server lines: 1 data, 2 categories, 3 banners, 4 carousel, 5 documents, 6 coupons,
    // 7 product types. Device lines 2..8: data, carousel, banners, categories, documents,
    // coupons, product types. checkDataUpdate has put the base time on server lines 2 and 5.
    void resumeComparison_data()
    {
        QTest::addColumn<FileInfo::ServerTimes>("serverTimes");
        QTest::addColumn<FileInfo::DeviceTimes>("deviceTimes");
        QTest::addColumn<QString>("user");
        QTest::addColumn<DownloadFlags>("expected");

        const auto all = server({t, base, t, t, base, t, t});
        QTest::newRow("equal times flag nothing")
            << all << device(QString(), {t, t, t, t, t, t, t}) << QString() << flags("");
        // The comparison has no tolerance: t + 1 against t is already newer. C and O stay out
        // because their server lines hold the base time.
        QTest::newRow("one second newer flags each package")
            << server({t + 1, base, t + 1, t + 1, base, t + 1, t + 1}) << device("", {t, t, t, t, t, t, t}) << QString()
            << flags("SHDUT");
        // A zero on the device's data line alone is enough: the other four packages are flagged
        // although their times equal the server's.
        QTest::newRow("data never recorded: full renewal")
            << all << device(QString(), {0, t, t, t, t, t, t}) << QString() << flags("SHDUT");
        QTest::newRow("nothing published: full renewal")
            << server({0, base, 0, 0, base, 0, 0}) << device(QString(), {t, t, t, t, t, t, t}) << QString()
            << flags("SHDUT");
        // The times are equal throughout, so the change from U1 to U2 is the only possible cause
        // of the renewal.
        QTest::newRow("another user: full renewal whatever the times")
            << all << device(QStringLiteral("U1"), {t, t, t, t, t, t, t}) << QStringLiteral("U2") << flags("SHDUT");
        QTest::newRow("the same user compares")
            << server({t, base, t + 5, t, base, t, t}) << device(QStringLiteral("U1"), {t, t, t, t, t, t, t})
            << QStringLiteral("U1") << flags("D");
        QTest::newRow("single-line server file: only the data")
            << server({t + 1, base, 0, 0, base, 0, 0}) << device(QString(), {t, t, t, t, t, t, t}) << QString()
            << flags("S");
        QTest::newRow("anonymous: documents when never recorded")
            << all << device(QString(), {t, t, t, t, 0, t, t}) << QString() << flags("O");
        QTest::newRow("signed in: documents never")
            << all << device(QStringLiteral("U1"), {t, t, t, t, 0, t, t}) << QStringLiteral("U1") << flags("");
        // The same number newDeviceFile passes as the start time. A fresh device file therefore
        // does not ask for documents by itself, unlike the zero two rows above.
        QTest::newRow("anonymous with the start time: no documents")
            << all << device(QString(), {t, t, t, t, 1405909574, t, t}) << QString() << flags("");
    }
    void resumeComparison()
    {
        QFETCH(FileInfo::ServerTimes, serverTimes);
        QFETCH(FileInfo::DeviceTimes, deviceTimes);
        QFETCH(QString, user);
        QFETCH(DownloadFlags, expected);
        QCOMPARE(UpdateCheck::compareForResume(serverTimes, deviceTimes, user), expected);
    }

    void downloadComparison_data()
    {
        QTest::addColumn<FileInfo::ServerTimes>("serverTimes");
        QTest::addColumn<FileInfo::DeviceTimes>("deviceTimes");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("categoryImages");
        QTest::addColumn<bool>("productTypes");
        QTest::addColumn<DownloadFlags>("expected");

        // Shared by most rows below, so that each differs from its neighbours in one thing: the
        // server times, the user or one of the two switches.
        const auto same = device(QStringLiteral("U1"), {t, t, t, t, t, t, t});
        const auto newer = server({t + 1, t + 1, t + 1, t + 1, t + 1, t + 1, t + 1});
        QTest::newRow("equal times flag nothing")
            << server({t, t, t, t, t, t, t}) << same << QStringLiteral("U1") << true << true << flags("");
        QTest::newRow("newer: all but documents")
            << newer << same << QStringLiteral("U1") << true << true << flags("SCDHUT");
        QTest::newRow("categories only with their setting")
            << newer << same << QStringLiteral("U1") << false << true << flags("SDHUT");
        QTest::newRow("product types only when loaded")
            << newer << same << QStringLiteral("U1") << true << false << flags("SCDHU");
        // Here a change of user flags the data package alone, where compareForResume renews five
        // packages for the same change.
        QTest::newRow("another user fetches the data")
            << server({t, t, t, t, t, t, t}) << same << QStringLiteral("U2") << true << true << flags("S");
        QTest::newRow("signing out fetches the data")
            << server({t, t, t, t, t, t, t}) << same << QString() << true << true << flags("S");
        // Zeros on both sides are equal times and nothing more. compareForResume would take the
        // same zeros as a reason for a full renewal.
        QTest::newRow("zeros on the server flag nothing")
            << server({0, 0, 0, 0, 0, 0, 0}) << device(QStringLiteral("U1"), {0, 0, 0, 0, 0, 0, 0})
            << QStringLiteral("U1") << true << true << flags("");
    }
    void downloadComparison()
    {
        QFETCH(FileInfo::ServerTimes, serverTimes);
        QFETCH(FileInfo::DeviceTimes, deviceTimes);
        QFETCH(QString, user);
        QFETCH(bool, categoryImages);
        QFETCH(bool, productTypes);
        QFETCH(DownloadFlags, expected);
        QCOMPARE(UpdateCheck::compareForDownload(serverTimes, deviceTimes, user, categoryImages, productTypes),
                 expected);
    }

    void serverFileReading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("line1");
        QTest::addColumn<qint64>("line7");

        QTest::newRow("seven lines") << lines({1, 2, 3, 4, 5, 6, 1700000007}) << qint64(1) << qint64(1700000007);
        QTest::newRow("CR LF ends") << lines({1700000001, 2, 3, 4, 5, 6, 7}, "\r\n") << qint64(1700000001) << qint64(7);
        // Only the first ten digits count: 1700000001999 becomes 1700000001, cut and not rounded.
        QTest::newRow("milliseconds read as seconds")
            << QByteArray("1700000001999\n2\n3\n4\n5\n6\n1700000007123\n") << qint64(1700000001) << qint64(1700000007);
        QTest::newRow("text after ten digits")
            << QByteArray("1700000001 data\n\n\n\n\n\n1700000007x\n") << qint64(1700000001) << qint64(1700000007);
        QTest::newRow("not a number") << QByteArray("soon\n2\n3\n4\n5\n6\nlater\n") << qint64(0) << qint64(0);
        // Lines that are absent read as zero, which is what the "single-line server file" row of
        // the resume comparison feeds in.
        QTest::newRow("a single line") << QByteArray("1700000001") << qint64(1700000001) << qint64(0);
        QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0);
    }
    void serverFileReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, line1);
        QFETCH(qint64, line7);
        const FileInfo::ServerTimes times = FileInfo::parseServerTimes(content);
        QCOMPARE(times.line(1), line1);
        QCOMPARE(times.line(7), line7);
    }

    // The start time of a new device file: an earlier installation's marker, else dateinit.
    void newDeviceFile_data()
    {
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QString>("takenFrom"); // "" for dateinit
        QTest::newRow("no marker") << QStringList() << QString();
        // Both markers are written but the time is expected from userfile.txt, which fixes the
        // precedence between them.
        QTest::newRow("userfile.txt") << QStringList{QStringLiteral("userfile.txt"), QStringLiteral("nouserfile.txt")}
                                      << QStringLiteral("userfile.txt");
        QTest::newRow("nouserfile.txt") << QStringList{QStringLiteral("nouserfile.txt")}
                                        << QStringLiteral("nouserfile.txt");
    }
    void newDeviceFile()
    {
        QFETCH(QStringList, markers);
        QFETCH(QString, takenFrom);
        for (const QString &marker : markers)
            QVERIFY(writeFile(cachesFile(m_sandbox->directories(), marker), "x"));
        // Must be worked out before initFileInfo runs, because that call removes the marker whose
        // modification time is read here.
        const QString start = takenFrom.isEmpty()
            ? QStringLiteral("1405909574")
            : QString::number(
                QFileInfo(cachesFile(m_sandbox->directories(), takenFrom)).lastModified().toSecsSinceEpoch());

        FileInfo::initFileInfo(m_sandbox->directories(), QString(), QStringLiteral("1405909574"));

        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("devicefileinfo.txt"))),
                 QByteArray("\n0\n") + (start.toUtf8() + '\n').repeated(6));
        if (!takenFrom.isEmpty())
            QVERIFY(!QFile::exists(cachesFile(m_sandbox->directories(), takenFrom)));
        // A file that exists is kept as it is.
        FileInfo::saveFileDownload(m_sandbox->directories(), 2, QStringLiteral("42"), QStringLiteral("U1"));
        FileInfo::initFileInfo(m_sandbox->directories(), QString(), QStringLiteral("1"));
        QCOMPARE(FileInfo::readDeviceTimes(m_sandbox->directories()).line(2), qint64(42));
    }

    void savingOnePackage_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("after");
        const QByteArray held("OLD\n10\n20\n30\n40\n50\n60\n70\n");
        QTest::newRow("data package") << held << 2 << QByteArray("U1\n99\n20\n30\n40\n50\n60\n70\n");
        QTest::newRow("product types") << held << 8 << QByteArray("U1\n10\n20\n30\n40\n50\n60\n99\n");
        QTest::newRow("position 0 rewrites only the user")
            << held << 0 << QByteArray("U1\n10\n20\n30\n40\n50\n60\n70\n");
        QTest::newRow("missing file") << QByteArray() << 3 << QByteArray("U1\n\n99\n\n\n\n\n\n");
        QTest::newRow("short file") << QByteArray("OLD\n10\n") << 4 << QByteArray("U1\n10\n\n99\n\n\n\n\n");
    }
    void savingOnePackage()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, position);
        QFETCH(QByteArray, after);
        // An empty `before` means that no file is created at all, so that row covers a missing
        // file and not an empty one.
        if (!before.isEmpty())
            QVERIFY(writeFile(cachesFile(m_sandbox->directories(), QStringLiteral("devicefileinfo.txt")), before));
        FileInfo::saveFileDownload(m_sandbox->directories(), position, QStringLiteral("99"), QStringLiteral("U1"));
        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("devicefileinfo.txt"))), after);
    }

    void lastUser()
    {
        QCOMPARE(FileInfo::lastUser(m_sandbox->directories()), QString());
        FileInfo::setLastUser(m_sandbox->directories(), QStringLiteral("C1"));
        QCOMPARE(readFile(cachesFile(m_sandbox->directories(), QStringLiteral("lastuser.txt"))), QByteArray("C1"));
        QCOMPARE(FileInfo::lastUser(m_sandbox->directories()), QStringLiteral("C1"));
        // With several lines in the file the last one is the answer.
        QVERIFY(writeFile(cachesFile(m_sandbox->directories(), QStringLiteral("lastuser.txt")), "C1\nC2"));
        QCOMPARE(FileInfo::lastUser(m_sandbox->directories()), QStringLiteral("C2"));
    }

    // checkDataUpdate against a real server: where it looks, what it answers, what it shows.
    void checkAgainstTheServer_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("serverFile"); // "" for none
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("splash"); // the caller's word that the splash shows
        QTest::addColumn<bool>("answer");
        QTest::addColumn<DownloadFlags>("expected");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<bool>("recorded");

        const bool elsewhere = false; // any screen but the splash
        QTest::newRow("anonymous: the root's file") << QString() << QStringLiteral("Pellamo/fileinfo.dll") << true
                                                    << elsewhere << true << flags("H") << 0 << true;
        QTest::newRow("signed in: the user's file")
            << QStringLiteral("U1") << QStringLiteral("Pellamo/users/U1/fileinfo.dll") << true << elsewhere << true
            << flags("H") << 0 << true;
        // The server has a time file, but not in U1's folder. The check must fail with an alert
        // and not fall back on the root's file.
        QTest::newRow("signed in, only the root's file")
            << QStringLiteral("U1") << QStringLiteral("Pellamo/fileinfo.dll") << true << elsewhere << false << flags("")
            << 1 << false;
        QTest::newRow("no network") << QString() << QStringLiteral("Pellamo/fileinfo.dll") << false << elsewhere
                                    << false << flags("") << 1 << false;
        // The splash row is not a failure: the check succeeds with a value other than Pending, so
        // it neither alerts nor records.
        QTest::newRow("on the splash") << QString() << QStringLiteral("Pellamo/fileinfo.dll") << true << true << false
                                       << flags("") << 0 << false;
    }
    void checkAgainstTheServer()
    {
        QFETCH(QString, user);
        QFETCH(QString, serverFile);
        QFETCH(bool, network);
        QFETCH(bool, splash);
        QFETCH(bool, answer);
        QFETCH(DownloadFlags, expected);
        QFETCH(int, alerts);
        QFETCH(bool, recorded);

        FtpFixture ftp;
        QVERIFY2(ftp.start(), qPrintable(ftp.errorString()));
        // Newer carousel images only; categories and documents are not compared here.
        QVERIFY(ftp.writeFile(serverFile, lines({t, t + 9, t, t + 1, t + 9, t, t})));
        // Carousel is t here against t + 1 on the server, giving H. Categories are 0 against t + 9
        // and would be flagged too if the published time were used, so their absence shows that
        // the base time replaced it.
        QVERIFY(writeFile(cachesFile(m_sandbox->directories(), QStringLiteral("devicefileinfo.txt")),
                          user.toUtf8() + '\n' + lines({t, t, t, 0, t, t, t})));

        AppState app;
        applyStorageLocations(app, m_sandbox->directories());
        app.user = user;
        // Has to come before editionFtpConnection below, which builds the connection from these
        // settings.
        useServer(app.settings, ftp);
        // Every flag starts set, so an expected "H" also shows that the other six were cleared,
        // and an expected "" that a failed check leaves none behind.
        app.downloadFlags = flags("SCDHOUT");
        FtpOptions options;
        options.timeout = 5s;
        int shown = 0;
        bool stored = false;
        // The callbacks hold references to this function's locals, so `services` must not outlive
        // them. The first two answer the check's questions; the last two count alerts and note
        // that the state was to be stored.
        const UpdateCheck::Services services{editionFtpConnection(app.settings, options), [&] { return network; },
                                             [&] { return splash; }, [&] { ++shown; }, [&] { stored = true; }};

        const Result<UpdateCheck::Updates> updates = UpdateCheck::checkDataUpdate(app, services);
        QCOMPARE(updates.ok() && *updates == UpdateCheck::Updates::Pending, answer);
        // The network alert shows exactly when the check failed.
        QCOMPARE(!updates.ok(), alerts > 0);
        // Without a network or on the splash the flags are not compared, so the `expected` value
        // of those two rows has no effect.
        if (!splash && network)
            QCOMPARE(app.downloadFlags, expected);
        QCOMPARE(shown, alerts);
        QCOMPARE(stored, recorded);
        // Holds for every row, failed checks included: no copy of the server's time file may stay
        // in the caches folder.
        QVERIFY(!QFile::exists(cachesFile(m_sandbox->directories(), QStringLiteral("fileinfo.dll"))));
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
