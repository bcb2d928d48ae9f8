#include <array>

#include "display/screen.hpp"
#include "input/input.hpp"
#include "platform/platform.hpp"
#include "platform/storage.hpp"
#include "resources/artwork.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"
#include "shell/main_screen.hpp"
#include "shell/recent_saves.hpp"
#include "shell/save_folders.hpp"
#include "shell/session.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

// Where the save comes from: the current folder, a folder the user named (the program has
// already changed into it), or the save chooser.
enum class StartFrom : std::uint8_t { CurrentFolder, NamedFolder, Chooser };

// A refusal at start-up: one line, and the program ends before the display was ever switched.
// The status is 1, so that whoever started the program can tell that it did not run.
[[noreturn]] void refuse(std::string_view line) {
  platform::consoleLine(line);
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

void loadOrRefuse(StartFrom from) {
  platform::consoleLine(resources::kLoadingText);
  const savedata::LoadResult loaded = savedata::loadSaveSet();
  // The save open in another editor is no fault of its files: that one line alone.
  if (loaded.inUse) {
    platform::errorLine(loaded.failure.line());
    platform::terminate(1);
  }
  if (!loaded.ok()) {
    platform::consoleLine(resources::kNotFoundText);
    platform::errorLine(loaded.failure.line());
    // Started with no folder, in a folder that holds nothing of a save: say how to name one.
    if (from == StartFrom::CurrentFolder && !holdsAnySaveFile("."))
      platform::errorLine("give the folder of a save, or choose one with: quartermaster --choose");
    platform::terminate(1);
  }
  saveOpened(loaded.recovered);
}

// What every start does first. The checks come in this order; the first that fails ends the
// program, so at most one of their lines is ever printed.
void checkMachine() {
  platform::setUnsavedQuery([] { return savedFlag == 0; });
  if (!platform::vgaPresent()) refuse(resources::kNoVgaText);
  if (!platform::mouseReset()) refuse(resources::kNoMouseText);
  if (!platform::colourMonitor()) refuse(resources::kNoColourText);
}

// One switch into graphics for both screens: the main screen follows the chooser on the same
// screen. It meets the mouse driver as a start leaves it, reset and set up again, so that no
// release made on the chooser (the right button's above all, which the chooser never asks for)
// is counted on the main screen.
[[noreturn]] void startChooser(const std::string& named) {
  enterGraphics();
  const bool opened = openChooser(named);
  showCursor();
  if (!opened) runChooser();
  platform::mouseReset();
  paintMainScreen();
  showCursor();
  runMainScreen();
}

[[noreturn]] void startProgram(StartFrom from) {
  checkMachine();

  if (from == StartFrom::Chooser) startChooser({});
  loadOrRefuse(from);
  // Only a save that is wholly in memory gets as far as the graphics screen.
  enterGraphics();
  paintMainScreen();
  showCursor();
  runMainScreen();
}

}  // namespace

void saveOpened(bool recovered) {
  if (recovered) platform::consoleLine(resources::kRecoveredText);
  platform::setDocumentNote(recovered ? resources::kRecoveredNote : "");
  rememberSave(platform::storage::absolutePath("."));
}

void start(const StartRequest& request) {
  if (request.title) platform::setDocumentName(*request.title);
  if (request.choose && request.folder) {
    checkMachine();
    startChooser(*request.folder);
  }
  if (request.choose) startProgram(StartFrom::Chooser);
  if (!request.folder) startProgram(StartFrom::CurrentFolder);
  // The save is whatever folder the program runs in: change into the one named first.
  if (std::string why; !enterFolder(*request.folder, why)) {
    platform::errorLine(why);
    platform::terminate(1);
  }
  startProgram(StartFrom::NamedFolder);
}

void exitToSystem() {
  display::setTextMode();
  platform::terminate(0);
}

}  // namespace shell
