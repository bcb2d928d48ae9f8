// quartermaster in a browser tab: the page asks for a save, the program runs on it, and when it
// ends the page may give it another.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/web_saves.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/platform.hpp"
#include "platform/web/page.hpp"
#include "platform/web/run.hpp"
#include "resources/demo_save.hpp"
#include "savedata/backup_summary.hpp"
#include "savedata/backups.hpp"
#include "savedata/journal.hpp"
#include "savedata/journal_file.hpp"
#include "savedata/save_set.hpp"
#include "shell/backup_commands.hpp"
#include "savedata/session.hpp"
#include "shell/shell.hpp"

// What the page asks of the program's upper layers, kept here so that the backend below knows
// nothing of the save's layout or the tools.
extern "C" {

// The files the page copies from the user's folder into memory, one a line, each as its name, a
// space and the most bytes the program reads of it: the save's files and the journal (one byte
// past its largest, to tell one too long). The page reads no more of a file than that, however
// large it is.
EMSCRIPTEN_KEEPALIVE const char* qm_save_files() {
  static const std::string names = [] {
    std::string list;
    for (const auto& file : savedata::kSaveFiles)
      list.append(file.name).append(" ").append(std::to_string(file.size)).append("\n");
    return list.append(savedata::journal_file::kJournalName).append(" ").append(std::to_string(savedata::journal::kMaxBytes + 1));
  }();
  return names.c_str();
}

// The state folder, which the page keeps in the browser's storage.
EMSCRIPTEN_KEEPALIVE const char* qm_state_folder() {
  static std::string folder;
  folder = platform::stateFolder();
  return folder.c_str();
}

// The path where the page is to lay out the save it copied into the folder `staged`, from the
// user's folder named `folderName`: its backups are those of that folder's name and the save's.
EMSCRIPTEN_KEEPALIVE const char* qm_save_path(const char* staged, const char* folderName) {
  static std::string path;
  path = web_saves::pathFor(staged, folderName);
  return path.c_str();
}

// Once the page has loaded the state folder from the browser's storage, before any save opens.
EMSCRIPTEN_KEEPALIVE void qm_move_older_backups() { web_saves::moveOlderBackups(); }

// The backups of the save in the folder `path`, newest first, one a line of fields parted by
// tabs: the backup's folder, when it was made (microseconds since 1970), the save's name in the
// game, what is wrong with it ("" for a whole one), "first" for the one kept for good, and what
// putting it back would change in the save as the folder holds it now, in a few words ("" when
// that cannot be told).
EMSCRIPTEN_KEEPALIVE const char* qm_backups(const char* path) {
  static std::string list;
  static savedata::SaveSet now;
  list.clear();
  const std::string folder = savedata::backupsFolder(path);
  const platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(path);
  const bool nowKnown = save.ok() && !savedata::readSaveFiles(save.value, now);
  // Asked by the page, which may be storing the state folder in the browser meanwhile: nothing
  // is written there.
  for (const savedata::Backup& backup : savedata::listBackups(path, false)) {
    list.append(folder).append("/").append(backup.name).append("\t").append(std::to_string(backup.made.made));
    list.append("\t").append(backup.saveName).append("\t").append(backup.damage);
    list.append("\t").append(backup.keptForGood ? "first" : "");
    list.append("\t").append(nowKnown ? savedata::backupSummary(backup, path, now) : "").append("\n");
  }
  return list.c_str();
}

// The demo save, made by the same code as quartermaster-demo-save: writes its eight files into
// the folder `path` of the in-memory file system. True when all of them were written.
EMSCRIPTEN_KEEPALIVE int qm_lay_out_demo(const char* path) {
  const auto bytes = demo::makeDemoSave();
  for (const auto& file : savedata::kSaveFiles) {
    const std::string name = std::string(path) + "/" + std::string(file.name);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(name.c_str(), "wb"), std::fclose);
    if (!out || std::fwrite(bytes.data() + file.offset, 1, file.size, out.get()) != file.size) return 0;
  }
  return 1;
}

}  // extern "C"

int main() {
  for (;;) {
    const platform::web::page::Chosen save = platform::web::page::nextSave();
    platform::web::startRun();
    // Each run is a session of its own.
    savedata::Session session;
    int status = 0;
    try {
      // The user named the folder by picking it; the title calls it by the name the page gave it.
      // A restore asked for on the page is the command line's, without a screen.
      if (!save.restore.empty()) status = shell::restoreCommand(save.path, save.restore);
      else shell::start({save.path, false, save.name}, session);
    } catch (const platform::web::Ended& end) {
      status = end.exitCode;
    }
    platform::web::endRun(status);
  }
}
