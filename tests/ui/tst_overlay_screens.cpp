// ctest-label: screen
// Pictures of every overlay of the kit, on a phone and a tablet, upright and on its side, for a
// person to look at (the build tree's "screens/" with its index page, and $PELLAMO_SCREENSHOTS
// when set).
#include "engine/testing/scripted_text_input.h"
#include "modules/scene_names.h"
#include "ui/activity_indicator.h"

#include "screen_pictures.h"

#include "selection_test_support.h"

using namespace UiTestSupport;

// Each data row gives one window, and one fixture then carries every overlay in turn: open, save
// the picture, dismiss, settle. The checks only ask that an overlay opened and its picture was
// saved. Whether it looks right is left to the person who views the pictures.
class TestOverlayScreens : public QObject
{
    Q_OBJECT

private:
    // Fills the state and the database tables that the overlays read, so it has to run before the
    // first one opens. It returns void because QVERIFY leaves the enclosing function with a plain
    // return.
    static void fillSamples(SelectionFixture &fixture)
    {
        AppState &app = fixture.app();
        DataState &data = fixture.data();
        auto &store = fixture.store;
        app.catalogueViews = {{1, "List"}, {2, "Image grid"}, {3, "Replenishment"}};
        CartLine line;
        line.num_producto = "ART1";
        // A single line, so the cart line menu below is opened with rowIndex 0: the index counts
        // from zero.
        data.cartLines = {line};
        DeliveryAddress street;
        street.id = "DirEntrega";
        street.nom_entrega = "Bar Central";
        street.dom_entrega = "Carrer Major 12, Vic";
        DeliveryAddress fiscal;
        fiscal.id = "fiscal";
        fiscal.dom_entrega = "Avinguda del Port 3, Girona";
        data.deliveryAddresses = {street, fiscal};
        QVERIFY(store.insert(
            "articles",
            {{"codic_article", "ART1"}, {"desc_article", "Aceite de oliva virgen extra 5 l"}, {"unidadmedida", "ud"}}));
        QVERIFY(store.insert(
            "tarixprodu", {{"codic_article", "ART1"}, {"preu", 24.5}, {"cant_minima", 0}, {"unidadmedida", "caja"}}));
        // The same article and unit as the tier above, now with a minimum of 10 and an end date.
        // The price list thus has two tiers to draw, one of them with a date.
        QVERIFY(store.insert("tarixprodu",
                             {{"codic_article", "ART1"},
                              {"preu", 22.9},
                              {"cant_minima", 10},
                              {"unidadmedida", "caja"},
                              {"FECHAFINAL", "20301231"}}));
        // The inserts that follow name this column, so it has to be added before them.
        QVERIFY(store.run("ALTER TABLE unidadmedida_producto ADD COLUMN bloquearventa bit"));
        QVERIFY(store.insert("unidadmedida_producto",
                             {{"codic_article", "ART1"},
                              {"descripcion", "caja"},
                              {"unidadmedida", "CJ"},
                              {"cantidad", 6},
                              {"bloquearventa", 0}}));
        QVERIFY(store.insert("unidadmedida_producto",
                             {{"codic_article", "ART1"},
                              {"descripcion", "ud"},
                              {"unidadmedida", "UD"},
                              {"cantidad", 1},
                              {"bloquearventa", 0}}));
        // Each promotion starts and ends on the day of the run, so it is current whenever the
        // pictures are made. Fixed dates would one day lie in the past.
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        // CODIGO ties each heading row to its line. The quantity in the text is the counter plus
        // 2: P1 says 3 boxes, P2 says 4 and P3 says 5.
        for (int promotion = 1; promotion <= 3; ++promotion) {
            const QString code = QStringLiteral("P%1").arg(promotion);
            QVERIFY(store.insert("CAPPROMOCIONES",
                                 {{"CODIGO", code},
                                  {"DESCRIPCION", "Promo"},
                                  {"FECHA_INICIO", today},
                                  {"FECHA_FINAL", today},
                                  {"BLOQUEADA", 0}}));
            QVERIFY(store.insert("LINPROMOCIONES",
                                 {{"CODIGO", code},
                                  {"CODIGO_LINEA", 1},
                                  {"TIPO_LINEA", "O"},
                                  {"TIPO_PRODUCTO", "P"},
                                  {"CODIC_ARTICLE", "ART1"},
                                  {"desc_ampliada", QStringLiteral("Buy %1 boxes, get one free").arg(promotion + 2)}}));
        }
    }

private slots:
    // QtTest pairs this with everyOverlay by its name and runs that test once per row. The
    // landscape rows are the portrait sizes with width and height swapped.
    void everyOverlay_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("phone");
        QTest::newRow("phone-portrait") << QSize(375, 667) << true;
        QTest::newRow("phone-landscape") << QSize(667, 375) << true;
        QTest::newRow("tablet-portrait") << QSize(768, 1024) << false;
        QTest::newRow("tablet-landscape") << QSize(1024, 768) << false;
    }
    void everyOverlay()
    {
        QFETCH(QSize, window);
        QFETCH(bool, phone);

        SelectionFixture fixture(window);
        // The device kind and bar height are set before anything opens, as an overlay is laid out
        // from them when it is shown.
        fixture.app().isPhone = phone;
        fixture.app().barHeight = phone ? 42 : 30;
        fillSamples(fixture);
        // Positions below are taken from this area, so they follow the window: with no side inset,
        // safe.width() - 80 is 295 on the upright phone and 944 on the tablet on its side.
        const QRectF safe = fixture.engine->stage().safeArea();

        // One map per opening. "tipo" picks the kind and the other keys belong to that kind: the
        // price list reads "filtro1" where the promotions read "filtro". In "valores", @@ parts
        // the records, a semicolon the fields, and # a name from its value, so the last entry
        // holds two records of three fields.
        const QList<QVariantMap> kinds{
            {{"tipo", "1"}},
            {{"tipo", "filtrescataleg"}, {"x", safe.width() - 80}},
            {{"tipo", "opcionslinia"}, {"rowIndex", 0}, {"y", 60}},
            {{"tipo", "optionsficha"}},
            {{"tipo", "optionsuser"}},
            {{"tipo", "dates"}},
            {{"tipo", "opcionsrec"}, {"y", 40}},
            {{"tipo", "opcionsdoc+"}, {"y", 80}},
            {{"tipo", "5"}},
            {{"tipo", "infopreus"}, {"filtro1", "ART1"}},
            {{"tipo", "promos"}, {"filtro", "ART1"}},
            {{"tipo", "selectUM"},
             {"article", "ART1"},
             {"posX", safe.left() + 40},
             {"posY", safe.top() + 120},
             {"curUMDesc", "Caja"}},
            {{"tipo", "query"}, {"valores", "Article#ART1;Stock#42;Store#Vic@@Article#ART2;Stock#0;Store#Olot"}},
        };
        for (const QVariantMap &params : kinds) {
            fixture.open(params);
            QVERIFY(fixture.overlay());
            // The kind goes into the picture's name, such as popup-dates, so two entries of the
            // same kind would share one name.
            QVERIFY(ScreenPictures::saveScreen(fixture.engine->stage(),
                                               QStringLiteral("popup-%1").arg(params.value("tipo").toString())));
            // The fixture is shared by the whole loop, so each overlay has to be closed, and its
            // closing finished, before the next one opens.
            fixture.touchBackdrop();
            fixture.settle();
        }

        for (const QString &tipo : {QStringLiteral("short"), QStringLiteral("long")}) {
            TextEntryParams text{tipo, "Enter a promotional code", "SUMMER24", std::nullopt};
            fixture.scenes().showOverlay(SceneNames::textEntry, {SceneEffect::ZoomInOutFade, 250, text.toParams()});
            // The effect lasts 250, and the clock is moved on by the same amount, so the picture
            // shows the finished popup and not a half-zoomed, half-faded one. Change both numbers
            // together.
            fixture.engine->advance(250);
            QVERIFY(ScreenPictures::saveScreen(fixture.engine->stage(), QStringLiteral("popupText-%1").arg(tipo)));
            fixture.pressBack();
            fixture.settle();
        }

        // The busy scene works through a reference to the indicator, so the indicator is declared
        // first and destroyed last.
        ActivityIndicator indicator(*fixture.engine, fixture.app());
        SceneBusyIndicator busy(indicator);
        busy.show();
        QVERIFY(ScreenPictures::saveScreen(fixture.engine->stage(), QStringLiteral("busy")));
        indicator.setBusyIndicator(false);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestOverlayScreens)
#include "tst_overlay_screens.moc"
