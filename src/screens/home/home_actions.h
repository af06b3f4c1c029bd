#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct ScreenContext;
class Engine;
class ScreenCallbacks;

// What the home does itself with three of its side menu's choices: a server-defined query,
// the newsletter subscription and the copy of the last order into the cart. Answers that come
// later (the query's reply, the newsletter's web test, the alerts' buttons) are the home's
// callbacks and are dropped as it hides; a request still on its way is aborted with this object.
class HomeActions : public QObject
{
public:
    static constexpr int queryTimeoutMs = 10000;
    static constexpr int newsletterTimeoutMs = 10000;
    static constexpr int popupFadeMs = 200;

    HomeActions(const ScreenContext &context, const ScreenCallbacks &callbacks);

    // Sends the query `code` to the online query server; its answer shows as an alert (one
    // field) or as a two-column list in the selection overlay, which calls onListShown. A
    // failed request, an empty answer and one not in the query's form (an error page) are
    // each said in an alert; the user may choose it again. With no query server, nothing.
    void runServerQuery(const QString &code, std::function<void()> onListShown);

    // A web address opens in the system's browser; an e-mail address is asked for a
    // subscription that goes to the back office as a request file.
    void subscribeToNewsletter();

    // Empties the cart and fills it with the last order's lines at today's prices; false, with
    // an alert, when there is no order to copy.
    bool copyLastOrder();

private:
    void showQueryAnswer(const QString &lastLine, const std::function<void()> &onListShown);
    void tellAboutQuery(const QString &message);
    void askForSubscription();
    void sendSubscription();

    Engine &engine() const;

    const ScreenContext &m_context;
    const ScreenCallbacks &m_callbacks;
};
