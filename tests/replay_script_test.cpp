/*
 * Checks the script parser on its own: script text goes in, and what comes back is either a list
 * of commands or the first bad line with a message. No program is run and no platform is set up,
 * so the tests share no state and can run in any order. Good scripts are flattened to one string
 * by a helper and compared whole, which pins the order, the line numbers and the arguments
 * together. Bad scripts are compared by line number and exact message, so rewording a message in
 * the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "script.hpp"

namespace {

// The commands in a short form, one word list per command, to compare whole scripts at once.
std::string shown(const std::vector<replay::Command>& commands) {
  std::ostringstream out;
  for (const auto& c : commands) {
    // The script line leads each entry, so commands made from one line can be told from those of
    // its neighbours.
    out << c.line << ':';
    // Fields are shared between commands: x holds a column, a key code, a wheel count, a byte's
    // place or a length, depending on op. There is no default, so an op without a case here would
    // print only its line number and colon.
    switch (c.op) {
      case replay::Op::Move: out << "move " << c.x << ' ' << c.y; break;
      case replay::Op::Press: out << "press " << c.button; break;
      case replay::Op::Release: out << "release " << c.button; break;
      case replay::Op::Wait: out << "wait " << c.ticks; break;
      // The brackets make spaces at either end of the text visible in a failed comparison.
      case replay::Op::Type: out << "type [" << c.text << ']'; break;
      case replay::Op::Key: out << "key " << c.x; break;
      case replay::Op::Wheel: out << "wheel " << c.x; break;
      case replay::Op::Close: out << "close"; break;
      case replay::Op::Shot: out << "shot " << c.text; break;
      case replay::Op::ExpectText: out << "expect " << c.x << ' ' << c.y << " [" << c.text << ']'; break;
      case replay::Op::ExpectTitle: out << "title [" << c.text << ']'; break;
      case replay::Op::ExpectMessage: out << "message [" << c.text << ']'; break;
      case replay::Op::Poke: out << "poke " << c.text << ' ' << c.x << ' ' << c.y; break;
      case replay::Op::Resize: out << "resize " << c.text << ' ' << c.x; break;
      case replay::Op::Remove: out << "remove " << c.text; break;
      case replay::Op::Changes: out << "changes"; break;
    }
    out << '\n';
  }
  return out.str();
}

TEST(ReplayScript, EveryCommandParses) {
  const auto result = replay::parseScript(
      "# a comment\n"
      "\n"
      "move 0 199\n"
      "press left\r\n"
      "   \t\n"
      "release right\n"
      "click 319 0\n"
      "rclick 5 6\n"
      "wait 20000000\n"
      "type  a#b  \n"
      "close\n"
      "key pagedown\n"
      "wheel -3\n"
      "shot main-1\n"
      "expect-text 10 20 SOLDIER  EDITOR \n"
      "  # indented comment\n"
      "poke SOLDIER.DAT 16999 255\n"
      "wait 0\n"
      "expect-title Quartermaster \xE2\x80\x94 GAME 1 *\n"
      "expect-message no backup was kept: why\n"
      "changes\n"
      "key f2\n"
      "resize LIGLOB.DAT 100\n"
      "remove SOLDIER.DAT");
  // Stops here on a parse error, so the parser's message is shown rather than a long mismatch of
  // lists.
  ASSERT_EQ(result.errorLine, 0) << result.error;
  EXPECT_EQ(shown(result.commands),
            "3:move 0 199\n4:press 0\n6:release 1\n"
            "7:move 319 0\n7:press 0\n7:wait 1\n7:release 0\n7:wait 1\n"
            "8:move 5 6\n8:press 1\n8:wait 1\n8:release 1\n8:wait 1\n"
            "9:wait 20000000\n10:type [ a#b  ]\n11:close\n12:key 20736\n13:wheel -3\n14:shot main-1\n"
            "15:expect 10 20 [SOLDIER  EDITOR ]\n17:poke SOLDIER.DAT 16999 255\n18:wait 0\n"
            "19:title [Quartermaster \xE2\x80\x94 GAME 1 *]\n20:message [no backup was kept: why]\n"
            "21:changes\n22:key 15360\n23:resize LIGLOB.DAT 100\n24:remove SOLDIER.DAT\n");
}

TEST(ReplayScript, BadLineIsNamedAndQuoted) {
  struct Case {
    const char* text;
    int line;
    const char* error;
  };
  for (const Case c : {
           Case{"mvoe 1 2", 1, "\"mvoe 1 2\": mvoe is not a command"},
           Case{"move 1 2\nmove 320 0", 2, "\"move 320 0\": move X must be 0-319 and Y 0-199"},
           Case{"move 1", 1, "\"move 1\": move wants X and Y"},
           Case{"move -1 5", 1, "\"move -1 5\": move X must be 0-319 and Y 0-199"},
           Case{"click 1 200", 1, "\"click 1 200\": click X must be 0-319 and Y 0-199"},
           Case{"move 1x 2", 1, "\"move 1x 2\": move X must be 0-319 and Y 0-199"},
           Case{"press middle", 1, "\"press middle\": press wants left or right"},
           Case{"release", 1, "\"release\": release wants left or right"},
           Case{"\n\nwait 20000001", 3, "\"wait 20000001\": wait wants a count of ticks, 0-20000000"},
           Case{"wait", 1, "\"wait\": wait wants a count of ticks, 0-20000000"},
           Case{"type", 1, "\"type\": type wants one space, then the text to type"},
           Case{"close now", 1, "\"close now\": close takes nothing after it"},
           Case{"changes all", 1, "\"changes all\": changes takes nothing after it"},
           Case{"key f1", 1, "\"key f1\": key wants one of escape, ctrl+q, ctrl+z, ctrl+y, ctrl+shift+z, home, end, pageup, "
                                    "pagedown, f2"},
           Case{"wheel 100", 1, "\"wheel 100\": wheel wants a count of steps, -99-99"},
           Case{"shot ../x", 1, "\"shot ../x\": shot wants one file name without a folder"},
           Case{"shot", 1, "\"shot\": shot wants one file name without a folder"},
           Case{"expect-text 1 2", 1, "\"expect-text 1 2\": expect-text wants X (0-319), Y (0-199) and the text, one space apart"},
           Case{"poke ../BASE.DAT 0 1", 1, "\"poke ../BASE.DAT 0 1\": poke wants one of the save's file names, a byte's place and its value (0-255)"},
           Case{"poke BASE.DAT 0 256", 1, "\"poke BASE.DAT 0 256\": poke wants one of the save's file names, a byte's place and its value (0-255)"},
           Case{"resize ../LIGLOB.DAT 1", 1, "\"resize ../LIGLOB.DAT 1\": resize wants one of the save's file names and a length in bytes"},
           Case{"resize LIGLOB.DAT", 1, "\"resize LIGLOB.DAT\": resize wants one of the save's file names and a length in bytes"},
           Case{"remove ../SOLDIER.DAT", 1, "\"remove ../SOLDIER.DAT\": remove wants one of the save's file names"},
           Case{"expect-text 1  2 A", 1, "\"expect-text 1  2 A\": expect-text wants X (0-319), Y (0-199) and the text, one space apart"},
           Case{"expect-title", 1, "\"expect-title\": expect-title wants one space, then the title"},
       }) {
    const auto result = replay::parseScript(c.text);
    EXPECT_EQ(result.errorLine, c.line) << c.text;
    EXPECT_EQ(result.error, c.error);
    // One bad line discards the whole script: in "move 1 2\nmove 320 0" the good first move is not
    // handed back either.
    EXPECT_TRUE(result.commands.empty());
  }
}

}  // namespace
