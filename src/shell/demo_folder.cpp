#include "shell/demo_folder.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/common/folders.hpp"
#include "platform/common/state_folder.hpp"
#include "resources/demo_save.hpp"
#include "savedata/save_set.hpp"

namespace shell {

namespace {

// Enough for a user who keeps every demo save they changed; past that, one is made by hand with
// quartermaster-demo-save.
constexpr int kMostDemoFolders = 100;

using Bytes = std::array<std::uint8_t, savedata::kSaveSetBytes>;

std::span<const std::uint8_t> bytesOf(const Bytes& save, const savedata::SaveFile& file) {
  return std::span(save).subspan(file.offset, file.size);
}

// All eight files there under their own names, each exactly as the demo has it.
bool holdsTheDemo(const std::string& folder, const Bytes& demo) {
  return std::all_of(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(), [&](const savedata::SaveFile& file) {
    const auto text = platform::folders::readSmallFile(folder + "/" + std::string(file.name), file.size);
    const auto bytes = bytesOf(demo, file);
    return text && text->size() == file.size && std::equal(bytes.begin(), bytes.end(), text->begin(), text->end(),
                                                            [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
  });
}

}  // namespace

std::optional<std::string> freshDemoFolder(std::string& error) {
  if (!platform::makeStateFolder(error)) return std::nullopt;
  const Bytes demo = demo::makeDemoSave();
  std::vector<platform::folders::NewFile> files;
  for (const savedata::SaveFile& file : savedata::kSaveFiles) files.push_back({file.name, bytesOf(demo, file)});
  const std::string base = platform::stateFolder() + "/demo-save";
  for (int n = 1; n <= kMostDemoFolders; ++n) {
    const std::string folder = n == 1 ? base : base + "-" + std::to_string(n);
    const auto there = [&] { return platform::folders::writtenAt(folder).has_value(); };
    if (there()) {
      if (platform::folders::isFolder(folder) && holdsTheDemo(folder, demo)) return folder;
      continue;
    }
    if (platform::folders::makeFolderOf(folder, files, error)) return folder;
    // Made meanwhile by another start: the next name.
    if (!there()) return std::nullopt;
  }
  error = base + "-" + std::to_string(kMostDemoFolders) + ": " + std::to_string(kMostDemoFolders) +
          " demo saves changed already";
  return std::nullopt;
}

}  // namespace shell
