#include "platform/sdl/message_box.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <utility>

namespace platform::sdl::messageBox {

namespace {

// The characters of a UTF-8 text: its bytes less those that continue a character.
std::size_t charactersIn(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Where the first `characters` characters of `text` end, in bytes.
std::size_t bytesOf(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == characters) break;
  }
  return at;
}

// One line given, broken at spaces into lines of at most `columns` characters.
std::vector<std::string> wrapped(std::string_view line, std::size_t columns) {
  std::vector<std::string> out;
  std::string current;
  std::size_t width = 0;
  const auto endLine = [&] {
    out.push_back(std::move(current));
    current.clear();
    width = 0;
  };
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
    // A word that fits no line (a long path) fills lines of its own.
    while (charactersIn(word) > columns) {
      if (width > 0) endLine();
      out.emplace_back(word.substr(0, bytesOf(word, columns)));
      word.remove_prefix(out.back().size());
    }
    if (word.empty()) continue;
    const std::size_t wordWidth = charactersIn(word);
    if (width > 0 && width + 1 + wordWidth > columns) endLine();
    if (width > 0) {
      current += ' ';
      ++width;
    }
    current += word;
    width += wordWidth;
  }
  if (width > 0) endLine();
  return out;
}

// What the signal handler tells the watcher: which signals came, and a byte to wake it.
std::atomic<int> signalsCome{0};
static_assert(std::atomic<int>::is_always_lock_free);
int wakeWrite = -1;

constexpr std::array<int, 2> kEndSignals{SIGTERM, SIGHUP};

void onEndSignal(int number) {
  signalsCome.fetch_or(number == SIGTERM ? 1 : 2);
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = write(wakeWrite, &byte, 1);
}

// The processes this one has started: the box, where the library shows it from a process of its
// own, as it does on X11 and Wayland.
std::set<pid_t> children() {
  std::set<pid_t> found;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return found;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream list(std::string("/proc/self/task/") + task->d_name + "/children");
    for (pid_t child = 0; list >> child;) found.insert(child);
  }
  closedir(tasks);
  return found;
}

// Waits for the box to be answered (a byte on `answered`) or a signal to end (one on `woken`);
// after a signal, ends every process started since `before` until the box is answered, which it
// then is at once. The library may start the box's process after the signal came.
void watch(int woken, int answered, const std::set<pid_t>& before, std::atomic<bool>& started) {
  started = true;
  std::array<pollfd, 2> fds{{{woken, POLLIN, 0}, {answered, POLLIN, 0}}};
  while (poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
  }
  if (fds[1].revents != 0) return;
  for (;;) {
    for (const pid_t child : children())
      if (!before.contains(child)) kill(child, SIGKILL);
    pollfd done{answered, POLLIN, 0};
    if (poll(&done, 1, 50) > 0) return;
  }
}

struct Pipe {
  std::array<int, 2> ends{-1, -1};
  Pipe() {
    if (pipe2(ends.data(), O_CLOEXEC) != 0) ends = {-1, -1};
  }
  ~Pipe() {
    for (const int end : ends)
      if (end >= 0) close(end);
  }
  bool ok() const { return ends[0] >= 0; }
};

}  // namespace

std::string laidOut(const std::vector<std::string>& lines, std::size_t columns) {
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out += '\n';  // with the one below, a blank line between two lines given
    for (const std::string& part : wrapped(line, columns)) {
      if (!out.empty()) out += '\n';
      out += part;
    }
  }
  return out;
}

void show(const std::string& text, SDL_Window* parent, const char* title, Uint32 kind) {
  Pipe woken, answered;
  if (!woken.ok() || !answered.ok()) {
    SDL_ShowSimpleMessageBox(kind, title, text.c_str(), parent);
    return;
  }
  signalsCome.store(0);
  wakeWrite = woken.ends[1];
  std::array<struct sigaction, kEndSignals.size()> before{};
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &action, &before[i]);

  // The library shows the box from a process it forks: the watcher is let finish starting first,
  // for a thread still being set up while another forks can leave the child's allocator locked
  // (as AddressSanitizer's is), and the box would then never come.
  std::atomic<bool> started{false};
  std::thread watcher(watch, woken.ends[0], answered.ends[0], children(), std::ref(started));
  while (!started) std::this_thread::yield();
  SDL_ShowSimpleMessageBox(kind, title, text.c_str(), parent);
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = write(answered.ends[1], &byte, 1);
  watcher.join();

  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &before[i], nullptr);
  wakeWrite = -1;
  // Each signal that closed the box is given again to what takes it while no box is up.
  const int come = signalsCome.exchange(0);
  if (come & 1) raise(SIGTERM);
  if (come & 2) raise(SIGHUP);
}

}  // namespace platform::sdl::messageBox
