#include "data/readers_configuration.h"

#include "app/edition_configuration.h"
#include "app/log.h"
#include "app/settings_registry.h"
#include "data/bound_query.h"
#include "data/customer_switches.h"
#include "data/readers_delivery.h"
#include "data/record_reading.h"
#include "data/records_columns.h"
#include "data/shared_connection.h"
#include "lang/lang.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>

namespace {

const QString kFunction = QStringLiteral("ReadParametros");

// How a configuration column turns into its setting's value.
enum class Rule {
    Flag,           // the flag rule
    Number,         // NULL and "" give 0
    Text,           // NULL gives ""
    Seconds,        // seconds to milliseconds when above 0, else the setting stays
    CatalogueType,  // "Lista" 1, "Reposición" 3, anything else 2
    HidesView,      // a true column hides the view (false); otherwise the setting stays
    FlagIfAddresses // the flag rule, and true only when delivery addresses exist
};

// Whether the column is applied in every edition, or only outside the one whose company name
// turns the second group off.
enum class Group { Always, Overridable };

struct ColumnRule
{
    const char *column;
    Rule rule;
    Group group;
};

// The setting each column overrides is the one the registry pairs with it.
constexpr ColumnRule kColumnRules[] = {
    {"preucataleg", Rule::Flag, Group::Always},
    {"SegundosHighlights", Rule::Seconds, Group::Always},
    {"UrlFacebook", Rule::Text, Group::Always},
    {"UrlTwitter", Rule::Text, Group::Always},
    {"UrlYoutube", Rule::Text, Group::Always},
    {"UrlInstagram", Rule::Text, Group::Always},
    {"UrlLinkedIn", Rule::Text, Group::Always},
    {"UrlManual", Rule::Text, Group::Always},
    {"UrlCatalogo", Rule::Text, Group::Always},
    {"EmailNewsletter", Rule::Text, Group::Always},
    {"MostrarHistorico", Rule::Flag, Group::Overridable},
    {"UsuariosSinStock", Rule::Flag, Group::Overridable},
    {"ImportPedidos", Rule::Number, Group::Overridable},
    {"ImportDtoPedidos", Rule::Number, Group::Overridable},
    {"DtoPedidos", Rule::Number, Group::Overridable},
    {"TipoCatalogo", Rule::CatalogueType, Group::Overridable},
    {"EsconderVistaLista", Rule::HidesView, Group::Overridable},
    {"EsconderVistaCatalogo", Rule::HidesView, Group::Overridable},
    {"EsconderVistaReposicion", Rule::HidesView, Group::Overridable},
    {"SeleccionarDireccion", Rule::FlagIfAddresses, Group::Overridable},
    {"VerMarcas", Rule::Flag, Group::Overridable},
    {"VentaSiConcertado", Rule::Flag, Group::Overridable},
};

// The company whose edition keeps its own values for the second group.
const QString kOwnValuesCompany = QStringLiteral("Tivoldra");

// The value a column gives its setting, or an invalid value when the setting stays.
QVariant ruleValue(const ColumnRule &rule, const RowRecord &row, bool hasAddresses)
{
    const QString column = QString::fromLatin1(rule.column);
    switch (rule.rule) {
    case Rule::Flag:
        return row.flag(column);
    case Rule::Number:
        return row.number(column);
    case Rule::Text:
        return row.text(column);
    case Rule::Seconds: {
        const double seconds = row.number(column);
        return seconds > 0 ? QVariant(int(seconds * 1000)) : QVariant();
    }
    case Rule::CatalogueType: {
        const QString type = row.text(column);
        if (type == QLatin1String("Lista"))
            return 1;
        if (type == QStringLiteral("Reposición"))
            return 3;
        return 2;
    }
    case Rule::HidesView:
        return row.flag(column) ? QVariant(false) : QVariant();
    case Rule::FlagIfAddresses:
        return row.flag(column) && hasAddresses;
    }
    return {};
}

void applyColumns(EditionSettings &settings, const RowRecord &row, bool overridableToo, bool hasAddresses)
{
    for (const ColumnRule &rule : kColumnRules) {
        if (rule.group == Group::Overridable && !overridableToo)
            continue;
        const SettingEntry *entry = SettingsRegistry::findByConfigurationColumn(QString::fromLatin1(rule.column));
        if (!entry) {
            AppLog::debugPrint(QStringLiteral("database"), kFunction,
                               QStringLiteral("no setting for the column ") + QString::fromLatin1(rule.column));
            continue;
        }
        const QVariant value = ruleValue(rule, row, hasAddresses);
        if (value.isValid())
            SettingsRegistry::setByName(settings, entry->name, value, SettingSource::ConfigurationTable);
    }
}

// A catalogue type whose view is hidden moves to a shown one.
int visibleCatalogueType(const EditionSettings &settings)
{
    const int type = settings.tipoCatalogo;
    if (type == 1 && !settings.productListVisible)
        return settings.imagesCatalogueVisible ? 2 : 3;
    if (type == 2 && !settings.imagesCatalogueVisible)
        return settings.productListVisible ? 1 : 3;
    if (type == 3 && !settings.repositionVisible)
        return settings.productListVisible ? 1 : 3;
    return type;
}

PaymentSettings paymentSettings(const AppState &app, const RowRecord &row)
{
    PaymentSettings tpv;
    tpv.url = paymentAddress(row.text(QStringLiteral("TPV_Url")), app.settings.makerWebHost);
    tpv.comercio = row.text(QStringLiteral("TPV_Comercio"));
    tpv.terminal = row.text(QStringLiteral("TPV_Terminal"));
    tpv.clave = row.text(QStringLiteral("TPV_Clave"));
    tpv.obligatorio = app.settings.pagoObligatorio || row.flag(QStringLiteral("TPV_Obligatorio"));
    tpv.activo = !tpv.url.isEmpty() && !tpv.comercio.isEmpty() && !tpv.terminal.isEmpty() && !tpv.clave.isEmpty();
    return tpv;
}

void applyOverridableConsequences(AppState &app, DataState &data)
{
    EditionSettings &settings = app.settings;
    updateCatalogueViews(app, [](const QString &key) { return Lang::text(key); });
    settings.tipoCatalogo = visibleCatalogueType(settings);
    if (settings.selEntrega)
        settings.mostrarInfoPedidoEntrega = true;
    if (!settings.showMarcas && settings.filtroDefectoCategoria == QLatin1String("marcas"))
        settings.filtroDefectoCategoria = QStringLiteral("producte");

    data.paymentSettings = paymentSettings(app, data.configuration);
    if (data.paymentSettings.activo) {
        settings.pagoTPVPedido = true;
        if (BoundQuery::tableHasRows(data.dbConn, QStringLiteral("CapCobros"), kFunction))
            settings.pagoTPVCobros = true;
    } else {
        settings.pagoTPVPedido = false;
        settings.pagoTPVCobros = false;
    }
}

void readConfigurationRows(AppState &app, DataState &data)
{
    const bool hasAddresses = BoundQuery::tableHasRows(data.dbConn, QStringLiteral("DireccionEnvioClients"), kFunction);
    const bool overridableToo = app.settings.nomEmpresa != kOwnValuesCompany;
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT * FROM configuration"), {}, kFunction))
        return;
    while (query.next()) {
        data.configuration = RowRecord(query.record());
        applyColumns(app.settings, data.configuration, overridableToo, hasAddresses);
        if (overridableToo)
            applyOverridableConsequences(app, data);
    }
}

void readCustomer(AppState &app, DataState &data)
{
    // The record belongs to the user it was read for: another user never sees its prices,
    // discounts or addresses, even when the new data has no customer row yet.
    if (data.customerUser != app.user) {
        data.customer = Customer();
        data.earlyPaymentDiscountPercent = 0;
        data.customerUser = app.user;
    }
    // Only the signed-in user's own row: a package that also carries other customers' rows
    // must never hand their parameters to him; with no row of his own the record stays empty.
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT * FROM clients WHERE codic_client = ?"), {app.user}, kFunction))
        return;
    const RecordReading::RowFiller<Customer> filler(query.record(), RecordColumns::customer());
    while (query.next()) {
        Customer customer;
        filler.fill(customer, query);
        customer.row = RowRecord(query.record());
        customer.loaded = true;
        data.earlyPaymentDiscountPercent = customer.descompte; // NULL and "" read as 0
        data.customer = std::move(customer);
    }
}

void cleanData(DataState &data)
{
    // A list may come without its framing ";" ("A;B"): framing it again finds its first and last codes.
    // Each category is looked for among the distinct lists, made once: a catalogue repeats a
    // few hundred lists over its many thousand articles, and a scan of them all per category
    // was a good part of every start.
    BoundQuery::run(data.dbConn,
                    QStringLiteral("WITH lists AS MATERIALIZED (SELECT DISTINCT ';' || IFNULL(idcategoria, '') || ';' "
                                   "AS framed FROM articles) "
                                   "DELETE FROM categorias WHERE NOT EXISTS (SELECT 1 FROM lists "
                                   "WHERE instr(lists.framed, ';' || categorias.codigo || ';') > 0)"),
                    {}, kFunction);
    // A special price of kind 'E' shadows the tariff price of kind 'T' of the same article and
    // unit; a NULL unit matches nothing, so such rows stay. The special prices are gathered
    // once: looking for one beside every tariff price probed the index once per price, most of
    // the clean-up's time on a catalogue with few or no special prices.
    BoundQuery::run(data.dbConn,
                    QStringLiteral("DELETE FROM tarixprodu WHERE tipo = 'T' AND (codic_article, unidadmedida) IN "
                                   "(SELECT codic_article, unidadmedida FROM tarixprodu WHERE tipo = 'E')"),
                    {}, kFunction);
    if (!data.customer.codic_client.isEmpty()) {
        BoundQuery::run(data.dbConn, QStringLiteral("DELETE FROM linventatemp WHERE codic_client <> ?"),
                        {data.customer.codic_client}, kFunction);
    }
}

void setPresenceFlags(AppState &app, DataState &data)
{
    app.hasCommercialDocuments =
        BoundQuery::tableHasRows(data.dbConn, QStringLiteral("DOCUMENTOSCOMERCIALES"), kFunction);
    app.hasQuantityPrices = BoundQuery::hasRow(
        data.dbConn, QStringLiteral("SELECT 1 FROM tarixprodu WHERE CAST(IFNULL(cant_minima, 0) AS REAL) <> 0 LIMIT 1"),
        {}, kFunction);
    app.hasQuantityDiscounts = BoundQuery::hasRow(
        data.dbConn,
        QStringLiteral("SELECT 1 FROM descxclixpro WHERE CAST(IFNULL(cant_minima, 0) AS REAL) <> 0 LIMIT 1"), {},
        kFunction);
}

void switchOffUnitsWhenNone(DataState &data)
{
    if (BoundQuery::tableHasRows(data.dbConn, QStringLiteral("unidadmedida"), kFunction))
        return;
    BoundQuery::run(data.dbConn, QStringLiteral("UPDATE articles SET unidadmedida = '', unidadmedidaventa = ''"), {},
                    kFunction);
    BoundQuery::run(data.dbConn, QStringLiteral("UPDATE tarixprodu SET unidadmedida = ''"), {}, kFunction);
}

// A host (with or without its port) that names this device.
bool isLoopbackHost(const QString &hostAndPort)
{
    const QString host = QUrl(QStringLiteral("http://") + hostAndPort).host().toLower();
    static const QRegularExpression ipv4Loopback(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return host == QLatin1String("localhost") || host == QLatin1String("::1") || ipv4Loopback.match(host).hasMatch();
}

} // namespace

QString paymentAddress(const QString &configured, const QString &makerWebHost)
{
    if (configured.isEmpty()) {
        if (makerWebHost.isEmpty())
            return QString();
        // The merchant's key travels to this address: over TLS, but for a gateway on this very
        // device, whose traffic never leaves it.
        const QString scheme = isLoopbackHost(makerWebHost) ? QStringLiteral("http://") : QStringLiteral("https://");
        return scheme + makerWebHost + QStringLiteral("/install/TPV_Trestal");
    }
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    // Card data travels to this address: without a scheme of its own it is reached over TLS.
    return scheme.match(configured).hasMatch() ? configured : QStringLiteral("https://") + configured;
}

void checkConfiguration(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:12")))
        return;
    const QVariant count = BoundQuery::lastValue(data.dbConn, QStringLiteral("SELECT COUNT(*) FROM configuration"), {},
                                                 QStringLiteral("CheckConfiguration"));
    if (count.isValid() && count.toLongLong() == 0) {
        BoundQuery::run(data.dbConn, QStringLiteral("INSERT INTO CONFIGURATION (ID) VALUES (1)"), {},
                        QStringLiteral("CheckConfiguration"));
    }
}

void readConfiguration(AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:11")))
        return;
    if (app.settings.decPreus == 0)
        app.settings.decPreus = 2;
    readConfigurationRows(app, data);
    readCustomer(app, data);
    cleanData(data);
    setPresenceFlags(app, data);
    applyAgreedProductsCatalogue(app, data);
    applyAgreedProductsColour(app, data);
    switchOffUnitsWhenNone(data);
    data.hasWeeklyRoutes = BoundQuery::tableHasRows(data.dbConn, QStringLiteral("RUTES_SEMANALS"), kFunction);
    readDeliveryAddresses(app, data);
    if (!app.settings.hostNdController.isEmpty() && data.hooks.requestRemoteSettings)
        data.hooks.requestRemoteSettings(app.user);
}
