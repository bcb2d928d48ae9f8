// The machine underneath the program as a fresh start finds it, for a backend that runs the
// program more than once in one process (the page after EXIT, the runner and the tests): each
// backend's own state comes back beside it; the program's own is the session, which every run
// makes afresh.
#pragma once

namespace platform::machine {

// Video memory and the colour table cleared, the mouse driver reset with no button held and no
// release counted, no key waiting, no name, note or question in the title, nothing waiting in
// the poll policy and no line waiting to be shown to the user.
void reset();

}  // namespace platform::machine
