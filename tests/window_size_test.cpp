// The window's first size on a desktop, and what is remembered of it from one run to the next.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/window_size.hpp"
#include "support/env_var.hpp"

namespace {

namespace fs = std::filesystem;
using platform::windowSize::Remembered;

// The scale is a whole number, and both directions must fit. With a screen 320 wide and 200 rows
// high, 1920x1080 leaves 1280x720: 4 would fit across but only 3 down, so 3 is chosen.
TEST(WindowSize, DefaultScaleIsTheLargestThatFitsTwoThirdsOfTheDesktop) {
  struct Case {
    int width, height, rows, scale;
  };
  // In 1280x1024 the width decides: two thirds is 853, and a scale of 3 would need 960. The
  // 240-row cases fit exactly, 1440 / 240 = 6 and 720 / 240 = 3, so a fit with nothing to spare
  // counts.
  for (const Case& c : {Case{1920, 1080, 200, 3}, Case{1920, 1050, 200, 3}, Case{3840, 2160, 200, 7},
                        Case{2560, 1440, 200, 4}, Case{1366, 768, 200, 2}, Case{1280, 1024, 200, 2},
                        Case{7680, 4320, 200, 14}, Case{3840, 2160, 240, 6}, Case{1920, 1080, 240, 3},
                        // Too small even for one screen in two thirds of it: 1, never less.
                        Case{640, 400, 200, 1}, Case{320, 200, 200, 1}, Case{0, 0, 200, 1}}) {
    EXPECT_EQ(platform::windowSize::defaultScale(c.width, c.height, c.rows), c.scale)
        << c.width << "x" << c.height << ", " << c.rows << " rows";
  }
}

TEST(WindowSize, OnlyTheFileAsWrittenIsRead) {
  // Not a whole multiple of 320x200, so a size the user dragged to must come back unrounded.
  const Remembered window{1004, 655, true};
  EXPECT_EQ(platform::windowSize::format(window), "quartermaster window 1\nsize 1004 655\nfullscreen 1\n");
  EXPECT_EQ(platform::windowSize::parse(platform::windowSize::format(window)), window);
  // The smallest size accepted; 319 wide or 199 high is refused in the list below.
  EXPECT_EQ(platform::windowSize::parse("quartermaster window 1\nsize 320 200\nfullscreen 0\n"),
            (Remembered{320, 200, false}));
  // Most entries break one rule of the format: line order, single spaces, the final newline, the
  // ranges, or nothing after the last line. The number with eleven digits does not fit 32 bits.
  // The last literal is split in two because "E" is a hex digit and would otherwise be read as
  // part of the \x7f escape.
  for (const char* garbled : {"", "quartermaster window 1\n", "quartermaster window 2\nsize 960 600\nfullscreen 0\n",
                              "quartermaster window 1\nsize 960 600\n",  // cut short
                              "quartermaster window 1\nsize 960 600\nfullscreen 0",
                              "quartermaster window 1\nsize 960 600\nfullscreen 0\nsize 960 600\n",
                              "quartermaster window 1\nfullscreen 0\nsize 960 600\n",
                              "quartermaster window 1\nsize 960\nfullscreen 0\n",
                              "quartermaster window 1\nsize 960x600\nfullscreen 0\n",
                              "quartermaster window 1\nsize  960 600\nfullscreen 0\n",
                              "quartermaster window 1\nsize -960 600\nfullscreen 0\n",
                              "quartermaster window 1\nsize 319 600\nfullscreen 0\n",
                              "quartermaster window 1\nsize 960 199\nfullscreen 0\n",
                              "quartermaster window 1\nsize 99999999999 600\nfullscreen 0\n",
                              "quartermaster window 1\nsize 960 600\nfullscreen 2\n",
                              "quartermaster window 1\r\nsize 960 600\r\nfullscreen 0\r\n",
                              "\x7f" "ELF\x02\x01\x01"}) {
    EXPECT_FALSE(platform::windowSize::parse(garbled)) << garbled;
  }
}

// Missing, garbled or unreadable, the file counts as none; stored, it is read back.
TEST(WindowSize, IsKeptInTheStateFolder) {
  // mkdtemp writes the name it chose over the six X's, so the string must be writable and is
  // turned into a path only after the call.
  std::string pattern = (fs::temp_directory_path() / "qm-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path top = pattern;
  // load and store find their folder through this variable; without it the test would read and
  // replace the user's own remembered window.
  qmtest::EnvVar state("XDG_STATE_HOME", top.string());
  const fs::path file = top / "quartermaster" / "window";

  EXPECT_FALSE(platform::windowSize::load());  // no state folder yet
  // store returns an error that tests true on failure, so false means it was written. The
  // quartermaster folder does not exist yet and store has to make it.
  ASSERT_FALSE(platform::windowSize::store({1280, 800, false}));
  EXPECT_EQ(platform::windowSize::load(), (Remembered{1280, 800, false}));
  // Every value differs from the first store, so a load that returned the old contents would show.
  ASSERT_FALSE(platform::windowSize::store({640, 400, true}));
  EXPECT_EQ(platform::windowSize::load(), (Remembered{640, 400, true}));
  EXPECT_EQ(fs::directory_iterator(top / "quartermaster")->path(), file);  // nothing left beside it

  // Cut off inside the third line. The temporary stream closes at the end of the statement, so the
  // text is on disk before load runs.
  std::ofstream(file, std::ios::trunc) << "quartermaster window 1\nsize 640 400\nfull";
  EXPECT_FALSE(platform::windowSize::load());
  std::ofstream(file, std::ios::trunc) << std::string(100000, 'x');
  EXPECT_FALSE(platform::windowSize::load());
  // Clears the path as well as testing the missing file: the folder made next needs the name free.
  fs::remove(file);
  EXPECT_FALSE(platform::windowSize::load());
  fs::create_directory(file);  // a folder in its place cannot be read as the file
  EXPECT_FALSE(platform::windowSize::load());
  // Storing over the folder must report an error, not replace it, and the line for the user must
  // name what could not be written.
  const platform::storage::Error refused = platform::windowSize::store({640, 400, true});
  EXPECT_NE(refused.line().find("window"), std::string::npos) << refused.line();
  fs::remove_all(top);
}

}  // namespace
