#include "engine/network/http_transfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

QByteArray HttpEvent::responseHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : responseHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

namespace {

// One manager for the whole app: it pools connections, so the many small queries of a screen
// reuse the same sockets.
QNetworkAccessManager *sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

QPointer<HttpTransfer> HttpTransfer::start(const HttpRequest &request, Listener listener, QObject *context)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    auto *transfer = new HttpTransfer(request, std::move(listener));
    if (context) {
        connect(context, &QObject::destroyed, transfer, [transfer] {
            transfer->m_listener = nullptr;
            transfer->cancel();
        });
    }
    transfer->send();
    return transfer;
}

HttpTransfer::HttpTransfer(const HttpRequest &request, Listener listener)
    : m_request(request)
    , m_listener(std::move(listener))
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(qMax(1, request.timeoutMs));
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        abortWithError(QStringLiteral("timed out: nothing received for %1 ms").arg(m_request.timeoutMs));
    });
}

HttpTransfer::~HttpTransfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpTransfer::send()
{
    if (!m_request.targetFile.isEmpty()) {
        m_target = std::make_unique<QSaveFile>(m_request.targetFile);
        if (!m_target->open(QIODevice::WriteOnly)) {
            m_event.isError = true;
            m_event.errorMessage =
                QStringLiteral("cannot write %1: %2").arg(m_request.targetFile, m_target->errorString());
            // The listener never runs inside start(): callers set up their state after it.
            QMetaObject::invokeMethod(this, &HttpTransfer::finish, Qt::QueuedConnection);
            return;
        }
    }

    QNetworkRequest request(m_request.url);
    for (const auto &[name, value] : m_request.headers)
        request.setRawHeader(name, value);
    QNetworkAccessManager *manager = sharedManager();
    switch (m_request.method) {
    case HttpRequest::Method::Get:
        m_reply = manager->get(request);
        break;
    case HttpRequest::Method::Head:
        m_reply = manager->head(request);
        break;
    case HttpRequest::Method::Post:
        m_reply = manager->post(request, m_request.body);
        break;
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::onProgress);
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { m_idleTimer.start(); });
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    m_idleTimer.start();
}

void HttpTransfer::onHeaders()
{
    if (!m_reply)
        return;
    m_idleTimer.start();
    m_event.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_event.responseHeaders = m_reply->rawHeaderPairs();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_event.bytesExpected = length.isValid() ? length.toLongLong() : -1;
    if (m_began)
        return;
    m_began = true;
    notify(HttpEvent::Phase::Began);
}

void HttpTransfer::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (!m_target || !isSuccessStatus(m_event.status)) {
        m_body.append(data);
        return;
    }
    if (m_target->write(data) != data.size())
        abortWithError(QStringLiteral("cannot write %1: %2").arg(m_request.targetFile, m_target->errorString()));
}

void HttpTransfer::onProgress(qint64 received, qint64 total)
{
    // Qt reports progress once more while an aborted reply winds down; it is no news to anyone.
    if (m_ended || !m_abortReason.isEmpty() || received == 0)
        return;
    if (!m_began)
        onHeaders();
    if (m_ended || !m_abortReason.isEmpty()) // cancelled by the listener of Began
        return;
    m_idleTimer.start();
    m_event.bytesTransferred = received;
    if (total >= 0)
        m_event.bytesExpected = total;
    notify(HttpEvent::Phase::Progress);
}

// The listener and the event are copied first: a listener that cancels runs the Ended event
// (and so the end of its own callable) before its Began or Progress call has returned.
void HttpTransfer::notify(HttpEvent::Phase phase)
{
    m_event.phase = phase;
    const HttpEvent event = m_event;
    const Listener listener = m_listener;
    if (listener)
        listener(event);
}

void HttpTransfer::cancel()
{
    if (m_ended)
        return;
    m_event.isCancelled = true;
    if (!m_reply) { // failed before sending; its end is still queued
        m_event.isError = true;
        m_event.errorMessage = QStringLiteral("cancelled");
        finish();
        return;
    }
    abortWithError(QStringLiteral("cancelled"));
}

// abort() makes the reply emit finished() at once, which ends the transfer with this reason.
void HttpTransfer::abortWithError(const QString &message)
{
    if (m_abortReason.isEmpty())
        m_abortReason = message;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void HttpTransfer::onFinished()
{
    m_idleTimer.stop();
    if (m_reply->bytesAvailable() > 0)
        onReadyRead();
    if (m_event.status == 0)
        m_event.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_event.errorMessage = failureMessage();
    m_event.isError = !m_event.errorMessage.isEmpty();
    if (m_target && !m_event.isError && !m_target->commit()) {
        m_event.isError = true;
        m_event.errorMessage = QStringLiteral("cannot save %1: %2").arg(m_request.targetFile, m_target->errorString());
    }
    if (m_target && !m_event.isError)
        m_event.savedFile = m_request.targetFile;
    // A reply still has its own queued events when it finishes (an aborted one may announce
    // its headers after its end): it says nothing more to this transfer.
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    finish();
}

QString HttpTransfer::failureMessage() const
{
    if (!m_abortReason.isEmpty())
        return m_abortReason;
    const int status = m_event.status;
    if (m_reply->error() != QNetworkReply::NoError && (status == 0 || isSuccessStatus(status)))
        return m_reply->errorString();
    if (!isSuccessStatus(status)) {
        const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed();
    }
    return {};
}

void HttpTransfer::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_target && !m_event.isError)
        m_target.reset();
    else if (m_target)
        m_target->cancelWriting();
    m_event.phase = HttpEvent::Phase::Ended;
    m_event.body = std::exchange(m_body, QByteArray());
    const Listener listener = std::exchange(m_listener, nullptr);
    if (listener)
        listener(m_event);
    deleteLater();
}
