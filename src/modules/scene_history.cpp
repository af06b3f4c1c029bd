/*
 * Keeps the scene names in a list whose front is the most recent, so pushing, popping and finding
 * an opener all work at its first two positions.
 */
#include "modules/scene_history.h"

#include "modules/scene_names.h"

void SceneHistory::pushScene(const QString &name)
{
    if (name.isEmpty() || top() == name)
        return; // a nameless entry could only send a later popScene() nowhere
    m_names.prepend(name);
}

QString SceneHistory::popScene()
{
    if (!m_names.isEmpty())
        m_names.removeFirst();
    return m_names.isEmpty() ? SceneNames::home : m_names.first();
}

void SceneHistory::leave(const QString &name)
{
    if (!name.isEmpty() && top() == name)
        m_names.removeFirst();
}

QString SceneHistory::openerOf(const QString &name) const
{
    // With "finpedido" above "menu", the opener of "finpedido" is at index 1, "menu"; a name that
    // is not on top gets index 0, "finpedido".
    const qsizetype below = top() == name ? 1 : 0;
    return below < m_names.size() ? m_names.at(below) : SceneNames::home;
}

QString SceneHistory::top() const
{
    return m_names.isEmpty() ? QString() : m_names.first();
}
