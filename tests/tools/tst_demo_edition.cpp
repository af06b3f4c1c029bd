// ctest-label: net
#include "app/log.h"
#include "demo_data.h"
#include "edition_writer.h"
#include "package_database.h"

#include "demo_serve_support.h"

#include "app/edition_settings.h"
#include "app/file_safe_code.h"
#include "app/settings_registry.h"
#include "data/database_file.h"
#include "data/db/db_version.h"
#include "data/package_schema_statements.h"
#include "data/package_tables.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "engine/platform/crypto.h"
#include "engine/platform/zip_archive.h"
#include "sync/edition_folder.h"
#include "sync/ftp_connection.h"
#include "sync/media_list.h"

#include "fixture_server.h"
#include "test_root.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using DemoServeSupport::serveScript;
using DemoServeSupport::waitForReady;

// The "today" of the data. initTestCase() and generate() both pass it on, so the edition in memory
// and the one on disk agree, and what depends on the day (promotions in force, holidays ahead,
// publishing times) gives the same result whenever the tests run. The dates in the holiday rows
// are worked out from it.
const QDate referenceDate(2026, 3, 16);

// A file that cannot be opened reads as empty, the same as an empty file. The callers therefore
// compare the content with something known or look for a marker in it, such as the "%PDF-" a
// document begins with.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a whole edition below `folder`. An empty key leaves the packages as plain archives. The
// reference date is the same in each call, so two calls can differ only in article count, seed and
// key, which is what the comparison of runs relies on.
bool generate(const QString &folder, int articles, quint32 seed = 20260101, const QString &packageKey = QString())
{
    EditionWriter::Options options;
    options.outputFolder = folder;
    options.packageKey = packageKey;
    options.data.articleCount = articles;
    options.data.seed = seed;
    options.data.referenceDate = referenceDate;
    QString error;
    // The reason for a failure goes to the test's log here, because the callers get no more than a
    // yes or no.
    const bool written = EditionWriter::write(options, &error);
    if (!written)
        qWarning() << error;
    return written;
}

// Every file below `folder`, as sorted relative paths.
QStringList listing(const QString &folder)
{
    // Folders are listed beside the files, so an empty folder too many or too few shows up as a
    // difference. The paths are relative and sorted because two runs live in different temporary
    // folders and the iterator promises no order.
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

// Gives the first column of each row as text, in the order of the query. A statement that fails
// gives one entry, "<failed> " and its SQL, instead of an empty list: a comparison then prints the
// statement, and a count read with toInt() comes out as 0.
QStringList queryColumn(QSqlDatabase &db, const QString &sql)
{
    QStringList values;
    QSqlQuery query(db);
    if (!query.exec(sql))
        return {QStringLiteral("<failed> ") + sql};
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// The digits weigh 1 and 3 in turn from the left, and the sum with the check digit included must
// be a multiple of 10. For 8400000000017: 8 + 7 = 15 at weight 1, (4 + 1) * 3 = 15 at weight 3,
// together 30, so the code holds. Changing the last digit to 8 gives 31 and it does not.
bool isEan13(const QString &code)
{
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (!code.at(i).isDigit())
            return false;
        sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
    }
    return sum % 10 == 0;
}

// Finds the first line of the serve script's output that names its settings file. The prefix with
// its blank is nine characters long, so "SETTINGS /tmp/a.json" gives "/tmp/a.json". Without such a
// line the result is empty, which the caller has to check before it looks for the file.
QString settingsPath(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("SETTINGS "))
            return QString::fromUtf8(line.mid(9));
    }
    return {};
}

} // namespace

// Generates a demo edition and checks it from both ends: as files and databases, read with the
// classes the app itself uses, and as a server, by running the serve script and talking FTP and
// HTTP to it. initTestCase() writes one edition that most tests share and none may change; a test
// that needs another seed, key or size, or that lets the server alter the data, generates its own
// in a temporary folder. The same data is also held in memory, so that the files can be compared
// with what they were made from.
class TestDemoEdition : public QObject
{
    Q_OBJECT

private:
    TestRoot m_root;     // the app's directories, for anything the schema code logs
    QTemporaryDir m_out; // the generated edition, shared by the read-only tests
    // Built in memory beside the folder on disk. It takes the default seed of its options, while
    // the folder takes the default of generate(), so the comparisons between the two need both to
    // give the same customers and articles.
    DemoData::Edition m_edition;

    // The path of something inside the shared edition. Without an argument it is the edition's
    // folder itself, with no slash at the end.
    QString edition(const QString &relative = QString()) const
    {
        return m_out.filePath(EditionWriter::editionFolderName()
                              + (relative.isEmpty() ? QString() : QLatin1Char('/') + relative));
    }

    // Unpacks a data package into `folder` and gives the path of its database.
    QString unpackDatabase(const QString &package, const QString &folder)
    {
        // An archive that cannot be read and one without the database both end as an empty path,
        // so a caller has one case to check. The other entries are unpacked into the folder too,
        // beside the database.
        const std::optional<QStringList> names = ZipArchive::unpack(package, folder);
        if (!names || !names->contains(QStringLiteral("trestal.sqlite")))
            return {};
        return folder + QStringLiteral("/trestal.sqlite");
    }

private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failure here skips all of them. The article
    // count is handed from the options to generate() so that both editions have the same size; the
    // row functions of the data-driven tests read m_edition, so it has to be filled by now.
    void initTestCase()
    {
        QVERIFY(m_root.isValid() && m_out.isValid());
        DemoData::Options options;
        options.referenceDate = referenceDate;
        m_edition = DemoData::build(options);
        QVERIFY(generate(m_out.path(), options.articleCount));
    }

    // One row for each file that must exist, so a missing one is reported by its own name. The
    // paths come from EditionFolder, which means that the layout is checked against the places
    // where the app looks, not against a second list of folders.
    void folderHoldsEveryFileOfTheLayout_data()
    {
        QTest::addColumn<QString>("path");
        const EditionFolder folder(EditionSettings().ftpFolder);
        const QStringList rootFiles = {EditionFiles::versionList(),        EditionFiles::versionsUnderReview(),
                                       EditionFiles::registrationFields(), EditionFiles::updateTimes(),
                                       EditionFiles::dataPackage(),        EditionFiles::documentsPackage()};
        // Drops the first four names and keeps the two packages, at positions 4 and 5 of the list
        // above. A control file added to that list has to go before the packages and this number
        // has to grow with it; otherwise it would be asked of the customers' folders too.
        QStringList packages = rootFiles.mid(4);
        packages += EditionWriter::imagePackages();
        for (const QString &name : rootFiles + EditionWriter::imagePackages())
            QTest::newRow(qPrintable(name)) << *folder.rootFile(name);
        // Each customer's folder repeats the packages and adds its own times, password digest and
        // script. The code goes into the row's name because the same file names come back for each
        // customer.
        for (const DemoData::Customer &customer : m_edition.customers) {
            QStringList names = packages;
            names << EditionFiles::updateTimes() << EditionFiles::userPasswordDigest(customer.code)
                  << QStringLiteral("DurvelPC.dll");
            for (const QString &name : names)
                QTest::newRow(qPrintable(customer.code + QLatin1Char('/') + name))
                    << *folder.userFile(customer.code, name);
        }
    }
    void folderHoldsEveryFileOfTheLayout()
    {
        QFETCH(QString, path);
        // EditionFolder's paths start at the root of the server, and the output folder plays that
        // root here.
        const QFileInfo file(m_out.filePath(path));
        QVERIFY2(file.isFile(), qPrintable(path));
        QVERIFY(file.size() > 0);
    }

    void uploadFoldersExistEmpty()
    {
        // The file name "x" is only there to get a path out of EditionFolder; path() cuts it off
        // again and leaves the folder. Existence is checked before emptiness because QDir also
        // calls a folder that does not exist empty.
        const EditionFolder folder(EditionSettings().ftpFolder);
        for (const std::optional<QString> &probe :
             {folder.docsFile(QStringLiteral("x")), folder.actionsFile(QStringLiteral("x"))}) {
            const QDir upload(QFileInfo(m_out.filePath(*probe)).path());
            QVERIFY2(upload.exists(), qPrintable(upload.path()));
            QVERIFY(upload.isEmpty());
        }
    }

    void controlFilesReadAsTheAppReadsThem()
    {
        const QStringList versions = QString::fromUtf8(readFile(edition(EditionFiles::versionList()))).split(u'\n');
        QVERIFY(versions.contains(EditionSettings().appversion)); // an exact line, no CR, no blanks

        // Empty parts are skipped, so a line break at the end of the file does not count as an
        // eighth time.
        const QStringList times =
            QString::fromLatin1(readFile(edition(EditionFiles::updateTimes()))).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(times.size(), qsizetype(7));
        for (const QString &time : times) {
            // Ten characters are the seconds since 1970 for any day from September 2001 on. The
            // length also shows blanks or a carriage return left at the end of a line.
            QCOMPARE(time.size(), qsizetype(10));
            QVERIFY(time.toLongLong() > 946684800); // newer than the "nothing published" base time
            // Published before the reference day begins anywhere: an edition made today is never
            // newer than the moment it was made.
            QVERIFY(time.toLongLong() < QDateTime(referenceDate, QTime(0, 0), QTimeZone(14 * 3600)).toSecsSinceEpoch());
        }

        // Text that is not valid JSON gives an empty object, and an empty object has no fields, so
        // the check below covers a broken file as well as an empty form. The list under review, in
        // contrast, only has to be an array and may be empty.
        const QJsonObject form =
            QJsonDocument::fromJson(readFile(edition(EditionFiles::registrationFields()))).object();
        QVERIFY(!form.value(QStringLiteral("fields")).toArray().isEmpty());
        QVERIFY(QJsonDocument::fromJson(readFile(edition(EditionFiles::versionsUnderReview()))).isArray());
    }

    // Checks for each customer that the digest file ends in the SHA-256 of the password, and that
    // the password itself is found neither in that file nor in a file of its own.
    void digestFileMatchesTheDemoPassword()
    {
        for (const DemoData::Customer &customer : m_edition.customers) {
            const QByteArray digestFile = readFile(edition(
                QStringLiteral("users/%1/%2").arg(customer.code, EditionFiles::userPasswordDigest(customer.code))));
            // Must hold for the next check to mean anything: after a line break at the end, the
            // last part of the split would be an empty text and not the digest.
            QVERIFY(!digestFile.endsWith('\n'));
            // The last line counts, and it is the digest: no password in clear on the server.
            QCOMPARE(QString::fromLatin1(digestFile.split('\n').last()), Crypto::sha256Hex(customer.password));
            QVERIFY(!digestFile.contains(customer.password.toUtf8()));
            QVERIFY(!QFile::exists(
                edition(QStringLiteral("users/%1/%2").arg(customer.code, EditionFiles::userPassword(customer.code)))));
        }
    }

    // The anonymous package lies at the top of the edition, so its prefix is empty; a customer's
    // prefix is "users/C0001/" with the slash included, ready to be joined to the package's name.
    // The customer's code is empty in the anonymous row, and the test uses that to tell the two
    // kinds apart.
    void packagesPassTheMergeChecks_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("customer");
        QTest::newRow("anonymous") << QString() << QString();
        for (const DemoData::Customer &customer : m_edition.customers)
            QTest::newRow(qPrintable(customer.code))
                << QStringLiteral("users/") + customer.code + QLatin1Char('/') << customer.code;
    }
    // Repeats the app's merge as far as its checks, then queries the attached package under the
    // name bdaux. The order counts: the local schema has to be complete before the package is
    // attached, and the package's own statements have to run before the tables are compared, since
    // they may bring columns the local tables lack.
    void packagesPassTheMergeChecks()
    {
        QFETCH(QString, folder);
        QFETCH(QString, customer);
        QTemporaryDir work;
        const std::optional<QStringList> names = ZipArchive::entryNames(edition(folder + EditionFiles::dataPackage()));
        QVERIFY(names);
        // Compared as sets, so the order of the entries in the archive does not matter, but an
        // extra or missing entry does.
        QCOMPARE(QSet<QString>(names->cbegin(), names->cend()),
                 (QSet<QString>{QStringLiteral("trestal.sqlite"), QStringLiteral("DurvelPC.dll")}));
        const QString package = unpackDatabase(edition(folder + EditionFiles::dataPackage()), work.path());
        QVERIFY(!package.isEmpty());

        // As the app merges it: a local database of this version, the additions on the
        // package, the package attached, its own schema statements run, then the tables taken.
        DatabaseFile::ScopedConnection local(work.filePath(QStringLiteral("local.sqlite")));
        QVERIFY(local.isOpen());
        SchemaStep::create(local.database(), Schema::Holidays::Off);
        SchemaAdditions::apply(local.database(), Schema::Holidays::Off);
        DbVersion::update(local.database(), AppLog::logFilePath(m_root.directories()));
        QVERIFY(SchemaAdditions::applyToFile(package, Schema::Holidays::Off));
        QSqlQuery attach(local.database());
        // The path is bound as a value, so a quote in the name of the temporary folder cannot
        // break the statement.
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS bdaux"));
        attach.addBindValue(package);
        QVERIFY(attach.exec());
        // run() gives a number that has to equal the size of the list the package was written
        // from; a lower one means that a statement was lost or did not run.
        QCOMPARE(PackageSchemaStatements::run(local.database(), QStringLiteral("bdaux")),
                 int(PackageDatabase::localSchemaStatements().size()));
        // The findings are logged one by one before the check, because the check itself would only
        // say that the list is not empty.
        const QList<PackageTables::Finding> findings = PackageTables::check(local.database(), QStringLiteral("bdaux"));
        for (const PackageTables::Finding &finding : findings)
            qWarning() << finding.table << int(finding.kind) << finding.detail;
        QVERIFY(findings.isEmpty());

        QSqlDatabase &db = local.database();
        // The anonymous package may hold no customer at all, and a customer's package no other
        // than its own: an entry too many would hand one customer's data to another.
        QCOMPARE(queryColumn(db, QStringLiteral("SELECT codic_client FROM bdaux.clients")),
                 customer.isEmpty() ? QStringList() : QStringList{customer});
        // The package holds the whole catalogue, for the anonymous user as well.
        QCOMPARE(queryColumn(db, QStringLiteral("SELECT COUNT(*) FROM bdaux.articles")).value(0),
                 QString::number(m_edition.articles.size()));
        // The unit-blocking column reaches the local table, and the package blocks some units.
        QVERIFY(queryColumn(db, QStringLiteral("SELECT name FROM pragma_table_info('unidadmedida_producto')"))
                    .contains(QStringLiteral("bloquearventa")));
        QVERIFY(queryColumn(db,
                            QStringLiteral("SELECT COUNT(*) FROM bdaux.unidadmedida_producto WHERE "
                                           "bloquearventa = 1"))
                    .value(0)
                    .toInt()
                > 0);
        QVERIFY(queryColumn(db,
                            QStringLiteral("SELECT COUNT(*) FROM bdaux.unidadmedida_producto WHERE "
                                           "unidadmedida = 'PK'"))
                    .value(0)
                    .toInt()
                > 0);
        // Articles sold by variant: one by size with its product rows, one by size and colour.
        QCOMPARE(queryColumn(db, QStringLiteral("SELECT COUNT(DISTINCT CODIGO) FROM bdaux.VARIANTES_PRODUCTO")),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(queryColumn(db,
                             QStringLiteral("SELECT COUNT(*) FROM bdaux.articles WHERE variante1 = 'TALLA' "
                                            "AND variante2 = 'COLOR'")),
                 QStringList{QStringLiteral("1")});
        QVERIFY(queryColumn(db,
                            QStringLiteral("SELECT COUNT(*) FROM bdaux.articles WHERE solomultiplo = 1 "
                                           "AND cant_defecto = 6"))
                    .value(0)
                    .toInt()
                > 0);
        // Every article can be priced and taxed.
        QCOMPARE(queryColumn(db,
                             QStringLiteral("SELECT COUNT(*) FROM bdaux.articles a WHERE NOT EXISTS "
                                            "(SELECT 1 FROM bdaux.tarixprodu t WHERE t.codic_tarifa = 'T1' "
                                            "AND t.codic_article = a.codic_article) OR NOT EXISTS (SELECT 1 FROM "
                                            "bdaux.grupiva g WHERE g.codic_ivapro = a.codic_ivapro)")),
                 QStringList{QStringLiteral("0")});
        // Only the customer's own tariff beside the general one: the merge drops T1 prices
        // wherever another tariff has one.
        QStringList tariffs{QStringLiteral("T1")};
        // Builds the list of tariffs the package should have. A customer on T2 expects T1 and T2,
        // one on T1 expects T1 alone, and so does the anonymous package, whose empty code matches
        // no customer. The query sorts its result, so the general tariff has to come first in the
        // list as well.
        for (const DemoData::Customer &demoCustomer : m_edition.customers) {
            if (demoCustomer.code == customer && demoCustomer.tariff != tariffs.first())
                tariffs.append(demoCustomer.tariff);
        }
        QCOMPARE(queryColumn(db, QStringLiteral("SELECT DISTINCT codic_tarifa FROM bdaux.tarixprodu ORDER BY 1")),
                 tariffs);
        // Delivery addresses, documents and statistics belong to a customer, so they are asked of
        // the customers' packages and not of the anonymous one.
        if (!customer.isEmpty()) {
            QVERIFY(!queryColumn(db, QStringLiteral("SELECT 1 FROM bdaux.DireccionEnvioClients")).isEmpty());
            QVERIFY(!queryColumn(db, QStringLiteral("SELECT 1 FROM bdaux.capdocs")).isEmpty());
            QVERIFY(!queryColumn(db, QStringLiteral("SELECT 1 FROM bdaux.ESTADISTIQUES")).isEmpty());
        }
    }

    // The back-office scripts are written in the back office's short form ("DELETE table");
    // after the import's rewrite every statement must run on a local database of this version.
    void scriptsRunOnTheLocalDatabase()
    {
        QTemporaryDir work;
        const QString customer = m_edition.customers.first().code;
        QVERIFY(ZipArchive::unpack(edition(QStringLiteral("users/%1/").arg(customer) + EditionFiles::dataPackage()),
                                   work.path()));
        // Two scripts are run, first the one packed beside the database and then the one that lies
        // loose in the customer's folder. Joined, they run on one and the same database, so the
        // second finds what the first one left.
        const QByteArray scripts = readFile(work.filePath(QStringLiteral("DurvelPC.dll")))
            + readFile(edition(QStringLiteral("users/%1/DurvelPC.dll").arg(customer)));
        DatabaseFile::ScopedConnection local(work.filePath(QStringLiteral("local.sqlite")));
        SchemaStep::create(local.database(), Schema::Holidays::Off);
        SchemaAdditions::apply(local.database(), Schema::Holidays::Off);
        int statements = 0;
        for (QString line : QString::fromUtf8(scripts).split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY(!line.contains(u'*') && !line.contains(u'\r'));
            // The first replacement turns "DELETE tarifes" into "DELETE FROM tarifes". A line that
            // already reads "DELETE FROM tarifes" becomes "DELETE FROM FROM tarifes", which the
            // second replacement brings back to one FROM. Both forms thus end as valid SQL.
            line.replace(QStringLiteral("DELETE"), QStringLiteral("DELETE FROM"))
                .replace(QStringLiteral("FROM FROM"), QStringLiteral("FROM"));
            QSqlQuery query(local.database());
            QVERIFY2(query.exec(line), qPrintable(line));
            // Counted because the loop passes without a single check when the scripts are empty.
            ++statements;
        }
        QVERIFY(statements > 0);
        // The statements must also have had their effect, not just run without an error: both
        // tariffs are there, and the remarks are those of this customer alone.
        QCOMPARE(queryColumn(local.database(), QStringLiteral("SELECT codic_tarifa FROM tarifes ORDER BY 1")),
                 (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
        QCOMPARE(queryColumn(local.database(), QStringLiteral("SELECT codi_client FROM Observaciones")),
                 QStringList{customer});
    }

    // Reads the package of customer C0003, the blocked one, and looks for the variety a real
    // catalogue has: several tax rates, promotions in force, coupons and discounts of different
    // kinds.
    void dataLooksLikeADistributors()
    {
        QTemporaryDir work;
        const QString package =
            unpackDatabase(edition(QStringLiteral("users/C0003/") + EditionFiles::dataPackage()), work.path());
        DatabaseFile::ScopedConnection db(package);
        QVERIFY(db.isOpen());
        // The expected order says something about the type too: compared as numbers the rates come
        // as 4, 10, 21, while as texts they would come as 10, 21, 4.
        QCOMPARE(queryColumn(db.database(), QStringLiteral("SELECT DISTINCT impost1 FROM grupiva ORDER BY impost1")),
                 (QStringList{QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("21")}));
        QCOMPARE(queryColumn(db.database(), QStringLiteral("SELECT COUNT(*) FROM Categorias WHERE proviene = ''")),
                 QStringList{QStringLiteral("6")});
        // The blocked customer: status 2 with receipts still to pay.
        QCOMPARE(queryColumn(db.database(), QStringLiteral("SELECT estado FROM clients")),
                 QStringList{QStringLiteral("2")});
        QVERIFY(queryColumn(db.database(), QStringLiteral("SELECT SUM(Importe_pendiente) FROM CapCobros"))
                    .value(0)
                    .toDouble()
                > 0);
        // Promotions and coupons in force on the reference date, of several kinds.
        const QString day = referenceDate.toString(QStringLiteral("yyyyMMdd"));
        // The dates are texts of the form yyyyMMdd, so comparing them as texts compares them as
        // dates. Both ends count: a promotion that starts or ends on 20260316 is in force on that
        // day.
        QCOMPARE(queryColumn(db.database(),
                             QStringLiteral("SELECT COUNT(*) FROM CAPPROMOCIONES WHERE FECHA_INICIO <= '%1' "
                                            "AND FECHA_FINAL >= '%1' AND BLOQUEADA = 0")
                                 .arg(day)),
                 QStringList{QStringLiteral("3")});
        QVERIFY(queryColumn(db.database(), QStringLiteral("SELECT DISTINCT TipoRegalo FROM CUPONES")).size() >= 3);
        // Two kinds of discount have to be there: one on a family from the first unit on, and, in
        // the next check, one that asks for a minimum quantity.
        QVERIFY(!queryColumn(db.database(),
                             QStringLiteral("SELECT 1 FROM DescxClixPro WHERE codic_familia <> '' "
                                            "AND CANT_MINIMA = 0"))
                     .isEmpty());
        QVERIFY(
            !queryColumn(db.database(), QStringLiteral("SELECT 1 FROM DescxClixPro WHERE CANT_MINIMA > 0")).isEmpty());
    }

    // Every unit and every box scans as itself: thirteen digits, a right check digit, no
    // code shared by two articles or by an article and its box.
    // A box-sold article in stock has at least one box of it: the sale popup's first box is
    // never refused for want of stock.
    void boxSoldArticlesHoldWholeBoxes()
    {
        int boxSold = 0;
        for (const DemoData::Article &article : std::as_const(m_edition.articles)) {
            // An article without a sales unit is not sold by the box, and one out of stock has no
            // box to offer, so neither counts.
            if (article.salesUnit.isEmpty() || article.stock <= 0)
                continue;
            ++boxSold;
            QVERIFY2(article.stock >= article.unitsPerBox, qPrintable(article.code));
            // The stock is made of whole boxes: 24 units in boxes of 6 leave 0, while 25 would
            // leave 1 and fail.
            QCOMPARE(std::fmod(article.stock, double(article.unitsPerBox)), 0.0);
        }
        // Without this the test would pass on a catalogue where no article is sold by the box.
        QVERIFY(boxSold > 0);
    }

    void everyArticleAndBoxHasItsOwnBarcode()
    {
        QTemporaryDir work;
        const QString package = unpackDatabase(edition(EditionFiles::dataPackage()), work.path());
        DatabaseFile::ScopedConnection db(package);
        QVERIFY(db.isOpen());
        const QStringList codes =
            queryColumn(db.database(), QStringLiteral("SELECT barcode FROM unidadmedida_producto"));
        // A set keeps each code once, so it comes out smaller than the list as soon as two rows
        // share a code, be they of two articles or of an article and its box.
        QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), codes.size());
        for (const QString &code : codes)
            QVERIFY2(isEan13(code), qPrintable(code));
        // Both queries count the codes without a matching row, so 0 is the good result. An
        // article's own code has to be that of a 'UD' row, and a code in BARCODES that of a 'CJ'
        // row; a code with a row under the wrong unit counts as missing.
        QCOMPARE(queryColumn(db.database(),
                             QStringLiteral("SELECT COUNT(*) FROM articles a WHERE NOT EXISTS (SELECT 1 FROM "
                                            "unidadmedida_producto u WHERE u.barcode = a.barcode AND "
                                            "u.unidadmedida = 'UD')")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(queryColumn(db.database(),
                             QStringLiteral("SELECT COUNT(*) FROM BARCODES b WHERE NOT EXISTS (SELECT 1 FROM "
                                            "unidadmedida_producto u WHERE u.barcode = b.BARCODE AND "
                                            "u.unidadmedida = 'CJ')")),
                 QStringList{QStringLiteral("0")});
    }

    // Of one product, a bigger pack costs more and its kilo or litre less; a box weighs what
    // its units hold, plus a little packing.
    void pricesFollowThePack()
    {
        // The articles are grouped by product and held as pointers into m_edition, which stays
        // unchanged while the groups are in use. Sorting a group moves the pointers and leaves the
        // edition in its order.
        QHash<QString, QList<const DemoData::Article *>> byProduct;
        for (const DemoData::Article &article : m_edition.articles)
            byProduct[article.product].append(&article);
        for (QList<const DemoData::Article *> &articles : byProduct) {
            std::sort(articles.begin(), articles.end(),
                      [](const auto *a, const auto *b) { return a->packSize < b->packSize; });
            // Comparing neighbours is enough: if each pack costs more than the one before it and
            // less per kilo or litre, the same holds for any two packs of the group.
            for (qsizetype i = 1; i < articles.size(); ++i) {
                const DemoData::Article &small = *articles.at(i - 1);
                const DemoData::Article &big = *articles.at(i);
                // Two brands can offer the same pack. They have to cost the same, because neither
                // is the bigger one and the strict comparison below would fail for them.
                if (qFuzzyCompare(small.packSize, big.packSize)) {
                    QCOMPARE(big.price, small.price);
                    continue;
                }
                // For example, a pack of 1 at 2.00 and one of 5 at 9.00 pass: 9.00 is more than
                // 2.00, and 1.80 for each unit of content is less than 2.00. At 10.50 the bigger
                // pack would fail with 2.10.
                QVERIFY2(big.price > small.price && big.price / big.packSize < small.price / small.packSize,
                         qPrintable(small.description + QStringLiteral(" / ") + big.description));
            }
        }
        for (const DemoData::Article &article : m_edition.articles) {
            // Twelve packs of 0.5 hold 6, so the box may weigh from 6 up to 6 * 1.1 + 0.01 = 6.61.
            // The fixed hundredth leaves room for rounding in small boxes, where a tenth of the
            // content is next to nothing.
            const double content = article.packSize * article.unitsPerBox;
            QVERIFY2(article.boxWeight >= content && article.boxWeight <= content * 1.1 + 0.01,
                     qPrintable(article.description));
        }
    }

    // Each row names a product as the catalogue spells it, accents included, and the tax it has to
    // bear. Products that look alike are listed on purpose, such as olive oil at 4 and seed oil at
    // 10, since a rule by family would give both the same rate.
    void taxFollowsTheProduct_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("percent");
        QTest::newRow("sugar is food at 10 %") << QStringLiteral("Azúcar blanco") << 10.0;
        QTest::newRow("salt is food at 10 %") << QStringLiteral("Sal fina") << 10.0;
        QTest::newRow("breadcrumbs are food at 10 %") << QStringLiteral("Pan rallado") << 10.0;
        QTest::newRow("pastries are food at 10 %") << QStringLiteral("Croissant") << 10.0;
        QTest::newRow("pasta is food at 10 %") << QStringLiteral("Macarrones") << 10.0;
        QTest::newRow("soft drinks at 10 %") << QStringLiteral("Refresco de cola") << 10.0;
        QTest::newRow("bread at 4 %") << QStringLiteral("Barra de pan") << 4.0;
        QTest::newRow("flour at 4 %") << QStringLiteral("Harina de trigo") << 4.0;
        QTest::newRow("milk at 4 %") << QStringLiteral("Leche entera") << 4.0;
        QTest::newRow("cheese at 4 %") << QStringLiteral("Queso curado") << 4.0;
        QTest::newRow("olive oil at 4 %") << QStringLiteral("Aceite de oliva virgen extra") << 4.0;
        QTest::newRow("seed oil at 10 %") << QStringLiteral("Aceite de girasol") << 10.0;
        QTest::newRow("beer at 21 %") << QStringLiteral("Cerveza rubia") << 21.0;
        QTest::newRow("bleach at 21 %") << QStringLiteral("Lejía") << 21.0;
    }
    void taxFollowsTheProduct()
    {
        QFETCH(QString, product);
        QFETCH(double, percent);
        // Counts the articles of the product. A name that matches none, through a spelling mistake
        // here or a product taken out of the catalogue, would otherwise pass without having been
        // checked.
        int seen = 0;
        for (const DemoData::Article &article : m_edition.articles) {
            if (article.product != product)
                continue;
            ++seen;
            QCOMPARE(DemoData::taxPercent(article.taxClass), percent);
        }
        QVERIFY(seen > 0);
    }

    // Whole words, at most 50 characters, never the same twice; and past the last
    // combination of products, packs and brands too.
    void descriptionsAreWholeAndDistinct_data()
    {
        // The second size asks for more articles than the combinations can give, which is where a
        // description would start to repeat itself.
        QTest::addColumn<int>("articles");
        QTest::newRow("the demo's catalogue") << 2000;
        QTest::newRow("more articles than combinations") << 6000;
    }
    void descriptionsAreWholeAndDistinct()
    {
        QFETCH(int, articles);
        DemoData::Options options;
        options.articleCount = articles;
        // Built in memory and not written to disk, since only the descriptions are looked at; that
        // also leaves the shared edition alone.
        const DemoData::Edition built = DemoData::build(options);
        QSet<QString> seen;
        for (const DemoData::Article &article : built.articles) {
            QVERIFY2(article.description.size() <= 50, qPrintable(article.description));
            // Only the first word of the product has to stand whole at the start, followed by a
            // blank: for "Aceite de oliva virgen extra" the description must begin with "Aceite ".
            // The words after it may be shortened to keep within the 50 characters.
            QVERIFY2(article.description.startsWith(article.product.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')),
                     qPrintable(article.description));
            // The pack has to be there in full, with a blank before it, so the customer can tell
            // two sizes of one product apart.
            QVERIFY2(article.description.contains(QLatin1Char(' ') + article.pack), qPrintable(article.description));
            QVERIFY2(!seen.contains(article.description), qPrintable(article.description));
            seen.insert(article.description);
        }
    }

    void brandsBelongToTheirFamily()
    {
        // The brands are put in a table by code first. A brand code that is not in it gives an
        // empty family, so an article with an unknown brand fails the comparison just as one with
        // a brand of another family does.
        QHash<QString, QString> familyOfBrand;
        for (const DemoData::Brand &brand : m_edition.brands)
            familyOfBrand.insert(brand.code, brand.familyCode);
        for (const DemoData::Article &article : m_edition.articles)
            QVERIFY2(familyOfBrand.value(article.brandCode) == article.familyCode, qPrintable(article.description));
    }

    // A receipt collects its invoice's total, the equivalence surcharge included, and only
    // receipts still to pay are listed.
    void receiptsMatchTheirInvoices_data()
    {
        // One row for each customer, with the tax group in its name: the group decides whether the
        // surcharge applies, so a failure shows at once which case it belongs to.
        QTest::addColumn<QString>("customer");
        for (const DemoData::Customer &customer : m_edition.customers)
            QTest::newRow(qPrintable(customer.code + QStringLiteral(" tax group ") + customer.taxGroup))
                << customer.code;
    }
    void receiptsMatchTheirInvoices()
    {
        QFETCH(QString, customer);
        QTemporaryDir work;
        const QString package = unpackDatabase(
            edition(QStringLiteral("users/%1/").arg(customer) + EditionFiles::dataPackage()), work.path());
        DatabaseFile::ScopedConnection db(package);
        QVERIFY(db.isOpen());
        // Has to come first. The checks below count the rows that break a rule, and an empty table
        // would give them their 0 as well.
        QVERIFY(queryColumn(db.database(), QStringLiteral("SELECT COUNT(*) FROM CapCobros")).value(0).toInt() > 0);
        QCOMPARE(queryColumn(db.database(), QStringLiteral("SELECT COUNT(*) FROM CapCobros WHERE liquidada <> 0 "
                                                           "OR Importe_pendiente <= 0")),
                 QStringList{QStringLiteral("0")});
        // A receipt has to find an invoice, a document of type 'F', with its number and its total.
        // The amounts are fractions, so they may differ by less than half a cent: 121.00 and
        // 121.004 are the same, 121.00 and 121.01 are not.
        QCOMPARE(queryColumn(db.database(),
                             QStringLiteral("SELECT COUNT(*) FROM CapCobros c WHERE NOT EXISTS (SELECT 1 FROM "
                                            "CAPDOCS d WHERE d.num_pedido = c.num_factura AND d.tipo = 'F' "
                                            "AND ABS(d.Importe_total - c.total) < 0.005)")),
                 QStringList{QStringLiteral("0")});
        // The lines' amounts with tax must add up to the document's total. The margin is wider
        // here, five cents, because each line can bring its own rounding into the sum.
        QCOMPARE(queryColumn(db.database(),
                             QStringLiteral("SELECT COUNT(*) FROM CAPDOCS d WHERE ABS(d.Importe_total - "
                                            "(SELECT SUM(l.Importe_IvaIncl) FROM LINDOCS l WHERE "
                                            "l.num_pedido = d.num_pedido)) > 0.05")),
                 QStringList{QStringLiteral("0")});
    }

    // The rows lie on both sides of the period's two ends. With 16 March 2026 as the day, New Year
    // 2026 is behind it and New Year 2027 within it; Good Friday is found in April 2026, but that
    // of 26 March 2027 comes ten days after the twelve months are over.
    void holidaysCoverTheNextTwelveMonths_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("holiday");
        QTest::newRow("New Year before the reference date is past") << QDate(2026, 1, 1) << false;
        QTest::newRow("Good Friday") << QDate(2026, 4, 3) << true;
        QTest::newRow("Easter Monday in Catalonia") << QDate(2026, 4, 6) << true;
        QTest::newRow("an ordinary Thursday after Easter") << QDate(2026, 4, 9) << false;
        QTest::newRow("St John") << QDate(2026, 6, 24) << true;
        QTest::newRow("Christmas") << QDate(2026, 12, 25) << true;
        QTest::newRow("St Stephen in Catalonia") << QDate(2026, 12, 26) << true;
        QTest::newRow("next New Year") << QDate(2027, 1, 1) << true;
        QTest::newRow("next Epiphany") << QDate(2027, 1, 6) << true;
        QTest::newRow("next Good Friday is past the twelve months") << QDate(2027, 3, 26) << false;
    }
    void holidaysCoverTheNextTwelveMonths()
    {
        QFETCH(QDate, day);
        QFETCH(bool, holiday);
        QTemporaryDir work;
        const QString package = unpackDatabase(edition(EditionFiles::dataPackage()), work.path());
        DatabaseFile::ScopedConnection db(package);
        QVERIFY(db.isOpen());
        const QStringList days = queryColumn(db.database(), QStringLiteral("SELECT dia FROM FESTIVOS"));
        // Compares whether the day is listed with whether it should be, so one line serves the
        // holidays and the ordinary days. The table holds its days as yyyyMMdd, hence the same
        // format here.
        QCOMPARE(days.contains(day.toString(QStringLiteral("yyyyMMdd"))), holiday);
    }

    // Read as the cart reads a promotion: a line's articles come in CANTIDAD plus
    // CANTIDAD_REGALO, and only the gift part of a gift line goes free.
    void threeForTwoTakesThreeAndPaysTwo()
    {
        QTemporaryDir work;
        const QString package = unpackDatabase(edition(EditionFiles::dataPackage()), work.path());
        DatabaseFile::ScopedConnection db(package);
        QVERIFY(db.isOpen());
        QCOMPARE(
            queryColumn(db.database(), QStringLiteral("SELECT DESCRIPCION FROM CAPPROMOCIONES WHERE CODIGO = 'PR01'")),
            QStringList{QStringLiteral("3x2 en refrescos")});
        // IFNULL matters: a quantity plus NULL is NULL, and SUM leaves such a line out, so a line
        // without a gift would not be counted at all. As an example, a line of 2 and a gift line
        // of 0 + 1 give 3 taken.
        const QString taken = QStringLiteral(
            "SELECT SUM(CANTIDAD + IFNULL(CANTIDAD_REGALO, 0)) FROM LINPROMOCIONES WHERE CODIGO = 'PR01'");
        // Of the gift lines only the gift part is summed. With 3 articles taken and 1 given, 2 are
        // left to pay, which is what the promotion's name promises.
        const QString given =
            QStringLiteral("SELECT SUM(IFNULL(CANTIDAD_REGALO, 0)) FROM LINPROMOCIONES WHERE CODIGO = 'PR01' "
                           "AND TIPO_LINEA = 'R'");
        QCOMPARE(queryColumn(db.database(), taken).value(0).toDouble(), 3.0);
        QCOMPARE(queryColumn(db.database(), given).value(0).toDouble(), 1.0);
        // The gift belongs to the line it is the gift of, so the promotions scene offers it.
        QCOMPARE(queryColumn(db.database(),
                             QStringLiteral("SELECT DISTINCT CODIGO_LINEA FROM LINPROMOCIONES WHERE CODIGO = 'PR01'")),
                 QStringList{QStringLiteral("1")});
    }

    // Compares each picture archive of one customer with the table that names its files, in both
    // directions: a picture without a row fails just like a row without its picture.
    void picturesAndDocumentsMatchTheirTables()
    {
        QTemporaryDir work;
        const QString package =
            unpackDatabase(edition(QStringLiteral("users/C0001/") + EditionFiles::dataPackage()), work.path());
        DatabaseFile::ScopedConnection db(package);
        QVERIFY(db.isOpen());
        // An archive that cannot be read gives a text that no table holds, so it cannot pass as
        // equal to an empty table.
        auto entries = [this](const QString &name) {
            const std::optional<QStringList> list =
                ZipArchive::entryNames(edition(QStringLiteral("users/C0001/") + name));
            QStringList sorted = list.value_or(QStringList{QStringLiteral("<unreadable>")});
            sorted.sort();
            return sorted;
        };
        // Sorted here and not in the query, so that both sides follow the same ordering rules; the
        // database may place capitals or accents differently.
        auto sortedColumn = [&db](const QString &sql) {
            QStringList values = queryColumn(db.database(), sql);
            values.sort();
            return values;
        };
        // This archive holds the pictures of two tables, the categories and the brands, each named
        // after its code.
        QCOMPARE(entries(QStringLiteral("categorias.zip")),
                 sortedColumn(QStringLiteral("SELECT codigo || '.png' FROM Categorias UNION ALL "
                                             "SELECT codic || '.png' FROM MARCAS")));
        QCOMPARE(entries(QStringLiteral("destacados.zip")),
                 sortedColumn(QStringLiteral("SELECT FILENAME FROM DESTACADOS")));
        QCOMPARE(entries(QStringLiteral("highlights.zip")),
                 sortedColumn(QStringLiteral("SELECT FILENAME FROM HIGHLIGHTS")));
        QCOMPARE(entries(QStringLiteral("cupones.zip")),
                 sortedColumn(QStringLiteral("SELECT NombreImagen FROM CUPONES")));
        QCOMPARE(entries(QStringLiteral("tipoproducto.zip")),
                 sortedColumn(QStringLiteral("SELECT Filename FROM TIPOPRODUCTO")));
        const QStringList documents = sortedColumn(QStringLiteral("SELECT FICHERO FROM DOCUMENTOSCOMERCIALES"));
        QCOMPARE(entries(EditionFiles::documentsPackage()), documents);
        // The documents exist twice, packed in the archive and loose in a folder of the edition.
        // The loose copies have to begin with the mark of a PDF.
        for (const QString &document : documents)
            QVERIFY2(readFile(edition(QStringLiteral("DocumentosComerciales/") + document)).startsWith("%PDF-"),
                     qPrintable(document));

        // A thumbnail for every article but one, under its file-safe code.
        const QStringList codes = queryColumn(db.database(), QStringLiteral("SELECT codic_article FROM articles"));
        // At least one code has to contain a "/", which cannot be part of a file name. Without
        // such a code the file-safe names below would never be put to the test.
        QVERIFY(std::any_of(codes.cbegin(), codes.cend(), [](const QString &code) { return code.contains(u'/'); }));
        QStringList withoutPicture;
        for (const QString &code : codes) {
            const QString thumbnail =
                edition(QStringLiteral("TrestalIMG/") + FileSafeCode::toFileSafe(code) + QStringLiteral("/thumb.jpg"));
            // A missing thumbnail is noted and not failed at once, because one article is meant to
            // have none. The pictures of codes with a "/" are also decoded, as these are the ones
            // whose path is most easily got wrong.
            if (!QFileInfo(thumbnail).isFile())
                withoutPicture.append(code);
            else if (code.contains(u'/'))
                QVERIFY(!QImage(thumbnail).isNull());
        }
        QCOMPARE(withoutPicture.size(), qsizetype(1));

        // The first articles with a picture have media folders: their list names every file
        // there, and each file is what its name says.
        int mediaFolders = 0;
        for (const QString &code : codes) {
            const QString folder = edition(QStringLiteral("TrestalIMG/") + FileSafeCode::toFileSafe(code) + u'/');
            // The list file is what marks a media folder; a folder that holds no more than a
            // thumbnail is passed over.
            if (!QFile::exists(folder + QStringLiteral("content.txt")))
                continue;
            ++mediaFolders;
            const std::optional<QList<MediaEntry>> list = MediaList::parse(readFile(folder + "content.txt"));
            QVERIFY(list);
            QStringList listed;
            for (const MediaEntry &entry : *list)
                listed.append(entry.file);
            // The order is checked as well as the names, and the checks below use it: positions 0
            // and 1 are pictures, 2 is the film and 3 the PDF. A change of order here has to be
            // made there too.
            QCOMPARE(
                listed,
                (QStringList{FileSafeCode::toFileSafe(code) + ".jpg", "2.jpg", "presentation.mov", "data-sheet.pdf"}));
            QVERIFY(!QImage(folder + listed.at(0)).isNull());
            QVERIFY(!QImage(folder + listed.at(1)).isNull());
            const QByteArray movie = readFile(folder + listed.at(2));
            // A QuickTime or MP4 file begins with a block whose first four bytes are its length
            // and the next four its type, so "ftyp" is looked for at position 4 and not at the
            // start.
            QCOMPARE(movie.mid(4, 4), QByteArray("ftyp"));
            QVERIFY(movie.contains("moov") && movie.contains("jpeg"));
            QVERIFY(readFile(folder + listed.at(3)).startsWith("%PDF-"));
        }
        // Counted at the end, since an edition without a single media folder would run through the
        // loop with nothing checked.
        QCOMPARE(mediaFolders, 3);
    }

    // The same options must give the same edition and another seed another one. Smaller catalogues
    // than the shared edition's are enough for this, and each run has its own folder.
    void generationIsDeterministic()
    {
        QTemporaryDir first, second, otherSeed;
        QVERIFY(generate(first.path(), 120));
        QVERIFY(generate(second.path(), 120));
        // Writing again replaces the whole folder: nothing of the previous run stays behind.
        QFile stray(first.filePath(EditionWriter::editionFolderName() + QStringLiteral("/users/stray.dll")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        QVERIFY(generate(first.path(), 120));
        QVERIFY(generate(otherSeed.path(), 120, 7));
        QCOMPARE(listing(first.path()), listing(second.path()));
        const QString userPackage =
            EditionWriter::editionFolderName() + QStringLiteral("/users/C0002/") + EditionFiles::dataPackage();
        QTemporaryDir unpacked;
        // Unpacks the customer's database of one run into a folder of its own, so the three do not
        // overwrite one another. What has to be equal byte for byte is the database, not the
        // archive around it.
        auto database = [&](const QTemporaryDir &run, const QString &name) {
            return readFile(unpackDatabase(run.filePath(userPackage), unpacked.filePath(name)));
        };
        const QByteArray firstBytes = database(first, QStringLiteral("first"));
        // A package that cannot be unpacked reads as empty, and two empty results would be equal;
        // this check rules that out before the comparison.
        QVERIFY(!firstBytes.isEmpty());
        QCOMPARE(firstBytes, database(second, QStringLiteral("second")));
        QVERIFY(firstBytes != database(otherSeed, QStringLiteral("other")));
    }

    // Takes four packages from different places of an encrypted edition and shows for each that it
    // is no readable archive as it lies there, and that it becomes one once decrypted with the
    // key.
    void packagesAreEncryptedOnlyWithAKey()
    {
        QTemporaryDir plain, encrypted;
        const QString key = QStringLiteral("Dm0Key4Packages1");
        QVERIFY(generate(encrypted.path(), 40, 20260101, key));
        const QString folder = EditionWriter::editionFolderName() + QLatin1Char('/');
        for (const QString &name :
             QStringList{EditionFiles::dataPackage(), QStringLiteral("users/C0001/") + EditionFiles::dataPackage(),
                         QStringLiteral("cupones.zip"), EditionFiles::documentsPackage()}) {
            const QString path = encrypted.filePath(folder + name);
            QVERIFY2(!ZipArchive::entryNames(path), qPrintable(name));
            const std::optional<QByteArray> zip = Crypto::decryptWithPassphrase(readFile(path), key.toUtf8());
            QVERIFY(zip);
            QFile decrypted(plain.filePath(QStringLiteral("decrypted.zip")));
            // The archive reader works on files, so the decrypted bytes have to be written out
            // first. The same file serves each round: opening it for writing empties it. It must
            // be closed before it is read, or the last bytes might still be in the buffer.
            QVERIFY(decrypted.open(QIODevice::WriteOnly) && decrypted.write(*zip) == zip->size());
            decrypted.close();
            QVERIFY2(ZipArchive::entryNames(decrypted.fileName()), qPrintable(name));
        }
        QVERIFY(ZipArchive::entryNames(edition(EditionFiles::dataPackage()))); // the default stays plain
    }

    // Runs the script on the shared edition and acts as the app would: takes the account from the
    // settings file, downloads over FTP and HTTP, and compares with the files on disk. The second
    // half checks that stopping the script leaves neither the servers nor the settings file
    // behind.
    void serveScriptPublishesTheFolderOverFtpAndHttp()
    {
        QTemporaryDir work;
        const QString settingsFile = work.filePath(QStringLiteral("deployment.json"));
        QProcess serve;
        // Errors of the script go straight to the test's own output. What is read from the process
        // is then standard output alone, where the lines the test looks for appear.
        serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                    {serveScript(), QStringLiteral("--out"), m_out.path(), QStringLiteral("--settings"), settingsFile});
        QByteArray output;
        QVERIFY2(waitForReady(serve, output), output.constData());
        QCOMPARE(settingsPath(output), settingsFile);
        // The mask keeps two bits, reading by the group and by others, and both have to be off,
        // since the file holds the password in clear.
        QCOMPARE(QFile(settingsFile).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        // The settings are what the app's deployment layer takes, every one of them.
        EditionSettings settings;
        const QJsonObject values = QJsonDocument::fromJson(readFile(settingsFile)).object();
        QVERIFY(values.contains(QStringLiteral("FtpPass")));
        // The list that comes back has to be empty: a name in it would be a setting that the app
        // did not accept.
        QCOMPARE(SettingsRegistry::applyDeploymentValues(settings, values), QStringList());
        // The password is known only now, from the settings file, so the output collected up to
        // here is searched afterwards.
        QVERIFY(!output.contains(settings.ftpPass.reveal().toUtf8()));
        // Nor does any command line the demo started show it (ps lists them to every user).
        for (const QFileInfo &process :
             QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // A process that has ended in the meantime, or whose entry may not be read, gives an
            // empty text and is passed over that way. The arguments are separated by zero bytes,
            // which are turned into blanks for the message, as the text would otherwise end at the
            // first one.
            const QByteArray commandLine = readFile(process.filePath() + QStringLiteral("/cmdline"));
            QVERIFY2(!commandLine.contains(settings.ftpPass.reveal().toUtf8()),
                     QByteArray(commandLine).replace('\0', ' ').constData());
        }

        const FtpConnection ftp(
            FtpAccount{settings.ftpHost, settings.ftpUser, settings.ftpPass.reveal(), quint16(settings.ftpPort)});
        const EditionFolder folder(settings.ftpFolder);
        const QString customer = m_edition.customers.first().code;
        const QList<std::pair<QString, QString>> downloads = {
            {*folder.rootFile(EditionFiles::versionList()), EditionFiles::versionList()},
            {*folder.userFile(customer, EditionFiles::dataPackage()), EditionFiles::dataPackage()},
        };
        for (const auto &[remote, local] : downloads) {
            // The file is stored under its local name in the work folder and then compared byte by
            // byte with the edition's, so a transfer that changed line ends or broke off would
            // show.
            QVERIFY2(ftp.download({work.path(), local, remote}), qPrintable(remote));
            QCOMPARE(readFile(work.filePath(local)), readFile(m_out.filePath(remote)));
        }

        QNetworkAccessManager network;
        // The article at position 6 is taken for the "/" in its code. The check after it reports a
        // catalogue whose order has changed, instead of letting the test go on with a plain code.
        const QString code = m_edition.articles.at(6).code; // a code with a "/" in it
        QVERIFY(code.contains(u'/'));
        for (const QString &path :
             {QStringLiteral("TrestalIMG/") + FileSafeCode::toFileSafe(code) + QStringLiteral("/thumb.jpg"),
              QStringLiteral("users/") + customer + QStringLiteral("/DurvelPC.dll")}) {
            // The slashes are kept as separators and the other special characters are encoded, so
            // a blank becomes %20. The server has to decode the path to find the file.
            const QUrl url(settings.url + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")));
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
            // The spy is set up before the event loop runs again, so the end of the request cannot
            // slip by unseen. The reply belongs to the pointer and is freed at the end of each
            // round, before the manager that made it.
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            QVERIFY(finished.wait(15000));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QCOMPARE(reply->readAll(), readFile(m_out.filePath(folder.ftpFolder() + path)));
        }

        // Asks the script to end instead of killing it, so that it gets the chance to clean up.
        // The output is read once more after the end, because the closing line is written on the
        // way out.
        serve.terminate();
        QVERIFY(serve.waitForFinished(15000));
        output += serve.readAllStandardOutput();
        QVERIFY(output.contains("STOPPED"));
        QVERIFY(!QFile::exists(settingsFile)); // the password does not outlive the servers
        // The same download that worked before has to fail now, which shows that the server itself
        // is gone and not just the script that started it.
        QVERIFY(!ftp.download({work.path(), QStringLiteral("again.dll"), downloads.first().first}));
    }

    // The back office takes in an order script sent to docs/ as a document of the customer's
    // next package, numbered after the last one, and publishes the package's new time; a
    // script that holds anything but the order's statements, or names another customer, is
    // left unanswered and nothing of the edition changes.
    void serveTakesInTheOrdersItReceives_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("packageKey");
        QTest::addColumn<bool>("takenIn");
        // The order's number is -1 because the back office gives the real one. The remark has a
        // semicolon inside its quotes: a reader that cut the script at each semicolon would tear
        // this statement in two.
        const QByteArray header =
            "INSERT INTO CAPVENTA(num_pedido,fecha,fecha_envio,codic_client,total,Importe_total,observacions,Serie,"
            "hora)  VALUES (-1,'20260316','20260317','C0001','10.00',12.1,'Puerta; trasera','PLAM',"
            "'20260316 10:15:00')\r\n";
        // The line's amount of 10 and its tax of 2.1 make the 12.1 of the header; the document
        // taken in has to show the same sum again.
        const QByteArray line = "INSERT INTO LINVENTA(Serie_pedido,num_pedido,Lin_pedido,num_producto,Descripcion,"
                                "Cantidad,Importe,Importe_impost1) VALUES ('PLAM',-1,1,'A1','Aceite',5,10,2.1)\r\n";
        // The name repeats the series, the number and the customer found in the script. One row
        // below changes only the customer in the name, and the order must then be refused although
        // the script itself is unchanged.
        const QString mine = QStringLiteral("durvel_PLAM-1_C0001.dll");
        const QString none;
        QTest::newRow("an order") << header + line << mine << none << true;
        QTest::newRow("an order, packages encrypted")
            << header + line << mine << QStringLiteral("Dm0Key4Packages1") << true;
        QTest::newRow("another statement beside the order") << header + line + "DELETE FROM CAPDOCS\r\n"
                                                            << mine << none << false;
        QTest::newRow("a value that calls a function")
            << header + "INSERT INTO LINVENTA(Serie_pedido,num_pedido) VALUES ((SELECT load_extension('x')),-1)\r\n"
            << mine << none << false;
        QTest::newRow("the name of another customer")
            << header + line << QStringLiteral("durvel_PLAM-1_C0002.dll") << none << false;
        QTest::newRow("lines without a header") << line << mine << none << false;
    }
    void serveTakesInTheOrdersItReceives()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, name);
        QFETCH(QString, packageKey);
        QFETCH(bool, takenIn);
        // Each row gets an edition of its own. The server changes what it serves when an order
        // comes in, so the shared edition must not be used here.
        QTemporaryDir out, work;
        QVERIFY(generate(out.path(), 40, 20260101, packageKey));
        const QString folder = out.filePath(EditionWriter::editionFolderName() + QStringLiteral("/users/C0001/"));
        const QByteArray packageBefore = readFile(folder + EditionFiles::dataPackage());
        const QList<QByteArray> timesBefore = readFile(folder + EditionFiles::updateTimes()).split('\n');
        // Gives the documents of a package, one text for each. With `lines` it also fetches the
        // lines of the order sent, found by its remark. A step that fails returns an empty list,
        // since the test's checks cannot be used in a function that returns a value.
        const auto orders = [&](const QByteArray &package, QStringList *lines) {
            QByteArray zip = package;
            if (!packageKey.isEmpty())
                zip = Crypto::decryptWithPassphrase(package, packageKey.toUtf8()).value_or(QByteArray());
            // The pointer also picks the folder: the package from before goes to unpacked-0 and
            // the later one to unpacked-1, so the second does not meet the files of the first.
            const QString unpacked = work.filePath(QStringLiteral("unpacked-%1").arg(lines ? 1 : 0));
            QFile file(unpacked + QStringLiteral(".zip"));
            if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size())
                return QStringList();
            file.close();
            DatabaseFile::ScopedConnection db(unpackDatabase(file.fileName(), unpacked));
            if (lines)
                *lines = queryColumn(db.database(),
                                     QStringLiteral("SELECT l.num_pedido || ' ' || l.tipo || ' ' || l.num_producto || "
                                                    "' ' || l.Importe_IvaIncl FROM LINDOCS l JOIN CAPDOCS c ON "
                                                    "c.num_pedido = l.num_pedido AND c.tipo = l.tipo "
                                                    "WHERE c.observacions = 'Puerta; trasera'"));
            // Sorted by the number as a number, so that 10 comes after 9 and the last entry holds
            // the highest one. The next number is worked out from that entry.
            return queryColumn(db.database(),
                               QStringLiteral("SELECT num_pedido || ' ' || tipo || ' ' || serie || ' ' || "
                                              "Importe_total || ' ' || observacions FROM CAPDOCS "
                                              "ORDER BY CAST(num_pedido AS INTEGER), tipo, serie"));
        };
        const QStringList documentsBefore = orders(packageBefore, nullptr);
        QVERIFY(!documentsBefore.isEmpty());

        const QString settingsFile = work.filePath(QStringLiteral("deployment.json"));
        QProcess serve;
        serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{serveScript(), QStringLiteral("--out"), out.path(), QStringLiteral("--settings"),
                              settingsFile};
        // The key is passed only when there is one. The server needs it to open an encrypted
        // package, add the order and encrypt it again.
        if (!packageKey.isEmpty())
            arguments << QStringLiteral("--package-key") << packageKey;
        serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON), arguments);
        QByteArray output;
        QVERIFY2(waitForReady(serve, output), output.constData());
        EditionSettings settings;
        QCOMPARE(
            SettingsRegistry::applyDeploymentValues(settings, QJsonDocument::fromJson(readFile(settingsFile)).object()),
            QStringList());
        const QString local = work.filePath(QStringLiteral("order.dll"));
        QFile order(local);
        QVERIFY(order.open(QIODevice::WriteOnly) && order.write(script) == script.size());
        order.close();
        const FtpConnection ftp(
            FtpAccount{settings.ftpHost, settings.ftpUser, settings.ftpPass.reveal(), quint16(settings.ftpPort)});
        QVERIFY(ftp.upload({local, settings.ftpFolder + QStringLiteral("docs/") + name}));

        // The blank at the end is part of the search, so the answer for a longer file name that
        // begins the same is not taken for this one.
        const QByteArray answered = "order " + name.toUtf8() + ' ';
        QElapsedTimer waited;
        waited.start();
        // The output is gathered and searched as a whole, as an answer may arrive in two pieces.
        // Each wait lasts at most half a second and all of them together about 30, after which the
        // check below fails and prints what did come.
        while (!output.contains(answered) && waited.elapsed() < 30000) {
            serve.waitForReadyRead(500);
            output += serve.readAllStandardOutput();
        }
        // The server is stopped before the edition is read, so no file is still being written
        // while it is compared.
        serve.terminate();
        QVERIFY(serve.waitForFinished(15000));
        QVERIFY2(output.contains(answered + (takenIn ? "taken in as" : "not taken in")), output.constData());

        const QByteArray package = readFile(folder + EditionFiles::dataPackage());
        const QList<QByteArray> times = readFile(folder + EditionFiles::updateTimes()).split('\n');
        if (!takenIn) {
            // A refused order leaves no trace: the package is the same byte for byte, and so are
            // the times, which would otherwise make the app fetch a package with nothing new in
            // it.
            QCOMPARE(package, packageBefore);
            QCOMPARE(times, timesBefore);
            return;
        }
        QStringList lines;
        const QStringList documents = orders(package, &lines);
        // If the last document reads "1041 F ...", its first word gives 1041 and the order has to
        // become 1042.
        const qint64 number = documentsBefore.last().section(u' ', 0, 0).toLongLong() + 1;
        // The documents from before come first and unchanged; what follows them has to be the one
        // new document and no more. Its total and remark are those of the script, and the series
        // is the order's.
        QCOMPARE(documents.mid(0, documentsBefore.size()), documentsBefore);
        QCOMPARE(documents.mid(documentsBefore.size()),
                 QStringList{QStringLiteral("%1 P PLAM 12.1 Puerta; trasera").arg(number)});
        // The line carries the same new number as its document, and its amount with tax is 10 +
        // 2.1 = 12.1.
        QCOMPARE(lines, QStringList{QStringLiteral("%1 P A1 12.1").arg(number)});
        // Only the first time moves forward, the one that tells the app to fetch the data package
        // again. The others stay, so the packages that did not change are not downloaded anew.
        QVERIFY(times.first().toLongLong() > timesBefore.first().toLongLong());
        QCOMPARE(times.mid(1), timesBefore.mid(1));
    }

    // Gives the script a command to run after "--". The servers last as long as the command does,
    // and the script then ends by itself, so no terminate() is needed here.
    void serveScriptStopsWithTheCommandItWraps()
    {
        QProcess serve;
        serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The small program reads the settings file through the environment variable the script
        // sets for it and prints one value, which proves that the file was there and readable
        // while the command ran. It then ends with 3, a code that neither a success (0) nor an
        // uncaught Python error (1) would give.
        const QString command =
            QStringLiteral("import json, os, sys; "
                           "print('FOLDER', json.load(open(os.environ['PELLAMO_DEPLOYMENT']))['FtpFolder']); "
                           "sys.exit(3)");
        serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                    {serveScript(), QStringLiteral("--out"), m_out.path(), QStringLiteral("--"),
                     QStringLiteral(PELLAMO_SYSTEM_PYTHON), QStringLiteral("-c"), command});
        QVERIFY(serve.waitForFinished(30000));
        const QByteArray output = serve.readAllStandardOutput();
        // The command's exit code has to come out as the script's own, so that a caller sees
        // whether the wrapped command failed.
        QCOMPARE(serve.exitCode(), 3);
        QVERIFY2(output.contains("FOLDER " + EditionSettings().ftpFolder.toUtf8()), output.constData());
        // No settings path was passed this time, so the script picks one and names it in its
        // output. The path must be found first: an empty name does not exist either, and the last
        // check would pass without having looked at a file.
        const QString settingsFile = settingsPath(output);
        QVERIFY(!settingsFile.isEmpty());
        QVERIFY(!QFile::exists(settingsFile));
    }
};

// Supplies main() with an application object, which the processes and network requests above need
// for their events. The class is declared in a .cpp file, so the code moc generates for it is
// included after it.
QTEST_MAIN(TestDemoEdition)
#include "tst_demo_edition.moc"
