/*
 * Finds or makes a folder holding an unchanged demo save. freshDemoFolder() builds the demo in
 * memory once, then walks numbered names in the state folder: a name whose files match those bytes
 * is returned as it is, a taken name that differs is passed over, and a free one is filled through
 * writeDemo(). Folders already there are only read and compared.
 */
#include "shell/demo_folder.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/common/state_folder.hpp"
#include "resources/demo_save.hpp"
#include "savedata/save_set.hpp"

namespace shell {

namespace {

// Enough for a user who keeps every demo save they changed; past that, one is made by hand with
// quartermaster-demo-save.
constexpr int kMostDemoFolders = 100;

using Bytes = std::array<std::uint8_t, savedata::kSaveSetBytes>;

// A view into `save`, not a copy: it must not outlive the array.
std::span<const std::uint8_t> bytesOf(const Bytes& save, const savedata::SaveFile& file) {
  return std::span(save).subspan(file.offset, file.size);
}

namespace storage = platform::storage;

// All eight files there under their own names, each exactly as the demo has it.
bool holdsTheDemo(const storage::Folder& state, const std::string& name, const Bytes& demo) {
  // A folder that cannot be opened, or a file that cannot be read, counts as changed, so its name
  // is passed over.
  const storage::Result<storage::Folder> folder = storage::openSubfolder(state, name);
  return folder.ok() &&
         std::all_of(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(), [&](const savedata::SaveFile& file) {
           const auto text = storage::readSmallFile(folder.value, std::string(file.name), file.size);
           const auto bytes = bytesOf(demo, file);
           // Both ends are given, so a shorter file is unequal too; the cast matters where char is
           // signed and 0xFF would read as -1.
           return text.ok() && std::equal(bytes.begin(), bytes.end(), text.value.begin(), text.value.end(),
                                          [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
         });
}

storage::Error writeDemo(const storage::Folder& into, const Bytes& demo) {
  for (const savedata::SaveFile& file : savedata::kSaveFiles) {
    storage::Result<storage::File> made = storage::openFile(into, std::string(file.name), storage::Mode::Create);
    if (!made.ok()) return made.error;
    storage::Error failed = storage::write(made.value, bytesOf(demo, file)).error;
    if (!failed) failed = storage::sync(made.value);
    // Closes even after a failed write or sync, and keeps the earlier error over one from closing.
    if (const storage::Error closed = storage::close(made.value); !failed) failed = closed;
    if (failed) return failed;
  }
  return {};
}

}  // namespace

storage::Result<std::string> freshDemoFolder() {
  const storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, true);
  if (!state.ok()) return {{}, state.error};
  const Bytes demo = demo::makeDemoSave();
  const std::string base = "demo-save";
  const auto kindOf = [&](const std::string& name) { return storage::look(state.value, name).value.kind; };
  // The names run demo-save, demo-save-2 and so on up to demo-save-100.
  for (int n = 1; n <= kMostDemoFolders; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    const std::string path = state.value.name() + "/" + name;
    if (kindOf(name) != storage::Kind::Missing) {
      if (holdsTheDemo(state.value, name, demo)) return {path, {}};
      continue;
    }
    const storage::Error failed =
        storage::makeFolderWhole(state.value, name, [&](const storage::Folder& into) { return writeDemo(into, demo); });
    if (!failed) return {path, {}};
    // Made meanwhile by another start: the next name.
    if (kindOf(name) == storage::Kind::Missing) return {{}, failed};
  }
  // Reached once all hundred names turned out to be taken; a failure that leaves its name free has
  // already returned its own error.
  return {{}, storage::refusal(state.value.name() + "/" + base + "-" + std::to_string(kMostDemoFolders), "make",
                               std::to_string(kMostDemoFolders) + " demo saves changed already")};
}

}  // namespace shell
