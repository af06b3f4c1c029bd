#include "lang/lang.h"
#include "sales/cart_line_store.h"
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "sales/line_recalculation.h"

#include "coupon_test_support.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace CouponTestSupport;

namespace {

// What one cart row carries after an application: "code:role" and its coupon percent, coupon
// amount and line discount.
struct RowResult
{
    QString marks;
    double couponPercent;
    double couponAmount;
    double lineDiscount;
    double importe;
};

} // namespace

Q_DECLARE_METATYPE(QList<RowResult>)
Q_DECLARE_METATYPE(std::optional<QList<double>>)

// The cart every reward is applied to, worked by hand (no early-payment or commercial
// discount):
//   L1 A1  10 x 2, own dto 10, family F1, supplier P1, tax 21: Importe 18
//   L2 A2   5 x 4,             family F2, supplier P2, tax 10: Importe 20
//   L3 A3   8 x 1,             family F1, supplier P2, tax 21: Importe 8
//   L4 A2   5 x 1, a line of the coupon OTHER (role "RDP"), tax 10: Importe 5
class TestCouponApplication : public QObject
{
    Q_OBJECT

private:
    std::optional<CouponFixture> f;

    void fillCart()
    {
        f->article(QStringLiteral("A1"), 10, QStringLiteral("F1"), QStringLiteral("P1"), 10);
        f->article(QStringLiteral("A2"), 5, QStringLiteral("F2"), QStringLiteral("P2"), 0, QStringLiteral("G10"));
        f->article(QStringLiteral("A3"), 8, QStringLiteral("F1"), QStringLiteral("P2"));
        f->line(QStringLiteral("A1"), 2);
        f->line(QStringLiteral("A2"), 4);
        f->line(QStringLiteral("A3"), 1);
        f->line(QStringLiteral("A2"), 1, QStringLiteral("RDP"), QStringLiteral("OTHER"));
    }

    void verifyRows(const QList<RowResult> &expected)
    {
        const QList<CartLine> rows = f->storedLines();
        QCOMPARE(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const CartLine &row = rows.at(i);
            const RowResult &want = expected.at(i);
            QCOMPARE(row.codigo_cupon + QLatin1Char(':') + row.linea_cupon, want.marks);
            QCOMPARE(row.es_cupon, !row.codigo_cupon.isEmpty());
            PELLAMO_COMPARE_AMOUNT(row.TPC_DtoCupon, want.couponPercent);
            PELLAMO_COMPARE_AMOUNT(row.Importe_DtoCupon, want.couponAmount);
            PELLAMO_COMPARE_AMOUNT(row.Tpc_DtoCliProd, want.lineDiscount);
            PELLAMO_COMPARE_AMOUNT(row.Importe, want.importe);
        }
        f->verifyCartInStep();
    }

    // The applied coupon's percent, amount and tax; none when nothing was adopted.
    void verifyApplied(const std::optional<QList<double>> &expected)
    {
        const CouponPtr &held = f->data.appliedCoupon;
        QCOMPARE(bool(held), expected.has_value());
        if (!expected)
            return;
        PELLAMO_COMPARE_AMOUNT(held->TPC_DtoCupon, expected->at(0));
        PELLAMO_COMPARE_AMOUNT(held->Importe_DtoCupon, expected->at(1));
        PELLAMO_COMPARE_AMOUNT(held->ImporteImpost_DtoCupon, expected->at(2));
    }

    void addRewardColumns()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("rewards");
        QTest::addColumn<QList<RowResult>>("rows");
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        fillCart();
    }
    void cleanup() { f.reset(); }

    void separateMode_data()
    {
        addRewardColumns();
        QTest::addColumn<std::optional<QList<double>>>("applied");
        const RowResult otherLine{"OTHER:RDP", 0, 0, 0, 5};
        // 10 % of every line, the other coupon's line included: 1.8 + 2 + 0.8 + 0.5, tax
        // 1.8 x 21 % + 2 x 10 % + 0.8 x 21 % + 0.5 x 10 %.
        QTest::newRow("2: every line") << "2" << 10.0 << QStringList()
                                       << QList<RowResult>{{"CUP:RDT_TPC", 10, 1.8, 10, 18},
                                                           {"CUP:RDT_TPC", 10, 2, 0, 20},
                                                           {"CUP:RDT_TPC", 10, 0.8, 0, 8},
                                                           {"CUP:RDT_TPC", 10, 0.5, 0, 5}}
                                       << std::optional<QList<double>>({10, 5.1, 0.378 + 0.2 + 0.168 + 0.05});
        // A1 and A2 listed; A2's line of the other coupon stays that coupon's.
        QTest::newRow("3: listed articles")
            << "3" << 10.0 << QStringList{"RDP:A1", "RDP:A2"}
            << QList<RowResult>{{"CUP:RDP", 10, 1.8, 10, 18}, {"CUP:RDP", 10, 2, 0, 20}, {":", 0, 0, 0, 8}, otherLine}
            << std::optional<QList<double>>({10, 3.8, 0.378 + 0.2});
        QTest::newRow("4: listed family")
            << "4" << 10.0 << QStringList{"RDF:F1"}
            << QList<RowResult>{{"CUP:RDF", 10, 1.8, 10, 18}, {":", 0, 0, 0, 20}, {"CUP:RDF", 10, 0.8, 0, 8}, otherLine}
            << std::optional<QList<double>>({10, 2.6, 0.378 + 0.168});
        QTest::newRow("7: listed supplier")
            << "7" << 10.0 << QStringList{"RDPR:P2"}
            << QList<RowResult>{{":", 0, 0, 10, 18}, {"CUP:RDPR", 10, 2, 0, 20}, {"CUP:RDPR", 10, 0.8, 0, 8}, otherLine}
            << std::optional<QList<double>>({10, 2.8, 0.2 + 0.168});
        // 12 shared over 18 + 20 + 8 + 5 = 51; tax (216 x 21 % + 240 x 10 % + 96 x 21 % + 60 x
        // 10 %) / 51.
        QTest::newRow("5: amount shared by line amounts")
            << "5" << 12.0 << QStringList()
            << QList<RowResult>{{"CUP:RDT_IMP", 0, 12.0 * 18 / 51, 10, 18},
                                {"CUP:RDT_IMP", 0, 12.0 * 20 / 51, 0, 20},
                                {"CUP:RDT_IMP", 0, 12.0 * 8 / 51, 0, 8},
                                {"CUP:RDT_IMP", 0, 12.0 * 5 / 51, 0, 5}}
            << std::optional<QList<double>>({0, 12, 95.52 / 51});
        // An amount above the order's stays whole on the order; shares go above line amounts.
        QTest::newRow("5: amount above the order")
            << "5" << 102.0 << QStringList()
            << QList<RowResult>{{"CUP:RDT_IMP", 0, 36, 10, 18},
                                {"CUP:RDT_IMP", 0, 40, 0, 20},
                                {"CUP:RDT_IMP", 0, 16, 0, 8},
                                {"CUP:RDT_IMP", 0, 10, 0, 5}}
            << std::optional<QList<double>>({0, 102, 36 * 0.21 + 4 + 16 * 0.21 + 1});
        QTest::newRow("6: nothing") << "6" << 10.0 << QStringList()
                                    << QList<RowResult>{{":", 0, 0, 10, 18},
                                                        {":", 0, 0, 0, 20},
                                                        {":", 0, 0, 0, 8},
                                                        otherLine}
                                    << std::optional<QList<double>>();
    }

    // Applying again (the refresh after a cart change) gives the same marks and amounts.
    void separateMode()
    {
        QFETCH(QString, type);
        QFETCH(double, value);
        QFETCH(QStringList, rewards);
        QFETCH(QList<RowResult>, rows);
        QFETCH(std::optional<QList<double>>, applied);
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, type, value, rewards);

        QCOMPARE(CouponApplication::apply(f->rules, coupon, {}), CouponFollowUp::applied());
        verifyRows(rows);
        verifyApplied(applied);

        static_cast<void>(CouponApplication::updateApplied(f->rules)); // what follows is the screen's
        verifyRows(rows);
        verifyApplied(applied);
    }

    void foldedMode_data()
    {
        addRewardColumns();
        QTest::addColumn<QString>("combination");
        const RowResult otherLine{"OTHER:RDP", 0, 0, 0, 5};
        // A1's own 10 % and the coupon's 5 %: 14.5 in cascade, 15 added; A3 has none: 5.
        QTest::newRow("3 in cascade") << "3" << 5.0 << QStringList{"RDP:A1", "RDP:A3"}
                                      << QList<RowResult>{{"CUP:RDP", 0, 0, 14.5, 17.1},
                                                          {":", 0, 0, 0, 20},
                                                          {"CUP:RDP", 0, 0, 5, 7.6},
                                                          otherLine}
                                      << "SUMARCASCADA";
        QTest::newRow("3 added") << "3" << 5.0 << QStringList{"RDP:A1", "RDP:A3"}
                                 << QList<RowResult>{{"CUP:RDP", 0, 0, 15, 17},
                                                     {":", 0, 0, 0, 20},
                                                     {"CUP:RDP", 0, 0, 5, 7.6},
                                                     otherLine}
                                 << "SUMAR";
        QTest::newRow("4 in cascade") << "4" << 5.0 << QStringList{"RDF:F1"}
                                      << QList<RowResult>{{"CUP:RDF", 0, 0, 14.5, 17.1},
                                                          {":", 0, 0, 0, 20},
                                                          {"CUP:RDF", 0, 0, 5, 7.6},
                                                          otherLine}
                                      << "SUMARCASCADA";
        // A2's line of the other coupon is not taken.
        QTest::newRow("7 added") << "7" << 5.0 << QStringList{"RDPR:P2"}
                                 << QList<RowResult>{{":", 0, 0, 10, 18},
                                                     {"CUP:RDPR", 0, 0, 5, 19},
                                                     {"CUP:RDPR", 0, 0, 5, 7.6},
                                                     otherLine}
                                 << "";
        const QList<RowResult> untouched{{":", 0, 0, 10, 18}, {":", 0, 0, 0, 20}, {":", 0, 0, 0, 8}, otherLine};
        QTest::newRow("2 has no folded form") << "2" << 10.0 << QStringList() << untouched << "SUMARCASCADA";
        QTest::newRow("5 has no folded form") << "5" << 12.0 << QStringList() << untouched << "SUMARCASCADA";
    }

    // The applied coupon record is never adopted in this mode.
    void foldedMode()
    {
        QFETCH(QString, type);
        QFETCH(double, value);
        QFETCH(QStringList, rewards);
        QFETCH(QList<RowResult>, rows);
        QFETCH(QString, combination);
        f->app.settings.dtoCuponesEnPedido = true;
        f->app.settings.modoAplicarDtoCupones = combination;
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, type, value, rewards);

        QCOMPARE(CouponApplication::apply(f->rules, coupon, {}), CouponFollowUp::applied());
        verifyRows(rows);
        QVERIFY(!f->data.appliedCoupon);

        static_cast<void>(CouponApplication::updateApplied(f->rules)); // what follows is the screen's
        verifyRows(rows);
    }

    // In the folded mode no record is held: the discount search finds the coupon through the
    // cart rows it marked, and folds its percent into new lines of the articles it lists.
    void foldedModeReachesNewLinesOfListedArticles_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<double>("lineDiscount");
        QTest::newRow("listed, own 10 % in cascade") << "A1" << 14.5;
        QTest::newRow("listed, no own discount") << "A3" << 5.0;
        QTest::newRow("not listed") << "A2" << 0.0;
    }
    void foldedModeReachesNewLinesOfListedArticles()
    {
        QFETCH(QString, article);
        QFETCH(double, lineDiscount);
        // One coupon per order: the other coupon's line goes first.
        CartLineStore::deleteLine(f->context, f->data.cartLines.takeLast().idlinea);
        f->app.settings.dtoCuponesEnPedido = true;
        f->app.settings.modoAplicarDtoCupones = QStringLiteral("SUMARCASCADA");
        const CouponPtr coupon =
            f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, QStringLiteral("3"), 5, {"RDP:A1", "RDP:A3"});
        QCOMPARE(CouponApplication::apply(f->rules, coupon, {}), CouponFollowUp::applied());
        QVERIFY(!f->data.appliedCoupon);
        QCOMPARE(CouponRecords::appliedCode(f->context), QStringLiteral("CUP"));

        f->line(article, 1);
        const CartLine &added = f->data.cartLines.constLast();
        QCOMPARE(added.num_producto, article);
        PELLAMO_COMPARE_AMOUNT(added.Tpc_DtoCliProd, lineDiscount);
        f->verifyCartInStep();
    }

    // Over an order worth nothing there is nothing to share: the coupon stays off the order,
    // and a coupon applied before loses its shares.
    void anAmountOverAnOrderWorthNothingIsNotApplied()
    {
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, QStringLiteral("5"), 12);
        QCOMPARE(CouponApplication::apply(f->rules, coupon, {}), CouponFollowUp::applied());
        QVERIFY(f->data.appliedCoupon);
        for (CartLine &line : f->data.cartLines) {
            line.Cantidad = 0;
            recalculateLine(f->context, line, Repricing::Keep);
        }

        static_cast<void>(CouponApplication::updateApplied(f->rules)); // what follows is the screen's

        QVERIFY(!f->data.appliedCoupon);
        QCOMPARE(CouponRecords::appliedCode(f->context), QString());
        for (const CartLine &row : f->storedLines()) {
            QVERIFY(std::isfinite(row.Importe_DtoCupon));
            QCOMPARE(row.Importe_DtoCupon, 0.0);
            QVERIFY(row.linea_cupon != QLatin1String("RDT_IMP"));
        }
        f->verifyCartInStep();
    }

    // Also when the reward changed nothing (type "6"): the rules only answer what follows, and
    // neither tell the user nor leave the current scene themselves.
    void anApplicationAnswersTheNoticeAndTheCart()
    {
        f->engine.scenes().gotoScene(SceneNames::home);
        f->engine.advance(1000);
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, QStringLiteral("6"), 0);

        QCOMPARE(CouponApplication::apply(f->rules, coupon, {}), CouponFollowUp::applied());
        QCOMPARE(CouponApplication::apply(f->rules, nullptr, {}), CouponFollowUp());
        f->engine.advance(1000);

        QVERIFY(f->alerts().shown().isEmpty());
        QCOMPARE(f->currentScene(), SceneNames::home);
    }

    // A gift coupon answers the gift selector with the coupon; its refresh never does, and
    // neither tells the user anything.
    void aGiftCouponAsksForTheSelectorUnlessRefreshed()
    {
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("1-1"), 1, QStringLiteral("1"), 2);
        f->line(QStringLiteral("A3"), 1, QStringLiteral("R"), QStringLiteral("CUP"));

        QCOMPARE(CouponApplication::updateApplied(f->rules), CouponFollowUp());

        QCOMPARE(CouponApplication::apply(f->rules, coupon, {}), CouponFollowUp::giftsToChoose(coupon));
        f->engine.advance(1000);
        QCOMPARE(f->shows.value(SceneNames::couponSelector), 0);
        QVERIFY(f->alerts().shown().isEmpty());
        QVERIFY(!f->data.appliedCoupon);
    }

    void cascadeFraction_data()
    {
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<double>("fraction");
        QTest::newRow("10 and 5") << QList<double>{10, 5} << 0.145;
        QTest::newRow("none") << QList<double>() << 0.0;
        QTest::newRow("one") << QList<double>{20} << 0.2;
        QTest::newRow("a whole discount") << QList<double>{100, 30} << 1.0;
    }
    void cascadeFraction()
    {
        QFETCH(QList<double>, percents);
        QFETCH(double, fraction);
        PELLAMO_COMPARE_AMOUNT(CouponApplication::cascadeFraction(percents), fraction);
    }
};

QTEST_MAIN(TestCouponApplication)
#include "tst_coupon_application.moc"
