// The history of changes on a session of its own: what one change is, and that undo and redo put
// back every byte, a text's room after its NUL too.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "savedata/history.hpp"
#include "savedata/session.hpp"
#include "savedata/unsaved_changes.hpp"

namespace {

using savedata::Session;

const savedata::Field& named(const char* name) { return *savedata::fieldNamed(name); }

std::unique_ptr<Session> randomSession() {
  auto session = std::make_unique<Session>();
  std::mt19937 random(61);
  for (auto& b : session->saveSet) b = static_cast<std::uint8_t>(random());
  return session;
}

// Whatever the press does, it is one change, or none when it ends where it began.
TEST(History, APressIsOneChangeAndOneThatEndsWhereItBeganIsNone) {
  struct Case {
    const char* name;
    int steps, back;       // steps up, then steps down, in one press
    std::size_t changes;   // in the history after it, beside the one change made before it
  };
  const Case cases[] = {{"a hold", 40, 0, 2}, {"up and back", 5, 5, 1}, {"round the whole word", 65536, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto session = randomSession();
    const savedata::SaveSet loaded = session->saveSet;
    savedata::step(*session, named("soldier.1.kills"), 1);
    const savedata::SaveSet before = session->saveSet;
    {
      const savedata::Press press(*session);
      for (int k = 0; k < c.steps; ++k) savedata::step(*session, named("country.6.funding"), 1);
      for (int k = 0; k < c.back; ++k) savedata::step(*session, named("country.6.funding"), -1);
    }
    EXPECT_EQ(session->history.changes(), c.changes);
    EXPECT_FALSE(savedata::undo(*session).empty());
    EXPECT_EQ(session->saveSet, c.changes == 2 ? before : loaded);
    EXPECT_EQ(session->savedFlag, 0);
  }
}

// The screens mark the save changed only at a press's release; until then a press that changed
// a field is what makes the session unsaved, so that a close in the middle of a held arrow asks.
TEST(History, APressThatChangedAFieldIsUnsavedBeforeTheScreenMarksIt) {
  auto session = randomSession();
  EXPECT_FALSE(savedata::unsaved(*session));
  {
    const savedata::Press press(*session);
    EXPECT_FALSE(savedata::unsaved(*session)) << "a press that has changed nothing yet";
    savedata::step(*session, named("country.6.funding"), 1);
    EXPECT_EQ(session->savedFlag, 1);
    EXPECT_TRUE(savedata::unsaved(*session)) << "a press that has changed a field";
  }
  session->savedFlag = 0;  // as the screen does at the release
  EXPECT_TRUE(savedata::unsaved(*session));
  session->savedFlag = 1;  // as SAVE does
  EXPECT_FALSE(savedata::unsaved(*session));
}

// A text undone gets its whole room back, with what stood after its NUL; redo writes the new text
// as it was written; a new change drops the redo.
TEST(History, UndoAndRedoPutBackEveryByteOfAText) {
  auto session = randomSession();
  const savedata::Field& name = named("saveinfo.name");
  session->saveSet[name.offset + 3] = 0;  // a short name, the rest of its room left as it was
  const savedata::SaveSet loaded = session->saveSet;
  savedata::change(*session, name, {0, "QUILLO ROCKS!!"});
  const savedata::SaveSet written = session->saveSet;
  EXPECT_EQ(savedata::undo(*session).size(), 1u);
  EXPECT_EQ(session->saveSet, loaded);
  EXPECT_EQ(savedata::redo(*session).size(), 1u);
  EXPECT_EQ(session->saveSet, written);
  savedata::undo(*session);
  savedata::step(*session, named("iglob.0"), 0);  // the same value again: no change at all
  EXPECT_FALSE(savedata::redo(*session).empty());
  savedata::undo(*session);
  savedata::change(*session, named("iglob.0"), {static_cast<std::uint32_t>(session->saveSet[named("iglob.0").offset] ^ 1), {}});
  EXPECT_TRUE(savedata::redo(*session).empty());
  EXPECT_FALSE(savedata::undo(*session).empty());
  EXPECT_EQ(session->saveSet, loaded);
  EXPECT_TRUE(savedata::undo(*session).empty());
}

}  // namespace
