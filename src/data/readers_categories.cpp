/*
 * Runs the search panel's lookups on the shared connection in `data` and keeps no state between
 * calls. The category lists all go through read, which maps a statement's rows by column name,
 * while the brands have a loop of their own over MARCAS. The connection is checked before any
 * statement runs. A failed check or statement gives the same empty list as a query without rows,
 * so a caller cannot tell the two apart.
 */
#include "data/readers_categories.h"

#include "data/bound_query.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

namespace CategoryReaders {

namespace {

const QString kFunction = QStringLiteral("readCategories");

// Every column, the trimmed description and the description rank, so that the edition's
// clause may name any of them.
const QString kCategoryColumns =
    QStringLiteral("SELECT c.*, TRIM(IFNULL(c.descripcion,'')) AS descTrim, "
                   "(SELECT COUNT(*) FROM Categorias o WHERE o.descripcion < c.descripcion) + 1 AS NumOrdenDescripcion "
                   "FROM Categorias c ");

// The statement must yield columns named codigo, descTrim and proviene, in any order. `children`
// is copied onto the entries as given: the caller knows the level from the condition it wrote.
QList<CategoryEntry> read(const AppState &app, DataState &data, const QString &sql, const QVariantList &values,
                          bool children)
{
    QList<CategoryEntry> entries;
    if (!checkDbConn(app, data, kFunction))
        return entries;
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, sql, values, kFunction))
        return entries;
    while (query.next()) {
        entries.append({RecordReading::text(query.value(QStringLiteral("codigo"))),
                        RecordReading::text(query.value(QStringLiteral("descTrim"))),
                        RecordReading::text(query.value(QStringLiteral("proviene"))), children});
    }
    return entries;
}

// A NULL and an empty proviene both count as top level. The edition's clause follows the condition
// directly, so it has to be text that may stand after a WHERE condition.
QList<CategoryEntry> topLevel(const AppState &app, DataState &data)
{
    return read(app, data,
                kCategoryColumns + QStringLiteral("WHERE IFNULL(c.proviene,'')='' ") + app.settings.ordenCategoria, {},
                false);
}

QList<CategoryEntry> childrenOf(const AppState &app, DataState &data, const QString &parent)
{
    return read(app, data, kCategoryColumns + QStringLiteral("WHERE c.proviene=? ") + app.settings.ordenSubcategoria,
                {parent}, true);
}

} // namespace

// With the top level A, B, C and the selection B, whose children are B1 and B2, the match is at
// index 1, so B1 goes in at 2 and B2 at 3: A, B, B1, B2, C. A selection that is not a top-level
// code leaves the list as it is.
QList<CategoryEntry> categoryList(const AppState &app, DataState &data, const QString &selection)
{
    QList<CategoryEntry> entries = topLevel(app, data);
    if (selection.isEmpty())
        return entries;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries.at(index).code != selection)
            continue;
        const QList<CategoryEntry> children = childrenOf(app, data, selection);
        for (qsizetype child = 0; child < children.size(); ++child)
            entries.insert(index + 1 + child, children.at(child));
        // Stops at the first match, so the loop never walks into the children just inserted.
        break;
    }
    return entries;
}

QList<CategoryEntry> categoryTiles(const AppState &app, DataState &data, const QString &parent)
{
    const QString sql = QStringLiteral("SELECT proviene, codigo, TRIM(IFNULL(descripcion,'')) AS descTrim "
                                       "FROM Categorias WHERE ")
        + (parent.isEmpty() ? QStringLiteral("IFNULL(proviene,'')=''") : QStringLiteral("proviene=?"))
        + QStringLiteral(" ORDER BY orden, descTrim");
    // The same emptiness test chooses the condition above and the values here: the "?" is in the
    // statement only when there is a parent to bind to it.
    return read(app, data, sql, parent.isEmpty() ? QVariantList{} : QVariantList{parent}, !parent.isEmpty());
}

bool hasChildren(const AppState &app, DataState &data, const QString &code)
{
    return checkDbConn(app, data, kFunction)
        && BoundQuery::hasRow(data.dbConn, QStringLiteral("SELECT 1 FROM Categorias WHERE proviene=? LIMIT 1"), {code},
                              kFunction);
}

// Counts brands that no article carries too, so this can be true while brandsInUse gives an empty
// list.
bool hasBrands(const AppState &app, DataState &data)
{
    return checkDbConn(app, data, kFunction)
        && BoundQuery::tableHasRows(data.dbConn, QStringLiteral("MARCAS"), kFunction);
}

QList<CategoryEntry> brandsInUse(const AppState &app, DataState &data)
{
    QList<CategoryEntry> brands;
    if (!checkDbConn(app, data, kFunction))
        return brands;
    QSqlQuery query(data.dbConn);
    // IN yields a MARCAS row once, however many articles carry the brand. The order uses the
    // untrimmed descripcio, so leading spaces affect a brand's place.
    if (!BoundQuery::exec(query,
                          QStringLiteral("SELECT codic, TRIM(IFNULL(descripcio,'')) AS descTrim FROM MARCAS "
                                         "WHERE codic IN (SELECT marca FROM articles) ORDER BY descripcio"),
                          {}, kFunction))
        return brands;
    while (query.next())
        brands.append({RecordReading::text(query.value(0)), RecordReading::text(query.value(1)), {}, false});
    return brands;
}

QString articleCodeForBarcode(const AppState &app, DataState &data, const QString &code)
{
    // An empty code returns before the query, otherwise it could match an article whose barcode is
    // empty.
    if (code.isEmpty() || !checkDbConn(app, data, kFunction))
        return {};
    const QVariant byColumn = BoundQuery::lastValue(
        data.dbConn, QStringLiteral("SELECT codic_article FROM articles WHERE barcode=? LIMIT 1"), {code}, kFunction);
    // Validity decides, not content: a valid value ends the lookup even when its text is empty,
    // and BARCODES is then not consulted.
    if (byColumn.isValid())
        return byColumn.toString();
    if (!BoundQuery::tableHasRows(data.dbConn, QStringLiteral("BARCODES"), kFunction))
        return {};
    return BoundQuery::lastValue(data.dbConn,
                                 QStringLiteral("SELECT CODIC_ARTICLE FROM BARCODES WHERE BARCODE=? LIMIT 1"), {code},
                                 kFunction)
        .toString();
}

} // namespace CategoryReaders
