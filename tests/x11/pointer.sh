#!/usr/bin/env bash
# The windowed backend under a real X server: pointer positions set with xdotool read back as
# the right screen pixels at scales 1, 2 and 3 and in letterboxed windows, and a click is one
# press and one counted release. Arguments: the quartermaster binary (the probe lies beside it).
set -u
probe="$(dirname "$1")/qm-sdl-probe"
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
needs_display_and xdotool
[ -x "$probe" ] || { echo "no probe at $probe"; exit 1; }

work=$(mktemp -d)
# A state folder of its own: a window size that another run left there would change this one.
export XDG_STATE_HOME="$work/state"
pid=""
failed=0
stop_probe() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  pid=""
}
trap 'stop_probe; rm -rf "$work"' EXIT

last_at() { grep '^at ' "$work/out" | tail -n1; }
is_last_at() { [ "$(last_at)" = "$1" ]; }
has_size() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1\$"; }

start_probe() {  # SCALE [aspect]
  await_display
  "$probe" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  await grep -q '^ready' "$work/out" || { fail "the probe did not start: $(cat "$work/err")"; exit 1; }
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
  [ -n "$window" ] || { fail "no window for the probe"; exit 1; }
}

# Moves the pointer to window pixel (WX, WY) and expects the driver to report screen pixel (X, Y).
expect_at() {  # WX WY X Y WHAT
  xdotool mousemove --window "$window" "$1" "$2"
  await is_last_at "at $3 $4 buttons 0" || fail "$5: window ($1, $2) read '$(last_at)', expected ($3, $4)"
}

for scale in 1 2 3; do
  start_probe "$scale"
  has_size "$((320 * scale))x$((200 * scale))" || fail "scale $scale: window is $(xdotool getwindowgeometry "$window")"
  last=$((scale - 1))
  expect_at 0 0 0 0 "scale $scale"
  expect_at $((319 * scale + last)) $((199 * scale + last)) 319 199 "scale $scale"
  expect_at $((100 * scale)) $((50 * scale + last)) 100 50 "scale $scale"
  expect_at $((7 * scale + last)) $((193 * scale)) 7 193 "scale $scale"
  stop_probe
done

# Stretched to 4:3: 200 rows over 480 window rows.
start_probe 2 aspect
has_size 640x480 || fail "4:3 at scale 2: window is $(xdotool getwindowgeometry "$window")"
expect_at 0 0 0 0 "4:3"
expect_at 639 479 319 199 "4:3"
expect_at 200 241 100 100 "4:3"
expect_at 201 239 100 99 "4:3"
stop_probe

# Wider than the screen's shape: bars left and right of a 640 × 400 picture at (80, 50).
start_probe 2
expect_at 100 90 50 45 "640x400"
xdotool windowsize "$window" 800 500
await has_size 800x500 || fail "the window did not take 800x500"
# The pointer stood still while the picture moved under it.
await is_last_at "at 10 20 buttons 0" || fail "after the resize the pointer read '$(last_at)', expected (10, 20)"
expect_at 5 5 0 0 "800x500"
expect_at 100 90 10 20 "800x500"
expect_at 799 499 319 199 "800x500"
expect_at 79 300 0 125 "800x500"
expect_at 720 60 319 5 "800x500"
# Taller: bars above and below a 640 × 400 picture at (30, 150).
xdotool windowsize "$window" 700 700
await has_size 700x700 || fail "the window did not take 700x700"
expect_at 131 270 50 60 "700x700"
expect_at 10 10 0 0 "700x700"
expect_at 690 690 319 199 "700x700"
stop_probe

# A click: the press is seen, then exactly one release is counted, for each button.
start_probe 1
expect_at 40 30 40 30 "click"
for button in 1 3; do
  : >"$work/out"
  xdotool click "$button"
  index=$((button == 1 ? 0 : 1))
  bit=$((button == 1 ? 1 : 2))
  await grep -q "^released $index" "$work/out" || fail "button $button: no release counted"
  sleep 0.3
  grep -q "^at 40 30 buttons $bit\$" "$work/out" || fail "button $button: the press was not seen: $(cat "$work/out")"
  [ "$(grep -c '^released' "$work/out")" = 1 ] || fail "button $button: releases: $(grep '^released' "$work/out")"
  grep -q "^released $index x1\$" "$work/out" || fail "button $button: $(grep '^released' "$work/out")"
done
stop_probe

exit "$failed"
