// The craft editor's picture: the controls of one craft over the hangar it stands in. At the
// top the craft number and DAMAGE, SPEED and FUEL; the red WEAPON 1 and green WEAPON 2 boxes
// with their AMMO; SHIP TYPE; the box the craft is shown in and OK.
#include <utility>

#include "artwork.hpp"
#include "picture_craft_hangar.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr int kNumberX = 158, kNumberY = 9;
constexpr int kStripY = 24;  // the numbers of the DAMAGE, SPEED and FUEL strip
constexpr int kDamageX = 59, kSpeedX = 140, kFuelX = 232;
constexpr int kWeaponNameY = 57, kAmmoY = 65;
constexpr int kAmmo1X = 83, kAmmo2X = 217;  // the weapons' names stand at x 48 and 161
constexpr int kTypeX = 135, kTypeY = 115;
constexpr int kCraftX = 144, kCraftY = 133, kCraftW = 33, kCraftH = 34;
constexpr int kOkX = 136, kOkY = 174;

// A weapon box: a frame of coloured metal with the label on its top rail, and inside a plain
// dark ground for the weapon's name and its ammunition.
void weaponBox(Canvas& c, int left, int right, int rampFirst, int ground, const char* label) {
  constexpr int top = 44, bottom = 77, rail = 9;
  fillRect(c, left, top, right - left + 1, bottom - top + 1, shade(rampFirst, 6));
  hline(c, left, right, top, shade(rampFirst, 2));
  vline(c, left, top, bottom, shade(rampFirst, 3));
  hline(c, left, right, bottom, shade(rampFirst, 12));
  vline(c, right, top, bottom, shade(rampFirst, 11));
  gradient(c, left + 1, top + 1, right - left - 1, rail - 1, shade(rampFirst, 4), shade(rampFirst, 8));
  text(c, left + 4, top + 1, label);
  fillRect(c, left + 2, top + rail, right - left - 3, bottom - top - rail - 1, ground);
  hline(c, left + 2, right - 2, top + rail - 1, shade(rampFirst, 13));
}

}  // namespace

Canvas makeCraftPicture() {
  Canvas c(320, 200);
  hangarScene(c);

  // The title and the craft selector.
  title(c, kNumberX - 91, 2, "CRAFT #", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  wipedField(c, kNumberX, kNumberY, 18, 8);
  arrowPair(c, 181, 191, 10);

  // DAMAGE, SPEED and FUEL, each on a plate of its own; the damage is a per-cent figure, which
  // its label says.
  for (const auto& [left, right] : {std::pair{6, 103}, std::pair{106, 201}, std::pair{204, 305}})
    metalPanel(c, left, kStripY - 5, right - left + 1, 18, ramp::kSteel, 6, false);
  labelBefore(c, kDamageX, kStripY, "DAMAGE %");
  wipedField(c, kDamageX, kStripY, 18, 8);
  arrowPair(c, 82, 92, kStripY + 1);
  labelBefore(c, kSpeedX, kStripY, "SPEED");
  wipedField(c, kSpeedX, kStripY, 30, 8);
  arrowPair(c, 180, 190, kStripY + 1);
  labelBefore(c, kFuelX, kStripY, "FUEL");
  wipedField(c, kFuelX, kStripY, 30, 8);
  arrowPair(c, 272, 282, kStripY + 1);

  // The two weapons side by side, a steel post between them so that the first one's arrows
  // read as its own. AMMO stands a pixel low, clear of the weapon's name above it.
  weaponBox(c, 36, 160, ramp::kRed, shade(ramp::kRed, 14), "WEAPON 1");
  weaponBox(c, 159, 284, ramp::kGreen, shade(ramp::kGreen, 14), "WEAPON 2");
  vline(c, 159, 42, 79, shade(ramp::kSteel, 2));
  vline(c, 160, 42, 79, shade(ramp::kSteel, 12));
  // Each weapon's arrows on a raised plate of its box's colour.
  for (const auto& [x, rampFirst] : {std::pair{135, ramp::kRed}, std::pair{248, ramp::kGreen}})
    bevel(c, x, kWeaponNameY - 1, 24, 9, shade(rampFirst, 4), shade(rampFirst, 8), shade(rampFirst, 12));
  labelBefore(c, kAmmo1X, kAmmoY + 1, "AMMO");
  labelBefore(c, kAmmo2X, kAmmoY + 1, "AMMO");
  arrowPair(c, 139, 149, kWeaponNameY + 1);
  arrowPair(c, 252, 262, kWeaponNameY + 1);
  arrowPair(c, 103, 113, kAmmoY + 1);
  arrowPair(c, 238, 248, kAmmoY + 1);

  // The ship type, and the box the craft is shown in below it.
  metalPanel(c, 68, kTypeY - 5, 186, 18, ramp::kSteel, 6, false);
  text(c, 75, kTypeY, "SHIP TYPE");
  wipedField(c, kTypeX, kTypeY, 72, 8);
  arrowPair(c, 228, 238, kTypeY + 1);
  metalPanel(c, kCraftX - 5, kCraftY - 5, kCraftW + 10, kCraftH + 10, ramp::kSteel, 6, false);
  textField(c, kCraftX, kCraftY, kCraftW, kCraftH);

  okFace(c, kOkX, kOkY, false);
  return c;
}

}  // namespace art
