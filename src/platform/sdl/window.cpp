#include "platform/sdl/window.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/document.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/user_lines.hpp"
#include "platform/common/video.hpp"
#include "platform/common/window_size.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/idle.hpp"
#include "platform/sdl/keyboard.hpp"
#include "platform/sdl/margin_note.hpp"
#include "platform/sdl/message_box.hpp"
#include "platform/sdl/window_frame.hpp"
#include "platform/sdl/window_settings.hpp"

namespace platform::sdl {

WindowSettings windowSettings;

namespace {

SDL_Window* window = nullptr;
bool shown = false;

// What the window's frame was composed from: the rows that change in it are drawn. The whole
// window is drawn again when its picture was lost: the window resized, uncovered or just shown.
video::ComposedFrame frame;
bool pictureLost = true;
std::string shownTitle;
std::string shownMargin;  // the note the margin shows, drawn with the whole window
// Both texts follow the document and its unsaved changes alone, and are asked for at every look
// at the window: they are built again only when one of those changed.
std::optional<std::pair<std::uint32_t, bool>> shownFrom;
// A frame of the display the window is on, asked for at every present: found again after the
// window was shown, moved or changed, when it may be on another display.
std::optional<std::chrono::nanoseconds> interval;

// What the window was like when the program last closed it, and what it is like now: its size
// while not fullscreen, and whether it is fullscreen.
std::optional<windowSize::Remembered> remembered;
windowSize::Remembered now;

int screenRows() { return windowSettings.aspect ? 240 : kScreenHeight; }

// Where the screen lies in the window's pixels.
SDL_Rect screenRect() {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return windowFrame::placeIn(width, height, windowSettings.aspect);
}

int floorDiv(long a, long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// A pointer position in window coordinates to the screen pixel under it; the bars map to the
// nearest edge.
void pointerAt(int windowX, int windowY) {
  int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
  const long px = static_cast<long>(windowX) * pixelsW / std::max(1, pointsW);
  const long py = static_cast<long>(windowY) * pixelsH / std::max(1, pointsH);
  const SDL_Rect rect = screenRect();
  mouse::moveTo(floorDiv((px - rect.x) * kScreenWidth, rect.w), floorDiv((py - rect.y) * kScreenHeight, rect.h));
}

void destroy() {
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  shown = false;
}

bool refuse(const char* what) {
  errorLine(std::string(what) + ": " + SDL_GetError());
  destroy();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

bool fullscreen() { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Only the window's own size is remembered, taken whenever it changes while the window has it:
// fullscreen, it has the display's, and maximized the desktop's, which would open the next
// start at the size of the desktop with its frame beyond the screen's edges.
void takeWindowedSize() {
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) == 0)
    SDL_GetWindowSize(window, &now.width, &now.height);
}

void toggleFullscreen() {
  takeWindowedSize();
  now.fullscreen = !fullscreen();
  SDL_SetWindowFullscreen(window, now.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  pictureLost = true;
}

// When no display answers, the library falls back to drivers that draw into memory; a window
// nobody can see is no display, unless the user asked for such a driver by name.
bool showsNothing(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return (name == "offscreen" || name == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr;
}

// The scale asked for, unless the desktop is too small for it; then the largest that fits, said
// in one line.
int fittingScale(int asked, const SDL_Rect& desktop) {
  const int fits = std::max(1, std::min(desktop.w / kScreenWidth, desktop.h / screenRows()));
  if (asked <= fits) return asked;
  errorLine("scale " + std::to_string(asked) + " does not fit the desktop of " + std::to_string(desktop.w) + "x" +
            std::to_string(desktop.h) + "; the window opens at scale " + std::to_string(fits));
  return fits;
}

// The first window's size: at the scale asked for; else as it was left last time, when that
// still fits the desktop; else at the scale that suits the desktop.
void chooseFirstSize() {
  constexpr int kScaleOnAnUnknownDesktop = 3;
  SDL_Rect desktop{};
  const bool known = SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0;
  int scale = kScaleOnAnUnknownDesktop;
  if (windowSettings.scale) {
    scale = std::clamp(*windowSettings.scale, 1, 8);
    if (known) scale = fittingScale(scale, desktop);
  } else {
    remembered = windowSize::load();
    if (remembered && (!known || (remembered->width <= desktop.w && remembered->height <= desktop.h))) {
      now = *remembered;
      now.fullscreen = remembered->fullscreen || windowSettings.fullscreen;
      return;
    }
    if (known) scale = windowSize::defaultScale(desktop.w, desktop.h, screenRows());
  }
  now = {kScreenWidth * scale, screenRows() * scale, windowSettings.fullscreen};
}

// The next start opens as this one is left; a start with nothing changed writes nothing.
void rememberWindow() {
  takeWindowedSize();
  if (remembered == now) return;
  if (const storage::Error failed = windowSize::store(now)) errorLine("cannot keep the window's size: " + failed.line());
  remembered = now;
}

void setIcon() {
  if (windowSettings.icon.empty()) return;
  const int side = windowSettings.iconSide;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(windowSettings.icon.data(), side, side, 32, side * 4,
                                                         SDL_PIXELFORMAT_RGB888);
  if (!icon) return;  // a window without its icon is still the window
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The title is UTF-8 (its dash, and the folder's name as the system gives it), and the X display
// takes it only as text of the program's character set: in the "C" set that every program
// starts in, the title bar would keep the bare first title or show the dash as three letters.
// Only the character set is taken from the user; numbers and messages stay as they are.
void useUtf8Characters() {
  if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

bool openWindow() {
  if (window) return true;
  // A click that brings the window to the front is a click too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A 320 × 200 picture scaled up, and only where it changed, is a small job for the processor,
  // drawn straight into the window's own pixels; an OpenGL context behind them would cost more
  // than the rest of the program together (on a display without a graphics card, software
  // OpenGL starts a thread per core and takes some 90 MB). The variable of the same name still
  // chooses otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The class the desktop entry names on X, and the entry's own name on Wayland, so the desktop
  // puts the window with its entry and icon; a class the user chose still stands.
  setenv("SDL_VIDEO_X11_WMCLASS", "quartermaster", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.example.quartermaster", 0);
  useUtf8Characters();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    errorLine(std::string("no display: ") + SDL_GetError());
    return false;
  }
  idle::wakeOnHangup();
  if (showsNothing(SDL_GetCurrentVideoDriver())) {
    const char* display = std::getenv("DISPLAY");
    errorLine(display && *display ? std::string("no display: cannot reach \"") + display + "\""
                                  : std::string("no display: DISPLAY is not set"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  shownTitle = document::title();
  chooseFirstSize();
  window = SDL_CreateWindow(shownTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, now.width, now.height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) return refuse("cannot make a window");
  setIcon();
  SDL_SetWindowMinimumSize(window, kScreenWidth, screenRows());
  if (!SDL_GetWindowSurface(window)) return refuse("cannot draw into the window");
  return true;
}

void showWindow() {
  if (!window) return;
  video::clear();
  if (now.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  // The program draws its own cursor; the system's would stand on top of it.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  shown = true;
  pictureLost = true;
  interval.reset();
}

void closeWindow() {
  if (!window) return;
  if (shown) rememberWindow();
  SDL_StopTextInput();
  destroy();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool windowOpen() { return window != nullptr; }

void takeDesktopPointer() {
  if (window == nullptr || SDL_GetMouseFocus() != window) return;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  pointerAt(x, y);
}

bool handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_MOUSEMOTION:
      frameLog::input();
      pointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      frameLog::input();
      pointerAt(event.button.x, event.button.y);
      const int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (button >= 0) mouse::setButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      frameLog::input();
      // The library counts a turn away from the user up (after the user's own choice of
      // direction), the driver a turn towards the user.
      mouse::turnWheel(-event.wheel.y);
      break;
    }
    case SDL_TEXTINPUT: keyboard::text(event.text.text); break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0) toggleFullscreen();
      } else {
        keyboard::keyDown(event.key);
      }
      break;
    case SDL_KEYUP: keyboard::keyUp(); break;
    case SDL_DISPLAYEVENT: interval.reset(); break;
    case SDL_WINDOWEVENT:
      // A pointer that comes in, or stands still while the picture moves under it, stands
      // over another screen pixel without having moved.
      if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        takeDesktopPointer();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) takeWindowedSize();
      pictureLost = true;
      interval.reset();
      break;
    default: break;
  }
  return false;
}

void updateTitle() {
  if (!window) return;
  const std::pair<std::uint32_t, bool> from{document::revision(), document::unsaved()};
  if (shownFrom == from) return;
  shownFrom = from;
  // The margin is drawn only with the whole window, which a new note needs.
  if (std::string margin = marginNote::text(); margin != shownMargin) {
    shownMargin = std::move(margin);
    pictureLost = true;
  }
  std::string title = document::title();
  if (title == shownTitle) return;
  SDL_SetWindowTitle(window, title.c_str());
  shownTitle = std::move(title);
}

void showUserLines() {
  std::vector<std::string> lines = userLines::take();
  if (lines.empty() || isatty(STDERR_FILENO)) return;
  // The box waits for the user: the window shows first what the lines speak of.
  updateTitle();
  if (frameStale()) presentFrame();
  // A box that cannot be shown leaves the lines on stderr, where they are already.
  messageBox::show(messageBox::laidOut(lines), shown ? window : nullptr);
  // The box stood over the window, which the user then sees again whole.
  pictureLost = true;
}

void showChangesBox() {
  std::vector<std::string> lines = document::changesNotSaved();
  // A box no taller than a screen: the newest changes, and how many more there are.
  constexpr std::size_t kMostLines = 30;
  if (lines.empty()) lines.emplace_back("Nothing has changed since the save was loaded or last saved.");
  if (lines.size() > kMostLines) {
    const std::size_t more = lines.size() - kMostLines;
    lines.resize(kMostLines);
    lines.push_back("… and " + std::to_string(more) + " more");
  }
  std::string text;
  for (const std::string& line : lines) text.append(text.empty() ? "" : "\n").append(line);
  updateTitle();
  if (frameStale()) presentFrame();
  messageBox::show(text, shown ? window : nullptr, "Changes not saved", SDL_MESSAGEBOX_INFORMATION);
  pictureLost = true;
}

bool frameStale() { return shown && (pictureLost || frame.stale()); }

bool presentFrame() {
  const video::ComposedFrame::Rows rows = frame.update();
  // After a resize the library gives a new surface of the window's new size.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) {
    pictureLost = true;  // drawn whole once there is a surface again
    return false;
  }
  if (pictureLost) {
    windowFrame::draw(surface, windowSettings.aspect, frame, 0, kScreenHeight - 1, true);
    marginNote::draw(surface, windowFrame::placeIn(surface->w, surface->h, windowSettings.aspect), shownMargin,
                     windowSettings.font, video::dac());
    SDL_UpdateWindowSurface(window);
    frameLog::frame(frame, 0, kScreenHeight - 1);
  } else if (rows.first <= rows.last) {
    // A new colour table of the same colours, say, changes nothing to be seen.
    const SDL_Rect drawn = windowFrame::draw(surface, windowSettings.aspect, frame, rows.first, rows.last, false);
    SDL_UpdateWindowSurfaceRects(window, &drawn, 1);
    frameLog::frame(frame, rows.first, rows.last);
  }
  pictureLost = false;
  return true;
}

std::chrono::nanoseconds frameInterval() {
  if (interval) return *interval;
  SDL_DisplayMode mode{};
  int rate = 60;
  if (window && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 && mode.refresh_rate > 0)
    rate = std::clamp(mode.refresh_rate, 30, 240);
  interval = std::chrono::nanoseconds(1'000'000'000 / rate);
  return *interval;
}

}  // namespace platform::sdl
