#pragma once

// A person who does anything at all with the app: on the demo back office, signed in as a demo
// customer with two lines in the cart, a few hundred events chosen by a seeded generator from
// what the screen offers (taps on what takes touches, taps anywhere, drags and flings, pinches,
// keys, answers to the alerts, texts typed into the fields, window turns, time going by). After
// every event a scene shows, no text key is drawn as its text and no handler threw; every
// twentieth event is a check that the database is sound, that the cart on screen shows the
// totals of its lines, and that home can still be reached from wherever the events led.
//
// Each event is kept in a one-line form that replays it exactly (its points are resolved as it
// is chosen), so a failure prints the seed and the events that led to it. For digging:
//     PELLAMO_RANDOM_SEED=<n>      runs that seed only
//     PELLAMO_RANDOM_EVENTS=<n>    events per seed instead of the default
//     PELLAMO_RANDOM_REPLAY=<file> runs the events listed in the file, one a line ('#' comments)
//     PELLAMO_RANDOM_VERBOSE=1     prints each event with the scene it left the app on
// A run that fails, or that a sanitizer stops, leaves its events in the build tree's
// "random-use/seed-<n>.events", in the form PELLAMO_RANDOM_REPLAY reads.

#include "demo_session.h"

#include "../screens/text_problems.h"

#include "data/shared_connection.h"
#include "sales/line_insertion.h"
#include "sales/order_totals.h"
#include "screens/cart/cart_display_rules.h"
#include "screens/cart/cart_scene.h"
#include "screens/cart/cart_totals_panel.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <optional>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define PELLAMO_RANDOM_DEATH_CALLBACK 1
#endif
#endif

namespace RandomUse {

inline const QString user = QStringLiteral("C0001");
inline const QString password = QStringLiteral("puerto2026");
constexpr int defaultEvents = 400;
constexpr int checkEvery = 20;

inline const QList<QSize> &windows()
{
    static const QList<QSize> sizes{QSize(375, 667), QSize(667, 375), QSize(768, 1024), QSize(1024, 768)};
    return sizes;
}

// What a person may type. None has the shape of a text key, so that a typed text drawn back
// (a search's title) is never taken for one.
inline QString typedText(const QString &kind)
{
    if (kind == QLatin1String("empty"))
        return {};
    if (kind == QLatin1String("long")) {
        QString text;
        text.reserve(10000);
        while (text.size() < 10000)
            text += QStringLiteral("Aceite de oliva virgen ");
        return text.left(10000);
    }
    if (kind == QLatin1String("quotes"))
        return QStringLiteral("O'Brien \"el bueno\" ''");
    if (kind == QLatin1String("sql"))
        return QStringLiteral("'; DROP TABLE LINVENTATEMP; -- OR 1=1 \"");
    if (kind == QLatin1String("lines"))
        return QStringLiteral("primera\nsegunda\r\ntercera\n");
    if (kind == QLatin1String("emoji"))
        return QStringLiteral("Caf\u00e9 \U0001F600\U0001F44D\U0001F3FD \u2764\uFE0F");
    if (kind == QLatin1String("rtl"))
        return QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 abc");
    if (kind == QLatin1String("nul"))
        return QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("despues");
    if (kind == QLatin1String("number"))
        return QStringLiteral("-12,5e3");
    return QStringLiteral("Aceite");
}

inline const QStringList &textKinds()
{
    static const QStringList kinds{QStringLiteral("empty"), QStringLiteral("long"),  QStringLiteral("quotes"),
                                   QStringLiteral("sql"),   QStringLiteral("lines"), QStringLiteral("emoji"),
                                   QStringLiteral("rtl"),   QStringLiteral("nul"),   QStringLiteral("number"),
                                   QStringLiteral("plain")};
    return kinds;
}

// One event, with everything it needs to happen again the same way.
struct Event
{
    enum class Kind { Tap, Drag, Pinch, Key, Alert, Type, Resize, Clock, Check };
    Kind kind = Kind::Clock;
    QList<QPointF> points; // tap: 1; drag: from, to; pinch: first from, to, second from, to
    int steps = 0;         // drag, pinch: moves between Began and Ended
    int stepMs = 0;        // drag, pinch: clock between moves (the speed)
    int number = 0;        // alert: the button; type: the field; clock: milliseconds; resize: the window
    QString name;          // key: its name; type: the text's kind
    bool submit = false;   // type: the return key after it
    QString note;          // what was aimed at, for a person reading the list

    static Event of(Kind kind, const QList<QPointF> &points = {})
    {
        Event event;
        event.kind = kind;
        event.points = points;
        return event;
    }

    static QString point(QPointF p) { return QStringLiteral("%1,%2").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1); }

    QString toLine() const
    {
        QString line;
        switch (kind) {
        case Kind::Tap:
            line = QStringLiteral("tap ") + point(points.value(0));
            break;
        case Kind::Drag:
            line = QStringLiteral("drag %1 %2 %3 %4")
                       .arg(point(points.value(0)), point(points.value(1)))
                       .arg(steps)
                       .arg(stepMs);
            break;
        case Kind::Pinch:
            line =
                QStringLiteral("pinch %1 %2 %3 %4 %5 %6")
                    .arg(point(points.value(0)), point(points.value(1)), point(points.value(2)), point(points.value(3)))
                    .arg(steps)
                    .arg(stepMs);
            break;
        case Kind::Key:
            line = QStringLiteral("key ") + name;
            break;
        case Kind::Alert:
            line = QStringLiteral("alert %1").arg(number);
            break;
        case Kind::Type:
            line = QStringLiteral("type %1 %2 %3").arg(number).arg(name).arg(submit ? 1 : 0);
            break;
        case Kind::Resize:
            line = QStringLiteral("resize %1x%2")
                       .arg(windows().value(number).width())
                       .arg(windows().value(number).height());
            break;
        case Kind::Clock:
            line = QStringLiteral("clock %1").arg(number);
            break;
        case Kind::Check:
            line = QStringLiteral("check");
            break;
        }
        if (!note.isEmpty())
            line += QStringLiteral("  # ") + note;
        return line;
    }

    static std::optional<QPointF> parsePoint(const QString &text)
    {
        const QStringList parts = text.split(u',');
        bool xOk = false;
        bool yOk = false;
        if (parts.size() != 2)
            return std::nullopt;
        const QPointF p(parts.at(0).toDouble(&xOk), parts.at(1).toDouble(&yOk));
        return xOk && yOk ? std::optional<QPointF>(p) : std::nullopt;
    }

    static std::optional<Event> fromLine(const QString &text)
    {
        const QString line = text.section(u'#', 0, 0).trimmed();
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return std::nullopt;
        Event event;
        const QString &what = words.first();
        auto points = [&](int from, int count) {
            for (int i = from; i < from + count; ++i) {
                const std::optional<QPointF> p = parsePoint(words.value(i));
                if (!p)
                    return false;
                event.points << *p;
            }
            return true;
        };
        if (what == QLatin1String("tap") && words.size() == 2 && points(1, 1)) {
            event.kind = Kind::Tap;
        } else if (what == QLatin1String("drag") && words.size() == 5 && points(1, 2)) {
            event.kind = Kind::Drag;
            event.steps = words.at(3).toInt();
            event.stepMs = words.at(4).toInt();
        } else if (what == QLatin1String("pinch") && words.size() == 7 && points(1, 4)) {
            event.kind = Kind::Pinch;
            event.steps = words.at(5).toInt();
            event.stepMs = words.at(6).toInt();
        } else if (what == QLatin1String("key") && words.size() == 2) {
            event.kind = Kind::Key;
            event.name = words.at(1);
        } else if (what == QLatin1String("alert") && words.size() == 2) {
            event.kind = Kind::Alert;
            event.number = words.at(1).toInt();
        } else if (what == QLatin1String("type") && words.size() == 4) {
            event.kind = Kind::Type;
            event.number = words.at(1).toInt();
            event.name = words.at(2);
            event.submit = words.at(3) == QLatin1String("1");
        } else if (what == QLatin1String("resize") && words.size() == 2) {
            event.kind = Kind::Resize;
            const QStringList size = words.at(1).split(u'x');
            event.number = int(windows().indexOf(QSize(size.value(0).toInt(), size.value(1).toInt())));
            if (event.number < 0)
                return std::nullopt;
        } else if (what == QLatin1String("clock") && words.size() == 2) {
            event.kind = Kind::Clock;
            event.number = words.at(1).toInt();
        } else if (what == QLatin1String("check") && words.size() == 1) {
            event.kind = Kind::Check;
        } else {
            return std::nullopt;
        }
        return event;
    }
};

// Where a run's events go when a sanitizer ends the process: it calls back before it exits.
inline QStringList *&dyingLog()
{
    static QStringList *log = nullptr;
    return log;
}
inline QString &dyingFile()
{
    static QString file;
    return file;
}
inline void printDyingLog()
{
    const QStringList *log = dyingLog();
    if (!log)
        return;
    const QByteArray text = log->join(u'\n').toLocal8Bit();
    std::fprintf(stderr, "\n==== the events up to here (%s) ====\n%s\n", qPrintable(dyingFile()), text.constData());
    if (FILE *out = std::fopen(QFile::encodeName(dyingFile()).constData(), "w")) {
        std::fputs(text.constData(), out);
        std::fputs("\n", out);
        std::fclose(out);
    }
}

// The folder the events of a failed run are written to.
inline QString eventsFolder()
{
    const QString folder = QFileInfo(ScreenPictures::folder()).dir().filePath(QStringLiteral("random-use"));
    QDir().mkpath(folder);
    return folder;
}

class Run
{
public:
    explicit Run(quint32 seed)
        : m_seed(seed)
        , m_random(seed)
    {
        m_log << QStringLiteral("# seed %1").arg(seed);
        dyingLog() = &m_log;
        dyingFile() = QDir(eventsFolder()).filePath(QStringLiteral("seed-%1.events").arg(seed));
#ifdef PELLAMO_RANDOM_DEATH_CALLBACK
        __sanitizer_set_death_callback(&printDyingLog);
#endif
    }
    ~Run()
    {
        dyingLog() = nullptr;
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The servers, the app, the sign-in through its form, and two lines in the cart.
    bool start(QString &problem)
    {
        m_demo.startClockAt(QDateTime(QDate(2026, 3, 16), QTime(10, 15)));
        if (!m_demo.start(windows().first()) || !m_demo.signIn(user, password)) {
            problem = m_demo.problem();
            return false;
        }
        harness().engine().errors().setHandler([this](const QString &message) { m_errors << message; });
        DataState &data = app().data();
        QString plain;
        for (const Article &article : std::as_const(data.articles)) {
            if (article.variante1.isEmpty() && article.existencias > 20) {
                plain = article.codic_article;
                break;
            }
        }
        LineRequest first;
        first.num_producto = plain;
        first.Cantidad = 4;
        LineRequest second;
        second.num_producto = data.articles.last().codic_article;
        second.Cantidad = 2;
        if (plain.isEmpty() || !insertLine(app().sales(), first) || !insertLine(app().sales(), second)) {
            problem = QStringLiteral("the cart's two lines were not added");
            return false;
        }
        return true;
    }

    // The next event, as the screen stands now.
    Event next(int index)
    {
        if ((index + 1) % checkEvery == 0)
            return Event::of(Event::Kind::Check);
        // Under a native alert nothing else of the app can be touched; time goes by and the
        // device may turn.
        if (harness().alerts().pendingCount() > 0) {
            const int roll = percent();
            if (roll < 80)
                return alertAnswer();
            if (roll < 92)
                return clockStep();
            return resize();
        }
        const int roll = percent();
        if (roll < 46) {
            if (std::optional<Event> tap = tapOnTouchable())
                return *tap;
        }
        if (roll < 54)
            return tapAnywhere();
        if (roll < 64)
            return drag();
        if (roll < 67)
            return pinch();
        if (roll < 75)
            return key();
        if (roll < 83) {
            if (std::optional<Event> typed = typing())
                return *typed;
            return tapAnywhere();
        }
        if (roll < 86)
            return resize();
        return clockStep();
    }

    // Carries `event` out; a problem it shows, or an empty text.
    QString apply(const Event &event)
    {
        m_log << event.toLine();
        ScreenHarness &h = harness();
        switch (event.kind) {
        case Event::Kind::Tap:
            h.tap(event.points.value(0));
            break;
        case Event::Kind::Drag:
            swipe({event.points.value(0)}, {event.points.value(1)}, event.steps, event.stepMs);
            break;
        case Event::Kind::Pinch:
            swipe({event.points.value(0), event.points.value(2)}, {event.points.value(1), event.points.value(3)},
                  event.steps, event.stepMs);
            break;
        case Event::Kind::Key:
            h.engine().keys().dispatch(KeyEvent{event.name, KeyPhase::Down});
            h.engine().keys().dispatch(KeyEvent{event.name, KeyPhase::Up});
            break;
        case Event::Kind::Alert:
            h.alerts().answer(event.number);
            break;
        case Event::Kind::Type:
            if (ScriptedTextField *field = h.textInput().fields().value(event.number)) {
                const QString text = typedText(event.name);
                // A long text comes pasted; the rest key by key.
                if (text.size() > 200)
                    field->replaceText(field->text() + text);
                else
                    field->type(text);
                if (event.submit && h.textInput().fields().contains(field))
                    field->submit();
            }
            break;
        case Event::Kind::Resize:
            h.stage().resizeWindow(windows().value(event.number));
            break;
        case Event::Kind::Clock:
            h.advance(event.number);
            break;
        case Event::Kind::Check:
            break;
        }
        h.advance(1);
        pumpNetwork();
        if (m_verbose)
            qInfo().noquote() << m_log.last() << QStringLiteral("->") << where();
        if (QString problem = afterEvery(); !problem.isEmpty())
            return problem;
        if (event.kind == Event::Kind::Check)
            return check();
        return {};
    }

    QString failure(const QString &problem) const
    {
        const QString file = dyingFile();
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(m_log.join(u'\n').toUtf8() + '\n');
        return QStringLiteral("seed %1, event %2: %3\nreplay: PELLAMO_RANDOM_SEED=%1 (or PELLAMO_RANDOM_REPLAY=%4)\n%5")
            .arg(m_seed)
            .arg(m_log.size() - 1)
            .arg(problem, file, m_log.join(u'\n'));
    }

    ScreenHarness &harness() const
    {
        return m_demo.harness();
    }
    Application &app() const
    {
        return harness().app().app();
    }

private:
    int percent()
    {
        return int(m_random.bounded(100));
    }
    double between(double low, double high)
    {
        return low + m_random.generateDouble() * (high - low);
    }

    QRectF screen() const
    {
        return harness().stage().screen();
    }
    QPointF anywhere()
    {
        const QRectF area = screen();
        return {between(area.left(), area.right()), between(area.top(), area.bottom())};
    }

    // Every object the user can see that hears touches or taps, with the part of it on screen.
    struct Touchable
    {
        DisplayObject *object = nullptr;
        QRectF shown;
    };
    static void collect(const GroupObject &group, QRectF clip, QList<Touchable> &found)
    {
        if (group.flags() & QGraphicsItem::ItemClipsChildrenToShape)
            clip = clip.intersected(group.stageBounds());
        for (DisplayObject *child : group.children()) {
            if (child->isRemoved() || !child->isVisible() || !child->receivesTouches())
                continue;
            if (child->hasTouchHandler() || child->hasTapHandler()) {
                const QRectF shown = child->stageBounds().intersected(clip);
                if (shown.width() > 1 && shown.height() > 1)
                    found.append({child, shown});
            }
            if (auto *inner = qobject_cast<GroupObject *>(child))
                collect(*inner, clip, found);
        }
    }

    // A tap on something that takes it: a few candidates are tried, the first one on top at
    // its point wins (an overlay's backdrop covers what lies under it).
    std::optional<Event> tapOnTouchable()
    {
        QList<Touchable> found;
        collect(harness().stage().root(), screen(), found);
        if (found.isEmpty())
            return std::nullopt;
        const TouchDispatcher &touches = harness().stage().touches();
        for (int attempt = 0; attempt < 8; ++attempt) {
            const Touchable &pick = found.at(int(m_random.bounded(int(found.size()))));
            const QRectF inner = pick.shown.adjusted(pick.shown.width() * 0.2, pick.shown.height() * 0.2,
                                                     -pick.shown.width() * 0.2, -pick.shown.height() * 0.2);
            const QPointF at(between(inner.left(), inner.right()), between(inner.top(), inner.bottom()));
            for (DisplayObject *hit : touches.objectsAt(at)) {
                if (!hit->hasTouchHandler() && !hit->hasTapHandler())
                    continue;
                if (hit != pick.object)
                    break;
                Event event = Event::of(Event::Kind::Tap, {at});
                event.note = QStringLiteral("%1 %2x%3")
                                 .arg(QString::fromLatin1(pick.object->metaObject()->className()))
                                 .arg(pick.shown.width(), 0, 'f', 0)
                                 .arg(pick.shown.height(), 0, 'f', 0);
                return event;
            }
        }
        return std::nullopt;
    }

    Event tapAnywhere()
    {
        return Event::of(Event::Kind::Tap, {anywhere()});
    }

    // A drag at a walking pace, or a fling: far in a few fast moves.
    Event drag()
    {
        Event event = Event::of(Event::Kind::Drag);
        const QPointF from = anywhere();
        const bool fling = percent() < 35;
        const double angle = between(0, 2 * M_PI);
        const double length = fling ? between(150, 600) : between(5, 300);
        event.points = {from, from + QPointF(std::cos(angle), std::sin(angle)) * length};
        event.steps = fling ? int(between(2, 5)) : int(between(3, 12));
        event.stepMs = fling ? int(between(1, 8)) : int(between(8, 120));
        event.note = fling ? QStringLiteral("fling") : QString();
        return event;
    }

    // Two fingers moving apart or together about a point.
    Event pinch()
    {
        Event event = Event::of(Event::Kind::Pinch);
        const QPointF centre = anywhere();
        const double angle = between(0, M_PI);
        const QPointF axis(std::cos(angle), std::sin(angle));
        const double from = between(10, 150);
        const double to = between(10, 250);
        event.points = {centre + axis * from, centre + axis * to, centre - axis * from, centre - axis * to};
        event.steps = int(between(3, 10));
        event.stepMs = int(between(5, 40));
        return event;
    }

    Event key()
    {
        static const QStringList others{QStringLiteral("menu"),   QStringLiteral("enter"), QStringLiteral("volumeup"),
                                        QStringLiteral("search"), QStringLiteral("a"),     QStringLiteral("tab")};
        Event event = Event::of(Event::Kind::Key);
        event.name = percent() < 70 ? QStringLiteral("back") : others.at(int(m_random.bounded(int(others.size()))));
        return event;
    }

    // A button of the oldest alert waiting (alerts are answered oldest first), or its closing.
    Event alertAnswer()
    {
        const ScriptedAlerts &alerts = harness().alerts();
        const qsizetype oldest = alerts.shown().size() - alerts.pendingCount();
        const int buttons = int(qMax<qsizetype>(1, alerts.shown().value(oldest).buttons.size()));
        Event event = Event::of(Event::Kind::Alert);
        event.number = int(m_random.bounded(buttons + 1)) - 1; // -1: Dismissed
        event.note = alerts.shown().value(oldest).message.left(60).replace(u'\n', u' ');
        return event;
    }

    QList<ScriptedTextField *> visibleFields() const
    {
        QList<ScriptedTextField *> visible;
        for (ScriptedTextField *field : harness().textInput().fields()) {
            if (field->isVisible())
                visible << field;
        }
        return visible;
    }

    std::optional<Event> typing()
    {
        const QList<ScriptedTextField *> &fields = harness().textInput().fields();
        QList<int> visible;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i)->isVisible())
                visible << i;
        }
        if (visible.isEmpty())
            return std::nullopt;
        Event event = Event::of(Event::Kind::Type);
        event.number = visible.at(int(m_random.bounded(int(visible.size()))));
        event.name = textKinds().at(int(m_random.bounded(int(textKinds().size()))));
        event.submit = percent() < 35;
        return event;
    }

    Event resize()
    {
        Event event = Event::of(Event::Kind::Resize);
        event.number = int(m_random.bounded(int(windows().size())));
        return event;
    }

    // Mostly a moment; now and then seconds, rarely minutes.
    Event clockStep()
    {
        Event event = Event::of(Event::Kind::Clock);
        const int roll = percent();
        if (roll < 70)
            event.number = int(between(1, 100));
        else if (roll < 90)
            event.number = int(between(100, 2000));
        else if (roll < 98)
            event.number = int(between(2000, 30000));
        else
            event.number = int(between(30000, 300000));
        return event;
    }

    // Fingers down at the `from` points, moved in `steps` to the `to` points, then up.
    void swipe(const QList<QPointF> &from, const QList<QPointF> &to, int steps, int stepMs)
    {
        ScreenHarness &h = harness();
        for (int finger = 0; finger < from.size(); ++finger)
            h.touch(TouchPhase::Began, from.at(finger), finger);
        for (int step = 1; step <= qMax(1, steps); ++step) {
            h.advance(qMax(1, stepMs));
            const double part = double(step) / qMax(1, steps);
            for (int finger = 0; finger < from.size(); ++finger)
                h.touch(TouchPhase::Moved, from.at(finger) + (to.at(finger) - from.at(finger)) * part, finger);
        }
        for (int finger = 0; finger < from.size(); ++finger)
            h.touch(TouchPhase::Ended, to.at(finger), finger);
    }

    // What the demo's web server sends (thumbnails, online queries) arrives through the event
    // loop; what is there is taken, with no wait.
    static void pumpNetwork()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // After every event.
    QString afterEvery()
    {
        ScreenHarness &h = harness();
        if (!m_errors.isEmpty()) {
            const QString errors = m_errors.join(QStringLiteral(" | "));
            m_errors.clear();
            return QStringLiteral("a handler threw: ") + errors;
        }
        if (!h.scenes().currentScene())
            return QStringLiteral("no scene shows");
        for (const QString &problem : TextProblems::find(h.stage())) {
            if (problem.startsWith(QLatin1String("raw text key")))
                return problem + QStringLiteral(" on ") + where();
        }
        return {};
    }

    QString where() const
    {
        const SceneManager &scenes = harness().scenes();
        QString place = scenes.currentSceneName();
        if (scenes.overlay())
            place += QStringLiteral(" + ") + scenes.overlayName();
        return place;
    }

    // Every twentieth event.
    QString check()
    {
        if (QString problem = databaseIsSound(); !problem.isEmpty())
            return problem;
        if (QString problem = cartShowsItsTotals(); !problem.isEmpty())
            return problem;
        return reachHome();
    }

    QString databaseIsSound()
    {
        DataState &data = app().data();
        if (!checkDbConn(app().state(), data, QStringLiteral("random use")))
            return QStringLiteral("the local database cannot be opened");
        QSqlQuery query(data.dbConn);
        if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next())
            return QStringLiteral("integrity check not run: ") + query.lastError().text();
        const QString verdict = query.value(0).toString();
        if (verdict != QLatin1String("ok"))
            return QStringLiteral("the database is damaged: ") + verdict;
        return {};
    }

    // The cart on screen, alone and still: its header is what the order totals make of its
    // lines, and the totals panel shows the total of that header.
    QString cartShowsItsTotals()
    {
        ScreenHarness &h = harness();
        auto *cart = dynamic_cast<CartScene *>(h.scenes().currentScene());
        if (!cart || cart->isDocument() || h.scenes().overlay() || h.scenes().isChanging()
            || h.alerts().pendingCount() > 0 || !CartDisplayRules::showCartInfo(app().state()))
            return {};
        DataState &data = app().data();
        const CartHeader before = data.cartHeader;
        recalculateTotals(app().sales());
        const CartHeader &after = data.cartHeader;
        const auto differs = [](double a, double b) { return qAbs(a - b) > 0.005; };
        if (differs(before.total, after.total) || differs(before.Importe_total, after.Importe_total)
            || differs(before.total_iva, after.total_iva) || differs(before.totuds, after.totuds))
            return QStringLiteral("the cart header (total %1, with taxes %2, units %3) is not its lines' "
                                  "(total %4, with taxes %5, units %6)")
                .arg(before.total)
                .arg(before.Importe_total)
                .arg(before.totuds)
                .arg(after.total)
                .arg(after.Importe_total)
                .arg(after.totuds);
        const QList<CartTotalsPanel::Line> lines = CartTotalsPanel::lines(app().state(), data, std::nullopt, false);
        const QStringList shown = h.texts();
        for (const CartTotalsPanel::Line &line : lines) {
            if (line.entry != CartTotalsPanel::Entry::Total)
                continue;
            if (!shown.contains(line.value) && !shown.contains(line.value + QStringLiteral(" €"))) {
                QStringList quantities;
                for (const CartLine &cartLine : std::as_const(data.cartLines))
                    quantities << cartLine.num_producto + u'x' + QString::number(cartLine.Cantidad);
                return QStringLiteral("the cart does not show its total %1 (lines' total %2, lines %3); shown: %4")
                    .arg(line.value)
                    .arg(after.Importe_total)
                    .arg(quantities.join(u' '), shown.join(u'|').left(600));
            }
        }
        return {};
    }

    // Back, again and again, answering what asks, until home shows on its own; signed out on
    // the way, the sign-in form is filled in again.
    QString reachHome()
    {
        ScreenHarness &h = harness();
        QStringList path;
        for (int step = 0; step < 40; ++step) {
            const SceneManager &scenes = h.scenes();
            if (h.alerts().pendingCount() > 0) {
                path << QStringLiteral("alert");
                h.alerts().answer(0);
            } else if (scenes.isChanging()) {
                h.advance(100);
            } else if (scenes.currentSceneName() == SceneNames::home && !scenes.overlay()) {
                m_log << QStringLiteral("# home after ")
                        + (path.isEmpty() ? QStringLiteral("nothing") : path.join(u' '));
                return {};
            } else if (scenes.currentSceneName() == SceneNames::splash) {
                path << QStringLiteral("sign-in");
                signInAgain();
            } else {
                path << where();
                h.pressBack();
                h.advance(350);
            }
            h.settle();
            pumpNetwork();
            if (m_verbose)
                qInfo().noquote() << QStringLiteral("  on the way home ->") << where();
            if (!m_errors.isEmpty())
                return QStringLiteral("on the way home a handler threw: ") + m_errors.join(QStringLiteral(" | "));
        }
        return QStringLiteral("home not reached in 40 steps: ") + path.join(QStringLiteral(" > "));
    }

    // The splash's form: its sign-in tab, then the demo user's name and password.
    void signInAgain()
    {
        ScreenHarness &h = harness();
        auto *form = dynamic_cast<SignInOverlay *>(h.scenes().overlay());
        if (m_verbose)
            qInfo() << "  the sign-in form:" << bool(form) << "busy" << (form && form->isBusy()) << "registration"
                    << (form && form->showsRegistration());
        if (!form || form->isBusy()) {
            h.advance(SplashScene::signInDelayMs + 10);
            return;
        }
        if (form->showsRegistration()) {
            const QRectF tab = form->registrationTabRect();
            h.tap(QPointF(form->panelRect().left() + tab.width() / 2, tab.center().y()));
            return;
        }
        const QList<ScriptedTextField *> fields = visibleFields();
        if (m_verbose)
            qInfo() << "  the sign-in form's fields:" << fields.size();
        if (fields.size() != 2) {
            h.advance(SplashScene::signInDelayMs + 10);
            return;
        }
        h.alerts().answerNext(0);
        fields.at(0)->replaceText(user);
        fields.at(1)->replaceText(password);
        h.tap(form->loginButtonRect().center());
        h.advance(10);
        h.advance(SignInOverlay::busyDelayMs + 10);
    }

    quint32 m_seed;
    QRandomGenerator m_random;
    DemoSession m_demo;
    QStringList m_log;
    QStringList m_errors;
    bool m_verbose = !qEnvironmentVariableIsEmpty("PELLAMO_RANDOM_VERBOSE");
};

// The seeds a test runs: its own list, or the one PELLAMO_RANDOM_SEED names.
inline void addSeeds(const QList<quint32> &seeds)
{
    QTest::addColumn<quint32>("seed");
    if (!qEnvironmentVariableIsEmpty("PELLAMO_RANDOM_REPLAY")) {
        QTest::newRow("replay") << quint32(0);
        return;
    }
    bool ok = false;
    const quint32 only = qEnvironmentVariable("PELLAMO_RANDOM_SEED").toUInt(&ok);
    for (quint32 seed : ok ? QList<quint32>{only} : seeds)
        QTest::newRow(qPrintable(QStringLiteral("seed-%1").arg(seed))) << seed;
}

inline int eventCount()
{
    bool ok = false;
    const int count = qEnvironmentVariable("PELLAMO_RANDOM_EVENTS").toInt(&ok);
    return ok && count > 0 ? count : defaultEvents;
}

// The events of a replay file, or none when it is unset or unreadable.
inline std::optional<QList<Event>> replayEvents(QString &problem)
{
    const QString path = qEnvironmentVariable("PELLAMO_RANDOM_REPLAY");
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot read ") + path;
        return QList<Event>{};
    }
    QList<Event> events;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        const std::optional<Event> event = Event::fromLine(line);
        if (!event) {
            problem = QStringLiteral("not an event: ") + line;
            return QList<Event>{};
        }
        events << *event;
    }
    return events;
}

} // namespace RandomUse

namespace RandomUse {

// One seed's run, or the replay of PELLAMO_RANDOM_REPLAY's file: the body of a test function.
inline void runSeed(quint32 seed)
{
    QString problem;
    const std::optional<QList<Event>> replay = replayEvents(problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Run run(seed);
    QVERIFY2(run.start(problem), qPrintable(problem));
    const int count = replay ? int(replay->size()) : eventCount();
    for (int index = 0; index < count; ++index) {
        const Event event = replay ? replay->at(index) : run.next(index);
        problem = run.apply(event);
        if (!problem.isEmpty())
            QFAIL(qPrintable(run.failure(problem)));
    }
}

} // namespace RandomUse
