/*
 * Builds the scenario tests' save folders, runs programs on them and reads the results back. A
 * SaveFixture holds the whole save as one byte array, and kSaveFiles says which slice of it
 * belongs to which file, both when writing and when reading back. Changes made with the setters
 * stay in memory until write() or writeTo(), while onDisk() reads the files afresh and leaves that
 * array alone. runScript() goes through runIn(), which builds one shell command and collects the
 * exit status and both output streams. Scripts, captured output and kept state lie beside the save
 * folder, under its name with a suffix.
 */
#include "support/scenario.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/storage.hpp"
#include "savedata/backups.hpp"

namespace qmtest {

namespace {

// mkdtemp creates the folder and overwrites the six X's in place, so `pattern` must be a writable
// string and afterwards holds the real name.
std::filesystem::path makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the quoting, adds an escaped quote and reopens: it's becomes 'it'\''s'. An empty word
// becomes '' and still counts as an argument.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// A missing file and an empty one both give "", so a caller that must tell them apart has to check
// for the file itself.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// mt19937 yields the same sequence on every standard library, so a seed always gives the same
// save. Nothing is written to the folder yet.
SaveFixture::SaveFixture(std::uint32_t seed) : dir_(makeTempDir()) {
  std::mt19937 random(seed);
  for (auto& b : bytes_) b = static_cast<std::uint8_t>(random());
}

// The error_code overloads keep a failed removal from throwing out of the destructor; a state
// folder that no run created is no error either.
SaveFixture::~SaveFixture() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
  std::filesystem::remove_all(stateHome(), ignored);
}

std::filesystem::path stateHomeOf(const std::filesystem::path& saveDir) { return saveDir.string() + ".state"; }

// Low byte first: 0x1234 is stored as 0x34, then 0x12. The offset is not checked, so offset + 1
// must still lie within the save.
void SaveFixture::setWord(std::size_t offset, std::uint16_t value) {
  bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Takes text.size() + 1 bytes: "EAST END" fills eight and its NUL a ninth. What follows the NUL
// keeps its old bytes.
void SaveFixture::setText(std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) bytes_[offset + i] = static_cast<std::uint8_t>(text[i]);
  bytes_[offset + text.size()] = 0;
}

std::uint16_t SaveFixture::word(std::size_t offset) const {
  return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

void SaveFixture::write() const { writeTo(dir_); }

void SaveFixture::writeTo(const std::filesystem::path& folder) const {
  std::filesystem::create_directories(folder);
  for (const auto& file : savedata::kSaveFiles) {
    std::ofstream out(folder / std::string(file.name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data() + file.offset), file.size);
  }
}

// A missing or short file leaves zeros in its part of the result and fails nothing here; bytes
// beyond the file's set size are ignored. bytesIn() is the strict counterpart.
SaveBytes SaveFixture::onDisk() const {
  SaveBytes disk{};
  for (const auto& file : savedata::kSaveFiles) {
    const std::string content = slurp(path(file.name));
    for (std::size_t i = 0; i < file.size && i < content.size(); ++i)
      disk[file.offset + i] = static_cast<std::uint8_t>(content[i]);
  }
  return disk;
}

// canonical() needs the save folder to exist and throws otherwise. It resolves symbolic links, so
// the key comes from the folder's real path.
std::filesystem::path backupsFolder(const SaveFixture& save) {
  return save.stateHome() / "quartermaster" / "backups" /
         savedata::backupKey(std::filesystem::canonical(save.dir()).string());
}

std::vector<std::filesystem::path> backupsOf(const SaveFixture& save) {
  std::vector<std::filesystem::path> found;
  std::error_code ignored;
  // With the error_code, a backups folder that does not exist yet gives an empty list instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(backupsFolder(save), ignored))
    if (savedata::parseBackupName(entry.path().filename().string())) found.push_back(entry.path());
  // In the order they were made: by their number, and by time among the older format's.
  const auto order = [](const std::filesystem::path& path) {
    // Dereferencing is sound because only names that parsed were put into `found`.
    const savedata::BackupName name = *savedata::parseBackupName(path.filename().string());
    return std::pair(name.sequence, name.made);
  };
  std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
  return found;
}

SaveBytes bytesIn(const std::filesystem::path& folder) {
  SaveBytes bytes{};
  for (const auto& file : savedata::kSaveFiles) {
    const auto opened = platform::storage::openFolder(folder.string(), platform::storage::Area::State);
    const std::string name = opened.ok() ? platform::storage::findName(opened.value, file.name).value : "";
    // EXPECT lets the loop go on after a failure, so one call reports every bad file; the copy
    // below is bounded by the content's real length for the same reason.
    EXPECT_NE(name, "") << folder << " " << file.name;
    const std::string content = slurp(folder / name);
    EXPECT_EQ(content.size(), file.size) << folder << " " << file.name;
    std::copy_n(content.begin(), std::min<std::size_t>(content.size(), file.size), bytes.begin() + file.offset);
  }
  return bytes;
}

std::vector<std::size_t> differences(const SaveBytes& a, const SaveBytes& b) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

std::string moveTo(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n"; }

std::string expectText(int x, int y, std::string_view text) {
  return "expect-text " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text) + "\n";
}

// Pads but never cuts: 7 in three digits gives "007", 1000 gives "1000". The size test also keeps
// the unsigned subtraction from wrapping.
std::string digits(unsigned value, int width) {
  std::string text = std::to_string(value);
  return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

// The command changes to `dir` first, so a relative program path is looked up from there. The
// output files are named after `dir`, so two runs on the same folder must not overlap.
RunResult runIn(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, std::string_view input) {
  const std::filesystem::path outPath = dir.string() + ".out", errPath = dir.string() + ".err",
                              inPath = dir.string() + ".in";
  std::string command = "cd " + quoted(dir.string()) + " && env";
  for (const auto& setting : environment) command += " " + quoted(setting);
  command += " " + quoted(program);
  for (const auto& argument : arguments) command += " " + quoted(argument);
  // The temporary stream is closed at the end of this statement, so the input is complete before
  // the command starts. Without input the program reads /dev/null and meets end of file at once.
  if (!input.empty()) std::ofstream(inPath, std::ios::binary) << input;
  command += " >" + quoted(outPath.string()) + " 2>" + quoted(errPath.string()) + " <" +
             (input.empty() ? std::string("/dev/null") : quoted(inPath.string()));
  const int raw = std::system(command.c_str());
  RunResult result;
  // A death by signal is reported as the shell does it, 128 plus the signal's number: SIGKILL, 9,
  // gives 137.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = slurp(outPath);
  result.err = slurp(errPath);
  std::error_code ignored;
  std::filesystem::remove(outPath, ignored);
  std::filesystem::remove(errPath, ignored);
  std::filesystem::remove(inPath, ignored);
  return result;
}

OpenElsewhere::OpenElsewhere(const SaveFixture& save) : script_(save.dir().string() + ".elsewhere") {
  std::ofstream(script_) << "wait 20000000\n";
  program_ = fork();
  if (program_ == 0) {
    // The child leaves by _exit when something fails, so it never runs the test program's exit
    // handlers or flushes its copied buffers.
    if (chdir(save.dir().c_str()) != 0) _exit(99);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string state = "XDG_STATE_HOME=" + save.stateHome().string();
    putenv(const_cast<char*>(state.c_str()));
    execl(QM_REPLAY, QM_REPLAY, script_.c_str(), static_cast<char*>(nullptr));
    _exit(98);
  }
  // Until the program holds the lock, a lock of the test's own is still taken.
  const int folder = open(save.dir().c_str(), O_RDONLY | O_DIRECTORY);
  // Each lock won here is given back at once so that the program can take it. The wait is bounded
  // at 500 tries of 10 ms, about five seconds, after which the constructor returns regardless.
  for (int tries = 0; tries < 500 && flock(folder, LOCK_EX | LOCK_NB) == 0; ++tries) {
    flock(folder, LOCK_UN);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(folder);
}

OpenElsewhere::~OpenElsewhere() { close(); }

// May be called again, as the destructor does after an explicit close(). The guard matters beyond
// that: kill() with 0 or -1 would signal the test's own process group or every process it may
// reach. Waiting for the child means it has ended before the script is removed.
void OpenElsewhere::close() {
  if (program_ <= 0) return;
  kill(program_, SIGKILL);
  waitpid(program_, nullptr, 0);
  program_ = 0;
  std::error_code ignored;
  std::filesystem::remove(script_, ignored);
}

RunResult runScript(const std::filesystem::path& dir, std::string_view script,
                    const std::vector<std::string>& options, const std::vector<std::string>& environment) {
  const std::filesystem::path scriptPath = dir / ".." / (dir.filename().string() + ".script");
  {
    // The inner scope closes the stream, so the whole script is on disk before the runner opens
    // it.
    std::ofstream out(scriptPath);
    out << script;
  }
  // The fixture's own state folder first; a setting given by the caller comes after and wins.
  std::vector<std::string> settings{"XDG_STATE_HOME=" + stateHomeOf(dir).string()};
  settings.insert(settings.end(), environment.begin(), environment.end());
  std::vector<std::string> arguments{"--shots", (dir / "shots").string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(scriptPath.string());
  const RunResult result = runIn(dir, QM_REPLAY, arguments, settings);
  std::error_code ignored;
  std::filesystem::remove(scriptPath, ignored);
  return result;
}

}  // namespace qmtest
