/*
 * Carries each menu choice from the tap to its result, shown in an alert, an overlay or the
 * browser. The query and the newsletter's page test return at once and go on in guarded callbacks,
 * while the upload of a subscription and the copy of an order finish within the call. A query goes
 * from runServerQuery() to showQueryAnswer(); a subscription passes through askForSubscription()
 * to sendSubscription(), which is reached only after a yes.
 */
#include "screens/home/home_actions.h"

#include "app/log.h"
#include "data/readers_documents.h"
#include "data/remote_query/online_queries.h"
#include "data/remote_query/query_replies.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/network/http_transfer.h"
#include "engine/platform/directories.h"
#include "engine/platform/system_opener.h"
#include "engine/platform/whole_file.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "screens/home/home_links.h"
#include "startup/application.h"
#include "startup/startup_context.h"
#include "sync/document_copy.h"
#include "sync/edition_folder.h"
#include "sync/query_text.h"
#include "sync/stamped_upload.h"
#include "ui/screen_callbacks.h"
#include "ui/screen_context.h"
#include "ui/selection_params.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

} // namespace

// Both arguments are kept as references, so the context and the callbacks must outlive this
// object.
HomeActions::HomeActions(const ScreenContext &context, const ScreenCallbacks &callbacks)
    : m_context(context)
    , m_callbacks(callbacks)
{
}

Engine &HomeActions::engine() const
{
    return m_context.app.engine();
}

// Server-defined query.

void HomeActions::runServerQuery(const QString &code, std::function<void()> onListShown)
{
    AppState &app = m_context.app.state();
    QueryParameters parameters;
    parameters.codic_client = app.user;
    const QString queryText = QueryText::prepare(app, m_context.app.data(), code, parameters);
    // An empty text means there is nothing to send: the user is told now and no request starts.
    if (queryText.isEmpty()) {
        AppLog::debugPrint(QStringLiteral("home"), QStringLiteral("query"), QStringLiteral("no such query"));
        tellAboutQuery(text("error_online_inquiry_failed"));
        return;
    }
    OnlineQueryRequest request = OnlineQueries::serverDefined(code, queryText);
    request.timeoutMs = queryTimeoutMs;
    // onListShown is captured by value because the answer comes after this method has returned.
    sendOnlineQuery(app, request, this, m_callbacks.guarded([this, onListShown](const OnlineQueryAnswer &answer) {
        switch (answer.outcome) {
        // Answered says only that a reply came; whether its last line holds data is decided in
        // showQueryAnswer().
        case OnlineQueryAnswer::Outcome::Answered:
            showQueryAnswer(answer.lastLine(), onListShown);
            return;
        case OnlineQueryAnswer::Outcome::NotConfigured:
            return;
        case OnlineQueryAnswer::Outcome::Refused:
        case OnlineQueryAnswer::Outcome::Failed:
            // The detailed error goes to the log only; the alert has one general text for a
            // refused and a failed request.
            AppLog::debugPrint(QStringLiteral("home"), QStringLiteral("query"), answer.errorMessage);
            tellAboutQuery(text("error_online_inquiry_failed"));
            return;
        }
    }));
}

// An answer that is no answer (nothing, an error page behind a 200) is said so, never shown
// as data or swallowed: the user may ask again.
void HomeActions::showQueryAnswer(const QString &lastLine, const std::function<void()> &onListShown)
{
    const QueryReplies::Inquiry inquiry = QueryReplies::inquiry(lastLine);
    switch (inquiry.kind) {
    case QueryReplies::Inquiry::Kind::Empty:
        tellAboutQuery(text("online_inquiry_no_data"));
        return;
    case QueryReplies::Inquiry::Kind::Unreadable:
        tellAboutQuery(text("error_online_inquiry_unreadable"));
        return;
    case QueryReplies::Inquiry::Kind::OneValue:
        // A single field needs no list: the name Total with the value 12 reads "Total 12".
        tellAboutQuery(inquiry.name + QLatin1Char(' ') + inquiry.value);
        return;
    case QueryReplies::Inquiry::Kind::List:
        break;
    }
    PopupParams params;
    params.tipo = QStringLiteral("query");
    // The overlay is given the line as it arrived, not the parsed inquiry, which serves here only
    // to choose how to show it.
    params.valores = lastLine;
    // onListShown runs only if the overlay did open, and not for the answers shown as alerts. It
    // may be empty, so it is tested before the call.
    if (engine().scenes().showOverlay(
            SceneNames::selection, {SceneEffect::ZoomInOutFade, popupFadeMs, params.toParams(), OverlayModality::Modal})
        && onListShown)
        onListShown();
}

void HomeActions::tellAboutQuery(const QString &message)
{
    // One button and no answer handler: closing the alert leads to nothing further.
    m_callbacks.ask({text("nav_online_inquiry"), message, {text("action_accept")}});
}

// Newsletter.

void HomeActions::subscribeToNewsletter()
{
    // One setting holds either a web page or an e-mail address, and webAddress() tells them apart
    // by returning a valid URL or not.
    const QString address = m_context.app.state().settings.emailNewsLetter;
    const QUrl page = HomeLinks::webAddress(address);
    if (!page.isValid()) {
        askForSubscription(); // an e-mail address: no page to try
        return;
    }
    // Tried without waiting: a page that answers opens in the browser, anything else is taken
    // for the newsletter's address.
    HttpRequest request(page);
    request.timeoutMs = newsletterTimeoutMs;
    HttpTransfer::Listener heard = m_callbacks.guarded([this, page](const HttpEvent &event) {
        // The listener also hears of earlier phases. Acting on those could open the page or ask
        // the question before the outcome is known, or more than once.
        if (event.phase != HttpEvent::Phase::Ended)
            return;
        if (event.isError)
            askForSubscription();
        else
            engine().opener().open(page);
    });
    HttpTransfer::start(request, std::move(heard), this);
}

void HomeActions::askForSubscription()
{
    m_callbacks.ask({text("common_newsletter"),
                     text("request_confirmation_to_newsletter_registration"),
                     {text("action_yes"), text("action_no")}},
                    [this](int answer) {
                        // Answers count the buttons from 0 in the order given above: 0 is yes, 1
                        // is no. Anything but 0 sends nothing.
                        if (answer == 0)
                            sendSubscription();
                    });
}

// Writes the request as one line to a scratch file, uploads it under a free name and reports the
// outcome. The upload is over when the call returns, which is why the local file can be removed
// right after it.
void HomeActions::sendSubscription()
{
    StartupContext &startup = m_context.app.startup();
    // Tested first so that a missing connection gets its own message instead of the general file
    // error below.
    if (!startup.checkInternet()) {
        m_callbacks.ask({text("error_network"), text("error_network_required"), {text("action_accept")}});
        return;
    }
    const AppState &app = m_context.app.state();
    const FtpConnection ftp = startup.ftp();
    const EditionFolder folder(app.settings.ftpFolder);
    // The clock is read once, and this moment serves both the search for a remote name and the
    // local file's name.
    const QDateTime now = startup.now();
    // The lambda turns a stamp into the full remote path, so freeName() needs to know nothing of
    // the folder's layout.
    const Result<QString> remote = StampedUpload::freeName(ftp, now, [&](const QString &stamp) {
        return folder.actionsFile(EditionFiles::newsletterRequest(stamp, app.user));
    });
    // Stays false when no remote name was found, the file could not be written or the upload
    // failed; all three end in the same error alert.
    bool sent = false;
    if (remote) {
        const QString scratch =
            engine().directories().filePath(Directories::Base::Caches, EditionFolder::localTemporaryFolder());
        // The result is not looked at: if the folder cannot be made, the write below fails and the
        // user hears of it.
        QDir().mkpath(scratch);
        const QString local =
            scratch + QStringLiteral("/mail_") + app.user + StampedUpload::stamp(now) + QStringLiteral(".dll");
        // Three fields parted by semicolons: the newsletter's address, the fixed word and the
        // customer's code.
        const QString line = app.settings.emailNewsLetter + QStringLiteral(";NEWSLETTER;") + app.user;
        // The && keeps a file that was not written whole from being uploaded.
        sent = WholeFile::write(local, line.toUtf8()) && ftp.upload({local, *remote});
        QFile::remove(local); // it holds the customer's code: it stays no longer than its upload
    }
    // A request that did not reach the back office says so, or the user would wait for mail.
    m_callbacks.ask({text("common_newsletter"),
                     text(sent ? "confirmation_request_processed" : "error_file"),
                     {text("action_accept")}});
}

// Copy of the last order.

bool HomeActions::copyLastOrder()
{
    Application &application = m_context.app;
    const std::optional<LastOrder> order = readLastOrder(application.state(), application.data());
    // Checked before the copy starts, because copying empties the cart: with no order to copy, the
    // cart stays as it was.
    if (!order) {
        m_callbacks.ask(
            {text("settings_nav_copy_last_document"), text("error_no_documents_found"), {text("action_accept")}});
        return false;
    }
    DocumentCopy::copyIntoCart(application.sales(),
                               {order->number, order->series, QStringLiteral("P"), order->ownOrder});
    return true;
}
