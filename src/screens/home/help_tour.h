#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <optional>

#include <utility>

struct AppState;
class Engine;
class GroupObject;

// The home's help tour: coach marks that point at the header's buttons one after the other,
// over a dark layer that takes every touch, each with its text and a next button.
//
//     step 1  the whole screen, a welcome with the company's name
//     step 2  the search button; without one the tour ends here instead
//     step 3  the habitual products
//     step 4  the favourites (skipped when the edition shows none)
//     step 5  the cart
//     step 6  the user button; its next ends the tour
//
// The home keeps the tour's state across its own redraws: a rebuild removes the marks, and the
// home draws the current step again after a change of screen size.
class HelpTour
{
public:
    static constexpr int lastStep = 6;

    // Where the header's buttons are, as the home laid them out.
    struct Header
    {
        QRectF bar;
        QList<std::pair<QString, QRectF>> buttons; // by id, the cart and the user button apart
        QRectF cart;
        QRectF user;
    };

    HelpTour(Engine &engine, const AppState &app);
    ~HelpTour();

    bool isPending() const { return m_pending; } // ajudaPendent
    void setPending(bool pending) { m_pending = pending; }
    bool isActive() const { return m_active; } // ajudaActiva: the header takes no taps
    int step() const { return m_step; }        // pasAjuda

    // Starts at the current step (the first, on a home made afresh); no longer pending.
    void start(GroupObject &view, const Header &header);
    // Draws the current step again, fitted to `header`.
    void redraw(GroupObject &view, const Header &header);
    // Removes the marks; the step and whether the tour shows stay.
    void clearMarks();

    // The step after `step`: the favourites' step is skipped when the edition shows none.
    static int nextStep(int step, bool favourites);
    // The text of `step`, and the centre of the button it points at (none for step 1, or
    // when the header lacks that button).
    QString text(int step) const;
    static std::optional<QPointF> target(int step, const Header &header);

    // What is drawn, for the tests: the text shown, the next button's place.
    QString shownText() const { return m_shownText; }
    QRectF nextButtonRect() const { return m_nextRect; }

private:
    void draw();
    void next();
    void end();

    Engine &m_engine;
    const AppState &m_app;
    bool m_pending = false;
    bool m_active = false;
    int m_step = 1;
    QPointer<GroupObject> m_view;
    QPointer<GroupObject> m_marks;
    Header m_header;
    QString m_shownText;
    QRectF m_nextRect;
};
