#!/usr/bin/env bash
# The keyboard in the real window, on the hidden screen: a key that types no character (an
# arrow) still reaches the program, and breaks the key word typed around it; the word typed
# whole is taken, at once or as a person types it, with Shift held or Caps Lock on, each key
# coming to a program that has rested; in lower case it is not. Each time the window is
# compared with the headless frame of the same moment.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool import convert compare

# A state folder of its own: a window size that another run left there would change this one.
begin_demo_save_test

# The hidden screen as it opens, and with the key word typed.
headless_frames . word 'wait 5' 'click 294 177' 'wait 5' 'shot opened' 'type XYZZY' 'wait 5' 'shot word'

start_program
click_at 294 177
await same_as "$work/shots/opened.png" || fail "the hidden screen differs from the headless one in $(differing "$work/shots/opened.png") pixels"

xdotool key --delay 50 X Y Left Z Z Y
sleep 0.5
same_as "$work/shots/opened.png" || fail "the word was taken with an arrow inside it"
xdotool key --delay 50 X Y Z Z Y
await same_as "$work/shots/word.png" || fail "the word typed whole was not taken: $(differing "$work/shots/word.png") pixels differ"

# Back to the main screen and into the hidden one again, as it opens.
reopen() {
  click_at 10 10
  sleep 0.3
  click_at 294 177
  await same_as "$work/shots/opened.png" || fail "the hidden screen did not open again before $1"
}

# A hand's pauses, 60 to 150 ms: before each press and between a press and its release.
pauses=(0.06 0.15 0.09 0.12 0.07 0.14 0.11 0.08 0.13 0.10)
next_pause=0
pause() {
  sleep "${pauses[next_pause]}"
  next_pause=$(((next_pause + 1) % ${#pauses[@]}))
}
type_as_a_person() {  # KEY...
  local key
  for key; do
    pause
    xdotool keydown "$key"
    pause
    xdotool keyup "$key"
  done
  pause
}

reopen "the word in lower case"
type_as_a_person x y z z y
sleep 0.5
same_as "$work/shots/opened.png" || fail "the word in lower case was taken"

# The keys by their own names: xdotool given a capital presses Shift for it and lets Shift go
# with the letter, where a hand holds it down through the word.
reopen "the word typed with Shift held"
xdotool keydown shift
type_as_a_person x y z z y
xdotool keyup shift
await same_as "$work/shots/word.png" ||
  fail "the word typed with Shift held, key by key, was not taken: $(differing "$work/shots/word.png") pixels differ"

reopen "the word typed with Caps Lock on"
type_as_a_person Caps_Lock x y z z y Caps_Lock
await same_as "$work/shots/word.png" ||
  fail "the word typed with Caps Lock on, key by key, was not taken: $(differing "$work/shots/word.png") pixels differ"
exit "$failed"
