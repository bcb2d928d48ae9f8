// The save chooser: the recent saves on the left, and the demo save's card after them, a folder
// browser on the right. A click on a save loads it as a start in its folder would; a refused save
// says why in the message box until the next click, and the chooser stays. A folder with some of a
// save's files that a start would not load is marked so, and the box says why while the pointer
// is on it. The box lists the backups of the save under the pointer, a few at a time with the
// first one always among them, and keeps them while the pointer is on its way to them, as a menu
// keeps its submenu; a click on one restores it (keeping the save as it is as a backup first) and
// opens the save. Nothing but a restore writes into a save's folder, and the demo card writes only
// into the state folder.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/code_page.hpp"
#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "input/input.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/platform.hpp"
#include "platform/storage.hpp"
#include "savedata/backup_summary.hpp"
#include "savedata/backups.hpp"
#include "savedata/save_set.hpp"
#include "shell/backup_save.hpp"
#include "shell/chooser_box.hpp"
#include "shell/demo_folder.hpp"
#include "shell/recent_saves.hpp"
#include "shell/save_folders.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

using display::at;
using display::PictureId;
using input::Rect;

// --- layout ------------------------------------------------------------------------------------

constexpr int kRecentTextX = 20, kRecentY = 22, kRecentStep = 17;
constexpr std::size_t kRecentCells = 27;        // 162 of the card's 168 pixels
constexpr std::size_t kRecentNameCells = 16;    // then a space and the date's ten
constexpr int kFolderTextX = 196, kFolderY = 46, kFolderStep = 17;
constexpr std::size_t kFolderCells = 20;
constexpr std::size_t kFolderRows = 6;
// A save's card in the browser ends its first line with when the save was last written.
constexpr std::size_t kWrittenCells = 11;  // "12-20 17:20"
constexpr display::ScreenOffset kPathText = at(196, 22);
constexpr display::ScreenOffset kParentFace = at(192, 32);
constexpr display::ScreenOffset kParentLabel = at(206, 34);
constexpr std::string_view kParentText = "  PARENT FOLDER  ";
constexpr display::ScreenOffset kPageUp = at(195, 150), kPageDown = at(307, 150);
constexpr display::ScreenOffset kPageText = at(220, 149);
// The box's first line (two for a long one) is the whole name of the save whose backups it
// lists; each line after it is a backup: when it was made, in local time to the second, and its
// mark (backupMark). When there are more than fit, the first backup, kept for good, stays on the
// last line and the others are paged through on the lines above it, the box's own arrows at
// their right end.
constexpr std::size_t kHeadingLines = 2;
constexpr std::uint8_t kUpGlyph = 30, kDownGlyph = 31;  // the font's triangles
constexpr std::uint8_t kSaveMark = 4;  // the font's diamond before a folder's save name
constexpr std::string_view kCannotOpenText = "! CANNOT BE OPENED";
// After the pointer has left the save and its box, the box keeps the save this long, for the way
// from one to the other.
constexpr std::uint16_t kLeavingTicks = 9;
// While the pointer is on its way to the box, over other saves, the box keeps its save; a save
// takes the box once the pointer has rested on it for more than this many ticks (about 200 ms),
// or at once when the pointer's way leads off the box. The way is judged over moves of at least
// kAimStep pixels, so that a hand's tremor is no way of its own, towards the box grown by
// kAimMargin on each side.
constexpr std::uint16_t kRestTicks = 3;
constexpr int kAimStep = 3, kAimMargin = 4;
// The title's note on the main screen after a restore, before the backup's time.
constexpr std::string_view kRestoredNote = "restored the backup of ";

constexpr display::ScreenOffset recentLine(std::size_t k, int line) {
  return at(kRecentTextX, kRecentY + kRecentStep * static_cast<int>(k) + 8 * line);
}
constexpr display::ScreenOffset folderLine(std::size_t k, int line) {
  return at(kFolderTextX, kFolderY + kFolderStep * static_cast<int>(k) + 8 * line);
}

// What a left press hits, in this order: the ten recent cards, the six folder cards, the way
// up, the two page arrows and the lines of the message box.
constexpr int kFirstFolder = kRecentSaves, kParent = kFirstFolder + kFolderRows, kPreviousPage = kParent + 1,
              kNextPage = kParent + 2, kFirstBoxLine = kParent + 3;
constexpr int kPressCount = kFirstBoxLine + static_cast<int>(chooserBox::kLines);
constexpr std::array<Rect, kPressCount> kPressRects = [] {
  std::array<Rect, kPressCount> rects{};
  // Each card is 16 rows high.
  const auto card = [](int left, int right, int top) {
    return Rect{static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(right),
                static_cast<std::uint16_t>(top + 15)};
  };
  for (int k = 0; k < kFirstFolder; ++k) rects[k] = card(18, 185, kRecentY + kRecentStep * k);
  for (int k = 0; k < static_cast<int>(kFolderRows); ++k)
    rects[kFirstFolder + k] = card(195, 316, kFolderY + kFolderStep * k);
  rects[kParent] = {192, 32, 319, 43};
  rects[kPreviousPage] = {195, 150, 204, 156};
  rects[kNextPage] = {307, 150, 316, 156};
  for (int k = 0; k < static_cast<int>(chooserBox::kLines); ++k) rects[kFirstBoxLine + k] = chooserBox::lineRect(k);
  return rects;
}();

constexpr std::uint8_t kFaceNormal = 0, kFacePressed = 1;
constexpr std::uint16_t kEscape = 0x1B;

// --- what the chooser shows ----------------------------------------------------------------------

struct Entry {
  std::string folder;
  SaveSummary save;
};

std::string home;                      // the home folder, shown as "~"
std::vector<Entry> recent;             // the recent saves whose folders still hold a save
std::string browsing;                  // the folder the browser shows
Subfolders subfolders;                 // its subfolders
std::size_t page = 0;                  // which six of them are shown
std::vector<Entry> shownFolders;       // those six, with what each holds
Entry pointed;                         // the save the box speaks of; its folder "" for none
std::vector<savedata::Backup> backups;  // all of that save's backups, newest first
// Whether each of them holds the save's files as they are now: -1 until it is first shown, for
// that takes reading them all.
std::vector<signed char> backupIsNow;
std::size_t pagedFrom = 0;             // the first of the backups paged through that is shown
int asking = -1;                       // the backup a click asked to restore; the next click in
                                       // the box restores it
bool leaving = false;                  // the pointer is off that save and the box, since:
std::uint16_t leftAt = 0;

// The pointer's way: where it was when its way was last judged, whether that way led to the box,
// and where and since when it has stood still.
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
Point aimFrom, lastSeen;
bool towardsBox = true;
std::uint16_t stillSince = 0;

Point pointerNow() { return {input::mouseX, input::mouseY}; }

// The box speaks of no save.
void pointAtNothing() {
  pointed = {};
  asking = -1;
  backups.clear();
  backupIsNow.clear();
  pagedFrom = 0;
  chooserBox::show({});
}

std::size_t pageCount() { return std::max<std::size_t>(1, (subfolders.names.size() + kFolderRows - 1) / kFolderRows); }

void readPage() {
  shownFolders.clear();
  const std::size_t first = page * kFolderRows;
  for (std::size_t i = first; i < std::min(first + kFolderRows, subfolders.names.size()); ++i) {
    const std::string folder = joinPath(browsing, subfolders.names[i]);
    shownFolders.push_back({folder, summarizeFolder(folder)});
  }
}

void browse(const std::string& folder) {
  browsing = folder;
  subfolders = subfoldersOf(folder);
  page = 0;
  readPage();
  pointAtNothing();
  if (!subfolders.error.empty()) chooserBox::sayUntilClick("CANNOT READ THIS FOLDER:", subfolders.error);
}

// --- drawing -----------------------------------------------------------------------------------

std::string nameOf(const SaveSummary& save, std::size_t cells) {
  return save.name.empty() ? std::string("(NO NAME)") : display::fittedText(save.name, cells);
}

// When a save was last written, in the local time zone, to the minute: "12-20 17:20".
std::string writtenMoment(std::int64_t seconds) {
  const savedata::LocalTime written = savedata::localTimeOf(seconds * 1'000'000);
  return written.date.substr(5) + " " + written.time.substr(0, 5);
}

// The text on as many of the box's lines as it takes, up to `lines`: broken at spaces where that
// fits, else where each line ends, so that nothing of it is cut that the lines can hold.
std::vector<std::string> boxText(const std::string& glyphs, std::size_t lines) {
  std::vector<std::string> broken = chooserBox::wrapped(glyphs, chooserBox::kCells, lines);
  if (broken.empty() || !broken.back().ends_with(display::kCutMark) || glyphs.size() > lines * chooserBox::kCells)
    return broken;
  broken.clear();
  for (std::size_t at = 0; at < glyphs.size(); at += chooserBox::kCells)
    broken.push_back(glyphs.substr(at, chooserBox::kCells));
  return broken;
}

// The save's whole name, as long as the game allows it, on as many of the box's lines as it takes.
std::vector<std::string> wholeNameOf(const SaveSummary& save) {
  return boxText(save.name.empty() ? std::string("(NO NAME)") : display::codePageText(save.name), kHeadingLines);
}

// The demo save's card follows the recent saves, while there is room for it.
std::optional<std::size_t> demoCard() {
  const std::size_t slot = std::max<std::size_t>(recent.size(), 1);
  return slot < kRecentSaves ? std::optional(slot) : std::nullopt;
}

void drawRecent() {
  if (recent.empty()) {
    display::drawText("NO RECENT SAVES YET", recentLine(0, 0));
    display::drawText("SAVE FOLDER: 8 .DAT FILES", recentLine(0, 1));
  }
  if (const auto demo = demoCard()) {
    display::drawText("TRY THE DEMO SAVE", recentLine(*demo, 0));
    display::drawText("A FRESH, MADE-UP SAVE", recentLine(*demo, 1));
  }
  for (std::size_t k = 0; k < recent.size(); ++k) {
    std::string first = nameOf(recent[k].save, kRecentNameCells);
    first.resize(kRecentNameCells + 1, ' ');
    first += savedata::localTimeOf(recent[k].save.writtenAt * 1'000'000).date;
    display::drawText(first, recentLine(k, 0));
    display::drawText(shownFolder(recent[k].folder, home, kRecentCells), recentLine(k, 1));
  }
}

void drawBrowser() {
  display::drawText(shownFolder(browsing, home, kFolderCells), kPathText);
  display::drawText(kParentText, kParentLabel);
  for (std::size_t k = 0; k < shownFolders.size(); ++k) {
    const SaveSummary& save = shownFolders[k].save;
    const std::string& name = subfolders.names[page * kFolderRows + k];
    if (save.holdsSave) {
      // Which of a game's numbered saves it wrote last is plain by the time each one's newest
      // file was written.
      const std::size_t nameCells = kFolderCells - kWrittenCells - 1;
      std::string first = display::fittedText(name, nameCells);
      first.resize(nameCells + 1, ' ');
      display::drawText(first + writtenMoment(save.writtenAt), folderLine(k, 0));
    } else {
      display::drawText(display::fittedText(name, kFolderCells), folderLine(k, 0));
    }
    if (!save.problem.empty()) display::drawText(kCannotOpenText, folderLine(k, 1));
    if (!save.holdsSave) continue;
    display::drawGlyph(kSaveMark, folderLine(k, 1));
    display::drawText(nameOf(save, kFolderCells - 2), folderLine(k, 1) + 12);
  }
  if (subfolders.names.empty()) {
    display::drawText("NO SUBFOLDERS", kPageText);
  } else {
    display::drawText(pageCounter(page + 1, pageCount()), kPageText);
  }
}

// When the backup was made, in the local time zone, to the second: "12-23 17:20:05".
std::string backupMoment(const savedata::Backup& backup) {
  const savedata::LocalTime made = savedata::localTimeOf(backup.made.made);
  return made.date.substr(5) + " " + made.time;
}

// Whether the backup holds the save's files as they are now, read the first time it is asked.
bool isNow(std::size_t i) {
  if (backupIsNow[i] < 0) {
    const platform::storage::Result<savedata::SaveFolder> folder = savedata::openSaveFolder(pointed.folder);
    backupIsNow[i] = folder.ok() && savedata::matchesDisk(backups[i], folder.value) ? 1 : 0;
  }
  return backupIsNow[i] == 1;
}

// What marks a backup beside its time: one whose files changed since they were copied, which is
// never restored; the first one, kept for good; the one that is the save as it is now. A line has
// room for one mark only: the first backup keeps its own when it is the save as it is now too,
// since nothing else on the box says it stays for good, while a click on it says "SAME AS NOW".
std::string_view backupMark(std::size_t i) {
  if (backups[i].state == savedata::BackupState::Damaged) return " BAD";
  if (backups[i].keptForGood) return " FIRST";
  return isNow(i) ? " NOW" : "";
}

// How the box lays out the backups of the save it speaks of: the heading's lines, then a line
// each for the backups `listed` (indices into `backups`): all of them when they fit, else the
// page shown of those paged through, then the first backup.
struct BackupLayout {
  std::vector<std::string> heading;
  std::vector<std::size_t> listed;  // kNoBackup for a line left empty on the last page
  std::size_t pageLines = 0;         // how many lines a page has, 0 when all fit
  std::size_t pagedCount = 0;        // how many are paged through
};
constexpr std::size_t kNoBackup = std::numeric_limits<std::size_t>::max();

BackupLayout backupLayout() {
  BackupLayout layout;
  layout.heading = wholeNameOf(pointed.save);
  const std::size_t lines = chooserBox::kLines - layout.heading.size();
  if (backups.size() <= lines) {
    for (std::size_t i = 0; i < backups.size(); ++i) layout.listed.push_back(i);
    return layout;
  }
  std::vector<std::size_t> paged;
  std::size_t first = kNoBackup;
  for (std::size_t i = 0; i < backups.size(); ++i) {
    if (backups[i].keptForGood)
      first = i;
    else
      paged.push_back(i);
  }
  layout.pageLines = first == kNoBackup ? lines : lines - 1;
  layout.pagedCount = paged.size();
  for (std::size_t i = pagedFrom; i < pagedFrom + layout.pageLines; ++i)
    layout.listed.push_back(i < paged.size() ? paged[i] : kNoBackup);
  if (first != kNoBackup) layout.listed.push_back(first);
  return layout;
}

// Where the box's arrows are, and where a click pages it: the up arrow at the right end of the
// first paged line, the down arrow at the right end of the last; side by side when the page is
// one line.
struct BoxArrows {
  input::Rect up, down;
};
BoxArrows boxArrows(const BackupLayout& layout) {
  constexpr std::size_t kLast = chooserBox::kCells - 1;
  const std::size_t top = layout.heading.size(), bottom = top + layout.pageLines - 1;
  // The line's cells `from` to `to`; the last one takes in the box's edge.
  const auto cells = [](std::size_t line, std::size_t from, std::size_t to) {
    const input::Rect whole = chooserBox::lineRect(line);
    const auto left = static_cast<std::uint16_t>(chooserBox::kTextX + 6 * from);
    const auto right = to == kLast ? whole.right : static_cast<std::uint16_t>(chooserBox::kTextX + 6 * to + 5);
    return input::Rect{left, whole.top, right, whole.bottom};
  };
  if (top == bottom) return {cells(top, kLast - 1, kLast - 1), cells(top, kLast, kLast)};
  return {cells(top, kLast - 1, kLast), cells(bottom, kLast - 1, kLast)};
}

// What the box says of the save in `entry`: its backups, or why it cannot be opened.
std::vector<std::string> boxLinesFor(const Entry& entry) {
  if (!entry.save.holdsSave) return chooserBox::wrapped("CANNOT BE OPENED: " + entry.save.problem, chooserBox::kCells, chooserBox::kLines);
  if (backups.empty()) {
    std::vector<std::string> lines{"NO BACKUPS OF"};
    for (std::string& line : wholeNameOf(entry.save)) lines.push_back(std::move(line));
    return lines;
  }
  const BackupLayout layout = backupLayout();
  std::vector<std::string> lines = layout.heading;
  for (const std::size_t i : layout.listed)
    lines.push_back(i == kNoBackup ? std::string() : backupMoment(backups[i]) + std::string(backupMark(i)));
  if (layout.pageLines > 0) {
    const std::size_t top = layout.heading.size(), bottom = top + layout.pageLines - 1;
    lines[top].resize(chooserBox::kCells, ' ');
    lines[bottom].resize(chooserBox::kCells, ' ');
    lines[top][top == bottom ? chooserBox::kCells - 2 : chooserBox::kCells - 1] = static_cast<char>(kUpGlyph);
    lines[bottom][chooserBox::kCells - 1] = static_cast<char>(kDownGlyph);
  }
  return lines;
}

// What putting the backup back would change in the save as it is now, in a few words ("BASE 2,
// FUNDING"); "" when either cannot be read.
std::string whatItChanges(const savedata::Backup& backup) {
  static savedata::SaveSet now;
  const platform::storage::Result<savedata::SaveFolder> folder = savedata::openSaveFolder(pointed.folder);
  if (!folder.ok() || savedata::readSaveFiles(folder.value, now)) return {};
  std::string words = savedata::backupSummary(backup, folder.value.path, now);
  for (char& c : words)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return words;
}

// A click on a backup asks first: the backup's time, what it would change (the save's name where
// that cannot be told), and what the next click does.
std::vector<std::string> askLines(const savedata::Backup& backup) {
  const std::string changes = whatItChanges(backup);
  std::vector<std::string> lines{"TO " + backupMoment(backup)};
  if (changes.empty()) lines.insert(lines.begin(), nameOf(pointed.save, chooserBox::kCells));
  else lines.push_back(chooserBox::wrapped(changes, chooserBox::kCells, 1).front());
  for (std::string& line : chooserBox::wrapped("CLICK AGAIN TO RESTORE", chooserBox::kCells, 2)) lines.push_back(line);
  return lines;
}

// The box speaks of the save in `entry`: its backups, the newest first, each marked when it is
// the save as it is now, or why it cannot be opened.
void pointAt(const Entry& entry) {
  pointed = entry;
  asking = -1;
  pagedFrom = 0;
  backups.clear();
  if (entry.save.holdsSave) backups = savedata::listBackups(platform::storage::absolutePath(entry.folder));
  backupIsNow.assign(backups.size(), -1);
  chooserBox::show(boxLinesFor(entry));
  aimFrom = pointerNow();
  towardsBox = true;
}

void redrawBox() {
  input::mouseHide();
  chooserBox::draw();
  input::mouseShow();
}

void paintChooser() {
  display::showPicture(PictureId::ChooserPicture);
  input::mouseHide();
  drawRecent();
  drawBrowser();
  chooserBox::draw();
  input::mouseShow();
}

// --- the chooser's operations --------------------------------------------------------------------

// A save is loaded exactly as a start in its folder loads it: the eight files are read by their
// names there. With a backup to restore, that is written over it first, as --restore writes it.
bool openSave(savedata::Session& session, const std::string& folder, const savedata::Backup* restoring = nullptr) {
  std::string failure;
  std::string heading = "SAVE REFUSED:";
  std::string said;  // what the box says, where it has no room for the whole line
  platform::storage::Result<savedata::SaveFolder> opened = savedata::openSaveFolder(folder);
  if (!opened.ok()) failure = opened.error.line();
  if (opened.ok()) {
    const savedata::LoadResult loaded = savedata::loadSaveSet(session, std::move(opened.value));
    // The backup is called by its time as the box showed it: its folder's name is the program's.
    const std::optional<RestoreFailure> restore =
        loaded.ok() && restoring != nullptr ? restoreKeepingBackup(session, *restoring, backupMoment(*restoring))
                                            : std::nullopt;
    if (loaded.ok() && !restore) {
      platform::setDocumentName(folder);
      saveOpened(session, loaded);
      if (restoring != nullptr) platform::setDocumentNote(std::string(kRestoredNote) + backupMoment(*restoring));
      return true;
    }
    if (restore) {
      heading = "RESTORE OF " + backupMoment(*restoring) + " FAILED:";
      failure = restore->line;
      said = restore->cause;
      // The save stays as it was, and is not open: another Quartermaster, or --restore, may take it.
      session = savedata::Session{};
    }
    if (!loaded.ok()) failure = loaded.failure.line();
  }
  platform::errorLine(failure);
  input::setCloseHandler(exitToSystem);
  chooserBox::sayUntilClick(heading, said.empty() ? failure : said);
  pointAtNothing();
  return false;
}

// A fresh demo save, opened as a click on a save opens one; when none can be made, the box says
// why until the next click.
bool openDemo(savedata::Session& session) {
  const platform::storage::Result<std::string> folder = freshDemoFolder();
  if (folder.ok()) return openSave(session, folder.value);
  const std::string failure = folder.error.line();
  platform::errorLine("cannot make a demo save: " + failure);
  chooserBox::sayUntilClick("NO DEMO SAVE:", failure);
  pointAtNothing();
  return false;
}

// The card under the pointer that holds a save, or some of one; none elsewhere.
const Entry* saveUnderPointer() {
  const int over = input::firstHit(kPressRects);
  if (over >= 0 && over < kFirstFolder && static_cast<std::size_t>(over) < recent.size())
    return &recent[static_cast<std::size_t>(over)];
  if (over >= kFirstFolder && static_cast<std::size_t>(over - kFirstFolder) < shownFolders.size()) {
    const Entry& row = shownFolders[static_cast<std::size_t>(over - kFirstFolder)];
    if (row.save.holdsSave || !row.save.problem.empty()) return &row;
  }
  return nullptr;
}

// Whether the way from `from` through `to`, carried on, comes to the box (grown by kAimMargin)
// at `to` or beyond it.
bool leadsToBox(Point from, Point to) {
  const input::Rect box = chooserBox::kWholeBox;
  const std::array<std::array<double, 4>, 2> axes{{
      {double(from.x), double(to.x - from.x), double(box.left - kAimMargin), double(box.right + kAimMargin)},
      {double(from.y), double(to.y - from.y), double(box.top - kAimMargin), double(box.bottom + kAimMargin)},
  }};
  double nearest = 1, farthest = std::numeric_limits<double>::infinity();
  for (const auto& [start, step, low, high] : axes) {
    if (step == 0) {
      if (start < low || start > high) return false;
      continue;
    }
    const double a = (low - start) / step, b = (high - start) / step;
    nearest = std::max(nearest, std::min(a, b));
    farthest = std::min(farthest, std::max(a, b));
  }
  return nearest <= farthest;
}

// The box follows the pointer onto a save, and keeps what it says of it while the pointer is on
// the box or on its way there, over other saves and controls too, as a menu keeps a submenu open:
// another save takes the box once the pointer rests on it, or at once when the pointer's way
// leads off the box. Off the save and the box and not on its way, the box empties once the
// pointer has been off both for a moment, or at once when it is on another control. What a click
// found stays until the next click.
void followPointer() {
  if (chooserBox::sayingUntilClick()) return;
  const Point here = pointerNow();
  if (here != lastSeen) {
    lastSeen = here;
    stillSince = input::readTicks();
  }
  const Entry* entry = saveUnderPointer();
  if (pointed.folder.empty() || (entry != nullptr && entry->folder == pointed.folder) ||
      input::pointerIn(chooserBox::kWholeBox)) {
    leaving = false;
    if (entry != nullptr && entry->folder != pointed.folder) {
      pointAt(*entry);
      redrawBox();
    }
    aimFrom = here;
    towardsBox = true;
    return;
  }
  if (std::max(std::abs(here.x - aimFrom.x), std::abs(here.y - aimFrom.y)) >= kAimStep) {
    towardsBox = leadsToBox(aimFrom, here);
    aimFrom = here;
  }
  if (towardsBox && !input::ticksElapsed(stillSince, kRestTicks)) {
    leaving = false;
    return;
  }
  if (entry != nullptr) {
    leaving = false;
    pointAt(*entry);
    redrawBox();
    return;
  }
  const int over = input::firstHit(kPressRects);
  const bool onAnotherControl = (over >= kFirstFolder && static_cast<std::size_t>(over - kFirstFolder) < shownFolders.size()) ||
                                over == kParent || over == kPreviousPage || over == kNextPage;
  if (!leaving && !onAnotherControl) {
    leaving = true;
    leftAt = input::readTicks();
    return;
  }
  if (!onAnotherControl && !input::ticksElapsed(leftAt, kLeavingTicks)) return;
  leaving = false;
  pointAtNothing();
  redrawBox();
}

// The box's backups paged on (or back, for a negative count) by whole pages, stopping at the
// first and the last; nothing when they all fit.
void turnBackupPages(long count) {
  const BackupLayout layout = backupLayout();
  if (layout.pageLines == 0 || asking >= 0) return;
  const long pages = static_cast<long>((layout.pagedCount + layout.pageLines - 1) / layout.pageLines);
  const long to = std::clamp(static_cast<long>(pagedFrom / layout.pageLines) + count, 0L, pages - 1);
  if (static_cast<std::size_t>(to) * layout.pageLines == pagedFrom) return;
  pagedFrom = static_cast<std::size_t>(to) * layout.pageLines;
  chooserBox::show(boxLinesFor(pointed));
  redrawBox();
}

// A click on the box's line `line` while it lists backups: its arrows page, a backup asks whether
// to restore it, and a damaged one says why it never is.
void clickInBox(std::size_t line) {
  const BackupLayout layout = backupLayout();
  if (layout.pageLines > 0) {
    const BoxArrows arrows = boxArrows(layout);
    if (input::pointerIn(arrows.up)) return turnBackupPages(-1);
    if (input::pointerIn(arrows.down)) return turnBackupPages(1);
  }
  if (line < layout.heading.size() || line - layout.heading.size() >= layout.listed.size()) return;
  const std::size_t chosen = layout.listed[line - layout.heading.size()];
  if (chosen == kNoBackup) return;
  if (backups[chosen].state == savedata::BackupState::Damaged) {
    chooserBox::sayUntilClick("DAMAGED, NEVER RESTORED:", backups[chosen].damage);
  } else {
    asking = static_cast<int>(chosen);
    chooserBox::show(askLines(backups[chosen]));
  }
  redrawBox();
}

// The box lists the backups of a save, paged.
bool boxPages() { return !pointed.folder.empty() && !chooserBox::sayingUntilClick() && backupLayout().pageLines > 0; }

// The way up and the page arrows show their pressed face until the release.
void pressFace(void (*draw)(bool pressed)) {
  input::mouseHide();
  draw(true);
  input::mouseShow();
  input::waitLeftRelease();
  input::mouseHide();
  draw(false);
  input::mouseShow();
}

void drawParent(bool pressed) {
  display::drawMenuHighlight(pressed ? kFacePressed : kFaceNormal, kParentFace);
  display::drawText(kParentText, kParentLabel);
}
void drawPreviousPage(bool pressed) {
  display::drawArrow(pressed ? display::ArrowState::UpPressed : display::ArrowState::Up, kPageUp);
}
void drawNextPage(bool pressed) {
  display::drawArrow(pressed ? display::ArrowState::DownPressed : display::ArrowState::Down, kPageDown);
}

void turnPage(std::size_t to) {
  if (to == page || to >= pageCount()) return;
  page = to;
  readPage();
  pointAtNothing();
  paintChooser();
}

// Pages forward (or back, for a negative count), stopping at the first and the last.
void turnPages(long count) {
  const long last = static_cast<long>(pageCount()) - 1;
  turnPage(static_cast<std::size_t>(std::clamp(static_cast<long>(page) + count, 0L, last)));
}

// The keys of the chooser: Escape and Ctrl+Q end the program, Page Up and Page Down turn a page,
// Home and End go to the first and the last. Other keys do nothing.
void takeKeys() {
  while (input::keyAvailable()) {
    const std::uint16_t key = input::readKeystroke();
    if (key == kEscape || key == input::kCloseKey) exitToSystem();
    if (key == platform::kPageUpKey) turnPages(-1);
    if (key == platform::kPageDownKey) turnPages(1);
    if (key == platform::kHomeKey) turnPage(0);
    if (key == platform::kEndKey) turnPage(pageCount() - 1);
  }
}

// The browser starts at a folder named that holds no save (the game's folder of numbered saves,
// say), or beside one that holds some of a save; else where the last save opened lies, else at
// home.
std::string firstFolder(const std::string& named) {
  if (const std::string folder = named.empty() ? std::string() : platform::storage::absolutePath(named);
      !folder.empty() && isFolder(folder))
    return holdsAnySaveFile(folder) ? parentOf(folder) : folder;
  for (const Entry& entry : recent)
    if (const std::string parent = parentOf(entry.folder); isFolder(parent)) return parent;
  return home;
}

}  // namespace

bool openChooser(savedata::Session& session, const std::string& named) {
  input::setCloseHandler(exitToSystem);
  home = platform::homeFolder();
  if (home.empty()) home = "/";
  chooserBox::forget();
  pointAtNothing();
  // Keys typed on another screen, where they did nothing, do nothing here either: an Escape
  // pressed on the main screen must not end the program when EXIT comes back.
  while (input::keyAvailable()) input::readKeystroke();
  recent.clear();
  for (const std::string& folder : loadRecent())
    if (SaveSummary save = summarizeFolder(folder); save.holdsSave) recent.push_back({folder, std::move(save)});
  browse(firstFolder(named));
  if (!named.empty() && openSave(session, named)) return true;
  // A folder with none of a save's files is not a save that was refused but the folder of saves
  // (the game's, that holds its numbered saves): the box says so over its listing.
  if (!named.empty() && isFolder(named) && !holdsAnySaveFile(named))
    chooserBox::sayUntilClick("NO SAVE IN THIS FOLDER:", "it holds none of the eight .DAT files of a save");
  paintChooser();
  return false;
}

void runChooser(savedata::Session& session) {
  for (;;) {
    takeKeys();
    // Each step of the wheel towards the user is a page on: of the backups over a box that pages
    // them, else of the folders.
    if (const int steps = input::readWheel(); steps != 0) {
      if (input::pointerIn(chooserBox::kWholeBox) && boxPages())
        turnBackupPages(steps);
      else
        turnPages(steps);
    }
    if (!(input::readMouse() & input::kLeftDown)) {
      followPointer();
      continue;
    }
    const int hit = input::firstHit(kPressRects);
    // What the last click found stands until this one, which does what it does besides.
    const bool said = chooserBox::sayingUntilClick();
    if (said) {
      chooserBox::forget();
      if (!pointed.folder.empty()) chooserBox::show(boxLinesFor(pointed));
      redrawBox();
    }
    // A question not answered in the box is taken back: the list comes back before the click acts.
    if (asking >= 0 && !input::pointerIn(chooserBox::kWholeBox)) {
      asking = -1;
      chooserBox::show(boxLinesFor(pointed));
      redrawBox();
    }
    if (hit == kParent) {
      pressFace(drawParent);
      browse(parentOf(browsing));
      paintChooser();
      continue;
    }
    if (hit == kPreviousPage || hit == kNextPage) {
      pressFace(hit == kPreviousPage ? drawPreviousPage : drawNextPage);
      turnPage(hit == kPreviousPage ? (page == 0 ? page : page - 1) : page + 1);
      continue;
    }
    input::waitLeftRelease();
    // Asked, the next click in the box restores; a click anywhere else takes the question back.
    const int asked = std::exchange(asking, -1);
    if (asked >= 0 && input::pointerIn(chooserBox::kWholeBox)) {
      const savedata::Backup chosen = backups[static_cast<std::size_t>(asked)];
      if (openSave(session, pointed.folder, &chosen)) return;
      paintChooser();
    } else if (asked < 0 && hit >= kFirstBoxLine && !said && !pointed.folder.empty() && !backups.empty()) {
      clickInBox(static_cast<std::size_t>(hit - kFirstBoxLine));
    } else if (hit >= 0 && static_cast<std::size_t>(hit) == demoCard()) {
      if (openDemo(session)) return;
      paintChooser();
    } else if (hit >= 0 && hit < kFirstFolder && static_cast<std::size_t>(hit) < recent.size()) {
      if (openSave(session, recent[static_cast<std::size_t>(hit)].folder)) return;
      paintChooser();
    } else if (hit >= kFirstFolder && static_cast<std::size_t>(hit - kFirstFolder) < shownFolders.size()) {
      const Entry& row = shownFolders[static_cast<std::size_t>(hit - kFirstFolder)];
      // A folder with some of a save is a save that cannot be opened: the click says why.
      if (!row.save.holdsSave && row.save.problem.empty()) {
        browse(row.folder);
      } else if (openSave(session, row.folder)) {
        return;
      }
      paintChooser();
    }
  }
}

}  // namespace shell
