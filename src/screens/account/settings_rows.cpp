/*
 * Builds the menu as plain data from the app state and the facts handed in. The row list is filled
 * from top to bottom, so the order of the appends is the order on screen, and a setting that is
 * off or empty leaves its row out. The social links are gathered by one function that also decides
 * whether their rows appear. Nothing is kept between calls, so a changed setting shows only in a
 * newly built list.
 */
#include "screens/account/settings_rows.h"

#include "lang/lang.h"

namespace SettingsRows {

namespace {

// The text key is looked up here, so the row keeps the words of the language in force when it was
// built. The code and the icon stay empty for the caller to fill.
Row row(const char *kind, const char *textKey, const char *tipo, Look look = Look::Plain)
{
    return {
        QString::fromLatin1(kind), Lang::text(QString::fromLatin1(textKey)), QString::fromLatin1(tipo), {}, look, {}};
}

// The history is offered either as one row or as three, never both; with showHistorico off,
// separarHistorico has no effect.
void addDocumentRows(const EditionSettings &settings, QList<Row> &rows)
{
    if (settings.showHistorico && !settings.separarHistorico)
        rows.append(row("historico", "settings_nav_documents_history", "docshistory"));
    if (settings.showHistorico && settings.separarHistorico) {
        rows.append(row("historicoP", "settings_nav_documents_orders", "docshistoryP"));
        rows.append(row("historicoF", "settings_nav_documents_invoice", "docshistoryF"));
        rows.append(row("historicoA", "settings_nav_documents_delivery_note", "docshistoryA"));
    }
    if (settings.showCopyLastDoc)
        rows.append(row("copiar", "settings_nav_copy_last_document", "copiar"));
    if (settings.showPagos)
        rows.append(row("pagos", "settings_nav_documents_pending_charges", "cobros"));
}

} // namespace

QList<Row> rows(const AppState &app, const Facts &facts)
{
    const EditionSettings &settings = app.settings;
    QList<Row> rows;
    Row about = row("about", "settings_nav_about", "about", Look::Grey);
    about.icon = QStringLiteral("images/info-64.png");
    rows.append(about);
    rows.append(row("ficha", "settings_nav_profile", "misdatos", Look::Accent));
    addDocumentRows(settings, rows);
    if (settings.showConsultas)
        rows.append(row("consultas", "settings_nav_faqs", "consultas"));
    if (settings.showContacto && facts.contactPageExists)
        rows.append(row("contacto", "settings_nav_contact", "contacto"));
    // Server queries share one kind and one tipo, so only the code tells them apart; their names
    // are shown as they came, without a language lookup.
    for (const HomeReaders::ServerQuery &query : facts.serverQueries)
        rows.append({QStringLiteral("query"), query.name, QStringLiteral("query"), query.code, Look::Plain, {}});
    if (!settings.urlManual.isEmpty())
        rows.append(row("manual", "settings_url_manual", "manual"));
    if (!settings.urlCatalogo.isEmpty())
        rows.append(row("catalogo", "settings_url_catalog", "catalogo"));
    if (settings.showAskQuestions)
        rows.append(row("pregunta", "settings_send_ask_question", "pregunta"));
    if (settings.supportedClientLanguages.size() > 1)
        rows.append(row("idioma", "settings_nav_language", "idioma"));
    // The caption and the buttons' row come together or not at all. The second carries no links
    // itself: they come from socialButtons().
    if (!socialButtons(app).isEmpty()) {
        Row caption = row("redestitulo", "action_follow_us_on", "", Look::Grey);
        caption.text += QLatin1Char(':');
        rows.append(caption);
        rows.append({QStringLiteral("redes"), {}, {}, {}, Look::Plain, {}});
    }
    if (!settings.emailNewsLetter.isEmpty())
        rows.append(row("newsletter", "settings_url_newsletter", "newsletter"));
    return rows;
}

QList<SocialButton> socialButtons(const AppState &app)
{
    const EditionSettings &settings = app.settings;
    // The first half of each pair is a reference into the settings, valid here because the table
    // does not outlive the call.
    const std::pair<const QString &, SocialButton> links[] = {
        {settings.urlFacebook, {QStringLiteral("facebook"), QStringLiteral("images/facebook-96.png")}},
        {settings.urlTwitter, {QStringLiteral("twitter"), QStringLiteral("images/twitter-96.png")}},
        {settings.urlYoutube, {QStringLiteral("youtube"), QStringLiteral("images/youtube-96.png")}},
        {settings.urlInstagram, {QStringLiteral("instagram"), QStringLiteral("images/Instagram-96.png")}},
        {settings.urlLinkedin, {QStringLiteral("linkedin"), QStringLiteral("images/LinkedIn-96.png")}},
    };
    QList<SocialButton> buttons;
    // With only urlTwitter and urlLinkedin set, the result is twitter, then linkedin.
    for (const auto &[link, button] : links)
        if (!link.isEmpty())
            buttons.append(button);
    return buttons;
}

QString bottomLabel(const AppState &app)
{
    return Lang::upper(
        Lang::text(app.user.isEmpty() ? QStringLiteral("action_login") : QStringLiteral("action_logout")));
}

// The same test as in bottomLabel(), so the two agree as long as app.user does not change between
// the calls.
QString bottomButtonKind(const AppState &app)
{
    return app.user.isEmpty() ? QStringLiteral("identify") : QStringLiteral("exit");
}

} // namespace SettingsRows
