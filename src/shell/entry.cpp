#include <algorithm>
#include <array>

#include "display/screen.hpp"
#include "input/input.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/platform.hpp"
#include "platform/storage.hpp"
#include "resources/artwork.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"
#include "savedata/unsaved_changes.hpp"
#include "shell/backup_save.hpp"
#include "savedata/shown_safely.hpp"
#include "shell/main_screen.hpp"
#include "shell/recent_saves.hpp"
#include "shell/save_folders.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

// A refusal at start-up: one line, and the program ends before the display was ever switched.
// The status is 1, so that whoever started the program can tell that it did not run.
[[noreturn]] void refuse(std::string_view line) {
  platform::consoleLine(line);
  platform::showUser(line);
  platform::terminate(1);
}

// The cursor masks lie at the start of row 64 of the font sheet: 32 little-endian words.
std::array<std::uint16_t, 32> cursorMasks() {
  const auto sheet = resources::fontSheet();
  std::array<std::uint16_t, 32> masks{};
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const std::size_t at = resources::kCursorOffset + 2 * i;
    masks[i] = static_cast<std::uint16_t>(sheet[at] | (sheet[at + 1] << 8));
  }
  return masks;
}

void enterGraphics() {
  display::setGraphicsMode();
  display::uploadPalette();
}

void showCursor() {
  input::mouseShow();
  const auto masks = cursorMasks();
  platform::mouseSetGraphicsCursor(0, 0, masks);
  platform::mouseSetRatio(8, 8);
}

// `named`: the user named the folder; else it is the current one.
void loadOrRefuse(savedata::Session& session, bool named, const std::string& path,
                  platform::storage::Result<savedata::SaveFolder> folder) {
  platform::consoleLine(resources::kLoadingText);
  const std::string where = folderAsNamed(folder.ok() && !folder.value.path.empty() ? folder.value.path : path);
  const savedata::LoadResult loaded =
      folder.ok() ? savedata::loadSaveSet(session, std::move(folder.value)) : savedata::LoadResult{folder.error};
  // The save open in another editor is no fault of its files: that one line alone.
  if (loaded.inUse) {
    tellUser(loaded.failure.line());
    platform::terminate(1);
  }
  if (!loaded.ok()) {
    // The game's own line says one thing: a file is not there.
    if (loaded.missingFile) platform::consoleLine(resources::kNotFoundText);
    tellUser(loadRefusal(loaded));
    // What it leaves, and where a file of the save is the cause, what the user can do about it.
    const bool aSaveFile = std::find(savedata::kSaveFileNames.begin(), savedata::kSaveFileNames.end(),
                                     loaded.failure.file) != savedata::kSaveFileNames.end();
    tellUser("the save in " + where + " was not opened, and nothing in it was changed" +
             (aSaveFile ? "; check that this is the folder of a save and that its eight files are complete and "
                          "yours to write"
                        : ""));
    // Started with no folder, in a folder that holds nothing of a save: say how to name one.
    if (!named && !holdsAnySaveFile(path))
      tellUser("give the folder of a save, or choose one with: quartermaster --choose");
    platform::terminate(1);
  }
  saveOpened(session, loaded);
}

// What every start does first. The checks come in this order; the first that fails ends the
// program, so at most one of their lines is ever printed.
void checkMachine(const savedata::Session& session) {
  platform::setUnsavedQuery([&session] { return savedata::unsaved(session); });
  platform::setChangesQuery([&session] { return savedata::changesNotSaved(session); });
  platform::setEditsQuery([&session] {
    const savedata::History& history = session.history;
    return platform::Edits{history.done > 0, history.done < history.changes()};
  });
  if (!platform::vgaPresent()) refuse(resources::kNoVgaText);
  if (!platform::mouseReset()) refuse(resources::kNoMouseText);
  if (!platform::colourMonitor()) refuse(resources::kNoColourText);
}

// One switch into graphics for both screens: the main screen follows the chooser on the same
// screen. It meets the mouse driver as a start leaves it, reset and set up again, so that no
// release made on the chooser (the right button's above all, which the chooser never asks for)
// is counted on the main screen. The chooser is the home of the run: EXIT from a save opened
// there comes back to it, with that save at the head of the recent ones.
[[noreturn]] void startChooser(savedata::Session& session, const std::string& named) {
  enterGraphics();
  bool opened = openChooser(session, named);
  showCursor();
  for (;;) {
    if (!opened) runChooser(session);
    platform::mouseReset();
    paintMainScreen(session);
    showCursor();
    runMainScreen(session);
    // The save left is let go, as before the next one is opened, and the title names none.
    session = savedata::Session{};
    platform::setDocumentName("");
    platform::setDocumentNote("");
    input::mouseHide();
    opened = openChooser(session);
    input::mouseShow();
  }
}

[[noreturn]] void startProgram(savedata::Session& session, bool named, const std::string& path,
                               platform::storage::Result<savedata::SaveFolder> folder) {
  checkMachine(session);
  loadOrRefuse(session, named, path, std::move(folder));
  // Only a save that is wholly in memory gets as far as the graphics screen.
  enterGraphics();
  paintMainScreen(session);
  showCursor();
  runMainScreen(session);
  exitToSystem();
}

}  // namespace

void tellUser(std::string_view line) {
  platform::errorLine(line);
  platform::showUser(line);
}

std::string folderAsNamed(const std::string& path) {
  const std::string& named = platform::documentName();
  return savedata::shownSafely(named.empty() ? path : named);
}

void saveOpened(const savedata::Session& session, const savedata::LoadResult& loaded) {
  if (loaded.recovered) {
    platform::consoleLine(resources::kRecoveredText);
    platform::showUser(resources::kRecoveredText);
  }
  // The backup kept of the files as found is news; that none could be kept is a warning.
  if (const std::string line = foundFilesLine(loaded); !loaded.foundKeptAs.empty()) {
    platform::consoleLine(line);
    platform::showUser(line);
  } else if (!line.empty()) {
    tellUser(line);
  }
  // Out of reach, the state folder keeps no backup and no recent list: the save opens all the
  // same, and the user hears why once.
  const std::string unreachable = platform::unreachableStateFolder();
  if (!unreachable.empty())
    tellUser("the state folder cannot be reached, so no backups are kept: " + savedata::shownSafely(unreachable));
  platform::setDocumentNote(loaded.recovered      ? resources::kRecoveredNote
                            : !unreachable.empty() ? resources::kNoStateFolderNote
                                                   : std::string_view());
  tellSetAside(loaded.setAside);
  if (const std::string& path = session.folder.path; !path.empty() && unreachable.empty()) rememberSave(path);
}

void start(const StartRequest& asked, savedata::Session& session) {
  StartRequest request = asked;
  if (request.folder) {
    request.folder = saveFolderOf(*asked.folder);
    if (request.title == asked.folder) request.title = request.folder;
  }
  if (request.title) platform::setDocumentName(*request.title);
  if (request.choose) {
    checkMachine(session);
    startChooser(session, request.folder.value_or(""));
  }
  // A start with no folder named edits the save in the current one.
  const std::string path = request.folder.value_or(".");
  platform::storage::Result<savedata::SaveFolder> folder = savedata::openSaveFolder(path);
  // A folder named that is not there is said at once, before anything else.
  if (request.folder && !folder.ok()) {
    tellUser(folder.error.line());
    platform::terminate(1);
  }
  startProgram(session, request.folder.has_value(), path, std::move(folder));
}

void exitToSystem() {
  display::setTextMode();
  platform::terminate(0);
}

}  // namespace shell
