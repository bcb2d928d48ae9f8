/*
 * Fills a fixture's base records and builds script text for one unsaved change; nothing here runs
 * a script.
 */
#include "support/shell_scenario.hpp"

namespace qmtest {

void setUpBases(SaveFixture& save) {
  for (int b = 0; b < 8; ++b) {
    // Bases 3 to 7 get 1 here, which marks them vacant, and keep random name bytes.
    save.setWord(baseRecord(b) + 288, b < 3 ? 0 : 1);
    if (b < 3) save.setText(baseRecord(b), kBaseNames[b]);
    for (int s = 0; s < 36; ++s) {
      save.setByte(gridByte(b, s), 255);
      save.setByte(daysLeftByte(b, s), 0);
    }
  }
}

std::string hiddenWordChange() {
  return std::string(kOpenHidden) + "type " + std::string(kKeyWord) + "\nwait 1\n" + std::string(kLeaveHidden);
}

}  // namespace qmtest
