// The arrow faces of the craft, facility type and funding editors, seen in the frames: each
// arrow shows its pressed look at its own place while its button is down and its normal look
// once the button is up, and the cursor is shown on opening and after every press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/frame.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::moveTo;

struct Arrow {
  int x, y;  // the face's top left corner
  bool up;
  bool right = false;  // pressed with the right button
};

struct Screen {
  const char* name;
  std::string open, ok;
  std::vector<Arrow> arrows;
};

// Where the pointer waits while a button is held, on artwork that no control draws over, and
// somewhere far from it.
constexpr int kParkX = 290, kParkY = 140, kFarX = 20, kFarY = 190;

std::vector<std::uint8_t> arrowFace(const qmtest::Frame& frame, const Arrow& a) {
  return frame.region(a.x, a.y, 10, 7);
}
std::vector<std::uint8_t> parkedPointer(const qmtest::Frame& frame) {
  return frame.region(kParkX - 16, kParkY - 16, 32, 32);
}

TEST(EditorFaces, ArrowsShowPressedWhileDownAndTheCursorStaysShown) {
  const std::vector<Screen> screens{
      {"craft",
       "click 250 99\n",
       "click 150 180\n",
       {{181, 10, true},  {191, 10, false}, {82, 25, true},   {92, 25, false},  {180, 25, true},
        {190, 25, false}, {272, 25, true},  {282, 25, false}, {139, 58, true},  {149, 58, false},
        {252, 58, true},  {262, 58, false}, {103, 66, true},  {113, 66, false}, {238, 66, true},
        {248, 66, false}, {228, 116, true}, {238, 116, false}, {180, 25, true, true},
        {190, 25, false, true}, {272, 25, true, true}, {282, 25, false, true}}},
      {"facility types",
       "click 250 115\n",
       "click 20 10\n",
       {{142, 25, true},  {154, 25, false}, {142, 36, true},  {154, 36, false}, {142, 47, true},
        {154, 47, false}, {142, 58, true},  {154, 58, false}, {142, 69, true},  {154, 69, false},
        {142, 80, true},  {154, 80, false}, {142, 47, true, true}, {154, 47, false, true},
        {142, 69, true, true}, {154, 69, false, true}}},
      {"funding",
       "click 250 128\n",
       "click 150 175\n",
       {{118, 41, true},  {131, 41, false},  {217, 41, true},  {230, 41, false},
        {118, 161, true}, {131, 161, false}, {217, 161, true}, {230, 161, false},
        {118, 41, true, true}, {131, 161, false, true}}},
  };
  std::vector<std::uint8_t> upPressed, downPressed;
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    qmtest::SaveFixture save(31);
    save.write();
    std::string script = screen.open + moveTo(kParkX, kParkY) + "shot normal\n" +
                         moveTo(kFarX, kFarY) + "shot far\n";
    for (std::size_t i = 0; i < screen.arrows.size(); ++i) {
      const Arrow& a = screen.arrows[i];
      const std::string button = a.right ? "right" : "left";
      script += moveTo(a.x + 4, a.y + 3) + "press " + button + "\nwait 2\n" + moveTo(kParkX, kParkY) +
                "wait 2\nshot held" + std::to_string(i) + "\nrelease " + button + "\nwait 2\nshot released" +
                std::to_string(i) + "\n";
    }
    // Steps were made: EXIT asks, and NO ends the program without writing.
    script += screen.ok + std::string(qmtest::kExitClick) + "click 228 80\n";
    const qmtest::RunResult run = qmtest::runScript(save.dir(), script);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto frame = [&](const std::string& name) {
      return qmtest::readFrame(save.dir() / "shots" / (name + ".png"));
    };
    const qmtest::Frame normal = frame("normal");
    ASSERT_FALSE(normal.rgb.empty());
    EXPECT_NE(parkedPointer(normal), parkedPointer(frame("far"))) << "no cursor once open";
    for (std::size_t i = 0; i < screen.arrows.size(); ++i) {
      const Arrow& a = screen.arrows[i];
      SCOPED_TRACE(testing::Message() << "arrow at " << a.x << ", " << a.y << (a.right ? " right" : ""));
      const qmtest::Frame held = frame("held" + std::to_string(i)),
                          released = frame("released" + std::to_string(i));
      const auto pressed = arrowFace(held, a);
      EXPECT_NE(pressed, arrowFace(normal, a)) << "not pressed at its place";
      std::vector<std::uint8_t>& same = a.up ? upPressed : downPressed;
      if (same.empty()) same = pressed;
      EXPECT_EQ(pressed, same) << "not the pressed look of its direction";
      EXPECT_EQ(arrowFace(released, a), arrowFace(normal, a)) << "not normal again";
      EXPECT_EQ(parkedPointer(released), parkedPointer(normal)) << "cursor not shown";
    }
  }
  EXPECT_NE(upPressed, downPressed);
}

}  // namespace
