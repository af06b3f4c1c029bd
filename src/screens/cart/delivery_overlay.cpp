/*
 * Shows the delivery form over the cart and lets the user complete the order's address, date and
 * remarks before placing it. Drawing stacks the rows from the top, each returning the height where
 * the next begins, and the settings decide which rows exist and which can be edited. Typed text
 * goes straight into the cart header, which is the shared state that survives a redraw. Native
 * text fields are not part of the drawing, so their place and visibility are worked out again on
 * each scroll and whenever the date wheel opens. Closing passes either a result or none to the
 * parent scene.
 */
#include "screens/cart/delivery_overlay.h"

#include "ui/text_shortening.h"

#include "app/screen_metrics.h"
#include "app/text_limits.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/date_wheel.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// The address limits are the widths of DireccionEnvioClients' columns.
const char *const observationsRow = "observacions";

// The literal "text" counts as not filled in, the same as an empty value.
bool isMissingAddressPart(const QString &value)
{
    return value.isEmpty() || value == QLatin1String("text");
}

} // namespace

DeliveryOverlay::DeliveryOverlay(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Call)
    , m_context(context)
{
}

// Defined here, where date_wheel.h is included, because destroying the owned wheel needs its
// complete type.
DeliveryOverlay::~DeliveryOverlay() = default;

void DeliveryOverlay::readParams(const QVariantMap &)
{
    // An answer left from an earlier showing must not be reported for this one.
    m_result.reset();
}

// Returns null for a row drawn as plain text. The pointer is borrowed: m_fields owns the field,
// and replacing or clearing its entry destroys it.
TextField *DeliveryOverlay::field(const QString &rowId) const
{
    const auto found = m_fields.find(rowId);
    return found == m_fields.end() ? nullptr : found->second.get();
}

// An input field takes precedence over drawn text. The drawn text is held by a QPointer, which
// turns null when the object is destroyed, so a stale or unknown row yields an empty string.
QString DeliveryOverlay::shownValue(const QString &rowId) const
{
    if (TextField *input = field(rowId))
        return input->text();
    const QPointer<TextObject> shown = m_values.value(rowId);
    return shown ? shown->text() : QString();
}

void DeliveryOverlay::draw()
{
    Application &application = m_context.app;
    setCoordinatesOrigin(application.state(), application.shell().screen());
    // These three describe the rows of one drawing and are filled again by the row methods below.
    m_rowIds.clear();
    m_values.clear();
    m_fieldRects.clear();
    const OrderingSettings &settings = app().settings;
    const QRectF safe = UiStyle::safeArea(engine().stage());
    const double bar = app().barHeight;
    // The form takes the left 80 percent of the safe width, 800 of 1000; the strip beside it stays
    // backdrop, where a touch closes the overlay.
    m_formRect = QRectF(safe.left(), safe.top(), safe.width() * 0.8, safe.height());

    drawBackdrop();
    auto *white = new RectObject(&view(), m_formRect.size());
    white->setAnchor(0, 0);
    white->setPos(m_formRect.topLeft());
    white->setFillColor(Qt::white);
    // Without this, a touch on an empty part of the form could reach the backdrop behind it and
    // close the overlay.
    white->swallowTouches();
    ScrollView::Options options;
    // One bar height shorter than the form, which leaves the bottom strip to the place-order
    // button.
    options.size = QSizeF(m_formRect.width(), m_formRect.height() - bar);
    options.bounce = Bounce::Off;
    m_form = new ScrollView(&view(), engine(), options);
    m_form->setPos(m_formRect.topLeft());

    double top = drawTitleRow(0);
    // When the row is hidden, settleDate does not run either, and the header keeps the date it
    // had.
    if (settings.visualizarFechaEntrega && settings.dataEntrega != QLatin1String("OCULTAR"))
        top = drawDateRow(top);
    if (settings.visualizarDirEntrega) {
        // The last number in each row is a limit in UTF-8 bytes, not characters; inputField
        // enforces it while the user types.
        const FieldRow rows[] = {{QStringLiteral("domicili"), "common_address", &CartHeader::dom_entrega, 100},
                                 {QStringLiteral("ciutat"), "common_town", &CartHeader::pob_entrega, 50},
                                 {QStringLiteral("cp"), "common_postal_code", &CartHeader::cp_entrega, 10},
                                 {QStringLiteral("provincia"), "common_province", &CartHeader::pro_entrega, 50},
                                 {QStringLiteral("telefon"), "common_phone", &CartHeader::tel_entrega, 20}};
        for (const FieldRow &row : rows)
            top = drawFieldRow(row, top);
    } else if (settings.selEntrega && hasStoredAddresses()) {
        top = drawChosenAddressRow(top);
    }
    if (settings.visualizarObservaciones)
        top = drawObservationRow(top);
    m_rowIds.append(QStringLiteral("realizarpedido"));
    drawPlaceOrder();
    // A starting scroll drops the focus, and each scroll event moves the native fields along with
    // the drawn rows.
    m_form->addScrollListener([this](const ScrollEvent &event) {
        if (event.phase == ScrollPhase::Began)
            dropNativeFocus();
        updateFieldVisibility();
    });
    // Needed once after drawing as well: the fields were created with rectangles relative to the
    // scrolled content and have not yet been placed on the screen.
    updateFieldVisibility();
}

void DeliveryOverlay::drawBackdrop()
{
    const QRectF whole = UiStyle::wholeScreen(engine().stage());
    auto *backdrop = new RectObject(&view(), whole.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(whole.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTouchHandler([this](const TouchEvent &event) {
        // The phase is tested first, so moves and releases do not use up the touch guard.
        // isClosing stops a second touch from closing again during the slide.
        if (event.phase != TouchPhase::Began || takesGuardedTouch() || isClosing())
            return true;
        closeWithoutResult();
        return true;
    });
}

double DeliveryOverlay::drawTitleRow(double top)
{
    const double height = app().barHeight * 1.2;
    const double width = m_formRect.width();
    m_rowIds.append(QStringLiteral("titol"));
    auto *band = new RectObject(&m_form->content(), QSizeF(width, height));
    band->setAnchor(0, 0);
    band->setPos(0, top);
    band->setFillColor(UiStyle::color(app().settings.colorAuxiliar1));
    label(QStringLiteral("nav_delivery_data"), top, height, true, 0.5);
    if (app().settings.selEntrega && hasStoredAddresses()) {
        const QString caption = text("action_view_delivery_address");
        // The caption's width plus 16, but at most 45 percent of the form. On a form 800 wide the
        // button starts at 440 or further right, while the title, 8 in and at most 400 wide, ends
        // by 408.
        const double buttonWidth =
            std::min(width * 0.45, TextObject::measureWidth(caption, UiStyle::text(app(), 10)) + 16);
        m_addressButton = new FlatButton(&m_form->content(), QSizeF(buttonWidth, height), caption,
                                         UiStyle::text(app(), 10, Qt::white), Qt::transparent);
        m_addressButton->setPos(width - buttonWidth, top);
        m_addressButton->setOnRelease([this] {
            if (!takesGuardedTouch())
                chooseAddress();
        });
    }
    return top + height;
}

// A failed connection check counts as having no addresses, so the form still opens, only without
// the address button and the chosen-address row.
bool DeliveryOverlay::hasStoredAddresses()
{
    Application &application = m_context.app;
    if (!checkDbConn(application.state(), application.data(), QStringLiteral("entrega")))
        return false;
    return BoundQuery::tableHasRows(application.data().dbConn, QStringLiteral("DireccionEnvioClients"),
                                    QStringLiteral("entrega"));
}

// The key is looked up here, so callers pass the key and not the text. widthShare is the part of
// the form's width the caption may fill before it wraps.
void DeliveryOverlay::label(const QString &key, double top, double height, bool black, double widthShare)
{
    const QString text = Lang::text(key);
    const double width = m_formRect.width() * widthShare;
    TextObject::Style style = UiStyle::text(app(), 10, black ? QColor(Qt::black) : QColor(Qt::gray));
    // A caption wraps within its share; a word wider than the share (a long word in a narrow
    // phone form) is drawn smaller rather than into the value beside it.
    QString widest;
    // Wrapping breaks at spaces only, so the widest single word decides whether the font must
    // shrink. An empty text leaves widest empty.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (TextObject::measureWidth(word, style) > TextObject::measureWidth(widest, style))
            widest = word;
    }
    style = TextShortening::shrunkToWidth(widest, style, width, 6);
    auto *caption = new TextObject(&m_form->content(), text, style, width);
    caption->setAnchor(0, 0.5);
    caption->setPos(8, top + height / 2);
}

// The read-only counterpart of inputField. The text is registered under the row's id so that
// shownValue can find it.
void DeliveryOverlay::valueText(const QString &rowId, const QString &value, double top, double height)
{
    auto *shown =
        new TextObject(&m_form->content(), value, UiStyle::text(app(), 12, Qt::gray), m_formRect.width() * 0.6);
    shown->setAnchor(0, 0.5);
    shown->setPos(m_formRect.width() * 0.3, top + height / 2);
    m_values.insert(rowId, shown);
}

// Creates the native field, fills it from the header and links it to the same header member. The
// rectangle is relative to the scrolled content and is kept that way for updateFieldVisibility.
// m_fields takes ownership, replacing any field already stored under this id; the returned pointer
// is borrowed.
TextField *DeliveryOverlay::inputField(const FieldRow &row, QRectF rect, TextLines lines, double fontSize)
{
    CartHeader &header = m_context.app.data().cartHeader;
    std::unique_ptr<TextField> input = engine().textInput().createField(lines, rect);
    input->setFontSize(fontSize);
    input->setText(header.*(row.field));
    const QString::size_type limit = row.byteLimit;
    // The member pointer is copied because the listener outlives row, which belongs to the caller.
    QString CartHeader::*member = row.field;
    TextField *raw = input.get();
    input->setEditingListener([this, raw, limit, member](const EditingEvent &event) {
        if (event.phase == EditingPhase::Editing) {
            // The limit counts bytes: with a limit of 10, eight letters "ñ" are cut to five, as
            // each takes two bytes. The text is set again only if it was cut, which leaves normal
            // typing undisturbed, and the header always gets the cut version.
            const QString cut = TextLimits::leftUtf8Bytes(event.text, limit);
            if (cut != event.text)
                raw->setText(cut);
            m_context.app.data().cartHeader.*member = cut;
        } else if ((event.phase == EditingPhase::Submitted || event.phase == EditingPhase::Ended) && app().isPhone
                   && m_form) {
            m_form->scrollToTop();
        }
    });
    m_fieldRects.insert(row.id, rect);
    m_fields[row.id] = std::move(input);
    return raw;
}

// editEntrega chooses between an input field and plain text; both start at 30 percent of the width
// and take up to 60 percent, so the columns line up.
double DeliveryOverlay::drawFieldRow(const FieldRow &row, double top)
{
    const double height = app().barHeight / 1.2;
    m_rowIds.append(row.id);
    label(QString::fromLatin1(row.labelKey), top, height, false);
    const QString value = m_context.app.data().cartHeader.*(row.field);
    if (app().settings.editEntrega) {
        const QRectF rect(m_formRect.width() * 0.3, top + 4, m_formRect.width() * 0.6, height - 8);
        inputField(row, rect, TextLines::Single, 12);
    } else {
        valueText(row.id, value, top, height);
    }
    return top + height;
}

// Without the address rows, the address picked from the list would otherwise show nowhere
// before the order goes.
double DeliveryOverlay::drawChosenAddressRow(double top)
{
    const CartHeader &header = m_context.app.data().cartHeader;
    // Without a street nothing is drawn, and the unchanged top lets the next row take this place.
    if (header.dom_entrega.trimmed().isEmpty())
        return top;
    // Trimming the joined text removes the space left when the postal code or the town is empty.
    // "Calle Mayor 1", "28013", "Madrid" and no province become "Calle Mayor 1, 28013 Madrid".
    const QString town = QStringList{header.cp_entrega.trimmed(), header.pob_entrega.trimmed()}.join(u' ').trimmed();
    QStringList parts{header.dom_entrega.trimmed(), town, header.pro_entrega.trimmed()};
    // An empty string compares equal to QString(), so this drops the blank parts that would
    // otherwise leave stray commas.
    parts.removeAll(QString());
    const QString address = parts.join(QStringLiteral(", "));
    const QSizeF measured =
        TextObject::measureSize(address, UiStyle::text(app(), 12, Qt::gray), m_formRect.width() * 0.6);
    // Measured with the same font and width as valueText uses, so a long address that wraps makes
    // the row taller instead of running into the next one.
    const double height = std::max(app().barHeight / 1.2, measured.height() + 8);
    const QString id = QStringLiteral("adreca");
    m_rowIds.append(id);
    label(QStringLiteral("common_address"), top, height, false);
    valueText(id, address, top, height);
    return top + height;
}

double DeliveryOverlay::drawObservationRow(double top)
{
    const OrderingSettings &settings = app().settings;
    const double height = app().barHeight * 3;
    const QString id = QString::fromLatin1(observationsRow);
    m_rowIds.append(id);
    // Either permission is enough: an edition that opens the address for editing opens the remarks
    // too.
    const bool editable = settings.editEntrega || settings.editObservacions;
    label(QStringLiteral("common_observations"), top, app().barHeight, settings.editObservacions);
    // Unlike the address rows, the byte limit here comes from the settings.
    const FieldRow row{id, "common_observations", &CartHeader::observacions, settings.maxcharObservacions};
    if (editable) {
        // With a bar height of 50 the row is 150 high and the field 138, with 6 free above and
        // below.
        const QRectF rect(m_formRect.width() * 0.3, top + 6, m_formRect.width() * 0.6, height - 12);
        inputField(row, rect, TextLines::Multiple, settings.editEntrega ? 12 : 16);
    } else {
        valueText(id, m_context.app.data().cartHeader.observacions, top, height);
    }
    return top + height;
}

void DeliveryOverlay::drawPlaceOrder()
{
    const double bar = app().barHeight;
    TextObject::Style style = UiStyle::text(app(), 14, Qt::white);
    style.bold = true;
    m_placeOrder = new FlatButton(&view(), QSizeF(m_formRect.width(), bar), Lang::upper(text("action_place_order")),
                                  style, UiStyle::color(app().settings.colorAuxiliar1));
    // The button belongs to the view and not to the scrolled content, so it stays at the form's
    // bottom while the rows move.
    m_placeOrder->setPos(m_formRect.left(), m_formRect.bottom() - bar);
    m_placeOrder->setOnRelease([this] {
        if (!takesGuardedTouch() && !isClosing())
            placeOrder();
    });
}

// Native fields stand above all drawing: each shows only while it lies wholly between the top
// of the screen and the top of the place-order button.
void DeliveryOverlay::updateFieldVisibility()
{
    if (!m_form)
        return;
    // Turns content positions into screen positions. With the form at the top left corner and a
    // content offset of -120, a field at 100 lands at -20 and is hidden; for a form 600 high with
    // a bar of 50, one that ends at 560 is hidden too, as the limit is 550.
    const QPointF offset = m_form->contentOffset() + m_formRect.topLeft();
    const double top = m_formRect.top();
    const double bottom = m_formRect.bottom() - app().barHeight;
    for (auto &[id, input] : m_fields) {
        const QRectF rect = m_fieldRects.value(id).translated(offset);
        input->setGeometry(rect);
        // An open wheel hides every field, because native fields would otherwise stand above it.
        input->setVisible(!m_wheel && rect.top() >= top && rect.bottom() <= bottom);
    }
}

void DeliveryOverlay::dropNativeFocus()
{
    for (auto &[id, input] : m_fields)
        input->releaseFocus();
}

// Reading the guard also clears it, so exactly one touch is swallowed. Call it only where the
// touch would really be acted on.
bool DeliveryOverlay::takesGuardedTouch()
{
    return std::exchange(m_touchGuard, false);
}

// The address is checked only if the user could edit it here, and the telephone is not required.
// When a part is missing the form stays open with a message. Otherwise the result is set before
// closing, as reportResult hands over whatever m_result then holds.
void DeliveryOverlay::placeOrder()
{
    dropNativeFocus();
    CartHeader &header = m_context.app.data().cartHeader;
    if (app().settings.editEntrega
        && (isMissingAddressPart(header.dom_entrega) || isMissingAddressPart(header.pob_entrega)
            || isMissingAddressPart(header.cp_entrega) || isMissingAddressPart(header.pro_entrega))) {
        callbacks().ask(
            {app().settings.nomEmpresa, text("error_delivery_date_data_form_request"), {text("action_accept")}});
        return;
    }
    // The header's texts are never missing, only empty: what the order takes as it stands.
    m_result = PopupResult{QStringLiteral("fin"), {}, {}};
    close(SceneEffect::SlideLeft, closeSlideMs);
}

void DeliveryOverlay::chooseAddress()
{
    dropNativeFocus();
    // The list replaces this overlay, which is gone once it shows: it opens after this touch.
    SceneManager &scenes = engine().scenes();
    // The lambda captures the scene manager and not this, so it uses nothing of an overlay that
    // may be gone when it runs.
    callbacks().later(0, [&scenes] {
        PopupParams params;
        params.tipo = QStringLiteral("5");
        scenes.showOverlay(SceneNames::selection, {SceneEffect::Fade, addressListFadeMs, params.toParams()});
    });
}

// Leaves without an order, so the parent receives an empty result. Text already typed and a date
// already accepted stay in the cart header, as they were written there directly.
void DeliveryOverlay::closeWithoutResult()
{
    dropNativeFocus();
    m_result.reset();
    close(SceneEffect::SlideLeft, closeSlideMs);
}

// Destroys the wheel and the native fields. The focus is released while the fields still exist, so
// this has to come before the map is cleared.
void DeliveryOverlay::dropNativeWidgets()
{
    m_wheel.reset();
    dropNativeFocus();
    m_fields.clear();
}

// The layout measures follow the new size before the form is drawn again; what was typed is
// in the header, so it survives.
void DeliveryOverlay::screenResized()
{
    adaptMeasures(m_context.app.state());
    redraw();
}

// Does nothing when the parent is not a SelectionReceiver. An empty m_result tells the receiver
// that the form was closed without placing the order.
void DeliveryOverlay::reportResult()
{
    if (auto *receiver = parentAs<SelectionReceiver>())
        receiver->popupSelect(m_result);
}
