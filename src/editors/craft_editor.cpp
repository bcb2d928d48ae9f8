// The craft editor: one CraftRecord of CRAFT.DAT at a time, its ship type, its two weapons and
// their ammunition, its damage, speed and fuel.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "editors/controls.hpp"
#include "editors/editors.hpp"
#include "editors/figure.hpp"
#include "editors/record_screen.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "savedata/history.hpp"
#include "savedata/record_fields.hpp"

namespace editors {

namespace {

using display::at;
using display::ScreenOffset;

constexpr auto kPicture = display::PictureId::CraftPicture;

constexpr std::uint16_t kMoreCraft = 0xFFFF;  // the list mark of a craft that is not the last
constexpr std::uint8_t kRecords = 50;

constexpr ScreenOffset kNumberPlace = at(158, 9), kTypePlace = at(135, 115),
                       kCraftPicturePlace = at(144, 133), kOkPlace = at(136, 174);
constexpr std::uint16_t kWeaponClearWidth = 84, kTypeClearWidth = 72;
constexpr std::uint16_t kCraftPictureWidth = 33, kCraftPictureHeight = 34;

// A weapon's figure is its field, whose name stands at the figure's place.
constexpr Figure kWeapon1 = figure("weapon-1", at(48, 57), kWeaponClearWidth), kAmmo1 = figure("ammo-1", at(83, 65)),
                 kWeapon2 = figure("weapon-2", at(161, 57), kWeaponClearWidth), kAmmo2 = figure("ammo-2", at(217, 65)),
                 kDamage = figure("damage", at(59, 24)), kSpeed = figure("speed", at(140, 24)),
                 kFuel = figure("fuel", at(232, 24));

// Choose: the next craft (up) or the one before.
enum class Action : std::uint8_t { Ok, Choose, ShipType, Weapon, Step };

using Control = editors::Control<Action>;

constexpr Control figureArrow(bool up, std::uint16_t x, std::uint16_t y, Figure figure) {
  return arrow(Action::Step, up, x, y, figure);
}
constexpr Control oneRowShort(Control control) {
  --control.rect.bottom;
  return control;
}

// Left button, in the order a press is tested.
constexpr std::array<Control, 19> kLeftControls{{
    okButton(Action::Ok, {136, 174, 180, 185}, kOkPlace),
    arrow(Action::ShipType, true, 228, 116),
    arrow(Action::ShipType, false, 238, 116),
    figureArrow(true, 82, 25, kDamage),
    figureArrow(false, 92, 25, kDamage),
    figureArrow(true, 272, 25, kFuel),
    figureArrow(false, 282, 25, kFuel),
    figureArrow(true, 180, 25, kSpeed),
    figureArrow(false, 190, 25, kSpeed),
    // Its bottom row, y 72, does not answer.
    oneRowShort(figureArrow(true, 103, 66, kAmmo1)),
    figureArrow(false, 113, 66, kAmmo1),
    figureArrow(true, 238, 66, kAmmo2),
    figureArrow(false, 248, 66, kAmmo2),
    arrow(Action::Weapon, true, 139, 58, kWeapon1),
    arrow(Action::Weapon, false, 149, 58, kWeapon1),
    arrow(Action::Weapon, true, 252, 58, kWeapon2),
    arrow(Action::Weapon, false, 262, 58, kWeapon2),
    arrow(Action::Choose, true, 181, 10),
    arrow(Action::Choose, false, 191, 10),
}};

// Right button: a thousand on FUEL and SPEED.
constexpr std::array<Control, 4> kRightControls{{
    figureArrow(true, 272, 25, kFuel),
    figureArrow(false, 282, 25, kFuel),
    figureArrow(true, 180, 25, kSpeed),
    figureArrow(false, 190, 25, kSpeed),
}};

savedata::Record recordOf(std::uint8_t craft) {
  return {savedata::RecordKind::Craft, static_cast<std::uint16_t>(craft + 1)};
}

std::uint8_t byteOf(const savedata::Session& session, const savedata::Field& field) {
  return static_cast<std::uint8_t>(savedata::numberIn(field, session.saveSet));
}

// Craft 0 is always there; the list runs on while the records' list mark says more follow.
std::uint8_t findLastCraft(const savedata::Session& session) {
  const savedata::PartOf listMark = savedata::partNamed(savedata::RecordKind::Craft, "list-mark");
  std::uint8_t count = 1;
  while (count < kRecords && savedata::numberIn(savedata::fieldOf(recordOf(count), listMark), session.saveSet) == kMoreCraft)
    ++count;
  return static_cast<std::uint8_t>(count - 1);
}

void drawWeaponName(const savedata::Session& session, const savedata::Record& record, const Figure& weapon) {
  display::drawText(resources::weaponName(byteOf(session, weapon.of(record))), weapon.place);
}

void drawFigure(const savedata::Session& session, const savedata::Record& record, const Figure& figure) {
  figure.draw(figure.of(record), session.saveSet);
}

void showCraft(const savedata::Session& session, std::uint8_t craft) {
  const savedata::Record record = recordOf(craft);
  const std::uint8_t type = byteOf(session, savedata::fieldOf(record, "type"));
  display::showPicture(kPicture);
  input::mouseHide();
  display::drawText(resources::craftTypeName(type), kTypePlace);
  drawFigure(session, record, kDamage);
  drawFigure(session, record, kFuel);
  drawFigure(session, record, kAmmo1);
  drawFigure(session, record, kAmmo2);
  drawWeaponName(session, record, kWeapon1);
  drawWeaponName(session, record, kWeapon2);
  input::mouseShow();
  display::drawCraftPicture(type, kCraftPicturePlace);
  input::mouseHide();
  drawFigure(session, record, kSpeed);
  drawNumber3(craft + 1, kNumberPlace);
  input::mouseShow();
}

// A stray type above the last goes on up through the byte.
void stepShipType(const savedata::Record& record, const Control& control, savedata::Session& session) {
  session.savedFlag = 0;
  const savedata::Field& field = savedata::fieldOf(record, "type");
  savedata::step(session, field, control.up ? 1 : -1);
  const std::uint8_t type = byteOf(session, field);
  clickArrow(control.arrow, control.up);
  input::mouseHide();
  display::restoreRect(kPicture, kTypeClearWidth, 8, kTypePlace);
  display::restoreRect(kPicture, kCraftPictureWidth, kCraftPictureHeight, kCraftPicturePlace);
  display::drawText(resources::craftTypeName(type), kTypePlace);
  input::mouseShow();
  display::drawCraftPicture(type, kCraftPicturePlace);
}

// The six weapons and NONE form one ring. A value outside it goes to NONE upwards and one down
// downwards.
void stepWeapon(const savedata::Record& record, const Control& control, savedata::Session& session) {
  session.savedFlag = 0;
  const savedata::Field& field = control.figure.of(record);
  savedata::step(session, field, control.up ? 1 : -1);
  clickArrow(control.arrow, control.up);
  input::mouseHide();
  control.figure.wipe(kPicture, field);
  drawWeaponName(session, record, control.figure);
  input::mouseShow();
}

// The words repeat at every tick, the bytes at every second.
void holdFigure(const savedata::Record& record, const Control& control, savedata::Session& session) {
  const Figure& figure = control.figure;
  const savedata::Field& field = figure.of(record);
  holdArrow(control.arrow, control.up, inFiveDigits(field) ? 0 : 1, [&] {
    input::mouseHide();
    display::drawArrow(arrowLook(control.up, true), control.arrow);
    session.savedFlag = 0;
    savedata::step(session, field, control.up ? 1 : -1);
    figure.redraw(kPicture, field, session.saveSet);
    input::mouseShow();
  });
}

// A left press on a control of this screen's own.
void edit(const Control& control, const savedata::Record& record, savedata::Session& session) {
  switch (control.action) {
    case Action::ShipType:
      stepShipType(record, control, session);
      break;
    case Action::Weapon:
      stepWeapon(record, control, session);
      break;
    case Action::Step:
      holdFigure(record, control, session);
      break;
    case Action::Ok:
    case Action::Choose:
      break;  // the loop's own
  }
}

}  // namespace

// Called with the cursor hidden; showing it is the first thing this screen does.
void runCraftEditor(savedata::Session& session, const EditKeys& editKeys) {
  input::mouseShow();
  runRecordScreen({findLastCraft(session), recordOf, showCraft}, kPicture, kOkPlace, kLeftControls, kRightControls,
                  session, editKeys,
                  [&](const auto& control, const savedata::Record& record) { edit(control, record, session); });
}

}  // namespace editors
