#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

// Who a callback belongs to: a scene, an overlay, or anything else with a lifetime. Timers,
// listeners and guarded answers registered for an owner are dropped together when the owner
// lets go of them (Engine::dropCallbacksOf), so none of them can run for an owner that is gone.
// nullptr owns nothing: such callbacks last until they end or are removed one by one.
using CallbackOwner = const void *;

// Answers that come back later from outside the engine's own lists (an alert's button, an HTTP
// reply, a step of background work), tied to an owner. guard() wraps a callback so that it does
// nothing once its owner's callbacks were dropped.
//
//     engine.alerts().show(alert, engine.guards().guard(this, [this](int button) { ... }));
class CallbackGuards
{
public:
    template<typename Callback>
    auto guard(CallbackOwner owner, Callback callback)
    {
        std::weak_ptr<const char> token = tokenOf(owner);
        return [token = std::move(token), callback = std::move(callback)](auto &&...args) mutable {
            if (!token.expired())
                callback(std::forward<decltype(args)>(args)...);
        };
    }

    // Every callback guarded for `owner` so far does nothing from now on; later ones live again.
    void drop(CallbackOwner owner) { m_tokens.erase(owner); }

private:
    std::shared_ptr<const char> tokenOf(CallbackOwner owner)
    {
        std::shared_ptr<const char> &token = m_tokens[owner];
        if (!token)
            token = std::make_shared<const char>('\0');
        return token;
    }

    std::unordered_map<CallbackOwner, std::shared_ptr<const char>> m_tokens;
};
