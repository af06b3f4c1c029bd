/*
 * Sorts each touch on a row of equally wide slides into a tap, a sideways swipe or a vertical drag
 * for the page around it. Slide n starts at content x = n * width, and drawing, scrolling and hit
 * testing all rest on that layout. touched() keeps the tap state from the start of a touch to its
 * end, lets ScrollView do the dragging and reports through the hooks. It never moves to a slide
 * itself after a swipe: the owner does that with showSlide().
 */
#include "screens/home/highlights_carousel.h"

#include "engine/core/touch_dispatcher.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double captionBarHeight = 20;
constexpr double captionSize = 10;
constexpr double captionPadding = 8;

} // namespace

HighlightsCarousel::HighlightsCarousel(GroupObject *parent, Engine &engine, const AppState &app,
                                       const QList<HomeItem> &highlights, double width, Hooks hooks)
    : ScrollView(parent, engine,
                 {.size = QSizeF(width, width * heightRatio), .axes = ScrollAxes::Horizontal, .bounce = Bounce::Off})
    , m_width(width)
    , m_slideCount(int(highlights.size()))
    , m_hooks(std::move(hooks))
{
    for (int index = 0; index < m_slideCount; ++index)
        drawSlide(app, highlights[index], index);
}

void HighlightsCarousel::drawSlide(const AppState &app, const HomeItem &item, int index)
{
    const double height = m_width * heightRatio;
    auto *image = new ImageObject(&content(), item.imagePath);
    image->setAnchor(0, 0);
    image->setSize(QSizeF(m_width, height));
    image->setPos(index * m_width, 0);
    if (item.descripcion.isEmpty())
        return;
    auto *bar = new RectObject(&content(), QSizeF(m_width, captionBarHeight));
    // Anchored by its bottom edge: on a slide 320 wide and 192 high the bar covers y 172 to 192.
    bar->setAnchor(0, 1);
    bar->setPos(index * m_width, height);
    bar->setFillColor(UiStyle::color(app.settings.colorBarra, 0.75));
    // A caption longer than the slide ends in "..." rather than running into the next one.
    TextObject::Style style = UiStyle::text(app, captionSize, Qt::white);
    style.alignment = Qt::AlignHCenter;
    const QString caption = TextShortening::shortenToWidth(item.descripcion, style, m_width - 2 * captionPadding);
    auto *text = new TextObject(&content(), caption, style);
    text->setPos(index * m_width + m_width / 2, height - captionBarHeight / 2);
}

void HighlightsCarousel::showSlide(int slide, int time)
{
    // The content moves left to show later slides, hence the minus: slide 2 at width 320 is offset
    // -640.
    scrollTo(QPointF(-slide * m_width, 0), time);
}

int HighlightsCarousel::nearestSlide() const
{
    // Without slides the clamp below would get an upper bound of -1, under its lower one, and a
    // zero width would be divided by.
    if (m_slideCount == 0 || m_width <= 0)
        return 0;
    // An offset of -500 at width 320 is 1.56 slides, so slide 2 is the nearest.
    const int nearest = int(std::lround(-contentOffset().x() / m_width));
    return std::clamp(nearest, 0, m_slideCount - 1);
}

int HighlightsCarousel::slideAt(QPointF stagePoint) const
{
    const QPointF local = content().mapFromScene(stagePoint);
    // Rounded down, not towards zero: a point 10 left of the first slide gives -1, not slide 0.
    const int slide = int(std::floor(local.x() / m_width));
    return slide >= 0 && slide < m_slideCount ? slide : -1;
}

bool HighlightsCarousel::touched(const TouchEvent &event)
{
    switch (event.phase) {
    case TouchPhase::Began:
        m_tapCandidate = true;
        // The slide is fixed as the finger lands, so a tap reports that one even if the content
        // moves before the release.
        m_touchSlide = slideAt(event.position);
        if (m_hooks.touchBegan)
            m_hooks.touchBegan();
        return ScrollView::touched(event);
    case TouchPhase::Moved: {
        const QPointF moved = event.position - event.startPosition;
        if (m_tapCandidate && QLineF(QPointF(), moved).length() > TouchDispatcher::tapSlop) {
            // Cleared on the first move beyond the slop and not set again in this touch, so the
            // direction is judged once.
            m_tapCandidate = false;
            if (std::abs(moved.y()) > std::abs(moved.x()) && !isDragging()) {
                if (ScrollView *page = ScrollView::enclosing(this)) {
                    page->takeOverTouch(event);
                    return true;
                }
            }
        }
        return ScrollView::touched(event);
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        break;
    }
    if (m_tapCandidate && event.phase == TouchPhase::Ended && m_touchSlide >= 0) {
        // ScrollView finishes the touch before the hook runs, as the owner may leave or redraw the
        // screen from it.
        ScrollView::touched(event);
        if (m_hooks.slideTapped)
            m_hooks.slideTapped(m_touchSlide);
        return true;
    }
    // Read before ScrollView handles the end, so the result is the slide nearest at the release.
    // Cancelled touches come here too, which lets the owner restart the timer that touchBegan
    // paused.
    const int nearest = nearestSlide();
    ScrollView::touched(event);
    if (m_hooks.swiped)
        m_hooks.swiped(nearest);
    return true;
}
