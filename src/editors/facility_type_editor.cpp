// The facility type editor: the cost, time and rating figures of the 17 facility types of
// FACIL.DAT, one type at a time, picked with the top arrow pair.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "editors/controls.hpp"
#include "editors/editors.hpp"
#include "editors/figure.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "savedata/history.hpp"
#include "savedata/record_fields.hpp"

namespace editors {

namespace {

using display::at;

constexpr auto kPicture = display::PictureId::FacilityTypePicture;
constexpr std::uint8_t kLastType = 16;

constexpr display::ScreenOffset kTilePlace = at(248, 33);
constexpr display::ScreenOffset kNamePlace = at(6, 24);
constexpr std::uint16_t kNameClearWidth = 118;
constexpr display::ScreenOffset kOkPlace = at(5, 5);

// The arrow pairs stand in rows: the type's first, then one per figure.
constexpr std::uint16_t kUpArrowX = 142, kDownArrowX = 154;
constexpr std::uint16_t kTypeRowY = 25;

// The five figures of a facility type, each with the y of its arrow row. Each step wraps within
// the field's width; only the two words take the right button's thousands.
struct FigureRow {
  Figure figure;
  std::uint16_t arrowY;
};
constexpr FigureRow kConstructionTime{figure("construction-time", at(99, 35)), 36};
constexpr FigureRow kConstructionCost{figure("construction-cost", at(99, 46)), 47};
constexpr FigureRow kMaintenanceCost{figure("maintenance-cost", at(99, 57)), 58};
constexpr FigureRow kDefenseRating{figure("defense-rating", at(88, 68)), 69};
constexpr FigureRow kAccuracyRating{figure("accuracy-rating", at(88, 79)), 80};
// The panel draws the bytes before the words.
constexpr std::array<Figure, 5> kPanelOrder{kConstructionTime.figure, kMaintenanceCost.figure,
                                            kAccuracyRating.figure, kConstructionCost.figure,
                                            kDefenseRating.figure};

enum class Action : std::uint8_t { Ok, Type, Step };

using Control = editors::Control<Action>;

// Every arrow pair stands in the same two columns.
constexpr Control rowArrow(Action action, bool up, std::uint16_t y, Figure figure = {}) {
  return arrow(action, up, up ? kUpArrowX : kDownArrowX, y, figure);
}
constexpr Control figureArrow(const FigureRow& row, bool up) {
  return rowArrow(Action::Step, up, row.arrowY, row.figure);
}

// Left button, in the order a press is tested: the type's arrows, the figures' arrows row by
// row, then OK.
constexpr std::array<Control, 13> kLeftControls{{
    rowArrow(Action::Type, true, kTypeRowY),
    rowArrow(Action::Type, false, kTypeRowY),
    figureArrow(kConstructionTime, true),
    figureArrow(kConstructionTime, false),
    figureArrow(kConstructionCost, true),
    figureArrow(kConstructionCost, false),
    figureArrow(kMaintenanceCost, true),
    figureArrow(kMaintenanceCost, false),
    figureArrow(kDefenseRating, true),
    figureArrow(kDefenseRating, false),
    figureArrow(kAccuracyRating, true),
    figureArrow(kAccuracyRating, false),
    okButton(Action::Ok, {5, 5, 49, 16}, kOkPlace),
}};

// Right button: the arrows of the two word figures.
constexpr std::array<Control, 4> kRightControls{{
    figureArrow(kConstructionCost, true),
    figureArrow(kConstructionCost, false),
    figureArrow(kDefenseRating, true),
    figureArrow(kDefenseRating, false),
}};

savedata::Record recordOf(std::uint8_t type) {
  return {savedata::RecordKind::FacilityType, static_cast<std::uint16_t>(type + 1)};
}

// The tile and the name field's clearing are made in whatever state the cursor is in: hidden on
// the first draw after opening, shown on the later ones. The closing show is what first makes
// the cursor visible on this screen.
void drawPanel(const savedata::Session& session, std::uint8_t type) {
  display::drawFacilityTile(type, kTilePlace);
  display::restoreRect(kPicture, kNameClearWidth, 8, kNamePlace);
  input::mouseHide();
  display::drawText(resources::facilityName(type), kNamePlace);
  for (const Figure& figure : kPanelOrder) figure.redraw(kPicture, figure.of(recordOf(type)), session.saveSet);
  input::mouseShow();
  input::mouseShow();
}

// One type per click, however long the button is held; nothing in the save changes.
std::uint8_t chooseType(const savedata::Session& session, std::uint8_t type, const Control& control) {
  type = stepRound(type, kLastType, control.up);
  clickArrow(control.arrow, control.up);
  drawPanel(session, type);
  return type;
}

// The pressed arrow is drawn once, and the save is marked changed once the button is up.
void holdFigureArrow(const savedata::Record& record, const Control& control, savedata::Session& session) {
  const savedata::Field& field = control.figure.of(record);
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  holdArrow(control.arrow, control.up, 0, [&] {
    input::mouseHide();
    savedata::step(session, field, control.up ? 1 : -1);
    control.figure.redraw(kPicture, field, session.saveSet);
    input::mouseShow();
  });
  session.savedFlag = 0;
}

// A thousand per press; the new figure shows once the button is up. Unlike the shared
// stepThousand, the save is marked changed only after the new figure is drawn, and the normal
// arrow gets a cursor bracket of its own, as on every other arrow of this screen.
void stepThousandAfterRelease(const savedata::Record& record, const Control& control, savedata::Session& session) {
  const savedata::Field& field = control.figure.of(record);
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  savedata::step(session, field, control.up ? 1000 : -1000);
  input::waitRightRelease();
  input::mouseHide();
  control.figure.redraw(kPicture, field, session.saveSet);
  input::mouseShow();
  session.savedFlag = 0;
  drawArrowHidden(arrowLook(control.up, false), control.arrow);
}

}  // namespace

// Called with the cursor hidden; the first panel draw shows it.
void runFacilityTypeEditor(savedata::Session& session, const EditKeys& editKeys) {
  std::uint8_t type = 0;
  input::repeatFast = 0;
  display::showPicture(kPicture);
  drawPanel(session, type);
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    if (editKeys()) drawPanel(session, type);
    const auto onLeft = [&](const auto& control) {
      switch (control.action) {
        case Action::Ok:
          holdOkButton(kOkPlace);
          return true;
        case Action::Type:
          type = chooseType(session, type, control);
          break;
        case Action::Step:
          holdFigureArrow(recordOf(type), control, session);
          break;
      }
      return false;
    };
    const auto onRight = [&](const auto& control) {
      stepThousandAfterRelease(recordOf(type), control, session);
    };
    if (takePress(session, buttons, kLeftControls, kRightControls, onLeft, onRight)) return;
  }
}

}  // namespace editors
