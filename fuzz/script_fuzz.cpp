// The replay script as input: any text is either a list of commands whose every field is in its
// range, each tagged with a line that exists, or one error that names a line and says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "script.hpp"

namespace {

// Prints before aborting, so the log holds the reason and the line number. The abort is what the
// fuzzer, or a replay of the corpus, sees as a crash. It never returns, so the checks below need
// no way out of their own.
[[noreturn]] void fault(const char* what, int line) {
  std::fprintf(stderr, "fault: %s (line %d)\n", what, line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // One more than the newlines, since the last line needs none: empty text has 1 line, and "a\nb"
  // and "a\n" both have 2. An error reported on the empty line after a final newline is therefore
  // accepted.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const replay::ParseResult result = replay::parseScript(text);
  if (result.errorLine != 0) {
    // Any nonzero errorLine means failure, so a negative one gets here too and is caught by the
    // lower bound.
    if (result.errorLine < 1 || result.errorLine > lines) fault("an error on a line that is not there", result.errorLine);
    if (!result.commands.empty()) fault("commands kept from a bad script", result.errorLine);
    if (result.error.empty()) fault("an error that says nothing", result.errorLine);
    return 0;
  }
  // Lines may repeat but never go back: 1, 3, 3 passes and 1, 3, 2 is a fault. Starting at 1 also
  // catches a command whose line was left at 0.
  int last = 1;
  for (const replay::Command& command : result.commands) {
    if (command.line < last || command.line > lines) fault("a command out of its line's order", command.line);
    last = command.line;
    // There is no default, so a compiler that warns of unhandled enumerators points here when an
    // Op is added.
    switch (command.op) {
      case replay::Op::Move:
      case replay::Op::ExpectText:
        if (command.x < 0 || command.x > 319 || command.y < 0 || command.y > 199)
          fault("a point off the screen", command.line);
        if (command.op == replay::Op::ExpectText && command.text.empty()) fault("nothing to expect", command.line);
        break;
      case replay::Op::Press:
      case replay::Op::Release:
        if (command.button != 0 && command.button != 1) fault("a third button", command.line);
        break;
      case replay::Op::Wait:
        if (command.ticks > replay::kMaxWait) fault("a wait past the longest", command.line);
        break;
      case replay::Op::Shot:
        // A '/' or ".." would let a script name a path outside the folder the shots go to.
        if (command.text.empty() || command.text.find('/') != std::string::npos || command.text == "." ||
            command.text == "..")
          fault("a shot that is not a plain file name", command.line);
        break;
      case replay::Op::Type:
        if (command.text.empty()) fault("nothing to type", command.line);
        break;
      case replay::Op::Key:
        if (command.x <= 0 || command.x > 0xFFFF) fault("a key that no keyboard enters", command.line);
        break;
      case replay::Op::Wheel:
        if (command.x < -99 || command.x > 99) fault("a turn past the longest", command.line);
        break;
      case replay::Op::ExpectMessage:
      case replay::Op::ExpectTitle:
        if (command.text.empty()) fault("no title to expect", command.line);
        break;
      case replay::Op::Poke:
        // Here x has to fit in 16 bits and y in one byte, 0 to 255.
        if (command.x < 0 || command.x > 0xFFFF || command.y < 0 || command.y > 0xFF ||
            !command.text.ends_with(".DAT") || command.text.find('/') != std::string::npos)
          fault("a poke that is not a byte of a save file", command.line);
        break;
      case replay::Op::Resize:
      case replay::Op::Remove:
        if (command.x < 0 || !command.text.ends_with(".DAT") || command.text.find('/') != std::string::npos)
          fault("a resize or removal of no save file", command.line);
        break;
      case replay::Op::Close:
      case replay::Op::Changes: break;
    }
  }
  return 0;
}
