// The main screen: one base's grid and name, the eight base buttons with their mini-maps, the six
// menu buttons that open the editors, SAVE, EXIT and the hidden spot.
#include "shell/main_screen.hpp"

#include <array>
#include <cstddef>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "editors/editors.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "platform/platform.hpp"
#include "savedata/history.hpp"
#include "savedata/record_fields.hpp"
#include "shell/backup_save.hpp"
#include "shell/edit_keys.hpp"
#include "shell/quit_question.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

using display::at;
using display::PictureId;
using input::Rect;

// --- layout ------------------------------------------------------------------------------------

constexpr display::ScreenOffset kNameField = at(0, 0);  // 118 × 8, above the grid
constexpr std::uint16_t kNameFieldWidth = 118;
constexpr display::ScreenOffset kBaseNamePlace = at(193, 8);
// The base name's wipe is as wide as the longest name that fits before the screen's right edge,
// 21 characters, so a long name shown before a short one leaves nothing behind.
constexpr std::uint16_t kBaseNameWidth = (320 - 193) / 6 * 6;

constexpr display::ScreenOffset squareTile(int s) { return at(32 * (s % 6), 9 + 32 * (s / 6)); }
constexpr display::ScreenOffset selectorFrame(int b) { return at(192 + 16 * b, 41); }
constexpr int miniMapX(int b) { return 194 + 16 * b; }
constexpr int kMiniMapY = 43;
constexpr display::ScreenOffset menuFace(int i) { return at(192, 58 + 13 * i); }
constexpr display::ScreenOffset menuLabelPlace(int i) { return at(206, 60 + 13 * i); }

// What a left press hits, tested in this order: the six menu buttons, the eight base buttons,
// EXIT, SAVE and the hidden spot. The one-pixel rows between menu buttons belong to none.
constexpr int kFirstMenu = 0, kFirstBase = 6, kExit = 14, kSave = 15, kHiddenSpot = 16;
constexpr std::array<Rect, 17> kPressRects{{
    {192, 58, 319, 69},   {192, 71, 319, 82},   {192, 84, 319, 95},
    {192, 97, 319, 108},  {192, 110, 319, 121}, {192, 123, 319, 134},
    {193, 42, 206, 55},   {209, 42, 222, 55},   {225, 42, 238, 55},   {241, 42, 254, 55},
    {257, 42, 270, 55},   {273, 42, 286, 55},   {289, 42, 302, 55},   {305, 42, 318, 55},
    {194, 137, 241, 148},
    {270, 137, 317, 148},
    {294, 177, 294, 177},
}};

// The 36 grid squares for the hover: each tile's own 31 × 31 pixels, so the one-pixel gaps
// between tiles belong to no square.
constexpr std::array<Rect, 36> kSquareRects = [] {
  std::array<Rect, 36> rects{};
  for (int s = 0; s < 36; ++s) {
    const auto left = static_cast<std::uint16_t>(32 * (s % 6));
    const auto top = static_cast<std::uint16_t>(9 + 32 * (s / 6));
    rects[s] = {left, top, static_cast<std::uint16_t>(left + 30), static_cast<std::uint16_t>(top + 30)};
  }
  return rects;
}();

constexpr std::uint8_t kFrameLit = 0, kFrameUnlit = 1;
constexpr std::uint8_t kFaceNormal = 0, kFacePressed = 1;
constexpr std::uint16_t kVacantSlot = 1;  // the vacancy word of a slot that holds no base
constexpr std::uint8_t kEmptySquare = 255;  // the facility code of a square with nothing on it

// Mini-map colours: each square is a 2 × 2 cell; its top pixels by what stands on the square,
// its bottom pixels the top ones shaded.
struct CellTop {
  std::uint8_t left, right;
};
constexpr CellTop kEmptyCell{163, 164}, kBuildingCell{33, 35}, kBuiltCell{49, 51};
constexpr std::uint8_t shade(std::uint8_t colour) {
  switch (colour) {
    case 49: return 51;
    case 51: return 52;
    case 163: return 164;
    case 164: return 165;
    case 33: return 35;
    default: return 37;
  }
}

// Base b (0-7) and its square s (0-35, row by row from the top left), as the catalogue knows them.
savedata::Record baseOf(int b) { return {savedata::RecordKind::Base, static_cast<std::uint16_t>(b + 1)}; }
std::uint32_t numberOf(const savedata::Session& session, const savedata::Field& field) {
  return savedata::numberIn(field, session.saveSet);
}
std::uint32_t numberOf(const savedata::Session& session, const savedata::Record& record, std::string_view part) {
  return numberOf(session, savedata::fieldOf(record, part));
}

// The fields of every square of every base, found in the catalogue once: a repaint reads 576 of
// them.
struct SquareFields {
  const savedata::Field* facility;
  const savedata::Field* daysLeft;
};
const SquareFields& squareFields(int b, int s) {
  static const auto table = [] {
    std::array<std::array<SquareFields, 36>, 8> fields{};
    for (int base = 0; base < 8; ++base)
      for (int square = 0; square < 36; ++square) {
        const savedata::Record record{savedata::RecordKind::Square, static_cast<std::uint16_t>(base + 1),
                                      static_cast<std::uint8_t>(square / 6 + 1), static_cast<std::uint8_t>(square % 6 + 1)};
        fields[base][square] = {&savedata::fieldOf(record, "facility"), &savedata::fieldOf(record, "days-left")};
      }
    return fields;
  }();
  return table[b][s];
}
std::uint8_t facilityOn(const savedata::Session& session, int b, int s) {
  return static_cast<std::uint8_t>(numberOf(session, *squareFields(b, s).facility));
}
bool vacant(const savedata::Session& session, int b) { return numberOf(session, baseOf(b), "vacancy") == kVacantSlot; }

constexpr int kNoSquare = -1;

// --- drawing -----------------------------------------------------------------------------------

void drawBaseGrid(const savedata::Session& session) {
  for (int s = 0; s < 36; ++s)
    display::drawFacilityTile(facilityOn(session, session.currentBase, s), squareTile(s));
}

void drawMiniMaps(const savedata::Session& session) {
  const display::ScreenBuffer screen = display::frameBuffer();
  for (int b = 0; b < 8; ++b) {
    // A vacant slot keeps the picture's all-empty pattern.
    if (vacant(session, b)) continue;
    for (int r = 0; r < 6; ++r) {
      std::array<CellTop, 6> top{};
      const int y = kMiniMapY + 2 * r;
      for (int c = 0; c < 6; ++c) {
        // The days left of an empty square are not looked at.
        const int square = 6 * r + c;
        if (facilityOn(session, b, square) == kEmptySquare)
          top[c] = kEmptyCell;
        else if (numberOf(session, *squareFields(b, square).daysLeft) != 0)
          top[c] = kBuildingCell;
        else
          top[c] = kBuiltCell;
        screen[at(miniMapX(b) + 2 * c, y)] = top[c].left;
        screen[at(miniMapX(b) + 2 * c + 1, y)] = top[c].right;
      }
      for (int c = 0; c < 6; ++c) {
        screen[at(miniMapX(b) + 2 * c, y + 1)] = shade(top[c].left);
        screen[at(miniMapX(b) + 2 * c + 1, y + 1)] = shade(top[c].right);
      }
    }
  }
}

void drawMenuLabels() {
  for (int i = 0; i < 6; ++i) display::drawText(resources::menuLabel(i), menuLabelPlace(i));
}

// A name runs up to its NUL, but a 22nd character would start in the screen's last column and
// wrap onto the grid's first row: the name stops where its wipe ends.
std::string baseName(const savedata::Session& session, int b) {
  return savedata::valueOf(session, savedata::fieldOf(baseOf(b), "name")).text.substr(0, kBaseNameWidth / 6);
}

void drawBaseName(const savedata::Session& session) {
  display::restoreRect(PictureId::MainPicture, kBaseNameWidth, 8, kBaseNamePlace);
  display::drawText(baseName(session, session.currentBase), kBaseNamePlace);
}

void wipeNameField() { display::restoreRect(PictureId::MainPicture, kNameFieldWidth, 8, kNameField); }

// --- the name field under the pointer ------------------------------------------------------------

// The name is drawn once when the pointer enters a square, not on every pass. Both draws are
// made with the cursor shown: the pointer stands on the grid, below the field.
void hoverCheck(MainScreen& screen) {
  screen.offGrid = true;
  const int s = input::firstHit(kSquareRects);
  if (s < 0) return;
  if (s != screen.shownSquare) {
    screen.shownSquare = s;
    wipeNameField();
    const savedata::Session& session = screen.session;
    display::drawText(
        resources::facilityName(facilityOn(session, session.currentBase, s)),
        kNameField);
  }
  screen.fieldCleared = false;
  screen.offGrid = false;
}

// Once the pointer has left the grid, the field is wiped once, not on every pass.
bool nameFieldStale(const MainScreen& screen) { return screen.offGrid && !screen.fieldCleared; }
void clearNameField(MainScreen& screen) {
  wipeNameField();
  screen.fieldCleared = true;
  screen.shownSquare = kNoSquare;
}

void waitReleaseWithHover(MainScreen& screen) {
  do {
    input::readMouse();
    if (nameFieldStale(screen)) clearNameField(screen);
    hoverCheck(screen);
  } while (!input::leftReleased());
}

// --- the main screen's operations ----------------------------------------------------------------

// The menu button stays pressed until the release; the editor opens then, wherever the pointer
// is by that time.
void pressMenu(MainScreen& screen, int i) {
  savedata::Session& session = screen.session;
  const editors::EditKeys editKeys = [&screen] { return answerEditKeys(screen.session, screen.editNote); };
  input::mouseHide();
  display::drawMenuHighlight(kFacePressed, menuFace(i));
  display::drawText(resources::menuLabel(i), menuLabelPlace(i));
  input::mouseShow();
  waitReleaseWithHover(screen);
  input::mouseHide();
  display::drawMenuHighlight(kFaceNormal, menuFace(i));
  display::drawText(resources::menuLabel(i), menuLabelPlace(i));
  // The base layout, craft and facility type editors show the cursor themselves.
  screen.elsewhere = true;
  switch (i) {
    case 0:
      wipeNameField();  // the base layout editor leaves the name field in view
      editors::runBaseLayoutEditor(session, editKeys);
      break;
    case 1:
      input::mouseShow();
      editors::runInventoryEditor(session, editKeys, screen.inventoryScroll);
      break;
    case 2:
      input::mouseShow();
      editors::runSoldierEditor(session, editKeys);
      break;
    case 3:
      editors::runCraftEditor(session, editKeys);
      break;
    case 4:
      editors::runFacilityTypeEditor(session, editKeys);
      break;
    default:
      input::mouseShow();
      editors::runFundingEditor(session, editKeys);
      break;
  }
  screen.elsewhere = false;
  repaintMainScreen(screen);
}

// The choice acts on the press. A vacant slot keeps the current base; the frames of all eight
// buttons are drawn either way.
void chooseBase(MainScreen& screen, int b) {
  savedata::Session& session = screen.session;
  if (!vacant(session, b)) session.currentBase = static_cast<std::uint16_t>(b);
  input::mouseHide();
  for (int other = 0; other < 8; ++other) display::drawSelectorFrame(kFrameUnlit, selectorFrame(other));
  display::drawSelectorFrame(kFrameLit, selectorFrame(session.currentBase));
  drawBaseGrid(session);
  drawBaseName(session);
  input::mouseShow();
  waitReleaseWithHover(screen);
}

void pressSave(MainScreen& screen) {
  input::waitLeftRelease();
  if (saveAndReport(screen) == SaveOutcome::Written) screen.session.savedFlag = 1;
}

// True when EXIT leaves the save.
bool pressExit(MainScreen& screen) {
  input::waitLeftRelease();
  return screen.session.savedFlag == 1 || askToSave(screen);
}

// Every key there belongs to the key word, F2 too.
void openHiddenScreen(MainScreen& screen) {
  input::waitLeftRelease();
  screen.elsewhere = true;
  input::setChangesHandler(nullptr);
  runHiddenScreen(screen.session, screen.keyWordMatched);
  input::setChangesHandler(platform::showChanges);
  screen.elsewhere = false;
  repaintMainScreen(screen);
}

// "Secret Area!" is drawn again on every pass while the pointer rests on the hidden spot. The
// field is wiped when the text first appears, so that it never mixes with what stood there.
void showSecretWhileOnSpot(MainScreen& screen) {
  if (input::pointerIn(kPressRects[kHiddenSpot])) {
    if (!screen.secretShown) wipeNameField();
    screen.secretShown = true;
    display::drawText(resources::kSecretAreaText, kNameField);
  } else if (screen.secretShown) {
    screen.secretShown = false;
    input::mouseHide();
    wipeNameField();
    input::mouseShow();
    // The pointer may have gone straight onto a square, whose name this wipe has just taken
    // away: the next pass draws it again.
    screen.shownSquare = kNoSquare;
  }
}

// A press of the window's close button is EXIT, from any screen, for as long as the main screen
// runs; after it, until another screen answers it, the press is ignored.
// F2 shows the changes not yet saved on the main screen and in the editors, in the same way.
struct CloseHandling {
  explicit CloseHandling(MainScreen& screen) {
    installCloseHandler(screen);
    input::setChangesHandler(platform::showChanges);
  }
  ~CloseHandling() {
    input::setCloseHandler(nullptr);
    input::setChangesHandler(nullptr);
  }
  CloseHandling(const CloseHandling&) = delete;
  CloseHandling& operator=(const CloseHandling&) = delete;
};

}  // namespace

SaveOutcome saveAndReport(MainScreen& screen) {
  const SaveOutcome outcome = writeKeepingBackup(screen.session);
  if (outcome == SaveOutcome::Written) return outcome;
  // The disk holds the save as before the SAVE (or its journal does, until the next load puts it
  // back), so the changes stay unsaved.
  screen.session.savedFlag = 0;
  showSaveFailed(screen);
  return outcome;
}

void showSaveFailed(MainScreen& screen) {
  input::mouseHide();
  wipeNameField();
  display::drawText(resources::kSaveFailedText, kNameField);
  input::mouseShow();
  screen.fieldCleared = true;
  screen.shownSquare = kNoSquare;
}

// Called once, before the cursor is first shown.
void paintMainScreen(savedata::Session& session) {
  display::showPicture(PictureId::MainPicture);
  drawMenuLabels();
  drawMiniMaps(session);
  display::drawText(baseName(session, 0), kBaseNamePlace);
  session.currentBase = 0;
  drawBaseGrid(session);
  // Base 0 is shown first even when its slot is vacant.
  display::drawSelectorFrame(kFrameLit, selectorFrame(0));
}

void repaintMainScreen(MainScreen& screen) {
  const savedata::Session& session = screen.session;
  display::showPicture(PictureId::MainPicture);
  input::mouseHide();
  drawBaseGrid(session);
  drawMiniMaps(session);
  drawMenuLabels();
  display::drawSelectorFrame(kFrameLit, selectorFrame(session.currentBase));
  drawBaseName(session);
  input::mouseShow();
  // The next pass clears the name field if it still needs it and looks at the hover afresh.
  screen.offGrid = true;
}

// After an undo or a redo: the grid and the mini-maps, and the name field's facility afresh once
// the pointer is next looked at.
void redrawChanged(MainScreen& screen) {
  input::mouseHide();
  drawBaseGrid(screen.session);
  drawMiniMaps(screen.session);
  input::mouseShow();
  screen.shownSquare = kNoSquare;
}

void runMainScreen(savedata::Session& session) {
  MainScreen screen(session);
  const CloseHandling closing(screen);
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    if (answerEditKeys(session, screen.editNote)) redrawChanged(screen);
    if (nameFieldStale(screen)) {
      input::mouseHide();
      clearNameField(screen);
      input::mouseShow();
    }
    if (!(buttons & input::kLeftDown)) {
      hoverCheck(screen);
      showSecretWhileOnSpot(screen);
      continue;
    }
    const int hit = input::firstHit(kPressRects);
    if (hit >= kFirstMenu && hit < kFirstBase)
      pressMenu(screen, hit - kFirstMenu);
    else if (hit >= kFirstBase && hit < kExit)
      chooseBase(screen, hit - kFirstBase);
    else if (hit == kExit) {
      if (pressExit(screen)) return;
    }
    else if (hit == kSave)
      pressSave(screen);
    else if (hit == kHiddenSpot)
      openHiddenScreen(screen);
    else
      input::waitLeftRelease();
  }
}

}  // namespace shell
