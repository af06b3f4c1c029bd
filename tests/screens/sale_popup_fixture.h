/*
 * Prepares the application and its tables so a test can open the sale popup, press its keys and
 * check what comes back. Construction registers the parent scene, creates the database, fills in
 * the customer and opens the parent, in that order. A test then inserts the rows it needs, calls
 * openPopup() and uses the tap helpers, which aim at rectangles the live quantity pad reports.
 * Results collect in the parent scene, while alerts are read from the harness.
 */
#pragma once

// The sale popup on a real local store: the screen harness, the schema a first launch builds,
// customer C1 signed in (tariff T1), and a parent scene beneath the popup that records what the
// popup hands back. Rows go in with bound values.

#include "../data/schema_test_support.h"
#include "app/value_conversions.h"
#include "data/shared_connection.h"
#include "modules/scene_params/sale_params.h"
#include "sales/line_insertion.h"
#include "screens/cart/sale_popup.h"
#include "startup/application.h"

#include "screen_harness.h"

#include <QSqlError>
#include <QSqlQuery>

// The scene the popup opens over: it notes every result it receives.
class SaleParentScene
    : public StubScene
    , public SaleReceiver
{
public:
    // An empty optional is appended like a filled one, so the size counts the calls, and "called
    // without a result" differs from "never called".
    QList<std::optional<SaleResult>> results;
    void takeSaleResult(const std::optional<SaleResult> &result) override { results.append(result); }
};

inline const QString saleParentName = QStringLiteral("saleTestParent");

class SalePopupFixture
{
public:
    // The body relies on the harness being fully built, since the scene manager, directories and
    // application state all come from it.
    explicit SalePopupFixture(QSize window = QSize(375, 667))
        : harness(window)
    {
        // Must come before the open() at the end of the constructor, which looks the scene up by
        // this name.
        harness.scenes().registerScene<SaleParentScene>(saleParentName);
        m_db = SchemaTestSupport::newLocalDatabase(harness.engine().directories());
        // The sign-in is written straight into memory: the user and customer fields are set here
        // without going through a sign-in screen.
        state().user = QStringLiteral("C1");
        data().customer.loaded = true;
        data().customer.codic_client = QStringLiteral("C1");
        data().customer.codic_tarifa = QStringLiteral("T1");
        // A constant, so advancing the harness clock does not move it: sales code that asks this
        // clock always gets 16 March 2026, 10:00.
        sales().clock = [] { return QDateTime(QDate(2026, 3, 16), QTime(10, 0)); };
        checkDbConn(state(), data(), QStringLiteral("test"));
        harness.open(saleParentName);
    }

    ScreenHarness harness;

    // These accessors are const yet return mutable references, so a test can change the live
    // application through a const fixture.
    AppState &state() const { return harness.app().app().state(); }
    DataState &data() const { return harness.app().app().data(); }
    SalesContext &sales() const { return harness.app().app().sales(); }
    QSqlDatabase &db() const { return m_db->database(); }

    // Table and column names are pasted into the SQL text and only the values are bound, so names
    // must be plain identifiers. For codigo and descripcion the statement ends "(codigo,
    // descripcion) VALUES (?, ?)".
    void insertRow(const QString &table, const QVariantMap &columns) const
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        QSqlQuery query(db());
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        // On failure QVERIFY2 marks the test failed and returns from this function only; the
        // calling test carries on without the row.
        QVERIFY2(query.prepare(sql), qPrintable(sql));
        // QVariantMap gives keys() and values() in the same key order, which is what pairs each
        // value with its column.
        for (const QVariant &value : columns.values())
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    void addArticle(const QString &code, double price, const QVariantMap &extra = {}) const
    {
        // One price fills both preunet and tarifa1; a test that needs them to differ passes one of
        // them in extra.
        QVariantMap columns{{QStringLiteral("codic_article"), code},
                            {QStringLiteral("desc_article"), QStringLiteral("Article ") + code},
                            {QStringLiteral("preunet"), price},
                            {QStringLiteral("tarifa1"), price},
                            {QStringLiteral("unidadmedida"), QStringLiteral("UD")},
                            {QStringLiteral("existencias"), 100}};
        // insert() replaces an existing key, so extra overrides the defaults: existencias 0 gives
        // an article without stock instead of 100. Keys are case-sensitive and must match the
        // spelling above to replace it.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            columns.insert(it.key(), it.value());
        insertRow(QStringLiteral("articles"), columns);
    }

    void addUnit(const QString &code, const QString &description) const
    {
        insertRow(QStringLiteral("unidadmedida"),
                  {{QStringLiteral("codigo"), code}, {QStringLiteral("descripcion"), description}});
    }

    void addSaleableUnit(const QString &article, const QString &unit, const QString &description, double content) const
    {
        insertRow(QStringLiteral("unidadmedida_producto"),
                  {{QStringLiteral("codic_article"), article},
                   {QStringLiteral("unidadmedida"), unit},
                   {QStringLiteral("descripcion"), description},
                   {QStringLiteral("cantidad"), content}});
    }

    void addVariantValue(const QString &group, const QString &code, const QString &description, int type,
                         int order) const
    {
        insertRow(QStringLiteral("VARIANTES"),
                  {{QStringLiteral("CODIGO"), code},
                   {QStringLiteral("DESCRIPCION"), description},
                   {QStringLiteral("GRUPO_VARIANTE"), group},
                   {QStringLiteral("TIPO"), type},
                   {QStringLiteral("ORDEN"), order}});
    }

    // A product row of a one-dimension article (group "TALLA").
    void addSizeRow(const QString &article, const QString &size, const QString &description, double stock) const
    {
        insertRow(QStringLiteral("VARIANTES_PRODUCTO"),
                  {{QStringLiteral("CODIGO"), article},
                   {QStringLiteral("VARIANTE1"), size},
                   {QStringLiteral("Codigo_GrupoVariante1"), QStringLiteral("TALLA")},
                   {QStringLiteral("Descripcion2"), description},
                   {QStringLiteral("STOCK"), stock}});
    }

    // An article sold by size: S, M, L, each with its product row.
    void addSizedArticle(const QString &article, double price, const QVariantMap &extra = {}) const
    {
        // Names the same group, "TALLA", that the variant values and product rows below carry.
        QVariantMap columns{{QStringLiteral("variante1"), QStringLiteral("TALLA")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            columns.insert(it.key(), it.value());
        addArticle(article, price, columns);
        int order = 0;
        for (const QString &size : {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}) {
            // The order is incremented before use, so S, M and L get 1, 2 and 3. "Size S" here and
            // "Talla S" in the product row let a test tell which table a shown text came from.
            addVariantValue(QStringLiteral("TALLA"), size, QStringLiteral("Size ") + size, 1, ++order);
            addSizeRow(article, size, QStringLiteral("Talla ") + size, 50);
        }
    }

    // Puts a line in the cart through insertLine() directly, without the popup, for tests that
    // start with something already there.
    bool addCartLine(const QString &article, double quantity, const QString &unit) const
    {
        LineRequest request;
        request.num_producto = article;
        request.Cantidad = quantity;
        request.unidadmedida = unit;
        return insertLine(sales(), request);
    }

    bool openPopup(const SaleParams &params) const
    {
        return harness.openOverlay(SceneNames::salePopup, params.toParams());
    }
    // Null when no overlay is open or the open one is another type, so it also serves to check
    // that the popup has closed.
    SalePopup *popup() const { return dynamic_cast<SalePopup *>(harness.scenes().overlay()); }
    const QuantityPad *pad() const { return popup() ? popup()->quantityPad() : nullptr; }
    SaleParentScene *parent() const { return dynamic_cast<SaleParentScene *>(harness.scenes().scene(saleParentName)); }

    // Needs an open popup, as pad() is null otherwise. Indices 0 to 8 are the digits 1 to 9, 9 is
    // zero and 10 clears, so typing 7 taps index 6.
    void tapKey(int index) const { harness.tap(pad()->keyRect(index).center()); }
    // Types a digit 0-9 on the keypad.
    void typeDigit(int digit) const { tapKey(digit == 0 ? 9 : digit - 1); }
    void tapClear() const { tapKey(10); }
    void tapPlus() const { harness.tap(pad()->plusRect().center()); }
    void tapMinus() const { harness.tap(pad()->minusRect().center()); }
    void tapAdd() const
    {
        // tap() advances the clock by just 1 ms; settle() then runs any scene change to its end,
        // so results and popup() can be checked straight afterwards.
        harness.tap(pad()->addRect().center());
        harness.settle();
    }

    QStringList alertMessages() const { return harness.alerts().shownMessages(); }

private:
    // Declared after the harness and so destroyed before it: the connection is released while the
    // application and its directories still exist.
    std::unique_ptr<DatabaseFile::ScopedConnection> m_db;
};
