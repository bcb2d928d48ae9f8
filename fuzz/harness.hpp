// What the fuzz targets, the odd-save scenarios and the soak share: the real program run in this
// process on the headless machine with input laid out on its clock, a private folder for the
// save files, and the map of the save's bytes that some control of the program may change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/headless/headless.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"

namespace qmfuzz {

using SaveBytes = std::array<std::uint8_t, savedata::kSaveSetBytes>;

// One thing done to the machine once its clock has taken `at` steps.
enum class Act : std::uint8_t { Move, Press, Release, Key, Close };
struct Input {
  std::uint64_t at = 0;
  Act act = Act::Move;
  std::uint16_t x = 0, y = 0;  // Move
  std::uint8_t value = 0;      // Press and Release: the button (0 left, 1 right); Key: its code
};

// Input laid out in order; each call happens where the one before left the clock.
class Timeline {
 public:
  void move(int x, int y);
  void press(int button);
  void release(int button);
  void key(std::uint8_t code);
  void type(std::string_view text);
  void close();
  void wait(std::uint64_t steps) { now_ += steps; }
  void waitTicks(std::uint64_t ticks) { now_ += ticks * headless::kStepsPerTick; }
  // A press held for one tick, then a tick with the button up: one step of any arrow.
  void click(int x, int y, int button = 0);
  // A press held for the given ticks, then a tick with the button up.
  void hold(int x, int y, std::uint64_t ticks, int button = 0);

  const std::vector<Input>& inputs() const { return inputs_; }
  std::uint64_t end() const { return now_; }

 private:
  void add(Input input);
  std::vector<Input> inputs_;
  std::uint64_t now_ = 1;
};

struct Outcome {
  bool ended = false;  // the program ended by itself, with exitCode; else the budget ran out
  int exitCode = 0;
  std::uint64_t steps = 0;
};
// Called on every step of the clock after the due input was applied; it may throw to stop.
using Watch = void (*)(std::uint64_t now);
// Runs the whole program, from its entry on, in the current folder on a fresh machine with a
// fresh session, and stops it when the clock has taken `budget` steps.
Outcome runProgram(std::span<const Input> inputs, std::uint64_t budget, Watch watch = nullptr);
// The session of the run under way, or of the last one once it is over: what the program holds.
const savedata::Session& programSession();

// Makes a private folder for this process (on the first call; it goes when the process ends)
// and makes it the current one.
void enterPrivateFolder();
// The save files of the current folder as plain files: written whole, removed, read back.
void putFile(std::string_view name, std::span<const std::uint8_t> bytes);
void removeFile(std::string_view name);
std::optional<std::vector<std::uint8_t>> fileBytes(std::string_view name);
// The eight files at exactly their sizes, from one SaveSet.
void putSave(const SaveBytes& save);
// The eight files put together as a SaveSet; nothing when one is missing or not of its size.
std::optional<SaveBytes> saveOnDisk();

// True when the byte belongs to a field of the catalogue that the screens change, in a record
// that they can reach in a save that held `save` when it was loaded (the vacancy words and the
// soldier and craft lists decide which records can be reached; no control changes those).
bool ownedByAControl(std::size_t offset, const SaveBytes& save);
// The first SaveSet offset where `after` differs from `before` at a byte no control owns.
std::optional<std::size_t> unownedChange(const SaveBytes& before, const SaveBytes& after);

// A fault found: says what, and ends the process so that the fuzzer keeps the input.
[[noreturn]] void fault(const char* format, ...);

}  // namespace qmfuzz
