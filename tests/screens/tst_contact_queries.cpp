// ctest-label: screen
// The contact scene `contacto` and the queries scene `consultas`: what they show, back going
// home whatever came before, a rotation reloading the contact page, and how the home's
// settings answers reach them and the information scene.
#include "engine/widgets/web_view_object.h"
#include "modules/scene_params/settings_result.h"
#include "screens/home/contact_scene.h"
#include "screens/home/queries_scene.h"

#include "home_test_support.h"

using namespace HomeTestSupport;

namespace {

// Adds to the home device what the contact and queries tests share: typed access to an information
// scene, the address of its page and a tap on back.
struct InfoDevice : HomeDevice
{
    explicit InfoDevice(QSize window = QSize(375, 667))
        : HomeDevice(window)
    {
    }
    // Null both when no scene has that name and when the scene is of another type.
    InfoSceneBase *scene(const QString &name) const { return dynamic_cast<InfoSceneBase *>(scenes().scene(name)); }
    // An empty string stands for no scene or no page, so an endsWith() check fails plainly instead
    // of reading through a null pointer.
    QString pageShown(const QString &name) const
    {
        const InfoSceneBase *shown = scene(name);
        return shown && shown->pageView() ? shown->pageAddress().toString() : QString();
    }
    // The back button sits at the header's left end.
    void tapBack() const
    {
        // The tap lands half a bar height in from the safe area's top left corner: with a bar of
        // 44, that is 22 across and 22 down. Safe area and bar are read at the moment of the tap.
        const QRectF safe = harness->stage().safeArea();
        const double bar = state().barHeight;
        harness->tap(QPointF(safe.left() + bar / 2, safe.top() + bar / 2));
        harness->settle();
    }
    QString current() const { return scenes().currentSceneName(); }
};

} // namespace

class TestContactQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contactShowsItsPageUnderTheHeader()
    {
        InfoDevice device;
        QVERIFY(device.harness->open(SceneNames::contact));
        QVERIFY(device.harness->texts().contains(text("settings_nav_contact")));
        // The end of the address alone is compared, which leaves open where the page's folder
        // lies.
        QVERIFY2(device.pageShown(SceneNames::contact).endsWith(QLatin1String("images/contacto.html")),
                 qPrintable(device.pageShown(SceneNames::contact)));
        const QRectF page = device.scene(SceneNames::contact)->pageView()->geometry();
        // The page starts one unit below the header: with a safe top of 20 and a bar of 44, at 65.
        QCOMPARE(page.top(), device.harness->stage().safeArea().top() + device.state().barHeight + 1);
    }

    void queriesShowsOnlyItsHeader()
    {
        InfoDevice device;
        QVERIFY(device.harness->open(SceneNames::queries));
        QStringList texts = device.harness->texts();
        texts.removeDuplicates(); // the embossed title is drawn over its shadow
        // The full list is compared, so any further text in the scene would fail the test.
        QCOMPARE(texts, QStringList{QStringLiteral("Consultas")});
        QVERIFY(!device.scene(SceneNames::queries)->pageView());
    }

    void backGoesHomeWhateverCameBefore_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("before");
        QTest::newRow("contact after the catalogue") << SceneNames::contact << SceneNames::catalogue;
        QTest::newRow("queries after the cart") << SceneNames::queries << SceneNames::cart;
    }
    // Another scene is opened first, so a back that followed the history would end at the
    // catalogue or the cart instead of home.
    void backGoesHomeWhateverCameBefore()
    {
        QFETCH(QString, scene);
        QFETCH(QString, before);
        InfoDevice device;
        QVERIFY(device.harness->open(before));
        QVERIFY(device.harness->open(scene));
        device.tapBack();
        QCOMPARE(device.current(), SceneNames::home);
    }

    void rotationReloadsTheContactPage()
    {
        InfoDevice device;
        QVERIFY(device.harness->open(SceneNames::contact));
        const WebViewObject *before = device.scene(SceneNames::contact)->pageView();
        QVERIFY(before);
        // The geometry is copied before the turn, because the reload may replace the view; the
        // pointer from before is not used afterwards.
        const QRectF portrait = before->geometry();
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        const WebViewObject *after = device.scene(SceneNames::contact)->pageView();
        QVERIFY(after);
        QVERIFY(after->geometry() != portrait);
        QVERIFY(device.pageShown(SceneNames::contact).endsWith(QLatin1String("images/contacto.html")));
        // The title must appear once: a header left over from before the turn would make it two.
        QCOMPARE(device.harness->texts().count(text("settings_nav_contact")), 1);
    }

    void hidingDropsTheContactPage()
    {
        InfoDevice device;
        QVERIFY(device.harness->open(SceneNames::contact));
        device.tapBack();
        // The scene may be gone or still held; in both cases no page view may remain.
        QVERIFY(!device.scenes().scene(SceneNames::contact) || !device.scene(SceneNames::contact)->pageView());
    }

    // Queries need a signed-in user, while contact and information open for anyone.
    void homeOpensTheInformationScenes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("opened");
        QTest::newRow("contact, nobody signed in") << "contacto" << false << SceneNames::contact;
        QTest::newRow("queries, signed in") << "consultas" << true << SceneNames::queries;
        QTest::newRow("queries, nobody signed in: the sign-in") << "consultas" << false << SceneNames::signIn;
        QTest::newRow("information") << "about" << false << SceneNames::aboutPanes;
    }
    void homeOpensTheInformationScenes()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, signedIn);
        QFETCH(QString, opened);
        InfoDevice device;
        device.harness->standInFor({SceneNames::signIn, SceneNames::aboutPanes});
        if (signedIn)
            device.signIn();
        QVERIFY(device.openHome());
        // The settings answer is handed to home directly, so home must be open first; the settings
        // scene itself takes no part.
        device.home()->resumeSettings(SettingsResult{tipo, {}});
        device.harness->settle();
        // The sign-in lies over home as an overlay, so the current scene is still home, and the
        // checks for a full change of scene do not apply.
        if (opened == SceneNames::signIn) {
            QCOMPARE(device.scenes().overlayName(), opened);
            QCOMPARE(device.current(), SceneNames::home);
            return;
        }
        QCOMPARE(device.current(), opened);
        // The information scene is opened once, with the type as its sole parameter.
        if (opened == SceneNames::aboutPanes)
            QCOMPARE(device.openings(SceneNames::aboutPanes),
                     (QList<QVariantMap>{{{QStringLiteral("tipo"), QStringLiteral("about")}}}));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    // One device serves both pictures, so the queries scene is drawn after a move from the contact
    // scene at the same size.
    void pictures()
    {
        QFETCH(QSize, window);
        InfoDevice device(window);
        QVERIFY(device.harness->open(SceneNames::contact));
        QVERIFY(device.harness->saveScreen(SceneNames::contact));
        QVERIFY(device.harness->open(SceneNames::queries));
        QVERIFY(device.harness->saveScreen(SceneNames::queries));
    }
};

QTEST_MAIN(TestContactQueries)
#include "tst_contact_queries.moc"
