// The soldier editor: one SoldierRecord of SOLDIER.DAT at a time, its rank, armour, missions and
// kills and the statistics of its ORIGINAL and ADDED columns. The name is shown, never written.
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
#include "savedata/save_set.hpp"

namespace editors {

namespace {

using display::at;
using display::ScreenOffset;

constexpr auto kPicture = display::PictureId::SoldierPicture;

// SoldierRecord fields, by offset in the record.
constexpr std::size_t kRank = 0, kListMark = 4, kMissions = 8, kKills = 10, kName = 16,
                      kArmour = 62;
constexpr std::size_t kNameBytes = 26;  // +16 to +41; the name stops there without a NUL
// BRAVERY is kept in tens, counted down from 110 in ORIGINAL and up from 0 in ADDED.
constexpr std::uint8_t kBraveryOriginal = 52, kBraveryAdded = 61;
constexpr std::uint8_t kLastBravery = 11;
constexpr std::uint16_t kLastRank = 4;
constexpr std::uint8_t kLastArmour = 3;
constexpr std::uint8_t kLastRecord = 249;

constexpr ScreenOffset kNamePlace = at(37, 9), kBadgePlace = at(4, 4), kRankPlace = at(29, 48),
                       kArmourPlace = at(185, 36), kMissionsPlace = at(178, 48),
                       kKillsPlace = at(261, 48), kOkPlace = at(29, 34);
constexpr std::uint16_t kRankClearWidth = 48, kArmourClearWidth = 90;

// A statistic row: its y (numbers and arrows alike) and its two fields; no ADDED field is 0.
struct Row {
  std::uint16_t y;
  std::uint8_t original, added;
};
constexpr Row kTimeUnits{82, 42, 53}, kStamina{94, 44, 55}, kHealth{106, 43, 54},
    kBravery{118, kBraveryOriginal, kBraveryAdded}, kReactions{130, 45, 56}, kFiring{142, 47, 58},
    kThrowing{154, 48, 59}, kStrength{166, 46, 57}, kPsiStrength{178, 49, 0}, kPsiSkill{190, 50, 0};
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

constexpr Figure kMissionsFigure = wordFigure(kMissions, kMissionsPlace);
constexpr Figure kKillsFigure = wordFigure(kKills, kKillsPlace);
constexpr Control count(bool up, std::uint16_t x, const Figure& figure) {
  return arrow(Action::Count, up, x, 49, figure);
}
// BRAVERY's figures are bytes like the others; only their shown value and their step differ.
constexpr Figure originalFigure(const Row& row) {
  return byteFigure(row.original, at(kOriginalX, row.y));
}
constexpr Figure addedFigure(const Row& row) { return byteFigure(row.added, at(kAddedX, row.y)); }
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

std::size_t recordOf(std::uint8_t soldier) {
  return savedata::kSoldierFile +
         static_cast<std::uint16_t>(savedata::kSoldierRecordBytes * soldier);
}

// Soldier 0 is always there; the list runs on while the records' list mark is not 0.
std::uint8_t findLastSoldier(const savedata::Session& session) {
  std::uint8_t next = 1;
  while (next <= kLastRecord && savedata::wordAt(session.saveSet, recordOf(next) + kListMark) != 0) ++next;
  return static_cast<std::uint8_t>(next - 1);
}

int shownValue(std::size_t field, std::uint8_t stored) {
  if (field == kBraveryOriginal) return 110 - 10 * stored;
  if (field == kBraveryAdded) return 10 * stored;
  return stored;
}

// Up raises the shown value: by 1 in the plain statistics, wrapping in 8 bits, and by 10 in
// BRAVERY, whose byte runs 0-11 (counting down in ORIGINAL) and wraps from 110 shown to 0.
std::uint8_t steppedValue(std::size_t field, std::uint8_t stored, bool up) {
  if (field != kBraveryOriginal && field != kBraveryAdded)
    return static_cast<std::uint8_t>(stored + (up ? 1 : -1));
  const bool byteUp = field == kBraveryOriginal ? !up : up;
  return stepRound(stored, kLastBravery, byteUp);
}

void drawStatistic(const savedata::Session& session, std::size_t record, const Figure& figure) {
  figure.drawValue(shownValue(figure.field, savedata::byteAt(session.saveSet, record + figure.field)));
}

void showSoldier(const savedata::Session& session, std::uint8_t soldier) {
  const std::size_t record = recordOf(soldier);
  const std::uint16_t rank = savedata::wordAt(session.saveSet, record + kRank);
  display::showPicture(kPicture);
  input::mouseHide();
  display::drawText(savedata::textIn(session.saveSet, record + kName, kNameBytes), kNamePlace);
  display::drawText(resources::rankName(rank), kRankPlace);
  display::drawText(resources::armourName(savedata::byteAt(session.saveSet, record + kArmour)), kArmourPlace);
  input::mouseShow();
  display::drawRankBadge(rank, kBadgePlace);
  input::mouseHide();
  kMissionsFigure.draw(session.saveSet, record);
  kKillsFigure.draw(session.saveSet, record);
  for (const Row& row : kShowOrder) {
    drawStatistic(session, record, originalFigure(row));
    if (row.added != 0) drawStatistic(session, record, addedFigure(row));
  }
  input::mouseShow();
}

void stepRank(std::size_t record, const Control& control, savedata::Session& session) {
  session.savedFlag = 0;
  const std::uint16_t rank = stepRound(savedata::wordAt(session.saveSet, record + kRank), kLastRank, control.up);
  savedata::setWordAt(session.saveSet, record + kRank, rank);
  clickArrow(control.arrow, control.up);
  input::mouseHide();
  display::restoreRect(kPicture, kRankClearWidth, 8, kRankPlace);
  display::drawText(resources::rankName(rank), kRankPlace);
  input::mouseShow();
  display::drawRankBadge(rank, kBadgePlace);
}

void stepArmour(std::size_t record, const Control& control, savedata::Session& session) {
  session.savedFlag = 0;
  std::uint8_t& armour = savedata::byteAt(session.saveSet, record + kArmour);
  armour = stepRound(armour, kLastArmour, control.up);
  clickArrow(control.arrow, control.up);
  input::mouseHide();
  display::restoreRect(kPicture, kArmourClearWidth, 8, kArmourPlace);
  display::drawText(resources::armourName(armour), kArmourPlace);
  input::mouseShow();
}

void holdCount(std::size_t record, const Control& control, savedata::Session& session) {
  holdArrow(control.arrow, control.up, 0, [&] {
    session.savedFlag = 0;
    control.figure.step(session.saveSet, record, control.up ? 1 : -1);
    input::mouseHide();
    control.figure.redraw(kPicture, session.saveSet, record);
    display::drawArrow(arrowLook(control.up, true), control.arrow);
    input::mouseShow();
  });
}

void holdStatistic(std::size_t record, const Control& control, savedata::Session& session) {
  const Figure& figure = control.figure;
  std::uint8_t& stored = savedata::byteAt(session.saveSet, record + figure.field);
  holdArrow(control.arrow, control.up, 1, [&] {
    session.savedFlag = 0;
    stored = steppedValue(figure.field, stored, control.up);
    input::mouseHide();
    display::drawArrow(arrowLook(control.up, true), control.arrow);
    figure.redrawValue(kPicture, shownValue(figure.field, stored));
    input::mouseShow();
  });
}

// A left press on a control of this screen's own.
void edit(const Control& control, std::size_t record, savedata::Session& session) {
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
void runSoldierEditor(savedata::Session& session) {
  runRecordScreen({findLastSoldier(session), recordOf, showSoldier}, kPicture, kOkPlace, kLeftControls, kRightControls,
                  session, [&](const auto& control, std::size_t record) { edit(control, record, session); });
}

}  // namespace editors
