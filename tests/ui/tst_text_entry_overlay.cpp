/*
 * Opens the text entry overlay over a recording parent scene, types into a scripted native field,
 * closes it in different ways and checks the one result handed back. An accepted entry yields a
 * text, possibly empty, while a dismissed one yields an empty optional. Time moves only when the
 * engine is advanced, so each opening and closing needs its advance before the state is read. Two
 * further tests cover a window resize and a second opening.
 */
#include "engine/core/scene_manager.h"
#include "engine/testing/scripted_text_input.h"
#include "modules/scene_names.h"
#include "ui/flat_button.h"
#include "ui/selection_overlay.h"
#include "ui/text_entry_overlay.h"

#include "overlay_test_support.h"
#include "ui_test_support.h"

using namespace UiTestSupport;

namespace {

enum class Close { Accept, Backdrop, BackKey, PanelTapThenAccept };

} // namespace

// Lets Close pass through addColumn and QFETCH as a QVariant. The macro specialises a Qt template,
// so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Close)

class TestTextEntryOverlay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> fixture;
    // Handed to the overlays at registration, so cleanup releases it after the fixture and it is
    // still there while the scenes are torn down.
    std::unique_ptr<DataState> data;

    SceneManager &scenes() { return fixture->engine->scenes(); }
    RecordingParent *parent() { return dynamic_cast<RecordingParent *>(scenes().scene("parent")); }
    // Null both when no overlay shows and when another kind does, so QVERIFY(overlay()) checks the
    // type as well.
    TextEntryOverlay *overlay() { return dynamic_cast<TextEntryOverlay *>(scenes().overlay()); }
    ScriptedTextInput &input() { return fixture->engine->scriptedTextInput(); }

    // Advances by the full 250 of the opening effect, so the panel has reached its final size and
    // place before a test measures or taps it.
    void open(const TextEntryParams &params)
    {
        scenes().showOverlay(SceneNames::textEntry, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
        fixture->engine->advance(250);
        QVERIFY(overlay());
    }
    void pressAccept()
    {
        const QPointF centre = overlay()->acceptButton()->stageBounds().center();
        tapAt(*fixture->engine, centre);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<UiFixture>();
        data = std::make_unique<DataState>();
        scenes().registerScene<RecordingParent>(QStringLiteral("parent"));
        registerKitOverlays(scenes(), fixture->app, *data);
        // The parent must be the current scene before an overlay opens over it; with no effect, a
        // single millisecond is enough.
        scenes().gotoScene(QStringLiteral("parent"), {SceneEffect::None, 0, {}});
        fixture->engine->advance(1);
    }
    void cleanup()
    {
        fixture.reset();
        data.reset();
    }

    void showsItsFormAndHandsBackOnce_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Close>("closing");
        QTest::addColumn<bool>("singleLine");
        QTest::addColumn<double>("panelHeight");
        QTest::addColumn<QString>("buttonLabel");
        // An invalid QVariant stands for no result, while one holding an empty QString is valid
        // and stands for an empty text. The two must not be merged.
        QTest::addColumn<QVariant>("result"); // invalid: a missing result

        // The data rows are made before the English texts are loaded: they hold the texts.
        const QString save = QStringLiteral("SAVE");
        const QVariantMap promotional{
            {"tipo", "short"}, {"label", "Enter a promotional code"}, {"labelbutton", "VALIDATE"}};
        QTest::newRow("short entry hands back what was typed")
            << promotional << "AB'1 ñ€" << Close::Accept << true << 100.0 << "VALIDATE" << QVariant("AB'1 ñ€");
        // With no tipo given, the form is the multi-line one with a height of 120, the same as for
        // "long".
        QTest::newRow("accepting an empty entry gives an empty text, not a missing result")
            << QVariantMap{} << "" << Close::Accept << false << 120.0 << save << QVariant(QString(""));
        QTest::newRow("the initial text comes back untouched")
            << QVariantMap{{"tipo", "short"}, {"valor", "X9"}} << "" << Close::Accept << true << 100.0 << save
            << QVariant("X9");
        QTest::newRow("typing goes after the initial text")
            << QVariantMap{{"tipo", "short"}, {"valor", "X9"}} << "Z" << Close::Accept << true << 100.0 << save
            << QVariant("X9Z");
        QTest::newRow("button label as given, not upper-cased")
            << QVariantMap{{"tipo", "short"}, {"labelbutton", "Apply now"}} << "" << Close::Accept << true << 100.0
            << "Apply now" << QVariant(QString(""));
        QTest::newRow("backdrop tap gives a missing result")
            << promotional << "typed" << Close::Backdrop << true << 100.0 << "VALIDATE" << QVariant();
        QTest::newRow("back key gives a missing result")
            << QVariantMap{{"tipo", "long"}} << "typed" << Close::BackKey << false << 120.0 << save << QVariant();
        QTest::newRow("a tap on the panel does not close it")
            << QVariantMap{{"tipo", "short"}} << "k" << Close::PanelTapThenAccept << true << 100.0 << save
            << QVariant("k");
    }
    void showsItsFormAndHandsBackOnce()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, typed);
        QFETCH(Close, closing);
        QFETCH(bool, singleLine);
        QFETCH(double, panelHeight);
        QFETCH(QString, buttonLabel);
        QFETCH(QVariant, result);

        open(TextEntryParams::fromParams(params));
        QVERIFY(fixture->app.overlayShown);
        QCOMPARE(overlay()->caption(), params.value("label").toString());
        QCOMPARE(overlay()->panelRect().height(), panelHeight);
        // On a stage 320 wide this makes the panel 256 wide.
        QCOMPARE(overlay()->panelRect().width(), 320 * 0.8);
        QCOMPARE(overlay()->acceptButton()->label(), buttonLabel);
        QCOMPARE(input().fields().size(), 1);
        ScriptedTextField *entry = input().fields().first();
        QCOMPARE(entry->lines() == TextLines::Single, singleLine);
        // Params without valor give an empty string here, so the field has to start empty in those
        // rows.
        QCOMPARE(entry->text(), params.value("valor").toString());
        if (!typed.isEmpty())
            entry->type(typed);

        switch (closing) {
        case Close::Accept:
            pressAccept();
            break;
        case Close::Backdrop:
            // A panel 256 wide centred in 320 leaves 32 on either side, so a tap at x = 5 falls on
            // the backdrop.
            tapAt(*fixture->engine, QPointF(5, 5));
            break;
        case Close::BackKey:
            // What the shell's back rule does while an overlay shows.
            fixture->app.overlayShown = false;
            scenes().hideOverlay(SceneEffect::ZoomInOutFade, 300);
            break;
        case Close::PanelTapThenAccept:
            // Five units inside the panel's corner, still on the panel. Both checks come before
            // the accept, since afterwards a wrongly closed overlay could not be told from an
            // accepted one.
            tapAt(*fixture->engine, overlay()->panelRect().topLeft() + QPointF(5, 5));
            QVERIFY(overlay());
            QVERIFY(parent()->texts.isEmpty());
            pressAccept();
            break;
        }
        // Well past the 300 of the closing effect, so a second result sent late would still be
        // counted below.
        fixture->engine->advance(1000);

        QVERIFY(!scenes().overlay());
        QCOMPARE(parent()->texts.size(), 1);
        const std::optional<TextEntryResult> &handed = parent()->texts.first();
        // Checks presence before the value: an empty text handed back for a dismissed form would
        // otherwise look right.
        QCOMPARE(handed.has_value(), result.isValid());
        if (handed)
            QCOMPARE(handed->value, result.toString());
        QVERIFY(!fixture->app.overlayShown);
        QVERIFY(input().fields().isEmpty()); // the native entry went with it
        // The taps on backdrop, panel and button must all stop at the overlay and not reach the
        // scene beneath.
        QCOMPARE(parent()->touchesReached, 0);
    }

    // A resize rebuilds the form from its params: the field holds "abczz" before it and "abc"
    // after, and accepting returns "abc". A field count of one shows that the old native entry was
    // removed.
    void resizeDrawsAnewFromTheInitialText()
    {
        open(TextEntryParams::fromParams({{"tipo", "short"}, {"valor", "abc"}}));
        input().fields().first()->type("zz");
        fixture->engine->stage().resizeWindow(QSize(480, 320));
        fixture->engine->advance(1);
        QVERIFY(overlay());
        QCOMPARE(input().fields().size(), 1);
        // Fetched from the list again, because the field typed into may no longer exist after the
        // resize.
        QCOMPARE(input().fields().first()->text(), QStringLiteral("abc"));
        const QRectF safe = fixture->engine->stage().safeArea();
        QCOMPARE(overlay()->panelRect().width(), safe.width() * 0.8);
        QCOMPARE(overlay()->panelRect().center(), safe.center());
        pressAccept();
        fixture->engine->advance(400);
        QCOMPARE(parent()->texts.size(), 1);
        QCOMPARE(parent()->texts.first()->value, QStringLiteral("abc"));
    }

    // The parent collects the results of both openings. The second is dismissed, so "first"
    // turning up again would mean that state was carried over from the earlier opening.
    void eachOpeningStartsWithoutResult()
    {
        open(TextEntryParams::fromParams({{"tipo", "short"}, {"valor", "first"}}));
        pressAccept();
        fixture->engine->advance(400);
        open(TextEntryParams::fromParams({{"tipo", "short"}}));
        tapAt(*fixture->engine, QPointF(5, 5));
        fixture->engine->advance(400);
        QCOMPARE(parent()->texts.size(), 2);
        QCOMPARE(parent()->texts.first()->value, QStringLiteral("first"));
        QVERIFY(!parent()->texts.last().has_value());
    }
};

QTEST_MAIN(TestTextEntryOverlay)
#include "tst_text_entry_overlay.moc"
