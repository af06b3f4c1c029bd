/*
 * Keeps the rows of LINVENTATEMP in step with the cart lines in memory. One table of columns
 * yields both the insert statement and the values bound to it, and a changed line is written by
 * deleting its row and inserting it anew. While a RowRewriteBatch is alive, updateLine only notes
 * the line's id in it through context.rowRewrites, and the outermost batch rewrites the noted rows
 * together when it is destroyed. insertLine and deleteLine do not wait for a batch.
 */
#include "sales/cart_line_store.h"

#include "app/log.h"
#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/db/sql_catalog.h"
#include "data/shared_connection.h"
#include "sales/sales_database.h"
#include "sales/sales_numbers.h"

#include <QSet>
#include <QStringList>

#include <sqlite3.h>

namespace CartLineStore {
namespace {

// One column a line's row is written with, in the order of the insert statement, bound on a
// prepared statement of the SQLite handle directly: a batch writes hundreds of rows of 84
// values, and going through a QVariant and the Qt binding for each value would dominate.
struct Column
{
    // Goes into the SQL text as it stands, so it must be a column of LINVENTATEMP.
    const char *name;
    // A plain function pointer, so the lambdas of the table must capture nothing. It returns the
    // SQLite result code, which bindRow checks.
    int (*bind)(sqlite3_stmt *statement, int position, const CartLine &line);
};

int number(sqlite3_stmt *statement, int position, double value)
{
    return sqlite3_bind_double(statement, position, SalesNumbers::sqlNumberValue(value));
}

int integer(sqlite3_stmt *statement, int position, qint64 value)
{
    return sqlite3_bind_int64(statement, position, value);
}

// SQLite has no boolean type, so a flag is stored as the integer 1 or 0.
int flag(sqlite3_stmt *statement, int position, bool value)
{
    return sqlite3_bind_int64(statement, position, value ? 1 : 0);
}

// Texts are bound as texts, never NULL (a null text is the empty one), in the database's own
// UTF-8: bound as UTF-16, each was translated again inside SQLite with an allocation of its own.
int text(sqlite3_stmt *statement, int position, const QString &value)
{
    // The literal outlives the statement, so SQLITE_STATIC spares SQLite a copy. Passing a null
    // pointer instead would bind NULL.
    if (value.isEmpty())
        return sqlite3_bind_text(statement, position, "", 0, SQLITE_STATIC);
    const QByteArray bytes = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy at once: `bytes` is gone when this function
    // returns, before the statement is stepped.
    return sqlite3_bind_text(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// A number the record keeps as text (the promotion line number) in its SQL form.
int numberText(sqlite3_stmt *statement, int position, const QString &value)
{
    return text(statement, position, SalesNumbers::sqlNumber(Values::numberOrZero(value)));
}

// The macros use one name twice, as the column's text and as the CartLine field, so renaming a
// field also changes the column written. Columns whose name differs from the field, or whose value
// is fixed, are spelled out in the table.
#define PELLAMO_TEXT_COLUMN(name) \
    { \
#name, [](sqlite3_stmt * s, int p, const CartLine &l) { return text(s, p, l.name); } \
    }
#define PELLAMO_NUMBER_COLUMN(name) \
    { \
#name, [](sqlite3_stmt * s, int p, const CartLine &l) { return number(s, p, l.name); } \
    }
#define PELLAMO_INTEGER_COLUMN(name) \
    { \
#name, [](sqlite3_stmt * s, int p, const CartLine &l) { return integer(s, p, l.name); } \
    }
#define PELLAMO_FLAG_COLUMN(name) \
    { \
#name, [](sqlite3_stmt * s, int p, const CartLine &l) { return flag(s, p, l.name); } \
    }

// The order here sets both the column list and the parameter positions, so an entry can be added,
// moved or removed without touching other code. The entry's bind function must suit its field's
// type.
const Column kColumns[] = {
    {"tipodocumento", [](sqlite3_stmt *s, int p, const CartLine &) { return text(s, p, QStringLiteral("P")); }},
    PELLAMO_INTEGER_COLUMN(num_pedido),
    PELLAMO_TEXT_COLUMN(codigo_promocion),
    {"codigo_linpromocion",
     [](sqlite3_stmt *s, int p, const CartLine &l) { return numberText(s, p, l.codigo_linpromocion); }},
    PELLAMO_FLAG_COLUMN(es_promocion),
    PELLAMO_TEXT_COLUMN(linea_promocion),
    PELLAMO_TEXT_COLUMN(codigo_cupon),
    PELLAMO_FLAG_COLUMN(es_cupon),
    PELLAMO_TEXT_COLUMN(linea_cupon),
    PELLAMO_TEXT_COLUMN(serie_pedido),
    PELLAMO_INTEGER_COLUMN(Lin_pedido),
    PELLAMO_INTEGER_COLUMN(num_albaran),
    PELLAMO_TEXT_COLUMN(serie_albaran),
    PELLAMO_INTEGER_COLUMN(lin_albaran),
    PELLAMO_INTEGER_COLUMN(num_factura),
    PELLAMO_TEXT_COLUMN(serie_factura),
    PELLAMO_INTEGER_COLUMN(Lin_factura),
    PELLAMO_TEXT_COLUMN(Fecha_pedido),
    PELLAMO_TEXT_COLUMN(codic_client),
    PELLAMO_TEXT_COLUMN(num_producto),
    PELLAMO_TEXT_COLUMN(Descripcion),
    PELLAMO_NUMBER_COLUMN(Cantidad),
    PELLAMO_TEXT_COLUMN(observacions),
    PELLAMO_NUMBER_COLUMN(Precio_unitario),
    PELLAMO_NUMBER_COLUMN(Tpc_DtoCliProd),
    PELLAMO_NUMBER_COLUMN(Tpc_DtoCantidad),
    PELLAMO_NUMBER_COLUMN(TPC_DtoCom),
    PELLAMO_NUMBER_COLUMN(TPC_DtoPP),
    PELLAMO_NUMBER_COLUMN(Tpc_impost1),
    PELLAMO_NUMBER_COLUMN(Tpc_impost2),
    PELLAMO_NUMBER_COLUMN(Tpc_ecoterm),
    PELLAMO_NUMBER_COLUMN(Importe),
    PELLAMO_NUMBER_COLUMN(Importe_impost1),
    PELLAMO_NUMBER_COLUMN(Importe_impost2),
    PELLAMO_NUMBER_COLUMN(Importe_Ecoterm),
    PELLAMO_NUMBER_COLUMN(Importe_DtoPP),
    PELLAMO_NUMBER_COLUMN(importe_dtocom),
    PELLAMO_NUMBER_COLUMN(Importe_DtoCliPro),
    PELLAMO_NUMBER_COLUMN(Importe_DtoCantidad),
    PELLAMO_TEXT_COLUMN(codigo_tarifa),
    PELLAMO_TEXT_COLUMN(Grup_Iva),
    PELLAMO_TEXT_COLUMN(codic_venedor),
    PELLAMO_TEXT_COLUMN(Familia),
    PELLAMO_TEXT_COLUMN(subfamilia),
    PELLAMO_TEXT_COLUMN(barcode),
    PELLAMO_TEXT_COLUMN(cod_proveidor),
    {"enviatmail", [](sqlite3_stmt *s, int p, const CartLine &) { return flag(s, p, false); }},
    {"enviatxml", [](sqlite3_stmt *s, int p, const CartLine &) { return flag(s, p, false); }},
    {"enviatftp", [](sqlite3_stmt *s, int p, const CartLine &) { return flag(s, p, false); }},
    PELLAMO_TEXT_COLUMN(lote),
    PELLAMO_TEXT_COLUMN(fechalote),
    PELLAMO_TEXT_COLUMN(Codigo_almacen),
    PELLAMO_TEXT_COLUMN(unidadmedida),
    PELLAMO_NUMBER_COLUMN(Cajas),
    PELLAMO_TEXT_COLUMN(ImpuestoEspecial),
    PELLAMO_NUMBER_COLUMN(TPC_ImpuestoEspecial),
    PELLAMO_NUMBER_COLUMN(Importe_ImpuestoEspecial),
    PELLAMO_FLAG_COLUMN(stockSN),
    {"tipo", [](sqlite3_stmt *s, int p, const CartLine &) { return text(s, p, QStringLiteral("P")); }},
    PELLAMO_INTEGER_COLUMN(idlinea),
    PELLAMO_TEXT_COLUMN(VARIANTE1),
    PELLAMO_TEXT_COLUMN(dVARIANTE1),
    PELLAMO_TEXT_COLUMN(VARIANTE2),
    PELLAMO_TEXT_COLUMN(dVARIANTE2),
    PELLAMO_TEXT_COLUMN(VARIANTE3),
    PELLAMO_NUMBER_COLUMN(precioud),
    // No delivery address code is chosen per line: it stays "" unless a code was set.
    {"codi_entrega",
     [](sqlite3_stmt *s, int p, const CartLine &l) {
         // The same column can hold either kind of value: code 0 is bound as the text "", code 12
         // as the integer 12.
         return l.codi_entrega == 0 ? text(s, p, QString()) : integer(s, p, l.codi_entrega);
     }},
    PELLAMO_FLAG_COLUMN(PreuModificat),
    PELLAMO_NUMBER_COLUMN(Tpc_DtoCliProd2),
    PELLAMO_NUMBER_COLUMN(importe_descuento),
    PELLAMO_NUMBER_COLUMN(importe_descuento_uni),
    PELLAMO_FLAG_COLUMN(preufixe),
    {"campolibre1", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre1); }},
    {"campolibre2", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre2); }},
    {"campolibre3", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre3); }},
    {"campolibre4", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre4); }},
    {"campolibre5", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre5); }},
    {"campolibre6", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre6); }},
    {"campolibre7", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre7); }},
    {"campolibre8", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre8); }},
    {"campolibre9", [](sqlite3_stmt *s, int p, const CartLine &l) { return text(s, p, l.CampoLibre9); }},
    PELLAMO_FLAG_COLUMN(precioPersonalizado),
    PELLAMO_NUMBER_COLUMN(TPC_DtoCupon),
    PELLAMO_NUMBER_COLUMN(Importe_DtoCupon),
};

#undef PELLAMO_TEXT_COLUMN
#undef PELLAMO_NUMBER_COLUMN
#undef PELLAMO_INTEGER_COLUMN
#undef PELLAMO_FLAG_COLUMN

const QString &insertStatement()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const QString statement = [] {
        QStringList names;
        QStringList marks;
        for (const Column &column : kColumns) {
            names.append(QString::fromLatin1(column.name));
            // One mark for each name, so the entry at index 0 is parameter 1, the next one
            // parameter 2, and so on, as bindRow counts them.
            marks.append(QStringLiteral("?"));
        }
        return QStringLiteral("INSERT INTO LINVENTATEMP (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }();
    return statement;
}

bool bindRow(sqlite3_stmt *statement, const CartLine &line)
{
    // SQLite numbers statement parameters from 1, not 0.
    int position = 1;
    for (const Column &column : kColumns) {
        if (column.bind(statement, position++, line) != SQLITE_OK)
            return false;
    }
    return true;
}

// Inserts the rows of `lines` with one prepared statement; false when one fails.
bool insertRows(SalesContext &context, const QList<const CartLine *> &lines, const QString &function)
{
    sqlite3 *handle = SqlCatalog::handle(context.data.dbConn);
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = insertStatement().toUtf8();
    // A null handle ends the test before the prepare call, and `statement` is then still null.
    if (!handle || sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        AppLog::debugPrint(QStringLiteral("sales"), function,
                           handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("no database"));
        // Finalizing a null statement does nothing, so both ways of failing can share this call.
        sqlite3_finalize(statement);
        return false;
    }
    bool ok = true;
    for (const CartLine *line : lines) {
        // An INSERT without returned rows ends in SQLITE_DONE. If a value fails to bind, the step
        // is not run, so no half-bound row is written.
        ok = bindRow(statement, *line) && sqlite3_step(statement) == SQLITE_DONE;
        if (!ok) {
            AppLog::debugPrint(QStringLiteral("sales"), function, QString::fromUtf8(sqlite3_errmsg(handle)));
            // Rows inserted before the failure are not undone here; a caller that passes several
            // lines must hold a transaction and roll it back.
            break;
        }
        // Without the reset, binding to a statement that has already been stepped is refused as
        // misuse.
        sqlite3_reset(statement); // every value is bound again for the next row
    }
    sqlite3_finalize(statement);
    return ok;
}

void writeGathered(SalesContext &context, const QList<qint64> &ids)
{
    const QString function = QStringLiteral("UpdateTEMP");
    if (ids.isEmpty() || !checkDbConn(context.app, context.data, function))
        return;
    SalesDatabase::BatchTransaction batch(context);
    // The ids go as one bound list: a placeholder each made the driver look every one up by
    // name, a cost that grows with the square of the lines. Each is compared as the number
    // it reads as, as one line's removal compares it.
    QStringList numbers;
    // Ids 3 and 5 become the JSON text [3,5], which json_each turns back into one row per id.
    for (qint64 id : ids)
        numbers.append(QString::number(id));
    BoundQuery::run(context.data.dbConn,
                    QStringLiteral("DELETE FROM LINVENTATEMP WHERE CAST(IDLINEA AS REAL) IN "
                                   "(SELECT CAST(value AS REAL) FROM json_each(?))"),
                    {QLatin1Char('[') + numbers.join(u',') + QLatin1Char(']')}, function);
    const QSet<qint64> gathered(ids.cbegin(), ids.cend());
    // These point into cartLines, which must not change until insertRows has returned. The rows go
    // in by cart order, not by the order the ids were noted.
    QList<const CartLine *> lines;
    for (const CartLine &line : context.data.cartLines) {
        if (gathered.contains(line.idlinea))
            lines.append(&line);
    }
    // The rollback also brings back the rows deleted above, so a failed batch leaves the table
    // with its earlier rows.
    if (!insertRows(context, lines, function))
        batch.rollBack();
}

} // namespace

// Writes at once even while a batch is open. If the line is also noted there, its row is deleted
// and inserted again at the end, so it is not doubled. One row needs no transaction of its own.
void insertLine(SalesContext &context, const CartLine &line)
{
    if (checkDbConn(context.app, context.data, QStringLiteral("InsertTEMP")))
        insertRows(context, {&line}, QStringLiteral("InsertTEMP"));
}

void updateLine(SalesContext &context, const CartLine &line)
{
    if (context.rowRewrites) {
        // Only the id is kept, not `line` itself. The line has to be in cartLines, with its final
        // values, when the batch ends; a change made only to a copy would not be written.
        context.rowRewrites->add(line.idlinea);
        return;
    }
    if (!checkDbConn(context.app, context.data, QStringLiteral("UpdateTEMP")))
        return;
    // Delete and insert share one transaction so that they take effect together or not at all.
    SalesDatabase::BatchTransaction batch(context);
    deleteTempLine(context.app, context.data, line.idlinea);
    // A refused insert keeps the line's previous row rather than leaving the line without one.
    if (!insertRows(context, {&line}, QStringLiteral("UpdateTEMP")))
        batch.rollBack();
}

// Acts at once, batch or not. If the id was noted earlier, the end of the batch does not bring the
// row back, provided the line has also been taken out of cartLines.
void deleteLine(SalesContext &context, qint64 idlinea)
{
    deleteTempLine(context.app, context.data, idlinea);
}

// Registers itself in the context only when no batch is there yet. A nested batch leaves the outer
// one registered, so updateLine keeps noting ids in the outer one.
RowRewriteBatch::RowRewriteBatch(SalesContext &context)
    : m_context(context)
    , m_outer(context.rowRewrites)
{
    // A nested batch adds to the outer one, which writes everything once.
    if (!m_outer)
        m_context.rowRewrites = this;
}

// The writing happens here, at the end of the batch's scope, so the context must outlive the batch
// and nested batches must end before the outer one.
RowRewriteBatch::~RowRewriteBatch()
{
    if (m_outer)
        return;
    // Cleared so that the context does not keep a pointer to a destroyed batch; later updates are
    // written directly again.
    m_context.rowRewrites = nullptr;
    writeGathered(m_context, m_ids);
}

void RowRewriteBatch::add(qint64 idlinea)
{
    // The set answers whether an id is known and the list keeps the order of first mention: 7, 4,
    // 7 gives the list 7, 4.
    if (!m_gathered.contains(idlinea)) {
        m_gathered.insert(idlinea);
        m_ids.append(idlinea);
    }
}

} // namespace CartLineStore
