// The journal of a SAVE, as bytes: which files a SAVE writes over and what they held before, with
// a checksum, so that a journal cut off while it was being written is known for what it is.
//
// Layout, numbers little-endian: the 8 bytes "QMJOURN1"; the journal's whole length (4 bytes);
// then for each file, in the order of writing, its index in kSaveFiles (1 byte), the count of
// its old bytes held (2 bytes: its size, or its length where it was shorter) and those bytes;
// last the CRC-32 of every byte before it (4 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "savedata/save_set.hpp"

namespace savedata::journal {

// One file's old bytes: its first bytes, as many as it had up to its size.
struct Entry {
  std::uint8_t file;  // index in kSaveFiles
  std::span<const std::uint8_t> bytes;
};
struct Entries {
  std::array<Entry, kSaveFiles.size()> list{};
  std::size_t count = 0;
  std::span<const Entry> all() const { return std::span(list).first(count); }
};

constexpr std::size_t kHeaderBytes = 12, kEntryHeaderBytes = 3, kChecksumBytes = 4;
constexpr std::size_t kMaxBytes = kHeaderBytes + kSaveFiles.size() * kEntryHeaderBytes + kSaveSetBytes + kChecksumBytes;

// Writes the journal of the entries into `out` and returns its length.
std::size_t encode(std::span<const Entry> entries, std::span<std::uint8_t, kMaxBytes> out);
// The entries of a whole, unchanged journal (their bytes lie in `journal`); nothing for one that
// is cut short, too long, changed, or holds anything a SAVE would not have put there.
std::optional<Entries> decode(std::span<const std::uint8_t> journal);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace savedata::journal
