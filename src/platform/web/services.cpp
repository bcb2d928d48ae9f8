// The program's services in a browser tab. The program polls without pause (common/polling.hpp);
// a run of polls that can learn nothing new hands the thread back to the browser
// until something can change: the next tick when the program watches the clock, or else only an
// event (input, or the page's own call to end the run), which ends the wait at once. What the program drew before it waits goes onto the canvas
// first, straight away: asking the browser for an animation frame to draw in would cost the tab
// more than the drawing, a frame's whole round through the page for every tick of a held arrow.
// So the tab costs nothing while the program waits, and a change reaches the canvas in the frame
// it was made in.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/common/document.hpp"
#include "platform/common/machine.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/polling.hpp"
#include "platform/common/ticks.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"
#include "platform/web/events.hpp"
#include "platform/web/folder.hpp"
#include "platform/web/page.hpp"
#include "platform/web/run.hpp"

namespace platform {

namespace {

bool graphics = false;
double startedMs = 0;  // the page's clock when the run began
std::uint64_t lastTick = 0;
// A loop that does not read the clock is woken by an event alone: the page asks the browser for
// no work at all until one comes.
constexpr double kUntilAnEvent = std::numeric_limits<double>::infinity();

// What the frame was composed from at the last present, and what the canvas shows of it, to tell
// which columns of the rows that changed to draw again.
video::ComposedFrame composed;
std::array<std::uint32_t, video::kFramePixels> shownPixels{};
bool wholeFrameDue = true;  // the canvas holds nothing of this run's yet
std::array<std::uint8_t, video::kFramePixels * 4> rgba{};

std::string shownTitle;
std::string shownChanges;
std::optional<Edits> shownEdits;  // none: the page has not been told in this run

// The page asked the run to end as EXIT without SAVE ends it (to write a backup back into the
// folder): it ends at the next poll, between two steps of the program, and so never inside a SAVE.
bool endAsked = false;

double elapsedMs() { return emscripten_get_now() - startedMs; }

std::uint64_t tickAt(double ms) {
  return ticks::ticksIn(std::chrono::nanoseconds(static_cast<std::int64_t>(ms * 1e6)));
}

bool frameStale() { return graphics && (wholeFrameDue || composed.stale()); }

// Only what changed goes to the page, and nothing when nothing did: of the rows that came out
// different, the columns from the first to the last that differ from the canvas.
void presentFrame() {
  video::ComposedFrame::Rows rows = composed.update();
  if (wholeFrameDue) rows = {0, kScreenHeight - 1};
  web::page::Area area{rows.first, rows.last + 1, kScreenWidth, 0};
  std::array<std::uint32_t, kScreenWidth> line{};
  for (int row = area.top; row < area.bottom; ++row) {
    composed.row(row, line);
    const std::size_t start = static_cast<std::size_t>(row) * kScreenWidth;
    for (int column = 0; column < kScreenWidth; ++column) {
      const std::size_t i = start + static_cast<std::size_t>(column);
      const std::uint32_t pixel = line[static_cast<std::size_t>(column)];
      if (!wholeFrameDue && pixel == shownPixels[i]) continue;
      area.left = std::min(area.left, column);
      area.right = std::max(area.right, column + 1);
      rgba[4 * i] = static_cast<std::uint8_t>(pixel >> 16);
      rgba[4 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
      rgba[4 * i + 2] = static_cast<std::uint8_t>(pixel);
      rgba[4 * i + 3] = 0xFF;
      shownPixels[i] = pixel;
    }
  }
  wholeFrameDue = false;
  if (area.left >= area.right) return;
  web::page::present(rgba, area);
}

void updateTitle() {
  std::string title = document::title();
  if (title == shownTitle) return;
  shownTitle = std::move(title);
  web::page::setTitle(shownTitle);
}

// The panel of changes follows the save as the title does.
void updateChanges() {
  std::string lines;
  for (const std::string& line : document::changesNotSaved()) lines.append(line).append("\n");
  if (lines == shownChanges) return;
  shownChanges = std::move(lines);
  web::page::setChanges(shownChanges);
}

// Undo and Redo are enabled only while they have something to do, told to the page when that
// changes, as the title is.
void updateEdits() {
  const Edits edits{document::canUndo(), document::canRedo()};
  if (shownEdits == edits) return;
  shownEdits = edits;
  web::page::setEdits(edits.undo, edits.redo);
}

// A SAVE into memory is over once the program polls again (or ends): the page then offers the
// files as they now are.
void offerWrittenFiles() {
  if (web::folder::takeWrittenInMemory()) web::page::offerDownload();
}

}  // namespace

namespace polling {

std::uint64_t tickNow() { return lastTick; }

void poll() {
  if (endAsked) terminate(0);
  offerWrittenFiles();
  const std::uint64_t tick = tickAt(elapsedMs());
  bool changed = web::events::apply(tick);
  if (tick != lastTick) {
    lastTick = tick;
    changed = true;
  }
  if (!onlyWaits(changed)) return;
  updateTitle();
  updateChanges();
  updateEdits();
  const double untilTick = std::chrono::duration<double, std::milli>(ticks::timeOfTick(tick + 1)).count() - elapsedMs();
  // A release held for its press waits for the next tick at the latest (common/polling.hpp), as
  // does a loop that watches the clock.
  const bool tickAwaited = takeClockRead() || web::events::held();
  const double ms = tickAwaited ? std::max(std::ceil(untilTick), 0.0) : kUntilAnEvent;
  if (frameStale()) presentFrame();
  web::page::wait(ms);
}

}  // namespace polling

namespace web {

void startRun() {
  startedMs = emscripten_get_now();
  lastTick = 0;
  graphics = false;
  wholeFrameDue = true;
  web::folder::reset();
  shownTitle.clear();
  shownChanges.clear();
  shownEdits.reset();
  endAsked = false;
  events::clear();
  machine::reset();
}

void endRun(int status) {
  offerWrittenFiles();
  shownChanges.clear();
  web::page::setChanges("");
  web::folder::reset();
  graphics = false;
  web::page::showGraphics(false);
  web::page::ended(status);
}

bool unsavedChanges() { return document::unsaved(); }

}  // namespace web

void setVideoMode(VideoMode mode) {
  graphics = mode == VideoMode::Graphics;
  if (graphics) {
    video::clear();
    wholeFrameDue = true;
    web::folder::loaded();
  }
  web::page::showGraphics(graphics);
}

// The page is only loaded into a browser that has a canvas, a pointer and colour.
bool vgaPresent() { return true; }
bool colourMonitor() { return true; }

bool mouseReset() {
  mouse::reset();
  return true;
}

std::int64_t calendarClock() { return ticks::systemCalendar(); }

// The page shows every line of both streams already.
void showUser(std::string_view) {}

void showChanges() { web::page::showChanges(); }

void terminate(int exitCode) {
  std::fflush(stdout);
  throw web::Ended(exitCode);
}

}  // namespace platform

extern "C" {

// For the page's leave warning: true while there are changes since the last SAVE.
EMSCRIPTEN_KEEPALIVE int qm_unsaved() { return platform::web::unsavedChanges() ? 1 : 0; }
// Ends the run at its next poll, dropping the changes not saved.
EMSCRIPTEN_KEEPALIVE void qm_end_run() { platform::endAsked = true; }
}
