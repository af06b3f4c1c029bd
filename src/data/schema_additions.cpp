/*
 * Brings an existing database file up to date by walking one fixed list of steps: create a table,
 * add a column, create an index or run a corrective statement. apply() walks the list on an open
 * connection, runStep() picks the action for each kind, and FileShape remembers which tables and
 * columns are there, so that column and index steps can pass over work already done. applyToFile()
 * does the same for a path, while statements() turns the list into SQL text without a database.
 * Order matters: a table's create step stands before the steps that use that table.
 */
#include "data/schema_additions.h"

#include "data/database_file.h"
#include "data/db/sql_catalog.h"
#include "data/schema_transaction.h"

#include "app/log.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace SchemaAdditions {
namespace {

// Passed with each statement that is run, and to the transaction, to say where a message comes
// from.
const QString module = QStringLiteral("database");
const QString function = QStringLiteral("AlterTable");

// The list in its fixed order; the comment is the step's number. Table names are spelled as
// the list has always spelled them (SQL ignores their case).
constexpr Step stepList[] = {
    {StepKind::AddColumn, "CONFIGURATION", "bloc_recibospendientes", "int", Schema::Presence::Always},         // 1
    {StepKind::AddColumn, "CAPVENTA", "fecha_envio", "datetime", Schema::Presence::Always},                    // 2
    {StepKind::AddColumn, "CAPVENTA", "facturat", "bit", Schema::Presence::Always},                            // 3
    {StepKind::AddColumn, "CAPVENTA", "importe_portes", "float", Schema::Presence::Always},                    // 4
    {StepKind::AddColumn, "DireccionEnvioClients", "observacions", "nvarchar(100)", Schema::Presence::Always}, // 5
    {StepKind::AddColumn, "CAPDOCS", "entrega", "DATETIME", Schema::Presence::Always},                         // 6
    {StepKind::AddColumn, "CAPDOCS", "nom_entrega", "nvarchar(100)", Schema::Presence::Always},                // 7
    {StepKind::AddColumn, "CAPDOCS", "domicili", "nvarchar(50)", Schema::Presence::Always},                    // 8
    {StepKind::AddColumn, "CAPDOCS", "ciutat", "nvarchar(50)", Schema::Presence::Always},                      // 9
    {StepKind::AddColumn, "CAPDOCS", "cp", "nvarchar(50)", Schema::Presence::Always},                          // 10
    {StepKind::AddColumn, "CAPDOCS", "provincia", "nvarchar(50)", Schema::Presence::Always},                   // 11
    {StepKind::AddColumn, "CAPDOCS", "telefon", "nvarchar(50)", Schema::Presence::Always},                     // 12
    {StepKind::AddColumn, "CAPDOCS", "fechavto", "datetime", Schema::Presence::Always},                        // 13
    {StepKind::AddColumn, "CAPDOCS", "Importe_portes", "float", Schema::Presence::Always},                     // 14
    {StepKind::AddColumn, "CAPDOCS", "grup_ivaportes", "nvarchar(10)", Schema::Presence::Always},              // 15
    {StepKind::AddColumn, "CapCobros", "estado", "nvarchar(10)", Schema::Presence::Always},                    // 16
    {StepKind::AddColumn, "LINDOCS", "concepto", "nvarchar(50)", Schema::Presence::Always},                    // 17
    {StepKind::CreateTable, "CAPFAVORITOS", nullptr, nullptr, Schema::Presence::Always},                       // 18
    {StepKind::CreateTable, "HIGHLIGHTS", nullptr, nullptr, Schema::Presence::Always},                         // 19
    {StepKind::CreateTable, "DESTACADOS", nullptr, nullptr, Schema::Presence::Always},                         // 20
    {StepKind::CreateTable, "Categorias", nullptr, nullptr, Schema::Presence::Always},                         // 21
    {StepKind::CreateIndex, "Categorias", "Categorias1", nullptr, Schema::Presence::Always},                   // 22
    {StepKind::AddColumn, "Categorias", "principal", "bit", Schema::Presence::Always},                         // 23
    {StepKind::CreateTable, "FAVORITOS", nullptr, nullptr, Schema::Presence::Always},                          // 24
    {StepKind::AddColumn, "FAVORITOS", "codi", "nvarchar(50)", Schema::Presence::Always, ""},                  // 25
    {StepKind::DataFix, "FAVORITOS", "DELETE FROM FAVORITOS WHERE CODI IS NULL", nullptr,
     Schema::Presence::Always},                                                                    // 26
    {StepKind::CreateTable, "USER_SESSIONS", nullptr, nullptr, Schema::Presence::Always},          // 27
    {StepKind::CreateIndex, "USER_SESSIONS", "USER_SESSIONS1", nullptr, Schema::Presence::Always}, // 28
    {StepKind::CreateTable, "USER_STATS", nullptr, nullptr, Schema::Presence::Always},             // 29
    {StepKind::CreateTable, "DOCUMENTOSCOMERCIALES", nullptr, nullptr, Schema::Presence::Always},  // 30
    {StepKind::CreateIndex, "USER_STATS", "USER_STATS1", nullptr, Schema::Presence::Always},       // 31
    {StepKind::AddColumn, "tarixprodu", "cant_maxima", "float", Schema::Presence::Always},         // 32
    {StepKind::AddColumn, "USER_STATS", "TIPO", "NVARCHAR(3)", Schema::Presence::Always},          // 33
    {StepKind::AddColumn, "USER_STATS", "CODIGO", "NVARCHAR(20)", Schema::Presence::Always},       // 34
    {StepKind::AddColumn, "FAVORITOS", "usuario", "nvarchar(20)", Schema::Presence::Always},       // 35
    {StepKind::AddColumn, "CAPFAVORITOS", "usuario", "nvarchar(20)", Schema::Presence::Always},    // 36
    {StepKind::AddColumn, "CATEGORIAS", "COLOR", "nvarchar(20)", Schema::Presence::Always},        // 37
    {StepKind::DataFix, "CATEGORIAS", "UPDATE CATEGORIAS SET COLOR = '18;187;184' WHERE COLOR IS NULL", nullptr,
     Schema::Presence::Always},                                                                           // 38
    {StepKind::AddColumn, "DESTACADOS", "DESCRIPCION", "nvarchar(100)", Schema::Presence::Always},        // 39
    {StepKind::AddColumn, "HIGHLIGHTS", "DESCRIPCION", "nvarchar(100)", Schema::Presence::Always},        // 40
    {StepKind::AddColumn, "DESTACADOS", "FILENAME", "nvarchar(100)", Schema::Presence::Always},           // 41
    {StepKind::AddColumn, "HIGHLIGHTS", "FILENAME", "nvarchar(100)", Schema::Presence::Always},           // 42
    {StepKind::AddColumn, "HIGHLIGHTS", "ORDEN", "int", Schema::Presence::Always},                        // 43
    {StepKind::AddColumn, "LINVENTA", "dVARIANTE1", "nvarchar(50)", Schema::Presence::Always},            // 44
    {StepKind::AddColumn, "LINVENTATEMP", "dVARIANTE1", "nvarchar(50)", Schema::Presence::Always},        // 45
    {StepKind::AddColumn, "LINDOCS", "dVARIANTE1", "nvarchar(50)", Schema::Presence::Always},             // 46
    {StepKind::AddColumn, "LINVENTA", "dVARIANTE2", "nvarchar(50)", Schema::Presence::Always},            // 47
    {StepKind::AddColumn, "LINVENTATEMP", "dVARIANTE2", "nvarchar(50)", Schema::Presence::Always},        // 48
    {StepKind::AddColumn, "LINDOCS", "dVARIANTE2", "nvarchar(50)", Schema::Presence::Always},             // 49
    {StepKind::AddColumn, "LINDOCS", "VARIANTE1", "nvarchar(50)", Schema::Presence::Always},              // 50
    {StepKind::AddColumn, "LINDOCS", "VARIANTE2", "nvarchar(50)", Schema::Presence::Always},              // 51
    {StepKind::AddColumn, "clients", "iban", "nvarchar(50)", Schema::Presence::Always},                   // 52
    {StepKind::AddColumn, "clients", "email2", "nvarchar(50)", Schema::Presence::Always},                 // 53
    {StepKind::AddColumn, "clients", "CampoLibre5", "nvarchar(50)", Schema::Presence::Always},            // 54
    {StepKind::AddColumn, "clients", "CampoLibre6", "nvarchar(50)", Schema::Presence::Always},            // 55
    {StepKind::AddColumn, "clients", "CampoLibre7", "nvarchar(50)", Schema::Presence::Always},            // 56
    {StepKind::AddColumn, "clients", "CampoLibre8", "nvarchar(50)", Schema::Presence::Always},            // 57
    {StepKind::AddColumn, "clients", "CampoLibre9", "nvarchar(50)", Schema::Presence::Always},            // 58
    {StepKind::AddColumn, "clients", "CampoLibre10", "nvarchar(50)", Schema::Presence::Always},           // 59
    {StepKind::AddColumn, "articles", "idcategoria", "nvarchar(110)", Schema::Presence::Always},          // 60
    {StepKind::AddColumn, "articles", "CampoLibre5", "nvarchar(50)", Schema::Presence::Always},           // 61
    {StepKind::AddColumn, "articles", "CampoLibre6", "nvarchar(50)", Schema::Presence::Always},           // 62
    {StepKind::AddColumn, "articles", "CampoLibre7", "nvarchar(50)", Schema::Presence::Always},           // 63
    {StepKind::AddColumn, "articles", "CampoLibre8", "nvarchar(50)", Schema::Presence::Always},           // 64
    {StepKind::AddColumn, "articles", "CampoLibre9", "nvarchar(50)", Schema::Presence::Always},           // 65
    {StepKind::AddColumn, "articles", "CampoLibre10", "nvarchar(50)", Schema::Presence::Always},          // 66
    {StepKind::AddColumn, "articles", "dto", "float", Schema::Presence::Always},                          // 67
    {StepKind::AddColumn, "articles", "preunet", "float", Schema::Presence::Always},                      // 68
    {StepKind::AddColumn, "articles", "BajoPedido", "bit", Schema::Presence::Always},                     // 69
    {StepKind::AddColumn, "LINVENTA", "CampoLibre5", "nvarchar(50)", Schema::Presence::Always},           // 70
    {StepKind::AddColumn, "LINVENTA", "CampoLibre6", "nvarchar(50)", Schema::Presence::Always},           // 71
    {StepKind::AddColumn, "LINVENTA", "CampoLibre7", "nvarchar(50)", Schema::Presence::Always},           // 72
    {StepKind::AddColumn, "LINVENTA", "CampoLibre8", "nvarchar(50)", Schema::Presence::Always},           // 73
    {StepKind::AddColumn, "LINVENTA", "CampoLibre9", "nvarchar(50)", Schema::Presence::Always},           // 74
    {StepKind::AddColumn, "LINVENTA", "CampoLibre10", "nvarchar(50)", Schema::Presence::Always},          // 75
    {StepKind::AddColumn, "LINVENTATEMP", "CampoLibre5", "nvarchar(50)", Schema::Presence::Always},       // 76
    {StepKind::AddColumn, "LINVENTATEMP", "CampoLibre6", "nvarchar(50)", Schema::Presence::Always},       // 77
    {StepKind::AddColumn, "LINVENTATEMP", "CampoLibre7", "nvarchar(50)", Schema::Presence::Always},       // 78
    {StepKind::AddColumn, "LINVENTATEMP", "CampoLibre8", "nvarchar(50)", Schema::Presence::Always},       // 79
    {StepKind::AddColumn, "LINVENTATEMP", "CampoLibre9", "nvarchar(50)", Schema::Presence::Always},       // 80
    {StepKind::AddColumn, "LINVENTATEMP", "CampoLibre10", "nvarchar(50)", Schema::Presence::Always},      // 81
    {StepKind::AddColumn, "CONFIGURATION", "MostrarHistorico", "bit", Schema::Presence::Always},          // 82
    {StepKind::AddColumn, "CONFIGURATION", "MostrarRecibos", "bit", Schema::Presence::Always},            // 83
    {StepKind::AddColumn, "CONFIGURATION", "UsuariosFecha", "bit", Schema::Presence::Always},             // 84
    {StepKind::AddColumn, "CONFIGURATION", "UsuariosSinStock", "bit", Schema::Presence::Always},          // 85
    {StepKind::AddColumn, "CONFIGURATION", "ImportPedidos", "float", Schema::Presence::Always},           // 86
    {StepKind::AddColumn, "CONFIGURATION", "ImportDtoPedidos", "float", Schema::Presence::Always},        // 87
    {StepKind::AddColumn, "CONFIGURATION", "DtoPedidos", "float", Schema::Presence::Always},              // 88
    {StepKind::AddColumn, "CONFIGURATION", "TipoCatalogo", "nvarchar(20)", Schema::Presence::Always},     // 89
    {StepKind::AddColumn, "CONFIGURATION", "TPV_Url", "nvarchar(500)", Schema::Presence::Always},         // 90
    {StepKind::AddColumn, "CONFIGURATION", "TPV_Comercio", "nvarchar(50)", Schema::Presence::Always},     // 91
    {StepKind::AddColumn, "CONFIGURATION", "TPV_Clave", "nvarchar(50)", Schema::Presence::Always},        // 92
    {StepKind::AddColumn, "CONFIGURATION", "TPV_Terminal", "nvarchar(50)", Schema::Presence::Always},     // 93
    {StepKind::AddColumn, "CONFIGURATION", "UrlFacebook", "nvarchar(500)", Schema::Presence::Always},     // 94
    {StepKind::AddColumn, "CONFIGURATION", "UrlTwitter", "nvarchar(500)", Schema::Presence::Always},      // 95
    {StepKind::AddColumn, "CONFIGURATION", "UrlYoutube", "nvarchar(500)", Schema::Presence::Always},      // 96
    {StepKind::AddColumn, "CONFIGURATION", "UrlInstagram", "nvarchar(500)", Schema::Presence::Always},    // 97
    {StepKind::AddColumn, "CONFIGURATION", "UrlLinkedin", "nvarchar(500)", Schema::Presence::Always},     // 98
    {StepKind::AddColumn, "CONFIGURATION", "UrlCatalogo", "nvarchar(500)", Schema::Presence::Always},     // 99
    {StepKind::AddColumn, "CONFIGURATION", "UrlManual", "nvarchar(500)", Schema::Presence::Always},       // 100
    {StepKind::AddColumn, "CONFIGURATION", "EmailNewsletter", "nvarchar(500)", Schema::Presence::Always}, // 101
    {StepKind::AddColumn, "CONFIGURATION", "EsconderVistaLista", "bit", Schema::Presence::Always},        // 102
    {StepKind::AddColumn, "CONFIGURATION", "EsconderVistaCatalogo", "bit", Schema::Presence::Always},     // 103
    {StepKind::AddColumn, "CONFIGURATION", "EsconderVistaReposicion", "bit", Schema::Presence::Always},   // 104
    {StepKind::AddColumn, "CONFIGURATION", "BloqueoRiesgo", "bit", Schema::Presence::Always},             // 105
    {StepKind::AddColumn, "CONFIGURATION", "VerMarcas", "BIT", Schema::Presence::Always},                 // 106
    {StepKind::AddColumn, "CONFIGURATION", "SeleccionarDireccion", "BIT", Schema::Presence::Always},      // 107
    {StepKind::AddColumn, "CONFIGURATION", "LunesFestivo", "BIT", Schema::Presence::Always},              // 108
    {StepKind::AddColumn, "CONFIGURATION", "MartesFestivo", "BIT", Schema::Presence::Always},             // 109
    {StepKind::AddColumn, "CONFIGURATION", "MiercolesFestivo", "BIT", Schema::Presence::Always},          // 110
    {StepKind::AddColumn, "CONFIGURATION", "JuevesFestivo", "BIT", Schema::Presence::Always},             // 111
    {StepKind::AddColumn, "CONFIGURATION", "ViernesFestivo", "BIT", Schema::Presence::Always},            // 112
    {StepKind::AddColumn, "CONFIGURATION", "SabadoFestivo", "BIT", Schema::Presence::Always},             // 113
    {StepKind::AddColumn, "CONFIGURATION", "DomingoFestivo", "BIT", Schema::Presence::Always},            // 114
    {StepKind::AddColumn, "CONFIGURATION", "SegundosHighlights", "INT", Schema::Presence::Always},        // 115
    {StepKind::CreateTable, "ESTADISTIQUES", nullptr, nullptr, Schema::Presence::Always},                 // 116
    {StepKind::AddColumn, "ESTADISTIQUES", "ultimacompra", "DATETIME", Schema::Presence::Always},         // 117
    {StepKind::AddColumn, "ESTADISTIQUES", "Cantidad", "float", Schema::Presence::Always},                // 118
    {StepKind::CreateIndex, "ESTADISTIQUES", "ESTADISTIQUES1", nullptr, Schema::Presence::Always},        // 119
    {StepKind::CreateIndex, "ESTADISTIQUES", "ESTADISTIQUES2", nullptr, Schema::Presence::Always},        // 120
    {StepKind::AddColumn, "CATEGORIAS", "Orden", "int", Schema::Presence::Always},                        // 121
    {StepKind::AddColumn, "DESTACADOS", "ORDEN", "int", Schema::Presence::Always},                        // 122
    {StepKind::CreateTable, "VALORES", nullptr, nullptr, Schema::Presence::Always},                       // 123
    {StepKind::CreateIndex, "VALORES", "VALORES1", nullptr, Schema::Presence::Always},                    // 124
    {StepKind::CreateTable, "QUERY", nullptr, nullptr, Schema::Presence::Always},                         // 125
    {StepKind::CreateIndex, "QUERY", "QUERY1", nullptr, Schema::Presence::Always},                        // 126
    {StepKind::CreateTable, "QUERY_PARAMS", nullptr, nullptr, Schema::Presence::Always},                  // 127
    {StepKind::CreateIndex, "QUERY_PARAMS", "QUERY_PARAMS1", nullptr, Schema::Presence::Always},          // 128
    {StepKind::AddColumn, "QUERY", "LANDSCAPE", "bit", Schema::Presence::Always},                         // 129
    {StepKind::AddColumn, "TARIXPRODU", "FECHAFINAL", "DATETIME", Schema::Presence::Always},              // 130
    {StepKind::AddColumn, "DESCXCLIXPRO", "DTOMAXIMO", "FLOAT", Schema::Presence::Always},                // 131
    {StepKind::AddColumn, "DESCXCLIXPRO", "CANT_MINIMA", "FLOAT", Schema::Presence::Always},              // 132
    {StepKind::CreateTable, "LINPROMOCIONES", nullptr, nullptr, Schema::Presence::Always},                // 133
    {StepKind::AddColumn, "LINPROMOCIONES", "FIJO", "bit", Schema::Presence::Always},                     // 134
    {StepKind::CreateTable, "CAPPROMOCIONES", nullptr, nullptr, Schema::Presence::Always},                // 135
    {StepKind::CreateTable, "LINPROMOCIONESPRODUCTO", nullptr, nullptr, Schema::Presence::Always},        // 136
    {StepKind::CreateTable, "LINPROMOCIONESTEMP", nullptr, nullptr, Schema::Presence::Always},            // 137
    {StepKind::AddColumn, "LINVENTATEMP", "linea_promocion", "nvarchar(1)", Schema::Presence::Always},    // 138
    {StepKind::AddColumn, "LINVENTATEMP", "codigo_linpromocion", "int", Schema::Presence::Always},        // 139
    {StepKind::AddColumn, "LINPROMOCIONESTEMP", "codigo_linpromocion", "int", Schema::Presence::Always},  // 140
    {StepKind::CreateIndex, "LINPROMOCIONESPRODUCTO", "LINPROMOCIONESPRODUCTO1", nullptr,
     Schema::Presence::Always}, // 141
    {StepKind::CreateIndex, "LINPROMOCIONESPRODUCTO", "LINPROMOCIONESPRODUCTO2", nullptr,
     Schema::Presence::Always},                                                                      // 142
    {StepKind::CreateIndex, "TARIXPRODU", "TARIXPRODU20", nullptr, Schema::Presence::Always},        // 143
    {StepKind::CreateIndex, "DESCXCLIXPRO", "DESCXCLIXPRO20", nullptr, Schema::Presence::Always},    // 144
    {StepKind::CreateIndex, "DESCXCLIXPRO", "DESCXCLIXPRO21", nullptr, Schema::Presence::Always},    // 145
    {StepKind::CreateTable, "CondicionesVenta", nullptr, nullptr, Schema::Presence::Always},         // 146
    {StepKind::CreateTable, "RUTES_SEMANALS", nullptr, nullptr, Schema::Presence::Always},           // 147
    {StepKind::CreateIndex, "RUTES_SEMANALS", "RUTES_SEMANALS1", nullptr, Schema::Presence::Always}, // 148
    {StepKind::CreateTable, "AGENCIAS", nullptr, nullptr, Schema::Presence::Always},                 // 149
    {StepKind::AddColumn, "AGENCIAS", "PorDefecto", "bit", Schema::Presence::Always},                // 150
    {StepKind::AddColumn, "AGENCIAS", "IvaPortes", "nvarchar(10)", Schema::Presence::Always},        // 151
    {StepKind::CreateIndexIfMissing, "AGENCIAS", "codigo1", nullptr, Schema::Presence::Always},      // 152
    {StepKind::CreateTable, "FESTIVOS", nullptr, nullptr, Schema::Presence::WithHolidays},           // 153
    {StepKind::CreateIndex, "FESTIVOS", "festivos1", nullptr, Schema::Presence::WithHolidays},       // 154
    {StepKind::CreateTable, "CUPONES", nullptr, nullptr, Schema::Presence::Always},                  // 155
    {StepKind::CreateTable, "CUPONES_DETALLE", nullptr, nullptr, Schema::Presence::Always},          // 156
    {StepKind::CreateTable, "LINCUPONESTEMP", nullptr, nullptr, Schema::Presence::Always},           // 157
    {StepKind::AddColumn, "LINVENTATEMP", "codigo_cupon", "nvarchar(50)", Schema::Presence::Always}, // 158
    {StepKind::AddColumn, "LINVENTATEMP", "linea_cupon", "nvarchar(25)", Schema::Presence::Always},  // 159
    {StepKind::AddColumn, "LINVENTATEMP", "es_cupon", "bit", Schema::Presence::Always},              // 160
    {StepKind::AddColumn, "LINVENTATEMP", "TPC_DtoCupon", "float", Schema::Presence::Always},        // 161
    {StepKind::AddColumn, "LINVENTATEMP", "Importe_DtoCupon", "float", Schema::Presence::Always},    // 162
    {StepKind::CreateTable, "TIPOPRODUCTO", nullptr, nullptr, Schema::Presence::Always},             // 163
    {StepKind::AddColumn, "LINCUPONESTEMP", "variante1", "nvarchar(10)", Schema::Presence::Always},  // 164
    {StepKind::AddColumn, "LINCUPONESTEMP", "variante2", "nvarchar(10)", Schema::Presence::Always},  // 165
    // Ours, after the list: the favourites' index that the catalogue's join needs.
    {StepKind::CreateIndex, "FAVORITOS", "FAVORITOS1", nullptr, Schema::Presence::Always}, // 166
};

// Builds the ALTER TABLE for an AddColumn step, the one kind that fills in the declaration. Step
// 5, for instance, adds observacions with the type nvarchar(100) to DireccionEnvioClients. The two
// names are quoted, but the declaration goes in as written, because it is SQL and not a name. No
// default is given, so rows already in the table hold NULL in the new column until something fills
// them.
QString addColumnStatement(const Step &step)
{
    return QStringLiteral("ALTER TABLE ") + SqlCatalog::quoted(QString::fromLatin1(step.table))
        + QStringLiteral(" ADD COLUMN ") + SqlCatalog::quoted(QString::fromLatin1(step.name)) + QLatin1Char(' ')
        + QString::fromLatin1(step.declaration);
}

// Builds the UPDATE that gives existing rows a value in a column just added. The condition limits
// it to rows still NULL, so a value already present is never overwritten. The value itself stays a
// single '?': addColumn() binds it, and statements() replaces the mark with a literal, which works
// because neither name in a step with a fill value contains a question mark.
QString fillStatement(const Step &step)
{
    const QString column = SqlCatalog::quoted(QString::fromLatin1(step.name));
    return QStringLiteral("UPDATE ") + SqlCatalog::quoted(QString::fromLatin1(step.table)) + QStringLiteral(" SET ")
        + column + QStringLiteral(" = ? WHERE ") + column + QStringLiteral(" IS NULL");
}

// Writes a value as an SQL text literal for the listing in statements(). A single quote inside the
// value is doubled, otherwise it would end the literal early: it's becomes 'it''s'. The path that
// really runs the fill has no need of this, as it binds the value.
QString textLiteral(const char *value)
{
    return QLatin1Char('\'') + QString::fromLatin1(value).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QLatin1Char('\'');
}

// The description's table and index that a create step names.
const Schema::Table &describedTable(const Step &step)
{
    // Steps that create a table or an index carry only names; columns and keys come from the
    // Schema description. Such a step must therefore name a table the description holds. Q_ASSERT
    // checks this in debug builds only, so a new step should be run in one first. AddColumn and
    // DataFix steps do not come through here and may name tables the description does not know.
    const Schema::Table *table = Schema::findTable(QString::fromLatin1(step.table));
    Q_ASSERT(table);
    return *table;
}

// The index is looked up within its own table's description, so the step's table and index name
// must belong together there. For step 22 that means Categorias1 under Categorias. The same
// debug-only check as for tables applies.
const Schema::Index &describedIndex(const Step &step)
{
    const Schema::Index *index = Schema::findIndex(describedTable(step), QString::fromLatin1(step.name));
    Q_ASSERT(index);
    return *index;
}

// What the file holds, read once per table and kept in step with what the run adds.
class FileShape
{
public:
    // Keeps a reference to the connection and reads nothing yet; the connection must outlive this
    // object. apply() makes a new one for each run, so nothing remembered from an earlier run can
    // be out of date.
    explicit FileShape(QSqlDatabase &db)
        : m_db(db)
    {
    }

    // Returns the table's column names, asking the database on the first call and the cache
    // afterwards. An empty list is cached too and stands for a table that is not there. The
    // reference points into the hash, so it must not be used after a call that may insert or
    // remove an entry.
    const QStringList &columnsOf(const QString &table)
    {
        // The lower-case key lets different spellings share one entry. Step 21 writes Categorias
        // and step 37 CATEGORIAS; with separate entries, a column added under one spelling would
        // be unknown under the other.
        const QString key = table.toLower();
        auto found = m_columns.find(key);
        if (found == m_columns.end())
            found = m_columns.insert(key, SqlCatalog::columnNames(m_db, table));
        return *found;
    }
    // A table has at least one column, so an empty list is read as "no such table" and no second
    // query is needed.
    bool hasTable(const QString &table) { return !columnsOf(table).isEmpty(); }
    // Call this only after columnsOf() has loaded the table. On a table not yet cached, the []
    // operator would start an empty list, and the new column would then pass for the table's only
    // one.
    void columnAdded(const QString &table, const QString &column) { m_columns[table.toLower()].append(column); }
    // Forgets the entry instead of filling it, so the next columnsOf() reads what the file really
    // holds. That is right in each case: the table was created, it was there before with fewer
    // columns, or the statement failed. A cached empty list left in place would make the later
    // steps skip a table that now exists.
    void tableCreated(const QString &table) { m_columns.remove(table.toLower()); }

private:
    QSqlDatabase &m_db;
    QHash<QString, QStringList> m_columns;
};

// Adds one column if the table exists and lacks it, then fills existing rows when the step brings
// a value for them. The fill depends on the column being added in this very run: where the column
// is already present, the function returns before it, so later launches do not fill again.
void addColumn(QSqlDatabase &db, FileShape &shape, const Step &step)
{
    const QString table = QString::fromLatin1(step.table);
    const QString column = QString::fromLatin1(step.name);
    const QStringList &columns = shape.columnsOf(table);
    // An absent table is not an error here: the step is passed over, and the list goes on. The
    // column check matters just as much, since adding a column that exists makes the database
    // report an error. It also covers tables created earlier in the same run whose description
    // already includes the column.
    if (columns.isEmpty() || SqlCatalog::containsName(columns, column))
        return;
    // On failure the cache stays as it was, so it does not claim a column the file lacks, and no
    // fill is tried on it.
    if (!SqlCatalog::run(db, addColumnStatement(step), module, function))
        return;
    // The reference taken above is not read again from here on, because this call changes the list
    // behind it.
    shape.columnAdded(table, column);
    // A null pointer means no fill, and existing rows keep NULL. Only step 25 brings a value, for
    // FAVORITOS.codi. The fill has to come before step 26, which deletes the rows whose codi is
    // NULL: without it, the rows that were there before the column would go with them.
    if (!step.valueForExistingRows)
        return;
    QSqlQuery fill(db);
    fill.prepare(fillStatement(step));
    fill.addBindValue(QString::fromLatin1(step.valueForExistingRows));
    // A failed fill is only logged, with the statement that caused it. The column stays added and
    // the remaining steps still run. An error in prepare() shows up here as well, because exec()
    // then fails too.
    if (!fill.exec())
        AppLog::debugPrint(module, function,
                           fill.lastError().text() + QStringLiteral(" (") + fillStatement(step) + QLatin1Char(')'));
}

// Creates the described index unless its table is missing or an index of that name exists. The
// existence check takes the name alone, without the table, so index names have to be unique across
// the whole file: a second index called USER_STATS1 on another table would never be made.
void createIndex(QSqlDatabase &db, FileShape &shape, const Step &step)
{
    const QString table = QString::fromLatin1(step.table);
    if (!shape.hasTable(table) || SqlCatalog::indexExists(db, QString::fromLatin1(step.name)))
        return;
    // Asks for IfMissing::Yes whatever the step's kind, so CreateIndex and CreateIndexIfMissing do
    // the same thing when run. The kinds differ only in the text that statements() gives.
    SqlCatalog::run(db,
                    Schema::createIndexStatement(describedTable(step), describedIndex(step), Schema::IfMissing::Yes),
                    module, function);
}

// Carries out one step according to its kind. Nothing is returned and no failure stops the list; a
// later step looks at the file's shape and passes over what it cannot do. If step 18 fails to
// create CAPFAVORITOS, for example, step 36 finds no columns for it and leaves the table alone.
// There is no default branch, so compilers that warn about unhandled enumerators can point here
// when a kind is added.
void runStep(QSqlDatabase &db, FileShape &shape, const Step &step)
{
    switch (step.kind) {
    case StepKind::CreateTable:
        // Handed to the database without asking FileShape first, unlike the other kinds.
        SqlCatalog::run(db, Schema::createTableStatement(describedTable(step)), module, function);
        // Done whatever the result of the statement, since dropping the cached entry costs no more
        // than one new read.
        shape.tableCreated(QString::fromLatin1(step.table));
        return;
    case StepKind::AddColumn:
        addColumn(db, shape, step);
        return;
    case StepKind::CreateIndex:
    case StepKind::CreateIndexIfMissing:
        createIndex(db, shape, step);
        return;
    // For this kind the step's name field holds the complete SQL statement, not a name. It runs at
    // each apply(), not just when something was added, so it must do no harm when repeated. Steps
    // 26 and 38 manage this by touching only rows where the column is NULL: once step 38 has set
    // COLOR, the next run finds those rows done. The columns they test are added just before, by
    // steps 25 and 37.
    case StepKind::DataFix:
        if (shape.hasTable(QString::fromLatin1(step.table)))
            SqlCatalog::run(db, QString::fromLatin1(step.name), module, function);
        return;
    }
}

} // namespace

// A view of the constant list, without a copy; the array lives as long as the program, so the span
// stays valid. Positions count from 0 and the step numbers from 1, so step 25 is steps()[24].
std::span<const Step> steps()
{
    return stepList;
}

// Runs the steps that apply on the given connection, in list order. It can be called at each
// launch: column and index steps check the file first, and the corrective statements bear
// repeating. There is no result, so a caller cannot tell from here whether a single step failed.
void apply(QSqlDatabase &db, Schema::Holidays holidays)
{
    if (!db.isOpen())
        return;
    // One savepoint makes the first launch's hundred-odd statements one write to the file;
    // each statement still succeeds or fails on its own.
    SchemaTransaction transaction(db, module, function);
    // Declared after the transaction and therefore destroyed before it. The transaction object is
    // never mentioned again, but it has to stay a named local: as a temporary it would end before
    // the first step.
    FileShape shape(db);
    for (const Step &step : stepList) {
        // Only steps 153 and 154, the FESTIVOS table and its index, are marked WithHolidays; the
        // others are marked Always. A table and its index should carry the same mark, or
        // statements() could list an index for a table it leaves out.
        if (Schema::isPresent(step.presence, holidays))
            runStep(db, shape, step);
    }
}

// Opens the file for the length of this call and runs apply() on it. False means the file is
// missing or could not be opened. True means the steps were gone through, not that each one
// succeeded, because apply() reports nothing back.
bool applyToFile(const QString &path, Schema::Holidays holidays)
{
    // Opening a missing file would create an empty one: there is nothing to bring up to date.
    if (!QFileInfo::exists(path))
        return false;
    // Bound to this scope, so the connection is still there while apply() works and is released on
    // return.
    DatabaseFile::ScopedConnection connection(path);
    if (!connection.isOpen())
        return false;
    apply(connection.database(), holidays);
    return true;
}

// Gives the SQL of the list as text, in the order of the steps, for the same holiday setting that
// apply() takes. No file is consulted, so it shows each applicable step in full, including columns
// that apply() would skip because they exist. One step gives one entry, except that a step with a
// fill value gives two: all 166 steps together make 167 entries, as step 25 adds its UPDATE after
// its ALTER TABLE.
QStringList statements(Schema::Holidays holidays)
{
    QStringList result;
    for (const Step &step : stepList) {
        if (!Schema::isPresent(step.presence, holidays))
            continue;
        switch (step.kind) {
        case StepKind::CreateTable:
            result.append(Schema::createTableStatement(describedTable(step)));
            break;
        case StepKind::AddColumn:
            result.append(addColumnStatement(step));
            // The placeholder is replaced by a quoted literal so that the entry can be read as a
            // complete statement; the list has no place for bound values.
            if (step.valueForExistingRows)
                result.append(
                    QString(fillStatement(step)).replace(QLatin1Char('?'), textLiteral(step.valueForExistingRows)));
            break;
        case StepKind::CreateIndex:
        case StepKind::CreateIndexIfMissing:
            // Here the two index kinds part: step 152 is the only one listed with IfMissing::Yes,
            // the other index steps with IfMissing::No. This text can therefore differ from what
            // createIndex() sends, which uses Yes for both.
            result.append(Schema::createIndexStatement(
                describedTable(step), describedIndex(step),
                step.kind == StepKind::CreateIndexIfMissing ? Schema::IfMissing::Yes : Schema::IfMissing::No));
            break;
        case StepKind::DataFix:
            // Listed as it stands in the step, because the name field is already the whole
            // statement.
            result.append(QString::fromLatin1(step.name));
            break;
        }
    }
    return result;
}

} // namespace SchemaAdditions
