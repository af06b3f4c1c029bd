/*
 * Fills the table's rows when the table asks for them and turns its touches into item taps. The
 * row callbacks read the item lists and the column count kept here, so build() replaces these only
 * after drop() has removed the old table. The current slide is also kept here, not in the
 * carousel, so a carousel drawn again opens where the last one stood. A touch on the carousel
 * pauses the timer, a swipe restarts it, and a released row or the end of a scroll resumes it.
 * build() leaves the timer stopped; restartTimer() has to be called to set the slides moving.
 */
#include "screens/home/home_body.h"

#include "app/text_limits.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "screens/home/highlights_carousel.h"
#include "ui/screen_callbacks.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <algorithm>
#include <cmath>

// The engine, callbacks and app state are held by reference and must outlive the body.
HomeBody::HomeBody(Engine &engine, const ScreenCallbacks &callbacks, const AppState &app, ItemTapped itemTapped)
    : m_engine(engine)
    , m_callbacks(callbacks)
    , m_app(app)
    , m_itemTapped(std::move(itemTapped))
{
}

int HomeBody::columnsFor(const Stage &stage, const AppState &app)
{
    // The whole window, not the content area: the content area keeps its 2:3 shape on every
    // phone and would always give three columns.
    const QRectF screen = stage.screen();
    // A window of 1000 x 1500 has the ratio 1.5 and counts as wide; 1000 x 2000 has 2.0 and does
    // not. The width test guards the division.
    const bool wide = screen.width() > 0 && screen.height() / screen.width() < 1.6;
    // The conditional binds more loosely than ||, so any one of the three conditions gives three
    // columns.
    return wide || app.isIpad || stage.orientation() == Orientation::Landscape ? 3 : 2;
}

QString HomeBody::tileCaption(const QString &description, int columns)
{
    // The limit counts UTF-8 bytes, not characters: an accented letter takes two, so such a
    // caption holds fewer than 35 letters.
    return TextLimits::leftUtf8Bytes(description, columns == 2 ? 35 : 28);
}

void HomeBody::build(GroupObject &parent, const QRectF &area, bool carouselRow, QList<HomeItem> highlights,
                     QList<HomeItem> banners, int columns)
{
    drop();
    m_highlights = std::move(highlights);
    m_banners = std::move(banners);
    // At least one column, since the row count, the tile size and the hit test all divide by it.
    m_columns = std::max(1, columns);
    // Keeps the slide across a rebuild where it can: slide 4 with only three highlights left
    // becomes 2. The inner max keeps the upper bound at 0 for an empty list.
    m_currentSlide = std::clamp(m_currentSlide, 0, std::max(0, int(m_highlights.size()) - 1));
    m_pressedTile = -1;

    auto *table = new TableView(&parent, m_engine, {.size = area.size(), .background = Qt::white});
    table->setPos(area.topLeft());
    m_table = table;
    table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    table->setRowTouchHandler([this](const RowTouchEvent &event) { rowTouched(event); });
    // A drag that the carousel handed over ends here; the carousel's timer then runs on.
    m_scrollListener = table->addScrollListener([this](const ScrollEvent &event) {
        // Once the table scrolls, the touch is no tap, so the pressed tile is forgotten.
        if (event.phase == ScrollPhase::Moved)
            m_pressedTile = -1;
        else if (event.phase == ScrollPhase::Ended)
            resumeTimer();
    });

    const double width = area.width();
    TableRowOptions first;
    // Row 0 is inserted even without highlights, so banner rows always start at 1; renderTiles(),
    // tileAt() and tileRect() count on that. At width 320 it is 194 high with the carousel and 2
    // without.
    first.height = carouselRow ? width * HighlightsCarousel::heightRatio + spacerHeight : spacerHeight;
    first.lineColor = Qt::transparent;
    first.pressedColor = Qt::white;
    table->insertRow(first);
    // Rounded up so that a part-filled last row counts: 7 banners in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    const qsizetype rows = (m_banners.size() + m_columns - 1) / m_columns;
    for (qsizetype row = 0; row < rows; ++row) {
        TableRowOptions options;
        options.height = width / m_columns;
        options.lineColor = Qt::transparent;
        options.pressedColor = Qt::white;
        table->insertRow(options);
    }
}

// May be called with nothing built, as build() does the first time. The lists and the current
// slide stay.
void HomeBody::drop()
{
    stopTimer();
    if (m_table) {
        m_table->removeSelf();
        m_table = nullptr;
    }
    m_carousel = nullptr;
    m_scrollListener = 0;
}

void HomeBody::renderRow(TableRow &row)
{
    if (row.index() == 0)
        renderCarousel(row);
    else
        renderTiles(row);
}

void HomeBody::renderCarousel(TableRow &row)
{
    if (m_highlights.isEmpty())
        return;
    HighlightsCarousel::Hooks hooks;
    hooks.touchBegan = [this] { pauseTimer(); };
    hooks.slideTapped = [this](int slide) {
        // The timer stays paused: a tap that leads nowhere leaves the carousel still.
        if (slide >= 0 && slide < m_highlights.size() && m_itemTapped)
            m_itemTapped(m_highlights[slide], HomeLinks::Item::Highlight);
    };
    hooks.swiped = [this](int slide) {
        // Restarted rather than resumed, so the slide the user chose stays for a full period.
        restartTimer();
        m_currentSlide = slide;
        // Settles the carousel exactly on the slide, since a swipe can stop between two.
        if (m_carousel)
            m_carousel->showSlide(slide, HighlightsCarousel::slideMs);
    };
    auto *carousel = new HighlightsCarousel(&row, m_engine, m_app, m_highlights, row.size().width(), std::move(hooks));
    carousel->setPos(0, 0);
    // Placed without animation, so a carousel drawn again does not run through the earlier slides.
    carousel->showSlide(m_currentSlide, 0);
    m_carousel = carousel;
}

void HomeBody::renderTiles(TableRow &row)
{
    const double columnWidth = row.size().width() / m_columns;
    const double side = columnWidth - tileGap;
    TextObject::Style style = UiStyle::text(m_app, captionSize, Qt::white);
    style.alignment = Qt::AlignHCenter;
    for (int column = 0; column < m_columns; ++column) {
        // Row 2, column 1 with three columns is banner (2 - 1) * 3 + 1 = 4.
        const qsizetype index = qsizetype(row.index() - 1) * m_columns + column;
        if (index >= m_banners.size())
            break;
        const HomeItem &banner = m_banners[index];
        const double centreX = column * columnWidth + columnWidth / 2;
        auto *image = new ImageObject(&row, banner.imagePath);
        image->setSize(QSizeF(side, side));
        image->setPos(centreX, row.size().height() / 2);
        if (banner.descripcion.isEmpty())
            continue;
        auto *bar = new RectObject(&row, QSizeF(side, captionBarHeight));
        bar->setAnchor(0.5, 1);
        // The tile stands half a gap inside its cell: in a cell of 160 it reaches from 1 to 159,
        // and the bar ends at 159 with it.
        bar->setPos(centreX, row.size().height() - tileGap / 2);
        bar->setFillColor(UiStyle::color(m_app.settings.colorBarra, 0.75));
        // Cut twice: first to the byte limit for the column count, then to the tile's width less 2
        // on each side.
        const QString caption =
            TextShortening::shortenToWidth(tileCaption(banner.descripcion, m_columns), style, side - 4);
        auto *text = new TextObject(&row, caption, style);
        text->setPos(centreX, row.size().height() - tileGap / 2 - captionBarHeight / 2);
    }
}

int HomeBody::tileAt(int rowIndex, QPointF stagePoint) const
{
    if (rowIndex < 1 || !m_table)
        return -1;
    const double x = m_table->mapFromScene(stagePoint).x();
    // A point on the table's right edge would give one column too many: x 320 at width 320 with
    // two columns is 2, clamped to 1.
    const int column = std::clamp(int(std::floor(x / (m_table->size().width() / m_columns))), 0, m_columns - 1);
    const qsizetype index = qsizetype(rowIndex - 1) * m_columns + column;
    // The empty places after the last banner give -1, so a touch there opens nothing.
    return index < m_banners.size() ? int(index) : -1;
}

std::optional<QRectF> HomeBody::tileRect(int banner) const
{
    if (!m_table || banner < 0 || banner >= m_banners.size())
        return std::nullopt;
    // The reverse of the index in renderTiles(): with three columns, banner 4 is in row 4 / 3 + 1
    // = 2, column 1.
    TableRow *row = m_table->renderedRow(banner / m_columns + 1);
    if (!row)
        return std::nullopt;
    const double columnWidth = row->size().width() / m_columns;
    const QRectF local((banner % m_columns) * columnWidth + tileGap / 2, tileGap / 2, columnWidth - tileGap,
                       columnWidth - tileGap);
    return row->mapRectToScene(local);
}

// The press chooses the tile and the release acts on it; the place of the release is not looked
// at.
void HomeBody::rowTouched(const RowTouchEvent &event)
{
    switch (event.phase) {
    case RowTouchPhase::Press:
        m_pressedTile = tileAt(event.index, event.position);
        return;
    case RowTouchPhase::Cancel:
        m_pressedTile = -1;
        return;
    case RowTouchPhase::Release:
        break;
    }
    resumeTimer();
    // Cleared before the handler runs, so no old press is left over if the handler rebuilds the
    // body.
    const int tile = std::exchange(m_pressedTile, -1);
    if (tile >= 0 && tile < m_banners.size() && m_itemTapped) {
        const HomeItem banner = m_banners[tile]; // the handler may rebuild the body
        m_itemTapped(banner, HomeLinks::Item::Banner);
    }
}

void HomeBody::restartTimer()
{
    stopTimer();
    if (m_highlights.isEmpty())
        return;
    // A setting of 0 or less gives a period of 1 ms. The timer repeats until stopTimer() or the
    // home's hiding ends it.
    m_timer = m_callbacks.every(std::max(1, m_app.settings.msHighlights), [this](const TimerEvent &) { advance(); });
}

void HomeBody::stopTimer()
{
    if (m_timer)
        m_callbacks.cancel(m_timer);
    m_timer = 0;
}

// A set id is not enough: the timer can end with the home's callbacks while m_timer still holds
// its id, so the engine is asked as well.
bool HomeBody::isTimerRunning() const
{
    return m_timer && m_engine.timers().isActive(m_timer) && !m_engine.timers().isPaused(m_timer);
}

bool HomeBody::isTimerPaused() const
{
    return m_timer && m_engine.timers().isPaused(m_timer);
}

void HomeBody::pauseTimer()
{
    if (m_timer)
        m_engine.timers().pause(m_timer);
}

void HomeBody::resumeTimer()
{
    // Table scrolls and tile releases come here too when nothing was paused; the test makes those
    // calls do nothing.
    if (m_timer && m_engine.timers().isPaused(m_timer))
        m_engine.timers().resume(m_timer);
}

void HomeBody::advance()
{
    if (m_highlights.isEmpty())
        return;
    // Wraps to the start: with three slides, 2 is followed by (2 + 1) % 3 = 0. The check above
    // keeps the divisor from being 0.
    m_currentSlide = (m_currentSlide + 1) % int(m_highlights.size());
    // The count goes on even while no carousel is drawn; renderCarousel() then opens at the slide
    // reached.
    if (m_carousel)
        m_carousel->showSlide(m_currentSlide, HighlightsCarousel::slideMs);
}
