// ctest-label: screen
#include "app/app_state.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/preferences.h"
#include "engine/testing/test_engine.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "screens/home/language_selector.h"

#include "test_root.h"

#include <QDir>
#include <QtTest>

#include <optional>

namespace {

// The scene the selector opens over: counts the overlay's show and hide notices, and the
// touches that reach it (none may while the selector is up).
class HomeScene
    : public Scene
    , public OverlayParentHooks
{
public:
    // The tests read these counters straight from the scene to check that opening and closing the
    // overlay each notify it exactly once.
    int shown = 0;
    int hidden = 0;
    int touched = 0;
    void childOverlayShown() override { ++shown; }
    void childOverlayHidden() override { ++hidden; }

protected:
    // The background is 2000 units square, larger than the windows the tests open, so a touch that
    // slipped past the overlay would land on it wherever it fell and be counted.
    void create(const SceneEvent &) override
    {
        auto *background = new RectObject(&view(), QSizeF(2000, 2000));
        background->setFillColor(QColor(0xdd, 0xe6, 0xee));
        background->setTouchHandler([this](const TouchEvent &event) {
            // The comparison adds 1 for a touch that begins and 0 for its other phases, so a whole
            // tap counts once.
            touched += event.phase == TouchPhase::Began;
            return true;
        });
    }
};

// Codes keep the order of the rows and any repeats, so comparing the list also checks the order
// and that no language has two rows.
QStringList codesOf(const QList<LanguageSelectorOverlay::Row> &rows)
{
    QStringList codes;
    for (const auto &row : rows)
        codes << row.code;
    return codes;
}

QStringList labelsOf(const QList<LanguageSelectorOverlay::Row> &rows)
{
    QStringList labels;
    for (const auto &row : rows)
        labels << row.label->text();
    return labels;
}

// Returns a list rather than one code, so that two ticked rows, or none, show up in the
// comparison.
QStringList checkedOf(const QList<LanguageSelectorOverlay::Row> &rows)
{
    QStringList checked;
    for (const auto &row : rows) {
        if (row.checkMark)
            checked << row.code;
    }
    return checked;
}

} // namespace

// The tests drive the real selector over HomeScene on a virtual clock. Each one calls open() to
// build the engine and show the overlay, sends touches at positions read from the objects' stage
// bounds, then checks the language, the stored preferences and the parent's counters.
class TestLanguageSelector : public QObject
{
    Q_OBJECT

private:
    std::optional<TestRoot> m_root;
    std::unique_ptr<TestEngine> m_engine;
    AppState m_app;
    // Set by the scene factory in open() and not owned here: it points at a scene held by the
    // engine, so it is valid only while m_engine lives.
    HomeScene *m_home = nullptr;

    // Looked up afresh on each call, and null once the overlay has gone or if it is of another
    // type.
    LanguageSelectorOverlay *selector() const
    {
        return dynamic_cast<LanguageSelectorOverlay *>(m_engine->scenes().overlay());
    }
    TouchDispatcher &touches() const { return m_engine->stage().touches(); }
    void tap(QPointF point)
    {
        touches().touch(TouchPhase::Began, point);
        touches().touch(TouchPhase::Ended, point);
    }
    // Taps the centre of the row as it is placed now, so it also works after the list has
    // scrolled. It returns straight after the tap, so the loop never continues over rows the tap
    // may have changed.
    void tapRow(const QString &code)
    {
        for (const auto &row : selector()->rows()) {
            if (row.code == code)
                return tap(row.button->stageBounds().center());
        }
        QFAIL(qPrintable(QStringLiteral("no row for ") + code));
    }
    // The edition offers `offered`, the app speaks `current`, then the selector opens.
    void open(const QStringList &offered, const QString &current = QStringLiteral("es"), QSize window = {320, 480})
    {
        // The languages are set before the engine and the selector exist, so the rows and texts
        // are built from them. Setting the language this way does not count as the user's choice,
        // which the tests rely on.
        m_app.settings.supportedClientLanguages = offered;
        Lang::setAvailableLanguages(m_root->preferences(), offered);
        Lang::setLanguage(m_root->preferences(), current);
        m_engine = std::make_unique<TestEngine>(m_root->directories(), window);
        m_engine->scenes().registerScene(SceneNames::home, [this] {
            auto home = std::make_unique<HomeScene>();
            // The raw pointer is taken before the return hands ownership of the scene to the
            // caller.
            m_home = home.get();
            return home;
        });
        registerLanguageSelector(m_engine->scenes(), SceneNames::languageSelector, m_app);
        QVERIFY(m_engine->scenes().gotoScene(SceneNames::home, {SceneEffect::None, 0, {}}));
        QVERIFY(m_engine->scenes().showOverlay(SceneNames::languageSelector, {SceneEffect::ZoomInOutFade, 250, {}}));
        // Plays the full 250 of the zoom, so the stage bounds that the tests tap are the final
        // ones.
        m_engine->advance(250);
        QVERIFY(selector());
    }

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
        // The device's language differs from the Spanish most tests start in, so a later
        // resolveLanguage() result tells a stored choice apart from the device's setting.
        Preferences(m_root->directories()).setValue("ui", "language", "en"); // a device in English
        // One test object serves all the tests, so flags such as overlayShown would otherwise
        // carry over from the one before.
        m_app = AppState();
    }
    // The engine goes first because it was built on the root's directories.
    void cleanup()
    {
        m_engine.reset();
        m_home = nullptr;
        m_root.reset();
    }

    void rowsAreTheOfferedLanguagesTheModuleKnows_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("labels");
        // Labels are written in the current language, not each in its own: "es" reads Español in
        // Spanish, Castellà in Catalan and Spanish in English.
        QTest::newRow("Spanish then Catalan")
            << QStringList{"es", "ca"} << "es" << QStringList{"es", "ca"} << QStringList{"Español", "Catalán"};
        QTest::newRow("edition's order, in Catalan")
            << QStringList{"en", "ca", "es"} << "ca" << QStringList{"en", "ca", "es"}
            << QStringList{"Anglès", "Català", "Castellà"};
        QTest::newRow("unknown code gets no row")
            << QStringList{"es", "fr", "en"} << "en" << QStringList{"es", "en"} << QStringList{"Spanish", "English"};
        QTest::newRow("a code listed twice, one row")
            << QStringList{"ca", "ca", "es"} << "es" << QStringList{"ca", "es"} << QStringList{"Catalán", "Español"};
        QTest::newRow("this edition: nothing offered")
            << QStringList{QString()} << "es" << QStringList{} << QStringList{};
    }
    void rowsAreTheOfferedLanguagesTheModuleKnows()
    {
        QFETCH(QStringList, offered);
        QFETCH(QString, current);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, labels);
        open(offered, current);
        QCOMPARE(codesOf(selector()->rows()), codes);
        QCOMPARE(labelsOf(selector()->rows()), labels);
        // A tick is expected only if the current language has a row; with no rows the expected
        // list is empty.
        QCOMPARE(checkedOf(selector()->rows()), codes.contains(current) ? QStringList{current} : QStringList{});
        QVERIFY(m_app.overlayShown);
        QCOMPARE(m_home->shown, 1);
    }

    void choosingARowSwitchesTheLanguageForGood()
    {
        open({"es", "ca"});
        QCOMPARE(selector()->title()->text(), QStringLiteral("SELECCIONAR IDIOMA"));
        QCOMPARE(selector()->acceptLabel()->text(), QStringLiteral("ACEPTAR"));
        QVERIFY(!Lang::isLanguageSelectedByUser(m_root->preferences()));

        tapRow("ca");
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("ca"));
        QCOMPARE(Lang::text("action_accept"), QStringLiteral("Acceptar")); // every later text
        // The labels are read again from the open selector: the rows keep their order while their
        // texts change from Spanish to Catalan.
        QCOMPARE(labelsOf(selector()->rows()), (QStringList{"Castellà", "Català"}));
        QCOMPARE(checkedOf(selector()->rows()), QStringList{"ca"});
        QCOMPARE(selector()->acceptLabel()->text(), QStringLiteral("ACCEPTAR"));
        // The choice stays open for another look, and is the user's: the next start speaks
        // Catalan although the device speaks English (and Spanish would be the default).
        QVERIFY(m_engine->scenes().isOverlayShowing());
        QVERIFY(m_app.overlayShown);
        QVERIFY(Lang::isLanguageSelectedByUser(m_root->preferences()));
        // Read through a new Preferences object on the same directories, so the value comes from
        // the store and not from Lang's own state.
        QCOMPARE(Preferences(m_root->directories()).value("app", "lang").toString(), QStringLiteral("ca"));
        QCOMPARE(Lang::resolveLanguage(m_root->preferences()), QStringLiteral("ca"));
    }

    void choosingTheCurrentLanguageStoresItAsTheUsersOwn()
    {
        // English is offered too, so the device's language is a possible answer for
        // resolveLanguage(); getting "es" then shows that the tap was stored.
        open({"es", "en"});
        tapRow("es");
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es"));
        QCOMPARE(checkedOf(selector()->rows()), QStringList{"es"});
        QVERIFY(Lang::isLanguageSelectedByUser(m_root->preferences()));
        QCOMPARE(Lang::resolveLanguage(m_root->preferences()), QStringLiteral("es")); // no longer the device's English
    }

    void aTouchThatWandersOffARowChoosesNothing()
    {
        open({"es", "ca"});
        // Row 1 is Catalan, not the current language, so a wrongly accepted touch would show as a
        // change.
        const auto &row = selector()->rows().at(1);
        const QPointF start = row.button->stageBounds().center();
        const QColor idle = row.button->fillColor();
        touches().touch(TouchPhase::Began, start);
        QVERIFY(row.button->fillColor() != idle); // pressed look
        touches().touch(TouchPhase::Moved, start + QPointF(0, 100));
        touches().touch(TouchPhase::Ended, start + QPointF(0, 100));
        QCOMPARE(row.button->fillColor(), idle);
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es"));
        QVERIFY(!Lang::isLanguageSelectedByUser(m_root->preferences()));
    }

    void closingLeavesTheLanguageAndTellsTheParentOnce_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("back button") << "back";
        QTest::newRow("accept button") << "accept";
    }
    void closingLeavesTheLanguageAndTellsTheParentOnce()
    {
        QFETCH(QString, control);
        open({"es", "ca"});
        // The cast gives both branches of the conditional one pointer type.
        DisplayObject *button =
            control == "back" ? selector()->backButton() : static_cast<DisplayObject *>(selector()->acceptButton());
        // The point is read once, before the first tap starts the closing, so the second tap hits
        // the same spot whatever the zoom does to the button.
        const QPointF point = button->stageBounds().center();
        tap(point);
        tap(point); // a second tap while it zooms away closes nothing more
        // The flag is already cleared before the clock moves; the overlay itself is checked to be
        // gone after the advance.
        QVERIFY(!m_app.overlayShown);
        m_engine->advance(300);
        QVERIFY(!m_engine->scenes().overlay());
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es"));
        QVERIFY(!Lang::isLanguageSelectedByUser(m_root->preferences()));
        QCOMPARE(m_home->hidden, 1);
        QCOMPARE(m_home->touched, 0);
    }

    void nothingBeneathCanBeTouched()
    {
        open({"es", "ca"});
        const QRectF panel = selector()->panel()->stageBounds();
        tap(QPointF(10, 10));                                  // the dark layer
        tap(QPointF(panel.center().x(), panel.bottom() - 45)); // the panel below the rows
        QVERIFY(m_engine->scenes().isOverlayShowing());
        QCOMPARE(m_home->touched, 0);
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es"));
    }

    void turningTheDeviceClosesIt()
    {
        open({"es", "ca"});
        // A value other than zero, so that the check below proves closing resets it.
        m_app.left = 12;
        m_engine->stage().resizeWindow(QSize(480, 320));
        QVERIFY(!m_app.overlayShown); // the next back key acts on the scene below
        QCOMPARE(m_app.left, 0.0);
        m_engine->advance(200);
        QVERIFY(!m_engine->scenes().overlay());
        QCOMPARE(m_home->hidden, 1);
        m_engine->stage().resizeWindow(QSize(320, 480)); // its listener went with it
        QCOMPARE(m_home->hidden, 1);
    }

    void aListTallerThanThePanelScrolls()
    {
        // Landscape on the smallest phone: the panel holds two rows of three.
        open({"es", "ca", "en"}, "es", QSize(480, 320));
        const auto rows = selector()->rows();
        QCOMPARE(rows.size(), 3);
        const QRectF accept = selector()->acceptButton()->stageBounds();
        QVERIFY(rows.at(2).button->stageBounds().bottom() > accept.top()); // out of reach at first
        const QPointF start = rows.at(1).button->stageBounds().center();
        touches().touch(TouchPhase::Began, start);
        // Both moves are measured from the start, so the finger travels 80 units up in total, not
        // 110.
        touches().touch(TouchPhase::Moved, start - QPointF(0, 30));
        touches().touch(TouchPhase::Moved, start - QPointF(0, 80));
        touches().touch(TouchPhase::Ended, start - QPointF(0, 80));
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es")); // a drag chooses nothing
        QVERIFY(rows.at(2).button->parentGroup()->isVisible());
        // Stage y grows downwards, so the third row now ends at or above the accept button's top
        // edge and can be tapped.
        QVERIFY(rows.at(2).button->stageBounds().bottom() <= accept.top());
        tapRow("en");
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("en"));
    }

    void thePictureOfTheSelector()
    {
        open({"es", "ca", "en"}, "ca", QSize(640, 960));
        const QImage image = m_engine->stage().renderToImage();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(image.save(folder.filePath("language-selector.png")));
        // The picture in the temporary folder is deleted with it when the test ends; setting this
        // variable to a folder keeps a copy there.
        const QString extra = qEnvironmentVariable("PELLAMO_SCREENSHOTS");
        if (!extra.isEmpty())
            image.save(QDir(extra).filePath("language-selector.png"));

        // 2 pixels a unit. The scene beneath shows darkened, the panel white, the bottom bar
        // in the bar colour.
        const QColor dimmed = image.pixelColor(10, 10);
        QVERIFY(dimmed.lightness() < QColor(0xdd, 0xe6, 0xee).lightness() * 0.7);
        const QRectF panel = selector()->panel()->stageBounds();
        // Bounds are in stage units, so they are doubled to get pixels; the 4 pixels step inward
        // from the panel's top right corner, 2 units from each edge.
        QCOMPARE(image.pixelColor(int(panel.right() * 2) - 4, int(panel.top() * 2) + 4), QColor(Qt::white));
        const QRectF accept = selector()->acceptButton()->stageBounds();
        QCOMPARE(image.pixelColor(int(accept.left() * 2) + 4, int(accept.center().y() * 2)), QColor(17, 81, 152));
    }
};

QTEST_MAIN(TestLanguageSelector)
#include "tst_language_selector.moc"
