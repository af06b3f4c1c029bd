#include "data/back_office_sql_guard.h"

#include "data/db/sql_catalog.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// Pragmas that only describe the schema; table-valued forms such as pragma_table_info()
// reach the authorizer as these too.
bool isSchemaReadingPragma(const char *name)
{
    static const char *const reading[] = {"table_info", "table_xinfo", "index_list",
                                          "index_info", "index_xinfo", "foreign_key_list"};
    for (const char *allowed : reading) {
        if (name && sqlite3_stricmp(name, allowed) == 0)
            return true;
    }
    return false;
}

int authorize(void *, int action, const char *first, const char *second, const char *, const char *)
{
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    // A trigger or a view would stay behind and run later, inside the app's own statements
    // (a trigger on the cart fires while an order is sent), long after the guard is gone.
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        return isSchemaReadingPragma(first) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        return second && sqlite3_stricmp(second, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

} // namespace

BackOfficeSqlGuard::BackOfficeSqlGuard(QSqlDatabase &db)
    : m_handle(SqlCatalog::handle(db))
{
    if (m_handle)
        sqlite3_set_authorizer(m_handle, authorize, nullptr);
}

BackOfficeSqlGuard::~BackOfficeSqlGuard()
{
    if (m_handle)
        sqlite3_set_authorizer(m_handle, nullptr, nullptr);
}
