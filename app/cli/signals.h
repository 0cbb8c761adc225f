#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a run as closing the window does: the loops see the request at the
// next frame and leave, and the saved state is flushed on the way out. A second signal ends the
// process at once, for a run that does not come back.

namespace app {

// Installs the handlers; later calls do nothing more.
void quitOnSignals();
// Whether a signal asked the run to end.
bool quitSignalled();

} // namespace app
