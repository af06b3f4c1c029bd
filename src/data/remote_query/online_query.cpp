/*
 * Sends one query over HTTP and hands its parsed reply to a callback. sendOnlineQuery() first
 * checks the configuration, then the address, query text and file name; a request that fails a
 * check gets its answer through answerLater(), and the others go to HttpTransfer. When the
 * transfer ends, readReply() turns the saved file into lines, and both paths report the outcome to
 * the debug output before the callback sees it. getDataByQuery() is a thin layer on top that
 * reduces an answer to its lines.
 */
#include "data/remote_query/online_query.h"
#include "app/file_safe_code.h"

#include "app/app_state.h"
#include "app/log.h"
#include "engine/network/http_transfer.h"

#include <QFile>

namespace {

using Outcome = OnlineQueryAnswer::Outcome;

const QString kModule = QStringLiteral("remote_query");

// The query's name (its text up to the first ";") is enough to follow it in the debug output.
QString nameOf(const QString &queryText)
{
    // A text without ";" is returned whole. Otherwise the arguments, such as user codes, stay out
    // of the output.
    return queryText.section(u';', 0, 0);
}

QString outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Answered:
        return QStringLiteral("answered");
    case Outcome::NotConfigured:
        return QStringLiteral("skipped: no online query server");
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::Failed:
        // Failed leaves the switch for the shared return below. There is no default label, so
        // compilers that warn about unhandled enumerators can point out a new outcome here.
        break;
    }
    return QStringLiteral("failed");
}

void report(const QString &queryText, const OnlineQueryAnswer &answer)
{
    QString message = QStringLiteral("%1: %2").arg(nameOf(queryText), outcomeText(answer.outcome));
    if (!answer.errorMessage.isEmpty())
        message += QStringLiteral(" (%1)").arg(answer.errorMessage);
    AppLog::debugPrint(kModule, QStringLiteral("sendOnlineQuery"), message);
}

// Answers without a request still arrive later, like every other answer: callers set up their
// state after the call.
void answerLater(QObject *context, const QString &queryText, OnlineQueryAnswer answer, OnlineQueryCallback callback)
{
    // Reporting comes first because the answer is moved into the lambda right after. Passing
    // context as the receiver of the queued call makes Qt drop the call if context is destroyed
    // before the event loop reaches it.
    report(queryText, answer);
    QMetaObject::invokeMethod(
        context, [answer = std::move(answer), callback = std::move(callback)] { callback(answer); },
        Qt::QueuedConnection);
}

OnlineQueryAnswer readReply(const HttpEvent &event)
{
    // A new answer starts as Failed, so the early returns only have to add a message. Answered is
    // set at the very end, once the file has been read.
    OnlineQueryAnswer answer;
    if (event.isError || event.savedFile.isEmpty()) {
        answer.errorMessage = event.isError ? event.errorMessage : QStringLiteral("no reply file");
        return answer;
    }
    QFile file(event.savedFile);
    if (!file.open(QIODevice::ReadOnly)) {
        answer.errorMessage = file.errorString();
        return answer;
    }
    // The lines are copies of the file's content, so the file can be deleted before the callback
    // uses them.
    answer.lines = OnlineQueryProtocol::replyLines(file.readAll());
    file.close();
    file.remove();
    answer.outcome = Outcome::Answered;
    return answer;
}

} // namespace

void sendOnlineQuery(const AppState &state, const OnlineQueryRequest &request, QObject *context,
                     OnlineQueryCallback callback)
{
    // Q_ASSERT does nothing in builds without debug checks, so callers have to keep this
    // precondition themselves.
    Q_ASSERT(context && callback);
    OnlineQueryAnswer refusal;
    if (state.settings.hostNdController.trimmed().isEmpty()) {
        refusal.outcome = Outcome::NotConfigured;
        answerLater(context, request.queryText, std::move(refusal), std::move(callback));
        return;
    }
    const QUrl url = OnlineQueryProtocol::address(state.settings.hostNdController);
    // From here on a non-empty errorMessage is what marks the request as refused. The checks form
    // one chain, so only the first failure is named.
    refusal.outcome = Outcome::Refused;
    if (!url.isValid())
        refusal.errorMessage = QStringLiteral("the server address is not an http(s) address");
    else if (!OnlineQueryProtocol::isSendable(request.queryText))
        refusal.errorMessage = QStringLiteral("empty query text or a control character in it");
    else if (!FileSafeCode::isPlainFileName(request.replyFileName))
        refusal.errorMessage = QStringLiteral("the reply file name is not a plain file name");
    if (!refusal.errorMessage.isEmpty()) {
        answerLater(context, request.queryText, std::move(refusal), std::move(callback));
        return;
    }

    HttpRequest http(url);
    http.headers = OnlineQueryProtocol::headers(request.queryText, request.deviceHeaders);
    http.timeoutMs = request.timeoutMs;
    http.targetFile = state.directories.filePath(request.replyFolder, request.replyFileName);
    // A reply file left by an earlier query must not pass for this one's answer.
    QFile::remove(http.targetFile);
    HttpTransfer::start(
        http,
        [queryText = request.queryText, callback = std::move(callback)](const HttpEvent &event) {
            // The handler can be called for other phases of the transfer too. Reading the file or
            // calling back before Ended would act on an unfinished reply.
            if (event.phase != HttpEvent::Phase::Ended)
                return;
            const OnlineQueryAnswer answer = readReply(event);
            report(queryText, answer);
            callback(answer);
        },
        context);
}

void getDataByQuery(const AppState &state, QObject *context, const QString &queryName, const QStringList &arguments,
                    std::function<void(const QStringList &lines)> callback)
{
    Q_ASSERT(callback);
    const auto deliver = [callback = std::move(callback)](const OnlineQueryAnswer &answer) {
        callback(answer.isAnswered() ? answer.lines : QStringList());
    };
    OnlineQueryRequest request;
    // No name, no query: the empty text is refused, so the callback gets the empty list.
    if (!queryName.isEmpty()) {
        // An empty first argument drops the whole list, not just that entry: PELLAMO_MYAPP with
        // {"U1"} gives "PELLAMO_MYAPP;U1;", while {""} gives plain "PELLAMO_MYAPP". value(0) also
        // covers an empty list.
        request.queryText =
            OnlineQueryProtocol::build(queryName, arguments.value(0).isEmpty() ? QStringList() : arguments,
                                       OnlineQueryProtocol::FinalSeparator::Yes);
    }
    request.replyFileName = OnlineQueryProtocol::replyFileName(QStringLiteral("remote_query_result_"), queryName);
    // The values fill DeviceHeaders by position, version first and os second, so reordering that
    // struct's fields would swap the two headers.
    request.deviceHeaders = {state.settings.appversion, state.platform};
    sendOnlineQuery(state, request, context, deliver);
}
