// A small PNG writer for 8-bit RGB images: frames of the headless backend, the contact sheet.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Writes width × height RGB pixels (3 bytes each, row by row). False when the file cannot be
// written.
bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace platform
