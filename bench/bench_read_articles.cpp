// Loading the catalogue: readArticles (20,000 articles unless `--size` says; their image folders
// already made by an earlier load), every chained reader included, against a like-for-like
// QtSql read: the same ordered statement, its lookups and every row kept. A bare read of the
// article columns, unordered and dropped, is printed beside it as the floor of any load through
// QtSql, and so is the first load after an import, which makes the image folders.

#include "bench_support.h"

#include "app/app_state.h"
#include "app/date_text.h"
#include "data/database_file.h"
#include "data/readers_articles.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "data/shared_connection.h"
#include "data/db/sql_catalog.h"
#include "engine/platform/directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// Builds a throwaway SQLite store, fills it with rows derived from loop counters, and times
// readers over one shared connection. The store is written and its scoped connection dropped
// before checkDbConn runs, and the configuration row is loaded before a reader runs, because the
// article order comes from it. After one separate first load, the three readers take turns for
// nine rounds, and the medians are compared (the fifth of nine sorted times). A wrong row count
// ends the run with an error instead of figures.
constexpr int rounds = 9;

// A failure is only reported: fillCatalogue ignores the result, so a failed lookup or promotion
// insert leaves a message on stderr and the run goes on.
bool run(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "bench_read_articles: %s\n", qPrintable(sql));
    return false;
}

// A catalogue of the size a distributor sends: units, brands, favourites, habitual products and
// a few promotions, so that every part of the statement has rows to look at.
bool fillCatalogue(QSqlDatabase &db, int articleCount)
{
    QSqlQuery query(db);
    // One transaction covers all the inserts; without it SQLite would commit each one separately
    // and filling would be far slower.
    db.transaction();
    QSqlQuery article(db);
    // Prepared once and executed per article. Values bind by position, so the fourteen
    // addBindValue calls must keep the order of this column list.
    article.prepare(QStringLiteral(
        "INSERT INTO articles (codic_article, desc_article, barcode, preunet, existencias, familia, "
        "SubFamilia, marca, unidadmedida, unidadmedidaventa, cant_defecto, solomultiplo, idcategoria, dto) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < articleCount; ++i) {
        // Six padded digits, so 42 gives ART000042. The inserts further down pad the same way, or
        // their rows would match no article.
        const QString code = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
        article.addBindValue(code);
        // Scatters the descriptions against insertion order, so sorting by them has real work:
        // with 20,000 articles, 1, 2 and 3 get 7919, 15838 and 3757. At that size no description
        // repeats.
        article.addBindValue(QStringLiteral("Article description %1").arg((i * 7919) % articleCount));
        article.addBindValue(QStringLiteral("84%1").arg(i, 11, 10, QLatin1Char('0')));
        article.addBindValue(1.25 + i % 100);
        article.addBindValue(i % 50);
        article.addBindValue(QStringLiteral("F%1").arg(i % 40));
        article.addBindValue(QStringLiteral("S%1").arg(i % 200));
        article.addBindValue(QStringLiteral("M%1").arg(i % 60));
        article.addBindValue(QStringLiteral("UD"));
        article.addBindValue(i % 3 == 0 ? QStringLiteral("CAJ") : QString());
        article.addBindValue(i % 4);
        // An empty QVariant binds NULL, so four articles in five have no value here.
        article.addBindValue(i % 5 == 0 ? QVariant(1) : QVariant());
        article.addBindValue(QStringLiteral(";C%1;").arg(i % 30));
        article.addBindValue(i % 10);
        // Unlike the inserts below, a failure here ends the fill before the commit, and main then
        // stops.
        if (!article.exec())
            return false;
    }
    // Sixty codes, M0 to M59, the same ones that i % 60 gave the articles.
    for (int i = 0; i < 60; ++i)
        run(query, QStringLiteral("INSERT INTO marcas (codic, descripcio) VALUES ('M%1', 'Brand %1')").arg(i));
    run(query,
        QStringLiteral(
            "INSERT INTO unidadmedida (codigo, descripcion) VALUES ('UD', 'Unit'), ('CAJ', 'Box'), ('K', 'Kilo')"));
    // At the default size these are 3000 different articles; the product wraps at the catalogue
    // size, so with 1000 articles each one gets three rows.
    for (int i = 0; i < 3000; ++i)
        run(query,
            QStringLiteral(
                "INSERT INTO estadistiques (codic_article, desc_article, codic_client) VALUES ('ART%1', 'x', 'C1')")
                .arg((i * 13) % articleCount, 6, 10, QLatin1Char('0')));
    for (int i = 0; i < 300; ++i)
        run(query,
            QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, DESC_ARTICLE, codi, usuario) VALUES ('ART%1', 'x', "
                           "'List', 'U1')")
                .arg((i * 37) % articleCount, 6, 10, QLatin1Char('0')));
    // The window is set around today, so the promotions are current on whatever day the benchmark
    // runs.
    const QString from = DateText::databaseDate(QDate::currentDate().addDays(-10));
    const QString to = DateText::databaseDate(QDate::currentDate().addDays(10));
    for (int p = 0; p < 20; ++p) {
        run(query,
            QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO, DESCRIPCION, FECHA_INICIO, FECHA_FINAL, BLOQUEADA) "
                           "VALUES ('P%1', 'Promotion', '%2', '%3', 0)")
                .arg(p)
                .arg(from, to));
        // Codes run from ART000000 to ART001847 (19 * 97 + 4), so a catalogue of fewer than 1848
        // articles has promotion lines that match none.
        for (int l = 0; l < 5; ++l)
            run(query,
                QStringLiteral(
                    "INSERT INTO LINPROMOCIONES (CODIGO, TIPO_LINEA, TIPO_PRODUCTO, CODIC_ARTICLE, CANTIDAD) "
                    "VALUES ('P%1', 'O', 'P', 'ART%2', 1)")
                    .arg(p)
                    .arg(p * 97 + l, 6, 10, QLatin1Char('0')));
    }
    run(query, QStringLiteral("INSERT INTO configuration (ID, ordenpro) VALUES (1, 'Descripcion')"));
    return db.commit();
}

double oursOnce(AppState &app, DataState &data)
{
    QElapsedTimer timer;
    timer.start();
    // main expects exactly articleCount articles after every call, so a load that added to the
    // previous one would fail the first round.
    readArticles(app, data);
    return elapsedMs(timer);
}

// The statement readArticles runs, every row's values kept, nothing made of them.
double likeForLikeOnce(const AppState &app, DataState &data, qsizetype &rowsKept)
{
    QElapsedTimer timer;
    timer.start();
    // Built after the timer starts, so the column lookup and the making of the statement count in
    // the peer's time too.
    const ArticleStatement statement =
        articleStatement(app.settings, data.configuration.text(QStringLiteral("ordenpro")),
                         SqlCatalog::columnNames(data.dbConn, QStringLiteral("articles")),
                         DateText::todayAsDatabaseDate());
    QSqlQuery query(data.dbConn);
    // Must be set before the query is executed; it spares QtSql its own cache of rows, so they are
    // held only once, in `rows`.
    query.setForwardOnly(true);
    query.prepare(statement.sql);
    for (const QVariant &value : statement.values)
        query.addBindValue(value);
    // A failure shows up as zero rows, which main catches through rowsKept.
    query.exec();
    const int columns = query.record().count();
    std::vector<std::vector<QVariant>> rows;
    while (query.next()) {
        std::vector<QVariant> &row = rows.emplace_back();
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.push_back(query.value(column));
    }
    // Read while `rows` is still alive, so freeing the rows is not counted.
    const double elapsed = elapsedMs(timer);
    rowsKept = qsizetype(rows.size());
    return elapsed;
}

// The article record's own columns, read into values and dropped.
double bareReadOnce(QSqlDatabase &db)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(QStringLiteral(
        "SELECT codic_article, desc_article, barcode, desc_ampliada, cant_defecto, solomultiplo, preunet, "
        "grupo_descuento, CampoLibre4, CampoLibre10, CampoLibre1, familia, SubFamilia, existencias, "
        "stock_min, stock_max, cod_proveidor, idcategoria, marca, tag, unidadmedida, unidadmedidaventa, "
        "variante1, variante2, dto FROM articles"));
    const int columns = query.record().count();
    qint64 sink = 0;
    // Adding up the text lengths makes every value be fetched and converted, and gives the loop a
    // result that is used.
    while (query.next())
        for (int column = 0; column < columns; ++column)
            sink += query.value(column).toString().size();
    if (sink == 0)
        std::fprintf(stderr, "bench_read_articles: the bare read found nothing\n");
    return elapsedMs(timer);
}

} // namespace

int main(int argc, char **argv)
{
    // QtSql needs the application object in place before it loads a database driver.
    QCoreApplication application(argc, argv);
    const int articleCount = benchSize(argc, argv, 20000);
    // Declared before `data`, so the folder is removed only after the objects using it are gone.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_read_articles: needs a temporary folder\n");
        return 1;
    }
    AppState app;
    applyStorageLocations(app, Directories::rootedIn(dir.path()));
    app.user = QStringLiteral("U1");
    // SQLite creates a missing database file but not its folder.
    QDir().mkpath(QFileInfo(app.databasePath).path());
    {
        DatabaseFile::ScopedConnection connection(app.databasePath);
        SchemaStep::create(connection.database(), Schema::Holidays::Off);
        SchemaAdditions::apply(connection.database(), Schema::Holidays::Off);
        if (!fillCatalogue(connection.database(), articleCount)) {
            std::fprintf(stderr, "bench_read_articles: could not fill the catalogue\n");
            return 1;
        }
    }

    DataState data;
    checkDbConn(app, data, QStringLiteral("bench"));
    QSqlQuery configuration(data.dbConn);
    configuration.exec(QStringLiteral("SELECT * FROM configuration"));
    // Moves onto the row; before this, the record would carry field names without values.
    configuration.next();
    data.configuration = RowRecord(configuration.record());
    // Kept out of `ours`, so the one-off cost cannot sway the median.
    const double firstLoadMs = oursOnce(app, data); // makes the image folders, as after an import
    if (data.articles.size() != articleCount)
        return benchFailed("bench_read_articles", QStringLiteral("read %1 articles").arg(data.articles.size()));

    std::vector<double> ours;
    std::vector<double> likeForLike;
    std::vector<double> bare;
    // Interleaving the readers spreads a slow spell of the machine over all three.
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(oursOnce(app, data));
        qsizetype rowsKept = 0;
        likeForLike.push_back(likeForLikeOnce(app, data, rowsKept));
        bare.push_back(bareReadOnce(data.dbConn));
        if (data.articles.size() != articleCount || rowsKept != articleCount)
            return benchFailed("bench_read_articles", QStringLiteral("a round read %1 articles, the peer %2")
                                                          .arg(data.articles.size())
                                                          .arg(rowsKept));
    }
    const QString what = QStringLiteral("read %1 articles vs ").arg(articleCount);
    // 120 ms against 100 prints 1.200 and meets the goal; 140 prints "miss", yet the exit code
    // stays 0.
    printFigure(what + QStringLiteral("the same ordered read kept, ms"), median(ours), median(likeForLike),
                BenchGoal::atMost(1.3));
    printFigure(what + QStringLiteral("bare unordered read dropped, ms"), median(ours), median(bare),
                BenchGoal::none());
    printFigure(what + QStringLiteral("the same read kept, first load after an import, ms"), firstLoadMs,
                median(likeForLike), BenchGoal::none());
    return 0;
}
