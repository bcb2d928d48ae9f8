// The SaveSet: the eight files of one saved game, back to back in their disk form, in one buffer
// that the session holds for the whole run. Every field is reached by its byte offset; records
// are never copied out, so every byte that no screen changes goes back to disk exactly as it came.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage.hpp"
#include "savedata/save_folder.hpp"

namespace savedata {

constexpr std::size_t kSaveSetBytes = 25632;
using SaveSet = std::array<std::uint8_t, kSaveSetBytes>;
struct Session;

struct SaveFile {
  std::string_view name;
  std::uint16_t size;
  std::uint16_t offset;  // in the SaveSet
};
// In write order: each file starts where the one before it ends.
inline constexpr std::array<SaveFile, 8> kSaveFiles{{
    {"BASE.DAT", 2336, 0},
    {"FACIL.DAT", 272, 2336},
    {"DIPLOM.DAT", 576, 2608},
    {"SOLDIER.DAT", 17000, 3184},
    {"CRAFT.DAT", 5200, 20184},
    {"SAVEINFO.DAT", 40, 25384},
    {"IGLOB.DAT", 60, 25424},
    {"LIGLOB.DAT", 148, 25484},
}};
// The eight names alone: the only files of the folder the program ever opens.
inline constexpr std::array<std::string_view, 8> kSaveFileNames = [] {
  std::array<std::string_view, 8> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSaveFiles[i].name;
  return names;
}();
// Loading takes SAVEINFO.DAT last: the indexes into kSaveFiles in load order.
inline constexpr std::array<std::uint8_t, 8> kLoadOrder{0, 1, 2, 3, 4, 6, 7, 5};

// Where each file, and each record in it, lies in the SaveSet.
constexpr std::size_t kBaseFile = 0, kFacilFile = 2336, kDiplomFile = 2608, kSoldierFile = 3184,
                      kCraftFile = 20184, kSaveInfoFile = 25384, kIglobFile = 25424,
                      kLiglobFile = 25484;
constexpr std::size_t kBaseRecordBytes = 292, kFacilityTypeRecordBytes = 16,
                      kCountryRecordBytes = 36, kSoldierRecordBytes = 68, kCraftRecordBytes = 104;

// BaseRecord fields.
constexpr std::size_t kBaseName = 0, kBaseNameBytes = 22, kBaseGrid = 22, kBaseDaysLeft = 58,
                      kBaseStock = 94, kBaseVacancy = 288;
constexpr std::size_t kSaveInfoBytes = kIglobFile - kSaveInfoFile;  // SAVEINFO.DAT, 40 bytes
// SaveInfo's name of the save: from byte 2 up to its NUL, and never past the figures at 30.
constexpr std::size_t kSaveInfoName = 2, kSaveInfoNameBytes = 28;

// A text field of `bytes`: those from `offset` up to the first NUL, but never past `maxBytes`
// nor past the end.
std::string_view textIn(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t maxBytes);
// The save's name, as stored, in the bytes of a SAVEINFO.DAT (or in as many of them as a file
// cut short holds).
std::string_view saveNameIn(std::span<const std::uint8_t> saveInfo);

// What one of the eight files holds against the journal of an interrupted SAVE.
enum class JournalMatch : std::uint8_t {
  Before,   // what it held before that SAVE
  Written,  // what that SAVE wrote
  Both,     // what it held before, which that SAVE wrote again unchanged
  Neither,  // neither of them, or what the journal held of it cannot be read
};
using JournalMatches = std::array<JournalMatch, 8>;  // in the order of kSaveFiles
// Every file holds what it held before that SAVE; every file what that SAVE wrote.
bool asBefore(const JournalMatches& files);
bool asWritten(const JournalMatches& files);

// A journal of an interrupted SAVE that was not played back: one that cannot be read, or one the
// files are no state of that SAVE's (copied in from another save, or the files replaced since).
// It lies in the state folder now, and the files are as they were found.
struct SetAsideJournal {
  std::string keptAs;      // its path there ("" for no journal set aside)
  std::string writtenFor;  // the folder its SAVE wrote, as the journal names it
  std::string damage;      // why it cannot be read; "" for one read whole
  JournalMatches files{};  // what each file holds against what the journal still tells
  // The files are exactly this backup's (the newest), though the journal cannot vouch for them:
  // the save as it was before the SAVE, which kept that backup first.
  std::string asBackup;
};

// What a load did: no `failure` when the whole SaveSet is filled, else why the folder was
// refused, naming the file, and the SaveSet holds nothing of this folder.
struct LoadResult {
  platform::storage::Error failure;
  bool inUse = false;        // the refusal is that another Quartermaster has the save open
  bool missingFile = false;  // the refusal is that one of the eight files is not there
  // The refusal is that an interrupted SAVE could not be put back: its journal stays, and the
  // files hold this against it now.
  bool torn = false;
  JournalMatches tornFiles{};
  bool recovered = false;  // a SAVE had been cut off; its files were put back as they were
  std::string foundKeptAs{};  // before that, the files as found were kept as this backup
  std::string noBackupBecause{};  // or no backup of them could be kept, for this reason
  SetAsideJournal setAside{};
  bool ok() const { return !failure; }
};
// Starts the session afresh on the folder: takes the save's lock, puts back what a SAVE that was
// cut off had written (see writeSaveSet), then reads the eight files of the folder into its
// SaveSet. The session holds the folder and its lock from then on, until it ends; a refused load
// leaves it holding neither, and no byte of this folder.
LoadResult loadSaveSet(Session& session, SaveFolder folder);

struct SaveResult {
  bool written = false;
  platform::storage::Error failure;  // when not written: the first thing that went wrong
  // What else went wrong, and what that leaves: after a failure, the undo or the journal's
  // removal; after the write, the sync that makes the journal's removal last.
  enum class Left : std::uint8_t {
    Nothing,
    UndoAtNextLoad,       // the old bytes could not all be put back: the next load does it
    JournalAtNextLoad,    // the save is as it was, but its journal goes only at the next load
    UndoneByAPowerCut,    // written, but a power cut now could bring the journal back
  };
  Left left = Left::Nothing;
  platform::storage::Error leftBecause;
  SetAsideJournal setAside{};  // one found before the SAVE began
  bool ok() const { return written; }
};
// Writes all eight files of the session's save in place, each in full from its offset, as one
// transaction: either every file holds the session's SaveSet, or, on the disk, every file is as it was before (what was
// written is put back, and a SAVE that is killed or loses power half-way is put back at the
// next load). The journal of old bytes that makes this so exists only while the SAVE runs.
SaveResult writeSaveSet(const Session& session);

}  // namespace savedata
