// The one palette: sixteen blocks of sixteen colours, almost all of them ramps from light to
// dark. Each ramp is given by its ends, by the colours the program writes by number and by a few
// bends of our own; the colours between two of these are interpolated in a straight line, so the
// ramp runs smoothly.
#include <initializer_list>

#include "artwork.hpp"

namespace art {

namespace {

struct Anchor {
  int index;
  std::uint8_t r, g, b;
};

// Sets the anchors and fills every colour between two neighbouring anchors.
void ramp(Palette& p, std::initializer_list<Anchor> anchors) {
  const Anchor* prev = nullptr;
  for (const Anchor& a : anchors) {
    if (prev != nullptr) {
      const int span = a.index - prev->index;
      for (int i = 0; i <= span; ++i) {
        const auto mix = [&](int from, int to) {
          // Rounded to the nearest step, so that the anchors themselves come out exact.
          return static_cast<std::uint8_t>((from * (span - i) + to * i + span / 2) / span);
        };
        const int at = prev->index + i;
        p[3 * at] = mix(prev->r, a.r);
        p[3 * at + 1] = mix(prev->g, a.g);
        p[3 * at + 2] = mix(prev->b, a.b);
      }
    } else {
      p[3 * a.index] = a.r;
      p[3 * a.index + 1] = a.g;
      p[3 * a.index + 2] = a.b;
    }
    prev = &a;
  }
}

}  // namespace

Palette makePalette() {
  Palette p{};
  // 0 black, 1-14 greys, 15 the dark red of the unlit base-selector frame.
  ramp(p, {{1, 63, 63, 63}, {14, 3, 3, 3}});
  ramp(p, {{15, 18, 0, 0}});
  ramp(p, {{16, 63, 52, 0}, {31, 18, 0, 0}});
  // Red and green carry the mini-map's building and built squares.
  ramp(p, {{32, 63, 30, 30}, {33, 60, 26, 26}, {35, 54, 20, 20}, {37, 48, 15, 15}, {47, 18, 0, 0}});
  ramp(p, {{48, 52, 57, 24}, {49, 46, 53, 21}, {51, 36, 46, 15}, {52, 31, 42, 12}, {63, 0, 3, 0}});
  ramp(p, {{64, 59, 59, 62}, {79, 11, 9, 15}});
  ramp(p, {{80, 62, 62, 62}, {95, 11, 7, 6}});
  ramp(p, {{96, 60, 49, 18}, {111, 14, 0, 0}});
  ramp(p, {{112, 50, 46, 43}, {127, 14, 2, 12}});
  ramp(p, {{128, 42, 52, 60}, {143, 0, 4, 24}});
  ramp(p, {{144, 63, 63, 30}, {159, 21, 5, 0}});
  // Tan carries the mini-map's empty squares.
  ramp(p, {{160, 46, 40, 22}, {163, 37, 28, 14}, {164, 34, 24, 11}, {165, 31, 20, 9}, {175, 3, 0, 0}});
  // Pink turns at 184 into the dark purples of the next block, so that the pictures, which keep
  // to colours below 192, still have the purple ground's shades.
  ramp(p, {{176, 62, 55, 53}, {184, 24, 15, 22}, {185, 21, 14, 20}, {186, 18, 12, 18}, {187, 16, 11, 16},
           {188, 12, 9, 14}, {189, 8, 6, 11}, {190, 6, 6, 10}, {191, 12, 0, 10}});
  ramp(p, {{192, 25, 16, 23}, {207, 5, 5, 9}});
  ramp(p, {{208, 62, 55, 53}});
  ramp(p, {{209, 58, 58, 58}, {213, 11, 11, 11}});
  // The font's colours, every one fixed.
  ramp(p, {{214, 54, 54, 33}, {215, 44, 42, 25}, {216, 35, 30, 18}, {217, 25, 20, 12}, {218, 16, 11, 7}});
  ramp(p, {{219, 33, 44, 55}, {223, 0, 4, 15}});
  ramp(p, {{224, 21, 11, 32}, {239, 0, 3, 7}});
  // 240 and 241 stay black.
  ramp(p, {{242, 59, 50, 48}, {246, 19, 4, 15}});
  ramp(p, {{247, 45, 37, 58}, {251, 8, 2, 10}});
  ramp(p, {{252, 63, 63, 41}, {255, 41, 48, 26}});
  return p;
}

}  // namespace art
