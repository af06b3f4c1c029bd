#pragma once

#include "ui/screen_callbacks.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class Engine;
class GroupObject;
class TextField;
struct AppState;

// The search field the panel and the bar share: a white box with a light grey border under a
// native field, what was typed kept across a redraw, and the search itself, which puts the
// keyboard down and runs 150 ms later, if the field is still there and its overlay still shows.
class SearchField
{
public:
    static constexpr int searchDelayMs = 150;

    SearchField(Engine &engine, const AppState &app, const ScreenCallbacks &callbacks);
    ~SearchField();

    // Draws the box into `parent` and puts the field over it, with what was typed before.
    void draw(GroupObject &parent, const QRectF &rect);
    void setText(const QString &text);
    QString text() const { return m_typed; }
    void focus();
    void dropKeyboard();
    // Removes the native field; what was typed is kept for the next draw.
    void remove();
    bool exists() const { return bool(m_field); }

    // The return key and the search button: `search` gets the text as typed.
    void setOnSearch(std::function<void(const QString &text)> search) { m_onSearch = std::move(search); }
    void startSearch();

private:
    Engine &m_engine;
    const AppState &m_app;
    const ScreenCallbacks &m_callbacks;
    std::unique_ptr<TextField> m_field;
    QString m_typed;
    std::function<void(const QString &)> m_onSearch;
};
