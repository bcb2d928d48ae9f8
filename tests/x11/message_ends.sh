#!/usr/bin/env bash
# A message box nobody answers never keeps the program from ending, as at a log-out: a start that
# was refused ends at a SIGTERM with its box gone; with changes unsaved, a SIGHUP or a SIGTERM
# closes the box and the unsaved-changes question shows, as for the window's close button.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xwininfo

begin_x_test

# A refused start: a file missing, stderr going to a file, so the refusal comes in a box.
"$demo_save" "$work/broken" >/dev/null || { echo "no demo save"; exit 1; }
rm "$work/broken/LIGLOB.DAT"
await_display
"$quartermaster" "$work/broken" >"$work/out" 2>"$work/err" &
pid=$!
await_message_box >/dev/null || fail "no box said why the start was refused: $(cat "$work/err")"
sleep 0.5
kill -TERM "$pid"
await ended || fail "the refused start runs on after a SIGTERM"
[ -z "$(message_box)" ] || fail "its box stays after the program ended"
pid=""

# A box over the window with a change unsaved: a SAVE refused, for a folder stands where its
# journal would go.
"$demo_save" "$work/save" >/dev/null || { echo "no demo save"; exit 1; }
cd "$work/save" || exit 1
for signal in HUP TERM; do
  start_program --scale 3
  make_unsaved_change
  mkdir quartermaster-journal
  click_at 280 140
  await_message_box >/dev/null || fail "no box said why the SAVE failed"
  sleep 0.5
  kill "-$signal" "$pid"
  await eval '[ -z "$(message_box)" ]' || fail "SIG$signal left the box up"
  sleep 0.5
  ended && fail "SIG$signal ended the program without asking about the unsaved change"
  # NO in the question that the signal opened: the program ends without writing.
  click_at 228 80
  await ended || fail "after SIG$signal no question took the NO"
  pid=""
  rmdir quartermaster-journal
done
exit "$failed"
