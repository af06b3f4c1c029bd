#pragma once

struct EditionSettings;

// CheckInternet: whether the network answers, asked of the public page of the setting
// ReachabilityProbeUrl with one blocking request. Any HTTP answer counts, whatever its status;
// a refused connection, a name that does not resolve and the time-out all give false. The
// event loop does not run meanwhile, so nothing else of the app moves while it waits.
namespace Connectivity {

// Long enough for a slow mobile network to answer, short enough that a user waiting on a
// frozen screen does not give up on the app.
constexpr int defaultProbeTimeoutMs = 8000;

bool checkInternet(const EditionSettings &settings, int timeoutMs = defaultProbeTimeoutMs);

} // namespace Connectivity
