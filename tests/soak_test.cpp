// Long runs of the whole program on the headless machine: one arrow held for a million steps,
// and a random walk of a hundred thousand clicks over every screen. The memory the process holds
// must stay flat once it has warmed up, and the files written at the end must be exactly what the
// steps imply.
#include <gtest/gtest.h>
#include <unistd.h>
#ifdef QM_SANITIZE
#include <sanitizer/allocator_interface.h>
#endif

#include <cstdio>
#include <filesystem>
#include <random>

#include "../fuzz/harness.hpp"
#include "../fuzz/screens.hpp"
#include "resources/text_tables.hpp"
#include "savedata/catalogue.hpp"
#include "support/scenario.hpp"

namespace {

using qmfuzz::SaveBytes;
using qmfuzz::Spot;
using qmfuzz::Timeline;

#ifdef QM_SANITIZE
constexpr std::uint32_t kHeldSteps = 100'000;
constexpr std::uint32_t kWalkClicks = 20'000;
#else
constexpr std::uint32_t kHeldSteps = 1'000'000;
constexpr std::uint32_t kWalkClicks = 100'000;
#endif

// What the process holds in memory now, in bytes. Under the sanitizers, what the heap holds: they
// keep freed memory, and the shadow of every address it had, aside to catch late uses of it, so
// that the resident size grows with every allocation made and freed however flat the program is.
long residentBytes() {
#ifdef QM_SANITIZE
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
#endif
}

// Growth past this, after warm-up, is a leak rather than the allocator's noise.
constexpr long kFlatSlack = 512 * 1024;

// Runs in the fixture's folder.
qmfuzz::Outcome runIn(const qmtest::SaveFixture& folder, const Timeline& timeline, std::uint64_t budget,
                      qmfuzz::Watch watch = nullptr) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.dir());
  const qmfuzz::Outcome outcome = qmfuzz::runProgram(timeline.inputs(), budget, watch);
  std::filesystem::current_path(before);
  return outcome;
}

void tap(Timeline& t, Spot spot, int button = 0) {
  t.move(spot.x, spot.y);
  t.press(button);
  t.wait(20);
  t.release(button);
  t.wait(20);
}

// --- one arrow held ------------------------------------------------------------------------------

constexpr std::size_t kHeldWord = savedata::kDiplomFile + 4;  // the first country's funding
struct Hold {
  std::uint16_t last = 0;
  std::uint32_t steps = 0;
  bool released = false;
  bool skipped = false;  // a change other than one step up
  long warm = 0, peak = 0;
};
Hold hold;

// Counts the steps as the word takes them and lets the button go after the last one.
void watchHold(std::uint64_t) {
  const auto now = static_cast<std::uint16_t>(
      savedata::read(*savedata::fieldAt(kHeldWord), qmfuzz::programSession().saveSet).number);
  if (now == hold.last) return;
  if (now != static_cast<std::uint16_t>(hold.last + 1) || hold.released) hold.skipped = true;
  hold.last = now;
  ++hold.steps;
  if (hold.steps == kHeldSteps / 100) hold.warm = residentBytes();
  if (hold.steps % 10'000 == 0) hold.peak = std::max(hold.peak, residentBytes());
  if (hold.steps == kHeldSteps) {
    headless::setButton(0, false);
    hold.released = true;
  }
}

TEST(Soak, AnArrowHeldForAMillionStepsTakesEachOneAndNothingElse) {
  qmtest::SaveFixture folder(21);
  folder.write();
  hold = {};
  hold.last = folder.word(kHeldWord);

  Timeline t;
  t.waitTicks(1);
  tap(t, qmfuzz::menuButton(5));
  const Spot arrow = qmfuzz::kFundingSpots[1];
  t.move(arrow.x, arrow.y);
  t.press(0);
  // The watch lets go after the last step, well before this: a step a tick after the first ten.
  t.waitTicks(kHeldSteps + 100);
  tap(t, qmfuzz::kFundingSpots[0]);
  tap(t, qmfuzz::kSaveButton);
  tap(t, qmfuzz::kExitButton);
  const qmfuzz::Outcome outcome = runIn(folder, t, t.end() + 1000, watchHold);

  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(hold.steps, kHeldSteps);
  EXPECT_FALSE(hold.skipped) << "a step skipped, repeated or taken after the release";
  SaveBytes expected = folder.bytes();
  const auto word = static_cast<std::uint16_t>(folder.word(kHeldWord) + kHeldSteps);
  expected[kHeldWord] = static_cast<std::uint8_t>(word & 0xFF);
  expected[kHeldWord + 1] = static_cast<std::uint8_t>(word >> 8);
  EXPECT_EQ(folder.onDisk(), expected);
  EXPECT_LE(hold.peak - hold.warm, kFlatSlack) << "from " << hold.warm << " bytes after warm-up to " << hold.peak;
  RecordProperty("peak_resident_bytes", std::to_string(hold.peak));
}

// --- a random walk -------------------------------------------------------------------------------

// The save as the program should have it after each click: what each control does, from the
// screens' own rules, kept beside the program while the walk is laid out.
class Model {
 public:
  explicit Model(const SaveBytes& save) : save_(save) {}

  const SaveBytes& save() const { return save_; }

  // A slot that holds no base keeps the base shown.
  void chooseBase(int b) {
    if (word(292 * static_cast<std::size_t>(b) + savedata::kBaseVacancy) != 1) base_ = b;
  }

  // On opening: each editor's own state.
  void open(int editor) {
    chosen_ = -1;
    type_ = 0;
    soldier_ = 0;
    craft_ = 0;
    if (editor == 2) {
      soldiers_ = 250;
      for (int k = 1; k < 250; ++k)
        if (word(savedata::kSoldierFile + 68 * static_cast<std::size_t>(k) + 4) == 0) {
          soldiers_ = k;
          break;
        }
    }
    if (editor == 3) {
      crafts_ = 50;
      for (int k = 1; k < 50; ++k)
        if (word(savedata::kCraftFile + 104 * static_cast<std::size_t>(k) + 8) != 0xFFFF) {
          crafts_ = k;
          break;
        }
    }
  }

  void chooseSquare(int s) { chosen_ = s; }

  // Control `i` of the editor's list, pressed with the left button for less than a tick.
  void press(int editor, std::size_t i) {
    switch (editor) {
      case 0: return baseLayout(i);
      case 1: return inventory(i);
      case 2: return soldier(i);
      case 3: return craft(i);
      case 4: return facilityType(i);
      default: return funding(i);
    }
  }

  void hiddenWord() {
    for (const std::size_t at : {0, 4, 8, 12, 16, 20}) {
      constexpr std::uint8_t kValues[] = {10, 5, 2, 1, 30, 0};
      save_[savedata::kIglobFile + at] = kValues[at / 4];
    }
    for (std::size_t i = 0; i < 4; ++i) save_[savedata::kLiglobFile + i] = i < 3 ? 0xFF : 0x7F;
    save_[savedata::kSaveInfoFile + 30] = 10;
    save_[savedata::kSaveInfoFile + 32] = 2;
    save_[savedata::kSaveInfoFile + 34] = 1;
    save_[savedata::kSaveInfoFile + 36] = 30;
    for (std::size_t i = 0; i < 15; ++i)
      save_[savedata::kSaveInfoFile + 2 + i] = static_cast<std::uint8_t>(resources::kRocksText[i]);
  }

 private:
  std::uint16_t word(std::size_t at) const { return static_cast<std::uint16_t>(save_[at] | (save_[at + 1] << 8)); }
  void addWord(std::size_t at, int delta) {
    const auto value = static_cast<std::uint16_t>(word(at) + delta);
    save_[at] = static_cast<std::uint8_t>(value & 0xFF);
    save_[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  void addByte(std::size_t at, int delta) { save_[at] = static_cast<std::uint8_t>(save_[at] + delta); }
  std::size_t baseRecord() const { return 292 * static_cast<std::size_t>(base_); }

  void baseLayout(std::size_t i) {
    if (i == 0 || chosen_ < 0) return;
    std::uint8_t& type = save_[baseRecord() + 22 + static_cast<std::size_t>(chosen_)];
    if (i == 1) {
      ++type;
      if (type == 255) type = 0;
      if (type > 19) type = 255;
    } else if (i == 2) {
      --type;
      if (type == 254) type = 19;
    } else {
      addByte(baseRecord() + 58 + static_cast<std::size_t>(chosen_), i == 3 ? 1 : -1);
    }
  }

  void inventory(std::size_t i) {
    if (i == 1 && scroll_ < 69) ++scroll_;
    if (i == 2 && scroll_ > 0) --scroll_;
    if (i < 3) return;
    const int row = scroll_ + static_cast<int>((i - 3) / 2);
    const int delta = (i - 3) % 2 == 0 ? 1 : -1;
    const std::size_t at = baseRecord() + 94 + resources::inventorySlot(row);
    row < 2 ? addByte(at, delta) : addWord(at, delta);
  }

  void soldier(std::size_t i) {
    const std::size_t r = savedata::kSoldierFile + 68 * static_cast<std::size_t>(soldier_);
    if (i == 1) soldier_ = soldier_ >= soldiers_ - 1 ? 0 : soldier_ + 1;
    if (i == 2) soldier_ = soldier_ == 0 ? soldiers_ - 1 : soldier_ - 1;
    if (i == 3) setWord(r, word(r) >= 4 ? 0 : word(r) + 1);
    if (i == 4) setWord(r, word(r) == 0 ? 4 : word(r) - 1);
    if (i == 5) save_[r + 62] = save_[r + 62] >= 3 ? 0 : static_cast<std::uint8_t>(save_[r + 62] + 1);
    if (i == 6) save_[r + 62] = save_[r + 62] == 0 ? 3 : static_cast<std::uint8_t>(save_[r + 62] - 1);
    if (i >= 7 && i <= 10) addWord(r + (i <= 8 ? 8 : 10), i % 2 == 1 ? 1 : -1);
    if (i < 11) return;
    // The statistic rows top to bottom; each has ORIGINAL up and down, the first eight ADDED too.
    constexpr std::size_t kOriginal[] = {42, 44, 43, 52, 45, 47, 48, 46, 49, 50};
    constexpr std::size_t kAdded[] = {53, 55, 54, 61, 56, 58, 59, 57};
    std::size_t k = i - 11, row = 0;
    for (; row < 10; ++row) {
      const std::size_t arrows = row < 8 ? 4 : 2;
      if (k < arrows) break;
      k -= arrows;
    }
    const bool up = k % 2 == 0;
    const std::size_t at = r + (k < 2 ? kOriginal[row] : kAdded[row]);
    if (row != 3) return addByte(at, up ? 1 : -1);
    // BRAVERY: its byte counts down in ORIGINAL and up in ADDED, 0 to 11 either way.
    const bool byteUp = k < 2 ? !up : up;
    if (byteUp)
      save_[at] = save_[at] >= 11 ? 0 : static_cast<std::uint8_t>(save_[at] + 1);
    else
      save_[at] = save_[at] == 0 ? 11 : static_cast<std::uint8_t>(save_[at] - 1);
  }

  void craft(std::size_t i) {
    const std::size_t r = savedata::kCraftFile + 104 * static_cast<std::size_t>(craft_);
    switch (i) {
      case 1: save_[r] = save_[r] == 4 ? 0 : static_cast<std::uint8_t>(save_[r] + 1); break;
      case 2: save_[r] = save_[r] == 0 ? 4 : static_cast<std::uint8_t>(save_[r] - 1); break;
      case 3: case 4: addByte(r + 10, i == 3 ? 1 : -1); break;
      case 5: case 6: addWord(r + 24, i == 5 ? 1 : -1); break;
      case 7: case 8: addWord(r + 14, i == 7 ? 1 : -1); break;
      case 9: case 10: addByte(r + 2, i == 9 ? 1 : -1); break;
      case 11: case 12: addByte(r + 6, i == 11 ? 1 : -1); break;
      case 13: case 14: case 15: case 16: {
        std::uint8_t& weapon = save_[r + (i <= 14 ? 1 : 5)];
        if (i % 2 == 1)
          weapon = weapon <= 4 ? static_cast<std::uint8_t>(weapon + 1) : weapon == 255 ? 0 : 255;
        else
          weapon = weapon == 255 ? 5 : static_cast<std::uint8_t>(weapon - 1);
        break;
      }
      case 17: craft_ = craft_ + 1 >= crafts_ ? 0 : craft_ + 1; break;
      case 18: craft_ = craft_ == 0 ? crafts_ - 1 : craft_ - 1; break;
      default: break;
    }
  }

  void facilityType(std::size_t i) {
    if (i == 1) type_ = type_ == 16 ? 0 : type_ + 1;
    if (i == 2) type_ = type_ == 0 ? 16 : type_ - 1;
    if (i < 3) return;
    constexpr std::size_t kOffsets[] = {4, 2, 5, 8, 10};
    constexpr bool kWord[] = {false, true, false, true, false};
    const std::size_t figure = (i - 3) / 2;
    const std::size_t at = savedata::kFacilFile + 16 * static_cast<std::size_t>(type_) + kOffsets[figure];
    const int delta = (i - 3) % 2 == 0 ? 1 : -1;
    kWord[figure] ? addWord(at, delta) : addByte(at, delta);
  }

  void funding(std::size_t i) {
    if (i == 0) return;
    const std::size_t row = (i - 1) / 4, arrow = (i - 1) % 4;
    const std::size_t r = savedata::kDiplomFile + 36 * row;
    arrow < 2 ? addWord(r + 4, arrow == 0 ? 1 : -1) : addByte(r + 28, arrow == 2 ? 1 : -1);
  }

  void setWord(std::size_t at, int value) { addWord(at, value - word(at)); }

  SaveBytes save_;
  int base_ = 0;
  int scroll_ = 0;  // the inventory's list outlives its screen
  int chosen_ = -1, type_ = 0, soldier_ = 0, soldiers_ = 1, craft_ = 0, crafts_ = 1;
};

struct Walk {
  std::uint64_t warmAt = 0;
  long warm = 0, peak = 0;
};
Walk walk;

// The undo history grows with every change by design, a few bytes each: what it holds, at most.
long historyBytes() {
  const savedata::History& history = qmfuzz::programSession().history;
  return static_cast<long>(history.fields.capacity() * sizeof(savedata::FieldChange) +
                           history.starts.capacity() * sizeof(std::uint32_t) +
                           history.texts.capacity() * sizeof(std::string));
}

// What the process holds besides the history.
long heldApartFromHistory() { return residentBytes() - historyBytes(); }

void watchWalk(std::uint64_t now) {
  if (walk.warm == 0 && now >= walk.warmAt) walk.warm = heldApartFromHistory();
  if (walk.warm != 0 && now % 200'000 == 0) walk.peak = std::max(walk.peak, heldApartFromHistory());
}

TEST(Soak, ARandomWalkOverEveryScreenSavesExactlyWhatItsClicksDid) {
  qmtest::SaveFixture folder(22);
  // Six soldiers and four craft to choose among, so that the selectors go round.
  for (std::size_t k = 1; k < 6; ++k) folder.setWord(savedata::kSoldierFile + 68 * k + 4, 1);
  folder.setWord(savedata::kSoldierFile + 68 * 6 + 4, 0);
  for (std::size_t k = 1; k < 4; ++k) folder.setWord(savedata::kCraftFile + 104 * k + 8, 0xFFFF);
  folder.setWord(savedata::kCraftFile + 104 * 4 + 8, 0);
  folder.setWord(292 * 3 + savedata::kBaseVacancy, 1);
  folder.write();

  Model model(folder.bytes());
  std::mt19937 random(23);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  Timeline t;
  t.waitTicks(1);
  std::uint32_t clicks = 0;
  while (clicks < kWalkClicks) {
    const std::size_t where = pick(16);
    if (where < 2) {
      const int b = static_cast<int>(pick(8));
      tap(t, qmfuzz::baseButton(b));
      model.chooseBase(b);
      ++clicks;
      continue;
    }
    if (where == 2) {
      t.move(qmfuzz::kHiddenSpot.x, qmfuzz::kHiddenSpot.y);
      t.wait(20);
      tap(t, qmfuzz::kHiddenSpot);
      t.type("XYZZY");
      t.wait(20);
      tap(t, {100, 100});
      model.hiddenWord();
      clicks += 2;
      continue;
    }
    if (where == 3) {
      tap(t, qmfuzz::kSaveButton);
      ++clicks;
      continue;
    }
    const int editor = static_cast<int>(pick(6));
    const auto spots = qmfuzz::kEditorSpots[static_cast<std::size_t>(editor)];
    tap(t, qmfuzz::menuButton(editor));
    model.open(editor);
    for (std::size_t n = 1 + pick(40); n > 0; --n, ++clicks) {
      if (editor == 0 && pick(4) == 0) {
        const int s = static_cast<int>(pick(36));
        tap(t, qmfuzz::gridSquare(s));
        model.chooseSquare(s);
        continue;
      }
      const std::size_t i = 1 + pick(spots.size() - 1);
      tap(t, spots[i]);
      model.press(editor, i);
    }
    tap(t, spots[0]);
    clicks += 2;
  }
  tap(t, qmfuzz::kSaveButton);
  tap(t, qmfuzz::kExitButton);

  walk = {};
  walk.warmAt = t.end() / 20;
  const qmfuzz::Outcome outcome = runIn(folder, t, t.end() + 1000, watchWalk);
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0);
  const SaveBytes onDisk = folder.onDisk();
  const auto differences = qmtest::differences(model.save(), onDisk);
  EXPECT_TRUE(differences.empty()) << differences.size() << " bytes differ from the model, the first at "
                                   << differences.front();
  const auto stray = qmfuzz::unownedChange(folder.bytes(), onDisk);
  EXPECT_FALSE(stray) << "byte " << *stray << " changed, and no field of the catalogue that a screen changes holds it";
  EXPECT_NE(onDisk, folder.bytes());
  EXPECT_LE(walk.peak - walk.warm, kFlatSlack) << "from " << walk.warm << " bytes after warm-up to " << walk.peak
                                                << ", the history apart";
  RecordProperty("clicks", std::to_string(clicks));
  RecordProperty("history_bytes", std::to_string(historyBytes()));
  RecordProperty("peak_resident_bytes", std::to_string(walk.peak));
}

}  // namespace
