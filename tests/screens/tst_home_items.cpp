// ctest-label: screen
// The home's body: the highlights carousel (its advance on the clock, taps, swipes and a
// vertical drag handed to the page) and the banner grid (rows, where each link type leads,
// captions, and the statistics of every tap).
#include "engine/testing/recording_opener.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "screens/account/sign_in_overlay.h"

#include "home_test_support.h"

using namespace HomeTestSupport;

namespace {

// Builds the parameters a test expects the catalogue to be opened with. They go through the same
// toParams() the scenes use, so the comparison covers the whole map and an extra or missing key
// fails the test.
QVariantMap catalogue(const QString &filter, const QString &value)
{
    CatalogueParams params;
    params.tipofiltro = filter;
    params.valor = value;
    return params.toParams();
}

// Drags one finger in a straight line from `from` to `to`: ten moves 16 ms apart, a 200 ms hold,
// then the lift. The tenth move is already at `to`, so the lift adds no distance. It uses 361 ms
// of the harness clock, which counts towards the carousel's period too.
void drag(const ScreenHarness &harness, QPointF from, QPointF to)
{
    TouchDispatcher &touches = harness.stage().touches();
    touches.touch(TouchPhase::Began, from);
    for (int step = 1; step <= 10; ++step) {
        harness.advance(16);
        touches.touch(TouchPhase::Moved, from + (to - from) * step / 10.0);
    }
    harness.advance(200); // held still: no glide
    touches.touch(TouchPhase::Ended, to);
    harness.advance(1);
}

} // namespace

// Each test builds its own HomeDevice, so nothing carries over between tests. Settings, highlights
// and banners are put in before openHome(), and time is then moved through the harness rather than
// waited for.
class TestHomeItems : public QObject
{
    Q_OBJECT

private:
    // The carousel's bounds in stage coordinates, the ones taps and touches are given in. The home
    // must already be open, since its body is read here.
    static QRectF carouselRect(HomeDevice &device) { return device.home()->body().carousel()->stageBounds(); }

private Q_SLOTS:
    void carouselAdvancesAndWraps_data()
    {
        QTest::addColumn<int>("period");
        QTest::newRow("edition's period") << 4000;
        QTest::newRow("back office's seconds") << 6000;
    }
    // Walks three slides through one full round at each period. With 4000 ms the checks fall at
    // 3990 (still slide 0), at 4000 plus the slide time (slide 1), and two periods later (back to
    // slide 0).
    void carouselAdvancesAndWraps()
    {
        QFETCH(int, period);
        HomeDevice device(QSize(375, 667));
        // The period has to be set before openHome(), so that the carousel starts with it.
        device.state().settings.msHighlights = period;
        for (int slide = 1; slide <= 3; ++slide)
            QVERIFY(device.highlight(QStringLiteral("h%1").arg(slide), QStringLiteral("SC"), {}, slide));
        QVERIFY(device.openHome());
        HomeBody &body = device.home()->body();
        QCOMPARE(body.carousel()->slideCount(), 3);
        QCOMPARE(body.currentSlide(), 0);
        device.harness->advance(period - 10);
        QCOMPARE(body.currentSlide(), 0);
        // The 10 ms complete the period and slideMs lets the movement finish. Without the second
        // part the offset below would be read in mid-slide.
        device.harness->advance(10 + HighlightsCarousel::slideMs);
        QCOMPARE(body.currentSlide(), 1);
        // The content moves left under a fixed window, so slide 1 rests at minus one carousel
        // width.
        QCOMPARE(body.carousel()->contentOffset().x(), -body.carousel()->width());
        // Two more periods take the carousel from slide 1 to 2 and then round to 0. The slide time
        // already spent keeps the check clear of the moment of the change.
        device.harness->advance(2 * period);
        QCOMPARE(body.currentSlide(), 0);
    }

    // The carousel's timer is the home's: it ends as the home leaves and starts again, from
    // the slide it showed, when the home is back.
    void carouselRestsWhileTheHomeIsAway()
    {
        HomeDevice device(QSize(375, 667));
        const int period = device.state().settings.msHighlights;
        for (int slide = 1; slide <= 3; ++slide)
            QVERIFY(device.highlight(QStringLiteral("h%1").arg(slide), QStringLiteral("SC"), {}, slide));
        QVERIFY(device.openHome());
        device.harness->advance(period + HighlightsCarousel::slideMs);
        QCOMPARE(device.home()->body().currentSlide(), 1);

        QVERIFY(device.harness->open(SceneNames::catalogue));
        // This check is needed beside the one on the slide number: three periods are a full round
        // of three slides, so a carousel that kept running could be back on slide 1 as well.
        QVERIFY(!device.home()->body().isTimerRunning());
        device.harness->advance(3 * period);
        QCOMPARE(device.home()->body().currentSlide(), 1);

        QVERIFY(device.openHome());
        QVERIFY(device.home()->body().isTimerRunning());
        // Coming back starts a whole new period. Time spent before leaving does not count, so
        // slide 1 must still show 10 ms before that period ends.
        device.harness->advance(period - 10);
        QCOMPARE(device.home()->body().currentSlide(), 1);
        device.harness->advance(10 + HighlightsCarousel::slideMs);
        QCOMPARE(device.home()->body().currentSlide(), 2);
    }

    // Row 0 of the table exists even without highlights, as a spacer of fixed height, so banner
    // rows start at row 1 either way. A single highlight has nowhere to advance to: after three
    // periods neither the slide nor the offset has changed.
    void noOrOneHighlight()
    {
        HomeDevice none(QSize(375, 667));
        QVERIFY(none.openHome());
        QCOMPARE(none.home()->body().table()->rowOptions(0).height, HomeBody::spacerHeight);
        QVERIFY(!none.home()->body().isTimerRunning());

        HomeDevice one(QSize(375, 667));
        QVERIFY(one.highlight(QStringLiteral("h1"), QStringLiteral("SC"), {}, 1));
        QVERIFY(one.openHome());
        one.harness->advance(3 * one.state().settings.msHighlights);
        QCOMPARE(one.home()->body().currentSlide(), 0);
        QCOMPARE(one.home()->body().carousel()->contentOffset().x(), 0.0);
    }

    void tapOnASlideRecordsItAndFollowsItsLink()
    {
        HomeDevice device(QSize(375, 667));
        QVERIFY(device.highlight(QStringLiteral("h1"), QStringLiteral("A"), QStringLiteral("A7"), 1));
        QVERIFY(device.openHome());
        device.harness->tap(carouselRect(device).center());
        // Checked before the clock moves: the tap is counted at once, while the catalogue opens
        // only after filterDelayMs.
        QCOMPARE(device.userStats(QStringLiteral("HIG"), QStringLiteral("A7")), 1);
        device.harness->advance(HomeScene::filterDelayMs);
        device.harness->settle();
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::catalogue);
        // The whole list of openings is compared, so a second opening caused by the same tap would
        // fail here too.
        QCOMPARE(device.openings(SceneNames::catalogue),
                 QList<QVariantMap>{catalogue(QStringLiteral("filtroarticulo"), QStringLiteral("A7"))});
    }

    // A tap on a slide of type "SC" leads nowhere, yet it pauses the carousel. Compare the swipe
    // test, where the timer is running again after the finger is lifted.
    void tapOnAnUnlinkedSlideLeavesTheCarouselStill()
    {
        HomeDevice device(QSize(375, 667));
        QVERIFY(device.highlight(QStringLiteral("h1"), QStringLiteral("SC"), {}, 1));
        QVERIFY(device.highlight(QStringLiteral("h2"), QStringLiteral("SC"), {}, 2));
        QVERIFY(device.openHome());
        device.harness->tap(carouselRect(device).center());
        // Three is an odd number of periods on purpose for two slides: a carousel still running
        // would go 0, 1, 0, 1 and end on the wrong slide, whereas two periods would bring it back
        // to 0 unnoticed.
        device.harness->advance(3 * device.state().settings.msHighlights);
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        QCOMPARE(device.home()->body().currentSlide(), 0);
        QVERIFY(device.home()->body().isTimerPaused());
    }

    void swipeSnapsToTheNearestSlide()
    {
        HomeDevice device(QSize(375, 667));
        for (int slide = 1; slide <= 3; ++slide)
            QVERIFY(device.highlight(QStringLiteral("h%1").arg(slide), QStringLiteral("SC"), {}, slide));
        QVERIFY(device.openHome());
        const QRectF rect = carouselRect(device);
        const QPointF start(rect.right() - 10, rect.center().y());
        // A pull of 0.55 of the width to the left is just past halfway, so slide 1 is nearer than
        // slide 0. Starting 10 units inside the right edge keeps the whole path on the carousel.
        drag(*device.harness, start, start - QPointF(rect.width() * 0.55, 0));
        // The snap takes slideMs from the lift. Only after it does the offset equal exactly one
        // width.
        device.harness->advance(HighlightsCarousel::slideMs);
        HomeBody &body = device.home()->body();
        QCOMPARE(body.currentSlide(), 1);
        QCOMPARE(body.carousel()->contentOffset().x(), -rect.width());
        QVERIFY(body.isTimerRunning());
        // A swipe must not count as a tap on the slide, so no "HIG" statistic is written.
        QCOMPARE(device.userStats(QStringLiteral("HIG"), {}), 0);
        // The next advance goes on from there.
        device.harness->advance(device.state().settings.msHighlights + HighlightsCarousel::slideMs);
        QCOMPARE(body.currentSlide(), 2);
    }

    // The touch begins on the carousel but moves up, so the table has to take it over. The
    // carousel must then be as if untouched: same slide, no sideways offset, timer running and no
    // link followed.
    void verticalDragOnTheCarouselScrollsThePage()
    {
        HomeDevice device(QSize(375, 667));
        QVERIFY(device.highlight(QStringLiteral("h1"), QStringLiteral("SC"), {}, 1));
        QVERIFY(device.highlight(QStringLiteral("h2"), QStringLiteral("SC"), {}, 2));
        // Eight banners in two columns make four rows, each half the table's width high, which
        // gives the page enough height to scroll.
        for (int banner = 1; banner <= 8; ++banner)
            QVERIFY(device.banner(QStringLiteral("b%1").arg(banner), QStringLiteral("SC"), {}, banner));
        QVERIFY(device.openHome());
        const QRectF rect = carouselRect(device);
        drag(*device.harness, rect.center(), rect.center() - QPointF(0, 150));
        HomeBody &body = device.home()->body();
        // Scrolling down the page makes the offset negative. The check asks for more than 100 of
        // the 150 units dragged, not for the exact distance.
        QVERIFY(body.table()->contentOffset().y() < -100);
        QCOMPARE(body.currentSlide(), 0);
        QCOMPARE(body.carousel()->contentOffset().x(), 0.0);
        QVERIFY(body.isTimerRunning());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
    }

    void longHighlightCaptionStaysInsideItsSlide()
    {
        HomeDevice device(QSize(375, 667));
        // A hundred wide letters cannot fit on one slide, so the caption has to be shortened and
        // end in three dots.
        QVERIFY(device.highlight(QStringLiteral("h1"), QStringLiteral("SC"), {}, 1, QString(100, u'M')));
        QVERIFY(device.openHome());
        const QRectF slide = carouselRect(device);
        bool found = false;
        for (DisplayObject *child : device.home()->body().carousel()->content().children()) {
            if (auto *caption = qobject_cast<TextObject *>(child)) {
                found = true;
                QVERIFY(caption->text().endsWith(QStringLiteral("...")));
                QVERIFY(slide.contains(caption->stageBounds()));
            }
        }
        // Without this the test would pass when the carousel holds no caption at all, because the
        // loop would check nothing.
        QVERIFY(found);
    }

    void bannerRows_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("banners");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("five in two columns") << QSize(375, 667) << 5 << 2 << 3;
        QTest::newRow("six in three columns") << QSize(768, 1024) << 6 << 3 << 2;
        QTest::newRow("landscape phone") << QSize(667, 375) << 5 << 3 << 2;
    }
    // The row count is the number of banners divided by the columns, rounded up: five in two
    // columns give 3, five in three give 2. The added 1 is row 0, which holds the carousel or its
    // spacer. Rows are as high as one column is wide, which makes the tiles square.
    void bannerRows()
    {
        QFETCH(QSize, window);
        QFETCH(int, banners);
        QFETCH(int, columns);
        QFETCH(int, rows);
        HomeDevice device(window);
        for (int banner = 1; banner <= banners; ++banner)
            QVERIFY(device.banner(QStringLiteral("b%1").arg(banner), QStringLiteral("SC"), {}, banner));
        QVERIFY(device.openHome());
        HomeBody &body = device.home()->body();
        QCOMPARE(body.columns(), columns);
        QCOMPARE(body.table()->rowCount(), 1 + rows);
        const double width = body.table()->size().width();
        QCOMPARE(body.table()->rowOptions(1).height, width / columns);
    }

    void bannerLinks_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("menuToSearch");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QVariantMap>("params");
        // Fills one data row. The defaults are a signed-in user and menuToSearch on, so only rows
        // about one of those two conditions name them.
        const auto row = [](const char *name, const char *tipo, const char *codigo, const char *scene,
                            const QVariantMap &params, bool signedIn = true, bool menuToSearch = true) {
            QTest::newRow(name) << QString::fromLatin1(tipo) << QString::fromLatin1(codigo) << signedIn << menuToSearch
                                << QString::fromLatin1(scene) << params;
        };
        row("category with subcategories", "F", "C1", "searchmenu",
            SearchPanelParams{QStringLiteral("producte"), QStringLiteral("C1")}.toParams());
        row("category, no search", "F", "C1", "catalogo", catalogue("categoria", "C1"), true, false);
        row("category without subcategories", "F", "C2", "catalogo", catalogue("categoria", "C2"));
        row("tag", "T", "oferta", "catalogo", catalogue("filtroetiqueta", "oferta"));
        row("article", "A", "A1", "catalogo", catalogue("filtroarticulo", "A1"));
        row("supplier", "P", "P001", "catalogo", catalogue("filtroproveedor", "P001"));
        row("brand", "M", "Marca", "catalogo", catalogue("filtromarca", "Marca"));
        row("habitual products", "H", "", "catalogo", catalogue("habituales", ""));
        row("habitual products, nobody signed in", "H", "", "validateuser", {}, false);
        // A banner without a link or with an unknown type still opens the catalogue, with empty
        // parameters. This differs from a highlight of type "SC", whose tap stays on the home.
        row("no link", "SC", "", "catalogo", QVariantMap());
        row("unknown type", "ZZ", "x", "catalogo", QVariantMap());
    }
    void bannerLinks()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(bool, signedIn);
        QFETCH(bool, menuToSearch);
        QFETCH(QString, scene);
        QFETCH(QVariantMap, params);
        HomeDevice device(QSize(375, 667));
        device.state().settings.menuToSearch = menuToSearch;
        QVERIFY(device.run(QStringLiteral("INSERT INTO Categorias (codigo) VALUES ('C1'), ('C2')")));
        // C11 names C1 as its parent in `proviene`, which is what gives C1 a subcategory. C2 has
        // none, so its banner goes straight to the catalogue even with menuToSearch on.
        QVERIFY(device.run(QStringLiteral("INSERT INTO Categorias (codigo, proviene) VALUES ('C11', 'C1')")));
        QVERIFY(device.banner(QStringLiteral("b1"), tipo, codigo, 1));
        if (signedIn)
            device.signIn();
        QVERIFY(device.openHome());

        // tileRect() returns an optional, so it is checked before it is used for the tap.
        const std::optional<QRectF> tile = device.home()->body().tileRect(0);
        QVERIFY(tile);
        device.harness->tap(tile->center());
        // The statistic comes first, even before the sign-in gate.
        QCOMPARE(device.userStats(QStringLiteral("DES"), codigo), 1);
        device.harness->advance(HomeScene::filterDelayMs);
        device.harness->settle();
        // Three outcomes are told apart. Sign-in and the search panel are overlays, so they are
        // looked up as such, and the home stays the current scene under the sign-in. Every other
        // link changes the scene itself.
        if (scene == SceneNames::signIn) {
            QVERIFY(dynamic_cast<SignInOverlay *>(device.scenes().overlay()));
            QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        } else if (scene == SceneNames::searchPanel) {
            QCOMPARE(device.scenes().overlayName(), scene);
            QCOMPARE(device.openings(scene), QList<QVariantMap>{params});
            // A category sent to the search panel is kept as selectedCategory and the home then
            // waits for the panel's answer. One sent straight to the catalogue is kept as
            // categoryFilter instead.
            QCOMPARE(device.state().selectedCategory, codigo);
            QVERIFY(device.home()->awaitsOverlayAnswer());
        } else {
            QCOMPARE(device.scenes().currentSceneName(), scene);
            QCOMPARE(device.openings(scene), QList<QVariantMap>{params});
            if (tipo == QLatin1String("F"))
                QCOMPARE(device.state().categoryFilter, codigo);
        }
    }

    void webLinksOpenOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/ofertas" << true;
        QTest::newRow("http") << "http://example.com/" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("other program") << "tel:555123" << false;
        QTest::newRow("no address") << "" << false;
    }
    // The harness's opener records addresses instead of launching anything. Only the http and
    // https rows may reach it; for the others the list must stay empty. In both cases the home
    // remains the current scene.
    void webLinksOpenOnlyWebAddresses()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, opened);
        HomeDevice device(QSize(375, 667));
        QVERIFY(device.banner(QStringLiteral("b1"), QStringLiteral("W"), codigo, 1));
        QVERIFY(device.openHome());
        device.harness->tap(device.home()->body().tileRect(0)->center());
        device.harness->advance(1000);
        const QList<QUrl> asked = device.harness->engine().recordingOpener().opened;
        QCOMPARE(asked, opened ? QList<QUrl>{QUrl(codigo)} : QList<QUrl>());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
    }

    void dragOnTheGridIsNoTap()
    {
        HomeDevice device(QSize(375, 667));
        // All eight banners share the code A1, so a tap wrongly credited to any tile, where the
        // finger began or where it was lifted, would show in the one count checked below.
        for (int banner = 1; banner <= 8; ++banner)
            QVERIFY(
                device.banner(QStringLiteral("b%1").arg(banner), QStringLiteral("A"), QStringLiteral("A1"), banner));
        QVERIFY(device.openHome());
        const QRectF tile = *device.home()->body().tileRect(2);
        drag(*device.harness, tile.center(), tile.center() - QPointF(0, 120));
        device.harness->advance(1000);
        QCOMPARE(device.userStats(QStringLiteral("DES"), QStringLiteral("A1")), 0);
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
    }

    void captionsAreCutAtAWholeCharacter_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("bytes");
        QTest::newRow("two columns") << QSize(375, 667) << 35;
        // 28 bytes would end inside an "ñ": the cut keeps 27.
        QTest::newRow("three columns") << QSize(768, 1024) << 27;
    }
    // The caption is 61 bytes long: one for the "a" and two for each of 30 "ñ". The 35 bytes kept
    // in two columns are the "a" and 17 whole "ñ"; the 27 kept in three columns are the "a" and
    // 13.
    void captionsAreCutAtAWholeCharacter()
    {
        QFETCH(QSize, window);
        QFETCH(int, bytes);
        // "ñ" takes two bytes: a plain byte cut would fall inside one.
        const QString caption = QString(u'a') + QString(30, u'ñ');
        HomeDevice device(window);
        QVERIFY(device.banner(QStringLiteral("b1"), QStringLiteral("SC"), {}, 1, caption));
        QVERIFY(device.openHome());
        const QString cut = HomeBody::tileCaption(caption, device.home()->body().columns());
        QCOMPARE(cut.toUtf8().size(), bytes);
        // The cut text must be a plain beginning of the caption, with no dots added, unlike a
        // highlight's caption.
        QVERIFY(caption.startsWith(cut));
        const QRectF tile = *device.home()->body().tileRect(0);
        bool found = false;
        // Row 1 is the first row of banners, since row 0 belongs to the carousel or its spacer.
        for (DisplayObject *child : device.home()->body().table()->renderedRow(1)->children()) {
            if (auto *text = qobject_cast<TextObject *>(child)) {
                found = true;
                QVERIFY(tile.contains(text->stageBounds()));
            }
        }
        QVERIFY(found);
    }

    void bannerWithABrokenPictureIsLeftOut()
    {
        HomeDevice device(QSize(375, 667));
        for (int banner = 1; banner <= 3; ++banner)
            QVERIFY(device.banner(QStringLiteral("b%1").arg(banner), QStringLiteral("SC"), {}, banner));
        // Overwrites b2's picture with bytes that are no image. This has to come after the banners
        // are added and before openHome(), and the file is closed first so that the bytes are on
        // disk when the home reads it.
        QFile broken(QDir(device.state().cacheDirectory).filePath(QStringLiteral("destacados/b2.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("cut short");
        broken.close();
        QVERIFY(device.openHome());
        QCOMPARE(device.home()->body().banners().size(), 2);
        // The two banners left fill a single row of two columns. Had the broken one kept its
        // place, there would be a second banner row.
        QCOMPARE(device.home()->body().table()->rowCount(), 1 + 1);
    }
};

QTEST_MAIN(TestHomeItems)
#include "tst_home_items.moc"
