/*
 * Turns a SAVE's owner and old file bytes into one flat journal and back. encode lays the parts
 * out front to back, then fills in the length and the checksum, which are known only once the
 * entries are in. decode checks size, magic, length and CRC before it walks the fields, and still
 * bounds each count it reads. The path and entry bytes it returns point into the caller's buffer,
 * which must stay unchanged while they are used.
 */
#include "savedata/journal.hpp"

#include <algorithm>
#include <cstring>

namespace savedata::journal {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'Q', 'M', 'J', 'O', 'U', 'R', 'N', '3'};

// Lowest byte first, whatever the machine's own order; higher bits are dropped. 0x0123 in 2 bytes
// is stored as 23 01.
void put(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint32_t get(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

// Worked out bit by bit at compile time: 128 shifts down to 1 in seven steps, and the eighth gives
// 0xEDB88320.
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

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

platform::sha256::Digest digest(std::span<const std::uint8_t> bytes) {
  platform::sha256::Hasher hasher;
  hasher.add(bytes);
  return hasher.finish();
}

bool ofAnotherVersion(std::span<const std::uint8_t> journal) {
  // The magic is "QMJOURN" and a version character.
  return journal.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end() - 1, journal.begin()) &&
         journal[kMagic.size() - 1] != kMagic.back();
}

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
  at += 18 + pathBytes;
  for (const platform::sha256::Digest& written : owner.written) {
    std::memcpy(at, written.data(), kDigestBytes);
    at += kDigestBytes;
  }
  for (const Entry& entry : entries) {
    at[0] = entry.file;
    put(at + 1, static_cast<std::uint32_t>(entry.bytes.size()), 2);
    std::memcpy(at + kEntryHeaderBytes, entry.bytes.data(), entry.bytes.size());
    at += kEntryHeaderBytes + entry.bytes.size();
  }
  const std::size_t length = static_cast<std::size_t>(at - out.data()) + kChecksumBytes;
  // The length goes in before the checksum is taken, since the CRC covers the header too. The
  // checksum's own 4 bytes count in the length but not in the CRC.
  put(out.data() + kMagic.size(), static_cast<std::uint32_t>(length), 4);
  put(at, crc32(out.first(length - kChecksumBytes)), 4);
  return length;
}

std::optional<Journal> decode(std::span<const std::uint8_t> journal) {
  if (journal.size() < kHeaderBytes + kOwnerBytes + kChecksumBytes || journal.size() > kMaxBytes) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), journal.begin())) return std::nullopt;
  if (get(journal.data() + kMagic.size(), 4) != journal.size()) return std::nullopt;
  const std::size_t end = journal.size() - kChecksumBytes;
  if (get(journal.data() + end, 4) != crc32(journal.first(end))) return std::nullopt;
  Journal read;
  const std::uint8_t* owner = journal.data() + kHeaderBytes;
  read.owner.device = get(owner, 4) | static_cast<std::uint64_t>(get(owner + 4, 4)) << 32;
  read.owner.inode = get(owner + 8, 4) | static_cast<std::uint64_t>(get(owner + 12, 4)) << 32;
  const std::size_t pathBytes = get(owner + 16, 2);
  // The size check at the top keeps this subtraction from wrapping; a path that passes leaves room
  // for all the digests before `end`.
  if (pathBytes > kLongestPath || pathBytes > end - kHeaderBytes - kOwnerBytes) return std::nullopt;
  read.owner.path = {reinterpret_cast<const char*>(owner + 18), pathBytes};
  std::size_t at = kHeaderBytes + 18 + pathBytes;
  for (platform::sha256::Digest& written : read.owner.written) {
    std::memcpy(written.data(), journal.data() + at, kDigestBytes);
    at += kDigestBytes;
  }
  Entries& entries = read.entries;
  std::uint8_t seen = 0;
  while (at < end) {
    if (end - at < kEntryHeaderBytes || entries.count == entries.list.size()) return std::nullopt;
    const std::uint8_t file = journal[at];
    const std::size_t held = get(journal.data() + at + 1, 2);
    at += kEntryHeaderBytes;
    // The index is range-checked first because the shift and the table lookup rely on it. `seen`
    // has a bit for each file: after files 0 and 3 it is 9, and a second 3 is refused since 9 >> 3
    // is odd.
    if (file >= kSaveFiles.size() || (seen >> file & 1) || held > kSaveFiles[file].size || held > end - at)
      return std::nullopt;
    seen = static_cast<std::uint8_t>(seen | 1u << file);
    entries.list[entries.count++] = {file, journal.subspan(at, held)};
    at += held;
  }
  return read;
}

}  // namespace savedata::journal
