/*
 * Generates the demo edition from the options and puts it in the output folder as a whole. All
 * files are first written into a staging folder through one FolderWriter, which remembers the
 * first error and turns later writes into no-ops, so the steps in between need no checks. Data
 * packages are made from one catalogue database that is copied for each customer; image packages
 * are built once and the same bytes are written to the root and to each customer's folder. Only
 * when everything has been written is the old edition renamed away and the new one moved in.
 */
#include "edition_writer.h"

#include "demo_media.h"
#include "demo_queries.h"
#include "demo_video.h"
#include "package_database.h"

#include "app/edition_settings.h"
#include "app/file_safe_code.h"
#include "engine/platform/crypto.h"
#include "engine/platform/zip_archive.h"
#include "sync/edition_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <functional>

namespace EditionWriter {
namespace {

using namespace DemoData;

// How many articles (the first with a thumbnail) have pictures, a video and a document.
constexpr int mediaArticles = 3;

// Files to pack: name inside the archive -> bytes (or a file to copy).
struct PackageEntry
{
    // When sourceFile is set it wins and bytes is ignored; an entry with neither becomes an empty
    // file.
    QString name;
    QByteArray bytes;
    QString sourceFile;
};

class FolderWriter
{
public:
    // Keeps a reference to the options, not a copy, so they must outlive the writer.
    FolderWriter(const QString &stagingRoot, const Options &options)
        : m_root(stagingRoot)
        , m_options(options)
        , m_folder(EditionSettings().ftpFolder)
    {
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    void fail(const QString &error)
    {
        // The first error is kept, since later ones are often just its consequences.
        if (ok())
            m_error = error;
    }
    const EditionFolder &folder() const { return m_folder; }

    // Writes `bytes` at the remote path `remote` (as EditionFolder builds it).
    void writeFile(const std::optional<QString> &remote, const QByteArray &bytes)
    {
        if (!ok())
            return;
        // An empty path means the layout refused the name. It is recorded as an error, so an
        // unsafe name stops the edition instead of leaving a file out.
        if (!remote) {
            m_error = QStringLiteral("a file name of the layout is not a safe name");
            return;
        }
        const QString path = m_root + QLatin1Char('/') + *remote;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A short write counts as a failure too, for example on a full disk.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            m_error = path + QStringLiteral(": ") + file.errorString();
    }

    void makeFolder(const std::optional<QString> &remoteFileInside)
    {
        // Creates only the parent folder; the file name passed in merely helps to build the path
        // and no such file is written.
        if (ok() && remoteFileInside)
            QDir().mkpath(QFileInfo(m_root + QLatin1Char('/') + *remoteFileInside).path());
    }

    // A zip of the entries, encrypted with the package key when one is set.
    QByteArray package(const QList<PackageEntry> &entries)
    {
        if (!ok())
            return {};
        // Removed with everything in it when the function returns, on the error paths too, so the
        // finished archive is read into memory first.
        QTemporaryDir staging;
        const QString content = staging.filePath(QStringLiteral("content"));
        QDir().mkpath(content);
        for (const PackageEntry &entry : entries) {
            // Only the content folder exists, so an entry name must be a plain file name without
            // subfolders. Of two byte entries with the same name the later one overwrites the
            // earlier.
            const QString target = content + QLatin1Char('/') + entry.name;
            if (!entry.sourceFile.isEmpty()) {
                // QFile::copy does not overwrite, so a copied entry whose name is already taken
                // fails the package.
                if (!QFile::copy(entry.sourceFile, target)) {
                    m_error = QStringLiteral("cannot copy ") + entry.sourceFile;
                    return {};
                }
                continue;
            }
            QFile file(target);
            if (!file.open(QIODevice::WriteOnly) || file.write(entry.bytes) != entry.bytes.size()) {
                m_error = target + QStringLiteral(": ") + file.errorString();
                return {};
            }
        }
        const QString archive = staging.filePath(QStringLiteral("package.zip"));
        QString zipError;
        if (!ZipArchive::packFolder(content, archive, &zipError)) {
            m_error = zipError;
            return {};
        }
        QFile file(archive);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = file.errorString();
            return {};
        }
        const QByteArray zip = file.readAll();
        // With an empty key the package stays a plain zip.
        if (m_options.packageKey.isEmpty())
            return zip;
        return Crypto::encryptWithPassphrase(zip, m_options.packageKey.toUtf8());
    }

private:
    QString m_root;
    const Options &m_options;
    EditionFolder m_folder;
    QString m_error;
};

// Every text ends in a line feed, the last one included; an empty list gives no bytes.
QByteArray lines(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += text.toUtf8() + '\n';
    return bytes;
}

// Doubles the quotes inside, as SQL asks: O'Hara becomes 'O''Hara'. Without it a quote in a text
// would end the literal early.
QString quotedSql(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QByteArray versionList()
{
    // An older version stays listed for devices that have not updated yet.
    return lines({QStringLiteral("1.2.20"), EditionSettings().appversion});
}

QByteArray registrationForm()
{
    auto field = [](const char *id, const char *text, const char *type, bool required) {
        return QJsonObject{{QStringLiteral("id"), QString::fromUtf8(id)},
                           {QStringLiteral("text"), QString::fromUtf8(text)},
                           {QStringLiteral("type"), QString::fromUtf8(type)},
                           {QStringLiteral("required"), required},
                           {QStringLiteral("visible"), true}};
    };
    // The one field with a list of choices. The values are inserted before the field goes into the
    // array below, because the array takes a copy.
    QJsonObject business = field("tipo_negocio", "Tipo de negocio", "selectable", true);
    business.insert(QStringLiteral("values"),
                    QJsonArray{QStringLiteral("Bar"), QStringLiteral("Restaurante"), QStringLiteral("Hotel"),
                               QStringLiteral("Cafetería"), QStringLiteral("Otro")});
    const QJsonArray fields{field("nombre", "Nombre del establecimiento", "text", true),
                            field("nif", "NIF / CIF", "nif", true),
                            field("email", "Correo electrónico", "email", true),
                            field("telefono", "Teléfono", "phone", true),
                            business,
                            field("observaciones", "Observaciones", "text", false)};
    return QJsonDocument(QJsonObject{{QStringLiteral("fields"), fields}}).toJson(QJsonDocument::Indented);
}

// The seven publication times, in the file's line order: data, categories, banners,
// highlights, documents, coupons, product types. All packages are published at 06:00 UTC of
// the day before the reference date, so the same options always give the same file and an
// edition made today never says it was published later than now, in any time zone: a device
// would otherwise find "new data" at every check until then and download everything again.
QByteArray updateTimes(const Options &options)
{
    // For a reference date of 2026-01-01 this is 2025-12-31 06:00 UTC, written as 1767160800 on
    // each of the seven lines.
    const qint64 published =
        QDateTime(options.data.referenceDate.addDays(-1), QTime(6, 0), QTimeZone::utc()).toSecsSinceEpoch();
    QStringList times;
    for (int line = 0; line < 7; ++line)
        times.append(QString::number(published));
    return lines(times);
}

// The package's own back-office script: tariffs and payment methods, which the package
// database does not carry.
QByteArray packageScript()
{
    // Each table is emptied before its rows are inserted, so running the script again leaves the
    // same rows and no duplicates.
    return lines({
        QStringLiteral("DELETE tarifes"),
        QStringLiteral(
            "INSERT INTO tarifes (codic_tarifa, desc_tarifa, dto_cantitat, dto_clientart, dto_factura, preu_iva, "
            "grup_iva) VALUES ('T1', 'Tarifa general', 1, 1, 1, 0, '')"),
        QStringLiteral(
            "INSERT INTO tarifes (codic_tarifa, desc_tarifa, dto_cantitat, dto_clientart, dto_factura, preu_iva, "
            "grup_iva) VALUES ('T2', 'Tarifa hostelería', 1, 1, 1, 0, '')"),
        QStringLiteral("DELETE formpaga"),
        QStringLiteral("INSERT INTO formpaga (codic_form, descripcio, NtalonObligatorio) VALUES ('REC30', "
                       "'Recibo domiciliado a 30 días', 0)"),
        QStringLiteral(
            "INSERT INTO formpaga (codic_form, descripcio, NtalonObligatorio) VALUES ('CONT', 'Contado', 0)"),
    });
}

// The user's own script, fetched over HTTP after each data package.
QByteArray userScript(const Customer &customer, const QDate &date)
{
    // Deletes only this customer's notes before adding one, so the script can run after each
    // package without piling them up. The customer must have at least one address, as the hours
    // come from the first. All three values go into one arg call, so a percent sign in the hours
    // is not taken for a placeholder.
    return lines({
        QStringLiteral("DELETE Observaciones WHERE codi_client = %1").arg(quotedSql(customer.code)),
        QStringLiteral("INSERT INTO Observaciones (observacion, tipo, fecha, codi_client) VALUES (%1, 'ENT', %2, %3)")
            .arg(quotedSql(QStringLiteral("Entregar en el horario indicado: ") + customer.addresses.first().hours),
                 quotedSql(date.toString(QStringLiteral("yyyyMMdd"))), quotedSql(customer.code)),
    });
}

// The digest file: the code, a line feed and the password's SHA-256, no final line end.
QByteArray passwordDigest(const Customer &customer)
{
    return customer.code.toUtf8() + '\n' + Crypto::sha256Hex(customer.password).toUtf8();
}

// The data packages: the catalogue database is written once; each customer's package is a
// copy of it with his rows added.
class DataPackages
{
public:
    // A failure here is stored in the writer, so the later calls return empty bytes instead of
    // working on a broken catalogue.
    DataPackages(FolderWriter &writer, const Edition &edition)
        : m_writer(writer)
        , m_edition(edition)
    {
        QString error;
        if (!PackageDatabase::writeCatalogue(catalogue(), edition, &error))
            writer.fail(error);
    }

    QByteArray anonymous() { return pack(catalogue()); }

    QByteArray forCustomer(const Customer &customer)
    {
        // The file is named after the customer and copying does not overwrite, so customer codes
        // must be unique within an edition.
        const QString database = m_staging.filePath(customer.code + QStringLiteral(".sqlite"));
        QString error;
        if (!m_writer.ok())
            return {};
        // The rows are added only if the copy succeeded, and they go into the copy: the catalogue
        // itself must stay free of customer data for the next package.
        if (!QFile::copy(catalogue(), database)
            || !PackageDatabase::addCustomer(database, m_edition, customer, &error)) {
            // The copy step sets no message, so an empty one is reported as a failed copy.
            m_writer.fail(error.isEmpty() ? QStringLiteral("cannot copy the catalogue database") : error);
            return {};
        }
        return pack(database);
    }

private:
    QString catalogue() const { return m_staging.filePath(QStringLiteral("catalogue.sqlite")); }

    // Both kinds of package share this layout: the database is copied from disk, while the script
    // is made in memory.
    QByteArray pack(const QString &database)
    {
        return m_writer.package(
            {{QStringLiteral("trestal.sqlite"), {}, database}, {QStringLiteral("DurvelPC.dll"), packageScript(), {}}});
    }

    FolderWriter &m_writer;
    const Edition &m_edition;
    // Holds the catalogue and the customer copies, and deletes them with this object, so it must
    // live until the last package is made.
    QTemporaryDir m_staging;
};

struct ImagePackages
{
    QByteArray categories, banners, highlights, coupons, productTypes, documents;
};

// Draws every picture and packs it by kind. The entry list is reused, so it is cleared before each
// new package; otherwise the earlier pictures would be packed again.
ImagePackages imagePackageBytes(FolderWriter &writer, const Edition &edition)
{
    ImagePackages packages;
    QList<PackageEntry> entries;
    // Families, subfamilies and brands share one archive and are named by code alone, so a code
    // used by two of them would leave just the later badge.
    for (const Family &family : edition.families)
        entries.append({family.code + QStringLiteral(".png"),
                        DemoMedia::badgePng(family.name, DemoMedia::familyColour(family.code)),
                        {}});
    for (const Subfamily &subfamily : edition.subfamilies)
        entries.append({subfamily.code + QStringLiteral(".png"),
                        DemoMedia::badgePng(subfamily.name, DemoMedia::familyColour(subfamily.familyCode)),
                        {}});
    // The catalogue's search tiles look here for brands too.
    for (const Brand &brand : edition.brands)
        entries.append({brand.code + QStringLiteral(".png"), DemoMedia::badgePng(brand.name, QColor(90, 90, 90)), {}});
    packages.categories = writer.package(entries);

    auto pictures = [&writer](const QList<HomePicture> &list, QSize size) {
        QList<PackageEntry> files;
        for (const HomePicture &picture : list)
            files.append({picture.fileName, DemoMedia::bannerJpeg(DemoMedia::familyColour(picture.target), size), {}});
        return writer.package(files);
    };
    packages.banners = pictures(edition.banners, QSize(400, 400));       // square tiles
    packages.highlights = pictures(edition.highlights, QSize(640, 384)); // 5:3 slides

    entries.clear();
    for (const CouponPicture &picture : edition.couponPictures)
        entries.append({picture.fileName, DemoMedia::badgePng(picture.caption, QColor(231, 76, 60)), {}});
    packages.coupons = writer.package(entries);

    entries.clear();
    for (const ProductType &type : edition.productTypes)
        entries.append({type.fileName, DemoMedia::badgePng(type.name, DemoMedia::productTypeColour(type.number)), {}});
    packages.productTypes = writer.package(entries);

    entries.clear();
    for (const CommercialDocument &document : edition.commercialDocuments)
        entries.append({document.fileName, DemoMedia::pdfDocument(document.title, document.text), {}});
    packages.documents = writer.package(entries);
    return packages;
}

// Writes the image and documents packages where `place` puts a file name.
void writeImagePackages(FolderWriter &writer, const ImagePackages &packages,
                        const std::function<std::optional<QString>(const QString &)> &place)
{
    const QStringList names = imagePackages();
    // Matched to the names by position: the second name, destacados.zip, gets the banners and the
    // third, highlights.zip, the highlights. A name added or moved in imagePackages() needs the
    // same change here, or the loop reads past the array or swaps contents.
    const QByteArray *bytes[] = {&packages.categories, &packages.banners, &packages.highlights, &packages.coupons,
                                 &packages.productTypes};
    for (qsizetype i = 0; i < names.size(); ++i)
        writer.writeFile(place(names.at(i)), *bytes[i]);
    writer.writeFile(place(EditionFiles::documentsPackage()), packages.documents);
}

// The media folder of an article the demo shows off: its main picture, a second picture, a
// short video and a data sheet, listed in "content.txt" with one fixed date.
void writeArticleMedia(FolderWriter &writer, const QString &folder, const Article &article)
{
    const QColor colour = DemoMedia::familyColour(article.familyCode);
    // The folder and main picture use the file-safe form of the code, while the texts drawn in the
    // files show the code itself.
    const QString folderName = FileSafeCode::toFileSafe(article.code);
    const QList<std::pair<QString, QByteArray>> files{
        {folderName + QStringLiteral(".jpg"), DemoMedia::thumbnailJpeg(article.code, article.description, colour)},
        {QStringLiteral("2.jpg"), DemoMedia::bannerJpeg(colour, QSize(480, 360))},
        {QStringLiteral("presentation.mov"), DemoVideo::demoClip(article.code)},
        {QStringLiteral("data-sheet.pdf"),
         DemoMedia::pdfDocument(article.description, {QStringLiteral("Reference ") + article.code, article.pack})},
    };
    QByteArray list;
    // Each file is written and listed in the same pass, so the list cannot name a file that was
    // left out of it. A line is the name, a semicolon and the time, which is the same for all
    // files.
    for (const auto &[name, bytes] : files) {
        writer.writeFile(folder + name, bytes);
        list += name.toUtf8() + ";1767225600\n";
    }
    writer.writeFile(folder + QStringLiteral("content.txt"), list);
}

void writeWebFiles(FolderWriter &writer, const Edition &edition)
{
    int withMedia = 0;
    for (const Article &article : edition.articles) {
        // Articles without a picture get no folder, and do not count towards those with media.
        if (!article.thumbnail)
            continue;
        const QString name =
            QStringLiteral("TrestalIMG/") + FileSafeCode::toFileSafe(article.code) + QStringLiteral("/thumb.jpg");
        const bool safe = EditionFolder::isSafeRelativePath(name);
        // An unsafe path is passed on as an empty one, which makes the writer record the error.
        writer.writeFile(
            safe ? std::optional<QString>(writer.folder().ftpFolder() + name) : std::nullopt,
            DemoMedia::thumbnailJpeg(article.code, article.description, DemoMedia::familyColour(article.familyCode)));
        if (safe && withMedia < mediaArticles) {
            // The folder is the thumbnail's path without its file name, plus the slash that
            // writeArticleMedia expects before the names it adds.
            writeArticleMedia(writer, writer.folder().ftpFolder() + QFileInfo(name).path() + u'/', article);
            ++withMedia;
        }
    }
    for (const CommercialDocument &document : edition.commercialDocuments)
        writer.writeFile(writer.folder().ftpFolder() + QStringLiteral("DocumentosComerciales/") + document.fileName,
                         DemoMedia::pdfDocument(document.title, document.text));
}

// Writes the whole edition into staging. It returns nothing: the caller must ask the writer
// whether it went well.
void writeEdition(FolderWriter &writer, const Options &options)
{
    const Edition edition = DemoData::build(options.data);
    const EditionFolder &folder = writer.folder();
    writer.writeFile(folder.rootFile(EditionFiles::versionList()), versionList());
    writer.writeFile(folder.rootFile(EditionFiles::versionsUnderReview()), QByteArrayLiteral("[]\n"));
    writer.writeFile(folder.rootFile(EditionFiles::registrationFields()), registrationForm());
    writer.writeFile(folder.rootFile(EditionFiles::updateTimes()), updateTimes(options));
    // Created before the customer loop and kept to the end, because each customer's package copies
    // the catalogue it holds.
    DataPackages dataPackages(writer, edition);
    writer.writeFile(folder.rootFile(EditionFiles::dataPackage()), dataPackages.anonymous());
    writer.makeFolder(folder.docsFile(QStringLiteral("placeholder")));
    writer.makeFolder(folder.actionsFile(QStringLiteral("placeholder")));

    const ImagePackages packages = imagePackageBytes(writer, edition);
    // The same packages are placed twice by different functions: here in the root, and in the loop
    // in each customer's folder.
    writeImagePackages(writer, packages, [&folder](const QString &name) { return folder.rootFile(name); });
    for (const Customer &customer : edition.customers) {
        // Each customer's folder gets his own data package, update times, password digest, script
        // and image packages.
        writer.writeFile(folder.userFile(customer.code, EditionFiles::dataPackage()),
                         dataPackages.forCustomer(customer));
        writer.writeFile(folder.userFile(customer.code, EditionFiles::updateTimes()), updateTimes(options));
        writer.writeFile(folder.userFile(customer.code, EditionFiles::userPasswordDigest(customer.code)),
                         passwordDigest(customer));
        writer.writeFile(folder.userFile(customer.code, QStringLiteral("DurvelPC.dll")),
                         userScript(customer, options.data.referenceDate));
        writeImagePackages(writer, packages,
                           [&folder, &customer](const QString &name) { return folder.userFile(customer.code, name); });
    }
    writeWebFiles(writer, edition);
    // Beside the edition folder: the answers of the demo's online query server.
    writer.writeFile(DemoQueries::routesFileName(), DemoQueries::routes(edition));
}

} // namespace

QString editionFolderName()
{
    QString name = EditionSettings().ftpFolder;
    // Drops all trailing slashes, so "demo//" gives "demo": the name is used as a folder to rename
    // and to join with others.
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

QStringList imagePackages()
{
    return {QStringLiteral("categorias.zip"), QStringLiteral("destacados.zip"), QStringLiteral("highlights.zip"),
            QStringLiteral("cupones.zip"), QStringLiteral("tipoproducto.zip")};
}

bool write(const Options &options, QString *errorMessage)
{
    // The message is optional: with a null pointer the caller still gets false.
    auto fail = [errorMessage](const QString &text) {
        if (errorMessage)
            *errorMessage = text;
        return false;
    };
    if (!QDir().mkpath(options.outputFolder))
        return fail(QStringLiteral("cannot create ") + options.outputFolder);
    const QString outputFolder = QFileInfo(options.outputFolder).absoluteFilePath();
    // Staging lies inside the output folder, so the final step can be a rename on the same file
    // system rather than a copy. The process number keeps two runs at the same time apart.
    const QString staging =
        outputFolder + QStringLiteral("/.demo-staging-") + QString::number(QCoreApplication::applicationPid());
    // Clears what an interrupted run with the same process number may have left, so old files
    // cannot slip into this edition.
    QDir(staging).removeRecursively();
    FolderWriter writer(staging, options);
    writeEdition(writer, options);
    if (!writer.ok()) {
        // Nothing outside staging has been touched yet, so the previous edition is still in place
        // after a failed build.
        QDir(staging).removeRecursively();
        return fail(writer.error());
    }
    // The previous edition steps aside first and goes only once the new one is in place.
    const QString target = outputFolder + QLatin1Char('/') + editionFolderName();
    // The old edition is parked inside staging, so the clean-up at the end deletes it too.
    const QString previous = staging + QStringLiteral("/previous");
    const bool hadPrevious = QFileInfo::exists(target);
    if (hadPrevious && !QDir().rename(target, previous)) {
        QDir(staging).removeRecursively();
        return fail(QStringLiteral("cannot replace ") + target);
    }
    const bool moved = QDir().rename(staging + QLatin1Char('/') + editionFolderName(), target);
    // The old edition has to go back before the clean-up below, which would otherwise delete it
    // along with staging.
    if (!moved && hadPrevious)
        QDir().rename(previous, target);
    if (moved) {
        const QString routes = outputFolder + QLatin1Char('/') + DemoQueries::routesFileName();
        // QFile::rename does not overwrite, so the old routes file is removed first. This happens
        // only after the move succeeded, so that after a failed one the old routes stay with the
        // old edition.
        QFile::remove(routes);
        QFile::rename(staging + QLatin1Char('/') + DemoQueries::routesFileName(), routes);
    }
    QDir(staging).removeRecursively();
    return moved ? true : fail(QStringLiteral("cannot move the edition into ") + target);
}

} // namespace EditionWriter
