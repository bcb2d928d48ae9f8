// The unsaved-changes question: the box over whatever screen was showing, YES and NO.
#include "shell/quit_question.hpp"

#include <array>

#include "display/sprites.hpp"
#include "input/input.hpp"
#include "savedata/unsaved_changes.hpp"
#include "shell/main_screen.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

// Inside the box at (50, 66), beside the box's own words.
constexpr int kYes = 0, kNo = 1;
constexpr std::array<input::Rect, 2> kAnswerRects{{
    {186, 74, 212, 85},
    {215, 74, 241, 85},
}};

void onCloseRequest(MainScreen& screen) {
  screen.quitOnAnswer = true;
  if (screen.questionOpen) return;
  if (!savedata::unsaved(screen.session)) exitToSystem();
  askToSave(screen);
}

}  // namespace

bool askToSave(MainScreen& screen) {
  screen.questionOpen = true;
  display::drawQuitBox();
  // A close press can come while a screen had the cursor hidden; the answer needs the pointer.
  input::mouseShow();
  // A press that was already held when the question came (a close press in the middle of a
  // click) is no answer: only a press made on the box counts.
  while (input::readMouse() & input::kLeftDown) {
  }
  input::leftReleased();  // and its release is not the end of an answer's press
  for (;;) {
    if (!(input::readMouse() & input::kLeftDown)) continue;
    const int answer = input::firstHit(kAnswerRects);
    input::waitLeftRelease();
    if (answer == kNo) break;
    if (answer != kYes) continue;
    const SaveOutcome outcome = saveAndReport(screen);
    if (outcome == SaveOutcome::Written) break;
    // Another program's version of the save is not the user's to lose on the way out: back to
    // the main screen, which says so as after a failed SAVE.
    if (outcome == SaveOutcome::HeldBack && !screen.elsewhere) {
      screen.questionOpen = false;
      screen.quitOnAnswer = false;
      repaintMainScreen(screen);
      showSaveFailed(screen);
      return false;
    }
    // After a failed save the question stays, with "SAVE FAILED!" shown: NO is the user's call.
  }
  screen.questionOpen = false;
  if (screen.quitOnAnswer) exitToSystem();
  return true;
}

void installCloseHandler(MainScreen& screen) {
  input::setCloseHandler([&screen] { onCloseRequest(screen); });
}

}  // namespace shell
