// The yardstick of bench/run: the least a window of the program's size can do for what the user
// sees. It opens a 960 × 600 window, draws into the window's own pixels as the program does, and
// waits for events; while a mouse button is held it redraws 48 rows at every tick of about
// 54.9 ms, as the program does when an arrow held steps a figure. It writes the frame log the
// program writes (QM_FRAME_LOG), so bench/run reads both the same way.
#include <SDL.h>

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::FILE* const frameLog = [] {
  const char* path = std::getenv("QM_FRAME_LOG");
  return path && *path ? std::fopen(path, "w") : nullptr;
}();

void logFrame() {
  if (!frameLog) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(frameLog, "frame %" PRId64 " 0\n", static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
  std::fflush(frameLog);
}

// Fills rows first to first + count − 1 of the window with one colour and shows them.
void draw(SDL_Window* window, int first, int count, Uint32 colour) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_Rect rows{0, first, surface->w, count};
  SDL_FillRect(surface, &rows, colour);
  SDL_UpdateWindowSurfaceRects(window, &rows, 1);
  logFrame();
}

}  // namespace

int main(int, char**) {
  // As the program: the window's own pixels, no OpenGL behind them, and a click that brings the
  // window to the front is a click too.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 600, 0);
  if (!window) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  draw(window, 0, 600, 0x204060);
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::microseconds kTick{54925};
  bool held = false;
  Clock::time_point nextTick{};
  Uint32 colour = 0;
  for (;;) {
    SDL_Event event;
    int got = 0;
    if (held) {
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now()).count();
      got = ms > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(ms)) : 0;
    } else {
      got = SDL_WaitEvent(&event);
    }
    if (got == 0) {
      if (held && Clock::now() >= nextTick) {
        draw(window, 276, 48, colour += 0x010203);
        nextTick += kTick;
      }
      continue;
    }
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      held = true;
      nextTick = Clock::now() + kTick;
    }
    if (event.type == SDL_MOUSEBUTTONUP) held = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) draw(window, 0, 600, 0x204060);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
