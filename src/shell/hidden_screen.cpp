// The hidden screen, behind the one-pixel spot of the main screen: typing the key word here
// rewrites a few fixed values of the save. A left click returns.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/text.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"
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

// What the word writes, in this order, one byte each; the bytes around them stay as they were.
struct Store {
  std::size_t offset;
  std::uint8_t value;
};
constexpr std::array<Store, 14> kStores{{
    {savedata::kIglobFile + 0, 10},
    {savedata::kIglobFile + 4, 5},
    {savedata::kIglobFile + 8, 2},
    {savedata::kIglobFile + 12, 1},
    {savedata::kIglobFile + 16, 30},
    {savedata::kIglobFile + 20, 0},
    {savedata::kLiglobFile + 0, 0xFF},  // 2,147,483,647 as a little-endian 32-bit value
    {savedata::kLiglobFile + 1, 0xFF},
    {savedata::kLiglobFile + 2, 0xFF},
    {savedata::kLiglobFile + 3, 0x7F},
    {savedata::kSaveInfoFile + 30, 10},
    {savedata::kSaveInfoFile + 32, 2},
    {savedata::kSaveInfoFile + 34, 1},
    {savedata::kSaveInfoFile + 36, 30},
}};
// ... and last the text with its NUL into the save's name.
constexpr std::size_t kSaveName = savedata::kSaveInfoFile + savedata::kSaveInfoName;
constexpr display::ScreenOffset kRocksPlace = display::at(0, 0);

void rewriteSave(savedata::Session& session) {
  for (const Store& store : kStores) savedata::byteAt(session.saveSet, store.offset) = store.value;
  for (std::size_t i = 0; i < sizeof resources::kRocksText; ++i)
    savedata::byteAt(session.saveSet, kSaveName + i) = static_cast<std::uint8_t>(resources::kRocksText[i]);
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
    // A completed word looks at the mouse again before any further key.
    while (input::keyAvailable())
      if (takeKey(session, matched, input::readKey())) break;
  }
}

}  // namespace shell
