// The headless machine's storage: the POSIX table with the runner's faults aimed at it.
#pragma once

#include "platform/headless/headless.hpp"

namespace headless {

// Puts the faults of `options` into the storage table, every count back at zero.
void installStorageFaults(const Options& options);

}  // namespace headless
