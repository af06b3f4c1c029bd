/*
 * Prepares a running application with a cart screen for tests and gives them short ways to act on
 * it and read it. The constructor builds the harness, creates the database tables, signs the
 * customer in and marks the data as fresh; articles and lines can be added after that. openCart()
 * must succeed before the helpers that reach into the scene are used, because they dereference
 * cart() unchecked. Lookups report a missing button or row with nullptr, false or an empty list,
 * so the test decides what that means.
 */
#pragma once

// The house of the cart's screen tests: a screen harness whose local store is made as the
// start-up makes it, customer C1 signed in, articles written to `articles` and read back, and
// lines put into the cart by the sales engine's own insertion.

#include "data/bound_query.h"
#include "data/database_file.h"
#include "data/readers_articles.h"
#include "data/readers_documents.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "data/shared_connection.h"
#include "engine/testing/scripted_text_input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "sales/line_insertion.h"
#include "screens/cart/cart_scene.h"
#include "startup/application.h"
#include "ui/flat_button.h"

#include "screen_harness.h"
#include "shown_button.h"

#include <QDir>
#include <QFileInfo>

struct CartFixture
{
    // Owns the application; the accessors below return references into it, which end with the
    // fixture.
    std::unique_ptr<ScreenHarness> harness;

    explicit CartFixture(QSize window = QSize(375, 667), EditionSettings edition = {}, StartupHooks hooks = {})
    {
        // A test that brings no clock gets a fixed one, so results do not depend on the day it is
        // run.
        if (!hooks.now)
            hooks.now = [] { return QDateTime(QDate(2026, 3, 16), QTime(10, 15, 0)); };
        // The edition is moved, but the hooks are passed without a move, because hooks.now is
        // called again below.
        harness = std::make_unique<ScreenHarness>(window, std::move(edition), hooks);
        AppState &app = state();
        QDir().mkpath(QFileInfo(app.databasePath).path());
        {
            // The braces end this connection before the rest of the setup goes on, so it is open
            // only while the tables are made.
            DatabaseFile::ScopedConnection connection(app.databasePath);
            // The base tables come first, since the additions are applied to them.
            SchemaStep::create(connection.database(), Schema::Holidays::Off);
            SchemaAdditions::apply(connection.database(), Schema::Holidays::Off);
        }
        app.user = QStringLiteral("C1");
        data().customer.loaded = true;
        data().customer.codic_client = QStringLiteral("C1");
        data().customerUser = QStringLiteral("C1");
        // The data-update check that follows every showing finds the data fresh.
        harness->engine().preferences().setValue(QStringLiteral("app"), QStringLiteral("lastCheckRemoteDataUpdate"),
                                                 hooks.now().toSecsSinceEpoch());
    }

    Application &application() const { return harness->app().app(); }
    AppState &state() const { return application().state(); }
    DataState &data() const { return application().data(); }
    SalesContext &sales() const { return application().sales(); }

    bool run(const QString &sql, const QVariantList &values = {}) const
    {
        checkDbConn(state(), data(), QStringLiteral("test"));
        return BoundQuery::run(data().dbConn, sql, values, QStringLiteral("test"));
    }

    // An article with its tariff price and stock; `categories` as ";A;B;".
    void addArticle(const QString &code, const QString &description, double price, double stock = 100,
                    const QString &categories = {}) const
    {
        run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias, idcategoria) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {code, description, price, stock, categories});
        // The insert only changes the store; reading the articles again brings the new one into
        // the application's data.
        readArticles(state(), data());
    }

    bool addLine(const LineRequest &request) const { return insertLine(sales(), request); }

    CartScene *cart() const { return dynamic_cast<CartScene *>(harness->scenes().scene(SceneNames::cart)); }

    bool openCart(const QVariantMap &params = {}) const
    {
        const bool opened = harness->open(SceneNames::cart, params);
        // Goes 10 ms past the scene's delayed data check, so the check has already run when the
        // test starts to act.
        harness->advance(CartScene::dataCheckDelayMs + 10);
        return opened && cart();
    }

    // A button of the scene (toolbar) or of a row in sight, by id.
    ButtonObject *button(const QString &id, int row = -1) const
    {
        // A negative row searches the whole scene. A row that is not rendered leaves the group
        // null, and the result is nullptr even if the toolbar has a button with that id.
        const GroupObject *group = nullptr;
        if (row < 0)
            group = &cart()->view();
        else if (TableRow *shown = cart()->lineTable()->renderedRow(row))
            group = shown;
        return group ? findButton(*group, id) : nullptr;
    }
    bool tapButton(const QString &id, int row = -1) const
    {
        ButtonObject *found = button(id, row);
        if (!found)
            return false;
        // Taps the middle of the button in stage coordinates, as a finger would, and does not call
        // its handler directly.
        harness->tap(found->stageBounds().center());
        return true;
    }

    // Taps the flat button with that label anywhere on the stage (the place-order buttons).
    bool tapLabel(const QString &label) const
    {
        FlatButton *found = shownFlatButton(harness->stage().root(), label);
        if (!found)
            return false;
        harness->tap(found->stageBounds().center());
        return true;
    }

    // Every text drawn in a row in sight.
    QStringList rowTexts(int row) const
    {
        // Rows out of sight are not rendered and give an empty list, so an empty result does not
        // prove that the cart has no such line.
        TableRow *shown = cart()->lineTable()->renderedRow(row);
        return shown ? textsOf(*shown) : QStringList();
    }

    // Gives nullptr if the field is not the scripted kind that tests can type into.
    ScriptedTextField *couponField() const { return dynamic_cast<ScriptedTextField *>(cart()->couponField()); }

    QStringList alertMessages() const { return harness->alerts().shownMessages(); }

    int tempRows(const QString &table) const
    {
        checkDbConn(state(), data(), QStringLiteral("test"));
        // The table name is joined into the SQL text because it cannot be bound; pass fixed names
        // only.
        return BoundQuery::lastValue(data().dbConn, QStringLiteral("SELECT COUNT(*) FROM ") + table, {},
                                     QStringLiteral("test"))
            .toInt();
    }

private:
    // Searches depth first in child order and returns the first match, so with two buttons of the
    // same id the earlier one wins.
    static ButtonObject *findButton(const GroupObject &group, const QString &id)
    {
        for (DisplayObject *child : group.children()) {
            // A removed object can still be in its parent's list; without this a test could find a
            // button that is no longer shown.
            if (child->isRemoved())
                continue;
            if (auto *button = qobject_cast<ButtonObject *>(child); button && button->id() == id)
                return button;
            if (auto *inner = qobject_cast<GroupObject *>(child)) {
                if (ButtonObject *found = findButton(*inner, id))
                    return found;
            }
        }
        return nullptr;
    }
    // Collects the texts of nested groups where they occur among the children, so the list follows
    // the order of the display tree and not the position on screen.
    static QStringList textsOf(const GroupObject &group)
    {
        QStringList texts;
        for (DisplayObject *child : group.children()) {
            if (auto *text = qobject_cast<TextObject *>(child))
                texts << text->text();
            if (auto *inner = qobject_cast<GroupObject *>(child))
                texts << textsOf(*inner);
        }
        return texts;
    }
};
