#include "data/db/db_version.h"

#include "app/log.h"
#include "data/db/sql_catalog.h"

#include <QSqlError>
#include <QSqlQuery>

namespace DbVersion {
namespace {

const QString module = QStringLiteral("db_version");

constexpr ColumnAddition promotionLineNumber[] = {
    {"LinVentaTemp", "codigo_linpromocion", "int"},
    {"LINPROMOCIONESTEMP", "codigo_linpromocion", "int"},
};
constexpr ColumnAddition recommendedPrice[] = {
    {"articles", "PrecioRecomendado", ""},
};
constexpr Step stepList[] = {
    promotionLineNumber,
    recommendedPrice,
};

// Runs one addition; whether it is done. A column that is there already counts as done; any
// other failure is logged with the step number.
bool runAddition(QSqlDatabase &db, int stepNumber, const ColumnAddition &addition, const QString &logFile)
{
    const QString table = QString::fromLatin1(addition.table);
    const QString column = QString::fromLatin1(addition.column);
    if (SqlCatalog::containsName(SqlCatalog::columnNames(db, table), column))
        return true;
    QString sql = QStringLiteral("ALTER TABLE ") + SqlCatalog::quoted(table) + QStringLiteral(" ADD COLUMN ")
        + SqlCatalog::quoted(column);
    if (*addition.declaration != '\0')
        sql += QLatin1Char(' ') + QString::fromLatin1(addition.declaration);
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    const QString message =
        QStringLiteral("step %1 failed: %2 (%3)").arg(stepNumber).arg(query.lastError().text(), sql);
    AppLog::debugPrint(module, QStringLiteral("update"), message);
    AppLog::appendLog(logFile, module + QStringLiteral(" > ") + message);
    return false;
}

// Runs every addition of a step, the later ones even when one fails (they count as done on
// the next run once there).
bool runStep(QSqlDatabase &db, int stepNumber, const QString &logFile)
{
    bool done = true;
    for (const ColumnAddition &addition : stepList[stepNumber - 1])
        done = runAddition(db, stepNumber, addition, logFile) && done;
    return done;
}

} // namespace

std::span<const Step> steps()
{
    return stepList;
}

int highestRecordedStep(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM versiones")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

void update(QSqlDatabase &db, const QString &logFile)
{
    if (!db.isOpen())
        return;
    SqlCatalog::run(db,
                    QStringLiteral("CREATE TABLE IF NOT EXISTS versiones (id INTEGER PRIMARY KEY, version INTEGER)"),
                    module, QStringLiteral("update"));
    const int highest = highestRecordedStep(db);
    const int count = int(std::size(stepList));
    for (int number = highest + 1; number <= count; ++number) {
        // A failed step stays unrecorded, and so do the ones after it (a gap would never be
        // filled): the next start runs them again.
        if (!runStep(db, number, logFile))
            return;
        QSqlQuery record(db);
        record.prepare(QStringLiteral("INSERT INTO versiones (version) VALUES (?)"));
        record.addBindValue(number);
        if (!record.exec())
            AppLog::debugPrint(module, QStringLiteral("update"), record.lastError().text());
    }
}

} // namespace DbVersion
