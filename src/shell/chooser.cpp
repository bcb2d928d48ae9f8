// The save chooser: the recent saves on the left, and the demo save's card after them, a folder
// browser on the right. A click on a save loads it as a start in its folder would; a refused save
// says why in the message box until the next click, and the chooser stays. A folder with some of a
// save's files that a start would not load is marked so, and the box says why while the pointer
// is on it. The box lists the newest backups of the save under the pointer, and keeps them while
// the pointer is on its way to them; a click on one restores it (keeping the save as it is as a
// backup first) and opens the save. Nothing but a restore writes into a save's folder, and the
// demo card writes only into the state folder.
#include <algorithm>
#include <array>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "display/code_page.hpp"
#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "input/input.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/platform.hpp"
#include "platform/storage.hpp"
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
constexpr display::ScreenOffset kPathText = at(196, 22);
constexpr display::ScreenOffset kParentFace = at(192, 32);
constexpr display::ScreenOffset kParentLabel = at(206, 34);
constexpr std::string_view kParentText = "  PARENT FOLDER  ";
constexpr display::ScreenOffset kPageUp = at(195, 150), kPageDown = at(307, 150);
constexpr display::ScreenOffset kPageText = at(220, 149);
// The box's first line names the save whose backups it lists; each one after it is a backup: when
// it was made, in local time to the second, and its mark (backupMark).
constexpr std::size_t kBackupLines = chooserBox::kLines - 1;
constexpr std::size_t kHeadingNameCells = chooserBox::kCells - 11;  // after "BACKUPS OF "
constexpr std::uint8_t kSaveMark = 4;  // the font's diamond before a folder's save name
constexpr std::string_view kCannotOpenText = "! CANNOT BE OPENED";
// After the pointer has left the save and its box, the box keeps the save this long, for the way
// from one to the other.
constexpr std::uint16_t kLeavingTicks = 9;
// The title's note on the main screen after a restore, before the backup's time.
constexpr std::string_view kRestoredNote = "restored the backup of ";

constexpr display::ScreenOffset recentLine(std::size_t k, int line) {
  return at(kRecentTextX, kRecentY + kRecentStep * static_cast<int>(k) + 8 * line);
}
constexpr display::ScreenOffset folderLine(std::size_t k, int line) {
  return at(kFolderTextX, kFolderY + kFolderStep * static_cast<int>(k) + 8 * line);
}

// What a left press hits, in this order: the ten recent cards, the six folder cards, the way
// up, the two page arrows and the backups' lines of the message box.
constexpr int kFirstFolder = kRecentSaves, kParent = kFirstFolder + kFolderRows, kPreviousPage = kParent + 1,
              kNextPage = kParent + 2, kFirstBackup = kParent + 3;
constexpr int kPressCount = kFirstBackup + static_cast<int>(kBackupLines);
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
  for (int k = 0; k < static_cast<int>(kBackupLines); ++k) rects[kFirstBackup + k] = chooserBox::lineRect(k + 1);
  return rects;
}();

constexpr std::uint8_t kFaceNormal = 0, kFacePressed = 1;
constexpr std::uint16_t kEscape = 0x1B, kCtrlQ = 0x11;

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
std::vector<savedata::Backup> backups;  // the newest kBackupLines of that save, when it opens
std::vector<bool> backupIsNow;         // each of them holds the save's files as they are now
int asking = -1;                       // the backup a click asked to restore; the next click in
                                       // the box restores it
bool leaving = false;                  // the pointer is off that save and the box, since:
std::uint16_t leftAt = 0;

// The box speaks of no save.
void pointAtNothing() {
  pointed = {};
  asking = -1;
  backups.clear();
  backupIsNow.clear();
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
    display::drawText(display::fittedText(subfolders.names[page * kFolderRows + k], kFolderCells), folderLine(k, 0));
    const SaveSummary& save = shownFolders[k].save;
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

// What marks a backup beside its time: one whose files changed since they were copied, which is
// never restored; the one that is the save as it is now; the first one, kept for good.
std::string_view backupMark(std::size_t i) {
  if (backups[i].state == savedata::BackupState::Damaged) return " BAD";
  if (backupIsNow[i]) return " NOW";
  return backups[i].keptForGood ? " FIRST" : "";
}

// What the box says of the save in `entry`: its backups, or why it cannot be opened.
std::vector<std::string> boxLinesFor(const Entry& entry) {
  if (!entry.save.holdsSave) return chooserBox::wrapped("CANNOT BE OPENED: " + entry.save.problem, chooserBox::kCells, chooserBox::kLines);
  if (backups.empty()) return {"NO BACKUPS OF", nameOf(entry.save, chooserBox::kCells)};
  std::vector<std::string> lines{"BACKUPS OF " + nameOf(entry.save, kHeadingNameCells)};
  for (std::size_t i = 0; i < backups.size(); ++i)
    lines.push_back(backupMoment(backups[i]) + std::string(backupMark(i)));
  return lines;
}

// A click on a backup asks first: the save, the backup's time, and what the next click does.
std::vector<std::string> askLines(const savedata::Backup& backup) {
  std::vector<std::string> lines{nameOf(pointed.save, chooserBox::kCells), "TO " + backupMoment(backup)};
  for (std::string& line : chooserBox::wrapped("CLICK AGAIN TO RESTORE", chooserBox::kCells, 2)) lines.push_back(line);
  return lines;
}

// The box speaks of the save in `entry`: its newest backups, each marked when it is the save as
// it is now, or why it cannot be opened.
void pointAt(const Entry& entry) {
  pointed = entry;
  asking = -1;
  backups.clear();
  backupIsNow.clear();
  if (entry.save.holdsSave) {
    backups = savedata::listBackups(platform::storage::absolutePath(entry.folder));
    if (backups.size() > kBackupLines) backups.resize(kBackupLines);
    const platform::storage::Result<savedata::SaveFolder> folder = savedata::openSaveFolder(entry.folder);
    for (const savedata::Backup& backup : backups) backupIsNow.push_back(folder.ok() && savedata::matchesDisk(backup, folder.value));
  }
  chooserBox::show(boxLinesFor(entry));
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
  std::string_view heading = "SAVE REFUSED:";
  platform::storage::Result<savedata::SaveFolder> opened = savedata::openSaveFolder(folder);
  if (!opened.ok()) failure = opened.error.line();
  if (opened.ok()) {
    const savedata::LoadResult loaded = savedata::loadSaveSet(session, std::move(opened.value));
    if (loaded.ok() && restoring != nullptr) failure = restoreKeepingBackup(session, *restoring);
    if (loaded.ok() && failure.empty()) {
      platform::setDocumentName(folder);
      saveOpened(session, loaded);
      if (restoring != nullptr) platform::setDocumentNote(std::string(kRestoredNote) + backupMoment(*restoring));
      return true;
    }
    if (loaded.ok()) heading = "RESTORE FAILED:";
    if (!loaded.ok()) failure = loaded.failure.line();
  }
  platform::errorLine(failure);
  input::setCloseHandler(exitToSystem);
  chooserBox::sayUntilClick(heading, failure);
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

// The box follows the pointer onto a save, and keeps what it says of it while the pointer is on
// the box or on its way there; it empties once the pointer has been off both for a moment, or at
// once when it goes onto another control. What a click found stays until the next click.
void followPointer() {
  if (chooserBox::sayingUntilClick()) return;
  if (const Entry* entry = saveUnderPointer()) {
    leaving = false;
    if (entry->folder == pointed.folder) return;
    pointAt(*entry);
    redrawBox();
    return;
  }
  if (pointed.folder.empty() || input::pointerIn(chooserBox::kWholeBox)) {
    leaving = false;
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
    if (key == kEscape || key == kCtrlQ) exitToSystem();
    if (key == platform::kPageUpKey) turnPages(-1);
    if (key == platform::kPageDownKey) turnPages(1);
    if (key == platform::kHomeKey) turnPage(0);
    if (key == platform::kEndKey) turnPage(pageCount() - 1);
  }
}

// The browser starts where the last save opened lies, else at home.
std::string firstFolder() {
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
  browse(firstFolder());
  if (!named.empty() && openSave(session, named)) return true;
  paintChooser();
  return false;
}

void runChooser(savedata::Session& session) {
  for (;;) {
    takeKeys();
    // Each step of the wheel towards the user is a page on.
    if (const int steps = input::readWheel(); steps != 0) turnPages(steps);
    if (!(input::readMouse() & input::kLeftDown)) {
      followPointer();
      continue;
    }
    const int hit = input::firstHit(kPressRects);
    // What the last click found stands until this one, which does what it does besides.
    const bool said = chooserBox::sayingUntilClick();
    if (said) {
      chooserBox::forget();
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
    } else if (asked < 0 && hit >= kFirstBackup && !said && !pointed.folder.empty() &&
               static_cast<std::size_t>(hit - kFirstBackup) < backups.size()) {
      asking = hit - kFirstBackup;
      chooserBox::show(askLines(backups[static_cast<std::size_t>(asking)]));
      redrawBox();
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
