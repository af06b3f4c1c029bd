#pragma once

#include <QString>
#include <QStringList>

// The scene history (navManager): the names of the scenes shown, most recent first, so that a
// scene can find the one it was reached from. Scenes push their own name once they have been
// shown and pop on their own back button:
//
//     history.pushScene(name());             // in show(Did)
//     scenes.gotoScene(history.popScene());  // the scene shown before this one, or "menu"
//
// The same name is never held twice in a row; it may come again further down. Nothing trims
// the history: it lives as long as the app.
class SceneHistory
{
public:
    // Puts the name on top, unless it already is the top (or is empty).
    void pushScene(const QString &name);
    // Takes the top name off and answers the name then on top, "menu" when none is left
    // (also when the history was empty already).
    QString popScene();

    // After a back move from `name`: takes it off the top, if it is there.
    void leave(const QString &name);
    // Where `name` was reached from: the name below it when it is on top, else the top;
    // "menu" when there is none.
    QString openerOf(const QString &name) const;

    QString top() const;                          // "" when empty
    QStringList names() const { return m_names; } // most recent first
    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QStringList m_names;
};
