// The headless backend's own side: what the replay runner and the tests use to set it up, feed
// it input and look at what the program drew. The program itself sees only platform.hpp.
//
// Time is virtual. It starts at the beginning of a tick and moves only when the program calls a
// polling service (mouse, ticks, keyboard, close request), by one step per call, so every run of
// a script is identical and a long hold passes in a moment.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace headless {

constexpr std::uint64_t kStepsPerTick = 1000;  // polling calls per virtual tick

struct Options {
  bool noVga = false;    // the VGA probe fails
  bool noMouse = false;  // the mouse reset finds no driver
  bool mono = false;     // the colour probe finds a monochrome monitor
  std::uint16_t startTick = 0x1000;        // the tick count when the program starts
  std::vector<std::string> failOpen;       // every open of these save files fails
  std::vector<std::string> failWrite;      // every write to these fails, writing nothing
  // The storage operations (storage.hpp's table: each folder or file opened, each read, write,
  // truncation, sync, close, listing, look, folder made, rename, removal and lock) are counted
  // from 1 in the order the program makes them, apart for each area: those of the save (in the
  // save folder: its files, its journal there, its lock, the folder itself), those of the
  // backups, and the rest (the state folder's recent list and a journal kept there, the
  // chooser's looks at folders). Operation number `fail` of an area fails, and with failForever
  // every one after it in that area too; a failing write writes nothing, or with shortWrites the
  // first half of what it was given. At number `crash` the process is killed (SIGKILL) before
  // the operation does anything: no clean-up, no flushing, as a kill or a crash would leave it.
  struct Numbered {
    std::uint32_t save = 0, backups = 0, state = 0;  // 0: none
  };
  Numbered failOperation, crashOperation;
  bool failForever = false;
  std::uint32_t failCount = 1;  // without failForever: this many operations fail, from `fail` on
  bool shortWrites = false;
  // The calendar clock's reading at the start, in seconds since 1970; from there it goes on with
  // the virtual time. 0: the system's own clock.
  std::int64_t calendarStart = 0;
};
// Resets the whole backend (time, video, mouse, keys, files faults) to a fresh machine.
void configure(const Options& options);

// Thrown by platform::terminate so that the caller of the program gets the exit code back.
struct Terminated : std::exception {
  int exitCode;
  explicit Terminated(int code) : exitCode(code) {}
  const char* what() const noexcept override { return "program terminated"; }
};

// --- time --------------------------------------------------------------------------------------
std::uint64_t now();  // steps since the start
// Called with the time after every step of the clock, before the service answers: the runner
// applies the script lines that are due. It may throw to stop the program.
void setClockHook(std::function<void(std::uint64_t now)> hook);

// --- input -------------------------------------------------------------------------------------
void movePointer(int x, int y);  // screen pixel, 0-319 and 0-199
void setButton(int button, bool down);  // 0 left, 1 right; a release is counted by the driver
void typeKey(std::uint16_t keystroke);  // as platform.hpp gives it: a character, or a scan code << 8
void turnWheel(int turns);  // steps of the wheel; towards the user counts up
void pressClose();

// --- what the program did ------------------------------------------------------------------------
bool graphicsMode();
std::span<const std::uint8_t, 768> dac();
bool cursorVisible();
int hideCount();
// The title a window would show now ("Quartermaster — FOLDER", " *" while there are unsaved
// changes).
std::string windowTitle();
// The visible 320 × 200 frame as RGB, the cursor composited where the driver shows it.
std::vector<std::uint8_t> frameRgb();
// The lines the window would show the user in a message box (platform::showUser), oldest
// first; each is taken once.
std::vector<std::string> shownToUser();
// Writes frameRgb() as a PNG file. False (and nothing written) when the file cannot be made.
bool writeFramePng(const std::string& path);

}  // namespace headless
