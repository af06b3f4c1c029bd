#pragma once

// A cart on a real local database for the sales tests: the schema a first launch builds, a
// signed-in customer, a pinned local clock, and helpers to add catalogue rows and to compare
// the cart table with the in-memory lines.

#include "../data/schema_test_support.h"

#include "app/app_state.h"
#include "app/value_conversions.h"
#include "data/data_state.h"
#include "sales/sales_context.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

namespace SalesTestSupport {

inline bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

#define PELLAMO_COMPARE_AMOUNT(actual, expected) \
    do { \
        const double actualValue = (actual); \
        const double expectedValue = (expected); \
        if (!SalesTestSupport::nearlyEqual(actualValue, expectedValue)) \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3") \
                                 .arg(QStringLiteral(#actual)) \
                                 .arg(actualValue, 0, 'g', 17) \
                                 .arg(expectedValue, 0, 'g', 17))); \
    } while (false)

class SalesFixture
{
public:
    SalesFixture()
    {
        applyStorageLocations(app, root.directories());
        m_db = freshLocalDatabase(root.directories());
        app.user = QStringLiteral("C1");
        data.customer.loaded = true;
        data.customer.codic_client = QStringLiteral("C1");
        data.customer.codic_tarifa = QStringLiteral("T1");
        data.customer.codic_ivaneg = QStringLiteral("NAC");
        // The customer's row in `clients`, as the configuration reader finds it.
        insertRow(QStringLiteral("clients"),
                  {{QStringLiteral("codic_client"), QStringLiteral("C1")}, {QStringLiteral("dto_Cial"), 0}});
        QSqlQuery query(db());
        if (query.exec(QStringLiteral("SELECT * FROM clients")) && query.next())
            data.customer.row = RowRecord(query.record());
        context.clock = [this] { return now; };
    }
    SalesFixture(const SalesFixture &) = delete;
    SalesFixture &operator=(const SalesFixture &) = delete;

    TestRoot root;
    AppState app;
    DataState data;
    QDateTime now{QDate(2024, 3, 5), QTime(9, 7, 2)};
    SalesContext context{app, data};

    QSqlDatabase &db() { return m_db->database(); }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(db());
        QVERIFY2(query.prepare(sql), qPrintable(sql));
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(sql));
    }

    // Inserts one row; `columns` maps column names to values.
    void insertRow(const QString &table, const QVariantMap &columns)
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, columns.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             columns.values());
    }

    // An article with its price, taxed by the tax class "G21" (21 % and 0 % for the customer's
    // tax group) unless `extra` says otherwise.
    void addArticle(const QString &code, double tarifa1, const QVariantMap &extra = {})
    {
        QVariantMap columns{{QStringLiteral("codic_article"), code},
                            {QStringLiteral("desc_article"), QStringLiteral("Article ") + code},
                            {QStringLiteral("tarifa1"), tarifa1},
                            {QStringLiteral("codic_ivapro"), QStringLiteral("G21")},
                            {QStringLiteral("familia"), QStringLiteral("FAM")},
                            {QStringLiteral("SubFamilia"), QStringLiteral("SUB")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            columns.insert(it.key(), it.value());
        insertRow(QStringLiteral("articles"), columns);
    }

    void addTaxGroup(const QString &taxClass, double impost1, double impost2)
    {
        insertRow(QStringLiteral("grupiva"),
                  {{QStringLiteral("codic_ivaneg"), QStringLiteral("NAC")},
                   {QStringLiteral("codic_ivapro"), taxClass},
                   {QStringLiteral("impost1"), impost1},
                   {QStringLiteral("impost2"), impost2}});
    }

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(db());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    // Every row of the cart table read back into line records, by the record's own column list.
    QList<CartLine> storedLines()
    {
        QList<CartLine> lines;
        QSqlQuery query(db());
        query.exec(QStringLiteral("SELECT * FROM LINVENTATEMP ORDER BY CAST(idlinea AS REAL)"));
        while (query.next()) {
            const QSqlRecord record = query.record();
            CartLine line;
#define PELLAMO_READ_TEXT(name) line.name = Values::valueText(record.value(QStringLiteral(#name)));
#define PELLAMO_READ_NUMBER(name) line.name = Values::numberOrZero(record.value(QStringLiteral(#name)));
#define PELLAMO_READ_INTEGER(name) line.name = qint64(Values::numberOrZero(record.value(QStringLiteral(#name))));
#define PELLAMO_READ_FLAG(name) line.name = Values::isTrue(record.value(QStringLiteral(#name)));
            PELLAMO_CART_LINE_COLUMNS(PELLAMO_READ_TEXT, PELLAMO_READ_NUMBER, PELLAMO_READ_INTEGER, PELLAMO_READ_FLAG)
#undef PELLAMO_READ_TEXT
#undef PELLAMO_READ_NUMBER
#undef PELLAMO_READ_INTEGER
#undef PELLAMO_READ_FLAG
            lines.append(line);
        }
        return lines;
    }

    // The table holds exactly one row per in-memory line, with the same values in every
    // column (amounts within rounding of their SQL form).
    void verifyCartInStep()
    {
        const QList<CartLine> stored = storedLines();
        QCOMPARE(stored.size(), data.cartLines.size());
        for (const CartLine &line : data.cartLines) {
            const auto found = std::find_if(stored.begin(), stored.end(),
                                            [&](const CartLine &row) { return row.idlinea == line.idlinea; });
            QVERIFY2(found != stored.end(), qPrintable(QStringLiteral("no row for line %1").arg(line.idlinea)));
            const CartLine &row = *found;
            // Fecha_pedido is a datetime column: its eight digits come back as a number.
#define PELLAMO_SAME_TEXT(name) QCOMPARE(row.name, line.name.isNull() ? QString("") : line.name);
#define PELLAMO_SAME_NUMBER(name) PELLAMO_COMPARE_AMOUNT(row.name, line.name);
#define PELLAMO_SAME_INTEGER(name) QCOMPARE(row.name, line.name);
#define PELLAMO_SAME_FLAG(name) QCOMPARE(row.name, line.name);
            PELLAMO_CART_LINE_COLUMNS(PELLAMO_SAME_TEXT, PELLAMO_SAME_NUMBER, PELLAMO_SAME_INTEGER, PELLAMO_SAME_FLAG)
#undef PELLAMO_SAME_TEXT
#undef PELLAMO_SAME_NUMBER
#undef PELLAMO_SAME_INTEGER
#undef PELLAMO_SAME_FLAG
        }
    }

private:
    // Building the schema is the slow part of a test; it is built once per run and each test
    // starts from a copy of that file.
    static std::unique_ptr<DatabaseFile::ScopedConnection> freshLocalDatabase(const Directories &directories)
    {
        static QByteArray schemaFile;
        const QString path = DatabaseFile::localPath(directories);
        if (schemaFile.isEmpty()) {
            SchemaTestSupport::newLocalDatabase(directories).reset();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                schemaFile = file.readAll();
        } else {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(schemaFile);
        }
        return SchemaTestSupport::openLocalDatabase(directories);
    }

    std::unique_ptr<DatabaseFile::ScopedConnection> m_db;
};

} // namespace SalesTestSupport
