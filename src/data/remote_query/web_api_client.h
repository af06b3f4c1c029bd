#pragma once

#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

struct EditionSettings;
struct HttpEvent;

// What one request of the web API ended with.
struct WebApiAnswer
{
    bool isDecoded = false; // status 200, a body, and the body is JSON
    int status = 0;         // HTTP status, 0 without an answer
    QJsonDocument document;
    QString errorMessage;
};

// Client of the maker's web API for articles (module data.apiNVD): one page of the article
// list, or one article by its identifier.
//
//     auto *api = new WebApiClient(state.settings, WebApiClient::baseAddressForHost(host), this);
//     api->getArticulos(2, 50); // GET http://host:7979/api/Articulos?pocketId=20&pageNumber=2&pageSize=50
//
// Every request carries the headers Content-Type "application/json", X-Tenant-Guid (the
// edition's tenant identifier, a secret: it never reaches a log or the debug output) and
// CompanyId. Parameter values are percent-encoded. A decoded answer is written to the debug
// output and announced by answerReceived(); nothing else in the app changes.
//
// No caller in the app: articles still come from the data packages. Kept for its tests, which
// hold the addresses, the headers and the tenant identifier's staying out of the debug output.
class WebApiClient : public QObject
{
    Q_OBJECT

public:
    using Parameters = QList<QPair<QString, QString>>;

    // The tenant and company identifiers are read from the settings here, once.
    WebApiClient(const EditionSettings &settings, const QUrl &baseAddress, QObject *parent = nullptr);

    // "http://" + host + ":7979/api/".
    static QUrl baseAddressForHost(const QString &host);
    // The base address, the resource, "?pocketId=20", then "&name=value" for each parameter.
    static QUrl resourceAddress(const QUrl &baseAddress, const QString &resource, const Parameters &parameters);

    // A page number below 1 becomes 1; a page size below 1 becomes 1000.
    void getArticulos(int pageNumber = 1, int pageSize = 1000);
    void getArticuloById(const QString &id = {});

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }

Q_SIGNALS:
    void answerReceived(const WebApiAnswer &answer);

private:
    void request(const QString &resource, const Parameters &parameters);
    void handleEnd(const QString &resource, const HttpEvent &event);

    QUrl m_baseAddress;
    QByteArray m_tenantGuid;
    QByteArray m_companyId;
    int m_timeoutMs = 60000;
};
