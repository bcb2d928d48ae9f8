// The journal of a SAVE, as bytes: the save it belongs to, and which files it writes over with
// what they held before and what it writes, with a checksum, so that a journal cut off while it
// was being written, or damaged since, is known for what it is.
//
// Layout, numbers little-endian: the 8 bytes "QMJOURN4"; the journal's whole length (4 bytes);
// the save it belongs to: its folder's device and inode (8 bytes each), the length of the
// folder's absolute path (2 bytes) and the path; then for each file, in the order of writing,
// its index in kSaveFiles (1 byte), the count of its old bytes held (2 bytes: its size, or its
// length where it was shorter), those bytes, and the bytes the SAVE writes (its size); last the
// CRC-32 of every byte before it (4 bytes). The bytes written are kept whole rather than as a
// digest so that what a damaged journal still holds can be told apart from what it lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "savedata/save_set.hpp"

namespace savedata::journal {

// One file's old bytes, its first bytes, as many as it had up to its size; and the bytes its SAVE
// writes over them, its size.
struct Entry {
  std::uint8_t file;  // index in kSaveFiles
  std::span<const std::uint8_t> bytes;
  std::span<const std::uint8_t> written;
};
struct Entries {
  std::array<Entry, kSaveFiles.size()> list{};
  std::size_t count = 0;
  std::span<const Entry> all() const { return std::span(list).first(count); }
};

// The SAVE that wrote the journal: where.
struct Owner {
  std::uint64_t device = 0, inode = 0;  // of the save folder
  std::string_view path;                // the save folder's absolute path
};

struct Journal {
  Owner owner;
  Entries entries;
};

constexpr std::size_t kLongestPath = 4096;
constexpr std::size_t kHeaderBytes = 12, kOwnerBytes = 18, kEntryHeaderBytes = 3, kChecksumBytes = 4;
constexpr std::size_t kMaxBytes = kHeaderBytes + kOwnerBytes + kLongestPath + kSaveFiles.size() * kEntryHeaderBytes +
                                  2 * kSaveSetBytes + kChecksumBytes;

// Writes the journal into `out` and returns its length; a path longer than kLongestPath is cut
// there.
std::size_t encode(const Owner& owner, std::span<const Entry> entries, std::span<std::uint8_t, kMaxBytes> out);
// The owner and entries of a whole, unchanged journal (their bytes lie in `journal`); nothing for
// one that is cut short, too long, changed, or holds anything a SAVE would not have put there.
std::optional<Journal> decode(std::span<const std::uint8_t> journal);

// What can still be read of a journal that does not decode: its owner and the entries that lie
// whole, read in order up to the first that does not; unchecked, so only evidence, never to be
// played back. `damage` says what is wrong with it, as the user is told.
struct Remains {
  Journal readable;
  std::string damage;
};
Remains remainsOf(std::span<const std::uint8_t> journal);

// The bytes start as a journal of another version of the program does, which this one cannot
// read.
bool ofAnotherVersion(std::span<const std::uint8_t> journal);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace savedata::journal
