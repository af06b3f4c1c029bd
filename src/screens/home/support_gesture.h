#pragma once

#include "engine/platform/directories.h"

#include <QtGlobal>

#include <optional>

// The information scene's hidden support gesture: five taps on its title row, each less than
// two seconds after the one before on the whole-second clock. A tap two seconds or more after
// the previous one ends the series without counting, so the next tap starts a new one.
class SupportGesture
{
public:
    static constexpr qint64 intervalSeconds = 2;
    static constexpr int tapsNeeded = 5;

    // Counts a tap at `nowSeconds`; true when it completes the gesture (the series then starts
    // over).
    bool tap(qint64 nowSeconds);

    // Writes the support marker "easterEgg.txt" into the caches directory, replacing any
    // earlier one, so the next start uploads the database for support.
    static bool writeMarker(const Directories &directories);

private:
    int m_count = 0;
    std::optional<qint64> m_previous; // none: no series under way
};
