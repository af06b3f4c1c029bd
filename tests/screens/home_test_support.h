#pragma once

// The home's tests share one device: the app on the screen harness with a local database of
// the real schema, pinned time and network, and helpers that write highlights and banners with
// their pictures and open the home.

#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "screens/home/highlights_carousel.h"
#include "screens/home/home_scene.h"
#include "startup/resume_check.h"

#include "../data/schema_test_support.h"
#include "screen_harness.h"

#include <QDir>
#include <QImage>

namespace HomeTestSupport {

struct HomeDevice
{
    std::unique_ptr<ScreenHarness> harness;
    int dataChecks = 0; // how often the data-update check asked the server for new data

    enum class LastCheck { Recent, Never };

    explicit HomeDevice(QSize window, EditionSettings edition = {}, LastCheck lastCheck = LastCheck::Recent)
    {
        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.checkDataUpdate = [this] { return ++dataChecks, false; };
        hooks.now = [] { return QDateTime(QDate(2026, 3, 16), QTime(10, 15, 0)); };
        harness = std::make_unique<ScreenHarness>(window, std::move(edition), std::move(hooks));
        // The home's tests follow its roads; where they lead is tested with those screens.
        harness->standInFor({SceneNames::catalogue, SceneNames::cart, SceneNames::couponList,
                             SceneNames::commercialDocuments, SceneNames::documentHistory, SceneNames::receipts,
                             SceneNames::sideMenu, SceneNames::searchPanel, SceneNames::searchBar});
        SchemaTestSupport::newLocalDatabase(harness->engine().directories()).reset();
        checkDbConn(state(), data(), QStringLiteral("test"));
        state().session = QStringLiteral("20260316101500");
        // The data-update check of every show is the start-up's; unless a test is about it,
        // its time is not yet.
        if (lastCheck == LastCheck::Recent)
            harness->app().app().resumeCheck().updateCheckUpdateDate();
    }

    // A device that has never asked its first-run questions.
    void firstRun() const { harness->firstRun(); }

    AppState &state() const { return harness->app().app().state(); }
    DataState &data() const { return harness->app().app().data(); }
    SceneManager &scenes() const { return harness->scenes(); }

    bool run(const QString &sql, const QVariantList &values = {}) const
    {
        return BoundQuery::run(data().dbConn, sql, values, QStringLiteral("test"));
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const
    {
        return BoundQuery::lastValue(data().dbConn, sql, values, QStringLiteral("test"));
    }

    // A picture of `size` in a caches folder, its colour from its name so the PNGs tell them apart.
    bool picture(const QString &folder, const QString &file, QSize size) const
    {
        const QString dir = QDir(state().cacheDirectory).filePath(folder);
        QDir().mkpath(dir);
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(qHash(file) % 360), 120, 200));
        return image.save(QDir(dir).filePath(file));
    }

    bool highlight(const QString &nom, const QString &tipo, const QString &codigo, int orden,
                   const QString &descripcion = {}) const
    {
        return run(QStringLiteral(
                       "INSERT INTO HIGHLIGHTS (NOM, TIPO, CODIGO, ORDEN, DESCRIPCION) VALUES (?, ?, ?, ?, ?)"),
                   {nom, tipo, codigo, orden, descripcion})
            && picture(QStringLiteral("highlights"), nom + QStringLiteral(".jpg"), QSize(640, 384));
    }

    bool banner(const QString &nom, const QString &tipo, const QString &codigo, int orden,
                const QString &descripcion = {}) const
    {
        return run(QStringLiteral(
                       "INSERT INTO DESTACADOS (NOM, TIPO, CODIGO, ORDEN, DESCRIPCION) VALUES (?, ?, ?, ?, ?)"),
                   {nom, tipo, codigo, orden, descripcion})
            && picture(QStringLiteral("destacados"), nom + QStringLiteral(".jpg"), QSize(400, 400));
    }

    void signIn(const QString &user = QStringLiteral("C1")) const { state().user = user; }

    bool openHome() const { return harness->open(SceneNames::home); }
    HomeScene *home() const { return dynamic_cast<HomeScene *>(scenes().scene(SceneNames::home)); }

    // The header's buttons in order from the left, the cart and the user button included.
    QStringList headerIds() const
    {
        QStringList ids;
        for (const auto &[id, rect] : home()->headerLayout().buttons)
            ids.append(id);
        return ids << HomeHeader::carro << HomeHeader::user;
    }
    QRectF buttonRect(const QString &id) const
    {
        const HomeHeader::Layout &layout = home()->headerLayout();
        if (id == HomeHeader::carro)
            return layout.cart;
        if (id == HomeHeader::user)
            return layout.user;
        if (id == HomeHeader::globoCarro)
            return layout.badge;
        for (const auto &[shown, rect] : layout.buttons) {
            if (shown == id)
                return rect;
        }
        return {};
    }
    void tapButton(const QString &id) const { harness->tap(buttonRect(id).center()); }

    // The parameters of every opening of a stub so far, none when it was never opened.
    QList<QVariantMap> openings(const QString &name) const
    {
        StubScene *stub = harness->stub(name);
        return stub ? stub->openings : QList<QVariantMap>();
    }

    int userStats(const QString &kind, const QString &code) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM USER_STATS WHERE TIPO = ? AND CODIGO = ?"), {kind, code})
            .toInt();
    }
};

} // namespace HomeTestSupport
