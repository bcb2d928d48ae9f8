// The hidden screen, behind the one-pixel spot of the main screen: typing the key word here
// rewrites a few fixed values of the save. A left click returns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/screen.hpp"
#include "display/text.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/history.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

// The key word is a setting: five characters, compared by their codes, so case counts. It is
// held as each code less the offset (modulo 256), so the program does not carry it as plain
// text. The count of its characters matched so far is the caller's, and lives for the whole run.
struct KeyWord {
  std::uint8_t offset;
  std::array<std::uint8_t, 5> stored;
};
constexpr KeyWord kKeyWord{42, {46, 47, 48, 48, 47}};

// What the word writes, in this order, each field to a fixed value; the bytes around them stay
// as they were. Last comes the save's name, the text with its NUL.
struct Store {
  std::string_view field;
  std::uint32_t value;
};
constexpr std::array<Store, 11> kStores{{
    {"iglob.0", 10},
    {"iglob.4", 5},
    {"iglob.8", 2},
    {"iglob.12", 1},
    {"iglob.16", 30},
    {"iglob.20", 0},
    {"liglob.0", 2'147'483'647},
    {"saveinfo.30", 10},
    {"saveinfo.32", 2},
    {"saveinfo.34", 1},
    {"saveinfo.36", 30},
}};
constexpr std::string_view kSaveName = "saveinfo.name";
constexpr display::ScreenOffset kRocksPlace = display::at(0, 0);

// The fields the catalogue has by these names.
const savedata::Field& fieldNamed(std::string_view name) {
  const savedata::Field* field = savedata::fieldNamed(name);
  if (field == nullptr) std::abort();
  return *field;
}

// All of it is one change, to be undone at once.
void rewriteSave(savedata::Session& session) {
  const savedata::Press press(session);
  for (const Store& store : kStores) savedata::change(session, fieldNamed(store.field), {store.value, {}});
  savedata::change(session, fieldNamed(kSaveName), {0, std::string(resources::kRocksText)});
  // These are changes to the save like any editor's: EXIT must ask before they are lost.
  session.savedFlag = 0;
}

// A wrong key only ends the attempt; it is not compared again, so it cannot begin a new one.
// True when the key completed the word.
bool takeKey(savedata::Session& session, std::uint8_t& matched, std::uint8_t code) {
  if (static_cast<std::uint8_t>(code - kKeyWord.offset) != kKeyWord.stored[matched]) {
    matched = 0;
    return false;
  }
  if (++matched < kKeyWord.stored.size()) return false;
  rewriteSave(session);
  input::mouseHide();
  display::drawText(resources::kRocksText, kRocksPlace);
  input::mouseShow();
  matched = 0;
  return true;
}

}  // namespace

// Keys typed while other screens were shown are still waiting in the buffer and count here.
void runHiddenScreen(savedata::Session& session, std::uint8_t& matched) {
  display::showPicture(display::PictureId::HiddenPicture);
  for (;;) {
    if (input::readMouse() & input::kLeftDown) {
      input::waitLeftRelease();
      return;
    }
    // A completed word looks at the mouse again before any further key. Ctrl+Q that came with
    // the keys typed is the close button's key here as on every screen, no key of the word.
    while (input::keyAvailable()) {
      const std::uint8_t key = input::readKey();
      if (key == input::kCloseKey) {
        input::closeKeyTaken();
        continue;
      }
      if (takeKey(session, matched, key)) break;
    }
  }
}

}  // namespace shell
