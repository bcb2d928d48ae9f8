// The shell: start-up and exit, the save chooser and the hidden screen. The main screen has a
// header of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "savedata/save_set.hpp"
#include "savedata/session.hpp"

namespace shell {

// What a start opens: the save in the folder the user named, or in the current folder when none
// was; or the save chooser, which given a folder opens that save at once, as a click on it opens
// it, and refused, opens with the reason in its box.
struct StartRequest {
  std::optional<std::string> folder;  // none: the current folder, as the command line means it
  bool choose = false;
  // The save's name in the window's title until the chooser opens another; none, no name.
  std::optional<std::string> title;
};

// The program from its entry on, for every edition: the folder, the checks, the load into the
// session, the graphics screen, the main screen. It never returns; the program ends through
// exitToSystem or a refusal. Started on the chooser, EXIT from the main screen goes back to the
// chooser, and the next save opened there is a new session; otherwise it ends the program. The
// caller owns the session, fresh, and may look at it as the run goes on.
[[noreturn]] void start(const StartRequest& request, savedata::Session& session);
[[noreturn]] void exitToSystem();
// A line the user must see: on stderr, and where no terminal shows that, over the window too.
void tellUser(std::string_view line);
// The save's folder as the user knows it, for those lines: as the title names it (the page's
// folder by its name, the window's by its path), else the path of the folder `path` opened.
std::string folderAsNamed(const std::string& path);

// The save chooser, on the graphics screen while no save is open: openChooser paints it (the
// cursor hidden), runChooser returns once a save is loaded into the session. Escape or Ctrl+Q on
// it, or the window's close button, ends the program. Given a folder, openChooser first opens
// that save as a click on it would, and when that works paints nothing and says so (true).
bool openChooser(savedata::Session& session, const std::string& named = {});
void runChooser(savedata::Session& session);
// What follows every good load, by the chooser or a start: a SAVE that a load had to put back,
// or a journal it set aside, is said on the console and in the window's title, and the save
// heads the recent ones.
void saveOpened(const savedata::Session& session, const savedata::LoadResult& loaded);

// The hidden screen, until a left click. `matched` is the count of the key word's characters
// typed so far, kept from one opening to the next.
void runHiddenScreen(savedata::Session& session, std::uint8_t& matched);

}  // namespace shell
