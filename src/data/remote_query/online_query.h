#pragma once

#include "data/remote_query/online_query_protocol.h"
#include "engine/platform/directories.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

struct AppState;

// The client of the online query server (live stock, coupon usage, server-defined queries,
// per-user settings). One call sends one query; its answer comes back later, on the main
// thread, and never from inside the call.
//
//     OnlineQueryRequest request;
//     request.queryText = OnlineQueryProtocol::build("PELLAMO_STOCK", {code});
//     request.replyFileName = OnlineQueryProtocol::replyFileName({}, code);
//     request.timeoutMs = 10000;
//     sendOnlineQuery(state, request, this, [this](const OnlineQueryAnswer &answer) { ... });
//
// The reply body is saved into the reply file (written under a temporary name and renamed
// only once it is complete), read and deleted before the callback runs. An answer counts
// only when the request ended with a 2xx status and a saved body; anything else is Failed.
// Nothing is sent when no server is configured or the query is unsafe.
// The callback is dropped, and the request aborted, when `context` is destroyed first.

struct OnlineQueryRequest
{
    QString queryText;
    // Where the reply is saved: a plain file name (FileSafeCode::isPlainFileName) in a base directory.
    Directories::Base replyFolder = Directories::Base::Caches;
    QString replyFileName;
    int timeoutMs = 60000;
    OnlineQueryProtocol::DeviceHeaders deviceHeaders;
};

struct OnlineQueryAnswer
{
    enum class Outcome {
        Answered,      // the reply's lines are in `lines` (possibly none)
        NotConfigured, // no online query server in this edition: skipped, no request made
        Refused,       // unsafe query text or reply file name: no request made
        Failed,        // network error, time-out, non-2xx status, unreadable reply
    };

    Outcome outcome = Outcome::Failed;
    QStringList lines;
    QString errorMessage; // for the debug output

    bool isAnswered() const { return outcome == Outcome::Answered; }
    QString lastLine() const { return OnlineQueryProtocol::lastLine(lines); }
};

using OnlineQueryCallback = std::function<void(const OnlineQueryAnswer &)>;

// The server is the state's HostNdController; `state` is read during the call only. `context`
// must not be null.
void sendOnlineQuery(const AppState &state, const OnlineQueryRequest &request, QObject *context,
                     OnlineQueryCallback callback);

// getDataByQuery: the per-user query form. The query text is the name, and, when arguments are
// given and the first is not empty, ";" and each argument, then a final ";"; the reply file is
// "remote_query_result_" + the file-safe name + ".txt" in the caches directory; 60 s; the
// headers carry the app's version and the device's platform. The callback gets the reply's
// lines, or an empty list on any failure (an empty name included).
void getDataByQuery(const AppState &state, QObject *context, const QString &queryName, const QStringList &arguments,
                    std::function<void(const QStringList &lines)> callback);
