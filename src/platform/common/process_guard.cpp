#include "platform/common/process_guard.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace platform {

namespace {

// Lock-free, so the handler may set it.
std::atomic<bool> hangup{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The pipe whose far end hangupNotice() gives; the handler writes a byte into this end, which
// never blocks: a full pipe already says that a hangup came.
int noticeWriter = -1;
int noticeReader = -1;

void onHangup(int) {
  hangup.store(true);
  if (noticeWriter >= 0) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(noticeWriter, &byte, 1);
    errno = saved;
  }
}

}  // namespace

void guardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // open gives the lowest free number, which is this one.
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) close(null);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

void catchHangup() {
  if (int ends[2]; noticeReader < 0 && pipe2(ends, O_CLOEXEC) == 0) {
    noticeReader = ends[0];
    noticeWriter = ends[1];
    fcntl(noticeWriter, F_SETFL, O_NONBLOCK);
  }
  struct sigaction action {};
  action.sa_handler = onHangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

bool takeHangup() { return hangup.exchange(false); }

int hangupNotice() { return noticeReader; }

}  // namespace platform
