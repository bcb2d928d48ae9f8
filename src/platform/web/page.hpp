// What the web backend asks of the page around it (site/page.js): a frame onto the canvas, a
// wait that the browser ends, the save's files written back through the folder the user gave,
// and the page's own state (which screen shows, the tab's title, the end of a run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::web::page {

// A part of the screen: rows top .. bottom - 1, columns left .. right - 1.
struct Area {
  int top;
  int bottom;
  int left;
  int right;
};
// The part `area` of the frame `rgba`: 320 × 200 pixels of 4 bytes, red, green, blue, opaque, the
// rest as it was last presented.
void present(std::span<const std::uint8_t> rgba, Area area);
// Gives the browser the thread back until an event comes or `ms` pass (never, for infinity).
void wait(double ms);
// True when the folder was opened with write permission, so that a write goes back into it.
bool writesInPlace();
// True once another tab has taken the save over: this tab's SAVE then neither writes into the
// folder nor gives its files as the save's.
bool takenOver();
// The file operations on the user's folder, by the names the files have there. Each returns ""
// when it worked, else why not.
// Writes `bytes` over the start of the file, keeping what lies past them.
std::string writeInPlace(std::string_view diskName, std::span<const std::uint8_t> bytes);
std::string truncateInPlace(std::string_view diskName, std::size_t length);
// Makes a new, empty file; one already there is not touched, and the call fails.
std::string createInPlace(std::string_view diskName);
// Removes the file; one that is not there is no failure.
std::string removeInPlace(std::string_view diskName);
// The files were written in memory only (no folder to write into): the page offers them.
void offerDownload();
void showGraphics(bool shown);
void setTitle(std::string_view title);
// The changes not yet saved, one a line, for the panel beside the picture; and that panel
// brought into view.
void setChanges(std::string_view lines);
void showChanges();
// Whether undo and redo have anything to do, for the page's Undo and Redo buttons.
void setEdits(bool undo, bool redo);
// The run is over, with the program's exit status.
void ended(int status);
// Waits for the user to choose a save, which the page then lays out as a folder of the
// in-memory file system; returns that folder's path, its name as the user knows it, and the
// backup the user asked to restore into it, if any.
struct Chosen {
  std::string path;
  std::string name;
  std::string restore;  // the backup to write back into the folder, rather than to edit it
};
Chosen nextSave();

}  // namespace platform::web::page
