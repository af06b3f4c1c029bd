/*
 * Records each real change of state before handing it to apply().
 */
#include "engine/platform/idle_timer.h"

void IdleTimer::keepAwake(bool awake)
{
    if (awake == m_awake)
        return;
    m_awake = awake;
    m_changes.append(awake);
    apply(awake);
}
