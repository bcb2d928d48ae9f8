#include "shell/session.hpp"

#include <algorithm>

#include "display/screen.hpp"
#include "display/text.hpp"
#include "editors/editors.hpp"
#include "input/input.hpp"
#include "savedata/backups.hpp"
#include "savedata/save_set.hpp"
#include "shell/main_screen.hpp"
#include "shell/quit_question.hpp"
#include "shell/shell.hpp"

namespace shell {

std::uint16_t currentBase = 0;
std::uint16_t currentBaseOffset = 0;
std::uint8_t savedFlag = 1;

void resetRun() {
  currentBase = 0;
  currentBaseOffset = 0;
  savedFlag = 1;

  // The last run's save stays in the SaveSet and its last restored picture in the offscreen
  // buffer, and its folder stays locked: a fresh start has none of them. (The save layer's own
  // scratch copies need nothing: every load and every write fills what it reads of them first.)
  savedata::releaseSaveSet();
  savedata::saveSet.fill(0);
  savedata::resetBackups();
  const auto offscreen = display::offscreenBuffer();
  std::fill(offscreen.begin(), offscreen.end(), std::uint8_t{0});
  display::NumText3 = {};
  display::NumText5 = {};

  input::mouseX = 0;
  input::mouseY = 0;
  input::repeatFast = 0;
  input::repeatStartTick = 0;
  // Until the main screen installs its own, a close press is ignored.
  input::setCloseHandler(nullptr);

  resetMainScreen();
  resetQuitQuestion();
  resetHiddenScreen();
  editors::resetInventoryEditor();
}

}  // namespace shell
