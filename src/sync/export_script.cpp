/*
 * Turns the cart into INSERT statements, one for the order header and one for each exported line,
 * and joins them into a single script. A local builder collects column names and finished SQL
 * values side by side, so the sequence of calls in each function fixes the column order of its
 * statement. Cart, customer, settings and stamp are only read. Columns with no source here are
 * still written, as an empty text or 0.
 */
#include "sync/export_script.h"

#include "app/text_sql.h"
#include "sales/sales_numbers.h"

#include <QStringList>

namespace ExportScript {

namespace {

// A statement built column by column, so a column and its value can never drift apart.
class Statement
{
public:
    // The helpers differ only in how a value becomes SQL; the choice decides whether it arrives
    // quoted, as a number or as fixed 2-decimal text.
    void text(const char *column, const QString &value) { add(column, SqlText::sqlStringLiteral(value)); }
    void number(const char *column, double value) { add(column, SalesNumbers::sqlNumber(value)); }
    // An amount the sales engine keeps as its 2-decimal text goes out as that text.
    void amount(const char *column, double value) { add(column, SalesNumbers::amountText(value)); }
    // Writes an unquoted 1 or 0. A column that needs the digit in quotes, such as es_cupon, has to
    // use bare instead.
    void flag(const char *column, bool value) { add(column, value ? QStringLiteral("1") : QStringLiteral("0")); }
    // Takes finished SQL and neither quotes nor escapes it, so it suits constants such as series
    // and unnumbered. Cart or customer text has to go through text, or an apostrophe in it would
    // break the statement.
    void bare(const char *column, const QString &value) { add(column, value); }

    // beforeValues closes the column list and opens the value list, which lets each table keep its
    // own spacing. With num_pedido at -1 and facturat false, table CAPVENTA and ")  VALUES (" give
    // "INSERT INTO CAPVENTA(num_pedido,facturat)  VALUES (-1,0)". No semicolon or line end is
    // added.
    QString build(const QString &table, const QString &beforeValues) const
    {
        return QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + m_columns.join(QLatin1Char(','))
            + beforeValues + m_values.join(QLatin1Char(',')) + QLatin1Char(')');
    }

private:
    // The one place that grows the lists, always both together: entry i of m_values belongs to
    // entry i of m_columns. Names are neither escaped nor checked for repeats, so a column added
    // twice appears twice in the statement.
    void add(const char *column, const QString &value)
    {
        m_columns.append(QString::fromLatin1(column));
        m_values.append(value);
    }

    QStringList m_columns;
    QStringList m_values;
};

// The quotes are part of the constant because it is passed to bare, which adds none.
const QString series = QStringLiteral("'PLAM'");
const QString unnumbered = QStringLiteral("-1");

} // namespace

// Identity, tax group, tariff and payment terms come from the customer record, while addresses and
// totals come from the cart header. The totals are copied, not worked out again, so the header
// must be up to date before the call. Whether shipping charges apply changes only how
// Importe_total is formatted: both branches write the same field.
QString headerStatement(const AppState &app, const DataState &data, const OrderStamp &stamp)
{
    const CartHeader &header = data.cartHeader;
    const Customer &customer = data.customer;
    Statement s;
    s.bare("num_pedido", unnumbered);
    s.text("fecha", stamp.orderDate);
    s.text("fecha_envio", stamp.deliveryDate);
    s.text("codic_client", app.user);
    s.text("nif", customer.nif);
    s.text("nom_client", customer.nom_client);
    s.text("nom_comercial", customer.nom_comercial);
    s.text("domicili", header.domicili);
    s.text("ciutat", header.ciutat);
    s.text("cp", header.cp);
    s.text("provincia", header.provincia);
    s.text("pais", header.pais);
    s.text("telefon", header.telefon);
    s.text("Pers_contacto", QString()); // the cart keeps no contact person for the fiscal address
    s.text("nom_entrega", header.nom_entrega);
    s.text("dom_entrega", header.dom_entrega);
    s.text("pob_entrega", header.pob_entrega);
    s.text("pro_entrega", header.pro_entrega);
    s.text("cp_entrega", header.cp_entrega);
    s.text("pais_entrega", header.pais_entrega);
    s.text("pers_contacto_entrega", header.pers_entrega);
    s.text("tel_entrega", header.tel_entrega);
    s.text("grup_iva", customer.codic_ivaneg);
    s.text("cod_tarifa", customer.codic_tarifa);
    s.text("forma_pago", customer.codi_formapago);
    s.text("termino_pago", customer.codi_termpaga);
    s.text("Divisa", QString()); // the cart has no currency of its own
    s.number("importe_ecoterm", 0);
    s.amount("total", header.total);
    s.amount("total_iva", header.total_iva);
    s.amount("total_descPP", header.total_descPP);
    s.amount("total_descCIAL", header.total_descCIAL);
    // The shipping charge is added to the kept total as a number, so that sum is a number too.
    if (data.shippingCharges.aplica)
        s.number("Importe_total", header.Importe_total);
    else
        s.amount("Importe_total", header.Importe_total);
    s.amount("Importe_Impost1", header.Importe_Impost1);
    s.amount("Importe_Impost2", header.Importe_Impost2);
    s.number("TPC_ecoterm", 0);
    s.number("TPC_descPP", header.TPC_descPP);
    s.number("TPC_descCIAL", header.TPC_descCIAL);
    s.text("codic_venedor", customer.CODI_REPRE);
    s.text("observacions", header.observacions);
    s.text("hora", stamp.orderTime);
    s.number("Import", 0);
    s.bare("Serie", series);
    s.text("SerieiNumero", QString());
    s.text("clave_visita", QString()); // no visit key: orders are placed by the customer
    s.flag("facturat", header.facturat);
    s.text("campolibre9", app.settings.appversion);
    // An unset codigo_entrega is written as 0. The cast to double keeps whole numbers exact up to
    // 2^53.
    s.number("codigo_entrega", double(header.codigo_entrega.value_or(0)));
    // The charge and its tax code are written whether or not shippingCharges.aplica is set, so the
    // column list is the same for every order.
    s.number("importe_portes", header.importe_portes);
    s.text("IvaPortes", data.shippingCharges.cod_imp1);
    s.number("num_dispositivo", app.settings.numDispositivo);
    // Two blanks before VALUES: the importer on the other side has always read it so.
    return s.build(QStringLiteral("CAPVENTA"), QStringLiteral(")  VALUES ("));
}

// exported.line is dereferenced at once, so it must point to a cart line that stays alive during
// the call; the default null is not accepted. The record does not own the line.
QString lineStatement(const AppState &app, const DataState &data, const OrderStamp &stamp, const LineExport &exported)
{
    const CartLine &line = *exported.line;
    Statement s;
    s.bare("Serie_pedido", series);
    s.bare("num_pedido", unnumbered);
    s.number("Lin_pedido", double(exported.number));
    s.text("Serie_albaran", QString());
    s.number("num_albaran", 0);
    s.number("Lin_albaran", 0);
    s.text("Serie_factura", QString());
    s.number("num_factura", 0);
    s.number("Lin_factura", 0);
    s.text("num_producto", line.num_producto);
    s.text("Descripcion", line.Descripcion);
    // Quantity and gift units come from the export record, not from the cart line. The prices,
    // discounts and amounts below are copied from the cart line and do not follow a quantity that
    // differs from it.
    s.number("Cantidad", exported.quantity);
    s.number("Unidades_regalo", exported.giftUnits);
    // Nothing of a new order has been delivered or invoiced, so the whole quantity is pending: 5
    // units go out as 5 pending, 0 and 0.
    s.number("Cantidad_Pendiente", exported.quantity);
    s.number("Cantidad_Albaranada", 0);
    s.number("Cantidad_Facturada", 0);
    s.amount("Precio_unitario", line.Precio_unitario);
    s.amount("precioud", line.precioud);
    s.number("Tpc_DtoCliProd", line.Tpc_DtoCliProd);
    s.number("TPC_DtoPP", line.TPC_DtoPP);
    s.number("Tpc_impost1", line.Tpc_impost1);
    s.number("Tpc_impost2", line.Tpc_impost2);
    s.number("Importe", line.Importe);
    s.number("Importe_impost1", line.Importe_impost1);
    s.number("Importe_impost2", line.Importe_impost2);
    s.number("Importe_DtoPP", line.Importe_DtoPP);
    s.number("Importe_DtoCliPro", line.Importe_DtoCliPro);
    s.text("Fecha_pedido", stamp.deliveryDate);
    s.text("codigo_tarifa", line.codigo_tarifa);
    s.text("Grup_Iva", line.Grup_Iva);
    s.text("codic_venedor", data.customer.CODI_REPRE);
    s.text("Familia", line.Familia);
    s.text("subFamilia", line.subfamilia);
    s.text("codic_client", app.user);
    s.text("Lote", QString());
    s.text("FechaLote", QString());
    s.text("SerieiNumero", QString());
    s.text("Codigo_almacen", QString());
    s.text("Observacions", line.observacions);
    s.text("unidadmedida", line.unidadmedida);
    s.text("VARIANTE1", line.VARIANTE1);
    s.text("VARIANTE2", line.VARIANTE2);
    s.text("VARIANTE3", line.VARIANTE3);
    s.text("dVARIANTE1", line.dVARIANTE1);
    s.text("dVARIANTE2", line.dVARIANTE2);
    s.number("TPC_DtoCom", line.TPC_DtoCom);
    s.number("Importe_DtoCom", line.importe_dtocom);
    s.text("CampoLibre1", line.CampoLibre1);
    s.text("CampoLibre2", line.CampoLibre2);
    s.text("CampoLibre3", line.CampoLibre3);
    s.text("CampoLibre4", line.CampoLibre4);
    s.text("CampoLibre5", line.CampoLibre5);
    s.text("CampoLibre6", line.CampoLibre6);
    s.text("CampoLibre7", line.CampoLibre7);
    s.text("CampoLibre8", line.CampoLibre8);
    s.text("CampoLibre9", line.CampoLibre9);
    // Only the exact text "R" gives 1; an empty value or a lower-case "r" gives 0.
    s.flag("es_promocion", line.linea_promocion == QLatin1String("R"));
    s.text("codigo_promocion", line.codigo_promocion);
    s.text("cod_proveidor", line.cod_proveidor);
    // The digit is quoted here, unlike es_promocion, so flag would write a different literal.
    s.bare("es_cupon", line.es_cupon ? QStringLiteral("'1'") : QStringLiteral("'0'"));
    s.text("codigo_cupon", line.codigo_cupon);
    s.text("linea_cupon", line.linea_cupon);
    // Both coupon values are formatted as numbers first and then quoted as text, so they reach the
    // importer as string literals, not as bare numbers like the other discounts.
    s.text("TPC_DtoCupon", SalesNumbers::sqlNumber(line.TPC_DtoCupon));
    s.text("Importe_DtoCupon", SalesNumbers::sqlNumber(line.Importe_DtoCupon));
    s.number("importe_descuento", 0);
    return s.build(QStringLiteral("LINVENTA"), QStringLiteral(") VALUES ("));
}

QByteArray scriptText(const AppState &app, const DataState &data, const OrderStamp &stamp,
                      const QList<LineExport> &lines)
{
    const QString lineEnd = QStringLiteral("\r\n");
    // The header goes first and the lines keep the order of the list; their numbers come from the
    // records, not from their position. Two lines give three statements and three line ends, and
    // an empty list gives the header alone.
    QString text = headerStatement(app, data, stamp) + lineEnd;
    for (const LineExport &exported : lines)
        text += lineStatement(app, data, stamp, exported) + lineEnd;
    return text.toUtf8();
}

} // namespace ExportScript
