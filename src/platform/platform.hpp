// The services of the old machine that the editor calls on: the video window and its colour
// table, the two display modes, the three start-up probes, the mouse driver, the timer tick,
// the keyboard buffer, the console and the way out; and of the desktop it now runs on, the
// window's title. Files are the storage seam's, beside this header.
//
// Three backends define these functions and one is chosen when linking: sdl/ for the real window,
// headless/ for the replay runner and the tests, web/ for the browser. Nothing outside this folder
// knows which one runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// --- video -------------------------------------------------------------------------------------

// The video window: 65,536 bytes, one palette index per byte. The screen shows the first 64,000
// (320 per row, 200 rows); the rest is memory that no one sees, which is where the last run of
// a picture and a shape drawn past the bottom row end up.
constexpr std::size_t kVideoBytes = 65536;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
std::span<std::uint8_t, kVideoBytes> videoMemory();

enum class VideoMode : std::uint8_t { Text, Graphics };
// Mode 13h (graphics) clears the video window; mode 3 (text) ends the graphics screen.
void setVideoMode(VideoMode mode);
// The colour table: 768 components of 0-63, red, green and blue of colour 0 first.
void uploadDac(std::span<const std::uint8_t, 768> components);

// --- start-up probes ---------------------------------------------------------------------------

bool vgaPresent();     // a display on which the window can be made
bool colourMonitor();  // always true on a colour display; the headless --mono says no

// --- the mouse driver --------------------------------------------------------------------------
// The driver's semantics are those of the old one and the rest of the program relies on them:
// reset leaves the cursor hidden once; each hide adds one to the hide count, each show takes one
// away unless the cursor is already visible, and the cursor is visible only at zero. x runs
// 0-639 (even values), y 0-199. Each down-to-up change of a button adds one to that button's
// release count; asking returns the count and sets it to zero.

constexpr std::uint16_t kLeftButton = 1;   // bit 0 of the button state
constexpr std::uint16_t kRightButton = 2;  // bit 1

bool mouseReset();  // true when a pointing device answers
void mouseShowCursor();
void mouseHideCursor();
struct MouseState {
  std::uint16_t x;        // 0-639
  std::uint16_t y;        // 0-199
  std::uint16_t buttons;  // kLeftButton | kRightButton while held
};
MouseState mousePosition();
// button 0 is the left, 1 the right. Asking clears the count.
std::uint16_t mouseReleaseCount(int button);
// Clears the count as it stands after the last look at the mouse, looking for no new events: a
// release that came since, the end of a press just seen, stays counted.
void mouseForgetReleases(int button);
// 16 words of screen mask then 16 of cursor mask, one word per row, high bit leftmost.
void mouseSetGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks);
// The steps the wheel turned since the last ask, as the drivers with a wheel count them: towards
// the user up, away from the user down. Asking clears the count.
std::int16_t mouseWheelCount();
// Mickeys per 8 pixels. Accepted and kept; it has no effect on an absolute pointer.
void mouseSetRatio(int horizontal, int vertical);

// --- the timer ---------------------------------------------------------------------------------

// The low word of the count of ticks of 65,536 / 1,193,182 s (about 54.9 ms). Only differences
// of two readings mean anything.
std::uint16_t biosTicks();

// --- the calendar clock ------------------------------------------------------------------------

// The date and time as the system has it, in microseconds since 1970-01-01 00:00 UTC. Set by
// the user, it can stand anywhere and go back at any time: it names things, it orders nothing.
std::int64_t calendarClock();

// --- the keyboard ------------------------------------------------------------------------------
// A buffer of at most 15 keystrokes; a key typed into a full buffer is dropped, and keys wait
// there until a screen reads them. A keystroke is a word as the keyboard BIOS gave it: the
// character code in the low byte, and in the high byte the scan code of a key that types no
// character (the arrows, Home, End, Page Up, Page Down, Insert, Delete), 0 for every other key.

constexpr std::uint16_t kHomeKey = 0x4700, kPageUpKey = 0x4900, kEndKey = 0x4F00, kPageDownKey = 0x5100;

bool keyWaiting();
std::uint16_t keyTake();  // the next keystroke, waiting for one if need be
// Takes the first waiting keystroke equal to `keystroke` out of the buffer, the others staying as
// they were; true when there was one. It waits for none, and looks for no new keys.
bool keyTakeOut(std::uint16_t keystroke);
// The same for the first waiting keystroke that is one of `keystrokes` (none of them 0): which it
// was, or 0 when none waits.
std::uint16_t keyTakeOutFirstOf(std::span<const std::uint16_t> keystrokes);
// Ctrl+Z, the undo key, as the keyboard gives it, and the redo key that Ctrl+Y gives; Ctrl+Shift+Z,
// which is a redo too, comes in as Ctrl+Y does.
constexpr std::uint16_t kUndoKey = 0x1A, kRedoKey = 0x19;
// F2, the key that asks for the changes not yet saved, by its scan code.
constexpr std::uint16_t kChangesKey = 0x3C00;

// --- the window's title -----------------------------------------------------------------------

// The save being edited, for the window's title: its folder as the user named it.
void setDocumentName(std::string_view name);
const std::string& documentName();  // "" until one is set
// A few words after the name in the title about what the load found ("" for nothing to say).
void setDocumentNote(std::string_view note);
const std::string& documentNote();
// The backend asks this whenever it presents or a close is requested: true while there are
// changes since the last successful SAVE. The title's mark and the leave warning follow it.
void setUnsavedQuery(std::function<bool()> unsaved);
// The backend asks this for the changes since the last successful SAVE, in words, one line each:
// the page shows them in a panel beside the picture, kept current; the runner prints them.
void setChangesQuery(std::function<std::vector<std::string>()> changes);
// The backend asks this for what undo and redo would do now: whether there is a change to take
// back, and one undone to make again. The page's Undo and Redo buttons follow it.
struct Edits {
  bool undo = false, redo = false;
  bool operator==(const Edits&) const = default;
};
void setEditsQuery(std::function<Edits()> edits);
// The key that asks for those changes was pressed: the window shows them in a box of its own,
// beside the picture, until the user closes it; the runner prints them; the page, which shows
// them all the time, brings its panel into view.
void showChanges();

// --- the window's close button -----------------------------------------------------------------

// True once for each press of the window's close button (or SIGTERM); asking clears it.
bool takeCloseRequest();

// --- console and the way out -------------------------------------------------------------------

void consoleLine(std::string_view text);  // one line on stdout
void errorLine(std::string_view text);    // one line on stderr, after "quartermaster: "
// A command's results, all of `text` on stdout: "" when it all went out, else the system's
// reason (a full disk, a pipe whose reader has gone).
std::string consoleText(std::string_view text);
// The whole of a file the user named on the command line (links followed, as any tool follows
// them), or of the standard input for "-": "" in `error` when it was read, else why not.
struct UserFile {
  std::string bytes;
  std::string error;
};
UserFile readUserFile(const std::string& path, std::size_t limit);
// A line the user must see, written to stdout or stderr already: where no terminal shows those,
// the backend shows it as well, the window in a message box over it (with the other lines of the
// same moment). The page shows both streams on itself, so there this does nothing more.
void showUser(std::string_view text);
[[noreturn]] void terminate(int exitCode);

}  // namespace platform
