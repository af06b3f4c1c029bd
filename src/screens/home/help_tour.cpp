/*
 * Draws the help tour over the home, one step at a time: a dark layer, a ring around the header
 * button being explained, a message and a button to go on. Each step is built from nothing by
 * draw(), which removes the earlier marks and ends the tour when the step is out of range or has
 * nothing to point at. start() and redraw() supply the view and the header's rectangles that later
 * steps reuse, so redraw() is needed whenever the header is laid out again. The step survives
 * end() and start(), so a tour resumes where it was.
 */
#include "screens/home/help_tour.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/button.h"
#include "lang/lang.h"
#include "screens/home/home_header.h"
#include "ui/ui_style.h"

#include <optional>

namespace {

constexpr double ringRadius = 15;
constexpr double nextSide = 50;

// Returns a reference, hence the static empty string: a temporary would be gone before the caller
// used it.
const QString &targetId(int step)
{
    static const QString none;
    switch (step) {
    case 2:
        return HomeHeader::config;
    case 3:
        return HomeHeader::habituales;
    case 4:
        return HomeHeader::favorito;
    default:
        return none;
    }
}

} // namespace

HelpTour::HelpTour(Engine &engine, const AppState &app)
    : m_engine(engine)
    , m_app(app)
{
}

// The marks belong to the view, and their button's handler captures this object, so they must not
// outlive it.
HelpTour::~HelpTour()
{
    clearMarks();
}

// Step 4 explains the favourites button and is skipped without it: 3 leads to 5 instead of 4.
int HelpTour::nextStep(int step, bool favourites)
{
    return step + 1 == 4 && !favourites ? step + 2 : step + 1;
}

QString HelpTour::text(int step) const
{
    switch (step) {
    case 1:
        return Lang::format(QStringLiteral("help_message_welcome_with_params"),
                            {Lang::upper(m_app.settings.nomEmpresa)});
    case 2:
        return Lang::text(QStringLiteral("help_message_search_and_filter"));
    case 3:
        return Lang::text(QStringLiteral("help_message_regular_products"));
    case 4:
        return Lang::text(QStringLiteral("help_message_favorites"));
    case 5:
        return Lang::text(QStringLiteral("help_message_cart"));
    case 6:
        return Lang::text(QStringLiteral("help_message_settings_menu"));
    default:
        return {};
    }
}

std::optional<QPointF> HelpTour::target(int step, const Header &header)
{
    // The x comes from the button and the y from the bar, so the rings line up whatever the
    // buttons' heights.
    if (step == 5)
        return QPointF(header.cart.center().x(), header.bar.center().y());
    if (step == 6)
        return QPointF(header.user.center().x(), header.bar.center().y());
    for (const auto &[id, rect] : header.buttons) {
        if (!targetId(step).isEmpty() && id == targetId(step))
            return QPointF(rect.center().x(), header.bar.center().y());
    }
    return std::nullopt;
}

void HelpTour::start(GroupObject &view, const Header &header)
{
    m_pending = false;
    redraw(view, header);
}

void HelpTour::redraw(GroupObject &view, const Header &header)
{
    m_view = &view;
    m_header = header;
    draw();
}

void HelpTour::clearMarks()
{
    if (m_marks)
        m_marks->removeSelf();
    m_marks = nullptr;
    m_shownText.clear();
    m_nextRect = {};
}

void HelpTour::end()
{
    m_active = false;
    clearMarks();
}

void HelpTour::draw()
{
    m_active = true;
    clearMarks();
    // A home without the button of step 2 ends the tour there, whereas other steps without a
    // target are shown without a ring.
    const bool noSearch = m_step == 2 && !target(2, m_header);
    if (m_step > lastStep || m_step < 1 || noSearch || !m_view) {
        end();
        return;
    }
    const Stage &stage = m_engine.stage();
    const QRectF screen = stage.screen();
    auto *marks = new GroupObject(m_view);
    m_marks = marks;

    // The welcome covers the header as well; later steps start below it so the button being
    // explained stays visible.
    const double top = m_step == 1 ? screen.top() : m_header.bar.bottom();
    auto *layer = new RectObject(marks, QSizeF(screen.width(), screen.bottom() - top));
    layer->setAnchor(0, 0);
    layer->setPos(screen.left(), top);
    layer->setFillColor(QColor(0, 0, 0, 230));
    // Keeps touches on the layer from reaching the home beneath.
    layer->swallowTouches();

    if (const std::optional<QPointF> centre = target(m_step, m_header); centre && m_step > 1) {
        // A corner radius of half the side makes the square a circle.
        auto *ring = new RoundedRectObject(marks, QSizeF(2 * ringRadius, 2 * ringRadius), ringRadius);
        ring->setFillColor(Qt::transparent);
        // The header stays light: the ring takes the bar colour to show on it.
        ring->setStroke(UiStyle::color(m_app.settings.colorBarra), 2);
        ring->setPos(*centre);
    }

    const QPointF centre = stage.safeArea().center();
    TextObject::Style style;
    style.fontSize = 18;
    style.color = Qt::white;
    style.alignment = Qt::AlignHCenter;
    m_shownText = text(m_step);
    auto *message = new TextObject(marks, m_shownText, style, screen.width() * 0.8);
    message->setAnchor(0.5, 0);
    // Heights are fractions of the safe area's centre: at y 400 the message starts at 140 and the
    // button is centred on 680.
    message->setPos(centre.x(), centre.y() * 0.35);

    ButtonObject::Options options;
    options.id = QStringLiteral("nextHelp");
    options.size = QSizeF(nextSide, nextSide);
    options.defaultImage =
        m_engine.directories().filePath(Directories::Base::Resource, QStringLiteral("images/arrowr.png"));
    auto *nextButton = new ButtonObject(marks, options);
    nextButton->setPos(centre.x(), centre.y() * 1.7);
    nextButton->setReleaseHandler([this](ButtonObject &) { next(); });
    // Must match the button's size and position above, which it repeats as a rectangle around the
    // same centre.
    m_nextRect = QRectF(centre.x() - nextSide / 2, centre.y() * 1.7 - nextSide / 2, nextSide, nextSide);
    marks->toFront();
}

void HelpTour::next()
{
    // After the last step the number passes lastStep, and draw() then ends the tour.
    m_step = nextStep(m_step, m_app.settings.showFavoritos);
    draw();
}
