#include "shell/backup_save.hpp"

#include <algorithm>

#include "platform/platform.hpp"
#include "savedata/journal_file.hpp"
#include "resources/text_tables.hpp"
#include "savedata/shown_safely.hpp"
#include "shell/shell.hpp"

namespace shell {

namespace {

// What went wrong, where, and what it leaves of the save and of the changes.
std::string failedLine(const std::string& folder, const std::string& why, bool nothingWritten, ChangesKept changes) {
  std::string line = "SAVE failed in " + folderAsNamed(folder) + ": " + why + ".";
  const bool kept = changes == ChangesKept::InTheEditor;
  if (nothingWritten) line += kept ? " Nothing was written; your changes are still here." : " Nothing was written.";
  else if (kept) line += " Your changes are still here.";
  return line;
}

}  // namespace

std::vector<std::string> saveReport(const savedata::SaveResult& result, const std::string& folder,
                                    ChangesKept changes) {
  std::vector<std::string> lines;
  using Left = savedata::SaveResult::Left;
  if (result.failure)
    lines.push_back(failedLine(folder, result.failure.line(), result.left != Left::UndoAtNextLoad, changes));
  switch (result.left) {
    case Left::Nothing: break;
    case Left::UndoAtNextLoad:
      lines.push_back(result.leftBecause.line() + "; the save is put back as it was when it is next loaded");
      break;
    case Left::JournalAtNextLoad:
      lines.push_back(result.leftBecause.line() + "; the save is as it was, and the journal goes when it is next loaded");
      break;
    case Left::UndoneByAPowerCut:
      lines.push_back(result.leftBecause.line() + "; the SAVE is written, but a power cut now could undo it");
      break;
  }
  return lines;
}

namespace {

// The files named, "A", "A and B", "A, B and C"; one that holds both versions counts as before.
std::string namesOf(const savedata::JournalMatches& files, savedata::JournalMatch match) {
  using Match = savedata::JournalMatch;
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i] == match || (match == Match::Before && files[i] == Match::Both))
      names.push_back(savedata::kSaveFiles[i].name);
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i)
    listed.append(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ").append(names[i]);
  return listed;
}

bool all(const savedata::JournalMatches& files, savedata::JournalMatch match) {
  return std::all_of(files.begin(), files.end(), [&](savedata::JournalMatch each) { return each == match; });
}

// Which files another program wrote and when, that nothing was written, whether that version is
// kept, and that a SAVE again writes over it.
std::string heldBackLine(const savedata::BackupResult& backup, const std::string& folder) {
  std::string files;
  for (std::size_t i = 0; i < backup.changed.size(); ++i) {
    const savedata::ChangedFile& file = backup.changed[i];
    const savedata::LocalTime when = savedata::localTimeOf(file.writtenAt * 1'000'000);
    files.append(i == 0 ? "" : i + 1 == backup.changed.size() ? " and " : ", ")
        .append(file.name)
        .append(file.wrong == "removed" ? " (removed)"
                                        : " (" + (file.wrong.empty() ? "" : file.wrong + "; ") + "written " + when.date +
                                              " " + when.time + " " + when.zone + ")");
  }
  std::string line = "In " + folderAsNamed(folder) + ", " + files +
                     " changed on disk since the save was loaded or last saved, so this SAVE wrote nothing";
  line += backup.kept ? "; that version is kept as a backup. SAVE again to write over it"
                      : "; no backup of that version could be kept (" + backup.error.line() +
                            "), so a SAVE again writes over it for good";
  return line;
}

}  // namespace

std::string tornState(const savedata::JournalMatches& files, std::string_view save) {
  using Match = savedata::JournalMatch;
  const std::string written = namesOf(files, Match::Written), before = namesOf(files, Match::Before),
                    neither = namesOf(files, Match::Neither);
  std::string line;
  if (!written.empty()) line += written + " hold what " + std::string(save) + " wrote";
  if (!before.empty()) line += (line.empty() ? "" : ", ") + before + (written.empty() ? " hold" : "") + " what they held before it";
  if (!neither.empty()) line += (line.empty() ? "" : "; ") + neither + " cannot be vouched for";
  return line;
}

std::string loadRefusal(const savedata::LoadResult& loaded) {
  std::string line = loaded.failure.line();
  if (!loaded.torn) return line;
  line += savedata::asBefore(loaded.tornFiles) ? "; the save is as it was before the interrupted SAVE"
                   : "; so the interrupted SAVE was not put back, and the save is torn right now: " +
                         tornState(loaded.tornFiles, "that SAVE");
  return line + "; its journal stays in the folder, and the next start tries again";
}

std::string foundFilesLine(const savedata::LoadResult& loaded) {
  if (!loaded.foundKeptAs.empty())
    return "The files as they were found are kept as the backup " + savedata::shownSafely(loaded.foundKeptAs) + ".";
  if (!loaded.noBackupBecause.empty())
    return "no backup of the files as they were found could be kept: " + loaded.noBackupBecause;
  return {};
}

std::string setAsideLine(const savedata::SetAsideJournal& journal) {
  if (journal.keptAs.empty()) return {};
  using Match = savedata::JournalMatch;
  const bool damaged = !journal.damage.empty();
  const std::string kept = " so it was not played back; it is kept as " + savedata::shownSafely(journal.keptAs) + ".";
  std::string line =
      damaged ? "The journal of an interrupted SAVE (" + std::string(savedata::journal_file::kJournalName) +
                    ") cannot be read (" + journal.damage + ")," + kept
              : "A journal of an interrupted SAVE of " +
                    (journal.writtenFor.empty() ? std::string("a folder it does not name")
                                                : savedata::shownSafely(journal.writtenFor)) +
                    " does not match the files of this save," + kept;
  // What the eight files are, as far as the journal, or the backup its SAVE kept, can tell.
  const bool notOfThem = !damaged && all(journal.files, Match::Neither);
  if (savedata::asBefore(journal.files))
    line += " The eight files are the save as it was before that SAVE" +
            (journal.asBackup.empty() ? std::string(".") : ", as its backup " + journal.asBackup + " holds it.");
  else if (savedata::asWritten(journal.files))
    line += " The eight files are the save as that SAVE wrote it.";
  else if (notOfThem)
    line += " None of the eight files is what that SAVE found or wrote; they are as they were found.";
  else if (all(journal.files, Match::Neither))
    line += " Nothing left of it tells what the eight files hold: the save may be mixed, and none of them can be "
            "vouched for.";
  else
    line += " The save may be mixed: " + tornState(journal.files, "that SAVE") + ".";
  return line;
}

void tellSetAside(const savedata::SetAsideJournal& journal) {
  const std::string line = setAsideLine(journal);
  if (line.empty()) return;
  platform::consoleLine(line);
  platform::showUser(line);
  // A save as it was before needs no word in the title: a load says it was undone.
  if (savedata::asBefore(journal.files)) return;
  using Match = savedata::JournalMatch;
  const bool whole = savedata::asWritten(journal.files), damaged = !journal.damage.empty();
  platform::setDocumentNote(!whole && !all(journal.files, Match::Neither) ? resources::kMayBeMixedNote
                            : damaged                                     ? resources::kUnreadJournalNote
                                                                          : resources::kSetAsideNote);
}

void tellPassedOver(const std::string& savePath, const std::vector<std::string>& strays) {
  if (strays.empty()) return;
  std::string line = "not backups, so passed over in " + savedata::shownSafely(savedata::backupsFolder(savePath)) + ": ";
  for (std::size_t i = 0; i < strays.size(); ++i) line += (i == 0 ? "" : ", ") + strays[i];
  tellUser(line);
}

SaveOutcome writeKeepingBackup(savedata::Session& session, ChangesKept changes) {
  // A SAVE again over files it held back for: the user was told of them, and of their backup.
  const bool toldOfThem = session.heldBack;
  const savedata::BackupResult backup = savedata::keepBackupBeforeWrite(session);
  tellSetAside(backup.setAside);
  tellPassedOver(session.folder.path, backup.passedOver);
  if (backup.refused) {
    tellUser(failedLine(session.folder.path, backup.error.line(), true, changes));
    platform::setDocumentNote(std::string(resources::kSaveFailedNote) + backup.error.line());
    return SaveOutcome::Failed;
  }
  if (backup.heldBack) {
    tellUser(heldBackLine(backup, session.folder.path));
    platform::setDocumentNote(resources::kHeldBackNote);
    return SaveOutcome::HeldBack;
  }
  // A backup that cannot be made never stops the SAVE: the user asked for the write.
  const bool toldAlready = backup.changedOnDisk && toldOfThem;
  if (!backup.kept && backup.changedOnDisk && !toldAlready)
    tellUser("the save had changed on disk since it was loaded, and no backup of that version was kept: " +
             backup.error.line());
  else if (!backup.kept && !backup.changedOnDisk)
    tellUser("no backup was kept: " + backup.error.line());
  else if (backup.changedOnDisk && !toldAlready)
    tellUser("the save had changed on disk since it was loaded; that version is kept as a backup");
  const savedata::SaveResult saved = savedata::writeSaveSet(session);
  tellSetAside(saved.setAside);
  for (const std::string& line : saveReport(saved, session.folder.path, changes)) tellUser(line);
  if (!saved.ok()) {
    // What this SAVE wrote and undid is no other program's change for the next one to hold back for.
    savedata::noteLooksOnDisk(session);
    // The title keeps saying why until a SAVE works, for a window whose screen says only that
    // it failed.
    platform::setDocumentNote(std::string(resources::kSaveFailedNote) + saved.failure.line());
    return SaveOutcome::Failed;
  }
  savedata::noteOnDisk(session);
  // The title's note speaks of the last SAVE: when it was made, and whether what it wrote over
  // is gone for good (what the load or a SAVE before found is history now).
  const std::string savedAt = "saved " + savedata::localTimeOf(platform::calendarClock()).time.substr(0, 5);
  platform::setDocumentNote(backup.kept ? savedAt : savedAt + "; " + std::string(resources::kNoBackupNote));
  return SaveOutcome::Written;
}

std::optional<RestoreFailure> restoreKeepingBackup(savedata::Session& session, const savedata::Backup& backup,
                                                   std::string_view named) {
  const std::string called = "the backup of " + std::string(named);
  // The backup's own name is in the error's file: the reason alone says what is wrong with it.
  if (const platform::storage::Error unread = savedata::loadBackup(session, backup))
    return RestoreFailure{called + " cannot be restored: " + unread.reason, unread.reason};
  const savedata::BackupResult kept = savedata::keepBackupBeforeWrite(session);
  tellSetAside(kept.setAside);
  tellPassedOver(session.folder.path, kept.passedOver);
  if (kept.refused)
    return RestoreFailure{
        "the save cannot be put back as it was before its last SAVE, so nothing was restored: " + kept.error.line(),
        kept.error.line() + " (the save's last SAVE could not be undone)"};
  if (!kept.kept)
    return RestoreFailure{
        "the save as it is now could not be kept as a backup, so nothing was restored: " + kept.error.line(),
        kept.error.line() + " (no backup of the save as it is could be kept)"};
  const savedata::SaveResult saved = savedata::writeSaveSet(session);
  tellSetAside(saved.setAside);
  // The failure itself is told in the line returned; what it leaves is a line of its own.
  const std::vector<std::string> lines = saveReport(saved, session.folder.path);
  for (std::size_t i = saved.failure ? 1 : 0; i < lines.size(); ++i) platform::errorLine(lines[i]);
  if (!saved.ok()) savedata::noteLooksOnDisk(session);
  if (!saved.ok()) return RestoreFailure{called + " could not be written back: " + saved.failure.line(), saved.failure.line()};
  savedata::noteOnDisk(session);
  return std::nullopt;
}

}  // namespace shell
