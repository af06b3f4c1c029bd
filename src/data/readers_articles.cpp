#include "data/readers_articles.h"

#include "app/date_text.h"
#include "app/file_safe_code.h"
#include "data/bound_query.h"
#include "data/customer_switches.h"
#include "data/db/sql_catalog.h"
#include "data/native_rows.h"
#include "data/promotion_conditions.h"
#include "data/readers_coupons.h"
#include "data/readers_delivery.h"
#include "data/record_reading.h"
#include "data/records_columns.h"
#include "data/shared_connection.h"
#include "data/text_pool.h"

#include <QSqlQuery>

#include <array>

namespace {

using RecordReading::text;

// The article statement's result columns, in this order.
enum ArticleColumn {
    CodicArticle,
    DescArticle,
    Barcode,
    DescAmpliada,
    CantDefecto,
    Solomultiplo,
    Tarifa1,
    GrupoDescuento,
    CampoLibre4,
    CampoLibre10,
    CampoLibre1,
    Familia,
    Subfamilia,
    Existencias,
    StockMin,
    StockMax,
    CodProveidor,
    Idcategoria,
    Marca,
    Tag,
    DescMarca,
    Favorito,
    Habitual,
    Unidadmedida,
    Unidadmedidabase,
    Unidadmedidaventa,
    Descripcion,
    Variante1,
    Variante2,
    Dto,
    TienePromocion,
    BajoPedido,
    FirstOptional // Concertado, then PrecioRecomendado, when present
};

// The unit the catalogue shows: the sale unit when given, else the base unit.
const QString kShownUnit = QStringLiteral(
    "CASE WHEN IFNULL(a.unidadmedidaventa, '') <> '' THEN a.unidadmedidaventa ELSE IFNULL(a.unidadmedida, '') END");

// A promotion in force whose objective lines name the article, directly or by product group.
// With sales without stock blocked, a promotion whose fixed line lacks stock is not in force.
// The articles in force are gathered once as a set: a test per article of every promotion
// line (the direct and the group branch in one OR) cannot use an index and was most of the
// load.
QString promotionMark(bool blockWithoutStock)
{
    QString sql =
        QStringLiteral("CASE WHEN a.codic_article IN (SELECT CASE WHEN l.TIPO_PRODUCTO = 'P' THEN l.CODIC_ARTICLE ELSE "
                       "g.CODIC_ARTICLE END "
                       "FROM LINPROMOCIONES l JOIN CAPPROMOCIONES c ON c.CODIGO = l.CODIGO "
                       "LEFT JOIN LINPROMOCIONESPRODUCTO g ON l.TIPO_PRODUCTO = 'G' AND g.CODIGO = l.CODIC_ARTICLE "
                       "WHERE l.TIPO_LINEA = 'O' AND l.TIPO_PRODUCTO IN ('P', 'G') AND c.BLOQUEADA = '0' "
                       "AND CAST(c.FECHA_INICIO AS TEXT) <= ? AND CAST(c.FECHA_FINAL AS TEXT) >= ?");
    if (blockWithoutStock)
        sql += PromotionConditions::fixedLinesInStock(QStringLiteral("c"));
    return sql + QStringLiteral(") THEN 1 ELSE 0 END");
}

bool hasColumn(const QStringList &columns, const char *name)
{
    return columns.contains(QString::fromLatin1(name)); // compared exactly, as the back office spells it
}

std::optional<bool> optionalFlag(const NativeRows &rows, int column)
{
    return rows.isNull(column) ? std::nullopt : std::optional<bool>(rows.flag(column));
}

// One pool per column of the statement: the columns of families, units, brands and the like
// repeat across articles and are kept once each (codes and descriptions are the article's own).
// A long description is often one text for a whole family, and kept once then too; one that
// is the article's own stops being pooled when the pool is full.
struct ColumnPools
{
    std::array<TextPool<SharedText>, FirstOptional> shared;
    TextPool<QString> longDescriptions;
};

Article articleFrom(const NativeRows &rows, ColumnPools &pools, bool hasConcertado, bool hasRecommendedPrice)
{
    const auto shared = [&](ArticleColumn column) { return rows.sharedText(column, pools.shared[column]); };
    Article article;
    article.codic_article = rows.text(CodicArticle);
    article.desc_article = rows.text(DescArticle);
    article.barcode = rows.text(Barcode);
    article.desc_ampliada = rows.sharedText(DescAmpliada, pools.longDescriptions);
    article.cant_defecto = rows.number(CantDefecto);
    article.solomultiplo = optionalFlag(rows, Solomultiplo);
    article.tarifa1 = rows.number(Tarifa1);
    article.grupo_descuento = shared(GrupoDescuento);
    article.CampoLibre4 = shared(CampoLibre4);
    article.CampoLibre10 = shared(CampoLibre10);
    article.CampoLibre1 = shared(CampoLibre1);
    article.familia = shared(Familia);
    article.subfamilia = shared(Subfamilia);
    article.existencias = rows.number(Existencias);
    article.stock_min = rows.number(StockMin);
    article.stock_max = rows.number(StockMax);
    article.cod_proveidor = shared(CodProveidor);
    article.idcategoria = shared(Idcategoria);
    article.marca = shared(Marca);
    article.tag = shared(Tag);
    article.descMarca = shared(DescMarca);
    article.favorito = shared(Favorito);
    article.habitual = rows.integer(Habitual);
    article.unidadmedida = shared(Unidadmedida);
    article.unidadmedidabase = shared(Unidadmedidabase);
    article.unidadmedidaventa = shared(Unidadmedidaventa);
    article.descripcion = shared(Descripcion);
    article.variante1 = shared(Variante1);
    article.variante2 = shared(Variante2);
    article.dto = rows.number(Dto);
    article.tienePromocion = int(rows.integer(TienePromocion));
    article.BajoPedido = optionalFlag(rows, BajoPedido);
    int optional = FirstOptional;
    if (hasConcertado)
        article.Concertado = optionalFlag(rows, optional++);
    if (hasRecommendedPrice && !rows.isNull(optional))
        article.PrecioRecomendado = rows.number(optional);
    return article;
}

// A default quantity that is NULL, empty or 0 becomes 1 for articles sold in multiples.
void applyMultiplesRule(Article &article, const QString &mode)
{
    const bool applies =
        mode == QLatin1String("OBLIGATORIO") || (mode == QLatin1String("AUTO") && article.solomultiplo.has_value());
    if (applies && article.cant_defecto == 0)
        article.cant_defecto = 1;
}

} // namespace

ArticleStatement articleStatement(const EditionSettings &settings, const QString &ordenpro,
                                  const QStringList &articleColumns, const QString &today)
{
    const bool byCategory = ordenpro == QLatin1String("Categoria");
    QString sql = QStringLiteral(
        "SELECT a.codic_article, a.desc_article, a.barcode, a.desc_ampliada, a.cant_defecto, a.solomultiplo, "
        "IFNULL(a.preunet, 0) AS tarifa1, a.grupo_descuento, a.CampoLibre4, a.CampoLibre10, a.CampoLibre1, "
        "a.familia, a.SubFamilia AS subfamilia, a.existencias, a.stock_min, a.stock_max, a.cod_proveidor, "
        "a.idcategoria, a.marca, a.tag, "
        "IFNULL((SELECT m.descripcio FROM marcas m WHERE m.codic = a.marca LIMIT 1), '') AS descMarca, "
        "IFNULL(f.codi, '') AS favorito, "
        "(SELECT COUNT(*) FROM estadistiques e WHERE e.codic_article = a.codic_article) AS habitual, ");
    sql += kShownUnit
        + QStringLiteral(" AS unidadmedida, a.unidadmedida AS unidadmedidabase, a.unidadmedidaventa, "
                         "IFNULL(u.descripcion, 'UD') AS descripcion, a.variante1, a.variante2, "
                         "IFNULL(a.dto, 0) AS dto, ");
    sql += promotionMark(settings.bloquearVentaSinStock) + QStringLiteral(" AS tienePromocion, ");
    sql +=
        hasColumn(articleColumns, "BajoPedido") ? QStringLiteral("a.BajoPedido") : QStringLiteral("NULL AS BajoPedido");
    if (hasColumn(articleColumns, "Concertado"))
        sql += QStringLiteral(", a.Concertado");
    if (hasColumn(articleColumns, "PrecioRecomendado"))
        sql += QStringLiteral(", a.PrecioRecomendado");
    sql += QStringLiteral(
               " FROM articles a LEFT JOIN unidadmedida u ON u.codigo = CASE WHEN a.unidadmedida_expedicion = 'K' "
               "THEN 'K' ELSE ")
        + kShownUnit
        + QStringLiteral(" END "
                         "LEFT JOIN FAVORITOS f ON f.CODIC_ARTICLE = a.codic_article");
    if (byCategory) {
        // Articles join the top-level categories whose code starts their category list;
        // those with none come first (their order is NULL).
        sql += QStringLiteral(" LEFT JOIN categorias c ON substr(a.idcategoria, 2) LIKE c.codigo || '%' "
                              "WHERE IFNULL(c.proviene, '') = '' ORDER BY c.orden, a.codic_article");
    } else if (ordenpro == QLatin1String("Codigo")) {
        sql += QStringLiteral(" ORDER BY a.codic_article");
    } else {
        sql += QStringLiteral(" ORDER BY a.desc_article");
    }
    return {sql, {today, today}};
}

void readArticles(AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:6")))
        return;
    data.articles = {};
    ++data.articlesRevision;
    const QString function = QStringLiteral("ReadArticles");
    const QStringList columns = SqlCatalog::columnNames(data.dbConn, QStringLiteral("articles"));
    const ArticleStatement statement = articleStatement(
        app.settings, data.configuration.text(QStringLiteral("ordenpro")), columns, DateText::todayAsDatabaseDate());
    const bool hasConcertado = hasColumn(columns, "Concertado");
    const bool hasRecommendedPrice = hasColumn(columns, "PrecioRecomendado");

    // Read on the SQLite handle: QtSql's conversion and caching of every column cost more than
    // the statement.
    NativeRows rows(data.dbConn, statement.sql, statement.values, function);
    if (rows.isActive()) {
        // Room for every record at once: grown row by row, the list would hold its old and its
        // new buffer together at each step, the start's peak of memory. An article in several
        // favourite lists gives a record for each list after its first.
        data.articles.reserve(
            BoundQuery::lastValue(data.dbConn,
                                  QStringLiteral("SELECT (SELECT COUNT(*) FROM articles) + "
                                                 "(SELECT COUNT(*) - COUNT(DISTINCT CODIC_ARTICLE) FROM FAVORITOS)"),
                                  {}, function)
                .toLongLong());
        ColumnPools pools;
        while (rows.next()) {
            Article article = articleFrom(rows, pools, hasConcertado, hasRecommendedPrice);
            applyMultiplesRule(article, app.settings.tipoSolomultiplo);
            data.articles.append(std::move(article));
        }
    }
    readCatalogueLists(app, data);
}

void readCatalogueLists(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:6")))
        return;
    const QString function = QStringLiteral("ReadArticles");
    data.hasVouchers = BoundQuery::hasRow(
        data.dbConn, QStringLiteral("SELECT 1 FROM VALORES WHERE tipo = 'VALE' LIMIT 1"), {}, function);
    if (shouldShowCoupons(app, data))
        readCoupons(app, data);
    readHabitualArticles(app, data);
    const bool signedIn = !app.user.isEmpty();
    if (app.settings.showPromociones && signedIn)
        readPromotionHeaders(app, data);
    if (signedIn)
        readFavourites(app, data);
    readQuantityScaleDiscounts(app, data);
    readShippingCharges(app, data);
    readProductTypes(app, data);
}

void readHabitualArticles(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:2")))
        return;
    data.habitualArticleCodes.clear();
    const QString function = QStringLiteral("ReadHabituales");
    if (!data.customer.isNull(QStringLiteral("codic_client"))) {
        BoundQuery::run(data.dbConn, QStringLiteral("DELETE FROM ESTADISTIQUES WHERE codic_client <> ?"),
                        {data.customer.codic_client}, function);
    }
    // The order is the edition's own SQL expression (a deployment value, never from outside).
    data.habitualArticleCodes = BoundQuery::texts(data.dbConn,
                                                  QStringLiteral("SELECT codic_article FROM ESTADISTIQUES ORDER BY ")
                                                      + app.settings.orderByHabituales,
                                                  {}, function);
}

void readFavourites(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:4")))
        return;
    data.favouriteArticleCodes.clear();
    const QString function = QStringLiteral("ReadFavoritos");
    // Only the lists of other users go; the signed-in user's own lists are theirs to keep.
    if (!app.user.isEmpty())
        BoundQuery::run(data.dbConn,
                        QStringLiteral("DELETE FROM CAPFAVORITOS WHERE usuario IS NOT NULL AND usuario <> ?"),
                        {app.user}, function);
    data.favouriteArticleCodes = BoundQuery::texts(
        data.dbConn, QStringLiteral("SELECT CODIC_ARTICLE FROM FAVORITOS ORDER BY DESC_ARTICLE"), {}, function);
}

void readQuantityScaleDiscounts(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:3")))
        return;
    data.quantityScaleDiscounts.clear();
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(
            query,
            QStringLiteral("SELECT * FROM DescxClixPro WHERE CAST(IFNULL(descuento, 0) AS REAL) <> 0 "
                           "OR CAST(IFNULL(descuento2, 0) AS REAL) <> 0 OR CAST(IFNULL(importe, 0) AS REAL) <> 0 "
                           "ORDER BY CANT_MINIMA"),
            {}, QStringLiteral("ReadDescxClixPro")))
        return;
    const RecordReading::RowFiller<QuantityScaleDiscount> filler(query.record(),
                                                                 RecordColumns::quantityScaleDiscount());
    while (query.next()) {
        QuantityScaleDiscount row;
        filler.fill(row, query);
        data.quantityScaleDiscounts.append(row);
    }
}

QColor productTypeColour(int code)
{
    switch (code) {
    case 0:
        return QColor(0, 0, 0);
    case 1:
        return QColor(9, 34, 104);
    case 2:
        return QColor(0, 145, 202);
    case 3:
        return QColor(194, 97, 0);
    case 4:
        return QColor(46, 118, 47);
    case 5:
        return QColor(83, 44, 95);
    default:
        return QColor(255, 255, 255);
    }
}

void readProductTypes(const AppState &app, DataState &data)
{
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT Codigo, Descripcion, Filename FROM TIPOPRODUCTO"), {},
                          QStringLiteral("ReadTipoProducto")))
        return;
    const QString &caches = app.cacheDirectory;
    while (query.next()) {
        const QString codeText = text(query.value(0)).trimmed();
        bool isNumber = codeText.isEmpty();
        const int code = isNumber ? 0 : int(codeText.toDouble(&isNumber));
        if (!isNumber)
            continue; // a code that is not a number has no entry
        // The icon's name comes from the data package: a name that would leave its folder is none.
        QString file = text(query.value(2));
        if (!FileSafeCode::isPlainFileName(file))
            file.clear();
        ProductType type;
        type.Descripcion = text(query.value(1));
        type.Filename = file.isEmpty() ? QString() : QStringLiteral("tipoproducto/") + file;
        type.baseDir = caches;
        type.color = productTypeColour(code);
        data.productTypes.insert(code, type);
    }
}
