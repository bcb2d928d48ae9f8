// A record of what the window showed and when, for the benchmarks and the X tests only: with
// QM_FRAME_LOG naming a file, each frame put on the window appends "frame TIME HASH" and each
// pointer event taken appends "input TIME", TIME being the wall clock in nanoseconds since 1970
// (so that a script can set its own moments beside them) and HASH a fingerprint of the frame's
// pixels, cursor included. Without the variable nothing is written and nothing is computed.
#pragma once

#include "platform/common/video.hpp"

namespace platform::sdl::frameLog {

// The frame now on the window, of which rows firstRow to lastRow changed since the last frame
// logged (every row, the first time).
void frame(const video::ComposedFrame& frame, int firstRow, int lastRow);
void input();

}  // namespace platform::sdl::frameLog
