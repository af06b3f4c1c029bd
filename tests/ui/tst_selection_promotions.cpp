#include "engine/testing/scripted_alerts.h"
#include "modules/scene_names.h"
#include "ui/text_shortening.h"

#include "selection_test_support.h"

#include <QDateTime>

#include <ctime>

using namespace UiTestSupport;
using ReaderTestSupport::null;

namespace {

// The promotion selector, as far as the overlay sees it: it records what it was entered with.
class PromotionSelectorStandIn : public RecordingParent
{
public:
    // Kept as a copy of the event's params, so a test can still read it after create has returned.
    QVariantMap entered;

protected:
    void create(const SceneEvent &event) override
    {
        RecordingParent::create(event);
        entered = event.params;
    }
};

// Gives the local date as eight digits, which sort as text in date order. An offset of -1 on 1
// March 2024 gives 20240229. It follows the TZ value set in initTestCase.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

class TestSelectionPromotions : public QObject
{
    Q_OBJECT

private:
    // Built anew before every test function and data row, so the rows can all reuse the code P1
    // without meeting each other's promotions.
    std::unique_ptr<SelectionFixture> fixture;

    void addPromotion(const QString &code, int from, int to, const QVariant &blocked, const QString &kind,
                      const QString &lineArticle, const QString &shown, const QString &lineType = QStringLiteral("O"))
    {
        auto &store = fixture->store;
        QVERIFY(store.insert("CAPPROMOCIONES",
                             {{"CODIGO", code},
                              {"DESCRIPCION", "Promo " + code},
                              {"FECHA_INICIO", day(from)},
                              {"FECHA_FINAL", day(to)},
                              {"BLOQUEADA", blocked}}));
        QVERIFY(store.insert("LINPROMOCIONES",
                             {{"CODIGO", code},
                              {"CODIGO_LINEA", 1},
                              {"TIPO_LINEA", lineType},
                              {"TIPO_PRODUCTO", kind},
                              {"CODIC_ARTICLE", lineArticle},
                              {"descripcio", "line"},
                              {"desc_ampliada", shown},
                              {"FIJO", 0}}));
    }
    // Checks that an overlay came up, since the tests go on to read its rows and layout. It must
    // come up even when no promotion qualifies.
    void openFor(const QString &article)
    {
        fixture->open({{"tipo", "promos"}, {"filtro", article}});
        QVERIFY(fixture->overlay());
    }

private slots:
    void initTestCase()
    {
        // Live where the local day is not the UTC day right now, so a rule that took "today"
        // in UTC would miss the promotions of the customer's today.
        const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
        // POSIX zone strings have the sign reversed: LOC-14 is 14 hours ahead of UTC and LOC+12 is
        // 12 hours behind. At 10:00 UTC the first gives 00:00 of the next day; at 09:00 UTC the
        // second gives 21:00 of the day before. Either way the two dates differ.
        qputenv("TZ", utcHour >= 10 ? "LOC-14" : "LOC+12");
        // Makes the C library read the changed TZ; without it the process could stay in the zone
        // it started with.
        tzset();
        // If the zone did not take effect, this fails, and Qt Test then skips the test functions
        // instead of passing them on a day that proves nothing.
        QVERIFY(QDate::currentDate() != QDateTime::currentDateTimeUtc().date());
    }
    void init()
    {
        fixture = std::make_unique<SelectionFixture>();
        fixture->scenes().registerScene<PromotionSelectorStandIn>(SceneNames::promotionSelector);
        // An apostrophe ends a string literal in SQL, so this code also exercises the lookups with
        // a value that needs binding or escaping.
        QVERIFY(fixture->store.insert("articles",
                                      {{"codic_article", "C'3"}, {"desc_article", "Olive oil"}, {"existencias", 4}}));
        // The stock of 2 is the limit that the fixed quantities 2.0 and 3.0 are measured against.
        QVERIFY(
            fixture->store.insert("articles", {{"codic_article", "FIX"}, {"desc_article", "Jar"}, {"existencias", 2}}));
    }
    void cleanup() { fixture.reset(); }

    void showsOnlyPromotionsInForceToday_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QVariant>("blocked");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lineType");
        QTest::addColumn<double>("fixedQuantity"); // of FIX (stock 2); 0 for no fixed line
        QTest::addColumn<bool>("blockWithoutStock");
        QTest::addColumn<bool>("shown");

        // Both ends of the period count: from 0 to 0 is a promotion of a single day, and that day
        // is today.
        QTest::newRow("starts and ends on the local today") << 0 << 0 << QVariant(0) << "P"
                                                            << "O" << 0.0 << false << true;
        QTest::newRow("began yesterday, ends tomorrow") << -1 << 1 << QVariant(0) << "P"
                                                        << "O" << 0.0 << false << true;
        QTest::newRow("starts tomorrow") << 1 << 5 << QVariant(0) << "P"
                                         << "O" << 0.0 << false << false;
        QTest::newRow("ended yesterday") << -5 << -1 << QVariant(0) << "P"
                                         << "O" << 0.0 << false << false;
        QTest::newRow("blocked") << -1 << 1 << QVariant(1) << "P"
                                 << "O" << 0.0 << false << false;
        // In SQL a comparison with NULL is never true, so a plain test for 0 would drop this
        // promotion.
        QTest::newRow("no blocked value counts as open") << -1 << 1 << null() << "P"
                                                         << "O" << 0.0 << false << true;
        // Here the line names the group GRP'1 instead of the article, and C'3 is found through the
        // group's rows in LINPROMOCIONESPRODUCTO.
        QTest::newRow("through a product group holding the article") << -1 << 1 << QVariant(0) << "G"
                                                                     << "O" << 0.0 << false << true;
        // Dates, article and blocked flag all match here; the line type R alone keeps the row out.
        QTest::newRow("not a products line") << -1 << 1 << QVariant(0) << "P"
                                             << "R" << 0.0 << false << false;
        // Needs 3 of FIX with 2 in stock. The shortage hides the promotion only together with the
        // setting, as the next row shows with the same quantity.
        QTest::newRow("fixed line short of stock, sales without stock blocked") << -1 << 1 << QVariant(0) << "P"
                                                                                << "O" << 3.0 << true << false;
        QTest::newRow("fixed line short of stock, sales without stock allowed") << -1 << 1 << QVariant(0) << "P"
                                                                                << "O" << 3.0 << false << true;
        // A need of 2 against a stock of 2 is enough, so the comparison must let equality through.
        QTest::newRow("fixed line in stock") << -1 << 1 << QVariant(0) << "P"
                                             << "O" << 2.0 << true << true;
    }
    void showsOnlyPromotionsInForceToday()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QVariant, blocked);
        QFETCH(QString, kind);
        QFETCH(QString, lineType);
        QFETCH(double, fixedQuantity);
        QFETCH(bool, blockWithoutStock);
        QFETCH(bool, shown);

        auto &store = fixture->store;
        // Set before openFor, so that the overlay is built with the setting already in force.
        fixture->app().settings.bloquearVentaSinStock = blockWithoutStock;
        const QString lineArticle = kind == "G" ? QStringLiteral("GRP'1") : QStringLiteral("C'3");
        addPromotion("P1", from, to, blocked, kind, lineArticle, "Two for one", lineType);
        // The group rows go in for every data row, but a line of kind P names C'3 itself and does
        // not depend on them.
        QVERIFY(store.insert("LINPROMOCIONESPRODUCTO", {{"CODIGO", "GRP'1"}, {"CODIC_ARTICLE", "C'3"}}));
        QVERIFY(store.insert("LINPROMOCIONESPRODUCTO", {{"CODIGO", "GRP'1"}, {"CODIC_ARTICLE", "OTHER"}}));
        // This second line shares the code P1 but names FIX, not the article asked for. It can
        // hide the whole promotion, yet is never expected as a row of its own.
        if (fixedQuantity > 0) {
            QVERIFY(store.insert("LINPROMOCIONES",
                                 {{"CODIGO", "P1"},
                                  {"CODIGO_LINEA", 2},
                                  {"TIPO_LINEA", "R"},
                                  {"TIPO_PRODUCTO", "P"},
                                  {"CODIC_ARTICLE", "FIX"},
                                  {"CANTIDAD", fixedQuantity},
                                  {"FIJO", 1}}));
        }
        openFor("C'3");
        // Compares the complete list, so a duplicate or an extra row fails as surely as a missing
        // one.
        QCOMPARE(fixture->drawnRows(), shown ? QStringList{"Two for one"} : QStringList{});
    }

    // Twelve promotions all qualify, so the limit alone accounts for the ten rows.
    void showsAtMostTenLines()
    {
        for (int promotion = 1; promotion <= 12; ++promotion)
            addPromotion(QStringLiteral("P%1").arg(promotion), -1, 1, 0, "P", "C'3",
                         QStringLiteral("Offer %1").arg(promotion));
        openFor("C'3");
        QCOMPARE(fixture->drawnRows().size(), 10);
        const SelectionLayout &layout = fixture->overlay()->shownLayout();
        // The list is 250 high unless the safe area ends sooner: with its top at 100 and the safe
        // area ending at 300 it would be 200.
        QCOMPARE(layout.list.height(),
                 std::min(250.0, fixture->engine->stage().safeArea().bottom() - layout.list.top()));
        QCOMPARE(layout.backdropAlpha, 0.2);
    }

    // Who touches a row, and whether the line is in the cart -> the question, then the scene.
    void touchLeadsToTheSelector_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("inCart");
        QTest::addColumn<int>("answer"); // button of the question; -1 for none asked
        QTest::addColumn<bool>("toSelector");

        // Even without a user the opener gets its result; only the change of scene is left out.
        QTest::newRow("not signed in: only closes") << "" << false << -1 << false;
        QTest::newRow("signed in, not in the cart: straight on") << "U1" << false << -1 << true;
        QTest::newRow("already in the cart, yes") << "U1" << true << 0 << true;
        QTest::newRow("already in the cart, no") << "U1" << true << 1 << false;
    }
    void touchLeadsToTheSelector()
    {
        QFETCH(QString, user);
        QFETCH(bool, inCart);
        QFETCH(int, answer);
        QFETCH(bool, toSelector);

        fixture->app().user = user;
        addPromotion("PR'7", -1, 1, 0, "P", "C'3", "Summer");
        // Article, promotion code and line number all match the line added above, which is what
        // makes it count as already in the cart.
        if (inCart) {
            QVERIFY(fixture->store.insert(
                "LinVentaTemp", {{"num_producto", "C'3"}, {"codigo_promocion", "PR'7"}, {"codigo_linpromocion", 1}}));
        }
        ScriptedAlerts &alerts = fixture->engine->scriptedAlerts();
        // The answer has to be queued before the touch that raises the question.
        if (answer >= 0)
            alerts.answerNext(answer);
        openFor("C'3");
        fixture->touchRow(1);
        fixture->settle();

        QVERIFY(!fixture->scenes().overlay());
        // Looked up by name, because in the rows that lead to the selector the opener is no longer
        // the current scene.
        auto *opener = dynamic_cast<RecordingParent *>(fixture->scenes().scene("parent"));
        QCOMPARE(opener->selections.size(), 1);
        // The opener gets the same empty selection in all four rows; the promotion chosen travels
        // in the params of the next scene instead.
        QCOMPARE(asList(opener->selections.first()), (QVariantList{"promos", "", ""}));
        QCOMPARE(alerts.shown().size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(alerts.shown().first().title, QStringLiteral("Promo PR'7"));
            QCOMPARE(alerts.shown().first().message, Lang::text("request_confirmation_edit_promotion_already_added"));
            QCOMPARE(alerts.shown().first().buttons, (QStringList{Lang::text("action_yes"), Lang::text("action_no")}));
        }
        QCOMPARE(fixture->scenes().currentSceneName(),
                 toSelector ? SceneNames::promotionSelector : QStringLiteral("parent"));
        if (toSelector) {
            auto *selector = dynamic_cast<PromotionSelectorStandIn *>(fixture->scenes().currentScene());
            // The code arrives with its apostrophe unchanged, and valor_lin is the CODIGO_LINEA 1
            // written by addPromotion.
            QCOMPARE(selector->entered.value("valor").toString(), QStringLiteral("PR'7"));
            QCOMPARE(selector->entered.value("valor_lin").toInt(), 1);
            QCOMPARE(selector->entered.value("tipoSeleccion").toInt(), 0);
        }
    }

    // The two touches follow each other with no settling in between, so the second meets an
    // overlay that has already taken one. It must neither ask again nor hand back a second
    // selection.
    void aTouchWhileItFadesOutAsksNothingMore()
    {
        addPromotion("PR'7", -1, 1, 0, "P", "C'3", "Summer");
        QVERIFY(fixture->store.insert(
            "LinVentaTemp", {{"num_producto", "C'3"}, {"codigo_promocion", "PR'7"}, {"codigo_linpromocion", 1}}));
        openFor("C'3");
        fixture->touchRow(1);
        fixture->touchRow(1);
        fixture->settle();
        QCOMPARE(fixture->engine->scriptedAlerts().shown().size(), 1);
        QCOMPARE(fixture->parent()->selections.size(), 1);
    }

    void stripNamesTheArticleShortenedToFit()
    {
        QVERIFY(
            fixture->store.insert("articles",
                                  {{"codic_article", "LONG"},
                                   {"desc_article", "Aceite de oliva virgen extra ñàç € en garrafa de cinco litros"}}));
        openFor("LONG");
        const SelectionLayout &layout = fixture->overlay()->shownLayout();
        QVERIFY(layout.stripText.startsWith("Promotions for LONG Aceite"));
        QVERIFY(layout.stripText.endsWith("..."));
        // The overlay is asked for again after this second opening, so the layout read is the new
        // one. This name fits and keeps its full length, without dots.
        openFor("C'3");
        QCOMPARE(fixture->overlay()->shownLayout().stripText, QStringLiteral("Promotions for C'3 Olive oil"));
    }

    void shorteningKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("kept");

        QTest::newRow("plain") << "abcdef" << 3 << "abc";
        QTest::newRow("accented letters count as one each") << "ñàç€x" << 4 << "ñàç€";
        // Each of these symbols takes two UTF-16 units, so the text has four characters in six
        // units. Keeping two characters means keeping three units; a cut after two units would
        // leave half a symbol, which isValidUtf16 rejects.
        QTest::newRow("beyond the basic plane stays whole")
            << QString::fromUtf8("a\U0001F600\U0001F600b") << 2 << QString::fromUtf8("a\U0001F600");
        QTest::newRow("more than there is") << "ñ" << 5 << "ñ";
        QTest::newRow("none") << "ñ" << 0 << "";
    }
    void shorteningKeepsWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, kept);

        const QString result = TextShortening::leftCharacters(text, count);
        QCOMPARE(result, kept);
        QVERIFY(result.isValidUtf16());
    }

    // Sixty equal letters with half their width allowed lose thirty, and the dots are then added
    // on top of the thirty kept. A limit equal to the text's own width leaves it unchanged.
    void shortenedTextLosesItsExcessWidth()
    {
        TextObject::Style style;
        style.fontSize = 10;
        const QString text = QStringLiteral("ñ").repeated(60);
        const double width = TextObject::measureWidth(text, style);
        const QString shortened = TextShortening::shortenToWidth(text, style, width / 2);
        QCOMPARE(shortened, QStringLiteral("ñ").repeated(30) + "...");
        QCOMPARE(TextShortening::shortenToWidth(text, style, width), text);
    }
};

// The test class is declared in a source file, so its moc output has to be included below it for
// the meta-object code to be built.
QTEST_MAIN(TestSelectionPromotions)
#include "tst_selection_promotions.moc"
