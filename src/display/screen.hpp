// The graphics screen, the palette and the pictures. Nothing clips: positions are 16-bit
// ScreenOffsets (y × 320 + x) and both screen buffers are 65,536 bytes long, indexed modulo
// 65,536 as the video window is, so a shape that passes the right edge goes on at the left edge
// of the next row and one that passes the bottom lands at the top, never outside a buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "resources/artwork.hpp"

namespace display {

using resources::PictureId;
using ScreenOffset = std::uint16_t;
constexpr std::size_t kBufferBytes = 65536;
using ScreenBuffer = std::span<std::uint8_t, kBufferBytes>;

constexpr ScreenOffset at(int x, int y) { return static_cast<ScreenOffset>(y * 320 + x); }

ScreenBuffer frameBuffer();      // the visible screen: the platform's video window
ScreenBuffer offscreenBuffer();  // scratch: where showPicture and restoreRect decode

void setGraphicsMode();
void uploadPalette();
void setTextMode();

// Run-length decoding of a PCX file's data, from byte 128 on, into the target from its first
// byte: a run is written whole, and decoding stops only after a run passes the 64,000th pixel.
void decodePicture(std::span<const std::uint8_t> pcx, ScreenBuffer target);
void decodePicture(PictureId picture, ScreenBuffer target);
void showPicture(PictureId picture);  // hides the cursor, decodes onto the screen, shows it
// Decodes the whole picture into the OffscreenBuffer and copies width × height pixels at
// `offset` back to the same place on the screen. Callers bracket it with the cursor.
void restoreRect(PictureId picture, std::uint16_t width, std::uint16_t height, ScreenOffset offset);

}  // namespace display
