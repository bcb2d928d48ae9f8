// The unsaved-changes question: the box over whatever screen was showing, YES and NO.
#include "shell/quit_question.hpp"

#include <array>

#include "display/sprites.hpp"
#include "input/input.hpp"
#include "shell/main_screen.hpp"
#include "shell/session.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

// Inside the box at (50, 66), beside the box's own words.
constexpr int kYes = 0, kNo = 1;
constexpr std::array<input::Rect, 2> kAnswerRects{{
    {186, 74, 212, 85},
    {215, 74, 241, 85},
}};

// Once asked, the question stays until it is answered; a second close press while it is
// showing must not open it again inside itself.
bool questionOpen = false;
// Closing the window ends the program, so the answer to a question it raised, or that it met,
// ends it too rather than leaving the save for the chooser.
bool quitOnAnswer = false;

void onCloseRequest() {
  quitOnAnswer = true;
  if (questionOpen) return;
  if (savedFlag == 1) exitToSystem();
  askToSave();
}

}  // namespace

void askToSave() {
  questionOpen = true;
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
    // After a failed save the question stays, with "SAVE FAILED!" shown: NO is the user's call.
    if ((answer == kYes && saveAndReport()) || answer == kNo) break;
  }
  questionOpen = false;
  if (quitOnAnswer) exitToSystem();
}

void resetQuitQuestion() {
  questionOpen = false;
  quitOnAnswer = false;
}

void installCloseHandler() { input::setCloseHandler(onCloseRequest); }

}  // namespace shell
