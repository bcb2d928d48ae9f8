// One SAVE as the program makes it, every sync included: the journal and its folder, the eight
// files, the folder again once the journal is gone, on the disk that holds the temporary folder.
// Timed by the wall clock, since a SAVE spends its time waiting on the disk. A few milliseconds
// is the goal: SAVE is pressed by hand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"

namespace {

namespace fs = std::filesystem;

void BM_saveWithSyncs(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "qm-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path folder = pattern;
  for (const auto& file : savedata::kSaveFiles)
    std::ofstream(folder / std::string(file.name), std::ios::binary) << std::string(file.size, '\0');
  headless::configure({});
  auto opened = savedata::openSaveFolder(folder.string());
  {
    savedata::Session session;
    if (!opened.ok() || !savedata::loadSaveSet(session, std::move(opened.value)).ok())
      state.SkipWithError("the save did not load");
    for (auto _ : state) {
      session.saveSet[savedata::kSoldierFile] ^= 1;
      if (!savedata::writeSaveSet(session).ok()) state.SkipWithError("SAVE failed");
    }
  }
  headless::configure({});
  fs::remove_all(folder);
}
BENCHMARK(BM_saveWithSyncs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
