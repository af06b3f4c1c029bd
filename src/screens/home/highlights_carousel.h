#pragma once

#include "app/app_state.h"
#include "data/records_home.h"
#include "engine/widgets/scroll_view.h"

#include <QList>

#include <functional>

// The highlights carousel: one slide per highlight side by side, as wide as the carousel and
// 0.6 of that high, each with its caption on a bar over its bottom edge. It scrolls only
// sideways. A touch pauses the owner's timer (touchBegan); a tap on a slide reports that slide;
// a sideways swipe reports the slide nearest to where it stopped; a touch that moves mostly up
// or down is handed to the table the carousel sits in, so the page scrolls and the slide stays.
class HighlightsCarousel : public ScrollView
{
    Q_OBJECT

public:
    static constexpr double heightRatio = 0.6;
    static constexpr int slideMs = 400;

    struct Hooks
    {
        std::function<void()> touchBegan;
        std::function<void(int slide)> slideTapped;
        std::function<void(int slide)> swiped;
    };

    HighlightsCarousel(GroupObject *parent, Engine &engine, const AppState &app, const QList<HomeItem> &highlights,
                       double width, Hooks hooks);

    int slideCount() const { return m_slideCount; }
    // Moves to a slide, at once or over `time` ms.
    void showSlide(int slide, int time);
    // The slide whose place is nearest to the content's offset now.
    int nearestSlide() const;

protected:
    bool touched(const TouchEvent &event) override;

private:
    void drawSlide(const AppState &app, const HomeItem &item, int index);
    int slideAt(QPointF stagePoint) const;

    double m_width;
    int m_slideCount = 0;
    Hooks m_hooks;
    bool m_tapCandidate = false;
    int m_touchSlide = -1;
};
