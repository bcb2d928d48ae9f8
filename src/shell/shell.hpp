// The shell: start-up and exit, the save chooser and the hidden screen. The main screen has a
// header of its own.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// Where the save comes from: the current folder, a folder the user named (the program has
// already changed into it), or the save chooser.
enum class StartFrom : std::uint8_t { CurrentFolder, NamedFolder, Chooser };

// The program from its entry on: the checks, the load, the graphics screen, the main screen.
// It never returns; the program ends through exitToSystem or a refusal.
[[noreturn]] void startProgram(StartFrom from);
// The chooser given a folder the user named: that save opens at once, as a click on it opens it;
// refused, the chooser opens with the reason in its box.
[[noreturn]] void startChooserOn(const std::string& folder);
[[noreturn]] inline void startProgram() { startProgram(StartFrom::CurrentFolder); }
[[noreturn]] void exitToSystem();

// The save chooser, on the graphics screen before any save is open: openChooser paints it (the
// cursor still hidden), runChooser returns once a save is in the SaveSet, its folder the
// current one. Given a folder, openChooser first opens that save as a click on it would, and
// when that works paints nothing and says so (true).
bool openChooser(const std::string& named = {});
void runChooser();
// What follows every good load, by the chooser or a start: a SAVE that a load had to put back is
// said on the console and in the window's title, and the save heads the recent ones.
void saveOpened(bool recovered);

void runHiddenScreen();
// For a new run: the key word's count of characters matched back to none.
void resetHiddenScreen();

}  // namespace shell
