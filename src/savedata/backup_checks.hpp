// What the checks of a save's backups found, kept in the state folder in
//   <state folder>/backup-checks/<the save folder's backupKey>
// so that a listing reads and hashes again only the backups whose files changed since. Each
// check is tied to a look at the backup's folder and files (their identity, size and times): a
// backup whose look differs in anything is checked again in full. The record is only a shortcut:
// one that is missing, cannot be read or cannot be written costs time, never a wrong word, and a
// restore checks its backup in full whatever the record says.
//
// The names found in the save's backups folder that are none of the program's, and that the user
// has been told of, are kept there too, so that each is named once.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "savedata/backups.hpp"

namespace savedata::backup_checks {

struct Check {
  std::string look;  // as backup_copies::lookAt gives it
  BackupState state = BackupState::Whole;
  std::string saveName;  // shown safely
  std::string damage;
  bool operator==(const Check&) const = default;
};

struct Record {
  std::map<std::string, Check> checks;  // by the backup's name
  std::set<std::string> told;           // names passed over that the user was told of
  bool operator==(const Record&) const = default;
};

// The record of the save whose backups have that key; an empty one when there is none, or it
// cannot be read as one.
Record load(const std::string& key);
// Puts it in place of the one there; when it cannot be written, the next listing checks again.
void store(const std::string& key, const Record& record);

}  // namespace savedata::backup_checks
