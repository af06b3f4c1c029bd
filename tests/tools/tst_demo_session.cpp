// ctest-label: net
// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
// One customer's whole visit on the demo back office, as a person makes it, by touches and
// typing from the home on: the sign-in, the catalogue, a search, a product sheet, lines added
// through the sale popup, a coupon typed in the cart, the order sent, the order in the history
// and viewed from its row's options, a receipt paid on the demo gateway's page, the usage
// statistics uploaded ten minutes later, and the order back in the history as the back office's
// own after the next data check. Every file that reaches the server is read back, statement by
// statement.

#include "demo_session.h"

#include "../screens/shown_button.h"
#include "sql_statement.h"

#include "data/records_catalogue.h"
#include "sales/coupon_records.h"
#include "sales/sales_numbers.h"
#include "screens/cart/cart_scene.h"
#include "screens/cart/cart_totals_panel.h"
#include "screens/cart/delivery_overlay.h"
#include "screens/cart/sale_popup.h"
#include "screens/catalogue/catalogue_scene.h"
#include "screens/catalogue/product_sheet_scene.h"
#include "screens/catalogue/search_panel.h"
#include "screens/documents/history_scene.h"
#include "screens/documents/receipts_scene.h"
#include "ui/flat_button.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QThread>
#include <QUrlQuery>

namespace {

const QString user = QStringLiteral("C0001");
const QString password = QStringLiteral("puerto2026");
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
    double m_cartTotal = 0;         // the total the cart's panel showed with the coupon
    double m_orderTotal = 0;        // the order's total with taxes, as the script says
    QByteArray m_publishedBefore;   // the time of the customer's data package before the visit

    ScreenHarness &harness() { return m_demo.harness(); }
    CatalogueScene *catalogue() { return dynamic_cast<CatalogueScene *>(harness().scenes().currentScene()); }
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

    QString articleName(const QString &code)
    {
        const auto found = std::find_if(data().articles.cbegin(), data().articles.cend(),
                                        [&code](const Article &article) { return article.codic_article == code; });
        return found == data().articles.cend() ? QString() : found->desc_article;
    }

    // `words` typed into the search panel shown now (in place of what it shows) and its search
    // button pressed; true once the catalogue shows what it found.
    bool search(const QString &words)
    {
        auto *panel = dynamic_cast<SearchPanel *>(harness().scenes().overlay());
        if (!panel || harness().textInput().fields().isEmpty())
            return false;
        harness().textInput().fields().constLast()->replaceText(words);
        harness().tap(panel->searchButtonRect().center());
        harness().advance(SearchField::searchDelayMs + SearchPanel::slideMs + HomeScene::filterDelayMs + 100);
        harness().settle();
        harness().advance(CatalogueScene::dataCheckDelayMs + 10);
        return catalogue() && !harness().scenes().overlay();
    }

    // The publication time of the customer's data package, as the server's fileinfo.dll says.
    QByteArray dataPackageTime() const
    {
        QFile times(m_edition + QStringLiteral("/users/") + user + QStringLiteral("/fileinfo.dll"));
        return times.open(QIODevice::ReadOnly) ? times.readLine().trimmed() : QByteArray();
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
        QVERIFY2(m_demo.start() && m_demo.signIn(user, password), qPrintable(m_demo.problem()));
        m_edition = m_demo.servedFolder() + u'/' + EditionWriter::editionFolderName();
        QVERIFY(data().customer.loaded);
        QCOMPARE(data().customer.codic_client, user);
        // The sign-in itself leaves its session row and device token: what the visit adds is
        // counted from here.
        m_filesBefore = filesBelow(m_edition);
        m_publishedBefore = dataPackageTime();
        harness().saveScreen(QStringLiteral("session-1-menu"));
    }

    // The home's search, and its search button with nothing typed: every article.
    void browseTheCatalogue()
    {
        QVERIFY2(m_demo.tapHomeButton(HomeHeader::config), qPrintable(m_demo.problem()));
        QVERIFY(search(QString()));
        CatalogueScene *catalogue = this->catalogue();
        QVERIFY2(catalogue && catalogue->table(), qPrintable(harness().scenes().currentSceneName()));
        QVERIFY(catalogue->table()->rowCount() > 0);
        QVERIFY(showsName(harness().texts(), data().articles.first().desc_article));
        harness().saveScreen(QStringLiteral("session-2-catalogo"));
    }

    // A plain article's name typed in the catalogue's search finds it, and only articles whose
    // text holds its words.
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
        QVERIFY2(m_demo.tapNamed(QStringLiteral("config")), qPrintable(m_demo.problem()));
        QVERIFY(search(m_search));
        CatalogueScene *catalogue = this->catalogue();
        QVERIFY(catalogue && catalogue->table()->rowCount() > 0);
        QVERIFY(catalogue->table()->rowCount() < data().articles.size());
        QVERIFY2(showsName(harness().texts(), plain->desc_article), qPrintable(harness().texts().join(u'|')));
        harness().saveScreen(QStringLiteral("session-3-search"));
    }

    // A touch on the found article's row opens its sheet; its cart button's sale popup puts a
    // line in the cart and leads back to the catalogue.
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

        QVERIFY2(m_demo.tapNamed(QStringLiteral("mostraadd")), qPrintable(m_demo.problem()));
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
        harness().advance(ProductSheetScene::saleSlideMs + 10);
        harness().settle();
        QCOMPARE(harness().scenes().currentSceneName(), SceneNames::catalogue);
    }

    // A second line from a found row's sale button, after another search.
    void addALineFromTheCatalogue()
    {
        const auto other = std::find_if(data().articles.cbegin(), data().articles.cend(), [this](const Article &a) {
            return a.codic_article != m_sheetArticle && soldByItsBaseUnit(a.codic_article);
        });
        QVERIFY(other != data().articles.cend());
        QVERIFY2(m_demo.tapNamed(QStringLiteral("config")), qPrintable(m_demo.problem()));
        QVERIFY(search(other->desc_article));
        QVERIFY2(m_demo.tapButton(QStringLiteral("mostraadd")), qPrintable(m_demo.problem()));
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

    // The catalogue's cart button; the coupon's code typed into the cart's field and applied:
    // every line carries its 3 %.
    void applyACouponInTheCart()
    {
        QVERIFY2(m_demo.tapNamed(QStringLiteral("carro")), qPrintable(m_demo.problem()));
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
        for (const CartTotalsPanel::Line &row : CartTotalsPanel::lines(app().state(), data(), std::nullopt, true)) {
            if (row.entry == CartTotalsPanel::Entry::Total) {
                QVERIFY(harness().texts().contains(row.value));
                m_cartTotal = QString(row.value).remove(QStringLiteral(" €")).toDouble();
            }
        }
        QVERIFY(m_cartTotal > 0);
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
        QCOMPARE(harness().scenes().currentSceneName(), SceneNames::home);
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

    // The order sent from this device heads the history, reached from the side menu; its row's
    // options view it with its two lines, and the way back leads home again.
    void theOrderIsInTheHistory()
    {
        QVERIFY2(m_demo.chooseFromSideMenu(text("settings_nav_documents_history")), qPrintable(m_demo.problem()));
        harness().advance(HistoryScene::dataCheckDelayMs + 10);
        auto *history = dynamic_cast<HistoryScene *>(harness().scenes().currentScene());
        QVERIFY(history && !history->shownDocuments().isEmpty());
        const HistoryDocument &newest = history->shownDocuments().first();
        QCOMPARE(newest.disp, 1);
        // What the cart showed with its coupon, not the script's total the back office takes it off.
        QVERIFY2(qAbs(newest.Importe_total - m_cartTotal) < 0.005, qPrintable(QString::number(newest.Importe_total)));
        QVERIFY(newest.Importe_total < m_orderTotal);
        harness().saveScreen(QStringLiteral("session-8-docshistory"));

        QVERIFY2(m_demo.tapRow(*history->table(), 0), qPrintable(m_demo.problem()));
        QVERIFY2(m_demo.chooseOption(text("action_view_document")), qPrintable(m_demo.problem()));
        auto *document = dynamic_cast<CartScene *>(harness().scenes().currentScene());
        QVERIFY2(document && document->isDocument(), qPrintable(harness().scenes().currentSceneName()));
        for (const QString &code : {m_sheetArticle, m_secondArticle})
            QVERIFY2(showsName(harness().texts(), articleName(code)), qPrintable(harness().texts().join(u'|')));
        // Its total is the one the cart showed, not the script's before the coupon.
        const QStringList shown = harness().texts();
        const auto showsAmount = [&shown](double amount) {
            const QString text = SalesNumbers::amountText(amount);
            return std::any_of(shown.cbegin(), shown.cend(), [&text](const QString &t) { return t.startsWith(text); });
        };
        QVERIFY2(showsAmount(m_cartTotal), qPrintable(shown.join(u'|')));
        QVERIFY2(!showsAmount(m_orderTotal), qPrintable(shown.join(u'|')));
        harness().saveScreen(QStringLiteral("session-8-document"));
        QVERIFY2(m_demo.tapButton(QStringLiteral("back")), qPrintable(m_demo.problem()));
        history = dynamic_cast<HistoryScene *>(harness().scenes().currentScene());
        QVERIFY2(history, qPrintable(harness().scenes().currentSceneName()));
        harness().tap(history->backButtonRect().center());
        harness().settle();
        QCOMPARE(harness().scenes().currentSceneName(), SceneNames::home);
    }

    // The side menu's pending receipts; a receipt's options lead to the card payment page with its
    // reference and amount. Once the gateway's page is paid the receipts come back without it,
    // and its script reaches docs/.
    void payAReceipt()
    {
        QVERIFY2(m_demo.chooseFromSideMenu(text("settings_nav_documents_pending_charges")),
                 qPrintable(m_demo.problem()));
        auto *receipts = dynamic_cast<ReceiptsScene *>(harness().scenes().currentScene());
        QVERIFY(receipts && !receipts->shownReceipts().isEmpty());
        const Receipt receipt = receipts->shownReceipts().first();
        const int receiptsBefore = int(receipts->shownReceipts().size());
        harness().saveScreen(QStringLiteral("session-9-cobros"));
        QVERIFY2(m_demo.tapRow(*receipts->table(), 0), qPrintable(m_demo.problem()));
        QVERIFY2(m_demo.chooseOption(text("action_pay_receipt")), qPrintable(m_demo.problem()));
        harness().advance(ReceiptsScene::paymentFadeMs + 400);
        harness().settle();
        auto *page = dynamic_cast<PaymentPageScene *>(harness().scenes().currentScene());
        QVERIFY2(page && page->gatewayUrl(), qPrintable(harness().scenes().currentSceneName()));
        const QUrlQuery payment(*page->gatewayUrl());
        QCOMPARE(payment.queryItemValue(QStringLiteral("amount")),
                 QString::number(qRound64(receipt.Importe_pendiente * 100)));
        QVERIFY2(payment.queryItemValue(QStringLiteral("IDP")).endsWith(u'_' + user),
                 qPrintable(page->gatewayUrl()->toString()));

        const QString confirmed = text("payment_confirmation");
        QVERIFY2(m_demo.payOnTheGateway([this, &confirmed] { return messages(harness()).contains(confirmed); }),
                 qPrintable(m_demo.problem()));
        receipts = dynamic_cast<ReceiptsScene *>(harness().scenes().currentScene());
        QVERIFY2(receipts, qPrintable(harness().scenes().currentSceneName()));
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

    // The back office takes the order in as a document of its own: at the next data check (the
    // history's, once the check's interval has passed) the device finds the newer package,
    // restarts for it and, signed in again, shows the order once, at the top of the history, as
    // the back office numbered it.
    void theOrderHeadsTheHistoryAfterTheNextDataCheck()
    {
        // The back office answers on the machine's clock, not the app's.
        QDeadlineTimer answered(30000);
        while (dataPackageTime() == m_publishedBefore && !answered.hasExpired())
            QThread::msleep(100);
        QVERIFY2(dataPackageTime() != m_publishedBefore, "the back office did not take the order in");
        const QString name = QStringLiteral("durvel_%1_%2.dll").arg(m_order, user);
        // The notices earlier steps left open, accepted; then from the receipts, back home.
        while (harness().alerts().pendingCount() > 0)
            harness().alerts().answer(0);
        QVERIFY(harness().pressBack());
        harness().settle();
        QCOMPARE(harness().scenes().currentSceneName(), SceneNames::home);

        harness().advance(qint64(app().state().checkUpdatesMaxSeconds) * 1000 + 1000);
        QVERIFY2(m_demo.chooseFromSideMenu(text("settings_nav_documents_history")), qPrintable(m_demo.problem()));
        harness().advance(HistoryScene::dataCheckDelayMs + 200);
        harness().settle();
        QVERIFY2(messages(harness()).contains(text("alert_restart_for_update")),
                 qPrintable(messages(harness()).join(u'|')));
        // The home's check and the history's may both have run: the customer is told once.
        QCOMPARE(messages(harness()).count(text("alert_restart_for_update")), 1);
        QCOMPARE(harness().alerts().pendingCount(), 1);
        harness().alerts().answer(0);
        harness().advance(200);
        harness().settle();
        harness().advance(SplashScene::signInDelayMs);
        harness().settle();
        QVERIFY2(m_demo.signInOnTheForm(user, password), qPrintable(m_demo.problem()));

        QVERIFY2(m_demo.chooseFromSideMenu(text("settings_nav_documents_history")), qPrintable(m_demo.problem()));
        harness().advance(HistoryScene::dataCheckDelayMs + 10);
        auto *history = dynamic_cast<HistoryScene *>(harness().scenes().currentScene());
        QVERIFY2(history && !history->shownDocuments().isEmpty(), qPrintable(name));
        const HistoryDocument &newest = history->shownDocuments().first();
        QCOMPARE(newest.disp, 0);
        QCOMPARE(newest.tipo, QStringLiteral("P"));
        QCOMPARE(newest.fecha, QStringLiteral("20260316"));
        QVERIFY2(qAbs(newest.Importe_total - m_orderTotal) < 0.005, qPrintable(QString::number(newest.Importe_total)));
        QVERIFY2(newest.observacions.contains(QStringLiteral("Puerta trasera")), qPrintable(newest.observacions));
        QVERIFY(newest.num_pedido > 0);
        for (const HistoryDocument &document : history->shownDocuments())
            QCOMPARE(document.disp, 0); // the device's own copy went with the merge
        harness().saveScreen(QStringLiteral("session-10-docshistory"));
    }
};

QTEST_MAIN(TestDemoSession)
#include "tst_demo_session.moc"
