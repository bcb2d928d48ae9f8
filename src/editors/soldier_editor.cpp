// The soldier editor: one SoldierRecord of SOLDIER.DAT at a time, its rank, armour, missions and
// kills and the statistics of its ORIGINAL and ADDED columns. The name is shown, never written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

constexpr auto kPicture = display::PictureId::SoldierPicture;

constexpr std::uint8_t kLastRecord = 249;

constexpr ScreenOffset kNamePlace = at(37, 9), kBadgePlace = at(4, 4), kRankPlace = at(29, 48),
                       kArmourPlace = at(185, 36), kMissionsPlace = at(178, 48),
                       kKillsPlace = at(261, 48), kOkPlace = at(29, 34);
constexpr std::uint16_t kRankClearWidth = 48, kArmourClearWidth = 90;

// A statistic row: its y (numbers and arrows alike) and its two fields; the psionic rows have
// no ADDED field.
struct Row {
  std::uint16_t y;
  std::string_view original, added;
};
constexpr Row kTimeUnits{82, "original.time-units", "added.time-units"},
    kStamina{94, "original.stamina", "added.stamina"}, kHealth{106, "original.health", "added.health"},
    kBravery{118, "original.bravery", "added.bravery"}, kReactions{130, "original.reactions", "added.reactions"},
    kFiring{142, "original.firing-accuracy", "added.firing-accuracy"},
    kThrowing{154, "original.throwing-accuracy", "added.throwing-accuracy"},
    kStrength{166, "original.strength", "added.strength"}, kPsiStrength{178, "original.psionic-strength", {}},
    kPsiSkill{190, "original.psionic-skill", {}};
constexpr std::uint16_t kOriginalX = 130, kAddedX = 191;
constexpr std::uint16_t kOriginalUpX = 154, kOriginalDownX = 164, kAddedUpX = 215,
                        kAddedDownX = 225;
// The order in which a soldier's figures are drawn.
constexpr std::array<Row, 10> kShowOrder{kTimeUnits, kHealth,   kStamina,     kReactions, kStrength,
                                         kFiring,    kThrowing, kPsiStrength, kPsiSkill,  kBravery};

enum class Action : std::uint8_t {
  Ok,
  Choose,  // the next soldier (up) or the one before
  Rank,
  Armour,
  Count,
  Statistic
};

// A Count or a Statistic steps the control's figure.
using Control = editors::Control<Action>;

constexpr Figure kMissionsFigure = figure("missions", kMissionsPlace);
constexpr Figure kKillsFigure = figure("kills", kKillsPlace);
constexpr Control count(bool up, std::uint16_t x, const Figure& figure) {
  return arrow(Action::Count, up, x, 49, figure);
}
constexpr Figure originalFigure(const Row& row) { return figure(row.original, at(kOriginalX, row.y)); }
constexpr Figure addedFigure(const Row& row) { return figure(row.added, at(kAddedX, row.y)); }
constexpr Control original(const Row& row, bool up) {
  return arrow(Action::Statistic, up, up ? kOriginalUpX : kOriginalDownX, row.y,
               originalFigure(row));
}
constexpr Control added(const Row& row, bool up) {
  return arrow(Action::Statistic, up, up ? kAddedUpX : kAddedDownX, row.y, addedFigure(row));
}
constexpr Control withRect(Control control, std::uint16_t left, std::uint16_t right) {
  control.rect.left = left;
  control.rect.right = right;
  return control;
}
// The ORIGINAL rectangles of the later rows are a column wider than their faces, the down one
// starting a column right of its face.
constexpr Control originalWide(const Row& row, bool up) {
  return up ? withRect(original(row, true), 154, 164) : withRect(original(row, false), 165, 175);
}
// The ADDED rectangles of the later rows overlap in x 224-225, where the up arrow is met first.
constexpr Control addedWide(const Row& row, bool up) {
  return up ? withRect(added(row, true), 215, 225) : withRect(added(row, false), 224, 234);
}

// Left button, in the order a press is tested.
constexpr std::array<Control, 47> kLeftControls{{
    okButton(Action::Ok, {29, 34, 73, 45}, kOkPlace),
    arrow(Action::Choose, true, 14, 37),
    arrow(Action::Choose, false, 78, 37),
    arrow(Action::Rank, true, 77, 49),
    arrow(Action::Rank, false, 87, 49),
    arrow(Action::Armour, true, 279, 37),
    arrow(Action::Armour, false, 289, 37),
    count(true, 208, kMissionsFigure),
    count(false, 218, kMissionsFigure),
    count(true, 295, kKillsFigure),
    count(false, 305, kKillsFigure),
    original(kTimeUnits, true),
    original(kTimeUnits, false),
    original(kBravery, true),
    original(kBravery, false),
    added(kTimeUnits, true),
    added(kTimeUnits, false),
    added(kBravery, true),
    added(kBravery, false),
    originalWide(kHealth, true),
    originalWide(kHealth, false),
    originalWide(kStamina, true),
    originalWide(kStamina, false),
    originalWide(kReactions, true),
    originalWide(kReactions, false),
    originalWide(kStrength, true),
    originalWide(kStrength, false),
    originalWide(kFiring, true),
    originalWide(kFiring, false),
    originalWide(kThrowing, true),
    originalWide(kThrowing, false),
    originalWide(kPsiStrength, true),
    originalWide(kPsiStrength, false),
    originalWide(kPsiSkill, true),
    originalWide(kPsiSkill, false),
    addedWide(kHealth, true),
    addedWide(kHealth, false),
    addedWide(kStamina, true),
    addedWide(kStamina, false),
    addedWide(kReactions, true),
    addedWide(kReactions, false),
    addedWide(kStrength, true),
    addedWide(kStrength, false),
    addedWide(kFiring, true),
    addedWide(kFiring, false),
    addedWide(kThrowing, true),
    addedWide(kThrowing, false),
}};

// Right button: a thousand on MISSIONS and KILLS.
constexpr std::array<Control, 4> kRightControls{{
    count(true, 208, kMissionsFigure),
    count(false, 218, kMissionsFigure),
    count(true, 295, kKillsFigure),
    count(false, 305, kKillsFigure),
}};

savedata::Record recordOf(std::uint8_t soldier) {
  return {savedata::RecordKind::Soldier, static_cast<std::uint16_t>(soldier + 1)};
}

std::uint32_t numberOf(const savedata::Session& session, std::uint8_t soldier, std::string_view part) {
  return savedata::numberIn(savedata::fieldOf(recordOf(soldier), part), session.saveSet);
}

// Soldier 0 is always there; the list runs on while the records' list mark is not 0.
std::uint8_t findLastSoldier(const savedata::Session& session) {
  const savedata::PartOf listMark = savedata::partNamed(savedata::RecordKind::Soldier, "list-mark");
  std::uint8_t next = 1;
  while (next <= kLastRecord && savedata::numberIn(savedata::fieldOf(recordOf(next), listMark), session.saveSet) != 0)
    ++next;
  return static_cast<std::uint8_t>(next - 1);
}

void showSoldier(const savedata::Session& session, std::uint8_t soldier) {
  const savedata::Record record = recordOf(soldier);
  const auto rank = static_cast<std::uint16_t>(numberOf(session, soldier, "rank"));
  const savedata::Value name = savedata::valueOf(session, savedata::fieldOf(record, "name"));
  display::showPicture(kPicture);
  input::mouseHide();
  display::drawText(name.text, kNamePlace);
  display::drawText(resources::rankName(rank), kRankPlace);
  display::drawText(resources::armourName(static_cast<std::uint8_t>(numberOf(session, soldier, "armour"))),
                    kArmourPlace);
  input::mouseShow();
  display::drawRankBadge(rank, kBadgePlace);
  input::mouseHide();
  kMissionsFigure.draw(kMissionsFigure.of(record), session.saveSet);
  kKillsFigure.draw(kKillsFigure.of(record), session.saveSet);
  for (const Row& row : kShowOrder) {
    const Figure original = originalFigure(row);
    original.draw(original.of(record), session.saveSet);
    if (row.added.empty()) continue;
    const Figure added = addedFigure(row);
    added.draw(added.of(record), session.saveSet);
  }
  input::mouseShow();
}

void stepRank(const savedata::Record& record, const Control& control, savedata::Session& session) {
  session.savedFlag = 0;
  const savedata::Field& field = savedata::fieldOf(record, "rank");
  savedata::step(session, field, control.up ? 1 : -1);
  const auto rank = static_cast<std::uint16_t>(savedata::valueOf(session, field).number);
  clickArrow(control.arrow, control.up);
  input::mouseHide();
  display::restoreRect(kPicture, kRankClearWidth, 8, kRankPlace);
  display::drawText(resources::rankName(rank), kRankPlace);
  input::mouseShow();
  display::drawRankBadge(rank, kBadgePlace);
}

void stepArmour(const savedata::Record& record, const Control& control, savedata::Session& session) {
  session.savedFlag = 0;
  const savedata::Field& field = savedata::fieldOf(record, "armour");
  savedata::step(session, field, control.up ? 1 : -1);
  clickArrow(control.arrow, control.up);
  input::mouseHide();
  display::restoreRect(kPicture, kArmourClearWidth, 8, kArmourPlace);
  display::drawText(resources::armourName(static_cast<std::uint8_t>(savedata::valueOf(session, field).number)),
                    kArmourPlace);
  input::mouseShow();
}

void holdCount(const savedata::Record& record, const Control& control, savedata::Session& session) {
  const savedata::Field& field = control.figure.of(record);
  holdArrow(control.arrow, control.up, 0, [&] {
    session.savedFlag = 0;
    savedata::step(session, field, control.up ? 1 : -1);
    input::mouseHide();
    control.figure.redraw(kPicture, field, session.saveSet);
    display::drawArrow(arrowLook(control.up, true), control.arrow);
    input::mouseShow();
  });
}

// Up raises the shown value: by 1 in the plain statistics, wrapping in 8 bits, and by 10 in
// BRAVERY, whose byte runs 0-11 (counting down in ORIGINAL) and wraps from 110 shown to 0.
void holdStatistic(const savedata::Record& record, const Control& control, savedata::Session& session) {
  const Figure& figure = control.figure;
  const savedata::Field& field = figure.of(record);
  holdArrow(control.arrow, control.up, 1, [&] {
    session.savedFlag = 0;
    savedata::step(session, field, control.up ? 1 : -1);
    input::mouseHide();
    display::drawArrow(arrowLook(control.up, true), control.arrow);
    figure.redraw(kPicture, field, session.saveSet);
    input::mouseShow();
  });
}

// A left press on a control of this screen's own.
void edit(const Control& control, const savedata::Record& record, savedata::Session& session) {
  switch (control.action) {
    case Action::Rank:
      stepRank(record, control, session);
      break;
    case Action::Armour:
      stepArmour(record, control, session);
      break;
    case Action::Count:
      holdCount(record, control, session);
      break;
    case Action::Statistic:
      holdStatistic(record, control, session);
      break;
    case Action::Ok:
    case Action::Choose:
      break;  // the loop's own
  }
}

}  // namespace

// Called with the cursor shown.
void runSoldierEditor(savedata::Session& session, const EditKeys& editKeys) {
  runRecordScreen({findLastSoldier(session), recordOf, showSoldier}, kPicture, kOkPlace, kLeftControls, kRightControls,
                  session, editKeys,
                  [&](const auto& control, const savedata::Record& record) { edit(control, record, session); });
}

}  // namespace editors
