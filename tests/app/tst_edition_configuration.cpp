/*
 * Checks what loadEditionConfiguration writes into an AppState: the settings, the catalogue views,
 * the values saved for agreed-products customers and the hooks. Tests either take the default
 * edition or pass an EditionSettings with a few switches changed, then read the state or call its
 * hooks. The preferences belong to one TestRoot shared by the whole class, while each test
 * function starts from a fresh AppState. A load replaces what an earlier one left in the state,
 * and some tests load twice to show it.
 */
#include "app/edition_configuration.h"
#include "engine/platform/preferences.h"
#include "test_root.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Captions in a pretend language, so a test sees which key each view used.
QString caption(const QString &key)
{
    // Wrapping the key in angle brackets makes a view that took its caption elsewhere, or used the
    // wrong key, fail the comparison.
    return QStringLiteral("<") + key + QStringLiteral(">");
}

} // namespace

class TestEditionConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and each data row; a failure here skips that
    // test's body, so no test runs without its temporary root.
    void init() { QVERIFY(m_root.isValid()); }

    void loadingDerivesWhatFollowsFromTheSettings()
    {
        AppState state;
        state.settings.tipoCatalogo = 3; // anything set before the load is replaced
        loadEditionConfiguration(state, m_root.preferences(), caption);

        QCOMPARE(state.settings.tipoCatalogo, 2);
        // visualizarObservaciones is on in this edition, so the delivery overlay shows.
        QVERIFY(state.settings.mostrarInfoPedidoEntrega);
        const QList<CatalogueView> expected{{1, QStringLiteral("<nav_catalog_type_list>")},
                                            {2, QStringLiteral("<nav_catalog_type_image>")},
                                            {3, QStringLiteral("<nav_catalog_type_replenishment>")}};
        QCOMPARE(state.catalogueViews, expected);

        QJsonParseError error{};
        // The extra fields are kept as JSON text, so they are parsed here: the text must be a
        // valid object with a "fields" array, even when there are no fields to list.
        const QJsonDocument form = QJsonDocument::fromJson(state.settings.regExtraFields.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(form.object().value(QStringLiteral("fields")).isArray());
        QVERIFY(form.object().value(QStringLiteral("fields")).toArray().isEmpty());

        QCOMPARE(state.settings.supportedClientLanguages, QStringList{QString()});
        // A new Preferences object over the same directories reads the client code back, which
        // shows that the load stored it where other instances find it and not just in the object
        // it was given.
        QCOMPARE(Preferences(m_root.directories()).value(QStringLiteral("app"), QStringLiteral("client")).toString(),
                 state.settings.codicClient);
        // This edition changes nothing for agreed-products customers, so nothing is saved.
        QVERIFY(!state.savedEditionValues.ocultarAccesoCatalogoEntero);
        QVERIFY(!state.savedEditionValues.colorHabituales);
    }

    void deliveryInformationStaysOffWithoutDeliveryFields()
    {
        EditionSettings edition;
        // With this switch off and the others at their defaults, nothing asks for delivery
        // information.
        edition.visualizarObservaciones = false;
        AppState state;
        loadEditionConfiguration(state, m_root.preferences(), caption, edition);
        QVERIFY(!state.settings.mostrarInfoPedidoEntrega);

        // Either switch is enough: visualizarObservaciones is still off here, yet the overlay
        // comes on. Reusing the state also shows that the second load works the flag out afresh.
        edition.visualizarDirEntrega = true;
        loadEditionConfiguration(state, m_root.preferences(), caption, edition);
        QVERIFY(state.settings.mostrarInfoPedidoEntrega);
    }

    void viewsFollowTheSwitchesWhenRebuilt()
    {
        AppState state;
        loadEditionConfiguration(state, m_root.preferences(), caption);

        // The switch is changed in the loaded state, so the views have to be rebuilt with
        // updateCatalogueViews; another load would put the edition's own settings back.
        state.settings.productListVisible = false;
        updateCatalogueViews(state, caption);
        QCOMPARE(state.catalogueViews.size(), 2);
        // The remaining views keep their numbers 2 and 3 and are not renumbered from 1, so a view
        // must be found by tipoCatalogo and not by its index.
        QCOMPARE(state.catalogueViews[0].tipoCatalogo, 2);
        QCOMPARE(state.catalogueViews[1].tipoCatalogo, 3);

        state.settings.imagesCatalogueVisible = false;
        // A different caption function shows that the rebuild asks for captions again instead of
        // keeping the earlier ones.
        updateCatalogueViews(state, [](const QString &) { return QStringLiteral("Reposición"); });
        QCOMPARE(state.catalogueViews, (QList<CatalogueView>{{3, QStringLiteral("Reposición")}}));
    }

    void agreedProductsRulesSaveTheEditionValues()
    {
        EditionSettings edition;
        edition.catalogoHabitualesSiConcertados = true;
        edition.colorHabitualesSiConcertados = true;
        edition.filtrarSiemprePorHabituales = true;
        AppState state;
        loadEditionConfiguration(state, m_root.preferences(), caption, edition);

        // The saved values are optionals, so a saved false differs from nothing saved. Comparing
        // with a filled optional checks both the presence and the value.
        QCOMPARE(state.savedEditionValues.ocultarAccesoCatalogoEntero, std::optional<bool>(false));
        QCOMPARE(state.savedEditionValues.filtrarSiemprePorHabituales, std::optional<bool>(true));
        QCOMPARE(state.savedEditionValues.colorHabituales, std::optional<Colour>(Colour::fromRgb255(237, 145, 33)));

        // A later load of an edition without the rules drops the saved values.
        loadEditionConfiguration(state, m_root.preferences(), caption);
        QVERIFY(!state.savedEditionValues.filtrarSiemprePorHabituales);
    }

    void productHookRefusesCustomersWithPendingReceipts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("proceeds");
        QTest::newRow("status 2: pending receipts") << "2" << false;
        QTest::newRow("status 1") << "1" << true;
        QTest::newRow("no status") << "" << true;
        // The status is compared as exact text, neither trimmed nor read as a number: " 2" and
        // "20" both let the product through.
        QTest::newRow("status 2 with blanks is another status") << " 2" << true;
        QTest::newRow("status 20") << "20" << true;
    }
    void productHookRefusesCustomersWithPendingReceipts()
    {
        QFETCH(QString, status);
        QFETCH(bool, proceeds);

        AppState state;
        loadEditionConfiguration(state, m_root.preferences(), caption);
        QList<EditionAlert> shown;
        // The hook reports through the callback in its context, so the test collects the alerts in
        // a list instead of showing anything. The list is captured by reference and has to outlive
        // the call.
        const ProductHookContext context{status, [&shown](const EditionAlert &alert) { shown.append(alert); }};
        QCOMPARE(state.hooks.preSaveProd(context), proceeds);
        if (proceeds) {
            QVERIFY(shown.isEmpty());
        } else {
            const EditionAlert expected{QStringLiteral("common_status"), QStringLiteral("error_pending_receipts"),
                                        QStringLiteral("action_accept")};
            // Comparing the whole list also proves that a refusal raises exactly one alert.
            QCOMPARE(shown, QList<EditionAlert>{expected});
        }
    }

    void otherHooksLetThingsGoOn()
    {
        AppState state;
        loadEditionConfiguration(state, m_root.preferences(), caption);
        // The document hook returns a verdict like the product hook does, and true means that
        // saving may go on.
        QVERIFY(state.hooks.preSaveDoc());
        // A caller without an alert service still gets the refusal.
        QVERIFY(!state.hooks.preSaveProd(ProductHookContext{QStringLiteral("2"), {}}));
        for (const auto &hook :
             {state.hooks.copyInitialFiles, state.hooks.canvisDB, state.hooks.postRebreDB, state.hooks.postSaveDoc}) {
            // Checks that a hook is set before calling it, so that callers can run these four
            // without a test of their own.
            QVERIFY(hook);
            hook();
        }
    }

private:
    TestRoot m_root;
};

QTEST_GUILESS_MAIN(TestEditionConfiguration)
#include "tst_edition_configuration.moc"
