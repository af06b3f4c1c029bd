#pragma once

#include "data/document_filters.h"
#include "data/records_documents.h"
#include "modules/scene_params/payment_page_params.h"
#include "screens/documents/document_list_scene.h"

#include <optional>

// The pending receipts `cobros`, narrowed by dates and a text. When the edition takes card
// payments for receipts, a row's options box pays it on the payment page `pagoWeb`, which
// calls recordReceiptPaid() once the payment came back paid.
//
// The receipt paid is the one the user chose, kept as the payment in progress when "pay" was
// chosen (a list that changes meanwhile cannot swap it). Its script waits in the outbox until
// the back office has it: an upload that fails is tried again at the next showing of this
// scene and at the next start, and the receipt stays off the list, so it is never paid twice.
class ReceiptsScene
    : public DocumentListScene
    , public ReceiptPaymentReceiver
{
public:
    static constexpr int paymentFadeMs = 200;

    explicit ReceiptsScene(const ScreenContext &context);

    void resumeSearch(const std::optional<SearchResult> &result) override;
    void recordReceiptPaid() override; // Cobrar

    // The rows in force, for the screen tests.
    const QList<Receipt> &shownReceipts() const { return m_shown; }

protected:
    void willShow(const SceneEvent &event) override;

    QString title() const override;
    QString searchKind() const override { return QStringLiteral("cob"); }
    int rowCount() const override { return int(m_shown.size()); }
    void renderRow(TableRow &row) override;
    void rowTouched(int index) override;
    void optionChosen(const PopupResult &result) override;
    void refilter() override;
    void goBack() override;

private:
    void pay(const Receipt &receipt);
    // Sends what the outbox holds; false (after an alert) when something is still waiting.
    bool sendWaitingPayments();
    void alert(const QString &titleKey, const QString &messageKey);

    QList<Receipt> m_shown;
    std::optional<Receipt> m_paymentInProgress;
    bool m_sentJustNow = false;
};
