#pragma once

#include <QUrl>

// The blocking reachability probe: asks `address` for its headers and answers true when any
// HTTP answer (whatever its status, redirects included) arrives within `timeoutMs`; false
// after a refused connection, a name that does not resolve, a failed TLS handshake or the
// time-out. The calling thread waits without running its event loop, so no timer or handler
// of the app runs in the middle of the caller's step. The address is a setting of the caller.
namespace Reachability {

bool probe(const QUrl &address, int timeoutMs);

} // namespace Reachability
