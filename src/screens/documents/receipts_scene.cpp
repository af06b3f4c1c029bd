/*
 * Lists the receipts still to be paid and takes a card payment for one of them. The choice in the
 * options box leads through pay() to the payment page, which calls recordReceiptPaid() on success.
 * That writes the payment to an outbox on the device before trying to upload it, so a failed
 * upload loses nothing. refilter() leaves out receipts with an entry in the outbox, and willShow()
 * tries waiting entries again before the list is drawn.
 */
#include "screens/documents/receipts_scene.h"

#include "app/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "sales/order_payment.h"
#include "screens/documents/receipt_row.h"
#include "startup/application.h"
#include "sync/receipt_outbox.h"
#include "sync/receipt_payment.h"
#include "ui/screen_context.h"

#include <algorithm>

namespace {

// Ties the options box opened by rowTouched() to the check in optionChosen().
const QString optionsKind = QStringLiteral("opcionsrec");

} // namespace

ReceiptsScene::ReceiptsScene(const ScreenContext &context)
    : DocumentListScene(context)
{
}

QString ReceiptsScene::title() const
{
    return Lang::text(QStringLiteral("settings_nav_documents_pending_charges"));
}

void ReceiptsScene::willShow(const SceneEvent &event)
{
    // A payment that could not reach the back office goes again first, so the list drawn
    // next knows what is still waiting.
    if (!std::exchange(m_sentJustNow, false))
        sendWaitingPayments();
    DocumentListScene::willShow(event);
}

void ReceiptsScene::refilter()
{
    // The outbox is read once per rebuild and each receipt compared with its entries. Dates and
    // text are applied afterwards, so a paid receipt cannot come back through a search.
    const ReceiptOutbox outbox(engine().directories());
    const QList<ReceiptOutbox::Entry> waiting = outbox.entries();
    QList<Receipt> visible;
    for (const Receipt &receipt : std::as_const(context().app.data().receipts)) {
        const bool paid = std::any_of(waiting.begin(), waiting.end(), [&receipt](const ReceiptOutbox::Entry &entry) {
            return ReceiptOutbox::isFor(entry, receipt);
        });
        if (!paid)
            visible.append(receipt);
    }
    m_shown = DocumentFilters::filterReceipts(visible, {m_from, m_to, m_searchText});
}

void ReceiptsScene::renderRow(TableRow &row)
{
    if (row.index() < m_shown.size())
        ReceiptRow::render(row, m_shown.at(row.index()), context().app.state());
}

void ReceiptsScene::rowTouched(int index)
{
    if (!context().app.state().settings.pagoTPVCobros)
        return;
    // While an answer is awaited, a touch only clears that state; the next touch opens the
    // options.
    if (m_awaitingAnswer) {
        m_awaitingAnswer = false;
        return;
    }
    openRowOptions(optionsKind, index);
}

void ReceiptsScene::goBack()
{
    engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, backSlideMs, {}});
}

void ReceiptsScene::resumeSearch(const std::optional<SearchResult> &result)
{
    m_awaitingAnswer = false;
    if (result)
        takeCommonSearch(*result);
}

void ReceiptsScene::alert(const QString &titleKey, const QString &messageKey)
{
    callbacks().ask({Lang::text(titleKey), Lang::text(messageKey), {Lang::text(QStringLiteral("action_accept"))}});
}

void ReceiptsScene::optionChosen(const PopupResult &result)
{
    if (result.tipo != optionsKind || result.value.toInt() != 1)
        return;
    // Inactive payment settings are reported before the row is looked at, so no payment starts
    // with them.
    if (!context().app.data().paymentSettings.activo) {
        alert(QStringLiteral("payment_gateway"), QStringLiteral("error_incomplete_payment_data"));
        return;
    }
    // The list may have been rebuilt since the touch, so the index must still lie within it.
    if (m_chosenRow < 0 || m_chosenRow >= m_shown.size())
        return;
    pay(m_shown.at(m_chosenRow));
}

void ReceiptsScene::pay(const Receipt &receipt)
{
    // The charge is the pending amount, which can differ from the total drawn in the row. Without
    // a value in cents the payment page is not opened.
    const std::optional<QString> cents = OrderPayment::amountInCents(receipt.Importe_pendiente);
    if (!cents) {
        alert(QStringLiteral("payment_gateway"), QStringLiteral("error_receipt_nothing_to_pay"));
        return;
    }
    Application &app = context().app;
    // Kept before the change of scene, because recordReceiptPaid() has only this copy to know what
    // was paid.
    m_paymentInProgress = receipt;
    const PaymentPageParams params{
        ReceiptPayment::paymentReference(receipt, app.state().user, app.startup().now().time()), *cents,
        QStringLiteral("cobro")};
    SceneManager &scenes = engine().scenes();
    // A payment page left from an earlier payment is removed, so the new parameters go to a new
    // one.
    scenes.removeScene(SceneNames::paymentPage);
    scenes.gotoScene(SceneNames::paymentPage, {SceneEffect::Fade, paymentFadeMs, params.toParams()});
}

void ReceiptsScene::recordReceiptPaid()
{
    if (!m_paymentInProgress)
        return;
    // Taking the receipt out empties the field, so a second call for the same payment stops at the
    // check above and records nothing.
    const Receipt receipt = *std::exchange(m_paymentInProgress, std::nullopt);
    Application &app = context().app;
    ReceiptOutbox outbox(engine().directories());
    const Result<ReceiptOutbox::Entry> recorded =
        outbox.record(receipt, app.data().customer.codic_client, app.startup().now());
    if (!recorded) {
        // Paid, but nothing could be written to tell the back office: the receipt stays on the
        // list for the office to settle, and the user is told.
        AppLog::debugPrint(name(), QStringLiteral("Cobrar"), recorded.failure().text);
        alert(QStringLiteral("payment_gateway"), QStringLiteral("error_receipt_payment_not_recorded"));
        return;
    }
    // Only after the entry is written may the receipt leave the app's data; the upload comes last
    // because the entry outlives its failure.
    ReceiptPayment::forgetReceipt(app.state(), app.data(), receipt);
    m_sentJustNow = true;
    sendWaitingPayments();
}

bool ReceiptsScene::sendWaitingPayments()
{
    ReceiptOutbox outbox(engine().directories());
    // An empty outbox returns before a connection is asked for.
    if (outbox.entries().isEmpty())
        return true;
    const ReceiptOutbox::Report report =
        outbox.sendAll(context().app.startup().ftp(), context().app.state().settings.ftpFolder);
    // One failed entry is enough for the alert, even if others were sent.
    if (report.failed == 0)
        return true;
    AppLog::debugPrint(name(), QStringLiteral("Cobrar"), report.error);
    alert(QStringLiteral("payment_gateway"), QStringLiteral("error_receipt_payment_waiting"));
    return false;
}
