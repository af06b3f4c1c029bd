/*
 * Replays small scripts of pushes and pops on a fresh SceneHistory, then compares the answers the
 * pops gave, the names left and the top name with the row's expectations. The scripts push literal
 * names while the expectations use the SceneNames constants, so a row passes only while both spell
 * a scene the same way.
 */
#include "modules/scene_history.h"
#include "modules/scene_names.h"

#include <QtTest>

class TestSceneHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Steps: "+name" pushes, "-" pops (noting the answer); then the answers and what is left.
    void pushAndPop_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("popped");
        QTest::addColumn<QStringList>("left"); // most recent first

        QTest::newRow("the same name twice in a row is held once")
            << QStringList{"+menu", "+menu"} << QStringList{} << QStringList{SceneNames::home};
        // The check for repeats looks at the top name alone: the second menu has catalogo between
        // it and the first, so all three stay.
        QTest::newRow("a name may come again further down")
            << QStringList{"+menu", "+catalogo", "+menu"} << QStringList{}
            << QStringList{SceneNames::home, SceneNames::catalogue, SceneNames::home};
        // The pop drops fichaproducto and answers the new top, which itself stays in the history.
        QTest::newRow("pop answers the scene shown before")
            << QStringList{"+menu", "+catalogo", "+fichaproducto", "-"} << QStringList{SceneNames::catalogue}
            << QStringList{SceneNames::catalogue, SceneNames::home};
        QTest::newRow("pop of the only name answers menu")
            << QStringList{"+cuponInfo", "-"} << QStringList{SceneNames::home} << QStringList{};
        QTest::newRow("pop of an empty history answers menu and stays empty")
            << QStringList{"-", "-"} << QStringList{SceneNames::home, SceneNames::home} << QStringList{};
        // The first pop leaves menu on top, so pushing menu again adds nothing and cuponList lands
        // directly above it.
        QTest::newRow("pushing after pops starts from the remaining top")
            << QStringList{"+menu", "+catalogo", "-", "+menu", "+cuponList"} << QStringList{SceneNames::home}
            << QStringList{SceneNames::couponList, SceneNames::home};
        // Had the empty name been held, the pop would have removed it and left menu behind; the
        // empty remainder shows that it removed menu.
        QTest::newRow("an empty name is never held")
            << QStringList{"+menu", "+", "-"} << QStringList{SceneNames::home} << QStringList{};
    }
    void pushAndPop()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, popped);
        QFETCH(QStringList, left);
        SceneHistory history;
        QStringList answers;
        for (const QString &step : steps) {
            if (step == QLatin1String("-"))
                answers << history.popScene();
            else
                history.pushScene(step.mid(1));
        }
        QCOMPARE(answers, popped);
        QCOMPARE(history.names(), left);
        // value(0) gives an empty string for an empty list, so an exhausted history must have an
        // empty top.
        QCOMPARE(history.top(), left.value(0));
    }
};

QTEST_GUILESS_MAIN(TestSceneHistory)
#include "tst_scene_history.moc"
