/*
 * Drives the promotion selector from stored rows to the cart lines it leaves. Promotions, their
 * lines and group members go straight into the local store with bound inserts. A test then opens
 * the selector on one line and taps it at the rectangles the scene itself reports. Results come
 * back as compact texts from the working table, the shared cart lines, the drawn texts and the
 * alerts. Rows a test relies on belong in the store before the selector opens, and the tapping
 * helpers need it open.
 */
#pragma once

// The house of the promotions scene's tests: the cart's fixture (a signed-in customer on a real
// local store) with promotion headers and lines written as the back office's packages leave
// them, the scene's working rows and the cart read back.

#include "screens/coupons/promo_selector_scene.h"
#include "screens/coupons/thumbnail_refresh.h"

#include "cart_fixture.h"

struct PromoFixture : CartFixture
{
    explicit PromoFixture(QSize window = QSize(375, 667), StartupHooks hooks = {})
        : CartFixture(window, {}, std::move(hooks))
    {
        harness->standInFor({SceneNames::home, SceneNames::cart, SceneNames::productSheet});
    }

    // A promotion in force from `from` to `until` (local dates).
    void addPromotion(const QString &code, const QString &description, QDate from, QDate until) const
    {
        // Dates are stored as eight-digit text, so 16 March 2026 becomes "20260316" and text order
        // is date order.
        run(QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO, DESCRIPCION, FECHA_INICIO, FECHA_FINAL, BLOQUEADA) "
                           "VALUES (?, ?, ?, ?, 0)"),
            {code, description, from.toString(QStringLiteral("yyyyMMdd")), until.toString(QStringLiteral("yyyyMMdd"))});
    }

    struct Row
    {
        QString type = QStringLiteral("O"); // TIPO_LINEA
        QString product = QStringLiteral("P");
        QString article;
        double quantity = 0;
        bool fixed = false;
        int multiple = 0;
        // Left unset, it is bound as NULL, which is distinct from a price of 0.
        QVariant price;
    };
    // `line` is the number to hand to open() later; together with `code` it picks the row.
    void addRow(const QString &code, int line, const Row &row) const
    {
        run(QStringLiteral("INSERT INTO LINPROMOCIONES (CODIGO, CODIGO_LINEA, TIPO_LINEA, TIPO_PRODUCTO, "
                           "CODIC_ARTICLE, CANTIDAD, FIJO, MULTIPLO, preu, desc_ampliada) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, line, row.type, row.product, row.article, row.quantity, row.fixed ? 1 : 0, row.multiple, row.price,
             QStringLiteral("Buy ten, get a gift")});
    }
    void addGroupMember(const QString &group, const QString &article, const QVariant &price = {}) const
    {
        run(QStringLiteral("INSERT INTO LINPROMOCIONESPRODUCTO (CODIGO, CODIC_ARTICLE, preu) VALUES (?, ?, ?)"),
            {group, article, price});
    }

    // Null until the selector exists; press() and tapBar() use the result unchecked, so call
    // open() first.
    PromoSelectorScene *scene() const
    {
        return dynamic_cast<PromoSelectorScene *>(harness->scenes().scene(SceneNames::promotionSelector));
    }
    // Enters the promotion line from `from` (a stand-in), at the products step.
    bool open(const QString &code, int line, const QString &from = SceneNames::cart) const
    {
        harness->open(from);
        harness->open(SceneNames::promotionSelector,
                      {{QStringLiteral("valor"), code},
                       {QStringLiteral("valor_lin"), line},
                       {QStringLiteral("tipoSeleccion"), 0}});
        return scene() != nullptr;
    }
    void press(int candidate, bool plus, int times = 1) const
    {
        // Row and rectangle are looked up again for each tap, so a table that moves its rows
        // between taps is still hit in the right place.
        for (int at = 0; at < times; ++at) {
            const int row = scene()->rowOfCandidate(candidate);
            harness->tap((plus ? scene()->plusRect(row) : scene()->minusRect(row)).center());
        }
    }
    void tapBar() const
    {
        harness->tap(scene()->progressRect().center());
        harness->settle();
    }

    // The working rows as "article:type:fixed:quantity", in table order.
    QStringList workingRows() const
    {
        checkDbConn(state(), data(), QStringLiteral("test"));
        // In SQLite, joining with NULL gives NULL, so one NULL column loses the whole row's text,
        // not just its part.
        return BoundQuery::texts(data().dbConn,
                                 QStringLiteral("SELECT codic_article || ':' || TIPO_LINEA || ':' || fijo || ':' || "
                                                "cantidad FROM LINPROMOCIONESTEMP ORDER BY rowid"),
                                 {}, QStringLiteral("test"));
    }
    // The cart as "article:line type:promotion/line:quantity:amount", in line order.
    QStringList cartLines() const
    {
        QStringList lines;
        // Quantities drop trailing zeros while amounts keep two decimals: 10 units for 12.5 end in
        // ":10:12.50".
        for (const CartLine &line : data().cartLines)
            lines << QStringLiteral("%1:%2:%3/%4:%5:%6")
                         .arg(line.num_producto, line.linea_promocion, line.codigo_promocion, line.codigo_linpromocion,
                              QString::number(line.Cantidad), QString::number(line.Importe, 'f', 2));
        return lines;
    }
    QString barLabel() const
    {
        for (const QString &text : harness->texts()) {
            if (text.contains(QStringLiteral(" productos seleccionados")))
                return text;
        }
        // An empty text means no drawn text held the phrase.
        return {};
    }
    QStringList alertTexts() const
    {
        QStringList texts;
        for (const Alert &alert : harness->alerts().shown())
            texts << alert.title + QStringLiteral(" | ") + alert.message;
        return texts;
    }
};
