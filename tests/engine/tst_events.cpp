/*
 * Checks how key presses and application state changes turn into the engine's own events and who
 * gets to hear them. Keys are first translated to names, then offered to handlers in the order
 * they were added until one returns true. State changes are mapped to at most one system event by
 * a function of the old and the new state, while listeners are tested separately with events
 * posted by hand. Tests that need a running engine make their own.
 */
#include "engine/core/key_events.h"
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/system_events.h"
#include "engine/testing/test_engine.h"

#include <QtTest>

#include <stdexcept>

// Key events (the back key) and the app's system events.
class TestEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void desktopKeysStandInForTheBackKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("escape") << int(Qt::Key_Escape) << "back";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "back";
        QTest::newRow("the platform's back") << int(Qt::Key_Back) << "back";
        QTest::newRow("a letter") << int(Qt::Key_A) << "a";
        QTest::newRow("return") << int(Qt::Key_Return) << "return";
    }
    void desktopKeysStandInForTheBackKey()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        // The expected name is wrapped in an optional, so a key without a name fails the
        // comparison and is not dereferenced.
        QCOMPARE(KeyEvents::keyName(key), std::optional<QString>(name));
    }

    void handlersRunInOrderUntilOneConsumes()
    {
        TestEngine engine;
        QStringList heard;
        QStringList errors;
        engine.errors().setHandler([&](const QString &message) { errors << message; });
        engine.keys().addHandler([&](const KeyEvent &event) {
            heard << QStringLiteral("first %1 %2").arg(event.keyName).arg(event.phase == KeyPhase::Up ? "up" : "down");
            return false;
        });
        // Consumes the back key only on its release. The press therefore still reaches the third
        // handler and the release does not.
        const ListenerId second = engine.keys().addHandler([&](const KeyEvent &event) {
            heard << QStringLiteral("second");
            return event.keyName == QLatin1String("back") && event.phase == KeyPhase::Up;
        });
        engine.keys().addHandler([&](const KeyEvent &) {
            heard << QStringLiteral("third");
            return false;
        });

        // Through the window, as a desktop user presses Escape.
        QTest::keyClick(&engine.stage().view(), Qt::Key_Escape);
        // One click is a press and a release: three handlers hear the first, two the second.
        QCOMPARE(heard, (QStringList{"first back down", "second", "third", "first back up", "second"}));

        heard.clear();
        engine.keys().removeHandler(second);
        // The result of dispatch tells whether a handler took the key. With the second one gone,
        // the other two return false and nobody does.
        QVERIFY(!engine.keys().dispatch(KeyEvent{"back", KeyPhase::Up}));
        QCOMPARE(heard, (QStringList{"first back up", "third"}));

        // Added last, so the two before it still run. What it throws goes to the error handler,
        // and the key counts as consumed.
        engine.keys().addHandler([](const KeyEvent &) -> bool { throw std::runtime_error("key broke"); });
        QVERIFY(engine.keys().dispatch(KeyEvent{"back", KeyPhase::Up})); // taken with it
        QCOMPARE(errors, QStringList{"key broke"});
    }

    void applicationStatesBecomeSystemEvents_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("event"); // -1: none
        QTest::newRow("to the background")
            << int(Qt::ApplicationActive) << int(Qt::ApplicationSuspended) << int(SystemEvent::ApplicationSuspend);
        // Hidden and suspended both count as background; only a change between background and
        // active makes an event.
        QTest::newRow("hidden counts as background")
            << int(Qt::ApplicationActive) << int(Qt::ApplicationHidden) << int(SystemEvent::ApplicationSuspend);
        QTest::newRow("back in front") << int(Qt::ApplicationSuspended) << int(Qt::ApplicationActive)
                                       << int(SystemEvent::ApplicationResume);
        QTest::newRow("a window losing focus is no suspend")
            << int(Qt::ApplicationActive) << int(Qt::ApplicationInactive) << -1;
        QTest::newRow("and regaining it no resume") << int(Qt::ApplicationInactive) << int(Qt::ApplicationActive) << -1;
        // Both states are background already, so no border is crossed and listeners do not get a
        // second suspend.
        QTest::newRow("suspended twice is one suspend")
            << int(Qt::ApplicationHidden) << int(Qt::ApplicationSuspended) << -1;
    }
    void applicationStatesBecomeSystemEvents()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, event);
        // An empty result becomes -1 below, to match the table's mark for no event.
        const std::optional<SystemEvent> mapped =
            SystemEvents::eventForStateChange(Qt::ApplicationState(from), Qt::ApplicationState(to));
        QCOMPARE(mapped ? int(*mapped) : -1, event);
    }

    void systemListenersHearPostedEvents()
    {
        TestEngine engine;
        QList<SystemEvent> heard;
        const ListenerId id = engine.system().addListener([&](const SystemEvent &event) { heard << event; });
        engine.system().post(SystemEvent::ApplicationStart);
        engine.system().post(SystemEvent::ApplicationResume);
        // Removed right after two posts, with no event loop run in between: both are heard only
        // because post calls the listeners before it returns.
        engine.system().removeListener(id);
        engine.system().post(SystemEvent::ApplicationExit);
        QCOMPARE(heard, (QList<SystemEvent>{SystemEvent::ApplicationStart, SystemEvent::ApplicationResume}));
    }
};

QTEST_MAIN(TestEvents)
#include "tst_events.moc"
