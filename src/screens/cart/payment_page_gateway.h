#pragma once

#include <QString>
#include <QUrl>

#include <optional>

struct PaymentSettings;
struct PaymentPageParams;

// The card gateway's side of the payment page: the address of its payment page for one payment
// and the result its pages report by the address they load at the end.
namespace PaymentPageGateway {

// The gateway's test merchant code; with it, or with its test key, payments go to the
// gateway's test environment ("db=1").
inline const QString testMerchantCode = QStringLiteral("472615304");

// The amount in cents as digits, its separators removed ("9.50" gives "950"); nothing for an
// amount that is not a positive number of cents (empty, signed, zero, or with other
// characters), which must never reach the gateway.
std::optional<QString> amountDigits(const QString &amount);

// Whether the user's merchant settings (FUC, claveTPV, set only by the online query server) are
// the gateway's test ones. The test key is known here only by its digest.
bool isTestMerchant(const QString &fuc, const QString &merchantKey);

// AddWeb: tpv.url + "/pagoTPV.php" with IDP, amount, f, c, u, t and, for the test merchant,
// db=1, in that order; every value percent-encoded. Nothing when the amount is refused.
std::optional<QUrl> paymentUrl(const PaymentSettings &tpv, const PaymentPageParams &params, bool testMerchant);

enum class Result { Paid, Failed };

// The outcome an address reports: a path holding "RespuestaTPV" and a query item p of "1"
// (paid) or "2" (failed). Anything else, also those texts inside other query values, reports
// nothing.
std::optional<Result> resultOf(const QUrl &url);

} // namespace PaymentPageGateway
