// SHA-256, for the digest a backup keeps of its files. The digest file is written the way the
// sha256sum tool writes one, so that a user can check a backup by hand as well.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform::sha256 {

using Digest = std::array<std::uint8_t, 32>;

// Takes the bytes of one file in any number of pieces, then gives their digest.
class Hasher {
 public:
  void add(std::span<const std::uint8_t> bytes);
  Digest finish();

 private:
  void compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<std::uint8_t, 64> block_{};
  std::size_t held_ = 0;       // bytes waiting in block_
  std::uint64_t length_ = 0;   // bytes taken in all
};

// The digest as 64 lower-case hexadecimal digits.
std::string hex(const Digest& digest);

}  // namespace platform::sha256
