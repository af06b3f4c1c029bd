// ctest-label: net
#include "sales/coupon_objectives.h"
#include "sales/coupon_usage_online.h"

#include "coupon_test_support.h"
#include "http_fixture.h"
#include "http_settled.h"

#include "lang/lang.h"

#include <QtTest>

#include <optional>

using namespace CouponTestSupport;

namespace {

// The queries all go to this one path and differ only in a request header, so a single route
// answers them.
const QString kQueryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

} // namespace

// The coupon queries against a real loopback HTTP server. The signed-in user is "C1".
class TestCouponUsageOnline : public QObject
{
    Q_OBJECT

private:
    // Declared in order of dependence: usage works on the fixture's rules and talks to the server.
    // Members are destroyed in reverse order, so usage would go first even without cleanup.
    std::optional<CouponFixture> f;
    std::optional<HttpFixture> http;
    std::optional<CouponUsageOnline> usage;

    // The same body answers whichever query arrives, until the next call. After a registration the
    // usage query that follows is thus answered with the "ID#" text too, which names no coupon.
    void answerWith(const QString &body) { http->setRoutes({HttpFixture::route(kQueryPath, 200, body)}); }

    QStringList sentQueries() const
    {
        // The query travels as UTF-8 in the "response_query" header, so this list shows what was
        // asked, in the order the server recorded it.
        QStringList queries;
        for (const RecordedHttpRequest &request : http->requests())
            queries << QString::fromUtf8(request.header("response_query"));
        return queries;
    }

    // The coupon K1 applied to the order: a cart line carries it.
    CouponPtr appliedCoupon()
    {
        // These values come back in the registration query: kind 1-1, target 10, type 2 and reward
        // 5, together with the 3 uses and both dates set below.
        const CouponPtr coupon = f->coupon(QStringLiteral("K1"), QStringLiteral("1-1"), 10, QStringLiteral("2"), 5);
        coupon->NumeroUsos = 3;
        coupon->FechaInicio = QStringLiteral("2024-01-01 00:00:00");
        coupon->FechaFin = QStringLiteral("2024-12-31 23:59:59");
        f->line(QStringLiteral("A1"), 1, QStringLiteral("RDT_TPC"), QStringLiteral("K1"));
        return coupon;
    }

    // Compares against the Lang keys, not fixed words, so the check does not depend on the
    // language in use.
    static void verifyNetworkNotice()
    {
        const Alert alert = CouponUsageOnline::networkNotice();
        QCOMPARE(alert.title, Lang::text(QStringLiteral("error_network")));
        QCOMPARE(alert.message, Lang::text(QStringLiteral("coupon_error_network")));
        QCOMPARE(alert.buttons, QStringList{Lang::text(QStringLiteral("action_accept"))});
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->article(QStringLiteral("A1"), 10, QStringLiteral("F1"), QStringLiteral("P1"));
        http.emplace();
        // The port is known only once the server has started, so this comes before the address is
        // set. If it fails, init returns early and Qt Test does not run the slot.
        QVERIFY2(http->start(), qPrintable(http->errorString()));
        f->app.settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(http->port());
        usage.emplace(f->rules);
    }
    void cleanup()
    {
        // Users go before what they use: first the object that sends requests, then the server,
        // then the fixture whose rules it refers to.
        usage.reset();
        http.reset();
        f.reset();
    }

    // Limits and counts land on every record of the code, through both lists; a record that
    // names no coupon is ignored and a coupon no record names keeps its numbers.
    void theUsageReplyUpdatesTheCoupons()
    {
        const CouponPtr k1 = f->coupon(QStringLiteral("K1"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);
        const CouponPtr k2 = f->coupon(QStringLiteral("K2"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);
        const CouponPtr k3 = f->coupon(QStringLiteral("K3"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);
        k1->NumeroUsos = 1;
        k3->NumeroUsos = 4;
        // K2 stands before K1 here, the reverse of the order of creation, so a reply matched by
        // position would give the wrong numbers.
        f->data.visibleCoupons = {k2, k1};
        // Records are parted by "@@", fields by ";" and names from values by "#". K2's record puts
        // its fields in another order and leaves countUsos empty, which has to read as 0.
        answerWith(QStringLiteral("codigo#K1;numeroUsos#3;numeroUsosGlobal#0;countUsos#1;countUsosGlobal#7"
                                  "@@countUsos#;numeroUsosGlobal#5;codigo#K2;numeroUsos#2;countUsosGlobal#4"
                                  "@@codigo#GONE;numeroUsos#9;numeroUsosGlobal#9;countUsos#9;countUsosGlobal#9\n"));

        usage->requestUsage(QStringLiteral("%"));

        // The reply arrives through the event loop, which QTRY_VERIFY keeps running. countUsos is
        // a good sign to wait for, as it has no value until a reply has set it.
        QTRY_VERIFY(k1->countUsos.has_value());
        QCOMPARE(sentQueries(), QStringList{"CUPONES_USOS;C1;%"});
        QCOMPARE(k1->NumeroUsos, 3);
        QCOMPARE(k1->NumeroUsosGlobal, 0);
        QCOMPARE(k1->countUsos, std::optional<qint64>(1));
        QCOMPARE(k1->countUsosGlobal, std::optional<qint64>(7));
        // K1 has used 1 of its 3 uses. Its global limit is 0 with 7 global uses counted, and uses
        // are still left, so a limit of 0 does not restrict.
        QVERIFY(CouponObjectives::hasUsesLeft(*k1));
        QCOMPARE(f->data.visibleCoupons.at(0)->NumeroUsosGlobal, 5);
        QCOMPARE(k2->countUsos, std::optional<qint64>(0));
        QCOMPARE(k2->countUsosGlobal, std::optional<qint64>(4));
        QCOMPARE(k3->NumeroUsos, 4);
        // No value means that no count was received, which is not the same as K2's count of 0.
        QVERIFY(!k3->countUsos.has_value());
        QVERIFY(f->alerts().shown().isEmpty());
    }

    // The registration holds the server's id and asks for every coupon's usage again.
    void theRegistrationHoldsTheReservation()
    {
        appliedCoupon();
        answerWith(QStringLiteral("ID#77;\n"));

        usage->registerUse();

        // "ID#77;" is cut down to the bare "77"; that is the form the cancellation later sends
        // back.
        QTRY_COMPARE(f->data.couponReservationId, QStringLiteral("77"));
        QTRY_COMPARE(sentQueries().size(), 2);
        // After the user come code, uses 3, global uses 0, start, end, kind, type, target 10 and
        // reward 5, with a closing semicolon. The order of the fields is part of what the server
        // reads.
        QCOMPARE(sentQueries(),
                 (QStringList{"CUPONES_REG;C1;K1;3;0;2024-01-01 00:00:00;2024-12-31 23:59:59;1-1;2;10;5;",
                              "CUPONES_USOS;C1;%"}));
    }

    void theCancellationForgetsTheReservation_data()
    {
        // Either answer of the server, "1" or "0", ends the hold. Only an empty reply keeps "77",
        // so that the cancellation can be tried again.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("heldAfter");
        QTest::newRow("cancelled") << "1\n"
                                   << "";
        QTest::newRow("kept by the server") << "0\n"
                                            << "";
        QTest::newRow("no answer") << ""
                                   << "77";
    }
    void theCancellationForgetsTheReservation()
    {
        QFETCH(QString, reply);
        QFETCH(QString, heldAfter);
        f->data.couponReservationId = QStringLiteral("77");
        answerWith(reply);

        usage->cancelUse();

        QTRY_COMPARE(http->requests().size(), 1);
        QCOMPARE(sentQueries(), QStringList{"CUPONES_DELREG;77;"});
        QTRY_COMPARE(f->data.couponReservationId, heldAfter);
        // In the "no answer" row the id is "77" from the start, so the wait above passes at once.
        // Once the requests have settled, the second comparison shows that the reply did not
        // change it.
        QTRY_VERIFY(httpRequestsSettled());
        QCOMPARE(f->data.couponReservationId, heldAfter);
    }

    // A sent order's reservation is never cancelled by a later order's failure; a failure that
    // comes before its own registration's reply cancels that registration's id once it arrives.
    void aFailureCancelsOnlyItsOwnOrdersReservation()
    {
        appliedCoupon();
        answerWith(QStringLiteral("ID#77;\n"));
        usage->registerUse();
        QTRY_COMPARE(f->data.couponReservationId, QStringLiteral("77"));
        // From here on 77 belongs to an order that went through, so the hold is dropped without
        // any query to the server.
        usage->orderSent();
        QCOMPARE(f->data.couponReservationId, QString());

        // Leaving the payment page before any registration of the next order.
        usage->cancelUse();
        // The next order: registered, then its upload fails before the reply is handled.
        answerWith(QStringLiteral("ID#78;\n"));
        // The event loop does not run between these two calls, so the reply with 78 cannot have
        // been handled yet. The cancellation has no id to send and must be remembered until the
        // reply brings one.
        usage->registerUse();
        usage->cancelUse();

        QTRY_VERIFY(sentQueries().contains(QStringLiteral("CUPONES_DELREG;78;")));
        // A check that something was not sent means little while requests are under way, so it
        // waits for them to finish first.
        QTRY_VERIFY(httpRequestsSettled());
        QVERIFY(!sentQueries().contains(QStringLiteral("CUPONES_DELREG;77;")));
        QCOMPARE(f->data.couponReservationId, QString());
    }

    // A reply that comes after its order was sent leaves nothing held.
    void aLateReplyOfASentOrderIsNotHeld()
    {
        appliedCoupon();
        answerWith(QStringLiteral("ID#77;\n"));
        usage->registerUse();
        usage->orderSent();
        // The two are the registration and the usage query that goes with it. The later cancelUse
        // must not add a third, as nothing is held.
        QTRY_COMPARE(sentQueries().size(), 2);
        QCOMPARE(f->data.couponReservationId, QString());
        usage->cancelUse();
        QTRY_VERIFY(httpRequestsSettled());
        QCOMPARE(sentQueries().size(), 2);
    }

    void nothingToSend()
    {
        // The coupon exists in the data but no line carries it; a registration goes by the cart,
        // not by the list of coupons.
        f->coupon(QStringLiteral("K1"), QStringLiteral("1-1"), 10, QStringLiteral("2"), 5);
        usage->registerUse(); // no cart line carries the coupon
        usage->cancelUse();   // no reservation held
        QTRY_VERIFY(httpRequestsSettled());
        QCOMPARE(http->requests().size(), 0);
        QVERIFY(f->alerts().shown().isEmpty());
    }

    void aNetworkFailureIsReportedAndChangesNothing_data()
    {
        QTest::addColumn<int>("query");
        QTest::newRow("usage") << 0;
        QTest::newRow("registration") << 1;
        QTest::newRow("cancellation") << 2;
    }
    void aNetworkFailureIsReportedAndChangesNothing()
    {
        QFETCH(int, query);
        // Each query needs something to send or it would be skipped: the cart line is for the
        // registration, the held id 70 for the cancellation.
        const CouponPtr coupon = appliedCoupon();
        f->data.couponReservationId = QStringLiteral("70");
        // Nothing listens on this port, so the connection fails. The setting changes after usage
        // was built, so the address has to be read for each request.
        f->app.settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(HttpFixture::closedPort());
        // Set up before the query is sent, since a spy records only what is emitted after it is
        // connected.
        QSignalSpy failures(&*usage, &CouponUsageOnline::networkFailed);

        if (query == 0)
            usage->requestUsage(QStringLiteral("%"));
        else if (query == 1)
            usage->registerUse();
        else
            usage->cancelUse();

        QTRY_COMPARE(failures.size(), 1);
        QVERIFY(f->alerts().shown().isEmpty()); // telling the user is the application's
        verifyNetworkNotice();
        QCOMPARE(f->data.couponReservationId, QStringLiteral("70"));
        QCOMPARE(coupon->NumeroUsos, 3);
        QVERIFY(!coupon->countUsos.has_value());
    }

    // With no online query server in the edition every coupon query is skipped silently.
    void noServerConfiguredSendsNothing()
    {
        appliedCoupon();
        f->app.settings.hostNdController.clear();
        f->data.couponReservationId = QStringLiteral("70");
        answerWith(QStringLiteral("ID#77;\n"));

        usage->requestUsage(QStringLiteral("%"));
        usage->registerUse();
        usage->cancelUse();
        // Put back so that the second cancellation starts with an id in hand, whatever the first
        // one did with it. 70 must still be there at the end: an id is not forgotten when its
        // cancellation could not be sent.
        f->data.couponReservationId = QStringLiteral("70");
        usage->cancelUse();
        QTRY_VERIFY(httpRequestsSettled());

        QCOMPARE(http->requests().size(), 0);
        QVERIFY(f->alerts().shown().isEmpty());
        QCOMPARE(f->data.couponReservationId, QStringLiteral("70"));
    }
};

// Gives the program its main() with the application object and event loop that the network
// requests depend on.
QTEST_MAIN(TestCouponUsageOnline)
#include "tst_coupon_usage_online.moc"
