#pragma once

// The house every screen test lives in: the whole application as it ships (the start-up's
// Application, the kit's overlays, the language selector, the busy indicator and every
// registered screen) on the test engine, in a private root with the source tree's resources
// and English texts. Touches go through the engine's touch dispatcher, time through the virtual
// clock; alerts and text inputs are scripted. A scene name that no screen registers yet is a
// stub that records the parameters it was opened with, so a test can open what a screen opens.
//
//     ScreenHarness harness(QSize(375, 667));
//     harness.open(SceneNames::catalogue, CatalogueParams{"buscar", "aceite"}.toParams());
//     harness.tap(harness.stage().contentCenter());
//     harness.saveScreen(SceneNames::catalogue);   // the build tree's screens/catalogo-375x667.png
//
// ScreenHarness::addWindowSizes() gives a _data() table the four windows every screen is
// pictured at: phone 375x667 and 667x375, tablet 768x1024 and 1024x768.

#include "engine/core/key_events.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/scripted_text_input.h"
#include "engine/testing/test_engine.h"
#include "lang/lang.h"
#include "modules/back_navigation.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/home/policies_marker.h"
#include "screens/placeholder_scene.h"
#include "screens/screens_application.h"

#include "lang_text.h"
#include "screen_pictures.h"
#include "test_root.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

// Stands in for a scene that is not built yet: the placeholder page, and a note of every
// opening's parameters and of every tap on it.
class StubScene : public PlaceholderScene
{
public:
    QList<QVariantMap> openings;
    int taps = 0;

protected:
    void create(const SceneEvent &event) override
    {
        PlaceholderScene::create(event);
        if (!view().children().isEmpty())
            view().children().first()->setTapHandler([this](const TapEvent &) { return ++taps, true; });
    }
    void show(ScenePhase phase, const SceneEvent &event) override
    {
        if (phase == ScenePhase::Will)
            openings.append(event.params);
    }
};

class ScreenHarness
{
public:
    // `edition` and `hooks` reach the application as the start-up would have them (a test of
    // the start-up's road points them at loopback servers and calls app().start()).
    // `resources` replaces the source tree's resources folder, for a test of a file missing there.
    explicit ScreenHarness(QSize window, EditionSettings edition = {}, StartupHooks hooks = {},
                           const QString &resources = QStringLiteral(PELLAMO_RESOURCES_DIR))
    {
        m_root.useResources(resources);
        const Preferences preferences = m_root.preferences();
        Lang::setAvailableLanguages(preferences, {QStringLiteral("es"), QStringLiteral("ca"), QStringLiteral("en")});
        Lang::setLanguage(preferences, QStringLiteral("en"), Lang::Choice::ByUser);
        auto engine = std::make_unique<TestEngine>(m_root.directories(), window);
        m_engine = engine.get();
        // The app's end is noted, never carried out: the test goes on to look at what remains.
        m_app = std::make_unique<ScreensApplication>(std::move(engine), std::move(edition), std::move(hooks),
                                                     [this] { ++m_quitRequests; });
        registerStubs();
        pastFirstRun();
        // The start-up installs the back key's rules once the local store is ready.
        m_app->app().shell().back().installKeyHandler();
    }
    ~ScreenHarness() { m_app.reset(); }
    ScreenHarness(const ScreenHarness &) = delete;
    ScreenHarness &operator=(const ScreenHarness &) = delete;

    static void addWindowSizes()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("phone-portrait") << QSize(375, 667);
        QTest::newRow("phone-landscape") << QSize(667, 375);
        QTest::newRow("tablet-portrait") << QSize(768, 1024);
        QTest::newRow("tablet-landscape") << QSize(1024, 768);
    }
    // The four windows in each of the edition's languages, whose words are of different
    // lengths: columns "window" and "language".
    static void addWindowSizesAndLanguages()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        const QList<std::pair<const char *, QSize>> windows{{"phone-portrait", QSize(375, 667)},
                                                            {"phone-landscape", QSize(667, 375)},
                                                            {"tablet-portrait", QSize(768, 1024)},
                                                            {"tablet-landscape", QSize(1024, 768)}};
        for (const auto &[name, size] : windows) {
            for (const char *language : {"es", "ca", "en"})
                QTest::addRow("%s %s", name, language) << size << QString::fromLatin1(language);
        }
    }

    ScreensApplication &app() const { return *m_app; }
    TestEngine &engine() const { return *m_engine; }
    Stage &stage() const { return m_engine->stage(); }
    SceneManager &scenes() const { return m_engine->scenes(); }
    ScriptedAlerts &alerts() const { return m_engine->scriptedAlerts(); }
    ScriptedTextInput &textInput() const { return m_engine->scriptedTextInput(); }
    void advance(qint64 milliseconds) const { m_engine->advance(milliseconds); }
    // How often the app asked to end.
    int quitRequests() const { return m_quitRequests; }

    // Goes to a scene at once and lets its effect end.
    bool open(const QString &name, const QVariantMap &params = {}) const
    {
        const bool opened = scenes().gotoScene(name, {SceneEffect::None, 0, params});
        settle();
        return opened;
    }
    bool openOverlay(const QString &name, const QVariantMap &params = {}) const
    {
        const bool opened = scenes().showOverlay(name, {SceneEffect::None, 0, params});
        settle();
        return opened;
    }
    // Runs the clock on until the scene manager's effects have ended (a few seconds at most).
    void settle() const
    {
        advance(1);
        for (int step = 0; step < 50 && scenes().isChanging(); ++step)
            advance(100);
    }

    // Recording stubs in place of screens that are built, for a test of the road to them rather
    // than of the screens themselves.
    void standInFor(const QStringList &names) const
    {
        for (const QString &name : names)
            scenes().registerScene<StubScene>(name);
    }

    // The stub standing for `name`, or nullptr when a real screen is registered under it or it
    // was never opened.
    StubScene *stub(const QString &name) const
    {
        Scene *live = scenes().overlayName() == name ? scenes().overlay() : scenes().scene(name);
        return dynamic_cast<StubScene *>(live);
    }

    // A press and release at a stage point, then a clock step so removed objects go.
    void tap(QPointF point) const
    {
        stage().touches().touch(TouchPhase::Began, point);
        stage().touches().touch(TouchPhase::Ended, point);
        advance(1);
    }
    // One step of touch `id` at a stage point: fingers down at once are touches of their own ids.
    void touch(TouchPhase phase, QPointF point, int id = 0) const { stage().touches().touch(phase, point, id); }
    // The phone's back key, pressed and released; true when something took it.
    bool pressBack() const
    {
        m_engine->keys().dispatch(KeyEvent{QStringLiteral("back"), KeyPhase::Down});
        return m_engine->keys().dispatch(KeyEvent{QStringLiteral("back"), KeyPhase::Up});
    }

    QStringList texts() const { return textsIn(stage().root()); }
    // The visible texts of one group (a table row, a panel), in drawing order.
    static QStringList textsIn(const GroupObject &group)
    {
        QStringList texts;
        for (DisplayObject *child : group.children()) {
            if (child->isRemoved() || !child->isVisible())
                continue;
            if (auto *text = qobject_cast<TextObject *>(child))
                texts.append(text->text());
            if (auto *inner = qobject_cast<GroupObject *>(child))
                texts.append(textsIn(*inner));
        }
        return texts;
    }

    // The device starts past its first run: the policies accepted, the sign-in already
    // offered, so the home asks nothing. firstRun() makes it a device that has never asked.
    void firstRun() const
    {
        QFile::remove(m_root.directories().filePath(Directories::Base::Caches, PoliciesMarker::fileName()));
        m_app->app().state().offerSignIn = true;
    }

    // The stage's picture as "<scene>-<width>x<height>.png" in the build tree's screens folder.
    bool saveScreen(const QString &scene) const { return ScreenPictures::saveScreen(stage(), scene); }

private:
    void registerStubs()
    {
        for (const QString &name : SceneNames::all) {
            if (!scenes().isRegistered(name) || m_app->placeholderNames().contains(name))
                scenes().registerScene<StubScene>(name);
        }
    }
    void pastFirstRun() const
    {
        PoliciesMarker::write(m_root.directories(), {});
        m_app->app().state().offerSignIn = false;
    }
    TestRoot m_root;
    TestEngine *m_engine = nullptr;
    std::unique_ptr<ScreensApplication> m_app;
    int m_quitRequests = 0;
};
