#include "screens/cart/payment_page_gateway.h"

#include "data/records_customer.h"
#include "engine/platform/crypto.h"
#include "modules/scene_params/payment_page_params.h"

#include <QUrlQuery>

namespace PaymentPageGateway {

namespace {

// SHA-256 of the gateway's published test key: the key itself is no business of this code.
const QString testKeyDigest = QStringLiteral("f1c9bf133744417704e07daa0e24aaf17fc72dbf0cb906654f4aab30a6121a08");

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

std::optional<QString> amountDigits(const QString &amount)
{
    // A minus sign is punctuation too: stripped, it would turn a refund into a charge.
    if (amount.contains(u'-'))
        return std::nullopt;
    QString digits;
    for (const QChar c : amount) {
        if (c.isPunct())
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits.append(c);
    }
    bool allZero = true;
    for (const QChar c : std::as_const(digits))
        allZero = allZero && c == u'0';
    if (allZero)
        return std::nullopt;
    return digits;
}

bool isTestMerchant(const QString &fuc, const QString &merchantKey)
{
    return fuc == testMerchantCode || (!merchantKey.isEmpty() && Crypto::sha256Hex(merchantKey) == testKeyDigest);
}

std::optional<QUrl> paymentUrl(const PaymentSettings &tpv, const PaymentPageParams &params, bool testMerchant)
{
    const std::optional<QString> amount = amountDigits(params.amount);
    if (!amount)
        return std::nullopt;
    QString address = tpv.url + QStringLiteral("/pagoTPV.php?IDP=") + encoded(params.document)
        + QStringLiteral("&amount=") + *amount + QStringLiteral("&f=") + encoded(tpv.comercio) + QStringLiteral("&c=")
        + encoded(tpv.clave) + QStringLiteral("&u=") + encoded(tpv.url) + QStringLiteral("&t=") + encoded(tpv.terminal);
    if (testMerchant)
        address += QStringLiteral("&db=1");
    // Card data goes only to a web address; a configured "file:" or script address is refused.
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return url;
}

std::optional<Result> resultOf(const QUrl &url)
{
    if (!url.path().contains(QLatin1String("RespuestaTPV")))
        return std::nullopt;
    const QString p = QUrlQuery(url).queryItemValue(QStringLiteral("p"), QUrl::FullyDecoded);
    if (p == QLatin1String("1"))
        return Result::Paid;
    if (p == QLatin1String("2"))
        return Result::Failed;
    return std::nullopt;
}

} // namespace PaymentPageGateway
