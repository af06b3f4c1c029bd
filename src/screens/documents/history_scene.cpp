/*
 * Lists the history documents and acts on the one the user picks. refilter() decides whether the
 * rows come from the app's full list or from a filtered copy, and shownDocuments() is the single
 * place that picks between them, so drawing, counting and choosing a row use the same indexes. A
 * touched row opens an options box, whose answer returns through optionChosen() and leads to the
 * cart scene or to a request for a copy. The type filter is kept apart from the dates and the
 * text: it comes from the opening parameters, a search answer or the removal of the filters.
 */
#include "screens/documents/history_scene.h"

#include "app/log.h"
#include "data/readers_documents.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/cart_params.h"
#include "modules/shell.h"
#include "screens/documents/history_row.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "sync/document_copy.h"
#include "sync/document_copy_request.h"
#include "ui/screen_context.h"

namespace {

// Marks the options box opened by rowTouched(); optionChosen() ignores results that carry another
// kind.
const QString optionsKind = QStringLiteral("opcionsdoc+");

} // namespace

HistoryScene::HistoryScene(const ScreenContext &context)
    : DocumentListScene(context)
{
}

void HistoryScene::build(const SceneEvent &event)
{
    DocumentListScene::build(event);
    const QString type = event.params.value(QStringLiteral("tipo")).toString();
    // Binding needs both the setting and one of the three known letters; otherwise m_boundType is
    // left as it was, empty in a new scene. The filter gets the same type here because refilter()
    // does not set it.
    if (context().app.state().settings.separarHistorico
        && (type == QLatin1String("P") || type == QLatin1String("A") || type == QLatin1String("F"))) {
        m_boundType = type;
        m_filter.type = type;
    }
}

bool HistoryScene::isBound() const
{
    return !m_boundType.isEmpty();
}

QString HistoryScene::title() const
{
    if (m_boundType == QLatin1String("A"))
        return Lang::text(QStringLiteral("settings_nav_documents_delivery_note"));
    if (m_boundType == QLatin1String("F"))
        return Lang::text(QStringLiteral("settings_nav_documents_invoice"));
    if (m_boundType == QLatin1String("P"))
        return Lang::text(QStringLiteral("settings_nav_documents_orders"));
    return Lang::text(QStringLiteral("settings_nav_documents_history"));
}

bool HistoryScene::offersSearch() const
{
    return !context().app.state().settings.ocultarSearchDochistory;
}

// The reference points into the app's data or into m_filtered, so it should not be kept across a
// refilter() or a reload of the documents.
const QList<HistoryDocument> &HistoryScene::shownDocuments() const
{
    return m_filterActive ? m_filtered : context().app.data().historyDocuments;
}

void HistoryScene::refilter()
{
    // Dates and text are copied from the scene's fields at each run, but the type is not: whoever
    // changes it must write m_filter.type before the list is rebuilt.
    m_filter.from = m_from;
    m_filter.to = m_to;
    m_filter.text = m_searchText;
    m_filterActive = m_filter.isActive();
    m_filtered = m_filterActive ? readFilteredHistory(context().app.state(), context().app.data(), m_filter)
                                : QList<HistoryDocument>();
}

void HistoryScene::renderRow(TableRow &row)
{
    const QList<HistoryDocument> &documents = shownDocuments();
    // A row whose index is past the end of the current list is left blank instead of reading
    // outside it.
    if (row.index() < documents.size())
        HistoryRow::render(row, documents.at(row.index()), context().app.state());
}

void HistoryScene::rowTouched(int index)
{
    openRowOptions(optionsKind, index);
}

void HistoryScene::clearFilters()
{
    DocumentListScene::clearFilters();
    // A bound scene returns to its own type, an unbound one to "T", the value for all types.
    m_filter.type = isBound() ? m_boundType : QStringLiteral("T");
}

// The data check belongs to the history in sight: a history left before it comes has none.
void HistoryScene::shown(const SceneEvent &)
{
    callbacks().later(dataCheckDelayMs, [this] { application().resumeCheck().checkDataUpdate(); });
}

void HistoryScene::goBack()
{
    SceneManager &scenes = engine().scenes();
    // The cart is dropped so that one left over from a document's view is not reused at its next
    // opening.
    scenes.removeScene(SceneNames::cart);
    scenes.gotoScene(SceneNames::home, {SceneEffect::SlideRight, backSlideMs, {}});
}

void HistoryScene::resumeSearch(const std::optional<SearchResult> &result)
{
    m_awaitingAnswer = false;
    m_searchText.clear();
    // Nothing more to do without a result, when the base scene has dealt with it, or when it is
    // not of the type kind handled below.
    if (!result || takeCommonSearch(*result) || result->tipofiltro != QLatin1String("taula"))
        return;
    const bool separated = context().app.state().settings.separarHistorico;
    // With the history separated by type the answer leaves the type alone. Otherwise "1", "2" and
    // "3" select orders, delivery notes and invoices, and another or missing value selects "T".
    // This has to come before rebuildList(), which needs the new type.
    if (!separated) {
        const QString value = result->valor.value_or(QString());
        m_filter.type = value == QLatin1String("1") ? QStringLiteral("P")
            : value == QLatin1String("2")           ? QStringLiteral("A")
            : value == QLatin1String("3")           ? QStringLiteral("F")
                                                    : QStringLiteral("T");
    }
    rebuildList();
    // Choosing invoices in an unseparated history shows the button. Choosing "T" hides it only if
    // both dates are empty; with a date set it stays as it was.
    const bool allTypes = m_filter.type == QLatin1String("T") || separated;
    if (!allTypes)
        setRemoveFilterShown(true);
    else if (m_from.isEmpty() && m_to.isEmpty())
        setRemoveFilterShown(false);
}

void HistoryScene::optionChosen(const PopupResult &result)
{
    const QList<HistoryDocument> &documents = shownDocuments();
    // The list can have changed since the row was touched, so the stored index is checked against
    // the current one.
    if (result.tipo != optionsKind || m_chosenRow < 0 || m_chosenRow >= documents.size())
        return;
    // A copy, so the action does not depend on the list staying unchanged while it runs.
    const HistoryDocument document = documents.at(m_chosenRow);
    // A value that is not a number converts to 0 and falls to the default, which does nothing.
    switch (result.value.toInt()) {
    case 1:
        viewDocument(document);
        break;
    case 2:
        requestCopy(document);
        break;
    case 3:
        askRepeat(document);
        break;
    default:
        break;
    }
}

void HistoryScene::viewDocument(const HistoryDocument &document)
{
    // The cart scene gets only these identifying fields and the shipping amount, not the lines. An
    // old cart is removed first, since a kept one would not take up the document mode.
    CartParams params;
    params.mode = CartMode::Document;
    params.documentNumber = document.num_pedido;
    params.series = document.serie;
    params.historyKind = document.tipo;
    params.sentFromDevice = document.disp == 1;
    params.shippingAmount = document.importe_portes;
    SceneManager &scenes = engine().scenes();
    scenes.removeScene(SceneNames::cart);
    scenes.gotoScene(SceneNames::cart, {SceneEffect::SlideLeft, viewSlideMs, params.toParams()});
}

void HistoryScene::notice(const QString &title, const QString &message, const QString &buttonKey)
{
    callbacks().ask({title, message, {Lang::text(buttonKey)}});
}

void HistoryScene::requestCopy(const HistoryDocument &document)
{
    Application &app = context().app;
    const QString number = QString::number(document.num_pedido);
    const Result<QString> sent =
        DocumentCopyRequest::send(engine().directories(), app.startup().ftp(), app.state().settings.ftpFolder,
                                  app.state().user, {number, document.serie, document.tipo}, app.startup().now());
    const QString company = app.state().settings.nomEmpresa;
    // A failed send is logged and shown with its reason, and the return keeps the confirmation
    // from following it.
    if (!sent) {
        AppLog::debugPrint(name(), QStringLiteral("SolicitarCopia"), sent.failure().text);
        notice(company, Lang::text(QStringLiteral("error_file")) + QStringLiteral(": ") + sent.failure().text);
        return;
    }
    // Here series and number are joined without a dash: series "B" and number 125 read "B125".
    notice(company, Lang::text(QStringLiteral("request_document_confirmation")).arg(document.serie + number));
}

void HistoryScene::askRepeat(const HistoryDocument &document)
{
    // The answer is the index of the button, so 0 is yes. The document is captured by value
    // because the reference may be gone by the time the user answers.
    callbacks().ask({Lang::text(QStringLiteral("attention")),
                     Lang::text(QStringLiteral("copy_document_information")),
                     {Lang::text(QStringLiteral("action_yes")), Lang::text(QStringLiteral("action_no"))}},
                    [this, document](int answer) {
                        if (answer == 0)
                            repeat(document);
                    });
}

void HistoryScene::repeat(const HistoryDocument &document)
{
    Application &app = context().app;
    const DocumentCopy::Outcome outcome = DocumentCopy::copyIntoCart(
        app.sales(), {QString::number(document.num_pedido), document.serie, document.tipo, document.disp == 1});
    // Without lines there is nothing to open, so the user stays in the history. Missing articles
    // only bring a notice, and the cart still opens with what could be copied.
    if (!outcome.hadLines) {
        notice(Lang::text(QStringLiteral("attention")), Lang::text(QStringLiteral("error_document_without_lines")),
               QStringLiteral("common_agree"));
        return;
    }
    if (outcome.missingArticles > 0)
        notice(Lang::text(QStringLiteral("attention")),
               Lang::text(QStringLiteral("error_product_in_document_not_available")), QStringLiteral("common_agree"));
    CartParams params;
    params.historyKind = m_boundType;
    // A cart kept from a document's view reads its mode only when made: the repeat needs a
    // new one, in cart mode over the lines just copied.
    SceneManager &scenes = engine().scenes();
    scenes.removeScene(SceneNames::cart);
    scenes.gotoScene(SceneNames::cart, {SceneEffect::SlideRight, repeatSlideMs, params.toParams()});
}
