// A SAVE with its backup: what the files on disk hold is kept before the SaveSet is written over
// them, and the user hears of the backup only when it went wrong or the save had changed on disk.
#pragma once

namespace shell {

// True when the SaveSet was written.
bool writeKeepingBackup();

}  // namespace shell
