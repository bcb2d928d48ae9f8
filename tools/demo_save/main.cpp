// quartermaster-demo-save DIR: writes the demo save's eight files into DIR (made if need be).
// It never overwrites a save: a folder that already holds any of the eight files is refused.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "resources/demo_save.hpp"
#include "tool_options.hpp"

namespace {

// These texts are passed to the shared option helpers, which print them as they stand, so each
// carries its own final newline.
constexpr const char* kName = "quartermaster-demo-save";
constexpr const char* kUsage = "usage: quartermaster-demo-save DIR\n";
constexpr const char* kHelp =
    "usage: quartermaster-demo-save DIR\n\n"
    "Writes the demo save's eight files into DIR, making it if need be. A folder that already\n"
    "holds any of the eight is refused, so that no save is ever overwritten.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // Every word is looked at before the count is checked, so "DIR --help" still prints the help.
    // The first option met decides: an unknown one ahead of --help is refused.
    if (const auto status = tool::helpOrVersion(kName, kHelp, argv[i])) return *status;
    if (tool::isOption(argv[i])) return tool::refuse(kName, "unknown option '" + std::string(argv[i]) + "'", kUsage);
  }
  if (argc != 2) return tool::refuse(kName, argc < 2 ? "no folder given" : "only one folder", kUsage);
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  // A folder that is already there is no error here; the loop below decides whether it can be
  // used.
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "quartermaster-demo-save: " << dir.string() << ": " << error.message() << "\n";
    return 1;
  }
  // All the names are checked before the first file is opened, so a refusal leaves the folder's
  // files as they were.
  for (const auto& file : savedata::kSaveFiles) {
    if (std::filesystem::exists(dir / std::string(file.name))) {
      std::cerr << "quartermaster-demo-save: " << (dir / std::string(file.name)).string()
                << " already exists; not overwriting a save\n";
      return 1;
    }
  }
  const auto bytes = demo::makeDemoSave();
  for (const auto& file : savedata::kSaveFiles) {
    // Each file is a slice of the one block, size bytes from offset on; binary mode keeps newline
    // bytes from being translated.
    std::ofstream out(dir / std::string(file.name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data() + file.offset), file.size);
    if (!out) {
      std::cerr << "quartermaster-demo-save: cannot write " << (dir / std::string(file.name)).string() << "\n";
      return 1;
    }
  }
  std::cout << "Demo save written to " << dir.string() << "\n";
  return 0;
}
