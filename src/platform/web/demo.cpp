// The demo save, made in the page by the same code as quartermaster-demo-save and laid out as a
// folder of the in-memory file system.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "demo_save.hpp"
#include "savedata/save_set.hpp"

extern "C" {

// Writes the eight files into the folder `path`. True when all of them were written.
EMSCRIPTEN_KEEPALIVE int qm_lay_out_demo(const char* path) {
  const auto bytes = demo::makeDemoSave();
  for (const auto& file : savedata::kSaveFiles) {
    const std::string name = std::string(path) + "/" + std::string(file.name);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(name.c_str(), "wb"), std::fclose);
    if (!out || std::fwrite(bytes.data() + file.offset, 1, file.size, out.get()) != file.size) return 0;
  }
  return 1;
}

}  // extern "C"
