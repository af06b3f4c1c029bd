/*
 * Lists how the merge takes each package table and tests an attached package against that list.
 * check() walks requirementList in order; for each entry checkOne() looks up the package's
 * spelling of the table, reads the column names on both sides and picks the comparison by takenAs.
 * Results gather in one list of findings that is passed down by reference. The lists are constants
 * and the functions only read the database, so they can be called in any order once the package is
 * attached.
 */
#include "data/package_tables.h"

#include "data/db/sql_catalog.h"

#include <QSqlQuery>

namespace PackageTables {
namespace {

// Named by the CAPDOCS requirement. Both the package's table and the local one must have every
// name here; their order in either table does not matter.
constexpr const char *documentHeaderColumns[] = {
    "num_pedido", "fecha", "total",           "total_iva",       "Importe_total", "observacions",   "serie",
    "tipo",       "hora",  "Importe_Impost1", "Importe_Impost2", "entrega",       "nom_entrega",    "domicili",
    "ciutat",     "cp",    "provincia",       "telefon",         "fechavto",      "Importe_portes", "grup_ivaportes",
};
constexpr const char *queryParameterColumns[] = {"IDQUERY", "NUMPARAM", "TYPE"};
constexpr const char *routeColumns[] = {"Cliente", "Semana",  "Lunes",  "Martes",  "Miercoles",
                                        "Jueves",  "Viernes", "Sabado", "Domingo", "CodigoDireccion"};
constexpr const char *barcodeColumns[] = {"BARCODE", "CODIC_ARTICLE", "UNIDADMEDIDA"};

// Looked for on the package side only, because the local configuration table is made again as a
// copy of the package's.
constexpr const char *configurationRead[] = {
    "autoultimoprecio",
    "preucataleg",
    "JsonIntegro",
    "SegundosHighlights",
    "UrlFacebook",
    "UrlTwitter",
    "UrlYoutube",
    "UrlInstagram",
    "UrlLinkedin",
    "UrlManual",
    "UrlCatalogo",
    "EmailNewsletter",
    "MostrarHistorico",
    "UsuariosSinStock",
    "ImportPedidos",
    "ImportDtoPedidos",
    "DtoPedidos",
    "TipoCatalogo",
    "EsconderVistaLista",
    "EsconderVistaCatalogo",
    "EsconderVistaReposicion",
    "SeleccionarDireccion",
    "VerMarcas",
    "TPV_Url",
    "TPV_Comercio",
    "TPV_Terminal",
    "TPV_Clave",
    "TPV_Obligatorio",
    "VentaSiConcertado",
    "BloqueoRiesgo",
    "ordenpro",
    "ImportPortes",
    "VisualizacionCupon",
    "LunesFestivo",
    "MartesFestivo",
    "MiercolesFestivo",
    "JuevesFestivo",
    "ViernesFestivo",
    "SabadoFestivo",
    "DomingoFestivo",
};

using T = TakenAs;
using C = Condition;

// The columns are filled only for the entries copied by name; elsewhere the span is empty. The
// condition is not read by the checks below, so a package without CUPONES gives a Missing finding
// even where coupons are off, and whoever reads the findings has to weigh that. The order of the
// entries is the order of the findings.
constexpr Requirement requirementList[] = {
    {"articles", T::ReplacedWhole, C::Always, {}},
    {"DOCUMENTOSCOMERCIALES", T::ReplacedWhole, C::Always, {}},
    {"ESTADISTIQUES", T::ReplacedWhole, C::Always, {}},
    {"DESTACADOS", T::ReplacedWhole, C::Always, {}},
    {"HIGHLIGHTS", T::ReplacedWhole, C::Always, {}},
    {"CapCobros", T::ReplacedWhole, C::Always, {}},
    {"clients", T::ReplacedWhole, C::Always, {}},
    {"DireccionEnvioClients", T::ReplacedWhole, C::Always, {}},
    {"AGENCIAS", T::ReplacedWhole, C::Always, {}},
    {"TIPOPRODUCTO", T::ReplacedWhole, C::Always, {}},
    {"CAPPROMOCIONES", T::ReplacedWhole, C::WithPromotions, {}},
    {"LINPROMOCIONES", T::ReplacedWhole, C::WithPromotions, {}},
    {"LINPROMOCIONESPRODUCTO", T::ReplacedWhole, C::WithPromotions, {}},
    {"FESTIVOS", T::ReplacedWhole, C::WithHolidays, {}},
    {"CUPONES", T::ReplacedWhole, C::WithCoupons, {}},
    {"CUPONES_DETALLE", T::ReplacedWhole, C::WithCoupons, {}},
    {"TARIXPRODU", T::CopiedByPosition, C::Always, {}},
    {"CONDICIONESVENTA", T::CopiedByPosition, C::Always, {}},
    {"DESCXCLIXPRO", T::CopiedByPosition, C::Always, {}},
    {"UNIDADMEDIDA", T::CopiedByPosition, C::Always, {}},
    {"UNIDADMEDIDA_PRODUCTO", T::CopiedByPosition, C::Always, {}},
    {"MARCAS", T::CopiedByPosition, C::Always, {}},
    {"VARIANTES", T::CopiedByPosition, C::Always, {}},
    {"GRUPO_VARIANTES", T::CopiedByPosition, C::Always, {}},
    {"VARIANTES_PRODUCTO", T::CopiedByPosition, C::Always, {}},
    {"CATEGORIAS", T::CopiedByPosition, C::Always, {}},
    {"LINDOCS", T::CopiedByPosition, C::Always, {}},
    {"IVANEG", T::CopiedByPosition, C::Always, {}},
    {"IVAPRO", T::CopiedByPosition, C::Always, {}},
    {"GRUPIVA", T::CopiedByPosition, C::Always, {}},
    {"QUERY", T::CopiedByPosition, C::Always, {}},
    {"CAPFAVORITOS", T::CopiedByPosition, C::WhenLocalTableIsEmpty, {}},
    {"FAVORITOS", T::CopiedByPosition, C::WhenLocalTableIsEmpty, {}},
    {"CAPDOCS", T::CopiedByName, C::Always, documentHeaderColumns},
    {"QUERY_PARAMS", T::CopiedByName, C::Always, queryParameterColumns},
    {"RUTES_SEMANALS", T::WeekZeroRowsByName, C::Always, routeColumns},
    {"BARCODES", T::CopiedByName, C::Always, barcodeColumns},
    {"configuration", T::ConfigurationCopy, C::Always, {}},
};

QString joined(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

// Case is ignored but position and count are not: (Codi, Nom) matches (CODI, nom), yet neither
// (Nom, Codi) nor (Codi, Nom, Extra).
bool sameNamesInOrder(const QStringList &left, const QStringList &right)
{
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].compare(right[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Adds at most one finding per call, with all the missing names in its detail, such as "package:
// serie, tipo". The side tells the reader which of the two databases lacks them.
void checkNamedColumns(const QString &table, const QStringList &present, std::span<const char *const> wanted,
                       const QString &side, QList<Finding> &findings)
{
    QStringList missing;
    for (const char *column : wanted) {
        if (!SqlCatalog::containsName(present, QString::fromLatin1(column)))
            missing.append(QString::fromLatin1(column));
    }
    if (!missing.isEmpty())
        findings.append({table, Finding::Kind::ColumnMissing, side + QStringLiteral(": ") + joined(missing)});
}

void checkOne(QSqlDatabase &db, const Requirement &requirement, const QString &packageSchema, QList<Finding> &findings)
{
    const QString table = QString::fromLatin1(requirement.table);
    const QString stored = findPackageTable(db, requirement, packageSchema);
    // A missing table ends its check here; going on would compare against an empty column list and
    // add findings that say nothing new.
    if (stored.isEmpty()) {
        findings.append({table, Finding::Kind::Missing, QString()});
        return;
    }
    // The package is asked under its own stored spelling, the local database under the spelling of
    // the requirement.
    const QStringList packageColumns = SqlCatalog::columnNames(db, stored, packageSchema);
    const QStringList localColumns = SqlCatalog::columnNames(db, table);
    switch (requirement.takenAs) {
    // Nothing to compare: the local table takes over the package's definition, whatever its
    // columns are.
    case TakenAs::ReplacedWhole:
        return;
    case TakenAs::CopiedByPosition:
        // A copy by position pairs columns by place alone, so two swapped columns would land in
        // each other's fields without an SQL error. That is why an equal set of names is not
        // enough here.
        if (!sameNamesInOrder(packageColumns, localColumns))
            findings.append(
                {table, Finding::Kind::ColumnsDiffer,
                 QStringLiteral("package (%1) local (%2)").arg(joined(packageColumns), joined(localColumns))});
        return;
    case TakenAs::CopiedByName:
    case TakenAs::WeekZeroRowsByName:
        // The statement names the columns on both ends of the copy, so each side is tested by
        // itself. A QUERY_PARAMS without TYPE in both databases gives two findings.
        checkNamedColumns(table, packageColumns, requirement.columns, QStringLiteral("package"), findings);
        checkNamedColumns(table, localColumns, requirement.columns, QStringLiteral("local"), findings);
        return;
    case TakenAs::ConfigurationCopy:
        checkNamedColumns(table, packageColumns, configurationRead, QStringLiteral("package"), findings);
        return;
    }
}

} // namespace

std::span<const Requirement> requirements()
{
    return requirementList;
}

const Requirement *findRequirement(const QString &table)
{
    // The result points into the constant list, so it stays valid for the whole run and must not
    // be deleted. A table outside the list gives a null pointer, which callers have to test.
    for (const Requirement &requirement : requirementList) {
        if (table.compare(QLatin1String(requirement.table), Qt::CaseInsensitive) == 0)
            return &requirement;
    }
    return nullptr;
}

std::span<const char *const> configurationColumnsRead()
{
    return configurationRead;
}

Qt::CaseSensitivity nameMatching(TakenAs takenAs)
{
    // Decides by the way of taking alone, so configuration is matched in any case although its
    // local table is made again too.
    return takenAs == TakenAs::ReplacedWhole ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

QString findPackageTable(QSqlDatabase &db, const Requirement &requirement, const QString &schema)
{
    // Later statements should use the returned name rather than requirement.table, since the two
    // may differ in case.
    return SqlCatalog::storedTableName(db, QString::fromLatin1(requirement.table), nameMatching(requirement.takenAs),
                                       schema);
}

bool hasRows(QSqlDatabase &db, const QString &storedTable, const QString &schema)
{
    // Only a name the catalogue holds goes into the statement.
    const QString table = SqlCatalog::storedTableName(db, storedTable, Qt::CaseSensitive, schema);
    // A table name cannot be bound as a parameter, so it is looked up first and then quoted into
    // the text. An unknown name ends here, before a statement is built.
    if (table.isEmpty())
        return false;
    QSqlQuery query(db);
    // LIMIT 1 stops at the first row, so a large table costs no full count. False also covers a
    // statement that failed, not just an empty table.
    return query.exec(QStringLiteral("SELECT 1 FROM ") + SqlCatalog::quoted(schema) + QLatin1Char('.')
                      + SqlCatalog::quoted(table) + QStringLiteral(" LIMIT 1"))
        && query.next();
}

QList<Finding> check(QSqlDatabase &db, const QString &packageSchema)
{
    QList<Finding> findings;
    for (const Requirement &requirement : requirementList)
        checkOne(db, requirement, packageSchema, findings);
    return findings;
}

} // namespace PackageTables
