/*
 * Keeps two lists of lines, one from the last click and one for the pointer, and only stores them
 * when they are set; draw() puts one on the screen, the click's list winning while it holds
 * anything.
 */
#include "shell/chooser_box.hpp"

#include <utility>

#include "display/code_page.hpp"
#include "display/screen.hpp"
#include "display/text.hpp"
#include "platform/common/wrap_text.hpp"

namespace shell::chooserBox {

namespace {

constexpr display::ScreenOffset kBoxPlace = display::at(195, 160);
// Covers columns 195 to 316 and rows 160 to 195, the same area as kWholeBox.
constexpr std::uint16_t kBoxWidth = 122, kBoxHeight = 36;

std::vector<std::string> untilClick;  // what the last click found, while it stands
std::vector<std::string> pointed;     // what the pointer is on

}  // namespace

std::vector<std::string> wrapped(std::string_view text, std::size_t cells, std::size_t lines) {
  return platform::text::wrapped(display::codePageText(text), cells, lines, display::kCutMark);
}

void sayUntilClick(std::string_view heading, std::string_view reason) {
  untilClick = wrapped(std::string(heading) + " " + std::string(reason), kCells, kLines);
}

bool sayingUntilClick() { return !untilClick.empty(); }

void show(std::vector<std::string> lines) { pointed = std::move(lines); }

void forget() {
  untilClick.clear();
  pointed.clear();
}

void draw() {
  display::restoreRect(display::PictureId::ChooserPicture, kBoxWidth, kBoxHeight, kBoxPlace);
  const std::vector<std::string>& lines = untilClick.empty() ? pointed : untilClick;
  // A list longer than four lines is cut here; the last one drawn starts at 162 + 8 * 3 = 186.
  for (std::size_t i = 0; i < lines.size() && i < kLines; ++i)
    display::drawText(lines[i], display::at(kTextX, kTextY + 8 * static_cast<int>(i)));
}

}  // namespace shell::chooserBox
