/*
 * Sorts out the command line actions that run on the terminal and hands each to its command
 * function, whose result becomes the exit status. Callers need to ask isTerminalCommand first,
 * because the switch runs an action it has no case for as a change.
 */
#include "shell/terminal_commands.hpp"

#include "shell/backup_commands.hpp"
#include "shell/catalogue_commands.hpp"
#include "shell/field_commands.hpp"
#include "shell/save_folders.hpp"

namespace shell {

bool isTerminalCommand(CommandLine::Action action) {
  using Action = CommandLine::Action;
  return action == Action::Backups || action == Action::Restore || action == Action::Diff ||
         action == Action::Fields || action == Action::Show || action == Action::Change;
}

int runTerminalCommand(const CommandLine& line) {
  // Once "." is filled in, a missing folder looks like a given one, so Restore tests line.folder
  // itself.
  const std::string folder = line.folder.value_or(".");
  switch (line.action) {
    case CommandLine::Action::Backups: return listBackupsCommand(folder);
    case CommandLine::Action::Restore:
      // `--restore ~/games/save3` names the save and leaves out the backup: it is no backup's name.
      if (!line.folder && isFolder(line.restoreTime)) return restoreCommand(line.restoreTime, {});
      // A given folder skips the folder test above, so restoreTime then goes through as the
      // backup's name even if a folder is called that.
      return restoreCommand(folder, line.restoreTime);
    case CommandLine::Action::Diff: return diffCommand(line.diffFirst, line.diffSecond);
    case CommandLine::Action::Fields: return listFieldsCommand();
    case CommandLine::Action::Show: return showCommand(folder, line.names, line.json);
    default: return changeCommand(folder, line.settings, line.changesFile, line.dryRun);
  }
}

}  // namespace shell
