#pragma once

#include "ui/kit_overlay.h"

// Stands in for an overlay whose screen is not built yet: a panel with the overlay's name that
// closes on a tap or the back key and answers its opener with nothing (no search result), so the opener's toggles and flags come back to rest as with the real one.
class PlaceholderOverlay : public KitOverlay
{
public:
    explicit PlaceholderOverlay(AppState &app);

protected:
    void readParams(const QVariantMap &) override { }
    void draw() override;
    void reportResult() override;
};
