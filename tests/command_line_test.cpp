/*
 * Checks how a list of words becomes a CommandLine: which action is chosen, which options are set
 * and which word is taken as the save folder. Most tests pass words straight to parseCommandLine,
 * with no program name in front, and read the fields of the result. A mistake comes back as
 * Action::Error with a message in the error field, so the tests look there for it. The help text
 * is checked separately through helpText.
 */
#include <gtest/gtest.h>

#include "shell/command_line.hpp"

namespace {

using shell::CommandLine;
using shell::parseCommandLine;
using Action = CommandLine::Action;

TEST(CommandLine, NoArgumentsRunsInTheCurrentFolder) {
  const CommandLine line = parseCommandLine({});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_FALSE(line.folder);
  EXPECT_FALSE(line.scale);  // the window then chooses its own size
  EXPECT_FALSE(line.fullscreen);
  EXPECT_FALSE(line.aspect);
}

TEST(CommandLine, OptionsAndFolder) {
  // --aspect takes no value, so the word after it is the folder, and options may still follow the
  // folder.
  const CommandLine line = parseCommandLine({"--scale", "5", "--aspect", "saves/three", "--fullscreen"});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_EQ(line.folder.value_or(""), "saves/three");
  EXPECT_EQ(line.scale, 5);
  EXPECT_TRUE(line.aspect);
  EXPECT_TRUE(line.fullscreen);
  EXPECT_EQ(parseCommandLine({"--scale=8"}).scale, 8);
  // After "--" a word is no longer read as an option, so a folder whose name starts with dashes
  // can be given.
  EXPECT_EQ(parseCommandLine({"--", "--odd-folder"}).folder.value_or(""), "--odd-folder");
  EXPECT_FALSE(line.choose);
  // The menu entry asks for the chooser and hands over a folder dropped on it, if any.
  const CommandLine dropped = parseCommandLine({"--choose", "saves/four"});
  EXPECT_TRUE(dropped.choose);
  EXPECT_EQ(dropped.folder.value_or(""), "saves/four");
}

TEST(CommandLine, BackupsAndRestore) {
  CommandLine line = parseCommandLine({"--backups", "saves/three"});
  EXPECT_EQ(line.action, Action::Backups);
  EXPECT_EQ(line.folder.value_or(""), "saves/three");
  // --restore takes the next word as its time, which leaves the second word as the folder.
  line = parseCommandLine({"--restore", "2026-12-23T16", "saves/three"});
  EXPECT_EQ(line.action, Action::Restore);
  EXPECT_EQ(line.restoreTime, "2026-12-23T16");
  EXPECT_EQ(line.folder.value_or(""), "saves/three");
  // The time is kept as typed, even when it is only a year, and no folder is required here, unlike
  // with --show, --set and --apply.
  EXPECT_EQ(parseCommandLine({"--restore=2026"}).restoreTime, "2026");
}

TEST(CommandLine, ShowSetAndApply) {
  // The last plain word is the folder and those before it are names, even with --json between
  // them.
  CommandLine line = parseCommandLine({"--show", "soldier.4.*", "--json", "country.*.funding", "saves/three"});
  EXPECT_EQ(line.action, Action::Show);
  EXPECT_EQ(line.names, (std::vector<std::string>{"soldier.4.*", "country.*.funding"}));
  EXPECT_TRUE(line.json);
  EXPECT_EQ(line.folder.value_or(""), "saves/three");
  // A lone word is the folder, not a name, so the list of names stays empty.
  line = parseCommandLine({"--show", "."});
  EXPECT_TRUE(line.names.empty());
  EXPECT_EQ(line.folder.value_or(""), ".");

  // Repeated --set options add up in order. Only the first equals sign in "--set=b=x=y" ends the
  // option, so the setting is "b=x=y". The "-" is taken as the value of --apply.
  line = parseCommandLine({"--set", "a=1", "--dry-run", "--set=b=x=y", "--apply", "-", "saves/three"});
  EXPECT_EQ(line.action, Action::Change);
  EXPECT_EQ(line.settings, (std::vector<std::string>{"a=1", "b=x=y"}));
  EXPECT_EQ(line.changesFile.value_or(""), "-");
  EXPECT_TRUE(line.dryRun);
  EXPECT_EQ(line.folder.value_or(""), "saves/three");
  line = parseCommandLine({"--apply=changes.txt", "--", "--odd-folder"});
  EXPECT_EQ(line.action, Action::Change);
  EXPECT_TRUE(line.settings.empty());
  EXPECT_EQ(line.changesFile.value_or(""), "changes.txt");
  EXPECT_EQ(line.folder.value_or(""), "--odd-folder");
}

TEST(CommandLine, HelpAndVersionWin) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"-h"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"--scale", "2", "--version"}).action, Action::Version);
}

// The help names every key the editor answers beside the mouse, so that undo is found without the
// manual.
TEST(CommandLine, HelpNamesTheKeys) {
  const std::string help = shell::helpText();
  for (const char* key : {"F2", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+Q", "Alt+Enter"})
    EXPECT_NE(help.find(key), std::string::npos) << key;
}

TEST(CommandLine, MistakesNameTheWord) {
  // Each row pairs the words with text the message must contain. A bad value is named itself, as
  // "9" is for --scale, while a missing value names its option. When two actions clash, the later
  // one is named: --set after --show, but --show after --set.
  const struct {
    std::vector<std::string> arguments;
    std::string named;
  } cases[] = {
      {{"--colour"}, "--colour"}, {{"--scale", "0"}, "0"},   {{"--scale", "9"}, "9"},
      {{"--scale", "2x"}, "2x"},  {{"--scale"}, "--scale"},  {{"a", "b"}, "b"},
      {{"-x"}, "-x"},             {{"--restore"}, "--restore"}, {{"--restore="}, "--restore"},
      {{"--backups", "--restore", "1"}, "--restore"},
      {{"--show"}, "--show needs the save folder"},
      {{"--set", "a=1"}, "--set needs the save folder"},
      {{"--apply", "-"}, "--apply needs the save folder"},
      {{"--set"}, "--set needs NAME=VALUE"},
      {{"--apply"}, "--apply needs a file"},
      {{"--apply", "a", "--apply", "b", "s"}, "--apply takes one file"},
      {{"--set", "a=1", "s", "t"}, "not also 's'"},
      {{"--show", "--set", "a=1", "s"}, "--set"},
      {{"--set", "a=1", "--show", "s"}, "--show"},
      {{"--backups", "--show", "s"}, "--show"},
      {{"--json", "s"}, "--json goes with --show"},
      {{"--show", "--dry-run", "s"}, "--dry-run goes with --set or --apply"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::Error) << c.named;
    // Only part of the message is compared, so the wording around it may change.
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
  }
}

}  // namespace
