// UNFINISHED: stand-ins until the display lands.
#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "display/screen_reader.hpp"
#include "platform/platform.hpp"

namespace display {
namespace { std::array<std::uint8_t, kBufferBytes> offscreen{}; }
// Both buffers start as all NULs and neither format function below writes them, so as text they
// are empty.
std::array<char, 4> NumText3{};
std::array<char, 6> NumText5{};
// From here to setTextMode the calls reach the platform; the drawing functions after them ignore
// their arguments and change nothing.
ScreenBuffer frameBuffer() { return platform::videoMemory(); }
ScreenBuffer offscreenBuffer() { return offscreen; }
void setGraphicsMode() { platform::setVideoMode(platform::VideoMode::Graphics); }
void uploadPalette() { platform::uploadDac(resources::palette()); }
void setTextMode() { platform::setVideoMode(platform::VideoMode::Text); }
// The target keeps what it held, so a caller that copies from it afterwards copies the old pixels.
void decodePicture(std::span<const std::uint8_t>, ScreenBuffer) {}
void decodePicture(PictureId, ScreenBuffer) {}
void showPicture(PictureId) {}
void restoreRect(PictureId, std::uint16_t, std::uint16_t, ScreenOffset) {}
void drawMenuHighlight(std::uint8_t, ScreenOffset) {}
void drawSelectorFrame(std::uint8_t, ScreenOffset) {}
void drawButton45(std::uint8_t, ScreenOffset) {}
void drawArrow(ArrowState, ScreenOffset) {}
void drawFacilityTile(std::uint8_t, ScreenOffset) {}
void drawRankBadge(std::uint16_t, ScreenOffset) {}
void drawCraftPicture(std::uint8_t, ScreenOffset) {}
void drawQuitBox() {}
void drawGlyph(std::uint8_t, ScreenOffset) {}
void drawText(std::string_view, ScreenOffset) {}
void formatNumber3(int) {}
void formatNumber5(std::uint16_t) {}
// The length is 0 whatever the cell count, so the result cannot be indexed by cell.
std::string readScreenText(std::span<const std::uint8_t>, int, int, std::size_t) { return {}; }
}  // namespace display
