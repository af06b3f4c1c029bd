// ctest-label: net
// One customer's whole visit on the demo back office, as a person makes it: the sign-in, the
// catalogue, a search, a product sheet, lines added through the sale popup, a coupon typed in
// the cart, the order sent, the order in the history, a receipt paid and the usage statistics
// uploaded ten minutes later. Every file that reaches the server is read back, statement by
// statement.

#include "demo_session.h"

#include "../screens/shown_flat_button.h"
#include "sql_statement.h"

#include "../screens/catalogue_fixture.h"

#include "data/records_catalogue.h"
#include "sales/coupon_records.h"
#include "screens/cart/cart_scene.h"
#include "screens/cart/delivery_overlay.h"
#include "screens/cart/sale_popup.h"
#include "screens/catalogue/catalogue_scene.h"
#include "screens/catalogue/product_sheet_scene.h"
#include "screens/documents/history_scene.h"
#include "screens/documents/receipts_scene.h"
#include "ui/flat_button.h"
#include "ui/selection_overlay.h"

#include <QDirIterator>

namespace {

const QString user = QStringLiteral("C0001");
const QString coupon = QStringLiteral("FIDELIDAD3"); // 3 % off the whole order

QStringList messages(const ScreenHarness &harness)
{
    return harness.alerts().shownMessages();
}

// Whether `texts` show an article's name, whole or shortened to fit its row ("Aceite de oli...").
bool showsName(const QStringList &texts, const QString &name)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&name](const QString &shown) {
        return shown == name
            || (shown.endsWith(QStringLiteral("...")) && shown.size() > 6 && name.startsWith(shown.chopped(3)));
    });
}

// Every file below `folder`, as sorted paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList statementsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class TestDemoSession : public QObject
{
    Q_OBJECT

    DemoSession m_demo;
    QString m_edition;              // the served edition folder
    QStringList m_filesBefore;      // what the server held before the visit
    QString m_search;               // the word searched for
    QString m_sheetArticle;         // the article whose sheet was opened and sold
    QString m_secondArticle;        // the article sold from the catalogue row
    QString m_order;                // the order number
    double m_linesBeforeCoupon = 0; // the lines' amount before the coupon
    double m_orderTotal = 0;        // the order's total with taxes, as the script says

    ScreenHarness &harness() { return m_demo.harness(); }
    Application &app() { return harness().app().app(); }
    DataState &data() { return app().data(); }

    // An article whose sale unit is its base unit, with stock for a few of it.
    bool soldByItsBaseUnit(const QString &code)
    {
        return std::any_of(data().articles.cbegin(), data().articles.cend(), [&code](const Article &article) {
            return article.codic_article == code && article.unidadmedida == article.unidadmedidabase
                && article.existencias > 10 && article.variante1.isEmpty();
        });
    }

    // Files on the server that the visit put there, below `folder` of the edition.
    QStringList newFiles(const QString &folder)
    {
        QStringList found;
        for (const QString &file : filesBelow(m_edition)) {
            if (file.startsWith(folder + u'/') && !m_filesBefore.contains(file))
                found << file;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        // The day the demo's promotions and coupons are in force on.
        m_demo.startClockAt(QDateTime(QDate(2026, 3, 16), QTime(10, 15)));
        QVERIFY2(m_demo.start() && m_demo.signIn(user, QStringLiteral("puerto2026")), qPrintable(m_demo.problem()));
        m_edition = m_demo.servedFolder() + u'/' + EditionWriter::editionFolderName();
        QVERIFY(data().customer.loaded);
        QCOMPARE(data().customer.codic_client, user);
        // The sign-in itself leaves its session row and device token: what the visit adds is
        // counted from here.
        m_filesBefore = filesBelow(m_edition);
        harness().saveScreen(QStringLiteral("session-1-menu"));
    }

    void browseTheCatalogue()
    {
        QVERIFY(harness().open(SceneNames::catalogo));
        auto *catalogue = dynamic_cast<CatalogueScene *>(harness().scenes().currentScene());
        QVERIFY(catalogue && catalogue->table());
        QVERIFY(catalogue->table()->rowCount() > 0);
        QVERIFY(showsName(harness().texts(), data().articles.first().desc_article));
        harness().saveScreen(QStringLiteral("session-2-catalogo"));
    }

    // A word of a plain article's name finds it, and only articles whose text holds the word.
    void searchForAnArticle()
    {
        const auto plain = std::find_if(data().articles.cbegin(), data().articles.cend(), [](const Article &article) {
            // Sold by its base unit, so that five of them are well within its stock.
            return article.variante1.isEmpty() && article.existencias > 40 && article.desc_article.contains(u' ')
                && article.unidadmedida == article.unidadmedidabase;
        });
        QVERIFY(plain != data().articles.cend());
        m_sheetArticle = plain->codic_article;
        m_search = plain->desc_article;
        CatalogueParams search;
        search.tipofiltro = QStringLiteral("buscar");
        search.valor = m_search;
        QVERIFY(harness().open(SceneNames::catalogo, search.toParams()));
        harness().advance(500);
        harness().settle();
        auto *catalogue = dynamic_cast<CatalogueScene *>(harness().scenes().currentScene());
        QVERIFY(catalogue && catalogue->table()->rowCount() > 0);
        QVERIFY(catalogue->table()->rowCount() < data().articles.size());
        QVERIFY2(showsName(harness().texts(), plain->desc_article), qPrintable(harness().texts().join(u'|')));
        harness().saveScreen(QStringLiteral("session-3-search"));
    }

    // A touch on the found article's row opens its sheet; its sale popup puts a line in the cart.
    void openTheProductAndAddALine()
    {
        auto *catalogue = dynamic_cast<CatalogueScene *>(harness().scenes().currentScene());
        QVERIFY(catalogue);
        const QString name = std::find_if(data().articles.cbegin(), data().articles.cend(), [this](const Article &a) {
                                 return a.codic_article == m_sheetArticle;
                             })->desc_article;
        QVERIFY(!catalogue->table()->renderedRows().isEmpty());
        DisplayObject *row = catalogue->table()->renderedRow(catalogue->table()->renderedRows().first());
        QVERIFY(row);
        harness().tap(row->stageBounds().topLeft() + QPointF(40, 10));
        harness().settle();
        auto *sheet = dynamic_cast<ProductSheetScene *>(harness().scenes().currentScene());
        QVERIFY2(sheet, qPrintable(harness().scenes().currentSceneName()));
        QCOMPARE(sheet->state().code, m_sheetArticle);
        harness().saveScreen(QStringLiteral("session-4-fichaproducto"));
        QVERIFY2(showsName(harness().texts(), name), qPrintable(name + u'|' + harness().texts().join(u'|')));

        SaleParams params;
        params.codi = m_sheetArticle;
        QVERIFY(harness().openOverlay(SceneNames::popVenta, params.toParams()));
        auto *popup = dynamic_cast<SalePopup *>(harness().scenes().overlay());
        QVERIFY(popup && popup->quantityPad());
        for (int press = 0; press < 4; ++press)
            harness().tap(popup->quantityPad()->plusRect().center());
        harness().saveScreen(QStringLiteral("session-5-popVenta"));
        harness().tap(popup->quantityPad()->addRect().center());
        harness().settle();
        QVERIFY2(!harness().scenes().overlay(), qPrintable(messages(harness()).join(u'|')));
        QCOMPARE(data().cartLines.size(), qsizetype(1));
        QCOMPARE(data().cartLines.first().num_producto, m_sheetArticle);
        QCOMPARE(data().cartLines.first().Cantidad, 5.0);
    }

    // A second line from a found row's sale button.
    void addALineFromTheCatalogue()
    {
        const auto other = std::find_if(data().articles.cbegin(), data().articles.cend(), [this](const Article &a) {
            return a.codic_article != m_sheetArticle && soldByItsBaseUnit(a.codic_article);
        });
        QVERIFY(other != data().articles.cend());
        CatalogueParams search;
        search.tipofiltro = QStringLiteral("buscar");
        search.valor = other->desc_article;
        QVERIFY(harness().open(SceneNames::catalogo, search.toParams()));
        harness().advance(500);
        harness().settle();
        const QList<ButtonObject *> bags =
            CatalogueFixture::findButtons(harness().stage().root(), QStringLiteral("mostraadd"));
        QVERIFY(!bags.isEmpty());
        harness().tap(bags.first()->stageBounds().center());
        harness().settle();
        auto *popup = dynamic_cast<SalePopup *>(harness().scenes().overlay());
        QVERIFY(popup && popup->state() && popup->quantityPad());
        m_secondArticle = popup->state()->article.text(QStringLiteral("codic_article"));
        QCOMPARE(m_secondArticle, other->codic_article);
        harness().tap(popup->quantityPad()->plusRect().center());
        harness().tap(popup->quantityPad()->addRect().center());
        harness().settle();
        QVERIFY2(data().cartLines.size() == 2, qPrintable(messages(harness()).join(u'|')));
        QCOMPARE(data().cartLines.last().num_producto, m_secondArticle);
    }

    // The coupon's code typed into the cart's field and applied: every line carries its 3 %.
    void applyACouponInTheCart()
    {
        QVERIFY(harness().open(SceneNames::finPedido));
        harness().advance(CartScene::dataCheckDelayMs + 10);
        auto *cart = dynamic_cast<CartScene *>(harness().scenes().currentScene());
        QVERIFY(cart && cart->couponField());
        m_linesBeforeCoupon = 0;
        for (const CartLine &line : data().cartLines)
            m_linesBeforeCoupon += line.Importe;
        auto *field = dynamic_cast<ScriptedTextField *>(cart->couponField());
        QVERIFY(field);
        field->type(coupon);
        harness().tap(cart->couponApplyRect().center());
        harness().advance(200);
        harness().settle();
        // Its notice, then the cart shown again.
        QVERIFY2(harness().alerts().answer(0), qPrintable(messages(harness()).join(u'|')));
        harness().advance(200);
        harness().settle();
        QCOMPARE(CouponRecords::appliedCode(app().sales()), coupon);
        for (const CartLine &line : data().cartLines)
            QCOMPARE(line.TPC_DtoCupon, 3.0);
        harness().saveScreen(QStringLiteral("session-6-finpedido"));
    }

    // The order placed unpaid with a note for the driver: the script lands in docs/ and the cart
    // empties.
    void sendTheOrder()
    {
        auto *cart = dynamic_cast<CartScene *>(harness().scenes().currentScene());
        QVERIFY(cart);
        m_order = app().state().orderNumber;
        const AppState &state = app().state();
        FlatButton *finish = shownFlatButton(
            harness().stage().root(),
            Lang::upper(text(state.settings.mostrarInfoPedidoEntrega ? "action_continue" : "action_place_order")));
        QVERIFY(finish);
        if (state.settings.pagoTPVPedido)
            harness().alerts().answerNext(1); // not by card
        harness().tap(finish->stageBounds().center());
        harness().settle();
        auto *form = dynamic_cast<DeliveryOverlay *>(harness().scenes().overlay());
        QVERIFY(form);
        if (auto *note = dynamic_cast<ScriptedTextField *>(form->field(QStringLiteral("observacions"))))
            note->type(QStringLiteral("Puerta trasera, antes de las 10"));
        harness().saveScreen(QStringLiteral("session-7-entrega"));
        harness().alerts().answerNext(0);
        harness().tap(form->placeOrderButton()->stageBounds().center());
        harness().settle();
        harness().advance(CartScene::alertGapMs * 2 + 200);
        harness().settle();
        QVERIFY2(messages(harness()).contains(text("confirmation_order_send")),
                 qPrintable(messages(harness()).join(u'|')));
        QVERIFY(data().cartLines.isEmpty());
        QCOMPARE(harness().scenes().currentSceneName(), SceneNames::menu);
    }

    // The order's script, statement by statement: its header, its two lines and nothing else.
    void theOrderScriptHoldsTheOrder()
    {
        const QString script = QStringLiteral("docs/durvel_%1_%2.dll").arg(m_order, user);
        QCOMPARE(newFiles(QStringLiteral("docs")), QStringList{script});
        const QStringList statements = statementsOf(m_edition + u'/' + script);
        QVERIFY2(statements.size() == 3, qPrintable(statements.join(u'\n')));

        const SqlStatement header(statements.at(0));
        QCOMPARE(header.table(), QStringLiteral("CAPVENTA"));
        QCOMPARE(header.value(QStringLiteral("codic_client")), QStringLiteral("'C0001'"));
        QCOMPARE(header.value(QStringLiteral("num_pedido")), QStringLiteral("-1"));
        QCOMPARE(header.value(QStringLiteral("Serie")), QStringLiteral("'PLAM'"));
        QCOMPARE(header.value(QStringLiteral("fecha")), QStringLiteral("'20260316'"));
        QVERIFY2(header.value(QStringLiteral("observacions")).contains(QStringLiteral("Puerta trasera")),
                 qPrintable(statements.at(0)));
        // The header totals the lines; the coupon goes on each line, for the back office to take off.
        QCOMPARE(header.value(QStringLiteral("total")).toDouble(), m_linesBeforeCoupon);
        m_orderTotal = header.value(QStringLiteral("Importe_total")).toDouble();
        QVERIFY(m_orderTotal > m_linesBeforeCoupon);

        const QStringList articles{m_sheetArticle, m_secondArticle};
        const QStringList quantities{QStringLiteral("5"), QStringLiteral("2")};
        for (int line = 0; line < 2; ++line) {
            const SqlStatement statement(statements.at(line + 1));
            QCOMPARE(statement.table(), QStringLiteral("LINVENTA"));
            QCOMPARE(statement.value(QStringLiteral("num_producto")), u'\'' + articles.at(line) + u'\'');
            QCOMPARE(statement.value(QStringLiteral("Cantidad")), quantities.at(line));
            QCOMPARE(statement.value(QStringLiteral("Lin_pedido")), QString::number(line + 1));
            QVERIFY(statement.isComplete());
            QCOMPARE(statement.value(QStringLiteral("codigo_cupon")), u'\'' + coupon + u'\'');
            QCOMPARE(statement.value(QStringLiteral("TPC_DtoCupon")), QStringLiteral("'3'"));
            const double amount = statement.value(QStringLiteral("Importe")).toDouble();
            const double couponAmount = statement.value(QStringLiteral("Importe_DtoCupon")).remove(u'\'').toDouble();
            QVERIFY(qAbs(couponAmount - amount * 0.03) < 1e-9);
        }
    }

    // The order sent from this device heads the history.
    void theOrderIsInTheHistory()
    {
        QVERIFY(harness().open(SceneNames::docsHistory));
        harness().advance(HistoryScene::dataCheckDelayMs + 10);
        auto *history = dynamic_cast<HistoryScene *>(harness().scenes().currentScene());
        QVERIFY(history && !history->shownDocuments().isEmpty());
        const HistoryDocument &newest = history->shownDocuments().first();
        QCOMPARE(newest.disp, 1);
        QVERIFY2(qAbs(newest.Importe_total - m_orderTotal) < 0.005, qPrintable(QString::number(newest.Importe_total)));
        harness().saveScreen(QStringLiteral("session-8-docshistory"));
    }

    // A pending receipt's options lead to the payment page with its reference and amount; once
    // the page reports it paid, the receipt leaves the list and its script reaches docs/.
    void payAReceipt()
    {
        harness().standInFor({SceneNames::pagoWeb});
        QVERIFY(harness().open(SceneNames::cobros));
        auto *receipts = dynamic_cast<ReceiptsScene *>(harness().scenes().currentScene());
        QVERIFY(receipts && !receipts->shownReceipts().isEmpty());
        const Receipt receipt = receipts->shownReceipts().first();
        const int receiptsBefore = int(receipts->shownReceipts().size());
        harness().saveScreen(QStringLiteral("session-9-cobros"));
        harness().tap(receipts->table()->renderedRow(0)->stageBounds().center());
        harness().settle();
        auto *options = dynamic_cast<SelectionOverlay *>(harness().scenes().overlay());
        QVERIFY(options && options->list());
        harness().tap(options->list()->renderedRow(0)->stageBounds().center());
        harness().advance(ReceiptsScene::paymentFadeMs + 400);
        harness().settle();
        StubScene *page = harness().stub(SceneNames::pagoWeb);
        QVERIFY2(page && page->openings.size() == 1, qPrintable(harness().scenes().currentSceneName()));
        const PaymentPageParams params = PaymentPageParams::fromParams(page->openings.first());
        QCOMPARE(params.tipo, QStringLiteral("cobro"));
        QCOMPARE(params.amount, QString::number(qRound64(receipt.Importe_pendiente * 100)));
        QVERIFY(params.document.endsWith(u'_' + user));

        // What the page does once the gateway answers paid.
        auto *receiver = dynamic_cast<ReceiptPaymentReceiver *>(harness().scenes().scene(SceneNames::cobros));
        QVERIFY(receiver);
        receiver->recordReceiptPaid();
        QVERIFY(harness().open(SceneNames::cobros));
        receipts = dynamic_cast<ReceiptsScene *>(harness().scenes().currentScene());
        QVERIFY(receipts);
        QCOMPARE(int(receipts->shownReceipts().size()), receiptsBefore - 1);
        QStringList paid = newFiles(QStringLiteral("docs"));
        paid.removeAll(QStringLiteral("docs/durvel_%1_%2.dll").arg(m_order, user));
        QVERIFY2(paid.size() == 1,
                 qPrintable(newFiles(QStringLiteral("docs")).join(u' ') + u'|' + messages(harness()).join(u'|')));
        const QStringList statements = statementsOf(m_edition + u'/' + paid.first());
        QCOMPARE(statements.size(), 2);
        const SqlStatement movement(statements.at(1));
        QCOMPARE(movement.table(), QStringLiteral("MOVCOBROS"));
        QCOMPARE(movement.value(QStringLiteral("NUM_FACTURA")), QString::number(receipt.num_factura));
        QCOMPARE(movement.value(QStringLiteral("SERIE")), u'\'' + receipt.serie + u'\'');
        QVERIFY2(statements.at(0).contains(QString::number(receipt.num_factura)), qPrintable(statements.at(0)));
    }

    // The usage statistics went to actions/ as the order was sent: the visit's session, its
    // search and the sheet it opened. Ten minutes on, the next period's go on their own.
    void theStatisticsFollow()
    {
        const QStringList withTheOrder = newFiles(QStringLiteral("actions"));
        QVERIFY2(withTheOrder.size() == 1, qPrintable(withTheOrder.join(u' ')));
        QCOMPARE(withTheOrder.first().section(u'_', -1), user + QStringLiteral(".dll"));
        QStringList statements = statementsOf(m_edition + u'/' + withTheOrder.first());
        QStringList stats;
        QStringList sessions;
        for (const QString &statement : std::as_const(statements)) {
            // The favourite lists are replaced whole: their DELETE names the user too.
            if (statement.startsWith(QLatin1String("DELETE"))) {
                QVERIFY2(statement.endsWith(QStringLiteral("USUARIO='%1'").arg(user)), qPrintable(statement));
                continue;
            }
            const SqlStatement parsed(statement);
            QVERIFY2(parsed.isComplete(), qPrintable(statement));
            QCOMPARE(parsed.value(QStringLiteral("USUARIO")), u'\'' + user + u'\'');
            if (parsed.table() == QLatin1String("USER_STATS"))
                stats << parsed.value(QStringLiteral("TIPO")) + u' ' + parsed.value(QStringLiteral("CODIGO")) + u' '
                        + parsed.value(QStringLiteral("ARTICULO"));
            else if (parsed.table() == QLatin1String("USER_SESSIONS"))
                sessions << parsed.value(QStringLiteral("FECHA"));
        }
        QVERIFY2(!sessions.isEmpty() && sessions.first() == QStringLiteral("'20260316'"),
                 qPrintable(sessions.join(u' ')));
        // A search is noted word by word.
        for (const QString &word : m_search.split(u' '))
            QVERIFY2(stats.contains(QStringLiteral("'SCH' '%1' ''").arg(word)), qPrintable(stats.join(u'\n')));
        QVERIFY2(!stats.filter(u'\'' + m_sheetArticle + u'\'').isEmpty(), qPrintable(stats.join(u'\n')));

        harness().advance(Application::statisticsTimerMs + 10);
        QStringList later = newFiles(QStringLiteral("actions"));
        later.removeAll(withTheOrder.first());
        QVERIFY2(later.size() == 1, qPrintable(later.join(u' ')));
        QVERIFY(later.first().startsWith(QStringLiteral("actions/sessions_")));
        statements = statementsOf(m_edition + u'/' + later.first());
        QVERIFY(!statements.isEmpty());
        QCOMPARE(SqlStatement(statements.first()).table(), QStringLiteral("USER_SESSIONS"));
    }
};

QTEST_MAIN(TestDemoSession)
#include "tst_demo_session.moc"
