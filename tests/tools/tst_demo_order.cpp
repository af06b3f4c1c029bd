// ctest-label: net
// The road of one order on the demo back office: a demo user signs in, puts gloves into the cart
// through the sale popup's size list and more through the sales engine, opens the cart, fills in
// the delivery form, places the order and confirms it; the export script lands in the edition's
// "docs/" on the real FTP server, the cart is empty and the home shows.

#include "demo_session.h"

#include "../screens/shown_button.h"

#include "sales/line_insertion.h"
#include "screens/cart/cart_scene.h"
#include "screens/cart/delivery_overlay.h"
#include "screens/cart/sale_popup.h"
#include "ui/flat_button.h"

#include <QDirIterator>

class TestDemoOrder : public QObject
{
    Q_OBJECT

private slots:
    void anOrderReachesTheBackOffice()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        Application &app = harness.app().app();
        DataState &data = app.data();

        const auto gloves = std::find_if(data.articles.cbegin(), data.articles.cend(), [](const Article &article) {
            return article.variante1 == QLatin1String("TALLA") && article.variante2.isEmpty();
        });
        QVERIFY(gloves != data.articles.cend());
        SaleParams params;
        params.codi = gloves->codic_article;
        QVERIFY(harness.openOverlay(SceneNames::salePopup, params.toParams()));
        auto *popup = dynamic_cast<SalePopup *>(harness.scenes().overlay());
        QVERIFY(popup && popup->sizeList());
        harness.tap(popup->sizeList()->plusRect(1).center());
        harness.scenes().hideOverlay();
        // Enough of a plain article to pass the back office's minimum amount.
        const auto plain = std::find_if(data.articles.cbegin(), data.articles.cend(), [](const Article &article) {
            return article.variante1.isEmpty() && article.existencias > 40;
        });
        QVERIFY(plain != data.articles.cend());
        LineRequest more;
        more.num_producto = plain->codic_article;
        more.Cantidad = 40;
        QVERIFY(insertLine(app.sales(), more));
        QCOMPARE(data.cartLines.size(), qsizetype(2));
        const QString order = app.state().orderNumber;

        QVERIFY(harness.open(SceneNames::cart));
        harness.advance(CartScene::dataCheckDelayMs + 10);
        const QString proceed =
            Lang::upper(text(app.state().settings.mostrarInfoPedidoEntrega ? "action_continue" : "action_place_order"));
        FlatButton *finish = shownFlatButton(harness.stage().root(), proceed);
        QVERIFY(finish);
        // The demo edition takes card payments: this order is sent unpaid, so the card
        // question is answered no before the sending is confirmed.
        if (app.state().settings.pagoTPVPedido)
            harness.alerts().answerNext(1);
        harness.tap(finish->stageBounds().center());
        harness.settle();
        if (auto *form = dynamic_cast<DeliveryOverlay *>(harness.scenes().overlay())) {
            if (auto *observations = dynamic_cast<ScriptedTextField *>(form->field(QStringLiteral("observacions"))))
                observations->type(QStringLiteral("Back door"));
            harness.alerts().answerNext(0);
            harness.tap(form->placeOrderButton()->stageBounds().center());
        } else {
            harness.alerts().answerNext(0);
        }
        harness.settle();
        harness.advance(CartScene::alertGapMs * 2 + 200);
        harness.settle();

        QStringList alerts;
        for (const Alert &alert : harness.alerts().shown())
            alerts << alert.message;
        QVERIFY2(alerts.contains(text("confirmation_order_send")), qPrintable(alerts.join(u'|')));
        QVERIFY(data.cartLines.isEmpty());
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::home);

        QStringList scripts;
        QDirIterator it(demo.servedFolder(), {QStringLiteral("durvel_*.dll")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            scripts << it.next();
        QCOMPARE(scripts.size(), 1);
        QVERIFY(scripts.first().endsWith(QStringLiteral("/docs/durvel_%1_C0001.dll").arg(order)));
        QFile file(scripts.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList statements = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(statements.filter(QRegularExpression(QStringLiteral("^INSERT INTO CAPVENTA"))).size(), 1);
        const QStringList lines = statements.filter(QRegularExpression(QStringLiteral("^INSERT INTO LINVENTA")));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains(QLatin1Char('\'') + gloves->codic_article + QLatin1Char('\'')));
        QVERIFY(lines.at(1).contains(QLatin1Char('\'') + plain->codic_article + QLatin1Char('\'')));
        if (app.state().settings.mostrarInfoPedidoEntrega && app.state().settings.visualizarObservaciones)
            QVERIFY(statements.filter(QRegularExpression(QStringLiteral("^INSERT INTO CAPVENTA")))
                        .first()
                        .contains(QStringLiteral("'Back door'")));
    }
};

QTEST_MAIN(TestDemoOrder)
#include "tst_demo_order.moc"
