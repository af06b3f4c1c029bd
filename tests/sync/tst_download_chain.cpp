// ctest-label: net
#include "sync/download_chain.h"

#include "app/log.h"
#include "data/database_file.h"
#include "data/schema_step.h"
#include "data/shared_connection.h"
#include "engine/platform/directories.h"
#include "engine/platform/zip_archive.h"
#include "sync/edition_ftp.h"
#include "sync/file_info.h"

#include "ftp_fixture.h"
#include "sync_test_support.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using namespace SyncTestSupport;
using namespace std::chrono_literals;

// QFETCH and addColumn() carry values through QVariant, which has to know these types. The macro
// must stand at global scope, before the first use of the type in a column.
Q_DECLARE_METATYPE(FtpFixture::Options)
Q_DECLARE_METATYPE(DownloadChain::DataPackage)

namespace {

// start() puts this key in the settings and dataPackageIsImported() encrypts with it; both must
// use the same one or the encrypted package could not be opened.
const QString key = QStringLiteral("K3yOfTheP4ckage");
using Entries = QList<QPair<QString, QByteArray>>;
using DataPackage = DownloadChain::DataPackage;

// A zip archive holding exactly these entries, names as given (also "../" ones, which our
// own packer cannot write): what a careless or hostile back office could publish. The entries
// named in `links` are stored as symbolic links to their content.
QByteArray zipOf(const Entries &entries, const QStringList &links = {})
{
    // The counter gives each archive its own path in a folder shared by the whole run, so one call
    // never reads or overwrites another's file. The folder is removed when the process ends.
    static int serial = 0;
    static const QTemporaryDir made;
    const QString path = made.filePath(QStringLiteral("made-%1.zip").arg(++serial));
    // With "-c", sys.argv[1] is the first argument after the script: the archive's path, then the
    // link names joined by line feeds, then pairs of name and content from index 3, hence the step
    // of 2 in the loop. Without links the second argument is empty and splits into one empty name,
    // which matches none of the entries.
    QStringList arguments{
        QStringLiteral("-c"),
        QStringLiteral("import base64, sys, zipfile\n"
                       "def link(name):\n"
                       "    info = zipfile.ZipInfo(name)\n"
                       "    info.create_system, info.external_attr = 3, 0o120777 << 16\n"
                       "    return info\n"
                       "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                       "links = sys.argv[2].split('\\n')\n"
                       "for i in range(3, len(sys.argv), 2):\n"
                       "    name = sys.argv[i]\n"
                       "    z.writestr(link(name) if name in links else name, base64.b64decode(sys.argv[i + 1]))\n"
                       "z.close()\n"),
        path, links.join(u'\n')};
    // Base64 on the command line: a database's bytes hold NULs.
    for (const auto &[name, content] : entries)
        arguments << name << QString::fromLatin1(content.toBase64());
    // A Python that is missing, fails or takes over 30 seconds yields an empty array. publish()
    // turns empty content down, so such a failure shows up where the package is published.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return readFile(path);
}

// The bytes of a small SQLite database, as a back office packs it.
QByteArray sqliteDatabase()
{
    // The folder is deleted when the function returns, so the bytes have to be read into memory
    // before that.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("package.sqlite"));
    {
        // The inner block ends the connection's life before the file is read below; reading inside
        // it would take the bytes while the database is still open.
        DatabaseFile::ScopedConnection connection(path);
        if (!QSqlQuery(connection.database()).exec(QStringLiteral("CREATE TABLE PARAMETROS (CODI TEXT)")))
            return {};
    }
    return readFile(path);
}

// Made once the application exists: the database driver is a plugin.
const Entries &dataEntries()
{
    // A local static is filled at the first call, which comes from a running test. As a plain
    // constant at namespace scope it would be built before main(), when no application exists. The
    // order matters: tests take first() as the database and last() as the script.
    static const Entries entries{{QStringLiteral("trestal.sqlite"), sqliteDatabase()},
                                 {QStringLiteral("DurvelPC.dll"), "DELETE FROM x;\r\n"}};
    return entries;
}
// A single plain file is enough to tell whether an image folder was filled: the tests look for
// "a.png" in it.
const Entries imageEntries{{QStringLiteral("a.png"), "image"}};

// The order is the one in which the chain asks for the packages, and triesAndFallBacks() compares
// it with the log. The data package must stay first, since the tests give dataEntries() to the
// first name and imageEntries to the rest.
const QStringList packageNames{QStringLiteral("PELLAMO2.zip"),       QStringLiteral("categorias.zip"),
                               QStringLiteral("destacados.zip"),     QStringLiteral("highlights.zip"),
                               QStringLiteral("DocComerciales.zip"), QStringLiteral("cupones.zip"),
                               QStringLiteral("tipoproducto.zip")};

// One value for each of the seven packages. The values are positional, so a flag added to
// DownloadFlags would need its own here, or it would keep its default.
DownloadFlags allFlags()
{
    return DownloadFlags{true, true, true, true, true, true, true};
}

// One device with a local database, a loopback edition folder "Pellamo/" and a chain whose
// imports the test counts.
struct ChainDevice
{
    // Members are built in this order and destroyed in reverse. The sales context is made from app
    // and data, and the chain from the sales context, so each must come after what it is made
    // from; the sandbox folder goes last of all.
    TestRoot sandbox;
    FtpFixture ftp;
    AppState app;
    DataState data;
    SalesContext sales{app, data};
    // The counters and the script list are filled by the services set up in start(). They add up
    // over repeated checks on one device, so a test that checks twice expects the sum.
    int merges = 0;
    // A default Status stands for a merge that worked. A test that wants a refusal assigns a
    // Failure before the check and {} to return to success.
    Status mergeResult; // what the merge answers
    int sincros = 0;
    int checkTimes = 0; // times the check was recorded
    QStringList scripts;
    // Read each time the chain asks for the connection, so a test may set it after start().
    bool network = true;
    // Optional because the chain can be made only once start() has its services ready; using it
    // before a successful start() is undefined.
    std::optional<DownloadChain> chain;

    // Must be filled in before start(), which hands it to the fixture; later changes have no
    // effect on the running server.
    FtpFixture::Options server;

    // The order counts. The fixture runs before useServer() copies its details into the settings,
    // the storage locations and the "database" folder are there before the connection is opened,
    // and the schema is created through that connection. Any step that reports failure ends the
    // start without a chain, so callers must check the result.
    bool start(const QString &user)
    {
        if (!ftp.start(server))
            return false;
        app.user = user;
        useServer(app.settings, ftp);
        app.settings.ftpFolder = QStringLiteral("Pellamo/");
        app.settings.packageKey = SecretText(key);
        applyStorageLocations(app, sandbox.directories());
        QDir().mkpath(cachesFile(sandbox.directories(), QStringLiteral("database")));
        if (!checkDbConn(app, data, QStringLiteral("test")))
            return false;
        SchemaStep::create(data.dbConn, Schema::Holidays::Off);

        DownloadChain::Services services;
        // The settings are read when the chain asks for a connection, not here. After a restart of
        // the fixture it is therefore enough to call useServer() again. All services capture
        // `this`, so a device must stay where it is once started.
        services.ftp = [this] {
            FtpOptions options;
            options.timeout = 5s;
            // gets() reads this log, so without it a test could not tell which files were asked
            // for.
            options.logFile = AppLog::logFilePath(sandbox.directories());
            return editionFtpConnection(app.settings, options);
        };
        services.checkInternet = [this] { return network; };
        // The call is counted before the answer is given, so a refused merge counts as well.
        services.mergePackageDatabase = [this] {
            ++merges;
            return mergeResult;
        };
        // The path is noted and the script is not run. The SQL in the test packages therefore
        // never touches the database, and row counts change only through the chain itself.
        services.importScript = [this](const QString &path) { scripts << path; };
        services.fetchUserScript = [this] { ++sincros; };
        services.recordCheckTime = [this] { ++checkTimes; };
        chain.emplace(sales, std::move(services));
        return true;
    }

    // An empty folder name means the edition's root. Empty content is refused, so an archive that
    // zipOf() could not make fails the test here and is not mistaken for a package the server
    // lacks.
    bool publish(const QString &folder, const QString &package, const QByteArray &content)
    {
        return !content.isEmpty() && ftp.writeFile(QStringLiteral("Pellamo/") + folder + package, content);
    }

    // The remote names fetched, in order, as the FTP layer logged them.
    QStringList gets() const
    {
        // A log line ending in " --> ftp get Pellamo/users/U1/cupones.zip" gives
        // "users/U1/cupones.zip". Tries that found nothing are listed too, which is how the
        // fall-backs can be checked. The log grows over the device's life, so a second check adds
        // to the list and does not replace it.
        QStringList names;
        const QString marker = QStringLiteral(" --> ftp get ");
        const QString log = QString::fromUtf8(
            readFile(sandbox.directories().filePath(Directories::Base::Documents, QStringLiteral("log.txt"))));
        for (const QString &line : log.split(u'\n')) {
            const qsizetype at = line.indexOf(marker);
            if (at >= 0)
                names << line.mid(at + marker.size()).remove(QStringLiteral("Pellamo/"));
        }
        return names;
    }

    // The names come sorted, so they can be compared with a fixed list. A folder that does not
    // exist gives an empty list, the same as an empty one.
    QStringList folderFiles(const QString &folder) const
    {
        return QDir(cachesFile(sandbox.directories(), folder)).entryList(QDir::Files, QDir::Name);
    }

    // U1's device holds every package at 1700000000; the server's data package is a second
    // newer, the others unchanged.
    bool publishNewerDataPackageTime()
    {
        const QByteArray old("1700000000\n");
        return publish(QStringLiteral("users/U1/"), QStringLiteral("fileinfo.dll"),
                       QByteArray("1700000001\n") + old.repeated(6))
            && writeFile(cachesFile(sandbox.directories(), FileInfo::deviceFileName()), "U1\n" + old.repeated(7));
    }

    // A failed query gives -1, so a missing table cannot pass for an empty one. The table name is
    // put into the SQL as it stands, so it must be a fixed name from the test.
    int rows(const QString &table)
    {
        QSqlQuery query(data.dbConn);
        return query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next() ? query.value(0).toInt()
                                                                                           : -1;
    }
};

} // namespace

// Each test makes its own ChainDevice, publishes packages on its server, runs the chain and then
// looks at the device: log, counters, files and recorded times. downloadFiles() is driven by flags
// the test sets, while checkAndDownload() sets them itself from the times it compares.
class TestDownloadChain : public QObject
{
    Q_OBJECT

private slots:
    // Why a package was refused, when a test fails.
    void initTestCase() { AppLog::setDebugOutputEnabled(true); }

    // Each package's tries, in the chain's order, as the server was asked for them.
    void triesAndFallBacks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("publishedIn"); // "users/U1/", "" for the root, "none"
        QTest::addColumn<QStringList>("expectedGets");
        QTest::addColumn<QStringList>("filledFolders");

        // Kept in the order in which the test walks the folders, since the two lists are compared
        // element by element.
        const QStringList images{QStringLiteral("categorias"), QStringLiteral("cupones"), QStringLiteral("destacados"),
                                 QStringLiteral("highlights"), QStringLiteral("tipoproducto")};
        QStringList fromUser;
        for (const QString &name : packageNames)
            fromUser << QStringLiteral("users/U1/") + name;
        // Each package is found at the first try, so there are seven gets and no second ones.
        QTest::newRow("signed in, all in the user's folder")
            << QStringLiteral("U1") << QStringLiteral("users/U1/") << fromUser << images;
        // The second try differs by package. Four of the image packages fall back to the root and
        // are found there. The data package and "tipoproducto" ask the user's folder twice, and
        // the documents package asks once, so their copies in the root are never fetched. That
        // makes thirteen gets and four filled folders.
        QTest::newRow("signed in, all in the root")
            << QStringLiteral("U1") << QString()
            << QStringList{QStringLiteral("users/U1/PELLAMO2.zip"),
                           QStringLiteral("users/U1/PELLAMO2.zip"),
                           QStringLiteral("users/U1/categorias.zip"),
                           QStringLiteral("categorias.zip"),
                           QStringLiteral("users/U1/destacados.zip"),
                           QStringLiteral("destacados.zip"),
                           QStringLiteral("users/U1/highlights.zip"),
                           QStringLiteral("highlights.zip"),
                           QStringLiteral("users/U1/DocComerciales.zip"),
                           QStringLiteral("users/U1/cupones.zip"),
                           QStringLiteral("cupones.zip"),
                           QStringLiteral("users/U1/tipoproducto.zip"),
                           QStringLiteral("users/U1/tipoproducto.zip")}
            << QStringList{QStringLiteral("categorias"), QStringLiteral("cupones"), QStringLiteral("destacados"),
                           QStringLiteral("highlights")};
        // Without a user both tries name the same file in the root, so each package appears twice,
        // except the documents package, which has a single try.
        QStringList twiceAtTheRoot;
        for (const QString &name : packageNames) {
            twiceAtTheRoot << name;
            if (name != QStringLiteral("DocComerciales.zip"))
                twiceAtTheRoot << name;
        }
        QTest::newRow("anonymous, published nowhere")
            << QString() << QStringLiteral("none") << twiceAtTheRoot << QStringList();
    }
    void triesAndFallBacks()
    {
        QFETCH(QString, user);
        QFETCH(QString, publishedIn);
        QFETCH(QStringList, expectedGets);
        QFETCH(QStringList, filledFolders);
        ChainDevice device;
        QVERIFY(device.start(user));
        // The user's folder has to exist even in the rows that publish nothing in it, so that the
        // tries meet a missing file and not a missing folder.
        QVERIFY(device.ftp.writeFile(QStringLiteral("Pellamo/users/U1/.keep"), {}));
        if (publishedIn != QStringLiteral("none")) {
            for (const QString &name : packageNames)
                QVERIFY(device.publish(publishedIn, name,
                                       zipOf(name == packageNames.first() ? dataEntries() : imageEntries)));
        }
        const QByteArray deviceTimes("U1\n1\n2\n3\n4\n5\n6\n7\n");
        QVERIFY(writeFile(cachesFile(device.sandbox.directories(), FileInfo::deviceFileName()), deviceTimes));
        device.app.downloadFlags = allFlags();

        // Nothing is compared on this road: the flags decide alone, which is why "fileinfo.dll" is
        // absent from the expected gets.
        device.chain->downloadFiles();

        QCOMPARE(device.gets(), expectedGets);
        // The flags are cleared for packages that failed as well. What brings a lost package back
        // is its old time, not a flag left standing.
        QCOMPARE(device.app.downloadFlags, DownloadFlags{});
        QVERIFY(!device.app.downloading);
        QStringList filled;
        for (const QString &folder :
             {QStringLiteral("categorias"), QStringLiteral("cupones"), QStringLiteral("destacados"),
              QStringLiteral("highlights"), QStringLiteral("tipoproducto")}) {
            if (device.folderFiles(folder) == QStringList{QStringLiteral("a.png")})
                filled << folder;
        }
        QCOMPARE(filled, filledFolders);
        // A package that did not arrive keeps its old time, so the next check asks again.
        const FileInfo::DeviceTimes times = FileInfo::readDeviceTimes(device.sandbox.directories());
        QCOMPARE(times.line(5) != 4, filledFolders.contains(QStringLiteral("categorias")));
        QCOMPARE(times.line(3) != 2, filledFolders.contains(QStringLiteral("highlights")));
        QCOMPARE(times.line(2) != 1, publishedIn == QStringLiteral("users/U1/"));
        // The documents package is left as it came.
        QCOMPARE(QFile::exists(cachesFile(device.sandbox.directories(), QStringLiteral("DocComerciales.zip"))),
                 publishedIn == QStringLiteral("users/U1/"));
    }

    // The data package reaches the database through the merge and the script, once.
    void dataPackageIsImported_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<bool>("withPackageDatabase");
        QTest::newRow("plain") << false << true;
        QTest::newRow("encrypted: decrypted in place, then unpacked") << true << true;
        QTest::newRow("script alone") << false << false;
    }
    void dataPackageIsImported()
    {
        QFETCH(bool, encrypted);
        QFETCH(bool, withPackageDatabase);
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        // The script alone is taken with last(), so the archive then has no database to merge.
        QByteArray package = zipOf(withPackageDatabase ? dataEntries() : Entries{dataEntries().last()});
        // The encrypted package is published under the same name as a plain one, so the chain has
        // to tell them apart by content.
        if (encrypted) {
            const QString plain = device.sandbox.filePath(QStringLiteral("plain.zip"));
            QVERIFY(writeFile(plain, package));
            package = encryptWithTheTool(plain, key, QString()); // a random salt, written in the header
        }
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), package));
        device.app.downloadFlags.dataPackage = true;

        device.chain->downloadFiles();

        // Without a database in the package there is nothing to merge, yet the script is still
        // handed over and the user's script fetched.
        QCOMPARE(device.merges, withPackageDatabase ? 1 : 0);
        QCOMPARE(device.scripts, QStringList{cachesFile(device.sandbox.directories(), QStringLiteral("DurvelPC.dll"))});
        QCOMPARE(device.sincros, 1);
        QCOMPARE(readFile(cachesFile(device.sandbox.directories(), QStringLiteral("PELLAMO2.txt"))), QByteArray("   "));
        QVERIFY(!QFile::exists(cachesFile(device.sandbox.directories(), QStringLiteral("PELLAMO2.zip"))));
        // No server times were read here, as downloadFiles() was called directly, and the device
        // started without a times file. It is enough that the recorded time lies above the base
        // value.
        QVERIFY(FileInfo::readDeviceTimes(device.sandbox.directories()).line(2) > FileInfo::baseTime);
        QCOMPARE(FileInfo::readDeviceTimes(device.sandbox.directories()).user, QStringLiteral("U1"));
    }

    // A script an earlier package left behind never runs with a later package's data.
    void aLeftoverScriptIsNotRunAgain()
    {
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        // The leftover lies at the very path where a package's script is unpacked. The package
        // published next brings a database and no script, so any script noted by the test could
        // only be this old one.
        QVERIFY(writeFile(cachesFile(device.sandbox.directories(), QStringLiteral("DurvelPC.dll")),
                          "DELETE FROM articles;\r\n"));
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"),
                               zipOf({dataEntries().first()})));
        device.app.downloadFlags.dataPackage = true;

        device.chain->downloadFiles();

        QCOMPARE(device.merges, 1);
        // The merge did run, so the empty list shows that the old script was passed over and not
        // that the import stopped early.
        QCOMPARE(device.scripts, QStringList());
        QVERIFY(!QFile::exists(cachesFile(device.sandbox.directories(), QStringLiteral("DurvelPC.dll"))));
    }

    // A package that is not what the back office makes changes nothing on the device; the
    // chain goes on with the next one.
    void tamperedPackagesAreRefused_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("delivered"); // into "highlights/"

        QTest::newRow("data: not an archive")
            << QStringLiteral("PELLAMO2.zip") << QByteArray("no zip at all") << QStringList();
        // One bad entry condemns the whole data package: the script beside it has a plain name and
        // would otherwise be accepted.
        QTest::newRow("data: a '..' entry") << QStringLiteral("PELLAMO2.zip")
                                            << zipOf({{QStringLiteral("DurvelPC.dll"), "DROP TABLE articles;"},
                                                      {QStringLiteral("../trestal.sqlite"), "evil"}})
                                            << QStringList();
        // The path has no ".." but points into the folder of the local database. In a data package
        // that too is enough for nothing to be imported, neither the database nor the script.
        QTest::newRow("data: the local database by its path")
            << QStringLiteral("PELLAMO2.zip")
            << zipOf({{QStringLiteral("database/trestal.sqlite"), "evil"},
                      {QStringLiteral("DurvelPC.dll"), "DROP TABLE x;"}})
            << QStringList();
        // For images as well, a ".." entry refuses the whole archive, so "a.png" is not delivered
        // although it comes first.
        QTest::newRow("images: a '..' entry")
            << QStringLiteral("highlights.zip")
            << zipOf({{QStringLiteral("a.png"), "image"}, {QStringLiteral("../database/trestal.sqlite"), "evil"}})
            << QStringList();
        // An image entry in a subfolder is merely left out, and the plain "a.png" beside it is
        // delivered. The package then counts as arrived and its time is renewed.
        QTest::newRow("images: only plain names delivered")
            << QStringLiteral("highlights.zip")
            << zipOf({{QStringLiteral("a.png"), "image"}, {QStringLiteral("database/trestal.sqlite"), "evil"}})
            << QStringList{QStringLiteral("a.png")};
    }
    void tamperedPackagesAreRefused()
    {
        QFETCH(QString, package);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, delivered);
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        // The bytes are kept to be compared after the chain has run; the check for emptiness makes
        // sure that there is a real file to protect.
        const QByteArray localDatabase = readFile(device.app.databasePath);
        QVERIFY(!localDatabase.isEmpty());
        const QByteArray deviceTimes("U1\n1\n2\n3\n4\n5\n6\n7\n");
        QVERIFY(writeFile(cachesFile(device.sandbox.directories(), FileInfo::deviceFileName()), deviceTimes));
        QVERIFY(device.publish(QStringLiteral("users/U1/"), package, content));
        // The coupons come after both the data and the carousel in the chain's order, so their
        // arrival shows that a refusal did not stop it.
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("cupones.zip"), zipOf(imageEntries)));
        // The same three flags are set in each row. The one whose package a row does not publish
        // just finds nothing, and the chain goes on.
        device.app.downloadFlags.dataPackage = device.app.downloadFlags.carouselImages =
            device.app.downloadFlags.couponImages = true;

        device.chain->downloadFiles();

        QCOMPARE(readFile(device.app.databasePath), localDatabase);
        QCOMPARE(device.merges, 0);
        QCOMPARE(device.scripts, QStringList());
        QVERIFY(!QFile::exists(cachesFile(device.sandbox.directories(), QStringLiteral("trestal.sqlite"))));
        QVERIFY(!QFile::exists(cachesFile(device.sandbox.directories(), QStringLiteral("DurvelPC.dll"))));
        QVERIFY(!QFile::exists(cachesFile(device.sandbox.directories(), package))); // read once, never again
        QCOMPARE(device.folderFiles(QStringLiteral("highlights")), delivered);
        QCOMPARE(device.folderFiles(QStringLiteral("cupones")), QStringList{QStringLiteral("a.png")});
        const FileInfo::DeviceTimes times = FileInfo::readDeviceTimes(device.sandbox.directories());
        QCOMPARE(times.line(2), qint64(1));
        QCOMPARE(times.line(3) != 2, !delivered.isEmpty());
        QCOMPARE(device.app.downloadFlags, DownloadFlags{});
        QVERIFY(!device.app.downloading);
    }

    // A data package that was not imported keeps the device's old time, so the next check
    // fetches it again and imports the mended one.
    void unimportedDataPackageIsFetchedAgain_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("mergeRefuses");
        // The script is valid in the first two rows, so if it does not run, that is due to the
        // database beside it.
        const Entries script{dataEntries().last()};
        // These bytes are not an SQLite file, so the package is turned down before the merge is
        // called.
        QTest::newRow("its database is other bytes")
            << zipOf(Entries{{QStringLiteral("trestal.sqlite"), "package database"}} + script) << false;
        // Unpacked as a link, the entry would lead to the device's own database. It is refused
        // before the merge, like the row above.
        QTest::newRow("its database is a link entry")
            << zipOf(Entries{{QStringLiteral("trestal.sqlite"), "database/trestal.sqlite"}} + script,
                     {QStringLiteral("trestal.sqlite")})
            << false;
        // Here the package itself is good and the merge is called once; its answer is what stops
        // the import.
        QTest::newRow("its database is refused by the merge") << zipOf(dataEntries()) << true;
    }
    void unimportedDataPackageIsFetchedAgain()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, mergeRefuses);
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        QVERIFY(device.publishNewerDataPackageTime());
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), content));
        if (mergeRefuses)
            device.mergeResult = Failure{Failure::Kind::Data, QStringLiteral("not merged")};

        // The server's time for the data package is one second ahead and the others are equal, so
        // the check asks for the times and then for that one package.
        device.chain->checkAndDownload();

        const QStringList check{QStringLiteral("users/U1/fileinfo.dll"), QStringLiteral("users/U1/PELLAMO2.zip")};
        QCOMPARE(device.gets(), check);
        QCOMPARE(device.merges, mergeRefuses ? 1 : 0);
        // The script waits for the database: when that is not taken in, neither the package's
        // script nor the user's script may follow, or they would run over data that is not there.
        QCOMPARE(device.scripts, QStringList());
        QCOMPARE(device.sincros, 0);
        QCOMPARE(FileInfo::readDeviceTimes(device.sandbox.directories()).line(2), qint64(1700000000));

        // The server's times file is left as it was. The package is fetched again purely because
        // the device still holds 1700000000 against 1700000001.
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), zipOf(dataEntries())));
        device.mergeResult = {};
        device.chain->checkAndDownload();

        // The log covers both checks, so the same two files are expected twice.
        QCOMPARE(device.gets(), check + check);
        QCOMPARE(device.scripts, QStringList{cachesFile(device.sandbox.directories(), QStringLiteral("DurvelPC.dll"))});
        QCOMPARE(FileInfo::readDeviceTimes(device.sandbox.directories()).line(2), qint64(1700000001));
    }

    // The device keeps the time the server published, not its own clock's: a package the
    // back office publishes a second later (here in 2023, while this machine's clock reads
    // years on) is still newer at the next check, and one not republished is not fetched again.
    void aPackagePublishedLaterIsNewerWhateverTheDeviceClockSays()
    {
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        QVERIFY(device.publishNewerDataPackageTime());
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), zipOf(dataEntries())));
        device.chain->checkAndDownload();
        QCOMPARE(device.chain->dataPackageOutcome(), DataPackage::Imported);

        // The first check stored 1700000001, the server's own value. Equal times are not newer, so
        // this check leaves the package where it is.
        device.chain->checkAndDownload();
        QCOMPARE(device.chain->dataPackageOutcome(), DataPackage::NotWanted);

        const QByteArray old("1700000000\n");
        // One second more than what was stored is enough. A time taken from the device's clock
        // would be far above 1700000002 and would hide the new package.
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("fileinfo.dll"),
                               QByteArray("1700000002\n") + old.repeated(6)));
        device.chain->checkAndDownload();
        QCOMPARE(device.chain->dataPackageOutcome(), DataPackage::Imported);
        QCOMPARE(device.merges, 2);
        QCOMPARE(FileInfo::readDeviceTimes(device.sandbox.directories()).line(2), qint64(1700000002));
    }

    // A data package that does not arrive whole, told apart by what the user is to hear: a
    // server refusal, a package that is none, and a line that drops it are failures, a package
    // the server has none of is not. None records its time, so once the server is mended the
    // next check fetches it again and imports it.
    void aLostDataPackageIsAskedForAgain_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<FtpFixture::Options>("server");
        QTest::addColumn<DataPackage>("outcome");
        const FtpFixture::Options plain;
        FtpFixture::Options refusing;
        // Only this file is affected, so the times file still arrives and the check gets as far as
        // the data package.
        refusing.refusedFile = QStringLiteral("PELLAMO2.zip");
        FtpFixture::Options stalling;
        stalling.stallingFile = QStringLiteral("PELLAMO2.zip");
        // Forty copies of this 51-byte line make 2040 bytes, far more than the 16 that the archive
        // is made to declare for the entry.
        const QByteArray script = "INSERT INTO clients (codic_client) VALUES ('U1');\r\n";
        QTest::newRow("the server answers 451") << zipOf(dataEntries()) << refusing << DataPackage::Refused;
        // The five-second timeout set in start() bounds this wait, so the row takes longer than
        // the others.
        QTest::newRow("the server stalls half way") << zipOf(dataEntries()) << stalling << DataPackage::CutOff;
        // The first four bytes are those of a zip file's first header, so a look at the beginning
        // alone would take this for an archive.
        QTest::newRow("no archive at all") << QByteArray("PK\3\4 but no zip") << plain << DataPackage::Refused;
        QTest::newRow("an entry larger than it declares")
            << declaringSize(zipOf({{QStringLiteral("DurvelPC.dll"), script.repeated(40)}}), 16) << plain
            << DataPackage::Refused;
        // Empty content tells the test to publish no package; the server then has none, which is
        // Absent and not a failure.
        QTest::newRow("the server has none") << QByteArray() << plain << DataPackage::Absent;
    }
    void aLostDataPackageIsAskedForAgain()
    {
        QFETCH(QByteArray, content);
        QFETCH(FtpFixture::Options, server);
        QFETCH(DataPackage, outcome);
        ChainDevice device;
        // Set before start(), which is when the fixture takes its options.
        device.server = server;
        QVERIFY(device.start(QStringLiteral("U1")));
        QVERIFY(device.publishNewerDataPackageTime());
        if (!content.isEmpty())
            QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), content));
        const QByteArray localDatabase = readFile(device.app.databasePath);

        device.chain->checkAndDownload();

        QCOMPARE(device.chain->dataPackageOutcome(), outcome);
        QVERIFY(!device.chain->dataImported());
        // All five rows end before the merge, so the database, the script list and the recorded
        // time must be as they were, whatever the outcome is called.
        QCOMPARE(device.merges, 0);
        QCOMPARE(device.scripts, QStringList());
        QCOMPARE(readFile(device.app.databasePath), localDatabase);
        QCOMPARE(FileInfo::readDeviceTimes(device.sandbox.directories()).line(2), qint64(1700000000));
        QVERIFY(!QFile::exists(cachesFile(device.sandbox.directories(), QStringLiteral("PELLAMO2.zip"))));

        // The fixture comes back with default options, so it no longer refuses or stalls. The
        // settings must be pointed at it again before the next check, because the chain builds its
        // connection from them.
        QVERIFY(device.ftp.restart({}));
        useServer(device.app.settings, device.ftp);
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), zipOf(dataEntries())));
        device.chain->checkAndDownload();

        QCOMPARE(device.chain->dataPackageOutcome(), DataPackage::Imported);
        QCOMPARE(device.merges, 1);
        QCOMPARE(device.scripts, QStringList{cachesFile(device.sandbox.directories(), QStringLiteral("DurvelPC.dll"))});
        QCOMPARE(FileInfo::readDeviceTimes(device.sandbox.directories()).line(2), qint64(1700000001));
    }

    // DescargarSN: what it fetches after comparing, and what a change of user clears first.
    void checkAndDownload_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("deviceUser");
        QTest::addColumn<QString>("signedIn");       // "" for the anonymous road
        QTest::addColumn<QByteArray>("serverTimes"); // "" for no server file
        QTest::addColumn<QStringList>("expectedGets");
        QTest::addColumn<bool>("forgotten");
        QTest::addColumn<QString>("previousUser"); // the last one signed in

        const QString u1 = QStringLiteral("U1");
        // Seven equal times, the same value the test writes for the device, so nothing is newer
        // unless a row says otherwise.
        const QByteArray same("1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n");
        // The documents package is missing on purpose. The test publishes it, but the check does
        // not ask for it, not even after a change of customer.
        const QStringList everyPackage{
            QStringLiteral("users/U1/fileinfo.dll"),    QStringLiteral("users/U1/PELLAMO2.zip"),
            QStringLiteral("users/U1/categorias.zip"),  QStringLiteral("users/U1/destacados.zip"),
            QStringLiteral("users/U1/highlights.zip"),  QStringLiteral("users/U1/cupones.zip"),
            QStringLiteral("users/U1/tipoproducto.zip")};
        const QStringList dataOnly{QStringLiteral("users/U1/fileinfo.dll"), QStringLiteral("users/U1/PELLAMO2.zip")};
        QTest::newRow("no network, same customer: nothing at all")
            << false << u1 << u1 << same << QStringList() << false << QString();
        // The clearing does not wait for the network: the previous customer's data must not remain
        // on show to the next one just because nothing can be fetched.
        QTest::newRow("no network, another customer: nothing fetched, his data goes all the same")
            << false << QStringLiteral("OLD") << u1 << same << QStringList() << true << QString();
        QTest::newRow("nothing newer for the same user")
            << true << u1 << u1 << same << QStringList{QStringLiteral("users/U1/fileinfo.dll")} << false << QString();
        QTest::newRow("newer carousel") << true << u1 << u1
                                        << QByteArray("1700000000\n1700000000\n1700000000\n1700000001\n")
                                        << QStringList{QStringLiteral("users/U1/fileinfo.dll"),
                                                       QStringLiteral("users/U1/highlights.zip")}
                                        << false << QString();
        // Without times there is nothing to compare, so the check fetches the data package and
        // leaves the images alone.
        QTest::newRow("no server file: the data all the same")
            << true << u1 << u1 << QByteArray() << dataOnly << false << QString();
        QTest::newRow("another user: the previous one's data goes, every package comes")
            << true << QStringLiteral("OLD") << u1 << same << everyPackage << true << QString();
        // The device's file already names U1, so the change shows only in the previous user passed
        // to the check. That alone is enough to clear the data.
        QTest::newRow("another customer signed in last: his data goes too")
            << false << u1 << u1 << same << QStringList() << true << QStringLiteral("OLD");
        // The road without a user fetches the data from the root, although the times are equal,
        // because the file on the device belongs to U1. It is not a new customer, so nothing is
        // cleared.
        QTest::newRow("anonymous road after a customer: his cart, orders and images stay")
            << true << u1 << QString() << same
            << QStringList{QStringLiteral("fileinfo.dll"), QStringLiteral("PELLAMO2.zip")} << false << QString();
        QTest::newRow("anonymous road without network: nothing goes")
            << false << u1 << QString() << same << QStringList() << false << QString();
        // The device's file names nobody after the anonymous road. The previous user passed in is
        // what shows that U1 is the same customer, so just the data comes again.
        QTest::newRow("the same customer back after the anonymous road: no change of customer")
            << true << QString() << u1 << same << dataOnly << false << u1;
        // The counterpart of the row above: the file names nobody here too, but the last customer
        // was another, so his data goes and all the images are fetched.
        QTest::newRow("another customer after the anonymous road: the last one's data goes")
            << true << QString() << u1 << same << everyPackage << true << QStringLiteral("OLD");
    }
    void checkAndDownload()
    {
        QFETCH(bool, network);
        QFETCH(QString, deviceUser);
        QFETCH(QString, signedIn);
        QFETCH(QByteArray, serverTimes);
        QFETCH(QStringList, expectedGets);
        QFETCH(bool, forgotten);
        QFETCH(QString, previousUser);
        ChainDevice device;
        QVERIFY(device.start(signedIn));
        device.network = network;
        // For U1 this gives "users/U1/"; without a user it is empty and the packages go to the
        // root.
        const QString folder = signedIn.isEmpty() ? QString() : QStringLiteral("users/") + signedIn + u'/';
        for (const QString &name : packageNames)
            QVERIFY(device.publish(folder, name, zipOf(name == packageNames.first() ? dataEntries() : imageEntries)));
        if (!serverTimes.isEmpty())
            QVERIFY(device.publish(folder, QStringLiteral("fileinfo.dll"), serverTimes));
        QVERIFY(
            writeFile(cachesFile(device.sandbox.directories(), FileInfo::deviceFileName()),
                      deviceUser.toUtf8()
                          + "\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n"));
        // The packages bring "a.png" and never this name, so its presence afterwards tells whether
        // the folder was cleared.
        QVERIFY(writeFile(cachesFile(device.sandbox.directories(), QStringLiteral("destacados/old.png")), "old"));
        // One row for each table, made of defaults alone. The merge and the scripts do not touch
        // the database in these tests, so a count of 0 afterwards can only be the clearing.
        for (const char *table : {"CapCobros", "LINVENTATEMP", "CAPVENTA", "LINVENTA", "CAPDOCS"})
            QVERIFY(QSqlQuery(device.data.dbConn)
                        .exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QString::fromLatin1(table))));
        QVERIFY(
            QSqlQuery(device.data.dbConn).exec(QStringLiteral("INSERT INTO clients (codic_client) VALUES ('OLD')")));

        device.chain->checkAndDownload(previousUser);

        QCOMPARE(device.gets(), expectedGets);
        for (const char *table : {"CapCobros", "LINVENTATEMP", "CAPVENTA", "LINVENTA", "CAPDOCS", "clients"})
            QCOMPARE(device.rows(QString::fromLatin1(table)), forgotten ? 0 : 1);
        QCOMPARE(device.folderFiles(QStringLiteral("destacados")).contains(QStringLiteral("old.png")), !forgotten);
        QCOMPARE(device.app.downloadFlags, DownloadFlags{});
    }

    // The check's time is what the resume check waits from: it is recorded only once the
    // server's times were had, so a check that could not ask is asked again at the next resume.
    void theCheckTimeFollowsTheServersTimes_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("serverFile");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("the server's times had") << true << true << true;
        // The two outcomes part here: the data is imported, but without the server's times the
        // check counts as not done.
        QTest::newRow("no server file: the data fetched, the check not recorded") << true << false << false;
        QTest::newRow("no network") << false << true << false;
    }
    void theCheckTimeFollowsTheServersTimes()
    {
        QFETCH(bool, network);
        QFETCH(bool, serverFile);
        QFETCH(bool, recorded);
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        device.network = network;
        QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("PELLAMO2.zip"), zipOf(dataEntries())));
        // A single line is enough, as the data package's time comes first in the server's file.
        if (serverFile)
            QVERIFY(device.publish(QStringLiteral("users/U1/"), QStringLiteral("fileinfo.dll"),
                                   QByteArray("1700000001\n")));

        device.chain->checkAndDownload();

        QCOMPARE(device.checkTimes, recorded ? 1 : 0);
        // The import depends on the network alone, while the recording also needs the server's
        // file; comparing both keeps them from being tied together.
        QCOMPARE(device.chain->dataImported(), network);
    }

    // A customer who does not have his password remembered goes the anonymous road at the
    // next start, and comes back to his own cart when he signs in again.
    void theCartOutlivesTheAnonymousRoad()
    {
        ChainDevice device;
        QVERIFY(device.start(QStringLiteral("U1")));
        const QByteArray times("1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n1700000000\n");
        // Both roads find the same packages with the same times, so what is fetched later depends
        // on who is signed in and not on anything being newer.
        for (const QString &folder : {QString(), QStringLiteral("users/U1/")}) {
            for (const QString &name : packageNames)
                QVERIFY(
                    device.publish(folder, name, zipOf(name == packageNames.first() ? dataEntries() : imageEntries)));
            QVERIFY(device.publish(folder, QStringLiteral("fileinfo.dll"), times));
        }
        device.chain->checkAndDownload();
        // The rows go in after the first check, so that only the two later ones can remove them.
        QVERIFY(QSqlQuery(device.data.dbConn).exec(QStringLiteral("INSERT INTO LINVENTATEMP DEFAULT VALUES")));
        QVERIFY(QSqlQuery(device.data.dbConn).exec(QStringLiteral("INSERT INTO CAPVENTA DEFAULT VALUES")));

        device.app.user.clear();
        device.chain->checkAndDownload();
        // The log goes on growing, so the count is taken here to cut off the gets of the first two
        // checks.
        const qsizetype earlierGets = device.gets().size();
        QCOMPARE(device.rows(QStringLiteral("LINVENTATEMP")), 1);
        QCOMPARE(device.rows(QStringLiteral("CAPVENTA")), 1);
        QVERIFY(!device.folderFiles(QStringLiteral("destacados")).isEmpty());

        device.app.user = QStringLiteral("U1");
        // U1 is passed as the last customer signed in. The file on the device now comes from the
        // anonymous road and could not say so.
        device.chain->checkAndDownload(QStringLiteral("U1"));
        QCOMPARE(device.rows(QStringLiteral("LINVENTATEMP")), 1);
        QCOMPARE(device.rows(QStringLiteral("CAPVENTA")), 1);
        // His own data again over the anonymous one, and none of the images he still holds.
        QCOMPARE(device.gets().mid(earlierGets),
                 (QStringList{QStringLiteral("users/U1/fileinfo.dll"), QStringLiteral("users/U1/PELLAMO2.zip")}));
    }
};

// The application object made here has to exist before the first test, because the database driver
// is loaded as a plugin.
QTEST_MAIN(TestDownloadChain)
#include "tst_download_chain.moc"
