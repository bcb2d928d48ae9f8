// The real window: made when the program asks whether it has a display, shown when the program
// enters graphics mode, closed when it leaves. It shows a copy of the screen with the cursor
// drawn over it, scaled up by whole pixels and centred between black bars.
#pragma once

#include <SDL.h>

#include <chrono>

namespace platform::sdl {

bool openWindow();   // false, with a line on stderr, when no window can be made here
void showWindow();   // graphics mode: the window appears with a cleared screen
void closeWindow();  // text mode and the way out; safe when there is no window
bool windowOpen();
// The driver's pointer where the desktop's stands over the window; left as it is when the
// desktop's pointer is elsewhere.
void takeDesktopPointer();

// Feeds one event to the mouse driver, the keyboard buffer or the window. True for a press of
// the close button.
bool handleEvent(const SDL_Event& event);

// Shows the title the save's name and its unsaved changes call for, when it is not shown yet,
// and the same note in the margin around the picture where there is one.
void updateTitle();

// The lines the user must see, when no terminal shows stderr: one message box over the window
// (or on its own, before there is one) holds those of the moment. It waits for the user.
void showUserLines();
// The changes not yet saved, in a box of the system's beside the window, until the user closes it.
void showChangesBox();

// True when what the window shows is no longer what the screen and cursor look like.
bool frameStale();
// False when the window gave nothing to draw into; it is then drawn whole the next time.
bool presentFrame();
// How long one frame of the display lasts.
std::chrono::nanoseconds frameInterval();

}  // namespace platform::sdl
