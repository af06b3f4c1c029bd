/*
 * Lists the highlights and banners of the home screen, with two small lookups for subcategories
 * and server queries. Both item lists take the same path: selectItems builds a statement that
 * suits the table's columns, readRows turns the rows into items and drops those without a usable
 * picture, and the public function copies out what remains. Banners may also have to pass a check
 * that their link leads to something among the candidate articles. A failed query or a missing
 * connection shows up as an empty list or as false.
 */
#include "data/readers_home.h"

#include "app/file_safe_code.h"
#include "app/log.h"
#include "data/bound_query.h"
#include "data/customer_switches.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using RecordReading::text;

const QString highlightsTable = QStringLiteral("HIGHLIGHTS");
const QString bannersTable = QStringLiteral("DESTACADOS");

// A picture counts only when it decodes: a corrupt file would draw an empty tile. Where the
// format decodes straight to a smaller size (JPEG, to an eighth), the whole file is still read
// and checked at a fraction of the work, as the home draws every picture again anyway.
bool decodes(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    // The reduced size has to be set before read(). A picture of 1600 by 900 is decoded at 200 by
    // 112, and qMax keeps a side under 8 pixels from becoming 0.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize size = reader.size();
        if (size.isValid())
            reader.setScaledSize(QSize(qMax(1, size.width() / 8), qMax(1, size.height() / 8)));
    }
    if (!reader.read().isNull())
        return true;
    AppLog::debugPrint(QStringLiteral("home"), QStringLiteral("itemImage"),
                       QStringLiteral("unreadable picture ") + path);
    return false;
}

// The column when the table has it, else an empty text: an older package may lack it.
QString columnOrEmpty(const QSqlRecord &columns, const QString &name)
{
    // Naming a column that the table lacks would make the whole statement fail, so a constant
    // takes its place and the column count stays the same.
    return columns.contains(name) ? QStringLiteral("COALESCE(%1, '')").arg(name) : QStringLiteral("''");
}

// The statement of a table's items: NOM, TIPO, CODIGO (NULL kept), DESCRIPCION, FILENAME.
QString selectItems(QSqlDatabase &db, const QString &table)
{
    const QSqlRecord columns = db.record(table);
    // readRows takes these five columns by position, so their order is fixed.
    return QStringLiteral("SELECT NOM, TIPO, CODIGO, %1, %2 FROM %3")
        .arg(columnOrEmpty(columns, QStringLiteral("DESCRIPCION")), columnOrEmpty(columns, QStringLiteral("FILENAME")),
             table);
}

// An item together with whether its CODIGO was set at all: text() turns the value into a plain
// string, so NULL has to be remembered separately.
struct ItemRow
{
    HomeItem item;
    bool hasCode = false;
};

QList<ItemRow> readRows(QSqlDatabase &db, const QString &sql, const QString &folder, const QString &function)
{
    QList<ItemRow> rows;
    QSqlQuery query(db);
    if (!BoundQuery::exec(query, sql, {}, function))
        return rows;
    while (query.next()) {
        ItemRow row;
        row.item.nom = text(query.value(0));
        row.item.tipo = text(query.value(1));
        row.item.codigo = text(query.value(2));
        row.hasCode = !query.value(2).isNull();
        row.item.descripcion = text(query.value(3));
        row.item.filename = text(query.value(4));
        row.item.imagePath = HomeReaders::itemImage(folder, row.item.nom, row.item.filename);
        // Rows without a picture are dropped here, before the link checks, which therefore run
        // only for items that can be shown.
        if (!row.item.imagePath.isEmpty())
            rows.append(row);
    }
    return rows;
}

QString cacheFolder(const AppState &app, const QString &name)
{
    return QDir(app.cacheDirectory).filePath(name);
}

// The candidate articles of a selection, as the FROM and WHERE of a statement on `articles a`.
QString candidates(BannerSelection selection)
{
    // The text ends in "AND " or "WHERE ", so a condition on the alias a has to follow at once.
    if (selection == BannerSelection::WithHabitualArticles)
        return QStringLiteral("FROM articles a WHERE EXISTS (SELECT 1 FROM ESTADISTIQUES e "
                              "WHERE e.codic_article = a.codic_article) AND ");
    return QStringLiteral("FROM articles a WHERE ");
}

// Whether `list` (codes between ";") holds the bound code: a code is matched whole, so a "%"
// or "_" in it means nothing special.
QString listHolds(const QString &column)
{
    // Separators are put around both sides, so only whole codes match: the list "10;20" becomes
    // ";10;20;", which holds ";20;" but not ";2;".
    return QStringLiteral("instr(';' || a.%1 || ';', ';' || ? || ';') > 0").arg(column);
}

bool candidateExists(QSqlDatabase &db, BannerSelection selection, const QString &condition, const QString &code)
{
    // A single value is bound, so the condition passed in must contain exactly one "?".
    return BoundQuery::hasRow(
        db, QStringLiteral("SELECT 1 ") + candidates(selection) + condition + QStringLiteral(" LIMIT 1"), {code},
        QStringLiteral("AfegimDestacados"));
}

bool bannerPasses(QSqlDatabase &db, BannerSelection selection, const ItemRow &row)
{
    const QString &code = row.item.codigo;
    const QString &tipo = row.item.tipo;
    // Type W is not checked against the articles; a code that is not NULL is enough, even in the
    // two restricted selections.
    if (tipo == QLatin1String("W"))
        return row.hasCode;
    // The checks run from cheap to costly and stop at the first that fails; the category must
    // exist before the articles are searched for it.
    if (tipo == QLatin1String("F"))
        return row.hasCode
            && BoundQuery::hasRow(db, QStringLiteral("SELECT 1 FROM Categorias WHERE codigo = ?"), {code},
                                  QStringLiteral("AfegimDestacados"))
            && candidateExists(db, selection, listHolds(QStringLiteral("idcategoria")), code);
    if (tipo == QLatin1String("T"))
        return row.hasCode && candidateExists(db, selection, listHolds(QStringLiteral("tag")), code);
    if (tipo == QLatin1String("A"))
        return row.hasCode && candidateExists(db, selection, QStringLiteral("a.codic_article = ?"), code);
    if (tipo == QLatin1String("P"))
        return row.hasCode && candidateExists(db, selection, QStringLiteral("a.cod_proveidor = ?"), code);
    if (tipo == QLatin1String("M"))
        return row.hasCode && candidateExists(db, selection, QStringLiteral("a.marca = ?"), code);
    // Type H needs no code and ignores the selection: one article with statistics is enough.
    if (tipo == QLatin1String("H"))
        return BoundQuery::hasRow(db,
                                  QStringLiteral("SELECT 1 FROM articles a WHERE EXISTS (SELECT 1 FROM ESTADISTIQUES e "
                                                 "WHERE e.codic_article = a.codic_article) LIMIT 1"),
                                  {}, QStringLiteral("AfegimDestacados"));
    return false;
}

} // namespace

namespace HomeReaders {

QString itemImage(const QString &folder, const QString &nom, const QString &filename)
{
    QStringList names;
    // FILENAME goes first, so the names built from NOM are used only when its file does not exist
    // or its name is not acceptable.
    if (!filename.isEmpty())
        names.append(filename);
    if (!nom.isEmpty()) {
        for (const char *extension : {".jpg", ".JPG", ".png"})
            names.append(nom + QLatin1String(extension));
    }
    const QDir dir(folder);
    for (const QString &name : names) {
        // An unsuitable name is skipped rather than ending the search, so a bad FILENAME still
        // leaves the names built from NOM to try.
        if (!FileSafeCode::isPlainFileName(name))
            continue;
        const QString path = dir.filePath(name);
        // The first file that exists decides. If it does not decode, the item has no picture, even
        // when a later name would lead to a good one.
        if (QFileInfo(path).isFile())
            return decodes(path) ? path : QString();
    }
    return {};
}

QList<HomeItem> readHighlights(AppState &app, DataState &data)
{
    // This must come first, because existHighlights is tested right after it and would otherwise
    // reflect an earlier state.
    updateExistHighlights(app, data);
    QList<HomeItem> items;
    if (!app.existHighlights)
        return items;
    // The column is looked up beforehand because sorting by a missing ORDEN would fail and leave
    // the carousel empty.
    const bool hasOrder = data.dbConn.record(highlightsTable).contains(QStringLiteral("ORDEN"));
    const QString sql = selectItems(data.dbConn, highlightsTable)
        + (hasOrder ? QStringLiteral(" ORDER BY ORDEN, NOM") : QStringLiteral(" ORDER BY NOM"));
    for (const ItemRow &row :
         readRows(data.dbConn, sql, cacheFolder(app, QStringLiteral("highlights")), QStringLiteral("ReadHightL")))
        items.append(row.item);
    return items;
}

QList<HomeItem> readBanners(const AppState &app, DataState &data, BannerSelection selection)
{
    QList<HomeItem> items;
    if (!checkDbConn(app, data, QStringLiteral("AfegimDestacados")))
        return items;
    // Banners without an order go last; the order is worked out here, the table stays as the
    // back office sent it.
    const QString sql = selectItems(data.dbConn, bannersTable)
        + QStringLiteral(" ORDER BY CASE WHEN ORDEN IS NULL OR ORDEN = 0 THEN 999999 ELSE ORDEN END, NOM");
    for (const ItemRow &row : readRows(data.dbConn, sql, cacheFolder(app, QStringLiteral("destacados")),
                                       QStringLiteral("AfegimDestacados"))) {
        // For All the link check is skipped, so banners of types that bannerPasses does not know
        // are listed too.
        if (selection == BannerSelection::All || bannerPasses(data.dbConn, selection, row))
            items.append(row.item);
    }
    return items;
}

bool categoryHasSubcategories(const AppState &app, DataState &data, const QString &code)
{
    // Without a connection the answer is false, the same as for a category with no subcategories.
    return checkDbConn(app, data, QStringLiteral("ToFilter"))
        && BoundQuery::hasRow(data.dbConn, QStringLiteral("SELECT 1 FROM categorias WHERE proviene = ? LIMIT 1"),
                              {code}, QStringLiteral("ToFilter"));
}

QList<ServerQuery> readServerQueries(const AppState &app, DataState &data)
{
    const QString function = QStringLiteral("settings");
    QList<ServerQuery> queries;
    if (!checkDbConn(app, data, function))
        return queries;
    QSqlQuery query(data.dbConn);
    // On failure the list is empty, just as when no row has this type.
    if (!BoundQuery::exec(query, QStringLiteral("SELECT CODE, NAME FROM QUERY WHERE TYPE_QUERY = 'Pellamo'"), {},
                          function))
        return queries;
    while (query.next())
        queries.append({RecordReading::text(query.value(0)), RecordReading::text(query.value(1))});
    return queries;
}

} // namespace HomeReaders
