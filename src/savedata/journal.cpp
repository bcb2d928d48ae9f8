/*
 * Packs a save's owner and file entries into one self-checking run of bytes and reads it back.
 * encode writes the magic, the total length, the owner and the entries, then a CRC-32 of all that
 * precedes it. decode gives a journal only when size, magic, length, checksum and body all agree,
 * while remainsOf names the damage in a refused one and keeps the entries still readable. Both go
 * through readBody, so the same rules hold for the body either way.
 */
#include "savedata/journal.hpp"

#include <algorithm>
#include <cstring>

namespace savedata::journal {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'Q', 'M', 'J', 'O', 'U', 'R', 'N', '4'};

// Lowest byte first, whatever the machine's own order: 0x1234 in two bytes is stored as 34 12.
// Bits above `bytes` are dropped, so the value must fit.
void put(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint32_t get(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

// Entry n is what byte n becomes after eight single-bit steps with the reflected CRC-32
// polynomial, so crc32 can take a whole byte per lookup.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

// The register starts as all ones and is inverted at the end, as the common CRC-32 has it; no
// bytes at all give 0.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool ofAnotherVersion(std::span<const std::uint8_t> journal) {
  // The magic is "QMJOURN" and a version character.
  return journal.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end() - 1, journal.begin()) &&
         journal[kMagic.size() - 1] != kMagic.back();
}

// The length of `written` is not stored: readBody takes it from kSaveFiles, so it must be exactly
// that file's size, and `bytes` no longer than that. A file may appear only once. Returns how much
// of `out` is used.
std::size_t encode(const Owner& owner, std::span<const Entry> entries, std::span<std::uint8_t, kMaxBytes> out) {
  std::uint8_t* at = out.data();
  std::memcpy(at, kMagic.data(), kMagic.size());
  at += kHeaderBytes;
  put(at, static_cast<std::uint32_t>(owner.device), 4);
  put(at + 4, static_cast<std::uint32_t>(owner.device >> 32), 4);
  put(at + 8, static_cast<std::uint32_t>(owner.inode), 4);
  put(at + 12, static_cast<std::uint32_t>(owner.inode >> 32), 4);
  const std::size_t pathBytes = std::min(owner.path.size(), kLongestPath);
  put(at + 16, static_cast<std::uint32_t>(pathBytes), 2);
  std::memcpy(at + 18, owner.path.data(), pathBytes);
  at += kOwnerBytes + pathBytes;
  for (const Entry& entry : entries) {
    at[0] = entry.file;
    put(at + 1, static_cast<std::uint32_t>(entry.bytes.size()), 2);
    at += kEntryHeaderBytes;
    std::memcpy(at, entry.bytes.data(), entry.bytes.size());
    at += entry.bytes.size();
    std::memcpy(at, entry.written.data(), entry.written.size());
    at += entry.written.size();
  }
  // The length counts the checksum too, and goes in before crc32 runs because the checksum covers
  // it; in the other order decode would refuse the journal.
  const std::size_t length = static_cast<std::size_t>(at - out.data()) + kChecksumBytes;
  put(out.data() + kMagic.size(), static_cast<std::uint32_t>(length), 4);
  put(at, crc32(out.first(length - kChecksumBytes)), 4);
  return length;
}

namespace {

// Reads the owner and the entries that lie whole before `end`, in order, into `read`. False, with
// what is wrong in `why`, where anything from the owner on does not lie whole there or holds what
// no SAVE writes: what was read up to that point stays in `read`.
bool readBody(std::span<const std::uint8_t> journal, std::size_t end, Journal& read, std::string& why) {
  if (end < kHeaderBytes + kOwnerBytes) {
    why = "it is cut short before the folder it belongs to";
    return false;
  }
  const std::uint8_t* owner = journal.data() + kHeaderBytes;
  // Joins the halves that encode split. The high one is widened first, since a 32-bit value cannot
  // be shifted by 32.
  read.owner.device = get(owner, 4) | static_cast<std::uint64_t>(get(owner + 4, 4)) << 32;
  read.owner.inode = get(owner + 8, 4) | static_cast<std::uint64_t>(get(owner + 12, 4)) << 32;
  const std::size_t pathBytes = get(owner + 16, 2);
  // The check above keeps this subtraction from wrapping below zero.
  if (pathBytes > kLongestPath || pathBytes > end - kHeaderBytes - kOwnerBytes) {
    why = "the length of its folder's path is wrong";
    return false;
  }
  read.owner.path = {reinterpret_cast<const char*>(owner + kOwnerBytes), pathBytes};
  std::size_t at = kHeaderBytes + kOwnerBytes + pathBytes;
  Entries& entries = read.entries;
  std::uint8_t seen = 0;
  while (at < end) {
    if (end - at < kEntryHeaderBytes || entries.count == entries.list.size()) {
      why = "it is cut short in the middle of a file's entry";
      return false;
    }
    const std::uint8_t file = journal[at];
    const std::size_t held = get(journal.data() + at + 1, 2);
    // `seen` has one bit per file: after file 2 it holds 4, and a second entry for 2 finds that
    // bit set. The range test comes first, as the shift and the kSaveFiles lookup rely on it.
    if (file >= kSaveFiles.size() || (seen >> file & 1)) {
      why = "an entry names no file of the save, or one named before";
      return false;
    }
    const std::size_t size = kSaveFiles[file].size;
    if (held > size) {
      why = "the length of its " + std::string(kSaveFiles[file].name) + " is more than the file's size";
      return false;
    }
    at += kEntryHeaderBytes;
    if (held + size > end - at) {
      why = "it is cut short in its " + std::string(kSaveFiles[file].name);
      return false;
    }
    // Reached only once the entry lies whole before `end`, so a later failure leaves just complete
    // entries for remainsOf.
    seen = static_cast<std::uint8_t>(seen | 1u << file);
    entries.list[entries.count++] = {file, journal.subspan(at, held), journal.subspan(at + held, size)};
    at += held + size;
  }
  return true;
}

}  // namespace

// The size is tested first because the later reads and the subtraction for `end` depend on it. A
// refusal carries no reason; remainsOf finds one.
std::optional<Journal> decode(std::span<const std::uint8_t> journal) {
  if (journal.size() < kHeaderBytes + kOwnerBytes + kChecksumBytes || journal.size() > kMaxBytes) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), journal.begin())) return std::nullopt;
  if (get(journal.data() + kMagic.size(), 4) != journal.size()) return std::nullopt;
  const std::size_t end = journal.size() - kChecksumBytes;
  if (get(journal.data() + end, 4) != crc32(journal.first(end))) return std::nullopt;
  Journal read;
  std::string why;
  if (!readBody(journal, end, read, why)) return std::nullopt;
  return read;
}

// Meant for bytes decode has refused: `damage` is always filled, even for a sound journal.
Remains remainsOf(std::span<const std::uint8_t> journal) {
  Remains remains;
  const std::size_t size = journal.size();
  if (size == 0) {
    remains.damage = "it is empty";
    return remains;
  }
  if (size < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), journal.begin())) {
    remains.damage = ofAnotherVersion(journal) ? "it was written by another version of the program" : "it is no journal";
    return remains;
  }
  if (size < kHeaderBytes + kChecksumBytes) {
    remains.damage = "it is cut short (" + std::to_string(size) + " bytes)";
    return remains;
  }
  const std::size_t recorded = get(journal.data() + kMagic.size(), 4);
  // The entries are looked for up to where the journal says it ends, or where it does.
  std::size_t end = std::min(size, kMaxBytes);
  if (size > kMaxBytes)
    remains.damage = "it is longer than any journal";
  else if (recorded > size)
    remains.damage = "it is cut short (" + std::to_string(size) + " of " + std::to_string(recorded) + " bytes)";
  else if (recorded < size)
    remains.damage = "it is longer than it says (" + std::to_string(size) + " bytes, not " + std::to_string(recorded) + ")";
  // Leaves the checksum out of the entries when its place is known. With 500 recorded and 520
  // present, reading stops at 500 less the checksum; with only 300 present, all 300 are searched.
  // The lower bound keeps the subtraction from wrapping.
  if (recorded >= kHeaderBytes + kChecksumBytes && recorded <= end) end = recorded - kChecksumBytes;
  if (remains.damage.empty()) {
    // Only a journal whose recorded length equals its size gets here, so `end` is where its
    // checksum starts.
    remains.damage = get(journal.data() + end, 4) != crc32(journal.first(end))
                         ? "its checksum does not match: it was changed since it was written"
                         : "it holds what no SAVE writes";
  }
  std::string why;
  // readBody runs whatever the damage, to fill `readable`. Its reason replaces only the general
  // one, so a wrong length or checksum found earlier stays the one reported.
  if (!readBody(journal, end, remains.readable, why) && remains.damage == "it holds what no SAVE writes")
    remains.damage = why;
  return remains;
}

}  // namespace savedata::journal
