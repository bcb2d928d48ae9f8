/*
 * Plays a table row as one run: the given values go into the fixture's bytes and onto disk, a
 * script is run, and the resulting files are compared byte by byte with the expected ones.
 */
#include "support/editor_cases.hpp"

#include <gtest/gtest.h>

namespace qmtest {

void put(SaveBytes& bytes, const Value& value) {
  bytes[value.offset] = static_cast<std::uint8_t>(value.value & 0xFF);
  // Low byte first: 0x1234 as a word gives 0x34, then 0x12; otherwise the high byte is dropped.
  if (value.word) bytes[value.offset + 1] = static_cast<std::uint8_t>(value.value >> 8);
}

std::string times(int count, std::string_view line) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line;
  return lines;
}

std::string hold(std::string_view at, int ticks) {
  return "move " + std::string(at) + "\npress left\nwait " + std::to_string(ticks) + "\nrelease left\nwait 1\n";
}

void runStepCase(const StepCase& c, SaveFixture& save, std::string_view open, std::string_view close) {
  SCOPED_TRACE(c.name);
  for (const Value& value : c.given) put(save.bytes(), value);
  save.write();
  const std::string script = std::string(open) + c.actions + std::string(close) + std::string(kExitClick) +
                             (c.saved.empty() ? "" : "click 199 80\n");
  const RunResult result = runScript(save.dir(), script);
  EXPECT_EQ(result.status, 0) << result.err;
  // The copy already holds the given values, so a change to some other byte shows up as its
  // offset.
  SaveBytes expected = save.bytes();
  for (const Value& value : c.saved) put(expected, value);
  EXPECT_EQ(differences(expected, save.onDisk()), std::vector<std::size_t>{});
}

}  // namespace qmtest
