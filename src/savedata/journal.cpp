#include "savedata/journal.hpp"

#include <algorithm>
#include <cstring>

namespace savedata::journal {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'Q', 'M', 'J', 'O', 'U', 'R', 'N', '1'};

void put(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint32_t get(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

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

std::size_t encode(std::span<const Entry> entries, std::span<std::uint8_t, kMaxBytes> out) {
  std::uint8_t* at = out.data();
  std::memcpy(at, kMagic.data(), kMagic.size());
  at += kHeaderBytes;
  for (const Entry& entry : entries) {
    at[0] = entry.file;
    put(at + 1, static_cast<std::uint32_t>(entry.bytes.size()), 2);
    std::memcpy(at + kEntryHeaderBytes, entry.bytes.data(), entry.bytes.size());
    at += kEntryHeaderBytes + entry.bytes.size();
  }
  const std::size_t length = static_cast<std::size_t>(at - out.data()) + kChecksumBytes;
  put(out.data() + kMagic.size(), static_cast<std::uint32_t>(length), 4);
  put(at, crc32(out.first(length - kChecksumBytes)), 4);
  return length;
}

std::optional<Entries> decode(std::span<const std::uint8_t> journal) {
  if (journal.size() < kHeaderBytes + kChecksumBytes || journal.size() > kMaxBytes) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), journal.begin())) return std::nullopt;
  if (get(journal.data() + kMagic.size(), 4) != journal.size()) return std::nullopt;
  const std::size_t end = journal.size() - kChecksumBytes;
  if (get(journal.data() + end, 4) != crc32(journal.first(end))) return std::nullopt;
  Entries entries;
  std::uint8_t seen = 0;
  for (std::size_t at = kHeaderBytes; at < end;) {
    if (end - at < kEntryHeaderBytes || entries.count == entries.list.size()) return std::nullopt;
    const std::uint8_t file = journal[at];
    const std::size_t held = get(journal.data() + at + 1, 2);
    at += kEntryHeaderBytes;
    if (file >= kSaveFiles.size() || (seen >> file & 1) || held > kSaveFiles[file].size || held > end - at)
      return std::nullopt;
    seen = static_cast<std::uint8_t>(seen | 1u << file);
    entries.list[entries.count++] = {file, journal.subspan(at, held)};
    at += held;
  }
  return entries;
}

}  // namespace savedata::journal
