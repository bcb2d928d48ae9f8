#include "harness.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "savedata/catalogue.hpp"
#include "shell/shell.hpp"

namespace qmfuzz {

// --- input on the clock --------------------------------------------------------------------------

void Timeline::add(Input input) {
  input.at = now_;
  inputs_.push_back(input);
}

void Timeline::move(int x, int y) {
  add({.act = Act::Move, .x = static_cast<std::uint16_t>(x), .y = static_cast<std::uint16_t>(y)});
}
void Timeline::press(int button) { add({.act = Act::Press, .value = static_cast<std::uint8_t>(button)}); }
void Timeline::release(int button) { add({.act = Act::Release, .value = static_cast<std::uint8_t>(button)}); }
void Timeline::key(std::uint8_t code) { add({.act = Act::Key, .value = code}); }
void Timeline::type(std::string_view text) {
  for (const char c : text) key(static_cast<std::uint8_t>(c));
}
void Timeline::close() { add({.act = Act::Close}); }

void Timeline::click(int x, int y, int button) { hold(x, y, 1, button); }

void Timeline::hold(int x, int y, std::uint64_t ticks, int button) {
  move(x, y);
  press(button);
  waitTicks(ticks);
  release(button);
  waitTicks(1);
}

namespace {

struct OutOfPolls {};

// Kept past its run, so that a test can look at what the program held when it ended.
savedata::Session session;
std::span<const Input> pending;
std::uint64_t stepBudget = 0;
Watch watcher = nullptr;

void apply(const Input& input) {
  switch (input.act) {
    case Act::Move: headless::movePointer(input.x, input.y); break;
    case Act::Press: headless::setButton(input.value, true); break;
    case Act::Release: headless::setButton(input.value, false); break;
    case Act::Key: headless::typeKey(input.value); break;
    case Act::Close: headless::pressClose(); break;
  }
}

void onStep(std::uint64_t now) {
  while (!pending.empty() && pending.front().at <= now) {
    apply(pending.front());
    pending = pending.subspan(1);
  }
  if (watcher != nullptr) watcher(now);
  if (now >= stepBudget) throw OutOfPolls{};
}

}  // namespace

const savedata::Session& programSession() { return session; }

Outcome runProgram(std::span<const Input> inputs, std::uint64_t budget, Watch watch) {
  // A fresh machine, and the program's state as a run in a process of its own starts with it.
  headless::configure({});
  session = savedata::Session{};
  pending = inputs;
  stepBudget = budget;
  watcher = watch;
  headless::setClockHook(onStep);
  Outcome outcome;
  try {
    shell::start({}, session);
  } catch (const headless::Terminated& end) {
    outcome.ended = true;
    outcome.exitCode = end.exitCode;
  } catch (const OutOfPolls&) {
  }
  outcome.steps = headless::now();
  headless::setClockHook(nullptr);
  return outcome;
}

// --- the save folder -----------------------------------------------------------------------------

namespace {

std::string folder;  // the process's own save folder, once it is made

void removeFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::remove_all(folder + "-state", ignored);
}

}  // namespace

void enterPrivateFolder() {
  if (folder.empty()) {
    // A SAVE syncs its journal, the journal's folder, the eight files, the folder again and the
    // backup it keeps: on a disk that is about ten waits in every run that saves. The fuzzers need
    // none of that durability, so the save lies in memory (/dev/shm) when the machine has it.
    const bool inMemory = access("/dev/shm", W_OK | X_OK) == 0;
    const std::filesystem::path parent = inMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "qm-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fault("cannot make a folder for the save files");
    folder = pattern;
    // What is left in memory stays until the machine restarts: a process that ends takes its
    // folder with it.
    std::atexit(removeFolder);
  }
  if (chdir(folder.c_str()) != 0) fault("cannot enter %s", folder.c_str());
  // Each start records its save among the recent ones, and each SAVE keeps a backup: the fuzzers
  // keep both beside the folder, never in the user's own state folder.
  setenv("XDG_STATE_HOME", (folder + "-state").c_str(), 1);
}

void putFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  const std::string path(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0)
    fault("cannot write %s", path.c_str());
}

void removeFile(std::string_view name) { std::remove(std::string(name).c_str()); }

std::optional<std::vector<std::uint8_t>> fileBytes(std::string_view name) {
  std::FILE* file = std::fopen(std::string(name).c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk;
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;)
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  std::fclose(file);
  return bytes;
}

void putSave(const SaveBytes& save) {
  for (const savedata::SaveFile& file : savedata::kSaveFiles)
    putFile(file.name, std::span(save).subspan(file.offset, file.size));
}

std::optional<SaveBytes> saveOnDisk() {
  SaveBytes save{};
  for (const savedata::SaveFile& file : savedata::kSaveFiles) {
    const auto bytes = fileBytes(file.name);
    if (!bytes || bytes->size() != file.size) return std::nullopt;
    std::copy(bytes->begin(), bytes->end(), save.begin() + file.offset);
  }
  return save;
}

// --- the bytes the controls own ------------------------------------------------------------------

namespace {

std::uint16_t wordIn(const SaveBytes& save, std::size_t at) {
  return static_cast<std::uint16_t>(save[at] | (save[at + 1] << 8));
}

// Soldiers 0 to the one before the first record from 1 on whose word at +4 is 0.
std::size_t soldierCount(const SaveBytes& save) {
  for (std::size_t k = 1; k < 250; ++k)
    if (wordIn(save, savedata::kSoldierFile + k * savedata::kSoldierRecordBytes + 4) == 0) return k;
  return 250;
}
// Craft 0 to the one before the first record from 1 on whose word at +8 is not 65535.
std::size_t craftCount(const SaveBytes& save) {
  for (std::size_t k = 1; k < 50; ++k)
    if (wordIn(save, savedata::kCraftFile + k * savedata::kCraftRecordBytes + 8) != 0xFFFF) return k;
  return 50;
}

// Whether the screens can reach the record: only base 1 and the slots that hold a base can be
// chosen, and only the soldiers and craft of the lists.
bool reachable(const savedata::Record& record, const SaveBytes& save) {
  using savedata::RecordKind;
  const std::size_t index = record.number - 1u;
  switch (record.kind) {
    case RecordKind::Base:
    case RecordKind::Square:
    case RecordKind::StoreLine:
      return index == 0 || wordIn(save, index * savedata::kBaseRecordBytes + savedata::kBaseVacancy) != 1;
    case RecordKind::Soldier:
      return index < soldierCount(save);
    case RecordKind::Craft:
      return index < craftCount(save);
    default:
      return true;
  }
}

}  // namespace

bool ownedByAControl(std::size_t offset, const SaveBytes& save) {
  const savedata::Field* field = savedata::fieldAt(offset);
  return field != nullptr && field->changedByScreens && reachable(field->record, save);
}

std::optional<std::size_t> unownedChange(const SaveBytes& before, const SaveBytes& after) {
  for (std::size_t offset = 0; offset < before.size(); ++offset)
    if (before[offset] != after[offset] && !ownedByAControl(offset, before)) return offset;
  return std::nullopt;
}

void fault(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fputs("fault: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
  std::abort();
}

}  // namespace qmfuzz
