// The desktop's own message box, for the lines the user must see when no terminal shows them. It
// waits for OK, but never keeps the program from ending: a SIGTERM or SIGHUP (a log-out, say)
// closes it, and the signal then does what it does while no box is up: the window's close
// request, which ends the program or asks about unsaved changes first.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl::messageBox {

// About as wide as a box may be on the smallest screens people use.
inline constexpr std::size_t kColumns = 70;

// The lines as the box shows them: each broken at spaces into lines of at most `columns`
// characters (a word longer than that where the line ends, never inside a character), a blank
// line between one line given and the next.
std::string laidOut(const std::vector<std::string>& lines, std::size_t columns = kColumns);

// Shows the text over the window (none: on its own) until it is answered or a signal to end
// comes: a warning under the program's name, or a box of the given title and kind.
void show(const std::string& text, SDL_Window* parent, const char* title = "Quartermaster",
          Uint32 kind = SDL_MESSAGEBOX_WARNING);

}  // namespace platform::sdl::messageBox
