#pragma once

#include "engine/network/http_request.h"

#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <functional>
#include <memory>

class QNetworkReply;

// One asynchronous HTTP request on the engine's event loop.
//
//     HttpRequest request{url};
//     request.targetFile = Directories::filePath(Directories::Base::Caches, "DurvelPC.dll");
//     HttpTransfer::start(request, [](const HttpEvent &event) {
//         if (event.phase == HttpEvent::Phase::Ended && !event.isError) ...
//     });
//
// The listener runs on the thread that started the transfer (the main thread), never from
// inside start(). A status outside 2xx, a connection that breaks off, a time-out or a cancel
// end the transfer as an error. A target file is written under a temporary name in its folder
// and renamed over the target only when the whole body has arrived with a 2xx status, so a
// failed transfer never replaces a good file.
//
// The transfer deletes itself after Ended (keep a QPointer to it, never delete it). When
// `context` is given and is destroyed first, the transfer is aborted and the listener is not
// called. A listener may cancel the transfer from inside a Began or Progress event.
class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    using Listener = std::function<void(const HttpEvent &)>;

    static QPointer<HttpTransfer> start(const HttpRequest &request, Listener listener, QObject *context = nullptr);

    // Ends the transfer at once: the listener gets Ended with isCancelled before this returns.
    void cancel();

private:
    HttpTransfer(const HttpRequest &request, Listener listener);
    ~HttpTransfer() override;

    void send();
    void onHeaders();
    void onReadyRead();
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void abortWithError(const QString &message);
    QString failureMessage() const;
    void notify(HttpEvent::Phase phase);
    void finish();

    HttpRequest m_request;
    Listener m_listener;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_target;
    QTimer m_idleTimer;
    HttpEvent m_event;
    QByteArray m_body; // handed over with Ended only, so events stay cheap to copy
    bool m_began = false;
    bool m_ended = false;
    QString m_abortReason;
};
