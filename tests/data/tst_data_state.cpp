/*
 * Tests what the in-memory DataState holds at the start and after sign-out, and the helpers that
 * reach the database through its shared connection. The fixture's f() gives direct access to the
 * database, so a test can write rows and read results without the helper it checks, while data()
 * is the state handed to that helper. The column lists of the wide records are compared with the
 * schema description without touching any row.
 */
#include "data/data_state.h"
#include "data/database_file.h"
#include "data/records_columns.h"
#include "data/schema_description.h"
#include "data/shared_connection.h"

#include "reader_test_support.h"

#include <QtTest>

#include <optional>

using namespace ReaderTestSupport;

class TestDataState
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void everyRecordStartsEmpty()
    {
        const DataState fresh;
        QVERIFY(fresh.couponReservationId.isEmpty());
        QVERIFY(fresh.cartLines.isEmpty() && fresh.articles.isEmpty() && fresh.coupons.isEmpty());
        QVERIFY(!fresh.appliedCoupon);
        QVERIFY(!fresh.customer.loaded);
        QVERIFY(fresh.configuration.isEmpty());
        // QCOMPARE allows doubles a tolerance relative to the smaller value, so against 0.0
        // nothing but a zero passes.
        QCOMPARE(fresh.cartHeader.Importe_total, 0.0);
        QVERIFY(!fresh.cartHeader.codigo_entrega.has_value());
        QVERIFY(!fresh.shippingCharges.aplica);
        QVERIFY(!fresh.paymentSettings.activo);
    }

    // The wide records list their columns by hand; a column the schema gains must reach them.
    void wideRecordsMirrorEveryColumnOfTheirTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("recordColumns");
        // The parameter is auto so that one lambda serves all three column lists, whatever their
        // types; it needs just a range whose elements have a Latin-1 name.
        const auto names = [](auto columns) {
            QStringList list;
            for (const auto &column : columns)
                list.append(QString::fromLatin1(column.name));
            return list;
        };
        QTest::newRow("cart line") << "LinVentaTemp" << names(RecordColumns::cartLine());
        QTest::newRow("customer") << "clients" << names(RecordColumns::customer());
        QTest::newRow("quantity-scale discount") << "DescxClixPro" << names(RecordColumns::quantityScaleDiscount());
    }
    void wideRecordsMirrorEveryColumnOfTheirTable()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, recordColumns);
        const Schema::Table *description = Schema::findTable(table);
        // An unknown table name ends the test here, before the pointer is dereferenced below.
        QVERIFY(description);
        QStringList schemaColumns;
        for (const Schema::Column &column : description->columns)
            schemaColumns.append(QString::fromLatin1(column.name));
        // Comparing whole lists checks order and spelling too: a column that is missing, extra,
        // moved or written in another letter case fails.
        QCOMPARE(recordColumns, schemaColumns);
    }

    void signOutEmptiesTheSessionsRecordsOnly()
    {
        // The same coupon is held in both lists and in appliedCoupon, so sign-out has to let go of
        // it in three places.
        auto coupon = std::make_shared<Coupon>();
        data().coupons.append(coupon);
        data().visibleCoupons.append(coupon);
        data().appliedCoupon = coupon;
        data().cartLines.append(CartLine());
        data().cartHeader.total = 12;
        data().historyDocuments.append(HistoryDocument());
        data().receipts.append(Receipt());
        data().customer.loaded = true;
        data().customer.codic_client = QStringLiteral("C1");
        data().articles.append(Article());
        QVERIFY(f().insert(QStringLiteral("configuration"), {{"ID", 1}}));
        // The configuration record is built from a row that was really read, because the last
        // check needs one that is not empty.
        QSqlQuery query(f().db());
        QVERIFY(query.exec(QStringLiteral("SELECT * FROM configuration")) && query.next());
        data().configuration = RowRecord(query.record());

        clearAfterSignOut(data());
        QVERIFY(data().coupons.isEmpty() && data().visibleCoupons.isEmpty() && !data().appliedCoupon);
        QVERIFY(data().cartLines.isEmpty() && data().historyDocuments.isEmpty() && data().receipts.isEmpty());
        QCOMPARE(data().cartHeader.total, 0.0);
        // These values must survive: customer code C1, the one article and the configuration.
        // Replacing the whole state with a fresh DataState would pass the checks above and fail
        // here.
        QCOMPARE(data().customer.codic_client, QStringLiteral("C1"));
        QCOMPARE(data().articles.size(), 1);
        QVERIFY(!data().configuration.isEmpty());
    }

    void theSharedConnectionOpensOnce()
    {
        // The name tells whether a connection was kept or replaced. A call on an open one must
        // leave it as it is, and a call after close() must succeed under another name.
        const QString name = data().dbConn.connectionName();
        QVERIFY(checkDbConn(f().app, data(), QStringLiteral("test")));
        QCOMPARE(data().dbConn.connectionName(), name);
        data().dbConn.close();
        QVERIFY(checkDbConn(f().app, data(), QStringLiteral("test")));
        QVERIFY(!QSqlDatabase::contains(name)); // the closed one was let go
    }

    void withoutTheDatabaseFolderNothingOpens()
    {
        AppState app;
        // SQLite creates a missing file when it opens one, but not a missing folder, so this path
        // cannot be opened.
        app.databasePath = f().m_root.filePath(QStringLiteral("missing/trestal.sqlite"));
        DataState other;
        QVERIFY(!checkDbConn(app, other, QStringLiteral("test")));
        QVERIFY(!QFile::exists(app.databasePath));
    }

    void executeQueryRunsSeveralStatements()
    {
        executeQuery(
            f().app, data(),
            QStringLiteral("INSERT INTO MARCAS (codic) VALUES ('A'); INSERT INTO MARCAS (codic) VALUES ('B')"));
        executeQuery(f().app, data(),
                     QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")); // reported on debug output only
        executeQuery(f().app, data(), QString());
        // Both inserts must have run, and neither the failing statement nor the empty text may
        // have changed the table.
        QCOMPARE(f().scalar(QStringLiteral("SELECT group_concat(codic) FROM MARCAS")).toString(),
                 QStringLiteral("A,B"));
    }

    void articleById_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description"); // "" when no row
        QTest::newRow("plain") << "A1"
                               << "first";
        QTest::newRow("with quotes") << "it's \"x\""
                                     << "quoted";
        QTest::newRow("no such article") << "ZZ"
                                         << "";
        // The code has to be compared as one value. Read as SQL, its condition would hold for
        // every article and a row would come back.
        QTest::newRow("injection attempt") << "' OR '1'='1"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void articleById()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A1"}, {"desc_article", "first"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "it's \"x\""}, {"desc_article", "quoted"}}));
        data().dbConn.close(); // the helper opens the shared connection itself
        const std::optional<RowRecord> row = getArticleById(f().app, data(), code);
        // An empty description stands for "no row", so ZZ, the quoted condition and the empty code
        // must all give an empty optional.
        QCOMPARE(row.has_value(), !description.isEmpty());
        if (row)
            QCOMPARE(row->text(QStringLiteral("DESC_ARTICLE")), description);
    }

    void deletingACartLineById()
    {
        QVERIFY(f().insert(QStringLiteral("LinVentaTemp"), {{"idlinea", 1}}));
        QVERIFY(f().insert(QStringLiteral("LinVentaTemp"), {{"idlinea", "2"}})); // stored as text, compared as a number
        deleteTempLine(f().app, data(), 2);
        deleteTempLine(f().app, data(), 99);
        QCOMPARE(f().scalar(QStringLiteral("SELECT group_concat(idlinea) FROM LinVentaTemp")).toString(),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestDataState)
#include "tst_data_state.moc"
