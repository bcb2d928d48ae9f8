/*
 * Runs a program on the headless machine while a script acts on it from the clock hook. run() has
 * Player put each command on a timeline of ticks, then starts the program; whenever the hook
 * reports the time, Player carries out what has fallen due, in script order. A failed step or the
 * script's end throws Stop, which unwinds the program back into run() and carries the exit status.
 * runCommand() shares the machine setup but plays no script.
 */
#include "runner.hpp"

#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

#include "display/screen_reader.hpp"
#include "platform/common/document.hpp"
#include "platform/platform.hpp"

namespace replay {

namespace {

// Thrown from the clock hook to stop the program where it stands.
struct Stop {
  int status;
};

void complain(const std::string& text) { std::fprintf(stderr, "quartermaster-replay: %s\n", text.c_str()); }

// The script laid out on virtual time: each command with the tick it falls due at.
struct Timed {
  const Command* command;
  std::uint64_t tick;
};

class Player {
 public:
  // Waits are not stored; they only move the tick on for the commands behind them. Press, wait 1,
  // release, wait 4, shot gives ticks 0, 1 and 5, with endTick_ 6. Timed points into `commands`,
  // so that vector must outlive the player unchanged.
  Player(const std::vector<Command>& commands, const RunOptions& options) : options_(options) {
    std::uint64_t tick = 0;
    for (const Command& command : commands) {
      if (command.op == Op::Wait) {
        tick += command.ticks;
      } else {
        timed_.push_back({&command, tick});
      }
    }
    // One tick past the last moment, so that what the last line did gets polled.
    endTick_ = tick + 1;
  }

  // `now` counts steps, so ticks are scaled before comparing. If several commands are due at once,
  // the loop applies them all. Commands go first, then truncations, and the end check last, so
  // work due on the same call is still done before the script is declared over.
  void onStep(std::uint64_t now) {
    while (next_ < timed_.size() && timed_[next_].tick * headless::kStepsPerTick <= now) apply(*timed_[next_++].command);
    // Taken in list order: an entry with a later tick holds back the ones behind it.
    while (cut_ < options_.truncations.size() && options_.truncations[cut_].tick * headless::kStepsPerTick <= now) {
      const Truncation& truncation = options_.truncations[cut_++];
      std::error_code failed;
      std::filesystem::resize_file(truncation.name, truncation.length, failed);
      if (failed) {
        complain("cannot cut " + truncation.name + ": " + failed.message());
        throw Stop{kScriptFailed};
      }
    }
    if (now >= endTick_ * headless::kStepsPerTick) {
      complain("the script ended while the program was still running");
      throw Stop{kScriptOver};
    }
  }

 private:
  void apply(const Command& command) {
    switch (command.op) {
      case Op::Move: headless::movePointer(command.x, command.y); break;
      case Op::Press: headless::setButton(command.button, true); break;
      case Op::Release: headless::setButton(command.button, false); break;
      case Op::Type:
        // Through an unsigned byte first, as a character from 0x80 up is negative where char is
        // signed.
        for (const char c : command.text) headless::typeKey(static_cast<std::uint8_t>(c));
        break;
      case Op::Key: headless::typeKey(static_cast<std::uint16_t>(command.x)); break;
      case Op::Wheel: headless::turnWheel(command.x); break;
      case Op::Close: headless::pressClose(); break;
      case Op::Shot: shoot(command); break;
      case Op::ExpectText: expectText(command); break;
      case Op::ExpectTitle:
        if (const std::string title = headless::windowTitle(); title != command.text)
          fail(command, "expect-title: the title is \"" + title + "\" where \"" + command.text + "\" was expected");
        break;
      case Op::ExpectMessage: expectMessage(command); break;
      case Op::Poke: poke(command); break;
      case Op::Resize: resize(command); break;
      case Op::Remove: remove(command); break;
      case Op::Changes:
        for (const std::string& line : platform::document::changesNotSaved()) platform::consoleLine(line);
        break;
      case Op::Wait: break;
    }
  }

  void shoot(const Command& command) {
    std::error_code ignored;
    std::filesystem::create_directories(options_.shots, ignored);
    const std::filesystem::path path = options_.shots / (command.text + ".png");
    if (!headless::writeFramePng(path.string()))
      fail(command, "shot " + command.text + ": cannot write " + path.string());
  }

  void poke(const Command& command) {
    // Opening for both reading and writing keeps the file's other bytes and does not create a
    // missing file. A failed step leaves the stream failed, so one check is enough, made after
    // flush() has pushed the byte out of the buffer.
    std::fstream file(command.text, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(command.x);
    file.put(static_cast<char>(command.y));
    file.flush();
    if (!file) fail(command, "poke: cannot write byte " + std::to_string(command.x) + " of " + command.text);
  }

  // As another program writing the save might leave a file: cut short, or longer, its new bytes 0.
  void resize(const Command& command) {
    std::error_code failed;
    std::filesystem::resize_file(command.text, static_cast<std::uintmax_t>(command.x), failed);
    if (failed) fail(command, "resize: cannot resize " + command.text + ": " + failed.message());
  }

  void remove(const Command& command) {
    std::error_code failed;
    // False with no error code means there was no such file, so a reason is added only when there
    // is one.
    if (!std::filesystem::remove(command.text, failed))
      fail(command, "remove: cannot remove " + command.text + (failed ? ": " + failed.message() : ""));
  }

  void expectText(const Command& command) {
    // Only what the screen shows: a cell below the last row reads as blank.
    const auto shown = platform::videoMemory().first(platform::kScreenWidth * platform::kScreenHeight);
    // Asks for only as many characters as are expected, so "Fund" also matches where the screen
    // goes on with "Funding".
    const std::string seen = display::readScreenText(shown, command.x, command.y, command.text.size());
    if (seen != command.text)
      fail(command, "expect-text " + std::to_string(command.x) + " " + std::to_string(command.y) + ": read \"" +
                        seen + "\" where \"" + command.text + "\" was expected");
  }

  // Each call takes one line from the front of the queue, so a script must expect lines in the
  // order shown and skip none. Lines still queued when the run ends go unchecked.
  void expectMessage(const Command& command) {
    for (std::string& line : headless::shownToUser()) shown_.push_back(std::move(line));
    if (shown_.empty()) fail(command, "expect-message: no line was shown where \"" + command.text + "\" was expected");
    const std::string line = std::move(shown_.front());
    shown_.pop_front();
    if (line != command.text)
      fail(command, "expect-message: the line shown is \"" + line + "\" where \"" + command.text + "\" was expected");
  }

  [[noreturn]] void fail(const Command& command, const std::string& what) {
    complain("line " + std::to_string(command.line) + ": " + what);
    throw Stop{kScriptFailed};
  }

  const RunOptions& options_;
  std::vector<Timed> timed_;
  std::deque<std::string> shown_;  // lines shown to the user that no expect-message has taken
  std::size_t next_ = 0;
  std::size_t cut_ = 0;  // truncations made
  std::uint64_t endTick_ = 0;
};

}  // namespace

int run(const std::vector<Command>& commands, const RunOptions& options, Program program) {
  headless::configure(options.machine);
  Player player(commands, options);
  headless::setClockHook([&player](std::uint64_t now) { player.onStep(now); });
  int status = 0;
  // A program that simply returns leaves the status at 0.
  try {
    program();
  } catch (const headless::Terminated& end) {
    status = end.exitCode;
  } catch (const Stop& stop) {
    status = stop.status;
  }
  // The hook refers to the local player, so it must go before run() returns.
  headless::setClockHook(nullptr);
  return status;
}

int runCommand(const RunOptions& options, const std::function<int()>& command) {
  headless::configure(options.machine);
  try {
    return command();
  } catch (const headless::Terminated& end) {
    return end.exitCode;
  }
}

}  // namespace replay
