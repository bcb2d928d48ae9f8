#!/usr/bin/env bash
# The save chooser in the real window: a save clicked there opens the main screen with the
# cursor where the desktop's pointer stands (the driver's reset between the two screens moves
# no pointer), the window showing the same frame as the headless one with the pointer there.
# The backups box keeps its save while the pointer moves straight down to it, in small steps
# with pauses as a hand moves, over the other saves; the wheel over it turns its pages; a save
# the pointer rests on takes it.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool import convert compare

begin_x_test

"$demo_save" "$work/home/demo" >/dev/null || { echo "no demo save"; exit 1; }
export HOME="$work/home"

# The first folder of the browser, the demo save, clicked.
click_chooser_as_headless 250 53 ||
  fail "the main screen after the chooser differs from the headless one in $(differing "$work/shots/main.png") pixels"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""

# Three saves one under another, told apart by their names in the game.
for k in 1 2 3; do
  "$demo_save" "$work/home/saves/s$k" >/dev/null || { echo "no demo save"; exit 1; }
  printf 'SAVE NUMBER %d\0' "$k" | dd of="$work/home/saves/s$k/SAVEINFO.DAT" bs=1 seek=2 conv=notrunc 2>/dev/null
done
# Four SAVEs of the first, each of a funding step: four backups, more than the box shows at once.
printf '%s\n' 'wait 2' 'click 250 128' 'click 122 44' 'click 150 176' 'click 280 140' 'wait 1' 'click 200 140' \
  >"$work/step-and-save"
for _ in 1 2 3 4; do
  (cd "$work/home/saves/s1" && XDG_STATE_HOME="$work/state-made" timeout 60 "$replay" "$work/step-and-save" \
    >/dev/null 2>&1)
done
rm -f "$work/state-made/quartermaster/recent"
cp -r "$work/state-made" "$work/state-headless-box"
cp -r "$work/state-made" "$work/state-window-box"
# Straight down from the first save to the box, and its next page by the wheel; then onto the
# second save, down onto the third and resting there. The runner's pointer jumps, and its
# frames are those a hand should see.
printf '%s\n' 'wait 5' 'click 250 70' 'wait 5' 'move 250 53' 'wait 5' 'move 250 175' 'wait 5' 'shot reached' \
  'wheel 1' 'wait 5' 'shot wheeled' 'move 250 70' 'wait 10' 'move 250 87' 'wait 10' 'shot rested' >"$work/script"
(cd "$work" && XDG_STATE_HOME="$work/state-headless-box" timeout 60 "$replay" --choose --shots "$work/shots" \
  "$work/script" >/dev/null 2>"$work/replay.err")
[ -f "$work/shots/rested.png" ] || { echo "no headless frames: $(cat "$work/replay.err")"; exit 1; }

# Moves the pointer from screen row FROM to row TO in column 250, 3 rows (9 window pixels) at a
# time, 30 ms apart: about 300 window pixels a second, a hand's unhurried pace.
move_down() {  # FROM TO
  local y
  for ((y = $1; y < $2; y += 3)); do
    point_at 250 "$y"
    sleep 0.03
  done
  point_at 250 "$2"
}

(cd "$work" && XDG_STATE_HOME="$work/state-window-box" exec "$quartermaster" --choose >"$work/out" 2>"$work/err") &
pid=$!
window=$(window_of "$pid") || { fail "no window: $(cat "$work/err")"; exit 1; }
sleep 0.5
# Into the folder of the three saves, below the demo save's.
click_at 250 70
sleep 0.5
point_at 250 53
sleep 0.5
move_down 53 175
await same_as "$work/shots/reached.png" ||
  fail "the box on reaching it straight down differs from the headless one in $(differing "$work/shots/reached.png") pixels"
xdotool click 5
await same_as "$work/shots/wheeled.png" ||
  fail "the box after a turn of the wheel differs from the headless one in $(differing "$work/shots/wheeled.png") pixels"
point_at 250 70
sleep 0.6
move_down 70 87
sleep 0.6
await same_as "$work/shots/rested.png" ||
  fail "the box after resting on the third save differs from the headless one in $(differing "$work/shots/rested.png") pixels"
exit "$failed"
