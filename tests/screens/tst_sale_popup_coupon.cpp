// ctest-label: screen
// The sale popup opened by the coupon selector: quantities come from the coupon's choice, the
// size list's presses go to the selector, and the gifts step shows no price at all.
#include "sale_popup_fixture.h"

namespace {

// The scene is registered and opened under this name and looked up again by it, so all three uses
// must share the one constant.
const QString selectorName = QStringLiteral("couponTestSelector");

// The coupon selector beneath the popup: it answers each press with a scripted quantity.
class CouponSelectorScene
    : public SaleParentScene
    , public CouponVariantReceiver
{
public:
    // One press as the selector received it. The quantity is the one from before the press, since
    // the new one is what the selector returns.
    struct Call
    {
        VariantStep step;
        double quantity;
        QString variant1;
        QVariantMap row;
    };
    QList<Call> calls;
    // Returned for each press until a test changes it. Left at 0, a press would set the pressed
    // size to 0.
    double answer = 0;

    double stepCouponVariant(const QVariantMap &row, VariantStep step, double quantity, const QString &variant1,
                             const QString &) override
    {
        calls.append({step, quantity, variant1, row});
        return answer;
    }
};

struct CouponPopup
{
    SalePopupFixture fixture;

    // The selector scene has to be open first, because the popup opens on top of it. Settings,
    // article and coupon rows also go in before openPopup, so that the popup finds them when it
    // opens. A step of 0 is the products step and 1 the gifts step.
    explicit CouponPopup(int step, QSize window = QSize(375, 667))
        : fixture(window)
    {
        fixture.harness.scenes().registerScene<CouponSelectorScene>(selectorName);
        fixture.harness.open(selectorName);
        fixture.state().settings.conVariantes = true;
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0);
        // Products are kind "O" and gifts kind "R". M holds 2 + 1 = 3 products, L holds 5 gifts,
        // and the 9 of S belong to another coupon, so they must show in neither step.
        chosen(QStringLiteral("M"), 2, QStringLiteral("O"));
        chosen(QStringLiteral("M"), 1, QStringLiteral("O"));
        chosen(QStringLiteral("L"), 5, QStringLiteral("R"));
        chosen(QStringLiteral("S"), 9, QStringLiteral("O"), QStringLiteral("OTHER"));
        SaleParams params;
        params.codi = QStringLiteral("G1");
        params.preu = 2.0;
        params.tipoSeleccionCupon = step;
        params.cupon = {{QStringLiteral("Codigo"), QStringLiteral("CUP1")}};
        params.row = {{QStringLiteral("codic_article"), QStringLiteral("G1")}};
        fixture.openPopup(params);
    }

    // The default coupon must stay equal to the Codigo put in params.cupon, or the rows would no
    // longer count for the popup.
    void chosen(const QString &size, double quantity, const QString &kind,
                const QString &coupon = QStringLiteral("CUP1"))
    {
        fixture.insertRow(QStringLiteral("LINCUPONESTEMP"),
                          {{QStringLiteral("codic_article"), QStringLiteral("G1")},
                           {QStringLiteral("variante1"), size},
                           {QStringLiteral("codigo_cupon"), coupon},
                           {QStringLiteral("cantidad"), quantity},
                           {QStringLiteral("tipo_linea"), kind}});
    }

    // The harness hands out scenes by name, so the cast is needed to reach the recorded calls and
    // the scripted answer.
    CouponSelectorScene *selector() const
    {
        return dynamic_cast<CouponSelectorScene *>(fixture.harness.scenes().scene(selectorName));
    }
    // Rows follow the size list: 0 is S, 1 is M, 2 is L. A cell without a quantity reads as 0, so
    // a comparison with 0 does not tell an empty cell from a zero one.
    double quantityOf(int row) const { return fixture.popup()->state()->cells.first().at(row).cantidad.value_or(0); }
};

} // namespace

class TestSalePopupCoupon : public QObject
{
    Q_OBJECT

private slots:
    // Only L, chosen as a gift, has a quantity here. M stays at 0 although 3 of it were chosen as
    // products.
    void theGiftsStepShowsNoPrice()
    {
        CouponPopup popup(1);
        QVERIFY(popup.fixture.popup());
        const QStringList shown = popup.fixture.harness.texts();
        QVERIFY(shown.contains(Lang::text(QStringLiteral("coupon_choose_gift"))));
        QVERIFY2(shown.filter(QStringLiteral("€")).isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
        QCOMPARE(popup.quantityOf(0), 0.0);
        QCOMPARE(popup.quantityOf(1), 0.0);
        QCOMPARE(popup.quantityOf(2), 5.0);
    }

    void theProductsStepAsksTheSelector()
    {
        CouponPopup popup(0);
        QVERIFY(popup.fixture.harness.texts().contains(Lang::text(QStringLiteral("coupon_add_to_cart"))));
        QCOMPARE(popup.quantityOf(1), 3.0); // the two "O" rows of M
        QCOMPARE(popup.quantityOf(0), 0.0); // another coupon's row does not count
        // Set only after opening, so the 3.0 checked above comes from the stored rows and not from
        // the selector.
        popup.selector()->answer = 4;
        popup.fixture.harness.tap(popup.fixture.popup()->sizeList()->plusRect(1).center());
        QCOMPARE(popup.selector()->calls.size(), 1);
        QCOMPARE(popup.selector()->calls.first().step, VariantStep::Up);
        QCOMPARE(popup.selector()->calls.first().quantity, 3.0);
        QCOMPARE(popup.selector()->calls.first().variant1, QStringLiteral("M"));
        QCOMPARE(popup.selector()->calls.first().row.value(QStringLiteral("codic_article")).toString(),
                 QStringLiteral("G1"));
        // The cell takes the selector's answer. An answer that differed from 3 + 1 would have to
        // show just the same.
        QCOMPARE(popup.quantityOf(1), 4.0);
        QVERIFY(popup.fixture.harness.texts().contains(QStringLiteral("4")));
        // Waits past the size list's write delay, so that a cart write that was merely postponed
        // would be caught by the next check.
        popup.fixture.harness.advance(SizeList::writeDelayMs + 10);
        QVERIFY(popup.fixture.data().cartLines.isEmpty());
    }

    // S stands at 0, so its minus must not reach the selector. M stands at 3, and its minus does,
    // which shows that the silence before was not a missed tap.
    void minusAtZeroAsksNobody()
    {
        CouponPopup popup(0);
        popup.fixture.harness.tap(popup.fixture.popup()->sizeList()->minusRect(0).center());
        QVERIFY(popup.selector()->calls.isEmpty());
        popup.selector()->answer = 2;
        popup.fixture.harness.tap(popup.fixture.popup()->sizeList()->minusRect(1).center());
        QCOMPARE(popup.selector()->calls.size(), 1);
        QCOMPARE(popup.selector()->calls.first().step, VariantStep::Down);
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        CouponPopup popup(1, window);
        // The suffix keeps these pictures apart from those saved under the plain popup name.
        QVERIFY(popup.fixture.harness.saveScreen(SceneNames::salePopup + QStringLiteral("-gifts")));
    }
};

QTEST_MAIN(TestSalePopupCoupon)
#include "tst_sale_popup_coupon.moc"
