#!/usr/bin/env bash
# The note in the margin, in a real window: with unsaved changes, a window taller than the
# picture shows the mark small in the black bar below it and leaves the picture as it was; a
# window of the picture's own shape shows nothing but the picture.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop import convert compare

begin_demo_save_test

# The pixels of a picture that are not black.
lit() {  # PNG
  convert "$1" -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}
shoot() {  # NAME
  timeout 10 import -window "$window" "$work/$1.png" 2>/dev/null
}

start_program --scale 3
make_unsaved_change
# The pointer leaves the window, so that the cursor stands still while the picture moves.
xdotool mousemove 1279 1023
sleep 0.5
shoot exact || fail "no screenshot"

xdotool windowsize "$window" 960 640
await eval '[ "$(xdotool getwindowgeometry "$window" | grep -c "Geometry: 960x640")" = 1 ]' ||
  fail "the window is $(xdotool getwindowgeometry "$window")"
sleep 1
shoot tall || fail "no screenshot"
convert "$work/tall.png" -crop 960x600+0+20 +repage "$work/picture.png"
convert "$work/tall.png" -crop 960x20+0+620 +repage "$work/below.png"
convert "$work/tall.png" -crop 960x20+0+0 +repage "$work/above.png"
[ "$(compare -metric AE "$work/picture.png" "$work/exact.png" null: 2>&1)" = 0 ] ||
  fail "the picture changed with the note beside it"
[ "$(lit "$work/below.png")" -gt 100 ] || fail "nothing was drawn below the picture"
[ "$(lit "$work/above.png")" = 0 ] || fail "something was drawn above the picture"

xdotool windowsize "$window" 960 600
sleep 1
shoot back || fail "no screenshot"
[ "$(compare -metric AE "$work/back.png" "$work/exact.png" null: 2>&1)" = 0 ] ||
  fail "a window of the picture's shape shows more than the picture"
kill -KILL "$pid"
pid=""
exit "$failed"
