#!/usr/bin/env bash
# A whole session in the real window, driven with xdotool on a demo save, checked against the
# same session on the headless machine:
# - two editors opened, a figure stepped in one, SAVE and EXIT: the files on disk are what the
#   headless session writes, and they differ from the save where the figure lies;
# - the window's close request (SIGTERM) with a change unsaved shows the question, as the
#   headless frame of that moment does, and YES then writes the change;
# - the window's title marks a change, and a SAVE that failed, until a SAVE succeeds;
# - the close request after SAVE ends the program at once with status 0;
# - SIGHUP (the terminal closed) with a change unsaved shows the question and writes nothing;
# - with standard output or standard error closed the window opens and SIGTERM ends it.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop import convert compare

begin_x_test
# A state folder of its own: a window size that another run left there would change this one.
export XDG_STATE_HOME="$work/state"

"$demo_save" "$work/original" >/dev/null || { echo "no demo save"; exit 1; }

# Where things are on the screens, in screen pixels.
inventory="250 76"    # EDIT INVENTORY on the main screen
funding="250 128"     # MODIFY FUNDING
save="293 142"
exit_button="217 142"
row_up="238 59"       # the up arrow of the inventory's third row, a word of stores
inventory_ok="158 181"
funding_ok="159 176"
off_grid="250 100"    # on the main screen's picture, on no control and no grid square
yes="199 79"          # YES in the question's box

# A fresh copy of the save in DIR; the session runs in it.
copy_save() { rm -rf "$1" && cp -r "$work/original" "$1"; }

# Plays STEPS (lines of "click X Y" and the runner's other commands) headless in DIR.
headless() {  # DIR STEPS [SHOTS]
  printf 'wait 5\n%s\n' "$2" >"$work/script"
  (cd "$1" && timeout 60 "$replay" --shots "${3:-.}" "$work/script" >/dev/null 2>"$work/replay.err")
}

# Plays STEPS in the real window of the running program.
windowed() {  # STEPS
  local steps step op x y
  mapfile -t steps <<<"$1"
  for step in "${steps[@]}"; do
    read -r op x y <<<"$step"
    case $op in
      click) click_at "$x" "$y" ;;
      move) point_at "$x" "$y"; sleep 0.3 ;;
      *) echo "windowed: no $op"; exit 1 ;;
    esac
  done
}

start_program() {  # DIR
  await_display
  (cd "$1" && exec "$quartermaster" >"$work/out" 2>"$work/err") &
  pid=$!
  window=$(window_of "$pid") || { fail "no window: $(cat "$work/out" "$work/err")"; exit 1; }
  sleep 0.5
}

# Waits up to ten seconds for the program to end and sets status to its exit status (137 if it
# had to be killed).
await_end() {
  await eval '! kill -0 "$pid" 2>/dev/null' || kill -KILL "$pid"
  wait "$pid"
  status=$?
  pid=""
}

edit="click $inventory
click $row_up
click $inventory_ok"

# --- two editors, a figure, SAVE, EXIT ------------------------------------------------------------
session="$edit
click $funding
click $funding_ok
click $save
click $exit_button"
copy_save "$work/expected"
headless "$work/expected" "$session"
status=$?
[ "$status" = 0 ] || fail "the headless session ended with $status: $(cat "$work/replay.err")"
diff -q "$work/original/BASE.DAT" "$work/expected/BASE.DAT" >/dev/null &&
  fail "the headless session did not change BASE.DAT"

copy_save "$work/windowed"
start_program "$work/windowed"
windowed "$session"
await_end
[ "$status" = 0 ] || fail "EXIT after SAVE ended the program with $status: $(cat "$work/err")"
diff -r "$work/expected" "$work/windowed" >/dev/null || fail "the files differ from the headless session's: $(diff -rq "$work/expected" "$work/windowed")"
for file in "$work/original"/*; do
  name=$(basename "$file")
  [ "$name" = BASE.DAT ] && continue
  cmp -s "$file" "$work/windowed/$name" || fail "$name changed"
done
# One figure of one base: a word, of which only the low byte moves from a value below 255.
changed=$(cmp -l "$work/original/BASE.DAT" "$work/windowed/BASE.DAT" | wc -l)
[ "$changed" = 1 ] || fail "BASE.DAT differs in $changed bytes, not 1"

# --- the close request with a change unsaved ------------------------------------------------------
copy_save "$work/asked"
headless "$work/asked" "$edit
move $off_grid
wait 5
close
wait 5
shot question
click $yes" "$work/shots"
[ -f "$work/shots/question.png" ] || fail "no headless frame of the question: $(cat "$work/replay.err")"
copy_save "$work/term"
start_program "$work/term"
windowed "$edit
move $off_grid"
kill -TERM "$pid"
await same_as "$work/shots/question.png" || fail "the window differs from the headless question in $(differing "$work/shots/question.png") pixels"
kill -0 "$pid" 2>/dev/null || fail "the close request ended the program with a change unsaved"
diff -r "$work/original" "$work/term" >/dev/null || fail "the files changed before the answer"
windowed "click $yes"
await_end
[ "$status" = 0 ] || fail "YES ended the program with $status"
diff -r "$work/expected" "$work/term" >/dev/null || fail "YES did not write the change: $(diff -rq "$work/expected" "$work/term")"

# --- the title's mark, then the close request after SAVE ------------------------------------------
copy_save "$work/saved"
start_program "$work/saved"
title="Quartermaster — $work/saved"
title_is "$title" || fail "at the start the title is '$(window_title)'"
windowed "$edit"
title_is "$title *" || fail "with a change unsaved the title is '$(window_title)'"
windowed "click $save"
title_is_saved "$title" || fail "after SAVE the title is '$(window_title)'"
# A file gone from the folder: the first SAVE writes nothing and says the save changed on disk;
# the second fails, and what is on the disk is not what is shown.
mv "$work/saved/BASE.DAT" "$work/BASE.DAT.away"
windowed "click $save"
# With no terminal on stderr, the window says why in a message box, which waits for the user, and
# its title names the file and the reason.
answer_message_box || fail "no message box came after the SAVE over a removed file"
title_is "$title (the save changed on disk; nothing was written, SAVE again to write over it) *" ||
  fail "after a SAVE over a removed file the title is '$(window_title)'"
windowed "click $save"
answer_message_box || fail "no message box came after the failed SAVE"
title_is "$title (the last SAVE failed: BASE.DAT: No such file or directory) *" ||
  fail "after a failed SAVE the title is '$(window_title)'"
# The file put back is another change on disk: asked of once more, then written.
mv "$work/BASE.DAT.away" "$work/saved/BASE.DAT"
windowed "click $save"
answer_message_box || fail "no message box came after the SAVE over the file put back"
windowed "click $save"
title_is_saved "$title" || fail "after SAVE succeeded again the title is '$(window_title)'"
kill -TERM "$pid"
await_end
[ "$status" = 0 ] || fail "the close request after SAVE ended the program with $status"
diff -r "$work/expected" "$work/saved" >/dev/null || fail "the saved files are not the session's: $(diff -rq "$work/expected" "$work/saved")"

# --- the terminal hung up with a change unsaved: the question, and nothing written ----------------
copy_save "$work/hangup"
start_program "$work/hangup"
windowed "$edit
move $off_grid"
kill -HUP "$pid"
await same_as "$work/shots/question.png" || fail "after SIGHUP the window differs from the headless question in $(differing "$work/shots/question.png") pixels"
kill -0 "$pid" 2>/dev/null || fail "SIGHUP ended the program with a change unsaved"
diff -r "$work/original" "$work/hangup" >/dev/null || fail "the files changed after SIGHUP"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=""

# --- standard output or error closed: the window still opens, and SIGTERM ends it within a second --
for closed in 1 2; do
  copy_save "$work/closed$closed"
  await_display
  if [ "$closed" = 1 ]; then
    (cd "$work/closed$closed" && exec "$quartermaster" >&- 2>"$work/err") &
  else
    (cd "$work/closed$closed" && exec "$quartermaster" >"$work/out" 2>&-) &
  fi
  pid=$!
  if ! window=$(window_of "$pid"); then
    fail "with descriptor $closed closed no window came"
    kill -KILL "$pid" 2>/dev/null
  else
    sleep 0.5
    kill -TERM "$pid"
    for _ in $(seq 10); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { fail "with descriptor $closed closed SIGTERM did not end it within a second"; kill -KILL "$pid"; }
  fi
  wait "$pid" 2>/dev/null
  pid=""
done

exit "$failed"
