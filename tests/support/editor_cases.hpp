// Table-driven editor scenarios: a save with some figures set, what the user does on the screen,
// and the figures that must reach the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/scenario.hpp"

namespace qmtest {

// One figure of the save: where it lies in the SaveSet, its value, and whether it is a word.
struct Value {
  std::size_t offset;
  std::uint16_t value;
  bool word = false;
};
void put(SaveBytes& bytes, const Value& value);

// The line `count` times over.
std::string times(int count, std::string_view line);
// The left button held at "X Y" for `ticks` ticks from a tick's start, then released.
std::string hold(std::string_view at, int ticks);

// The values a case starts with, what the user does in the editor, and the values saved
// afterwards. A case that saves nothing must also leave the save unchanged in the program's
// eyes: EXIT then ends it at once, without asking.
struct StepCase {
  const char* name;
  std::vector<Value> given;
  std::string actions;
  std::vector<Value> saved;
};
// Runs the case on a save made ready but not yet written: `open` opens the editor from the main
// screen, then come the actions, `close`, EXIT, and YES when something is to be saved.
void runStepCase(const StepCase& c, SaveFixture& save, std::string_view open, std::string_view close);

}  // namespace qmtest
