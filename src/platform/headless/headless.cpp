// The scripted backend: a machine whose clock moves one step each time the program polls it.
#include "platform/headless/headless.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/common/backup_store.hpp"
#include "platform/common/document.hpp"
#include "platform/common/key_buffer.hpp"
#include "platform/common/machine.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/png.hpp"
#include "platform/common/polling.hpp"
#include "platform/common/save_files.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"

namespace headless {

namespace {

Options options;
std::uint64_t steps = 0;
std::function<void(std::uint64_t)> clockHook;
bool graphics = false;
std::uint32_t fileOperationCount = 0;

// Counts one file operation and says whether the numbered fault strikes it. At the crash point
// the process ends at once, as a kill would, before the operation does anything.
bool numberedFault() {
  ++fileOperationCount;
  if (fileOperationCount == options.crashOperation) raise(SIGKILL);
  if (options.failOperation == 0) return false;
  return options.failForever ? fileOperationCount >= options.failOperation
                             : fileOperationCount == options.failOperation;
}

// A numbered fault on an operation that only succeeds or fails: it fails with an I/O error.
bool failed(std::string_view name) {
  if (!numberedFault()) return false;
  platform::files::setError(name, EIO);
  return true;
}

std::uint32_t backupOperationCount = 0;

void backupOperation() {
  if (++backupOperationCount == options.crashBackupOperation) raise(SIGKILL);
}

void step() {
  ++steps;
  if (clockHook) clockHook(steps);
}

bool named(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& listed) { return platform::files::sameIgnoringCase(listed, name); });
}

}  // namespace

void configure(const Options& chosen) {
  options = chosen;
  steps = 0;
  clockHook = nullptr;
  graphics = false;
  fileOperationCount = 0;
  backupOperationCount = 0;
  platform::backups::setOperationHook(backupOperation);
  platform::machine::reset();
}

std::uint64_t now() { return steps; }
void setClockHook(std::function<void(std::uint64_t)> hook) { clockHook = std::move(hook); }

void movePointer(int x, int y) { platform::mouse::moveTo(x, y); }
void setButton(int button, bool down) { platform::mouse::setButton(button, down); }
void typeKey(std::uint8_t code) { platform::keys::put(code); }
void pressClose() { platform::polling::closeRequested(); }

bool graphicsMode() { return graphics; }
std::span<const std::uint8_t, 768> dac() { return platform::video::dac(); }
bool cursorVisible() { return platform::mouse::cursor().visible; }
int hideCount() { return platform::mouse::hideCount(); }
std::string windowTitle() { return platform::document::title(); }

std::vector<std::uint8_t> frameRgb() {
  std::vector<std::uint32_t> frame(platform::video::kFramePixels);
  platform::video::composeFrame(std::span<std::uint32_t, platform::video::kFramePixels>(frame));
  std::vector<std::uint8_t> rgb;
  rgb.reserve(frame.size() * 3);
  for (const std::uint32_t pixel : frame) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  return rgb;
}

bool writeFramePng(const std::string& path) {
  return platform::writePng(path, platform::kScreenWidth, platform::kScreenHeight, frameRgb());
}

}  // namespace headless

namespace platform {

void setVideoMode(VideoMode mode) {
  headless::graphics = mode == VideoMode::Graphics;
  if (headless::graphics) video::clear();
}

bool vgaPresent() { return !headless::options.noVga; }
bool colourMonitor() { return !headless::options.mono; }

bool mouseReset() {
  if (headless::options.noMouse) return false;
  mouse::reset();
  return true;
}

// The clock moves one step at each poll, and the script's lines fall due as it moves.
void polling::poll() { headless::step(); }
std::uint64_t polling::tickNow() { return headless::options.startTick + headless::steps / headless::kStepsPerTick; }

int openExisting(std::string_view name, std::span<const std::string_view> allowed) {
  if (headless::named(headless::options.failOpen, name) || headless::numberedFault()) {
    files::setError(name, EACCES);
    return -1;
  }
  return files::open(name, allowed);
}

long readFile(int handle, std::span<std::uint8_t> into) {
  if (headless::numberedFault()) {
    files::setError(files::nameOf(handle), EIO);
    return -1;
  }
  return files::read(handle, into);
}

long writeFile(int handle, std::span<const std::uint8_t> from) {
  const std::string_view name = files::nameOf(handle);
  const bool failing = (!name.empty() && headless::named(headless::options.failWrite, name)) ||
                       headless::numberedFault();
  // A disk that fills half-way: the first half is written and the reason is the disk's.
  if (failing && headless::options.shortWrites) {
    const long put = files::write(handle, from.first(from.size() / 2));
    if (put >= 0) files::setError(name, ENOSPC);
    return put;
  }
  if (failing) {
    files::setError(name, EIO);
    return -1;
  }
  return files::write(handle, from);
}

bool truncateFile(int handle, std::size_t length) {
  return !headless::failed(files::nameOf(handle)) && files::truncate(handle, length);
}
bool syncFile(int handle) { return !headless::failed(files::nameOf(handle)) && files::sync(handle); }

bool closeFile(int handle) {
  if (headless::numberedFault()) {
    const std::string name(files::nameOf(handle));
    files::close(handle);
    files::setError(name, EIO);
    return false;
  }
  return files::close(handle);
}

int createJournal() { return headless::failed("the journal") ? -1 : files::createJournal(); }
int openJournal() { return headless::failed("the journal") ? -1 : files::openJournal(); }
bool removeJournal() { return !headless::failed("the journal") && files::removeJournal(); }
bool syncJournalFolder() { return !headless::failed("the journal's folder") && files::syncJournalFolder(); }

LockResult lockSave() {
  if (headless::numberedFault()) {
    files::setLine("cannot read the folder: Input/output error");
    return LockResult::Failed;
  }
  return files::lock();
}
// Letting go cannot fail, so it is no operation that a fault could be aimed at.
void unlockSave() { files::unlock(); }

const std::string& fileError() { return files::error(); }

void terminate(int exitCode) { throw headless::Terminated(exitCode); }

}  // namespace platform
