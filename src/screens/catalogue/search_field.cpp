/*
 * Keeps a typed text alive across native fields that come and go: editing events and remove() copy
 * it into m_typed, and draw() puts it into the next field. Calls that need a field do nothing
 * while there is none.
 */
#include "screens/catalogue/search_field.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/text_fields.h"
#include "lang/lang.h"

namespace {

constexpr double fieldTextSize = 12;
constexpr double inset = 4;

} // namespace

SearchField::SearchField(Engine &engine, const AppState &app, const ScreenCallbacks &callbacks)
    : m_engine(engine)
    , m_app(app)
    , m_callbacks(callbacks)
{
}

SearchField::~SearchField() = default;

void SearchField::draw(GroupObject &parent, const QRectF &rect)
{
    // The old field goes first, so that its latest text is in m_typed before the new field is
    // filled from there.
    remove();
    auto *box = new RectObject(&parent, rect.size());
    box->setAnchor(0, 0);
    box->setPos(rect.topLeft());
    box->setFillColor(Qt::white);
    box->setStroke(QColor(200, 200, 200), 1);
    // Smaller than the box so that the border stays visible: a box of 200 by 36 gets a field of
    // 192 by 34.
    m_field = m_engine.textInput().createField(TextLines::Single, rect.adjusted(inset, 1, -inset, -1));
    m_field->setFontSize(fieldTextSize);
    m_field->setPlaceholder(Lang::text(QStringLiteral("search_placeholder")));
    m_field->setText(m_typed);
    m_field->setEditingListener([this](const EditingEvent &event) {
        m_typed = event.text;
        if (event.phase == EditingPhase::Submitted)
            startSearch();
    });
}

void SearchField::setText(const QString &text)
{
    m_typed = text;
    if (m_field)
        m_field->setText(text);
}

void SearchField::focus()
{
    if (m_field)
        m_field->focus();
}

void SearchField::dropKeyboard()
{
    if (m_field)
        m_field->releaseFocus();
}

void SearchField::remove()
{
    if (!m_field)
        return;
    m_typed = m_field->text();
    // The listener goes before the focus, so an editing event caused by losing the focus no longer
    // reaches this object.
    m_field->setEditingListener({});
    m_field->releaseFocus();
    m_field.reset();
}

void SearchField::startSearch()
{
    dropKeyboard();
    m_callbacks.later(searchDelayMs, [this] {
        if (!m_field || !m_onSearch)
            return;
        // The text is read after the delay, not at the press, so input that the keyboard still
        // delivers while closing is included.
        m_onSearch(m_field->text());
    });
}
