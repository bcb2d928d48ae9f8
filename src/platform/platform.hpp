// The services of the old machine that the editor calls on: the video window and its colour
// table, the two display modes, the three start-up probes, the mouse driver, the timer tick,
// the keyboard buffer, the save files, the console and the way out; and of the desktop it now
// runs on, the window's title.
//
// Three backends define these functions and one is chosen when linking: sdl/ for the real window,
// headless/ for the replay runner and the tests, web/ for the browser. Nothing outside this folder
// knows which one runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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
// 16 words of screen mask then 16 of cursor mask, one word per row, high bit leftmost.
void mouseSetGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks);
// Mickeys per 8 pixels. Accepted and kept; it has no effect on an absolute pointer.
void mouseSetRatio(int horizontal, int vertical);

// --- the timer ---------------------------------------------------------------------------------

// The low word of the count of ticks of 65,536 / 1,193,182 s (about 54.9 ms). Only differences
// of two readings mean anything.
std::uint16_t biosTicks();

// --- the keyboard ------------------------------------------------------------------------------
// A buffer of at most 15 keystrokes; a key typed into a full buffer is dropped, and keys wait
// there until a screen reads them.

bool keyWaiting();
std::uint8_t keyTake();  // the character code of the next key, waiting for one if need be

// --- the window's title -----------------------------------------------------------------------

// The save being edited, for the window's title: its folder as the user named it.
void setDocumentName(std::string_view name);
// A few words after the name in the title about what the load found ("" for nothing to say).
void setDocumentNote(std::string_view note);
// The backend asks this whenever it presents or a close is requested: true while there are
// changes since the last successful SAVE. The title's mark and the leave warning follow it.
void setUnsavedQuery(bool (*unsaved)());

// --- the window's close button -----------------------------------------------------------------

// True once for each press of the window's close button (or SIGTERM); asking clears it.
bool takeCloseRequest();

// --- the save files ----------------------------------------------------------------------------
// The save is the current folder. These are the only file services, kept few and plain so that
// every backend gives each one exactly this meaning; what a SAVE does with them (its journal,
// the order of its writes, its undo) is the save layer's, written once for every backend.
//
// Every call reports failure, and fileError() then says why, naming the file, for a line on
// stderr. Handles of the save files and of the journal take the same read, write, sync and close.

// Opens an existing save file for reading and writing: a handle, or -1. Only the names in
// `allowed` are opened, so no path leads out of the folder. A name is matched exactly first,
// else to the one name in the folder that equals it ignoring case. Nothing is created or
// truncated. A symbolic link is refused ("NAME: is a symbolic link"), and so is anything but a
// regular file ("NAME: not a regular file"), before a byte is read or written; the open never waits on
// the file, so a FIFO or a device in a file's place can neither stall the program nor act.
int openExisting(std::string_view name, std::span<const std::string_view> allowed);
// Reads up to into.size() bytes from the start of the file. Returns the count read (less only
// where the file ends), or -1.
long readFile(int handle, std::span<std::uint8_t> into);
// Writes the bytes at the start of the file, which grows when it was shorter; bytes past them
// stay as they were. Returns the count written (less when the disk took no more), or -1.
long writeFile(int handle, std::span<const std::uint8_t> from);
// Cuts the file to `length` bytes. Used only to give a file that a failed SAVE lengthened its
// old length back.
bool truncateFile(int handle, std::size_t length);
// Returns once the file's bytes written so far are on the disk itself, where a power cut or a
// crash of the system keeps them.
bool syncFile(int handle);
bool closeFile(int handle);
const std::string& fileError();

// The journal of a SAVE: one file holding the old bytes of what the SAVE will write over, which
// exists only while a SAVE runs, or after one was cut off. It lies in the save folder, or, where
// the folder does not let it be made there, in the program's state folder under a name that
// belongs to this folder alone. A SAVE creates nothing but the journal.
constexpr int kNoJournal = -2;
// A new, empty journal for writing: a handle, or -1 (also when one exists already).
int createJournal();
// The journal left for this folder, in either place, for reading: a handle, kNoJournal when
// there is none, or -1 when it cannot be told.
int openJournal();
// Removes the journal last created or opened. False when it is still there.
bool removeJournal();
// Returns once the folder that holds the journal is on the disk as it is now, with the journal
// made or removed, where a power cut keeps it.
bool syncJournalFolder();

// The save's lock, so that no two editors work on one save: taken when a save is loaded, held
// for the whole run, never waited for, and heeded by no other program, the game least of all.
enum class LockResult : std::uint8_t {
  Taken,   // this run holds the save (or the folder's file system offers no locks)
  InUse,   // another Quartermaster holds it
  Failed,  // the folder cannot be read; fileError() says why
};
LockResult lockSave();
// Lets the save go: when the run ends, or before another save is loaded in the same process.
void unlockSave();

// --- console and the way out -------------------------------------------------------------------

void consoleLine(std::string_view text);  // one line on stdout
void errorLine(std::string_view text);    // one line on stderr, after "quartermaster: "
[[noreturn]] void terminate(int exitCode);

}  // namespace platform
