// The backups' cost, on the disk that holds the temporary folder, timed by the wall clock: what
// the chooser does when the pointer goes onto a save (the list of its backups, and which of the
// newest is the save as it is now), and a SAVE as the program makes it, backup and pruning
// included, over a save with no backups and with a full set. The save's eight files are of their
// own sizes, or each grown to 512 KiB (4 MiB in all), as files a tool left longer are copied whole.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/storage.hpp"
#include "savedata/backups.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kGrownFile = 512 * 1024;
constexpr std::size_t kShownBackups = 3;  // as many as the chooser's box lists

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A save folder and a state folder of its own in a temporary folder, removed when it goes, with
// the save loaded and the given count of backups made by SAVEs.
class SaveWithBackups {
 public:
  SaveWithBackups(bool grown, std::size_t backups) {
    std::string pattern = (fs::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    top_ = pattern;
    fs::create_directories(top_ / "save");
    useStateFolder();
    for (const auto& file : savedata::kSaveFiles)
      std::ofstream(top_ / "save" / std::string(file.name), std::ios::binary)
          << std::string(grown ? kGrownFile : file.size, '\1');
    headless::configure({});
    path_ = fs::canonical(top_ / "save").string();
    auto opened = savedata::openSaveFolder(path_);
    if (!opened.ok() || !savedata::loadSaveSet(session_, std::move(opened.value)).ok()) return;
    for (std::size_t i = 0; i < std::min(backups, savedata::kKeptBackups + 1); ++i)
      if (!save()) return;
    // More than SAVEs keep: copies of the newest, numbered on, as a folder copied in by hand.
    const std::vector<savedata::Backup> made = savedata::listBackups(path());
    if (made.empty() && backups > 0) return;
    for (std::size_t i = made.size(); i < backups; ++i) {
      const std::string name = savedata::backupName({made.front().made.made, static_cast<std::uint32_t>(i + 1)});
      fs::copy(fs::path(savedata::backupsFolder(path())) / made.front().name, fs::path(savedata::backupsFolder(path())) / name);
    }
    if (backups > made.size()) {
      // Until a file has not changed for a moment, a check by reading cannot vouch for it.
      std::this_thread::sleep_for(std::chrono::milliseconds(2100));
      savedata::listBackups(path());
    }
    ready_ = true;
  }
  ~SaveWithBackups() {
    session_ = savedata::Session{};
    headless::configure({});
    if (!top_.empty()) fs::remove_all(top_);
  }
  bool ready() const { return ready_; }
  const std::string& path() const { return path_; }
  void removeBackups() const {
    useStateFolder();
    fs::remove_all(savedata::backupsFolder(path()));
  }
  // Everything written so far on the disk, so that a SAVE timed next pays for its own alone.
  void settle() const {
    const int folder = open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    syncfs(folder);
    close(folder);
  }

  // A change, and the SAVE of it with its backup, as the SAVE button makes it.
  bool save() {
    useStateFolder();
    session_.saveSet[savedata::kSoldierFile] ^= 1;
    if (!savedata::keepBackupBeforeWrite(session_).kept || !savedata::writeSaveSet(session_).ok()) return false;
    savedata::noteOnDisk(session_);
    return true;
  }

 private:
  // Each save keeps its backups in a state folder of its own, which the program finds by the
  // environment as it goes.
  void useStateFolder() const { setenv("XDG_STATE_HOME", (top_ / "state").c_str(), 1); }

  savedata::Session session_;
  fs::path top_;
  std::string path_;
  bool ready_ = false;
};

// The pointer onto a save on the chooser: its backups listed, and each of the newest compared
// with the save as it is now.
void BM_pointAtSave(benchmark::State& state) {
  const SaveWithBackups save(state.range(1) != 0, static_cast<std::size_t>(state.range(0)));
  if (!save.ready()) return state.SkipWithError("the save or its backups could not be made");
  const std::string path = save.path();
  for (auto _ : state) {
    std::vector<savedata::Backup> backups = savedata::listBackups(path);
    if (backups.size() > kShownBackups) backups.resize(kShownBackups);
    const auto folder = savedata::openSaveFolder(path);
    std::size_t now = 0;
    for (const savedata::Backup& backup : backups) now += folder.ok() && savedata::matchesDisk(backup, folder.value);
    benchmark::DoNotOptimize(now);
  }
}
BENCHMARK(BM_pointAtSave)
    ->ArgNames({"backups", "grown"})
    ->Args({31, 0})
    ->Args({31, 1})
    ->Args({1000, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A SAVE of a change, with the backup it keeps and the pruning after it, over a save with the first
// backup and the newest thirty (each SAVE makes one and prunes the oldest but the first) against
// one over a save with no backups (each SAVE makes the first). The two take turns, each the first
// of a pair every other time, so that both meet the disk in the same moments, and each SAVE is
// timed on its own with what came before it on the disk already; the figures are the medians.
void BM_saveKeepingBackup(benchmark::State& state) {
  const bool grown = state.range(0) != 0;
  SaveWithBackups none(grown, 0), full(grown, savedata::kKeptBackups + 1);
  if (!none.ready() || !full.ready()) return state.SkipWithError("the saves or their backups could not be made");
  std::vector<double> noneMs, fullMs;
  bool fullFirst = false;
  for (auto _ : state) {
    for (const bool isFull : {fullFirst, !fullFirst}) {
      SaveWithBackups& save = isFull ? full : none;
      if (!isFull) save.removeBackups();
      save.settle();
      const auto start = std::chrono::steady_clock::now();
      if (!save.save()) return state.SkipWithError("SAVE failed");
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      (isFull ? fullMs : noneMs).push_back(took.count());
    }
    fullFirst = !fullFirst;
  }
  const double noneMedian = median(noneMs), fullMedian = median(fullMs);
  state.counters["none_ms"] = noneMedian;
  state.counters["full_ms"] = fullMedian;
  state.counters["ratio"] = fullMedian / noneMedian;
}
BENCHMARK(BM_saveKeepingBackup)->ArgNames({"grown"})->Arg(0)->Arg(1)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
