// The save set as input: the fuzzer's bytes become the eight files, of any lengths and contents.
// The real program loads them and takes a fixed tour: the main screen's bases, every editor with
// its first controls pressed once, the hidden screen with its word typed, SAVE and EXIT. No
// crash and no sanitizer report; a folder with a file missing or short is refused untouched; and
// what the save writes back is the SaveSet, which differs from what was loaded only at bytes
// that some control owns, with every byte past a file's own size left as it was.
//
// Input: eight length codes, one per file in write order (0xFF: the file is missing, 0xFE: half
// its size, 0xF0-0xFD: 1 to 14 bytes too long, anything else: its own size), then the files'
// bytes one after another. Where the input runs out, the demo save goes on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "harness.hpp"
#include "resources/demo_save.hpp"
#include "savedata/save_set.hpp"
#include "screens.hpp"

namespace {

using qmfuzz::SaveBytes;
using qmfuzz::Spot;
using qmfuzz::Timeline;

constexpr std::uint64_t kTap = 20;  // steps a tapped button stays down, and up after it

void tap(Timeline& t, Spot spot, int button = 0) {
  t.move(spot.x, spot.y);
  t.press(button);
  t.wait(kTap);
  t.release(button);
  t.wait(kTap);
}

// The right button's thousands, where an editor has them: the spots (by their place in the
// editor's list) that answer it.
constexpr std::array<std::array<std::uint8_t, 4>, 6> kRightSpots{{
    {0, 0, 0, 0},    // the base layout editor has none
    {3, 4, 7, 8},    // inventory: the arrows of lines 0 and 2
    {7, 8, 9, 10},   // soldier: missions and kills
    {5, 6, 7, 8},    // craft: fuel and speed
    {5, 6, 9, 10},   // facility type: cost and defence
    {1, 2, 5, 6},    // funding: rows 0 and 1
}};

// Enough of each editor's list for its first records and rows: every kind of control, but not
// each of the sixteen rows of the lists, whose redraws would cost most of the run.
constexpr std::size_t kSpotsPerEditor = 24;

Timeline makeTour() {
  Timeline t;
  t.waitTicks(1);
  for (const int s : {0, 7, 35}) {
    const Spot square = qmfuzz::gridSquare(s);
    t.move(square.x, square.y);
    t.wait(kTap);
  }
  for (int b = 1; b < 9; ++b) tap(t, qmfuzz::baseButton(b % 8));
  for (std::size_t editor = 0; editor < qmfuzz::kEditorSpots.size(); ++editor) {
    const auto spots = qmfuzz::kEditorSpots[editor];
    tap(t, qmfuzz::menuButton(static_cast<int>(editor)));
    if (editor == 0) tap(t, qmfuzz::gridSquare(0));
    for (std::size_t i = 1; i < std::min(spots.size(), kSpotsPerEditor); ++i) tap(t, spots[i]);
    if (editor == 0) {
      tap(t, qmfuzz::gridSquare(35));
      for (std::size_t i = 1; i < spots.size(); ++i) tap(t, spots[i]);
    }
    for (const std::uint8_t i : kRightSpots[editor])
      if (i != 0) tap(t, spots[i], 1);
    tap(t, spots[0]);
  }
  t.move(qmfuzz::kHiddenSpot.x, qmfuzz::kHiddenSpot.y);
  t.wait(kTap);
  tap(t, qmfuzz::kHiddenSpot);
  t.type("XYZZY");
  t.wait(kTap);
  tap(t, {100, 100});
  tap(t, qmfuzz::kSaveButton);
  tap(t, qmfuzz::kExitButton);
  return t;
}

enum class Length : std::uint8_t { Missing, Short, Long, Exact };

struct Folder {
  std::array<std::optional<std::vector<std::uint8_t>>, 8> files;  // in write order
  bool loadable = true;
};

Folder makeFolder(const std::uint8_t* data, std::size_t size) {
  static const SaveBytes demo = demo::makeDemoSave();
  Folder folder;
  std::size_t next = 8;  // the files' bytes follow the eight length codes
  for (std::size_t i = 0; i < 8; ++i) {
    const savedata::SaveFile& file = savedata::kSaveFiles[i];
    const std::uint8_t code = i < size ? data[i] : 0;
    if (code == 0xFF) {
      folder.loadable = false;
      continue;
    }
    std::size_t length = file.size;
    if (code == 0xFE) {
      length = file.size / 2;
      folder.loadable = false;
    } else if (code >= 0xF0) {
      length = file.size + (code - 0xEF);
    }
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t k = 0; k < length; ++k, ++next) {
      if (next < size)
        bytes[k] = data[next];
      else
        bytes[k] = k < file.size ? demo[file.offset + k] : static_cast<std::uint8_t>(k);
    }
    folder.files[i] = std::move(bytes);
  }
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Timeline tour = makeTour();
  qmfuzz::enterPrivateFolder();
  const Folder folder = makeFolder(data, size);
  SaveBytes loaded{};
  for (std::size_t i = 0; i < 8; ++i) {
    const savedata::SaveFile& file = savedata::kSaveFiles[i];
    if (!folder.files[i]) {
      qmfuzz::removeFile(file.name);
      continue;
    }
    qmfuzz::putFile(file.name, *folder.files[i]);
    if (folder.files[i]->size() >= file.size)
      std::copy_n(folder.files[i]->begin(), file.size, loaded.begin() + file.offset);
  }

  // The tour takes its steps and a little more; the program must have ended by then.
  const qmfuzz::Outcome outcome = qmfuzz::runProgram(tour.inputs(), tour.end() + 100 * headless::kStepsPerTick);
  if (!outcome.ended) qmfuzz::fault("the tour did not end the program (%llu steps)",
                                    static_cast<unsigned long long>(outcome.steps));
  if (outcome.exitCode != (folder.loadable ? 0 : 1))
    qmfuzz::fault("exit status %d for a folder that %s", outcome.exitCode,
                  folder.loadable ? "loads" : "must be refused");

  for (std::size_t i = 0; i < 8; ++i) {
    const savedata::SaveFile& file = savedata::kSaveFiles[i];
    const auto now = qmfuzz::fileBytes(file.name);
    if (!folder.files[i]) {
      if (now) qmfuzz::fault("%s was made", file.name.data());
      continue;
    }
    const std::vector<std::uint8_t>& before = *folder.files[i];
    if (!now || now->size() != before.size()) qmfuzz::fault("%s changed its length", file.name.data());
    if (!folder.loadable) {
      if (*now != before) qmfuzz::fault("%s was written in a refused folder", file.name.data());
      continue;
    }
    for (std::size_t k = 0; k < before.size(); ++k) {
      if (k >= file.size) {
        if ((*now)[k] != before[k]) qmfuzz::fault("%s: byte %zu past its size changed", file.name.data(), k);
        continue;
      }
      const std::size_t offset = file.offset + k;
      if ((*now)[k] != qmfuzz::programSession().saveSet[offset])
        qmfuzz::fault("%s: byte %zu on disk is not the SaveSet's", file.name.data(), k);
      if ((*now)[k] != before[k] && !qmfuzz::ownedByAControl(offset, loaded))
        qmfuzz::fault("%s: byte %zu changed, and no control owns it", file.name.data(), k);
    }
  }
  return 0;
}
