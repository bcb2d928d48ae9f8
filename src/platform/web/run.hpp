// One run of the program in the page: from the save the user chose to the program's end. The
// page can run it any number of times without a reload, each run as a fresh start.
#pragma once

#include <exception>

namespace platform::web {

// Thrown by platform::terminate: the run is over and the page takes over again.
struct Ended : std::exception {
  int exitCode;
  explicit Ended(int code) : exitCode(code) {}
  const char* what() const noexcept override { return "the program ended"; }
};

// The machine as a fresh page has it: clock from zero, no input waiting, nothing shown.
void startRun();
// Closes what the run left open, offers what it wrote, and tells the page it is over.
void endRun(int status);
bool unsavedChanges();

}  // namespace platform::web
