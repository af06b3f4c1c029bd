#include "engine/core/graveyard.h"

#include <QTimer>

Graveyard::Graveyard() = default;

Graveyard::~Graveyard()
{
    flush();
}

void Graveyard::bury(std::shared_ptr<void> remains)
{
    m_remains.push_back(std::move(remains));
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void Graveyard::flush()
{
    m_flushQueued = false;
    // A destructor may bury more (a scene's view); keep going until nothing is left.
    while (!m_remains.empty()) {
        std::vector<std::shared_ptr<void>> remains;
        remains.swap(m_remains);
        remains.clear();
    }
}
