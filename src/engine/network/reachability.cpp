#include "engine/network/reachability.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace Reachability {

// The request runs on a short-lived thread of its own with its own event loop: a nested
// event loop on the caller's thread would let the app's timers and handlers run during what
// the caller takes for one blocking step.
bool probe(const QUrl &address, int timeoutMs)
{
    std::atomic<bool> answered = false;
    std::unique_ptr<QThread> worker(QThread::create([&answered, address, timeoutMs] {
        QNetworkAccessManager manager;
        QNetworkRequest request(address);
        // The first answer counts, a redirect included: following it would probe another host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QEventLoop loop;
        std::unique_ptr<QNetworkReply> reply(manager.head(request));
        auto noteAnswer = [&] {
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                answered = true;
            loop.quit();
        };
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, noteAnswer);
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, noteAnswer);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        reply->disconnect();
        reply->abort();
    }));
    worker->start();
    worker->wait();
    return answered;
}

} // namespace Reachability
