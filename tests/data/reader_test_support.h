#pragma once

// The readers' tests share one fixture: a temporary root with a local database that has the
// real schema (the schema step, then the additions), an AppState pointing at it with a
// signed-in user, and a DataState whose shared connection is open on it.

#include "app/app_state.h"
#include "data/bound_query.h"
#include "data/data_state.h"
#include "data/shared_connection.h"

#include "schema_test_support.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace ReaderTestSupport {

using Row = std::initializer_list<std::pair<const char *, QVariant>>;

class ReaderFixture
{
public:
    explicit ReaderFixture(const QString &user = QStringLiteral("U1"))
    {
        SchemaTestSupport::newLocalDatabase(m_root.directories()).reset();
        applyStorageLocations(app, m_root.directories());
        app.user = user;
        data = std::make_unique<DataState>();
        checkDbConn(app, *data, QStringLiteral("test"));
    }

    bool isValid() const { return m_root.isValid() && data->dbConn.isOpen(); }
    TestRoot &root() { return m_root; }
    QSqlDatabase &db() { return data->dbConn; }

    // Inserts one row, every value bound.
    bool insert(const QString &table, Row row)
    {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto &[name, value] : row) {
            names.append(QString::fromLatin1(name));
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        return run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                   values);
    }

    bool run(const QString &sql, const QVariantList &values = {})
    {
        return BoundQuery::run(db(), sql, values, QStringLiteral("test"));
    }

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        return BoundQuery::lastValue(db(), sql, values, QStringLiteral("test"));
    }

    TestRoot m_root;
    AppState app;
    std::unique_ptr<DataState> data;
};

// What every reader test class holds: a fresh fixture for each test function.
//     class TestX : public QObject, protected ReaderTestBase { ... init() { QVERIFY(startFixture()); } ... };
class ReaderTestBase
{
protected:
    bool startFixture()
    {
        m_fixture.emplace();
        return m_fixture->isValid();
    }
    void endFixture() { m_fixture.reset(); }
    ReaderFixture &f() { return *m_fixture; }
    DataState &data() { return *m_fixture->data; }

    std::optional<ReaderFixture> m_fixture;
};

// A null value of the kind QtSql binds as SQL NULL.
inline QVariant null()
{
    return QVariant();
}

} // namespace ReaderTestSupport
