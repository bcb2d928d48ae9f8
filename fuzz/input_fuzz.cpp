// The pointer and the keyboard as input: a fixed save, and the fuzzer's bytes turned into moves,
// presses, releases, waits, keys and close requests, run through every screen for a bounded
// number of polls (the budget ends each run). No crash, no sanitizer report, no hang; and the
// files on disk, whenever they were written, differ from the save as it was only at bytes that
// some control owns.
//
// Input, one operation after another: a byte whose low three bits choose the operation and whose
// high five choose the wait after it, then the operation's own bytes.
//   0 tap a control (a press held for a few polls): one byte picks the control
//   1 move to a control: one byte picks it
//   2 move anywhere: x from two bytes, y from one
//   3 press the left button      4 release the left button
//   5 the right button goes down if it is up, up if it is down
//   6 a key: one byte, its code
//   7 the window's close button
#include <cstddef>
#include <cstdint>

#include "harness.hpp"
#include "resources/demo_save.hpp"
#include "screens.hpp"

namespace {

using qmfuzz::Timeline;

constexpr std::uint64_t kBudget = 400'000;  // polls: 400 ticks, some 22 seconds of the old clock
constexpr std::array<std::uint32_t, 32> kWaits{
    1,    2,    3,    5,    8,     13,    20,    40,    80,    150,   300,   500,   800,   999,   1000,  1001,
    1500, 2000, 3000, 5000, 8000, 10000, 10999, 11000, 11001, 12000, 15000, 20000, 30000, 50000, 80000, 120000};

Timeline timelineOf(const std::uint8_t* data, std::size_t size) {
  Timeline t;
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  bool rightDown = false;
  while (at < size && t.end() < kBudget) {
    const std::uint8_t op = next();
    switch (op & 7) {
      case 0: {
        const qmfuzz::Spot spot = qmfuzz::kAllSpotsList[next() % qmfuzz::kAllSpots];
        t.move(spot.x, spot.y);
        t.press(0);
        t.wait(20);
        t.release(0);
        break;
      }
      case 1: {
        const qmfuzz::Spot spot = qmfuzz::kAllSpotsList[next() % qmfuzz::kAllSpots];
        t.move(spot.x, spot.y);
        break;
      }
      case 2: {
        const int low = next(), high = next();
        t.move((low | (high & 1) << 8) % 320, next() % 200);
        break;
      }
      case 3: t.press(0); break;
      case 4: t.release(0); break;
      case 5:
        rightDown ? t.release(1) : t.press(1);
        rightDown = !rightDown;
        break;
      case 6: t.key(next()); break;
      default: t.close(); break;
    }
    t.wait(kWaits[op >> 3]);
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qmfuzz::SaveBytes save = demo::makeDemoSave();
  qmfuzz::enterPrivateFolder();
  qmfuzz::putSave(save);
  const Timeline timeline = timelineOf(data, size);
  const qmfuzz::Outcome outcome = qmfuzz::runProgram(timeline.inputs(), kBudget);
  if (outcome.ended && outcome.exitCode != 0) qmfuzz::fault("exit status %d", outcome.exitCode);
  const auto onDisk = qmfuzz::saveOnDisk();
  if (!onDisk) qmfuzz::fault("a save file is missing or changed its length");
  if (const auto offset = qmfuzz::unownedChange(save, *onDisk))
    qmfuzz::fault("SaveSet byte %zu changed on disk, and no control owns it", *offset);
  return 0;
}
