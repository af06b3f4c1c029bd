// ctest-label: net
#include "startup/store_preparation.h"

#include "data/database_file.h"
#include "data/schema_step.h"
#include "data/store_file.h"
#include "engine/core/key_events.h"
#include "engine/platform/directory_listing.h"
#include "engine/platform/zip_archive.h"
#include "lang/lang.h"
#include "startup_test_support.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

using namespace StartupTestSupport;

namespace {

enum class Tables { Ours, Foreign };

// A store of the schema step's tables (or another app's database) holding one more table with
// one marked row, to tell files apart.
bool writeDatabase(const QString &path, const QString &mark, Tables tables = Tables::Ours)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    DatabaseFile::ScopedConnection connection(path);
    if (!connection.isOpen())
        return false;
    if (tables == Tables::Ours)
        SchemaStep::create(connection.database(), Schema::Holidays::Off);
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS marks (mark TEXT)"))
        && query.exec(QStringLiteral("INSERT INTO marks VALUES ('%1')").arg(mark));
}

QStringList filesAside(const Launch &launch)
{
    return QDir(cachesFile(launch.directories(), QStringLiteral("database")))
        .entryList({QStringLiteral("trestal.sqlite.aside-*")}, QDir::Files);
}

// Files beyond this size cannot be written while it lives: a nearly full disk, for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
};

QStringList column(const QString &path, const QString &sql)
{
    DatabaseFile::ScopedConnection connection(path);
    QStringList values;
    QSqlQuery query(connection.database());
    if (connection.isOpen() && query.exec(sql)) {
        while (query.next())
            values << query.value(0).toString();
    }
    return values;
}

bool hasTable(const QString &path, const QString &table)
{
    return !column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='%1'").arg(table))
                .isEmpty();
}

} // namespace

// The local store as a launch leaves it: files, folders and the database, against a real
// edition folder for the support upload.
class TestStorePreparation : public QObject
{
    Q_OBJECT

private slots:
    void firstAndSecondLaunch()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("Tmp/a.dll")), "a"));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("Tmp/b.txt")), "b"));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("Tmp/kept/c.txt")), "c"));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("PELLAMO2.zip")), "half a package"));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("cupones.zip")), "half a package"));

        const QString database = launch.launch().state().databasePath;
        for (const char *folder :
             {"database", "highlights", "destacados", "categorias", "cupones", "tipoproducto", "Docs", "Tmp"})
            QVERIFY2(QFileInfo(cachesFile(launch.directories(), QString::fromLatin1(folder))).isDir(), folder);
        for (const char *folder : {"Images", "documentoscomerciales"})
            QVERIFY2(QFileInfo(launch.directories().filePath(Directories::Base::Temporary, QString::fromLatin1(folder)))
                         .isDir(),
                     folder);
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("Tmp/a.dll"))));
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("Tmp/b.txt"))));
        QVERIFY(QFile::exists(cachesFile(launch.directories(), QStringLiteral("Tmp/kept/c.txt"))));
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("PELLAMO2.zip"))));
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("cupones.zip"))));

        QCOMPARE(readFile(cachesFile(launch.directories(), QStringLiteral("installinfo.txt"))),
                 QByteArray("202603140926\n"));
        QCOMPARE(StorePreparation::installDate(launch.directories()), QStringLiteral("202603140926"));
        // Schema and additions: a created table and a column only the additions bring.
        QVERIFY(hasTable(database, QStringLiteral("articles")));
        QVERIFY(!column(database, QStringLiteral("SELECT name FROM pragma_table_info('USER_STATS') WHERE name='TIPO'"))
                     .isEmpty());
        // No migration ran on the first launch.
        QVERIFY(column(database, QStringLiteral("SELECT version FROM versiones")).isEmpty());
        QCOMPARE(launch.splash.openings.size(), 1);

        launch.end();
        launch.now = launch.now.addDays(3);
        launch.launch();
        QCOMPARE(column(database, QStringLiteral("SELECT version FROM versiones ORDER BY version")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // The database was not created again, so its creation time stands.
        QCOMPARE(StorePreparation::installDate(launch.directories()), QStringLiteral("202603140926"));
    }

    // The back key works once the store is ready, on phones and desktops alike.
    void backKeyOnEveryPlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("android") << QStringLiteral("android");
        QTest::newRow("ios") << QStringLiteral("ios");
        QTest::newRow("desktop") << QStringLiteral("linux");
    }
    void backKeyOnEveryPlatform()
    {
        QFETCH(QString, platform);
        Launch launch(platform);
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        launch.make().start();
        const KeyEvent back{QStringLiteral("back"), KeyPhase::Up};
        // Not before the store is ready.
        QVERIFY(!launch.engine().keys().dispatch(back));
        launch.engine().advance(Application::handOverDelayMs);
        QVERIFY(launch.engine().keys().dispatch(back));
    }

    void installDateWithoutItsFile()
    {
        Launch launch;
        QCOMPARE(StorePreparation::installDate(launch.directories()), QStringLiteral("201701010001"));
        QVERIFY(writeFile(cachesFile(launch.directories(), QStringLiteral("installinfo.txt")), "\n"));
        QCOMPARE(StorePreparation::installDate(launch.directories()), QStringLiteral("201701010001"));
    }

    void oldDatabase_data()
    {
        QTest::addColumn<bool>("currentExists");
        QTest::newRow("no current database: moved") << false;
        QTest::newRow("a current database: both kept") << true;
    }
    void oldDatabase()
    {
        QFETCH(bool, currentExists);
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        const QString old =
            launch.directories().filePath(Directories::Base::Documents, QStringLiteral("trestal.sqlite"));
        QVERIFY(writeDatabase(old, QStringLiteral("old")));
        if (currentExists)
            QVERIFY(writeDatabase(cachesFile(launch.directories(), QStringLiteral("database/trestal.sqlite")),
                                  QStringLiteral("current")));

        const QString database = launch.launch().state().databasePath;
        QCOMPARE(column(database, QStringLiteral("SELECT mark FROM marks")),
                 QStringList{currentExists ? QStringLiteral("current") : QStringLiteral("old")});
        QCOMPARE(QFile::exists(old), currentExists);
        // A database that was moved or kept is no new one: no creation time, nothing put aside.
        QVERIFY(!QFile::exists(cachesFile(launch.directories(), QStringLiteral("installinfo.txt"))));
        QVERIFY(filesAside(launch).isEmpty());
        // The additions still ran on it.
        QVERIFY(hasTable(database, QStringLiteral("USER_STATS")));
    }

    // What sits at the store's place, this start and the next one (with space back, the
    // folder writable again): never a store that is half one, nothing deleted.
    void storeCases_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("refused"); // no store can be had: an alert ends the app
        QTest::addColumn<int>("putAside"); // files kept aside at this start

        QTest::newRow("missing") << "missing" << false << 0;
        QTest::newRow("zero bytes") << "zero bytes" << false << 1;
        QTest::newRow("half written, with its journal") << "half written" << false << 1;
        QTest::newRow("random bytes") << "random bytes" << false << 1;
        QTest::newRow("another app's database") << "foreign" << false << 1;
        QTest::newRow("folder not writable") << "folder not writable" << true << 0;
        QTest::newRow("full disk") << "full disk" << true << 0;
        QTest::newRow("full disk, old database to move") << "full disk, old database" << true << 0;
    }
    void storeCases()
    {
        QFETCH(QString, setup);
        QFETCH(bool, refused);
        QFETCH(int, putAside);

        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        const QString store = cachesFile(launch.directories(), QStringLiteral("database/trestal.sqlite"));
        const QString blocked = cachesFile(launch.directories(), QStringLiteral("database"));
        const QString old =
            launch.directories().filePath(Directories::Base::Documents, QStringLiteral("trestal.sqlite"));
        if (setup == QLatin1String("zero bytes")) {
            QVERIFY(writeFile(store, ""));
        } else if (setup == QLatin1String("half written")) {
            QVERIFY(writeDatabase(old, QStringLiteral("whole")));
            const QByteArray whole = readFile(old);
            QVERIFY(QFile::remove(old));
            QVERIFY(writeFile(store, whole.left(whole.size() / 2)));
            QVERIFY(writeFile(store + QStringLiteral("-journal"), QByteArray(600, 'j')));
        } else if (setup == QLatin1String("random bytes")) {
            QByteArray noise(8192, '\0');
            QRandomGenerator generator(18);
            generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            QVERIFY(writeFile(store, noise));
        } else if (setup == QLatin1String("foreign")) {
            QVERIFY(writeDatabase(store, QStringLiteral("theirs"), Tables::Foreign));
        } else if (setup == QLatin1String("folder not writable")) {
            QVERIFY(writeFile(blocked, "in the way"));
        } else if (setup == QLatin1String("full disk, old database")) {
            QVERIFY(writeDatabase(old, QStringLiteral("old")));
        }

        {
            std::optional<FileSizeLimit> fullDisk;
            if (setup.startsWith(QLatin1String("full disk")))
                fullDisk.emplace(32 * 1024);
            launch.launch();
        }
        const QStringList shown = [&] {
            QStringList messages;
            for (const Alert &alert : launch.alerts().shown())
                messages << alert.message;
            return messages;
        }();
        QCOMPARE(shown.contains(Lang::text(QStringLiteral("error_local_store_unavailable"))), refused);
        QVERIFY(Lang::text(QStringLiteral("error_local_store_unavailable"))
                != QLatin1String("error_local_store_unavailable"));
        QCOMPARE(StoreFile::isUsable(store), !refused);
        QCOMPARE(QFileInfo::exists(cachesFile(launch.directories(), QStringLiteral("installinfo.txt"))), !refused);
        QCOMPARE(QFileInfo::exists(store), !refused);
        QCOMPARE(filesAside(launch).size(), putAside);
        QVERIFY(!QFileInfo::exists(store + QStringLiteral(".building")));
        QVERIFY(!QFileInfo::exists(store + QStringLiteral("-journal")));
        if (setup == QLatin1String("foreign")) {
            // Kept as it was: none of our tables planted in it.
            const QString aside =
                cachesFile(launch.directories(), QStringLiteral("database/") + filesAside(launch).value(0));
            QCOMPARE(column(aside, QStringLiteral("SELECT name FROM sqlite_master")),
                     QStringList{QStringLiteral("marks")});
            QCOMPARE(column(aside, QStringLiteral("SELECT mark FROM marks")), QStringList{QStringLiteral("theirs")});
        }
        if (setup == QLatin1String("folder not writable"))
            QCOMPARE(readFile(blocked), QByteArray("in the way"));
        if (setup == QLatin1String("full disk, old database"))
            QVERIFY(QFileInfo::exists(old));

        launch.end();
        if (setup == QLatin1String("folder not writable"))
            QVERIFY(QFile::remove(blocked));
        launch.launch();
        QVERIFY(launch.alerts().shown().isEmpty());
        QVERIFY(StoreFile::isUsable(store));
        QCOMPARE(filesAside(launch).size(), putAside);
        // The migrations ran on a whole store, all of them recorded.
        QCOMPARE(column(store, QStringLiteral("SELECT version FROM versiones ORDER BY version")),
                 refused ? QStringList() : QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        if (setup == QLatin1String("full disk, old database")) {
            QVERIFY(!QFileInfo::exists(old));
            QCOMPARE(column(store, QStringLiteral("SELECT mark FROM marks")), QStringList{QStringLiteral("old")});
        }
    }

    void shippedDatabaseIsCopied()
    {
        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        QVERIFY(writeDatabase(launch.rootPath(QStringLiteral("resources/trestal.sqlite")), QStringLiteral("shipped")));
        const QString database = launch.launch().state().databasePath;
        QCOMPARE(column(database, QStringLiteral("SELECT mark FROM marks")), QStringList{QStringLiteral("shipped")});
        QVERIFY(QFile::exists(cachesFile(launch.directories(), QStringLiteral("installinfo.txt"))));
        QVERIFY(hasTable(database, QStringLiteral("USER_STATS")));
    }

    void supportUpload_data()
    {
        QTest::addColumn<bool>("localDatabase");
        QTest::addColumn<bool>("packageDatabase");
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<bool>("markerStays");
        QTest::newRow("database, marker and package database") << true << true << true << false;
        QTest::newRow("no package database: marker removed") << true << false << false << false;
        QTest::newRow("first launch: marker waits") << false << true << false << true;
    }
    void supportUpload()
    {
        QFETCH(bool, localDatabase);
        QFETCH(bool, packageDatabase);
        QFETCH(bool, uploaded);
        QFETCH(bool, markerStays);

        Launch launch;
        QVERIFY2(launch.startServer(), qPrintable(launch.server().errorString()));
        const QString local = cachesFile(launch.directories(), QStringLiteral("database/trestal.sqlite"));
        const QString package = cachesFile(launch.directories(), QStringLiteral("trestal.sqlite"));
        const QString marker = cachesFile(launch.directories(), QStringLiteral("easterEgg.txt"));
        if (localDatabase)
            QVERIFY(writeDatabase(local, QStringLiteral("local")));
        if (packageDatabase) {
            QVERIFY(writeDatabase(package, QStringLiteral("package"), Tables::Foreign));
            DatabaseFile::ScopedConnection connection(package);
            QSqlQuery query(connection.database());
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE configuration (TPV_Clave TEXT, Nombre TEXT)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO configuration VALUES ('gateway-secret', 'shop')")));
        }
        QVERIFY(writeFile(marker, "1"));

        launch.launch();
        QCOMPARE(launch.server().exists(QStringLiteral("Pellamo/_BDD.zip")), uploaded);
        QCOMPARE(QFile::exists(marker), markerStays);
        QVERIFY(DirectoryListing::entries(launch.directories().path(Directories::Base::Caches)).size() > 0);
        for (const FileEntry &entry : DirectoryListing::entries(launch.directories().path(Directories::Base::Caches)))
            QVERIFY2(!entry.name.startsWith(QStringLiteral("_!BDD")), qPrintable(entry.name));
        if (localDatabase) {
            QVERIFY(!QFile::exists(package));
            QCOMPARE(column(local, QStringLiteral("SELECT mark FROM marks")), QStringList{QStringLiteral("local")});
        }
        if (uploaded) {
            const QString received = launch.rootPath(QStringLiteral("received.zip"));
            QVERIFY(writeFile(received, launch.server().readFile(QStringLiteral("Pellamo/_BDD.zip"))));
            const std::optional<QStringList> names =
                ZipArchive::unpack(received, launch.rootPath(QStringLiteral("unpacked")));
            QCOMPARE(names, std::optional<QStringList>(QStringList{QStringLiteral("trestal.sqlite")}));
            const QString copy = launch.rootPath(QStringLiteral("unpacked/trestal.sqlite"));
            QCOMPARE(column(copy, QStringLiteral("SELECT mark FROM marks")), QStringList{QStringLiteral("package")});
            QCOMPARE(column(copy, QStringLiteral("SELECT TPV_Clave || '|' || Nombre FROM configuration")),
                     QStringList{QStringLiteral("|shop")});
        }
    }
};

QTEST_MAIN(TestStorePreparation)
#include "tst_store_preparation.moc"
