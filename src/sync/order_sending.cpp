/*
 * Stores the cart as a local order, writes it as an export script, uploads that by FTP and then
 * settles or undoes the local side. sendOrder keeps the steps in order: stamp and totals, the
 * header row, the lines (storing them also picks what is exported), then the script and its
 * upload. The one Status that comes back chooses between afterSuccess, which empties the cart, and
 * afterFailure, which deletes the order's rows. The exported lines point into the cart, so its
 * lines must not be changed or cleared until the script text is built.
 */
#include "sync/order_sending.h"

#include "app/log.h"
#include "app/text_sql.h"
#include "data/bound_query.h"
#include "data/customer_switches.h"
#include "data/shared_connection.h"
#include "engine/core/engine.h"
#include "engine/core/timers.h"
#include "engine/platform/directories.h"
#include "engine/platform/whole_file.h"
#include "sales/coupon_usage_online.h"
#include "sales/order_payment.h"
#include "sales/order_totals.h"
#include "sales/sales_numbers.h"
#include "sync/edition_folder.h"
#include "sync/edition_ftp.h"
#include "sync/export_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

namespace OrderSending {

namespace {

const QString function = QStringLiteral("enviarPedido");

// One "?" for each bound value, so 3 gives "?,?,?". The inserts size it from their value list,
// which leaves only the column names to be kept in step by hand.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

// The clock is read once, so the date and the time cannot fall on two sides of midnight. The time
// carries its date in front and its seconds are set to 00: 14:05:37 becomes the day, a blank and
// 14:05:00. The delivery date is left for sendOrder to fill.
ExportScript::OrderStamp stampOf(const SalesContext &sales)
{
    const QDateTime now = sales.now();
    ExportScript::OrderStamp stamp;
    stamp.orderDate = now.toString(QStringLiteral("yyyyMMdd"));
    stamp.orderTime = stamp.orderDate + now.toString(QStringLiteral(" HH:mm")) + QStringLiteral(":00");
    return stamp;
}

// The free texts (observations, street, town) are kept on one line, as the export has them.
// The export leaves the coupon on each line for the back office to take off; the order kept
// here has it taken off, so the history shows what the customer was charged.
void insertLocalHeader(SalesContext &sales, const ExportScript::OrderStamp &stamp)
{
    const CartHeader &h = sales.data.cartHeader;
    // With dtoCuponesEnPedido set, nothing is computed and a default-made deduction takes its
    // place. The subtraction below comes before the rounding, so each amount is rounded once.
    const OrderPayment::CouponDeduction coupon = sales.app.settings.dtoCuponesEnPedido
        ? OrderPayment::CouponDeduction{}
        : OrderPayment::couponDeduction(sales.data);
    // Values are bound by position, so their order must be that of the column names below; the
    // user code, second here, goes into serie. A value added or moved here needs the same change
    // there.
    const QVariantList values{sales.app.orderNumber.toLongLong(),
                              sales.app.user,
                              stamp.orderDate,
                              sales.data.customer.codic_ivaneg,
                              sales.data.customer.codic_tarifa,
                              SqlText::oneLine(h.observacions),
                              SalesNumbers::roundedAmount(h.total - coupon.discount),
                              SalesNumbers::roundedAmount(h.total_iva - coupon.taxes),
                              h.total_ivainclos,
                              OrderPayment::amountToPay(sales.data, sales.app),
                              h.Importe_Impost1,
                              h.Importe_Impost2,
                              stamp.orderTime,
                              SqlText::oneLine(h.domicili),
                              SqlText::oneLine(h.ciutat),
                              h.cp,
                              h.provincia,
                              h.telefon,
                              h.nom_entrega,
                              stamp.deliveryDate,
                              h.TPC_descPP,
                              h.TPC_descCIAL,
                              h.total_descPP,
                              h.total_descCIAL,
                              h.facturat ? 1 : 0,
                              h.importe_portes,
                              sales.app.settings.numDispositivo};
    BoundQuery::run(sales.data.dbConn,
                    QStringLiteral("INSERT INTO CAPVENTA (num_pedido,serie,fecha,grup_iva,cod_tarifa,observacions,"
                                   "total,total_iva,total_ivainclos,importe_total,Importe_Impost1,Importe_Impost2,"
                                   "hora,domicili,ciutat,cp,provincia,telefon,nom_entrega,fecha_envio,TPC_descPP,"
                                   "TPC_descCIAL,total_descPP,total_descCIAL,facturat,importe_portes,"
                                   "num_dispositivo)VALUES(")
                        + placeholders(int(values.size())) + QLatin1Char(')'),
                    values, function);
}

// Decides both the es_promocion flag of the local row and the way storeLines exports the line, so
// the two agree.
bool isGiftLine(const CartLine &line)
{
    return line.linea_promocion == QLatin1String("R");
}

// The row keeps the cart's own quantity and amounts, even for a gift line that storeLines exports
// with the promotion's quantities. As in the header, the order of the values must match the column
// names.
void insertLocalLine(SalesContext &sales, const ExportScript::OrderStamp &stamp, const CartLine &line, qint64 number)
{
    const QVariantList values{sales.app.orderNumber.toLongLong(),
                              sales.app.user,
                              number,
                              stamp.orderDate,
                              line.num_producto,
                              line.Descripcion,
                              line.Cantidad,
                              line.observacions,
                              line.Precio_unitario,
                              line.precioud,
                              line.Tpc_impost1,
                              line.Tpc_impost2,
                              line.Importe,
                              line.Importe_impost1,
                              line.Importe_impost2,
                              line.codigo_tarifa,
                              line.Grup_Iva,
                              line.Familia,
                              line.subfamilia,
                              line.unidadmedida,
                              QString(""),
                              line.VARIANTE1,
                              line.VARIANTE2,
                              line.VARIANTE3,
                              line.dVARIANTE1,
                              line.dVARIANTE2,
                              isGiftLine(line) ? 1 : 0,
                              line.codigo_promocion,
                              line.cod_proveidor,
                              0};
    BoundQuery::run(sales.data.dbConn,
                    QStringLiteral("INSERT INTO LINVENTA (num_pedido,serie_pedido,Lin_pedido,Fecha_pedido,"
                                   "num_producto,Descripcion,Cantidad,observacions,Precio_unitario,precioud,"
                                   "Tpc_impost1,Tpc_impost2,Importe,Importe_impost1,Importe_impost2,codigo_tarifa,"
                                   "Grup_Iva,Familia,subfamilia,unidadmedida,tipo,VARIANTE1,VARIANTE2,VARIANTE3,"
                                   "dVARIANTE1,dVARIANTE2,es_promocion,codigo_promocion,cod_proveidor,"
                                   "importe_descuento) VALUES (")
                        + placeholders(int(values.size())) + QLatin1Char(')'),
                    values, function);
}

// The purchase mark the habitual products are read from: one row per (customer, article).
// A row the back office already sent keeps its statistics (last price, quantities, dates):
// the bare row is added only when the pair has none.
void renewPurchaseMark(SalesContext &sales, const QString &article)
{
    // The pair is bound twice: first as the row to insert, then for the NOT EXISTS test. An
    // article that stands on two lines of the order therefore adds one row at most.
    const QVariantList key{sales.app.user, article, sales.app.user, article};
    BoundQuery::run(
        sales.data.dbConn,
        QStringLiteral("INSERT INTO ESTADISTIQUES (codic_client, codic_article) SELECT ?, ? "
                       "WHERE NOT EXISTS (SELECT 1 FROM ESTADISTIQUES WHERE codic_client = ? AND codic_article = ?)"),
        key, function);
}

// The units of one LINPROMOCIONES row, which take the place of the cart's quantity when a gift
// line is exported.
struct PromotionQuantities
{
    double sold = 0;
    double given = 0;
};

// The promotion row of a gift line; when several match, the last one read counts.
std::optional<PromotionQuantities> promotionQuantities(SalesContext &sales, const CartLine &line)
{
    QSqlQuery query(sales.data.dbConn);
    // The article code is cast so that text is compared with text, whichever way the column stores
    // it. A failed query and a query without a match both give nothing, and storeLines treats them
    // alike.
    if (!BoundQuery::exec(query,
                          QStringLiteral("SELECT CANTIDAD, CANTIDAD_REGALO FROM LINPROMOCIONES "
                                         "WHERE CODIGO_LINEA = ? AND CAST(CODIC_ARTICLE AS TEXT) = ?"),
                          {line.codigo_linpromocion.toDouble(), line.num_producto}, function))
        return std::nullopt;
    std::optional<PromotionQuantities> found;
    while (query.next())
        found = PromotionQuantities{query.value(0).toDouble(), query.value(1).toDouble()};
    return found;
}

// Stores the order's lines locally and chooses what each one exports: a gift line of a
// promotion goes out as the units sold and, on a line of its own, the units given.
QList<ExportScript::LineExport> storeLines(SalesContext &sales, const ExportScript::OrderStamp &stamp)
{
    QList<ExportScript::LineExport> exported;
    // Counts exported lines, not cart lines. An ordinary line of 2 units is 1; a gift line whose
    // promotion has 10 sold and 2 given is stored as 2 and exported as 2 (10 units) and 3 (2
    // units); the next cart line is 4 both here and in the script.
    qint64 number = 1;
    for (const CartLine &line : std::as_const(sales.data.cartLines)) {
        // A line without units leaves no local row, no purchase mark and no number.
        if (line.Cantidad == 0)
            continue;
        insertLocalLine(sales, stamp, line, number);
        renewPurchaseMark(sales, line.num_producto);
        double quantity = line.Cantidad;
        double gift = 0;
        if (isGiftLine(line)) {
            // Without a promotion row the gift line goes out like an ordinary one, with the cart's
            // quantity and no gift.
            if (const auto promotion = promotionQuantities(sales, line)) {
                quantity = promotion->sold;
                gift = promotion->given;
            }
        }
        // A promotion with 0 sold and 2 given exports the gift line alone; the test spares the
        // script a line of 0 units.
        if (!(isGiftLine(line) && quantity == 0))
            exported.append({&line, number++, quantity, 0});
        if (isGiftLine(line) && gift > 0)
            exported.append({&line, number++, gift, gift});
    }
    return exported;
}

// The folder is made first because the caches directory may not hold it yet. The result of mkpath
// is not looked at: a folder that could not be made shows up as a failed write.
Status writeScript(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!WholeFile::write(path, content))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + path};
    return {};
}

// The remote path is settled before any connection is asked for, so a folder that gives no path
// fails without network traffic. An FTP failure is passed on unchanged for sendOrder to log.
Status upload(const OrderSendingContext &context, const QString &localPath, const QString &fileName)
{
    const AppState &app = context.sales.app;
    const std::optional<QString> remote = EditionFolder(app.settings.ftpFolder).docsFile(fileName);
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe edition folder")};
    if (const Result<FtpSuccess> uploaded =
            editionFtpConnection(app.settings, context.ftpOptions).upload({localPath, *remote});
        !uploaded)
        return uploaded.failure();
    return {};
}

// Writes the order's script, uploads it and deletes the local copy again.
Status writeAndUpload(const OrderSendingContext &context, const QString &fileName, const QString &localPath,
                      const QByteArray &script)
{
    // Tested before the script is written, as the name becomes part of both the local and the
    // remote path.
    if (!EditionFolder::isSafeName(fileName))
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe order file name")};
    // The upload runs only after a whole write, so the failure returned is that of the first step
    // that went wrong.
    Status sent = writeScript(localPath, script);
    if (sent)
        sent = upload(context, localPath, fileName);
    // Runs after a failed write too, where there may be no file; the removal then just returns
    // false, and its result does not alter the outcome.
    QFile::remove(localPath);
    return sent;
}

// Runs once the script is on the server. The saved cart rows and the cart in memory are emptied
// together, and the order number is cleared with them so that it does not stay on the next cart.
void afterSuccess(OrderSendingContext &context)
{
    SalesContext &sales = context.sales;
    hideBusyIndicatorLater(context);
    BoundQuery::run(sales.data.dbConn, QStringLiteral("DELETE FROM LINVENTATEMP"), {}, function);
    clearCart(sales.data);
    sales.app.orderNumber.clear();
    if (context.couponUsage)
        context.couponUsage->orderSent();
    BoundQuery::run(sales.data.dbConn, QStringLiteral("UPDATE USER_SESSIONS SET VENTASN = 1 WHERE ID = ?"),
                    {sales.app.session}, function);
    // Calling an empty std::function throws, so the step is optional for the caller.
    if (context.sendStatistics)
        context.sendStatistics();
}

// The order number is passed in as sendOrder copied it at the start, not read again from the
// application state. Purchase marks stay, as their rows carry no order number.
void afterFailure(OrderSendingContext &context, const QString &orderNumber)
{
    SalesContext &sales = context.sales;
    hideBusyIndicatorLater(context);
    // Converted just as in the two inserts, so the value compared is the value stored.
    const QVariantList order{orderNumber.toLongLong()};
    BoundQuery::run(sales.data.dbConn, QStringLiteral("DELETE FROM CAPVENTA WHERE num_pedido = ?"), order, function);
    BoundQuery::run(sales.data.dbConn, QStringLiteral("DELETE FROM LINVENTA WHERE num_pedido = ?"), order, function);
    if (context.couponUsage && shouldShowCoupons(sales.app, sales.data))
        context.couponUsage->cancelUse();
}

} // namespace

void hideBusyIndicatorLater(OrderSendingContext &context)
{
    // The function is copied because the timer fires after the sending has returned, when the
    // context may be gone; capturing the context itself would leave a dangling reference.
    auto hide = context.hideBusyIndicator;
    context.engine.timers().performWithDelay(100, [hide](const TimerEvent &) {
        if (hide)
            hide();
    });
}

QString localScriptPath(const QString &orderNumber, const QString &userCode)
{
    // sendOrder puts the caches directory in front and takes the remote name from the same
    // orderScript call, so the file has one name on both sides.
    return QStringLiteral("Docs/") + EditionFiles::orderScript(orderNumber, userCode);
}

Outcome sendOrder(OrderSendingContext &context)
{
    SalesContext &sales = context.sales;
    ExportScript::OrderStamp stamp = stampOf(sales);
    // Must come before the header row and the script, which both read the cart's totals.
    recalculateTotals(sales);
    checkDbConn(sales.app, sales.data, function);

    // An order without a delivery date gets the order's own day. It is written into the cart
    // header as well as the stamp, so whichever of them is read gives the same date.
    if (sales.data.cartHeader.fecha_envio.isEmpty())
        sales.data.cartHeader.fecha_envio = stamp.orderDate;
    stamp.deliveryDate = sales.data.cartHeader.fecha_envio;

    // Kept before anything can change it: the failure path removes exactly this order's rows.
    const QString orderNumber = sales.app.orderNumber;
    insertLocalHeader(sales, stamp);
    const QList<ExportScript::LineExport> lines = storeLines(sales, stamp);
    // Reset whatever the outcome, so the flag does not carry over to another attempt or the next
    // order.
    sales.app.stockChecked = false;

    const QString fileName = EditionFiles::orderScript(orderNumber, sales.app.user);
    const QString localPath =
        sales.app.cacheDirectory + QLatin1Char('/') + localScriptPath(orderNumber, sales.app.user);
    const Status sent =
        writeAndUpload(context, fileName, localPath, ExportScript::scriptText(sales.app, sales.data, stamp, lines));
    if (sent) {
        afterSuccess(context);
        return Outcome::Sent;
    }
    // The reason ends here, in the log: the caller learns only that the sending failed.
    AppLog::debugPrint(QStringLiteral("sync"), function, sent.failure().text);
    afterFailure(context, orderNumber);
    return Outcome::Failed;
}

} // namespace OrderSending
