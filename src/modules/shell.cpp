/*
 * Builds the navigation services in the header's member order, which matters because m_app takes
 * m_appTimers and m_back takes both m_app and m_history.
 */
#include "modules/shell.h"

#include "engine/core/engine.h"

Shell::Shell(Engine &engine, AppState &state, AppControl::QuitFunction quit)
    : m_screen(engine)
    , m_appTimers(engine.timers())
    , m_app(engine, state, m_appTimers, std::move(quit))
    , m_back(engine, state, m_app, m_history)
{
}
