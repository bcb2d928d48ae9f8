// A SAVE with its backup: what the files on disk hold is kept before the SaveSet is written over
// them, and the user hears of the backup only when it went wrong or the save had changed on disk.
#pragma once

#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/backups.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"

namespace shell {

// Where the changes are once a SAVE of them failed: still in the editor, to be saved again, or
// gone with the command that asked for the write.
enum class ChangesKept : std::uint8_t { InTheEditor, Nowhere };

// The lines that say what went wrong in a SAVE of the save in `folder` and what that leaves,
// each naming the file and the reason: none for a SAVE that went as it should.
std::vector<std::string> saveReport(const savedata::SaveResult& result, const std::string& folder,
                                    ChangesKept changes = ChangesKept::InTheEditor);

// What the files of a torn save hold against the journal of the SAVE named `save` ("that SAVE"),
// as a clause: "BASE.DAT and FACIL.DAT hold what that SAVE wrote, CRAFT.DAT what they held before
// it; SOLDIER.DAT cannot be vouched for".
std::string tornState(const savedata::JournalMatches& files, std::string_view save);

// Why a load refused the save, in one line: the failure, and for a save torn by an interrupted
// SAVE, what its files hold and that its journal stays.
std::string loadRefusal(const savedata::LoadResult& loaded);
// What a load that put an interrupted SAVE back kept first: the files as it found them, as a
// backup, or why no backup of them could be kept; "" for nothing to say.
std::string foundFilesLine(const savedata::LoadResult& loaded);

// The line that says a journal was set aside, why, and what that leaves the eight files; "" when
// none was.
std::string setAsideLine(const savedata::SetAsideJournal& journal);
// Says it in one line on the console, and in the window's title unless the files are the save as
// it was; nothing when none was set aside.
void tellSetAside(const savedata::SetAsideJournal& journal);

// Names the strays of the save's backups folder that a SAVE passed over for the first time, in
// one line; nothing when there are none.
void tellPassedOver(const std::string& savePath, const std::vector<std::string>& strays);

// What a SAVE came to: written; failed; or held back, writing nothing, because another program
// had written the save since it was loaded or last saved, which a SAVE again writes over.
enum class SaveOutcome : std::uint8_t { Written, Failed, HeldBack };
// Writes the session's SaveSet. What went wrong, or why nothing was written, is said on stderr,
// over the window where no terminal shows that, and in the title's note.
SaveOutcome writeKeepingBackup(savedata::Session& session, ChangesKept changes = ChangesKept::InTheEditor);

// Why a restore did not happen: the whole line, which calls the backup as the caller names it,
// and what went wrong alone, the file and the reason first, for a place with room for little.
struct RestoreFailure {
  std::string line;
  std::string cause;
};
// Writes the backup over the session's save, after keeping what the files hold now as a backup, so
// that the restore can itself be undone; without that copy nothing is written. Nothing when it
// was restored. `named` is the backup as the user knows it where the restore was asked for.
std::optional<RestoreFailure> restoreKeepingBackup(savedata::Session& session, const savedata::Backup& backup,
                                                   std::string_view named);

}  // namespace shell
