// The replay runner's script: one command a line, turned into a list of commands, each with
// the number of the line it came from. Blank lines and lines starting with '#' are skipped.
//
//   move X Y             the pointer to screen pixel (X, Y)
//   press left|right     a button goes down
//   release left|right   a button goes up
//   click X Y            move, press left, wait 1, release left, wait 1
//   rclick X Y           the same with the right button
//   wait N               the next line comes N ticks later
//   type TEXT            the rest of the line, one key per character
//   key NAME             one key that types no letter: escape, ctrl+q, ctrl+z, ctrl+y,
//                        ctrl+shift+z, home, end, pageup, pagedown, f2
//   wheel N              the mouse wheel turned N steps (-99-99), towards the user counting up
//   close                the window's close button
//   shot NAME            the frame as it is shown, to DIR/NAME.png
//   expect-text X Y TEXT the text read from the screen at (X, Y) must be TEXT
//   expect-title TEXT    the window's title must be TEXT
//   expect-message TEXT  the next line the window would show in its message box (a line on
//                        stderr or stdout that the user must see) must be TEXT
//   changes              the changes not yet saved, one a line, to stdout
//   poke NAME AT VALUE   byte AT of the save file NAME becomes VALUE (0-255) on disk, written as
//                        another program (the game) would write it while the editor runs
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

enum class Op : std::uint8_t { Move, Press, Release, Wait, Type, Key, Wheel, Close, Shot, ExpectText, ExpectTitle, ExpectMessage, Poke, Resize, Remove, Changes };

struct Command {
  int line = 0;  // 1 for the first line of the script
  Op op = Op::Wait;
  int x = 0, y = 0;        // Move, ExpectText; Poke: the byte's place and value; Key: the
                           // keystroke; Wheel: the steps
  int button = 0;          // Press, Release: 0 left, 1 right
  std::uint32_t ticks = 0; // Wait
  std::string text;        // Type, Shot (the name), ExpectText, ExpectTitle, ExpectMessage, Poke
                           // (the file)
};

struct ParseResult {
  std::vector<Command> commands;  // click and rclick come out as the moves and waits they are
  int errorLine = 0;              // 0 when the whole script is good
  std::string error;              // what was wrong with that line, quoting it
};

// The longest wait one line may ask for: about two weeks of ticks.
constexpr std::uint32_t kMaxWait = 20'000'000;

ParseResult parseScript(std::string_view text);

}  // namespace replay
