#include <array>

#include "display/screen.hpp"
#include "input/input.hpp"
#include "platform/platform.hpp"
#include "resources/artwork.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"
#include "shell/main_screen.hpp"
#include "shell/session.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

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

}  // namespace

void startProgram() {
  platform::setUnsavedQuery([] { return savedFlag == 0; });
  // The checks come first and in this order; the first that fails ends the program, so at most
  // one of their lines is ever printed.
  if (!platform::vgaPresent()) refuse(resources::kNoVgaText);
  if (!platform::mouseReset()) refuse(resources::kNoMouseText);
  if (!platform::colourMonitor()) refuse(resources::kNoColourText);

  platform::consoleLine(resources::kLoadingText);
  const savedata::LoadResult loaded = savedata::loadSaveSet();
  // The save open in another editor is no fault of its files: that one line alone.
  if (loaded.inUse) {
    platform::errorLine(loaded.failure);
    platform::terminate(1);
  }
  if (!loaded.ok()) {
    platform::consoleLine(resources::kNotFoundText);
    platform::errorLine(loaded.failure);
    platform::terminate(1);
  }
  if (loaded.recovered) platform::consoleLine(resources::kRecoveredText);
  platform::setDocumentNote(loaded.recovered ? resources::kRecoveredNote : "");

  // Only a save that is wholly in memory gets as far as the graphics screen.
  display::setGraphicsMode();
  display::uploadPalette();
  paintMainScreen();

  input::mouseShow();
  const auto masks = cursorMasks();
  platform::mouseSetGraphicsCursor(0, 0, masks);
  platform::mouseSetRatio(8, 8);
  runMainScreen();
}

void exitToSystem() {
  display::setTextMode();
  platform::terminate(0);
}

}  // namespace shell
