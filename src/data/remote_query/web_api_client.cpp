/*
 * Fetches articles over HTTP and turns the end of each transfer into one WebApiAnswer. The public
 * getters only choose parameters; request() joins them with the stored base address, headers and
 * timeout and starts an asynchronous transfer. When that transfer ends, handleEnd() sorts the
 * outcome into a failed transfer, an unusable reply, a body that is not JSON, or a decoded
 * document, and announces it through answerReceived(). Callers therefore connect to the signal,
 * since no getter returns a result.
 */
#include "data/remote_query/web_api_client.h"

#include "app/edition_settings.h"
#include "app/log.h"
#include "engine/network/http_transfer.h"

#include <QJsonParseError>

namespace {

const QString kModule = QStringLiteral("apiNVD");
const QString kPocketId = QStringLiteral("20");
constexpr int kApiPort = 7979;
constexpr int kDefaultPageSize = 1000;

} // namespace

WebApiClient::WebApiClient(const EditionSettings &settings, const QUrl &baseAddress, QObject *parent)
    : QObject(parent)
    , m_baseAddress(baseAddress)
    , m_tenantGuid(settings.xTenantGuid.reveal().toUtf8())
    , m_companyId(settings.companyId.toUtf8())
{
}

QUrl WebApiClient::baseAddressForHost(const QString &host)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(kApiPort);
    url.setPath(QStringLiteral("/api/"));
    return url;
}

QUrl WebApiClient::resourceAddress(const QUrl &baseAddress, const QString &resource, const Parameters &parameters)
{
    // The base loses its own query and fragment because a new query is appended as text below;
    // left in, they would swallow the resource name.
    QByteArray text = baseAddress.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!text.endsWith('/'))
        text += '/';
    text += QUrl::toPercentEncoding(resource) + "?pocketId=" + QUrl::toPercentEncoding(kPocketId);
    // Encoding name and value separately keeps a '&' or '=' inside a value from splitting the
    // query: "a&b" is sent as "a%26b".
    for (const auto &[name, value] : parameters)
        text += '&' + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

void WebApiClient::getArticulos(int pageNumber, int pageSize)
{
    request(QStringLiteral("Articulos"),
            {{QStringLiteral("pageNumber"), QString::number(pageNumber < 1 ? 1 : pageNumber)},
             {QStringLiteral("pageSize"), QString::number(pageSize < 1 ? kDefaultPageSize : pageSize)}});
}

void WebApiClient::getArticuloById(const QString &id)
{
    request(QStringLiteral("Articulos"), {{QStringLiteral("id"), id}});
}

void WebApiClient::request(const QString &resource, const Parameters &parameters)
{
    HttpRequest http(resourceAddress(m_baseAddress, resource, parameters));
    http.headers = {
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("X-Tenant-Guid"), m_tenantGuid},
        {QByteArrayLiteral("CompanyId"), m_companyId},
    };
    // The timeout is taken when the request starts, so a later setTimeoutMs() affects later
    // requests only.
    http.timeoutMs = m_timeoutMs;
    HttpTransfer::start(
        http,
        [this, resource](const HttpEvent &event) {
            if (event.phase == HttpEvent::Phase::Ended)
                handleEnd(resource, event);
        },
        this);
}

void WebApiClient::handleEnd(const QString &resource, const HttpEvent &event)
{
    const QString function = QStringLiteral("request");
    WebApiAnswer answer;
    answer.status = event.status;
    // The order of the tests picks the message: a transfer error wins over the status, and the
    // status over the missing body. A 404 with a body gives "not a page of articles", a 200 with
    // no bytes "empty answer"; 201 also counts as a failure.
    if (event.isError || event.status != 200 || event.body.isEmpty()) {
        answer.errorMessage = event.isError ? event.errorMessage
            : event.status != 200           ? QStringLiteral("not a page of articles")
                                            : QStringLiteral("empty answer");
        AppLog::debugPrint(kModule, function, QStringLiteral("%1: status %2").arg(resource).arg(event.status));
        emit answerReceived(answer);
        return;
    }
    QJsonParseError parseError;
    answer.document = QJsonDocument::fromJson(event.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        answer.errorMessage = parseError.errorString();
        AppLog::debugPrint(
            kModule, function,
            QStringLiteral("%1: status %2, not JSON: %3").arg(resource).arg(event.status).arg(answer.errorMessage));
        emit answerReceived(answer);
        return;
    }
    // Set after both early exits, so a receiver that sees true can rely on the document.
    answer.isDecoded = true;
    if (AppLog::isDebugOutputEnabled()) // a page of a thousand articles is not printed for nobody
        AppLog::debugPrint(kModule, function, QString::fromUtf8(answer.document.toJson(QJsonDocument::Compact)));
    emit answerReceived(answer);
}
