#pragma once

#include "app/app_state.h"
#include "data/records_home.h"
#include "engine/core/listeners.h"
#include "engine/core/timers.h"
#include "engine/widgets/table_view.h"
#include "screens/home/highlights_carousel.h"
#include "screens/home/home_links.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>

class Engine;
class GroupObject;
class ScreenCallbacks;
class Stage;

// The home's body: one table whose first row holds the highlights carousel (a thin spacer
// when there are no highlights) and whose other rows hold the banners, two or three square
// tiles a row. It owns the carousel's timer, which shows the next slide every msHighlights ms
// and, being one of the home's callbacks, ends as the home hides.
// What it draws is what a tap acts on: the rows read for the drawing are kept with it until the
// next build or drop, so a tap never looks its item up again.
class HomeBody
{
public:
    static constexpr double spacerHeight = 2;
    static constexpr double tileGap = 2;
    static constexpr double captionBarHeight = 14;
    static constexpr double captionSize = 8;

    using ItemTapped = std::function<void(const HomeItem &item, HomeLinks::Item kind)>;

    HomeBody(Engine &engine, const ScreenCallbacks &callbacks, const AppState &app, ItemTapped itemTapped);
    HomeBody(const HomeBody &) = delete;
    HomeBody &operator=(const HomeBody &) = delete;

    // 3 when the window is wide for its height (height / width below 1.6), on an iPad or in
    // landscape; otherwise 2.
    static int columnsFor(const Stage &stage, const AppState &app);
    // The caption of a tile: its first 35 bytes with two columns, 28 with three, cut at a
    // whole character.
    static QString tileCaption(const QString &description, int columns);

    // Draws the table into `parent` over `area`. `carouselRow` keeps the carousel's row at its
    // full height even when no highlight has a picture.
    void build(GroupObject &parent, const QRectF &area, bool carouselRow, QList<HomeItem> highlights,
               QList<HomeItem> banners, int columns);
    // Stops the timer and removes the table with the carousel.
    void drop();
    bool isBuilt() const { return !m_table.isNull(); }
    bool hasCarousel() const { return isBuilt() && !m_highlights.isEmpty(); }

    // Stops the carousel's timer and, with slides, starts it again with a full period.
    void restartTimer();
    void stopTimer();
    bool isTimerRunning() const;
    bool isTimerPaused() const;

    // What is drawn, for the screen tests.
    TableView *table() const { return m_table; }
    HighlightsCarousel *carousel() const { return m_carousel; }
    int columns() const { return m_columns; }
    int currentSlide() const { return m_currentSlide; }
    const QList<HomeItem> &highlights() const { return m_highlights; }
    const QList<HomeItem> &banners() const { return m_banners; }
    // A tile's rectangle on the stage, when its row is in sight.
    std::optional<QRectF> tileRect(int banner) const;

private:
    void renderRow(TableRow &row);
    void renderCarousel(TableRow &row);
    void renderTiles(TableRow &row);
    void rowTouched(const RowTouchEvent &event);
    int tileAt(int rowIndex, QPointF stagePoint) const;
    void advance();
    void resumeTimer();
    void pauseTimer();

    Engine &m_engine;
    const ScreenCallbacks &m_callbacks;
    const AppState &m_app;
    ItemTapped m_itemTapped;
    QPointer<TableView> m_table;
    QPointer<HighlightsCarousel> m_carousel;
    QList<HomeItem> m_highlights;
    QList<HomeItem> m_banners;
    int m_columns = 2;
    int m_currentSlide = 0;
    int m_pressedTile = -1;
    TimerId m_timer = 0; // kept to restart the carousel on a swipe and to stop it with the table
    ListenerId m_scrollListener = 0;
};
