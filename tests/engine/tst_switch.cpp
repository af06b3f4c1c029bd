/*
 * Taps switches through the stage's touch dispatcher and compares their states with a log of what
 * their change handlers said. Every switch comes from make(), which wires it to that log, so a
 * missing entry means that the change was silent. The parent passed to make() matters for radios,
 * since exclusion works among the radios under one GroupObject. The engine is new for each run and
 * the log is emptied with it.
 */
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/switch_control.h"

#include <QtTest>

// Lets the enum travel as a column of the QTest data table.
Q_DECLARE_METATYPE(SwitchStyle)

// Switches flip on taps; radio buttons of one group are on one at a time.
class TestSwitch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEngine> m_engine;
    QStringList m_changes;

    // The starting state goes in with the options, before the handler is attached, so a switch
    // made already on leaves nothing in m_changes.
    SwitchObject *make(GroupObject *parent, const QString &id, SwitchStyle style, QPointF at, bool on = false)
    {
        SwitchObject::Options options;
        options.id = id;
        options.style = style;
        options.on = on;
        auto *control = new SwitchObject(parent, options);
        control->setPos(at);
        control->setChangeHandler(
            [this](SwitchObject &changed) { m_changes << changed.id() + (changed.isOn() ? " on" : " off"); });
        return control;
    }

    void tap(QPointF at)
    {
        m_engine->stage().touches().touch(TouchPhase::Began, at);
        m_engine->stage().touches().touch(TouchPhase::Ended, at);
    }

    // One digit per control in list order: three radios with only the last one on read "001".
    static QString states(const QList<SwitchObject *> &controls)
    {
        QString text;
        for (const SwitchObject *control : controls)
            text += control->isOn() ? '1' : '0';
        return text;
    }

private Q_SLOTS:
    // QTest runs this before each data row as well, on the same test object, so the log would
    // otherwise keep the entries of the row before.
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        m_changes.clear();
    }
    void cleanup() { m_engine.reset(); }

    void tapsFlipOnOffAndCheckboxes_data()
    {
        QTest::addColumn<SwitchStyle>("style");
        QTest::newRow("on/off") << SwitchStyle::OnOff;
        QTest::newRow("checkbox") << SwitchStyle::Checkbox;
    }
    void tapsFlipOnOffAndCheckboxes()
    {
        QFETCH(SwitchStyle, style);
        SwitchObject *control = make(&m_engine->stage().root(), "offers", style, {100, 100});
        tap({100, 100});
        QVERIFY(control->isOn());
        m_engine->advance(1000); // not a double tap
        tap({100, 100});
        QVERIFY(!control->isOn());
        // Set from code, so it must add no third entry to the log.
        control->setOn(true);
        QCOMPARE(m_changes, (QStringList{"offers on", "offers off"}));
    }

    void radiosOfAGroupAreExclusive_data()
    {
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("changes");
        // Only the radio that was tapped reports; r0 goes off without an "r0 off".
        QTest::newRow("another radio takes over") << 2 << "001" << QStringList{"r2 on"};
        QTest::newRow("the radio already on stays on, silently") << 0 << "100" << QStringList{};
    }
    void radiosOfAGroupAreExclusive()
    {
        QFETCH(int, tapped);
        QFETCH(QString, expected);
        QFETCH(QStringList, changes);
        auto *group = new GroupObject(&m_engine->stage().root());
        auto *otherGroup = new GroupObject(&m_engine->stage().root());
        const QList<SwitchObject *> radios{make(group, "r0", SwitchStyle::Radio, {50, 100}, true),
                                           make(group, "r1", SwitchStyle::Radio, {100, 100}),
                                           make(group, "r2", SwitchStyle::Radio, {150, 100})};
        // Two bystanders that are on: a radio in another group, and a checkbox in the same group.
        // Neither may be turned off by the tap.
        SwitchObject *elsewhere = make(otherGroup, "x", SwitchStyle::Radio, {50, 300}, true);
        SwitchObject *checkbox = make(group, "c", SwitchStyle::Checkbox, {200, 100}, true);
        // The groups are never moved, so a radio's position within its group serves as the stage
        // point to tap.
        tap(radios.at(tapped)->pos());
        QCOMPARE(states(radios), expected);
        QCOMPARE(m_changes, changes);
        QVERIFY(elsewhere->isOn());
        QVERIFY(checkbox->isOn());
    }

    void radioSetOnFromCodeTurnsTheOthersOff()
    {
        auto *group = new GroupObject(&m_engine->stage().root());
        const QList<SwitchObject *> radios{make(group, "a", SwitchStyle::Radio, {50, 100}, true),
                                           make(group, "b", SwitchStyle::Radio, {100, 100})};
        radios.at(1)->setOn(true);
        QCOMPARE(states(radios), QString("01"));
        QVERIFY(m_changes.isEmpty());
    }
};

QTEST_MAIN(TestSwitch)
#include "tst_switch.moc"
