// Start-up through the replay runner: the three checks in their order, and the save folders that
// are refused, each with its lines, its status and nothing on disk changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/common/mouse_driver.hpp"
#include "platform/headless/headless.hpp"
#include "resources/artwork.hpp"
#include "shell/shell.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::runScript;
using qmtest::SaveFixture;

// The tests compare standard output with these strings as a whole, so the dots, the case and the
// closing newline all count.
const std::string kVga = "VGA not detected... exiting\n";
const std::string kMouse = "No mouse or driver not installed... exiting\n";
const std::string kColour = "No color monitor detected... exiting\n";
const std::string kLoading = "Loading Data Files\n";
const std::string kNotFound = ".DAT file not found... exiting\n";

// Where several checks would fail, a row expects the line of the earliest in the order VGA, mouse,
// colour: no mouse together with mono must print kMouse alone.
TEST(StartUp, OnlyTheFirstFailingCheckSpeaks) {
  struct Case {
    std::vector<std::string> options;
    std::string line;
  };
  const Case cases[] = {
      {{"--no-vga"}, kVga},
      {{"--no-vga", "--no-mouse"}, kVga},
      {{"--no-vga", "--no-mouse", "--mono"}, kVga},
      {{"--no-vga", "--mono"}, kVga},
      {{"--no-mouse"}, kMouse},
      {{"--no-mouse", "--mono"}, kMouse},
      {{"--mono"}, kColour},
  };
  SaveFixture save;
  save.write();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " with " + std::to_string(c.options.size()) + " options");
    const auto result = runScript(save.dir(), qmtest::kExitClick, c.options);
    EXPECT_EQ(result.status, 1);
    // Equality, not a search: a second failure line, or the loading line printed before the
    // checks, would fail here.
    EXPECT_EQ(result.out, c.line);
  }
}

// Calls the shell in this process instead of through runScript, because the graphics state is
// asked of the headless platform afterwards. Each pass sets exactly one of the three flags.
TEST(StartUp, AFailedCheckNeverEntersGraphics) {
  for (int check = 0; check < 3; ++check) {
    headless::Options options;
    options.noVga = check == 0;
    options.noMouse = check == 1;
    options.mono = check == 2;
    headless::configure(options);
    testing::internal::CaptureStdout();
    // Stays -1 if start returns without throwing Terminated, so a check that lets the program
    // through fails the status comparison.
    int status = -1;
    try {
      savedata::Session session;
      shell::start({}, session);
    } catch (const headless::Terminated& ended) {
      status = ended.exitCode;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1) << check;
    EXPECT_FALSE(headless::graphicsMode()) << check;
  }
}

// Once the main screen runs, the cursor is shown with the arrow of the font sheet's row 64 and
// its tip as the hot spot.
TEST(StartUp, TheMainScreenRunsWithTheProgramsOwnCursorShown) {
  SaveFixture save;
  save.write();
  // The working directory belongs to the whole process, so it is kept here and put back before the
  // fixture goes out of scope.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(save.dir());
  headless::configure({});
  // The exception is the way out of the main screen: no exit click is scripted, so the hook throws
  // once the clock has passed five ticks.
  headless::setClockHook([](std::uint64_t now) {
    if (now > 5 * headless::kStepsPerTick) throw std::runtime_error("enough");
  });
  testing::internal::CaptureStdout();
  savedata::Session session;
  EXPECT_THROW(shell::start({}, session), std::runtime_error);
  testing::internal::GetCapturedStdout();
  headless::setClockHook(nullptr);
  std::filesystem::current_path(previous);

  const platform::mouse::Cursor cursor = platform::mouse::cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(headless::hideCount(), 0);
  EXPECT_EQ(cursor.hotX, 0);
  EXPECT_EQ(cursor.hotY, 0);
  const auto font = resources::fontSheet();
  for (std::size_t i = 0; i < cursor.masks.size(); ++i) {
    // Each mask word takes two bytes of the sheet, low byte first: word 3 is read at offsets 6 and
    // 7 from kCursorOffset, and bytes 0x34, 0x12 make 0x1234.
    const std::size_t at = resources::kCursorOffset + 2 * i;
    EXPECT_EQ(cursor.masks[i], font[at] | (font[at + 1] << 8)) << "mask word " << i;
  }
}

// Keyed by name, so the order in which the directory is read does not matter. The write time is
// kept beside the content to catch a file rewritten with the same bytes.
struct FolderState {
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  bool operator==(const FolderState&) const = default;
};

// Looks at one level only. A subfolder is recorded with empty content, its name and its time,
// which is enough for the save file replaced by a folder.
FolderState folderState(const std::filesystem::path& dir) {
  FolderState state;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string content;
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), {});
    }
    state.files[entry.path().filename().string()] = {content, entry.last_write_time()};
  }
  return state;
}

// Every save file meets every fault in a fresh fixture, so no fault carries over into the next
// pass.
TEST(StartUp, RefusedFoldersSayWhichFileAndChangeNothing) {
  enum class Fault { Missing, Unopenable, Directory, ShortByOne };
  for (const auto& file : savedata::kSaveFiles) {
    for (Fault fault : {Fault::Missing, Fault::Unopenable, Fault::Directory, Fault::ShortByOne}) {
      SCOPED_TRACE(std::string(file.name) + " fault " + std::to_string(static_cast<int>(fault)));
      SaveFixture save;
      save.write();
      std::vector<std::string> options;
      const auto path = save.path(file.name);
      switch (fault) {
        case Fault::Missing: std::filesystem::remove(path); break;
        // The file stays whole on disk; only the option passed to the run makes the opening fail.
        case Fault::Unopenable: options = {"--fail-open", std::string(file.name)}; break;
        case Fault::Directory:
          // The file has to go first, since create_directory does not replace an existing file.
          std::filesystem::remove(path);
          std::filesystem::create_directory(path);
          break;
        // One byte under the expected size is the longest file that is still too short.
        case Fault::ShortByOne: std::filesystem::resize_file(path, file.size - 1u); break;
      }
      // Taken after the fault is planted, so only changes made by the run itself can show.
      const FolderState before = folderState(save.dir());
      // The script asks for a save, so a folder wrongly accepted would be likely to show as
      // changed files too.
      const auto result = runScript(save.dir(), qmtest::kSaveAndExit, options);
      EXPECT_EQ(result.status, 1);
      // The game's line says that a file is not there, so only a file that is not there gets it.
      EXPECT_EQ(result.out, fault == Fault::Missing ? kLoading + kNotFound : kLoading);
      EXPECT_NE(result.err.find(std::string(file.name)), std::string::npos) << result.err;
      EXPECT_TRUE(folderState(save.dir()) == before);
    }
  }
}

TEST(StartUp, LongerFilesAreAccepted) {
  SaveFixture save;
  save.write();
  for (const auto& file : savedata::kSaveFiles) {
    // The stream closes at the end of each pass, which puts the four extra bytes on disk before
    // the folder is recorded.
    std::ofstream tail(save.path(file.name), std::ios::binary | std::ios::app);
    tail << "more";
  }
  const FolderState before = folderState(save.dir());
  const auto result = runScript(save.dir(), qmtest::kExitClick);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kLoading);
  // The tails must still be there afterwards: accepting a longer file does not mean trimming it.
  EXPECT_TRUE(folderState(save.dir()) == before);
}

}  // namespace
