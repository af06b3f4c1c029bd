/*
 * Fills the SQLite database of a package from the generated edition. writeCatalogue() makes a new
 * file with the schema and the rows that belong to no single customer; addCustomer() then adds one
 * customer's rows to a file that already exists, so it has to come second. Both run through
 * fillFile(), which opens a connection, passes a Writer to the filling function and removes the
 * file when an error was recorded. The Writer keeps the first error and skips the statements after
 * it, COMMIT included, which is why the write functions carry no checks of their own.
 */
#include "package_database.h"

#include "demo_queries.h"

#include "data/db/db_version.h"
#include "data/db/sql_catalog.h"
#include "data/package_tables.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cmath>
#include <functional>

namespace PackageDatabase {
namespace {

using namespace DemoData;

// Text in this form sorts in date order: 20260131 comes before 20260201. An invalid date gives an
// empty text.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Fails the whole write on the first statement that fails: a package the back office
// publishes half-filled would be worse than none.
class Writer
{
public:
    // Keeps a reference to the connection, so the Writer has to be gone before the connection is.
    explicit Writer(QSqlDatabase &db)
        : m_db(db)
    {
    }

    // The empty text doubles as the state of success. A recorded failure starts with the SQL and
    // ": ", so it is not empty even when the driver has no message to give.
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // Runs one statement without parameters. After a failure it does nothing, so the first error
    // is the one reported and a later COMMIT is not sent.
    void exec(const QString &sql)
    {
        if (!ok())
            return;
        QSqlQuery query(m_db);
        if (!query.exec(sql))
            m_error = sql + QStringLiteral(": ") + query.lastError().text();
    }

    // One prepared insert, reused for every row of a table.
    class Table
    {
    public:
        // Prepares the insert with one mark per column: MARCAS with codic and descripcio gives
        // INSERT INTO MARCAS (codic,descripcio) VALUES (?,?). The names go in unquoted, so they
        // must be plain identifiers. SQLite resolves them while preparing, so the table and its
        // columns must exist before the Table object is made.
        Table(Writer &writer, const QString &table, const QStringList &columns)
            : m_writer(writer)
            , m_query(writer.m_db)
        {
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
            if (writer.ok() && !m_query.prepare(m_sql))
                writer.m_error = m_sql + QStringLiteral(": ") + m_query.lastError().text();
        }
        // Binds by position: the values must stand in the order and number of the column list
        // given to the constructor, as nothing here matches them by name. A value added in the
        // middle of a row shifts those after it.
        void add(const QVariantList &values)
        {
            if (!m_writer.ok())
                return;
            // The back office writes empty text, not NULL, where a text has no value: the
            // readers test for '' (a top-level category, a tariff row of the base unit).
            for (qsizetype i = 0; i < values.size(); ++i) {
                const QVariant &value = values.at(i);
                // Just a null QString is replaced. Numbers and texts that have a value are bound
                // as they come, so a caller can write QString() for "no value".
                const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
                m_query.bindValue(int(i), nullText ? QVariant(QStringLiteral("")) : value);
            }
            if (!m_query.exec())
                m_writer.m_error = m_sql + QStringLiteral(": ") + m_query.lastError().text();
        }

    private:
        // A Table reports into its Writer's error, so one failed insert also stops the other
        // tables of the same Writer. The Writer must outlive it.
        Writer &m_writer;
        QSqlQuery m_query;
        QString m_sql;
    };

private:
    QSqlDatabase &m_db;
    QString m_error;
};

// Shared by the general tariff in writeArticles() and the hospitality tariff in writeCustomer(). A
// column added here needs a value in the rows of both.
constexpr const char *tariffColumns =
    "codic_tarifa,codic_article,descripcio,desc_article,familia,preu,unidadmedida,preufixe,tipo,dto,cant_minima,"
    "sindtos,cant_maxima,FECHAFINAL";

// A distributor's system prices an article sold by the box per box as well as per unit: the
// box's row is what the customer pays for one box.
const QString kBox = QStringLiteral("CJ");

// The barcode is asked for because writeArticles() writes the CJ unit row just for articles that
// have one, so a box price has its unit row. A box of one unit is left out: its price would repeat
// the unit's.
bool soldByTheBox(const Article &article)
{
    return article.salesUnit == kBox && !article.boxBarcode.isEmpty() && article.unitsPerBox > 1;
}

// Rounds after multiplying: 0.456 by 12 is 5.472, so 5.47, while rounding the unit price first
// would give 0.46 by 12, or 5.52. The CJ row in writeArticles() uses the same formula, so both
// tables agree on the general price.
double boxPrice(const Article &article, double unitPrice)
{
    return cents(unitPrice * article.unitsPerBox);
}

// Splits at the commas and trims nothing. A list broken over several literals needs the comma at
// the end of each piece, because the compiler joins them with nothing in between.
QStringList columns(const char *list)
{
    return QString::fromLatin1(list).split(u',');
}

// The app's schema, as a first launch and the numbered steps leave the local database, plus
// the holiday table (the package carries it whatever the edition's setting).
void createAppTables(QSqlDatabase &db)
{
    // These two calls go first, since the loop below alters tables that must already exist.
    SchemaStep::create(db, Schema::Holidays::On);
    SchemaAdditions::apply(db, Schema::Holidays::On);
    for (const DbVersion::Step &step : DbVersion::steps()) {
        for (const DbVersion::ColumnAddition &addition : step) {
            const QString table = QString::fromLatin1(addition.table);
            const QString column = QString::fromLatin1(addition.column);
            // SQLite has no IF NOT EXISTS for ADD COLUMN and fails on a duplicate name, so a
            // column that the schema already has is skipped.
            if (SqlCatalog::containsName(SqlCatalog::columnNames(db, table), column))
                continue;
            SqlCatalog::run(db,
                            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                .arg(SqlCatalog::quoted(table), SqlCatalog::quoted(column),
                                     QString::fromLatin1(addition.declaration)),
                            QStringLiteral("demo-backoffice"), QStringLiteral("createAppTables"));
        }
    }
}

// Adds what the package carries beyond the app's own schema. It must run after createAppTables(),
// whose tables it alters, and before the rows are written, because later inserts name these
// columns, such as articles.Concertado.
void createPackageOnlyTables(Writer &writer, QSqlDatabase &db)
{
    writer.exec(QStringLiteral("CREATE TABLE ALTERTABLES (SQL NVARCHAR(100))"));
    Writer::Table alterTables(writer, QStringLiteral("ALTERTABLES"), {QStringLiteral("SQL")});
    // The statements are stored here as text, not run; this file gets the same table and columns
    // from the lines below. The first one is longer than the 100 characters declared, which SQLite
    // does not enforce, so it is kept whole.
    for (const QString &statement : localSchemaStatements())
        alterTables.add({statement});
    writer.exec(QStringLiteral("CREATE TABLE BARCODES (BARCODE nvarchar(50), CODIC_ARTICLE nvarchar(20), "
                               "UNIDADMEDIDA nvarchar(10))"));
    // These columns are added without looking first. If createAppTables() comes to create one of
    // them, the statement fails as a duplicate and the whole write with it.
    writer.exec(QStringLiteral("ALTER TABLE articles ADD COLUMN Concertado bit"));
    writer.exec(QStringLiteral("ALTER TABLE clients ADD COLUMN Concertados bit"));
    writer.exec(QStringLiteral("ALTER TABLE LINPROMOCIONES ADD COLUMN CANTIDAD_REGALO float"));
    writer.exec(QStringLiteral("ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion int"));
    writer.exec(QStringLiteral("ALTER TABLE unidadmedida_producto ADD COLUMN bloquearventa bit"));
    // Read once, before the loop, and not refreshed by it. A missing column named twice in the
    // list would therefore be added twice, and the second statement would fail.
    const QStringList present = SqlCatalog::columnNames(db, QStringLiteral("configuration"));
    // The type nvarchar gives these columns text affinity in SQLite, so a number inserted into one
    // of them is stored as text: 0 becomes '0'.
    for (const char *column : PackageTables::configurationColumnsRead()) {
        if (!SqlCatalog::containsName(present, QString::fromLatin1(column)))
            writer.exec(QStringLiteral("ALTER TABLE configuration ADD COLUMN %1 nvarchar(250)")
                            .arg(QString::fromLatin1(column)));
    }
}

// Writes the three product classes, the two customer groups and the six rates of their
// combinations. The codes are what ties them: an article carries its class in codic_ivapro and a
// customer his group in codic_ivaneg.
void writeTaxes(Writer &writer)
{
    Writer::Table ivapro(writer, QStringLiteral("ivapro"), columns("codic_ivapro,descripcio"));
    ivapro.add({QStringLiteral("1"), QStringLiteral("IVA general 21 %")});
    ivapro.add({QStringLiteral("2"), QStringLiteral("IVA reducido 10 %")});
    ivapro.add({QStringLiteral("3"), QStringLiteral("IVA superreducido 4 %")});
    Writer::Table ivaneg(writer, QStringLiteral("ivaneg"), columns("codic_ivaneg,descripcio"));
    ivaneg.add({QStringLiteral("1"), QStringLiteral("Régimen general")});
    ivaneg.add({QStringLiteral("2"), QStringLiteral("Recargo de equivalencia")});
    Writer::Table grupiva(writer, QStringLiteral("grupiva"),
                          columns("codic_ivaneg,codic_ivapro,impost1,impost2,impost"));
    // Each class gets two rows, one per customer group. They differ in impost2, which is zero for
    // group 1 and the surcharge for group 2; impost repeats the tax rate in both and leaves the
    // surcharge out.
    for (const char *taxClass : {"1", "2", "3"}) {
        const QString code = QString::fromLatin1(taxClass);
        grupiva.add({QStringLiteral("1"), code, taxPercent(code), 0.0, taxPercent(code)});
        grupiva.add({QStringLiteral("2"), code, taxPercent(code), surchargePercent(code), taxPercent(code)});
    }
}

// Writes the masters that articles refer to by code. Families and subfamilies are written twice:
// to their own tables, and together to Categorias, where a family is a principal entry without
// parent and a subfamily names its family in proviene.
void writeCatalogueMasters(Writer &writer, const Edition &edition)
{
    Writer::Table families(writer, QStringLiteral("Familias"), columns("codic,descripcio"));
    Writer::Table subfamilies(writer, QStringLiteral("SubFamilias"),
                              columns("codic,codic_familia,descripcio,descripcio_familia"));
    Writer::Table categories(writer, QStringLiteral("Categorias"),
                             columns("codigo,descripcion,titulo,proviene,principal,COLOR,Orden"));
    // The colours go round: the seventh family has order 7, so index 6 % 6 = 0, the first colour
    // again. The 6 in the loop must follow the length of this array.
    const QString colours[] = {QStringLiteral("18;187;184"), QStringLiteral("230;126;34"),
                               QStringLiteral("52;152;219"), QStringLiteral("41;128;185"),
                               QStringLiteral("39;174;96"),  QStringLiteral("142;68;173")};
    // One counter runs through both loops, so Orden does not repeat: after eight families the
    // first subfamily gets 9.
    int order = 1;
    for (const Family &family : edition.families) {
        families.add({family.code, family.name});
        categories.add(
            {family.code, family.name, family.name.toUpper(), QString(), 1, colours[(order - 1) % 6], order});
        ++order;
    }
    for (const Subfamily &subfamily : edition.subfamilies) {
        // Stays null when no family has the code, and is then stored as an empty text.
        QString familyName;
        for (const Family &family : edition.families) {
            if (family.code == subfamily.familyCode)
                familyName = family.name;
        }
        subfamilies.add({subfamily.code, subfamily.familyCode, subfamily.name, familyName});
        categories.add(
            {subfamily.code, subfamily.name, subfamily.name.toUpper(), subfamily.familyCode, 0, QString(), order++});
    }
    Writer::Table brands(writer, QStringLiteral("MARCAS"), columns("codic,descripcio"));
    for (const Brand &brand : edition.brands)
        brands.add({brand.code, brand.name});
    // writeArticles() and writeExtraUnits() write unit rows with the codes UD, CJ, PK and PL. A
    // unit row with a new code would have no description unless one is added here.
    Writer::Table units(writer, QStringLiteral("UNIDADMEDIDA"), columns("codigo,descripcion"));
    units.add({QStringLiteral("UD"), QStringLiteral("Unidad")});
    units.add({QStringLiteral("CJ"), QStringLiteral("Caja")});
    units.add({QStringLiteral("KG"), QStringLiteral("Kilo")});
    units.add({QStringLiteral("L"), QStringLiteral("Litro")});
    units.add({QStringLiteral("PK"), QStringLiteral("Paquete")});
    units.add({QStringLiteral("PL"), QStringLiteral("Palé")});
    // The number is written as text, in the same form that writeArticles() gives to CampoLibre4,
    // so the two can be compared as they are.
    Writer::Table productTypes(writer, QStringLiteral("TIPOPRODUCTO"), columns("Codigo,Descripcion,Filename"));
    for (const ProductType &type : edition.productTypes)
        productTypes.add({QString::number(type.number), type.name, type.fileName});
}

// A third saleable unit on some boxed articles, and a pallet the back office blocks for sale
// on others, so the sale popup's unit list shows both rules.
void writeExtraUnits(Writer::Table &units, const Article &article)
{
    // The pack holds six base units whatever the box holds: at 2.35 a unit it costs 14.10. Its
    // price comes from the article's, so it follows any change there.
    if (!article.packBarcode.isEmpty())
        units.add({article.code, article.packBarcode, cents(article.price * 6), 0.0, 6.0, QStringLiteral("PK"), 0.0,
                   QStringLiteral("Paquete de 6"), QStringLiteral("UD"), 0});
    if (!article.palletBarcode.isEmpty()) {
        // A pallet is 40 boxes: with 12 units to the box it holds 480 units and costs 480 times
        // the unit price, rounded once at the end. The closing 1 of its row is bloquearventa; the
        // pack's row has 0.
        const int content = article.unitsPerBox * 40;
        units.add({article.code, article.palletBarcode, cents(article.price * content), 0.0, double(content),
                   QStringLiteral("PL"), 0.0, QStringLiteral("Palé de %1").arg(content), QStringLiteral("UD"), 1});
    }
}

// The variant groups and values, and the product rows of the articles sold by size alone
// (one size out of stock); the others take their values from VARIANTES alone.
void writeVariants(Writer &writer, const Edition &edition)
{
    // The group code is the link: VARIANTES repeats it in GRUPO_VARIANTE, together with the
    // group's TIPO, so a new group needs the same two values in both tables.
    Writer::Table groups(writer, QStringLiteral("GRUPO_VARIANTES"), columns("CODIGO,DESCRIPCION,TIPO"));
    groups.add({QStringLiteral("TALLA"), QStringLiteral("Talla"), 1});
    groups.add({QStringLiteral("COLOR"), QStringLiteral("Color"), 2});
    Writer::Table values(writer, QStringLiteral("VARIANTES"), columns("CODIGO,DESCRIPCION,GRUPO_VARIANTE,TIPO,ORDEN"));
    // The order counts twice: it gives ORDEN, from 1, and the first four sizes are the ones that
    // get product rows below. XXL exists as a value without a product row.
    const QStringList sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL"),
                            QStringLiteral("XXL")};
    for (qsizetype index = 0; index < sizes.size(); ++index)
        values.add({sizes.at(index), sizes.at(index), QStringLiteral("TALLA"), 1, int(index) + 1});
    const QStringList colours{QStringLiteral("Blanco"), QStringLiteral("Negro"), QStringLiteral("Azul")};
    // The code is the name in capitals, so Blanco is stored under BLANCO.
    for (qsizetype index = 0; index < colours.size(); ++index)
        values.add({colours.at(index).toUpper(), colours.at(index), QStringLiteral("COLOR"), 2, int(index) + 1});
    Writer::Table products(
        writer, QStringLiteral("VARIANTES_PRODUCTO"),
        columns(
            "CODIGO,DESCRIPCION,VARIANTE1,VARIANTE2,Codigo_GrupoVariante1,Codigo_GrupoVariante2,Descripcion2,STOCK"));
    // Matched to the sizes by index: S has 40, M 25, L none and XL 15. The loop bound of 4 must
    // not pass the end of this array.
    const double stocks[] = {40, 25, 0, 15};
    for (const Article &article : edition.articles) {
        // Leaves out articles without variants and those with a second group. An article that
        // passes gets size values without a look at which group it names, so its one group has to
        // be TALLA.
        if (article.variantGroup1.isEmpty() || !article.variantGroup2.isEmpty())
            continue;
        for (int index = 0; index < 4; ++index) {
            products.add({article.code, article.description, sizes.at(index), QString(), article.variantGroup1,
                          QString(), QStringLiteral("Talla ") + sizes.at(index), stocks[index]});
        }
    }
}

// Writes up to four kinds of row per article: the article itself, the units it can be sold in, the
// box's barcode and the general tariff T1. The same price goes to articles.tarifa1, the UD unit
// and the base tariff row, and the box price is worked out from it.
void writeArticles(Writer &writer, const Edition &edition)
{
    Writer::Table articles(
        writer, QStringLiteral("articles"),
        columns("codic_article,desc_article,barcode,pes_caixa,cod_proveidor,tarifa1,ArticleNou,familia,SubFamilia,"
                "codic_ivapro,cant_defecto,existencias,unidadmedida,unidadmedidaventa,marca,permitedto,tag,"
                "cantidadenvase,desc_ampliada,catalogo,enPromocion,idcategoria,BajoPedido,Concertado,CampoLibre4,"
                "variante1,variante2,solomultiplo"));
    Writer::Table units(writer, QStringLiteral("unidadmedida_producto"),
                        columns("codic_article,barcode,precio,dto,cantidad,unidadmedida,existencias,descripcion,"
                                "unidadmedidabase,bloquearventa"));
    Writer::Table prices(writer, QStringLiteral("tarixprodu"), columns(tariffColumns));
    Writer::Table barcodes(writer, QStringLiteral("BARCODES"), columns("BARCODE,CODIC_ARTICLE,UNIDADMEDIDA"));
    for (const Article &article : edition.articles) {
        const QString detail =
            QStringLiteral("Formato profesional para hostelería. Consérvese en lugar fresco y seco.");
        // The values follow the column list above one by one. multipleOf fills two columns: 6
        // gives cant_defecto 6 and solomultiplo 1, while 0 gives 1 and 0. A productType of 0 means
        // none and is stored as an empty text.
        articles.add({article.code,
                      article.description,
                      article.barcode,
                      article.boxWeight,
                      article.supplierCode,
                      article.price,
                      article.isNew ? 1 : 0,
                      article.familyCode,
                      article.subfamilyCode,
                      article.taxClass,
                      article.multipleOf > 0 ? article.multipleOf : 1.0,
                      article.stock,
                      QStringLiteral("UD"),
                      article.salesUnit,
                      article.brandCode,
                      1,
                      article.tags,
                      double(article.unitsPerBox),
                      detail,
                      1,
                      0,
                      article.categories,
                      article.onDemand ? 1 : 0,
                      0,
                      article.productType ? QString::number(article.productType) : QString(),
                      article.variantGroup1,
                      article.variantGroup2,
                      article.multipleOf > 0 ? 1 : 0});
        // The base unit, which each article has: quantity 1 and itself as unidadmedidabase. The
        // larger units below count their content in it.
        units.add({article.code, article.barcode, article.price, 0.0, 1.0, QStringLiteral("UD"), article.stock,
                   QStringLiteral("Unidad"), QStringLiteral("UD"), 0});
        // The barcode decides whether there is a box at all, and the pack and the pallet hang on
        // it too, as writeExtraUnits() is called from here. unitsPerBox must be above zero when it
        // is set, because the stock is divided by it.
        if (!article.boxBarcode.isEmpty()) {
            const QString &boxBarcode = article.boxBarcode;
            // Whole boxes alone count as stock: 100 units at 12 to the box give 8.33, stored as 8.
            units.add({article.code, boxBarcode, cents(article.price * article.unitsPerBox), 0.0,
                       double(article.unitsPerBox), QStringLiteral("CJ"),
                       std::floor(article.stock / article.unitsPerBox),
                       QStringLiteral("Caja de %1").arg(article.unitsPerBox), QStringLiteral("UD"), 0});
            // BARCODES takes the box's code only. The unit's code is in the articles row, and all
            // the codes are in unidadmedida_producto.
            barcodes.add({boxBarcode, article.code, QStringLiteral("CJ")});
            writeExtraUnits(units, article);
        }
        // Holds the family's code, which is what the familia column takes; the hospitality rows in
        // writeCustomer() pass familyCode directly.
        const QString familyDescription = article.familyCode;
        // The base row of T1: no unit, which marks the base unit, and a minimum quantity of 0. An
        // article can have two more rows, for the box and for a quantity step.
        prices.add({QStringLiteral("T1"), article.code, QStringLiteral("Tarifa general"), article.description,
                    familyDescription, article.price, QString(), 0, QStringLiteral("T"), 0.0, 0.0, 0, 0.0, QString()});
        if (soldByTheBox(article))
            prices.add({QStringLiteral("T1"), article.code, QStringLiteral("Tarifa general"), article.description,
                        familyDescription, boxPrice(article, article.price), kBox, 0, QStringLiteral("T"), 0.0, 0.0, 0,
                        0.0, QString()});
        // The step is a second row for the same unit that differs in price and cant_minima. With a
        // price of 2.00 and a step of 1.80 from 12 units, the rows are 2.00 from 0 and 1.80 from
        // 12.
        if (article.stepQuantity > 0)
            prices.add({QStringLiteral("T1"), article.code, QStringLiteral("Tarifa general"), article.description,
                        familyDescription, article.stepPrice, QString(), 0, QStringLiteral("T"), 0.0,
                        article.stepQuantity, 0, 0.0, QString()});
    }
}

void writeCarriersAndHolidays(Writer &writer, const Edition &edition)
{
    Writer::Table carriers(writer, QStringLiteral("AGENCIAS"),
                           columns("Codigo,Descripcion,Portes,PorDefecto,IvaPortes"));
    // PorDefecto is 1 on this carrier alone; a new one should keep a single default.
    carriers.add({QStringLiteral("PROPIO"), QStringLiteral("Reparto propio"), 12.5, 1, QStringLiteral("1")});
    carriers.add({QStringLiteral("URG24"), QStringLiteral("Urgente 24 horas"), 18.0, 0, QStringLiteral("1")});
    Writer::Table holidays(writer, QStringLiteral("FESTIVOS"), columns("dia"));
    // The qualified name is needed: the local Table called holidays hides the function of that
    // name.
    for (const QDate &day : DemoData::holidays(edition.options.referenceDate))
        holidays.add({dateText(day)});
}

// Serves HIGHLIGHTS and DESTACADOS, which share these six columns. The place in the list is the
// place on screen order: ORDEN counts from 1.
void writeHomePictures(Writer &writer, const QString &table, const QList<HomePicture> &pictures)
{
    Writer::Table rows(writer, table, columns("NOM,TIPO,CODIGO,DESCRIPCION,FILENAME,ORDEN"));
    int order = 1;
    for (const HomePicture &picture : pictures)
        rows.add({picture.name, picture.kind, picture.target, picture.caption, picture.fileName, order++});
}

// Parameters point to their query by id and are numbered from 1 in list order, so reordering a
// query's list renumbers them. A query without parameters leaves no row in QUERY_PARAMS.
void writeQueries(Writer &writer)
{
    Writer::Table queries(writer, QStringLiteral("QUERY"), columns("ID,CODE,NAME,TYPE_QUERY,LANDSCAPE"));
    Writer::Table parameters(writer, QStringLiteral("QUERY_PARAMS"), columns("IDQUERY,NUMPARAM,TYPE"));
    for (const DemoQueries::Query &query : DemoQueries::queries()) {
        queries.add({query.id, query.code, query.name, query.type, 0});
        for (qsizetype number = 0; number < query.parameters.size(); ++number)
            parameters.add({query.id, int(number + 1), query.parameters.at(number)});
    }
}

void writeDocuments(Writer &writer, const Edition &edition)
{
    Writer::Table documents(writer, QStringLiteral("DOCUMENTOSCOMERCIALES"),
                            columns("CODIGO,NOMBRE,DESCRIPCION,ESTADO,DESDE,HASTA,FICHERO,IMPORT,REFERENCIA,RUTA"));
    // The empty DESDE and HASTA leave a document without dates, unlike the promotions and coupons,
    // whose dates follow the reference date.
    for (const CommercialDocument &document : edition.commercialDocuments)
        documents.add({document.code, document.title, document.description, 1, QString(), QString(), document.fileName,
                       0, document.reference, QString()});
}

// Finds the nth article of a subfamily, counting from 0. It does not return null: when there are
// too few, it gives the edition's first article, so the list must not be empty. The pointer leads
// into the edition and is good as long as its article list is left unchanged.
const Article *articleOf(const Edition &edition, const char *subfamily, int nth)
{
    int seen = 0;
    for (const Article &article : edition.articles) {
        // The counter moves on matching articles alone, because && skips seen++ for the others.
        // For nth 1 the first match compares 0 and the second compares 1, which is returned.
        if (article.subfamilyCode == QLatin1String(subfamily) && seen++ == nth)
            return &article;
    }
    return &edition.articles.first();
}

// Writes three sample promotions. Each has a header and, under the same CODIGO, its lines: "O" for
// what has to be bought and "R" for what is given. A line points to an article with TIPO_PRODUCTO
// "P", or with "G" to a group listed in LINPROMOCIONESPRODUCTO.
void writePromotions(Writer &writer, const Edition &edition)
{
    const QDate today = edition.options.referenceDate;
    Writer::Table headers(
        writer, QStringLiteral("CAPPROMOCIONES"),
        columns("CODIGO,DESCRIPCION,TIPOCLIENTE,CODIC_CLIENT,PRIORIDAD,FECHA_INICIO,FECHA_FINAL,BLOQUEADA"));
    Writer::Table lines(
        writer, QStringLiteral("LINPROMOCIONES"),
        columns("CODIGO,TIPO_LINEA,TIPO_PRODUCTO,CODIC_ARTICLE,CANTIDAD,MULTIPLO,CODIGO_LINEA,descripcio,"
                "desc_ampliada,UNIDADMEDIDA,preu,FIJO,CANTIDAD_REGALO"));
    Writer::Table groups(writer, QStringLiteral("LINPROMOCIONESPRODUCTO"),
                         columns("CODIGO,CODIC_ARTICLE,descripcion,preu"));
    // The window moves with the reference date, so the promotions are running on that day: for
    // 20260115 it goes from 20251231 to 20260331.
    const QString from = dateText(today.addDays(-15));
    const QString until = dateText(today.addDays(75));

    const Article *cola = articleOf(edition, "BEB01", 0);
    headers.add(
        {QStringLiteral("PR01"), QStringLiteral("3x2 en refrescos"), QString(), QString(), 1.0, from, until, 0});
    // Take three and pay two is stored as a condition of 2 units and, in the next line, a gift of
    // 1 of the same article.
    lines.add({QStringLiteral("PR01"), QStringLiteral("O"), QStringLiteral("P"), cola->code, 2.0, 1, 1,
               cola->description, QStringLiteral("Compra 3 y paga 2"), QString(), 0.0, 0, 0.0});
    // A line's gifts share its CODIGO_LINEA: the promotions scene takes up one line at a time.
    lines.add({QStringLiteral("PR01"), QStringLiteral("R"), QStringLiteral("P"), cola->code, 0.0, 1, 1,
               cola->description, QStringLiteral("Unidad de regalo"), QString(), 0.0, 0, 1.0});

    headers.add({QStringLiteral("PR02"), QStringLiteral("Pack limpieza"), QString(), QString(), 2.0, from, until, 0});
    // CODIC_ARTICLE holds a group code here, not an article: any mix of the articles listed under
    // GLIM counts towards the 6 units.
    lines.add({QStringLiteral("PR02"), QStringLiteral("O"), QStringLiteral("G"), QStringLiteral("GLIM"), 6.0, 0, 1,
               QStringLiteral("Productos de limpieza"), QStringLiteral("6 productos de limpieza a elegir"), QString(),
               0.0, 0, 0.0});
    lines.add({QStringLiteral("PR02"), QStringLiteral("R"), QStringLiteral("P"), articleOf(edition, "LIM04", 0)->code,
               0.0, 0, 1, articleOf(edition, "LIM04", 0)->description, QStringLiteral("Papel de regalo"), QString(),
               0.0, 0, 1.0});
    // Alternates two subfamilies: LIM01 first, LIM02 first, LIM01 second, LIM02 second. Each is
    // meant to hold two articles; with fewer, articleOf() falls back to the edition's first
    // article.
    for (int i = 0; i < 4; ++i) {
        const Article *article = articleOf(edition, i % 2 ? "LIM02" : "LIM01", i / 2);
        groups.add({QStringLiteral("GLIM"), article->code, article->description, article->price});
    }

    const Article *oil = articleOf(edition, "SEC01", 0);
    headers.add(
        {QStringLiteral("PR03"), QStringLiteral("Aceite a precio fijo"), QString(), QString(), 3.0, from, until, 0});
    // This promotion has no gift line. The condition line itself carries the price, 85 % of the
    // usual one, with FIJO set to 1: oil at 4.00 is offered at 3.40.
    lines.add({QStringLiteral("PR03"), QStringLiteral("O"), QStringLiteral("P"), oil->code, 6.0, 2, 1, oil->description,
               QStringLiteral("Por cada 6 unidades, precio especial"), QString(), cents(oil->price * 0.85), 1, 0.0});
}

// Returns an empty text when the coupon has no picture, and the coupon is still written, with an
// empty NombreImagen.
QString couponImage(const Edition &edition, const QString &couponCode)
{
    for (const CouponPicture &picture : edition.couponPictures) {
        if (picture.couponCode == couponCode)
            return picture.fileName;
    }
    return QString();
}

// Writes the coupons and, for those tied to certain products, their rows in CUPONES_DETALLE. The
// amounts stand both in the texts the customer reads and in ValorObjetivo and ValorRegalo; nothing
// derives one from the other, so change them together.
void writeCoupons(Writer &writer, const Edition &edition)
{
    const QDate today = edition.options.referenceDate;
    Writer::Table coupons(
        writer, QStringLiteral("CUPONES"),
        columns("Codigo,Nombre,Descripcion,DescripcionCondiciones,TipoUsuario,FechaInicio,FechaFin,"
                "NumeroUsos,Visibilidad,TipoObjetivo,ValorObjetivo,TipoRegalo,ValorRegalo,NombreImagen,"
                "NumeroUsosGlobal"));
    Writer::Table details(writer, QStringLiteral("CUPONES_DETALLE"), columns("CodigoCupon,Tipo,Codigo"));
    const QString from = dateText(today.addDays(-7));
    const QString until = dateText(today.addDays(60));
    // The target value 150 is the minimum order and the gift value 5 the euros taken off. It
    // concerns the whole order, so it has no detail rows.
    coupons.add({QStringLiteral("BIENVENIDA"), QStringLiteral("5 € de bienvenida"),
                 QStringLiteral("5 € de descuento en tu pedido.<br>Válido una vez."),
                 QStringLiteral("Pedido mínimo de 150 € antes de impuestos."), QString(), from, until, 1, 1,
                 QStringLiteral("2"), 150.0, QStringLiteral("5"), 5.0,
                 couponImage(edition, QStringLiteral("BIENVENIDA")), 0});
    coupons.add({QStringLiteral("LIMPIEZA10"), QStringLiteral("10 % en limpieza"),
                 QStringLiteral("10 % de descuento en productos de limpieza."),
                 QStringLiteral("Comprando 12 unidades de limpieza."), QString(), from, until, 2, 1,
                 QStringLiteral("1-3"), 12.0, QStringLiteral("4"), 10.0,
                 couponImage(edition, QStringLiteral("LIMPIEZA10")), 0});
    // Two rows for the same family: the condition counts its units, and the discount applies to
    // it. Without either, that half of the coupon would name no products.
    details.add({QStringLiteral("LIMPIEZA10"), QStringLiteral("OF"), QStringLiteral("LIM")});
    details.add({QStringLiteral("LIMPIEZA10"), QStringLiteral("RDF"), QStringLiteral("LIM")});
    const Article *water = articleOf(edition, "BEB02", 0);
    const Article *napkin = articleOf(edition, "DES04", 0);
    coupons.add({QStringLiteral("AGUAREGALO"), QStringLiteral("Servilletas de regalo"),
                 QStringLiteral("Llévate 2 paquetes de servilletas."), QStringLiteral("Comprando 10 unidades de agua."),
                 QString(), from, until, 1, 1, QStringLiteral("1-2"), 10.0, QStringLiteral("1"), 2.0,
                 couponImage(edition, QStringLiteral("AGUAREGALO")), 500});
    // Here the details name articles instead of a family: the water that has to be bought and the
    // napkins given.
    details.add({QStringLiteral("AGUAREGALO"), QStringLiteral("OP"), water->code});
    details.add({QStringLiteral("AGUAREGALO"), QStringLiteral("RP"), napkin->code});
    coupons.add({QStringLiteral("FIDELIDAD3"), QStringLiteral("3 % en todo"), QStringLiteral("3 % en todo el pedido."),
                 QStringLiteral("Cualquier compra."), QString(), from, until, 0, 1, QStringLiteral("3"), 0.0,
                 QStringLiteral("2"), 3.0, couponImage(edition, QStringLiteral("FIDELIDAD3")), 0});
}

// Writes a single row of settings. Some of its columns may exist only through
// createPackageOnlyTables(), which adds those missing from the app's schema, so that has to run
// before this.
void writeConfiguration(Writer &writer)
{
    // The values below follow this list by position and many are a bare 0 or 1, so count with care
    // when adding one. The seven Festivo flags run from Monday to Sunday, and the 1 that ends them
    // closes Sunday.
    Writer::Table configuration(
        writer, QStringLiteral("configuration"),
        columns(
            "autoultimoprecio,preucataleg,JsonIntegro,SegundosHighlights,UrlManual,UrlCatalogo,EmailNewsletter,"
            "MostrarHistorico,MostrarRecibos,UsuariosSinStock,ImportPedidos,ImportDtoPedidos,DtoPedidos,TipoCatalogo,"
            "EsconderVistaLista,EsconderVistaCatalogo,EsconderVistaReposicion,SeleccionarDireccion,VerMarcas,"
            "TPV_Obligatorio,VentaSiConcertado,BloqueoRiesgo,ordenpro,ImportPortes,VisualizacionCupon,LunesFestivo,"
            "MartesFestivo,MiercolesFestivo,JuevesFestivo,ViernesFestivo,SabadoFestivo,DomingoFestivo,"
            "TPV_Comercio,TPV_Terminal,TPV_Clave"));
    // The last three: card payment on the demo gateway page that serve puts on its HTTP server.
    // TPV_Url stays empty, so the app asks the default install of the deployment's MakerWebHost.
    configuration.add({0,
                       0,
                       0,
                       6,
                       QString(),
                       QString(),
                       QStringLiteral("newsletter@distribuciones.example"),
                       1,
                       1,
                       1,
                       0.0,
                       0.0,
                       0.0,
                       QString(),
                       0,
                       0,
                       0,
                       1,
                       1,
                       0,
                       0,
                       1,
                       QStringLiteral("desc_article"),
                       150.0,
                       QStringLiteral("list_and_cart"),
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       1,
                       QStringLiteral("999008881"),
                       QStringLiteral("1"),
                       QStringLiteral("demo-gateway-key")});
}

// Writes what belongs to one customer: his record, addresses, discounts, conditions, documents,
// favourites and unpaid receipts. It relies on the edition the catalogue was written from: each
// document line must name an article of it, and a customer with documents needs at least one
// address.
void writeCustomer(Writer &writer, const Edition &edition, const Customer &customer)
{
    Writer::Table clients(
        writer, QStringLiteral("clients"),
        columns("codic_client,nom_client,nom_comercial,domicili,ciutat,provincia,nif,telefon,dom_entrega,"
                "pob_entrega,pro_entrega,descompte,Recarrec,email,codic_tarifa,codi_formapago,codic_ivaneg,"
                "cp,cp_ent,pers_contacto,pais,pais_entrega,credito,saldo,divisa,grupo_descuento,dto_Cial,"
                "codi_entrega,estado,Concertados"));
    // Becomes the customer's saldo. It adds up what is left to pay, not the receipts' totals:
    // 120.50 and 80.25 pending give 200.75, and a settled receipt with 0 adds nothing.
    double pending = 0;
    for (const Receipt &receipt : customer.receipts)
        pending += receipt.pending;
    // Recarrec is 1 for tax group 2, the group whose rows in grupiva carry the surcharge, so both
    // tell the same. The customer's own street and town also fill the delivery columns; the other
    // addresses go to their own table below.
    clients.add({customer.code,
                 customer.companyName,
                 customer.tradeName,
                 customer.street,
                 customer.town,
                 customer.province,
                 customer.taxNumber,
                 customer.phone,
                 customer.street,
                 customer.town,
                 customer.province,
                 0.0,
                 customer.taxGroup == QLatin1String("2") ? 1 : 0,
                 customer.email,
                 customer.tariff,
                 QStringLiteral("REC30"),
                 customer.taxGroup,
                 customer.postcode,
                 customer.postcode,
                 customer.contact,
                 QStringLiteral("España"),
                 QStringLiteral("España"),
                 customer.creditLimit,
                 cents(pending),
                 QStringLiteral("EUR"),
                 customer.discountGroup,
                 0.0,
                 0,
                 customer.blockedForReceipts ? 2 : 0,
                 0});

    Writer::Table addresses(
        writer, QStringLiteral("DireccionEnvioClients"),
        columns("codic_client,nom_entrega,dom_entrega,pob_entrega,pro_entrega,tel_entrega,pers_entrega,"
                "HORARI_ENTREGA,cp_entrega,pais_entrega,defecte,codigo,observacions"));
    Writer::Table routes(
        writer, QStringLiteral("RUTES_SEMANALS"),
        columns("Cliente,Semana,Lunes,Martes,Miercoles,Jueves,Viernes,Sabado,Domingo,CodigoDireccion"));
    for (const DeliveryAddress &address : customer.addresses) {
        addresses.add({customer.code, address.name, address.street, address.town, address.province, address.phone,
                       customer.contact, address.hours, address.postcode, QStringLiteral("España"),
                       address.isDefault ? 1 : 0, address.code, QString()});
        // Gives the addresses different delivery days. Code 2 is even and gets Monday, Wednesday
        // and Friday; code 1 gets Tuesday and Thursday. The same code is in DireccionEnvioClients,
        // which ties a route to its address.
        const bool even = address.code % 2 == 0;
        routes.add({customer.code, 0, even ? 1 : 0, even ? 0 : 1, even ? 1 : 0, even ? 0 : 1, even ? 1 : 0, 0, 0,
                    address.code});
    }
    routes.add({customer.code, 1, 1, 1, 1, 1, 1, 0, 0, 0}); // another week: the app takes week 0 only

    Writer::Table discounts(
        writer, QStringLiteral("DescxClixPro"),
        columns("codic_client,nom_client,codic_familia,codic_article,descripcio,descuento,descuento2,"
                "unidadmedida,grupo_descuento,anulapromocio,orden,importe,codic_subfamilia,DTOMAXIMO,"
                "CANT_MINIMA"));
    // Family discounts for the customer, an article discount from a minimum quantity, and one
    // for his discount group.
    discounts.add({customer.code, customer.tradeName, QStringLiteral("LIM"), QString(), QStringLiteral("Limpieza"), 8.0,
                   0.0, QString(), 0, 0, 1, 0.0, QString(), 15.0, 0.0});
    discounts.add({customer.code, customer.tradeName, QStringLiteral("DES"), QString(), QStringLiteral("Desechables"),
                   5.0, 0.0, QString(), 0, 0, 1, 0.0, QString(), 10.0, 0.0});
    // The article discount: 6 % and a second 2 % from 24 units. The row names the article's family
    // as well, so an empty codic_article is what tells a family discount apart.
    const Article *beer = articleOf(edition, "BEB03", 0);
    discounts.add({customer.code, customer.tradeName, beer->familyCode, beer->code, beer->description, 6.0, 2.0,
                   QString(), 0, 0, 1, 0.0, QString(), 12.0, 24.0});
    // For a group, codic_client holds the group's code and grupo_descuento is 1. Without a group
    // there is no row, as it would have an empty code for its owner.
    if (!customer.discountGroup.isEmpty())
        discounts.add({customer.discountGroup, QString(), QStringLiteral("CON"), QString(),
                       QStringLiteral("Congelados"), 4.0, 0.0, QString(), 1, 0, 2, 0.0, QString(), 10.0, 0.0});

    // The merge keeps T1 prices only where no other tariff prices the article, whoever signs
    // in; so only a customer of the hospitality tariff gets its prices.
    if (customer.tariff == QLatin1String("T2")) {
        Writer::Table prices(writer, QStringLiteral("tarixprodu"), columns(tariffColumns));
        for (const Article &article : edition.articles) {
            // A price of 0 means the article has none in this tariff. No row is written, so its T1
            // price stays in force.
            if (!(article.hospitalityPrice > 0))
                continue;
            // Up to two rows per article, unit and box: 1.70 a unit gives 20.40 for a box of 12.
            // There is no quantity step in this tariff.
            prices.add({customer.tariff, article.code, QStringLiteral("Tarifa hostelería"), article.description,
                        article.familyCode, article.hospitalityPrice, QString(), 0, QStringLiteral("T"), 0.0, 0.0, 0,
                        0.0, QString()});
            if (soldByTheBox(article))
                prices.add({customer.tariff, article.code, QStringLiteral("Tarifa hostelería"), article.description,
                            article.familyCode, boxPrice(article, article.hospitalityPrice), kBox, 0,
                            QStringLiteral("T"), 0.0, 0.0, 0, 0.0, QString()});
        }
    }

    Writer::Table conditions(
        writer, QStringLiteral("CondicionesVenta"),
        columns("codic_client,codigo,tipo,maxdto,existencias,pers_contacto,codi_entrega,bloqueado"));
    // This row names no customer, code or type of its own, unlike the next one, which limits this
    // customer to 12 on BEB. Calling addCustomer() twice on one file would insert it again.
    conditions.add({QStringLiteral("@"), QStringLiteral("@"), QStringLiteral("@"), 20.0, 0.0, QString(), QString(), 0});
    conditions.add({customer.code, QStringLiteral("BEB"), QStringLiteral("3"), 12.0, 0.0, QString(), QString(), 0});

    Writer::Table headers(
        writer, QStringLiteral("CAPDOCS"),
        columns("num_pedido,fecha,total,total_iva,Importe_total,observacions,serie,tipo,hora,"
                "Importe_Impost1,Importe_Impost2,entrega,nom_entrega,domicili,ciutat,cp,provincia,telefon,"
                "fechavto,Importe_portes,grup_ivaportes"));
    Writer::Table lines(
        writer, QStringLiteral("LINDOCS"),
        columns("num_pedido,Lin_pedido,tipo,serie_pedido,num_producto,Descripcion,Cantidad,Precio_unitario,"
                "Tpc_DtoCliProd,Tpc_impost1,Tpc_impost2,Importe,Importe_IvaIncl,Importe_impost1,"
                "Importe_impost2,Importe_DtoCliPro,Fecha_pedido,codigo_tarifa,Grup_Iva,observacions,"
                "unidadmedida"));
    Writer::Table statistics(
        writer, QStringLiteral("ESTADISTIQUES"),
        columns("codic_client,nom_client,codic_article,desc_article,familia,subfamilia,unidadmedida,"
                "ultimacompra,Ultimpreu,Cantidad,UltimDescompte,importe"));
    // The article codes met so far, in order. It keeps ESTADISTIQUES to one row per article and
    // later supplies the favourites.
    QStringList habitual;
    for (const Document &document : customer.documents) {
        const DocumentTotals totals = documentTotals(document);
        int lineNumber = 1;
        for (const DocumentLine &line : document.lines) {
            // Used below without a null check, so the code must be one of the edition's articles.
            const Article *article = findArticle(edition, line.articleCode);
            const LineAmounts amounts = lineAmounts(line);
            // Lines are numbered from 1 within each document and tied to their header by number,
            // series and kind. Importe_IvaIncl is rounded after adding: 100.00 with 21.00 tax and
            // 5.20 surcharge gives 126.20.
            lines.add({document.number,
                       lineNumber++,
                       document.kind,
                       document.series,
                       line.articleCode,
                       article->description,
                       line.quantity,
                       line.unitPrice,
                       line.discount,
                       line.taxPercent,
                       line.surchargePercent,
                       amounts.amount,
                       cents(amounts.amount + amounts.tax + amounts.surcharge),
                       amounts.tax,
                       amounts.surcharge,
                       amounts.discount,
                       dateText(document.date),
                       customer.tariff,
                       customer.taxGroup,
                       QString(),
                       article->salesUnit});
            // The first line met for an article makes its row, with that line's quantity and
            // amount, not a sum. For ultimacompra to be the last purchase, the documents must come
            // newest first.
            if (!habitual.contains(line.articleCode)) {
                habitual.append(line.articleCode);
                statistics.add({customer.code, customer.tradeName, line.articleCode, article->description,
                                article->familyCode, article->subfamilyCode, article->salesUnit,
                                dateText(document.date), line.unitPrice, line.quantity, line.discount, amounts.amount});
            }
        }
        // Takes the first address in the list, whether or not it is the default one. The list must
        // not be empty here.
        const DeliveryAddress &address = customer.addresses.first();
        // The totals are rounded from the document's own sums, not added up from the rounded
        // lines. Delivery is set for the next day, and just kind "F" has a due date, 30 days on:
        // 20260110 falls due on 20260209.
        headers.add({document.number,
                     dateText(document.date),
                     cents(totals.base),
                     cents(totals.tax + totals.surcharge),
                     cents(totals.total()),
                     QString(),
                     document.series,
                     document.kind,
                     dateText(document.date) + QStringLiteral(" 09:30:00"),
                     cents(totals.tax),
                     cents(totals.surcharge),
                     dateText(document.date.addDays(1)),
                     address.name,
                     address.street,
                     address.town,
                     address.postcode,
                     address.province,
                     address.phone,
                     document.kind == QLatin1String("F") ? dateText(document.date.addDays(30)) : QString(),
                     0.0,
                     QStringLiteral("1")});
    }

    // A favourites list of his own, the first products he usually buys, so that the
    // catalogue's favourites show something in the demo.
    const QString listName = QStringLiteral("Favoritos");
    // The list's name is also its key: FAVORITOS repeats it in codi, along with the user, so both
    // inserts must use the same text.
    Writer::Table favouriteLists(writer, QStringLiteral("CAPFAVORITOS"), columns("NOM,usuario"));
    favouriteLists.add({listName, customer.code});
    // mid(0, 6) takes what there is when fewer than six articles were bought; without documents
    // the list exists but is empty.
    Writer::Table favourites(writer, QStringLiteral("FAVORITOS"), columns("CODIC_ARTICLE,DESC_ARTICLE,codi,usuario"));
    for (const QString &code : habitual.mid(0, 6))
        favourites.add({code, findArticle(edition, code)->description, listName, customer.code});

    Writer::Table receipts(
        writer, QStringLiteral("CapCobros"),
        columns("num_factura,fecha,codic_client,fechavto,nom_client,liquidada,total,forma_pago,tipodocumento,"
                "serie,efecto,Importe_pendiente,divisa,CobroParcial,enviatftp,estado"));
    // The table holds what the customer still has to pay, as the app lists it: a settled
    // receipt stays in the back office's books only.
    for (const Receipt &receipt : customer.receipts) {
        if (receipt.pending <= 0)
            continue;
        // A receipt paid in part keeps both figures: 300 with 120 still due is written with total
        // 300 and Importe_pendiente 120.
        receipts.add({receipt.invoiceNumber, dateText(receipt.date), customer.code, dateText(receipt.dueDate),
                      customer.companyName, 0, receipt.total, QStringLiteral("REC30"), QStringLiteral("F"),
                      receipt.series, 1, receipt.pending, QStringLiteral("EUR"), 0, 0, QStringLiteral("PENDIENTE")});
    }
}

} // namespace

// The statements that createPackageOnlyTables() stores in ALTERTABLES. The table comes before its
// index, which cannot be created without it. A second run leaves the two CREATE statements without
// effect, but SQLite reports a duplicate column for each ALTER TABLE. Keep the column definitions
// in step with the ones made there for the package itself.
QStringList localSchemaStatements()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS BARCODES (BARCODE nvarchar(50), CODIC_ARTICLE nvarchar(20), "
                       "UNIDADMEDIDA nvarchar(10))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS BARCODES1 ON BARCODES (BARCODE)"),
        QStringLiteral("ALTER TABLE RUTES_SEMANALS ADD COLUMN CodigoDireccion int"),
        QStringLiteral("ALTER TABLE unidadmedida_producto ADD COLUMN bloquearventa bit"),
    };
}

namespace {

// Runs `fill` in one transaction on a connection of its own to `path`; on failure the file
// is removed, so no half-written package is ever left for the zip.
bool fillFile(const QString &path, const std::function<void(Writer &, QSqlDatabase &)> &fill, QString *errorMessage)
{
    // Connection names are shared by the whole process, and adding one under a name in use
    // replaces the old connection. The UUID keeps each call's connection apart.
    const QString connectionName = QStringLiteral("demo-package-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        // The inner block ends the life of db and the Writer before removeDatabase() is called,
        // since Qt warns of a connection still in use while a handle or query remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        // Opening creates the file when there is none, so a caller that needs an existing file has
        // to check for it beforehand.
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            Writer writer(db);
            // The Tables made inside fill are gone when it returns, so no prepared statement is
            // left when the connection closes.
            fill(writer, db);
            error = writer.error();
            // After an error COMMIT was not sent, and closing the connection rolls the open
            // transaction back.
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (error.isEmpty())
        return true;
    // Removes the file even if it was there before the call: when addCustomer() fails, the
    // catalogue it was adding to goes too.
    QFile::remove(path);
    if (errorMessage)
        *errorMessage = error;
    return false;
}

} // namespace

// Builds the catalogue from nothing and replaces any file at the path. The result holds no
// customer rows, so it can serve as it is or as the base for addCustomer().
bool writeCatalogue(const QString &path, const Edition &edition, QString *errorMessage)
{
    // The tables are created without IF NOT EXISTS, ALTERTABLES for one, so a file left from an
    // earlier run would make the write fail.
    QFile::remove(path);
    return fillFile(
        path,
        [&edition](Writer &writer, QSqlDatabase &db) {
            createAppTables(db); // runs its own transaction
            // SQLite does not nest transactions, so this has to wait until createAppTables() is
            // done. One transaction for all the rows also spares a commit per insert.
            writer.exec(QStringLiteral("BEGIN"));
            createPackageOnlyTables(writer, db);
            writeTaxes(writer);
            writeCatalogueMasters(writer, edition);
            writeArticles(writer, edition);
            writeVariants(writer, edition);
            writeCarriersAndHolidays(writer, edition);
            writeHomePictures(writer, QStringLiteral("HIGHLIGHTS"), edition.highlights);
            writeHomePictures(writer, QStringLiteral("DESTACADOS"), edition.banners);
            writeDocuments(writer, edition);
            writePromotions(writer, edition);
            writeCoupons(writer, edition);
            writeConfiguration(writer);
            writeQueries(writer);
            writer.exec(QStringLiteral("COMMIT"));
        },
        errorMessage);
}

// Adds the customer to the file in place, so the caller needs a separate copy of the catalogue for
// each one. The schema must be the one writeCatalogue() leaves, with columns such as
// CodigoDireccion.
bool addCustomer(const QString &path, const Edition &edition, const Customer &customer, QString *errorMessage)
{
    // Without this check SQLite would create an empty database here, and the error would be about
    // a missing table instead of the missing file.
    if (!QFile::exists(path)) {
        if (errorMessage)
            *errorMessage = path + QStringLiteral(": no catalogue to add the customer to");
        return false;
    }
    return fillFile(
        path,
        [&edition, &customer](Writer &writer, QSqlDatabase &) {
            writer.exec(QStringLiteral("BEGIN"));
            writeCustomer(writer, edition, customer);
            writer.exec(QStringLiteral("COMMIT"));
        },
        errorMessage);
}

} // namespace PackageDatabase
