// The loop of the two screens that show one record of a list at a time, the soldiers and the
// craft: OK closes the screen; the Choose arrows step round the records from 0 to the last and
// show the new one, which counts as a change; the right button steps a word figure of the record
// shown by a thousand; every other left press is the screen's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "editors/controls.hpp"
#include "editors/editors.hpp"
#include "input/input.hpp"
#include "savedata/session.hpp"

namespace editors {

// A screen's list: the number of its last record, which record of the catalogue record n is, and
// how the screen shows record n of the session's save.
struct RecordList {
  std::uint8_t last;
  savedata::Record (*recordOf)(std::uint8_t);
  void (*show)(const savedata::Session&, std::uint8_t);
};

// Shows record 0, then runs until OK is clicked. The screen's actions include Ok and Choose;
// `edit(control, record)` takes a left press on any other control, `record` being the record
// shown. An undo or a redo shows the record again.
template <class Action, std::size_t L, std::size_t R, class Edit>
void runRecordScreen(const RecordList& list, display::PictureId picture, display::ScreenOffset okPlace,
                     const std::array<Control<Action>, L>& left, const std::array<Control<Action>, R>& right,
                     savedata::Session& session, const EditKeys& editKeys, Edit&& edit) {
  std::uint8_t shown = 0;
  list.show(session, shown);
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    if (editKeys()) list.show(session, shown);
    const savedata::Record record = list.recordOf(shown);
    const auto onLeft = [&](const Control<Action>& control) {
      if (control.action == Action::Ok) {
        pressOkButton(okPlace);
        return true;
      }
      if (control.action == Action::Choose) {
        session.savedFlag = 0;
        shown = stepRound(shown, list.last, control.up);
        clickArrow(control.arrow, control.up);
        list.show(session, shown);
      } else {
        edit(control, record);
      }
      return false;
    };
    const auto onRight = [&](const Control<Action>& control) {
      stepThousand(picture, record, control.figure, control.arrow, control.up, session);
    };
    if (takePress(session, buttons, left, right, onLeft, onRight)) return;
  }
}

}  // namespace editors
