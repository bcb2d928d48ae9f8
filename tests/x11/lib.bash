# Shell functions for the scripts that drive the windowed program under an X server (the X
# tests and bench/run). Sourced, never run; the name keeps it out of the X tests' list.

# Waits up to ten seconds for a command to succeed.
await() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Ends the test as skipped (status 77) unless there is a display and each TOOL is on the PATH.
needs_display_and() {  # TOOL...
  [ -n "${DISPLAY:-}" ] || { echo "skipped: no DISPLAY"; exit 77; }
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
  done
}

fail() {
  echo "FAIL: $*"
  failed=1
}

# The start of an X test that runs the program: a scratch folder $work (by its real path),
# removed at the end with the program $pid if it still runs, and $failed for fail. The display
# libraries keep a few allocations to the end of the process; they are not ours, and the
# headless suite checks our own code for leaks.
begin_x_test() {
  work=$(realpath "$(mktemp -d)")
  pid=""
  failed=0
  trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# The programs every X test is given, in this order, by their real paths: $quartermaster, $replay
# (the headless runner) and $demo_save (the demo save's maker); one not given stays empty.
take_programs() {  # QUARTERMASTER [REPLAY [DEMO-SAVE]]
  quartermaster=$(realpath "$1")
  replay=${2:+$(realpath "$2")}
  demo_save=${3:+$(realpath "$3")}
}

# The start of an X test on the demo save: begin_x_test, a state folder of its own in $work, the
# demo save made in $work/save, a copy of it in $work/NAME for each NAME given (to compare with,
# or for the runner to write), and $work/save the current folder. Needs $demo_save.
begin_demo_save_test() {  # [NAME...]
  begin_x_test
  export XDG_STATE_HOME="$work/state"
  "$demo_save" "$work/save" >/dev/null || { echo "no demo save"; exit 1; }
  local copy
  for copy; do cp -r "$work/save" "$work/$copy"; done
  cd "$work/save" || exit 1
}

# The runner plays the LINEs as a script in FOLDER, with a state folder of its own, its frames in
# $work/shots; ends the test when it drew no frame SHOT. Needs $work and $replay.
headless_frames() {  # FOLDER SHOT LINE...
  local folder=$1 last=$2
  shift 2
  printf '%s\n' "$@" >"$work/script"
  (cd "$folder" && XDG_STATE_HOME="$work/state-headless" timeout 60 "$replay" --shots "$work/shots" "$work/script" \
    >/dev/null 2>"$work/replay.err")
  [ -f "$work/shots/$last.png" ] || { echo "no headless frames: $(cat "$work/replay.err")"; exit 1; }
}

# Whether the program $pid has ended.
ended() { ! kill -0 "$pid" 2>/dev/null; }

# Waits up to ten seconds for the X server to answer, so that a program started next meets it.
await_display() { await xdotool getmouselocation >/dev/null 2>&1 || fail "the X server does not answer"; }

# Prints the first visible window of process PID, waiting for it up to ten seconds; nothing if
# the process ends first or shows none.
window_of() {  # PID
  local w
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts $quartermaster in this folder with ARGS, its process in $pid and its window in $window,
# and lets it settle; ends the test when no window comes. Needs $work.
start_program() {  # ARGS...
  await_display
  "$quartermaster" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  window=$(window_of "$pid") || { fail "no window: $(cat "$work/err")"; exit 1; }
  sleep 0.5
}

# The title that desktops show for $window: its UTF-8 name, not the older property that holds
# text of the program's character set.
window_title() {
  LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_NAME 2>/dev/null |
    sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# Waits up to ten seconds for $window to bear the title TITLE.
title_is() {  # TITLE
  local wanted=$1
  await eval '[ "$(window_title)" = "$wanted" ]'
}

# Waits up to ten seconds for $window to bear the title TITLE with the note a SAVE that worked
# leaves, "(saved HH:MM)", or "(saved HH:MM; NOTE)" when a NOTE is given.
title_is_saved() {  # TITLE [NOTE]
  local wanted=$1 more=${2:+; $2}
  await eval '[[ "$(window_title)" == "$wanted (saved "[0-2][0-9]:[0-5][0-9]"$more)" ]]'
}

# The program's window at its default scale of 3 shows screen pixel (X, Y) at window pixels
# 3X to 3X + 2; these aim at the middle one. They need $window.
point_at() {  # X Y
  xdotool mousemove --window "$window" $((3 * $1 + 1)) $((3 * $2 + 1))
}
# A press and release apart in time, as a hand makes them.
click_at() {  # X Y
  point_at "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

# The key word typed on the hidden screen, then the screen left: a change not yet saved, which the
# title marks. Needs $window.
make_unsaved_change() {
  click_at 294 177
  xdotool type --delay 80 XYZZY
  sleep 0.3
  click_at 100 100
  title_is "Quartermaster — $(pwd -P) *" || fail "the title is '$(window_title)'"
}

# Keys held together as a hand plays them (alt Return): pressed one after another and held, then
# let go in the reverse order, with pauses; they go where the keyboard's focus is, through the
# window manager, which takes the keys it binds.
chord() {  # KEY...
  local key i
  for key; do
    xdotool keydown "$key"
    sleep 0.1
  done
  for ((i = $#; i > 0; i--)); do
    xdotool keyup "${!i}"
    sleep 0.1
  done
}

# The program's message box, a window of its own named as the program is, or TITLE (inside the
# window manager's frame, where there is one): its id, or nothing.
message_box() {  # [TITLE]
  local title=${1:-Quartermaster}
  xwininfo -root -tree | awk -v name="\"$title\":" 'index($0, name) && $1 ~ /^0x/ { print $1 }' | head -n1
}
# Waits up to ten seconds for the message box: its id, or nothing and false.
await_message_box() {  # [TITLE]
  local box
  for _ in $(seq 100); do
    box=$(message_box "$@")
    [ -n "$box" ] && { echo "$box"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits up to ten seconds for the message box, then presses its one button as a hand does; false
# when no box came.
answer_message_box() {  # [TITLE]
  local title=${1:-Quartermaster} box geometry x y w h
  box=$(await_message_box "$title") || return 1
  sleep 0.3
  geometry=$(xwininfo -id "$box" |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  read -r x y w h <<<"$geometry"
  # The button stands centred at the foot of the box, however many lines stand above it.
  xdotool mousemove $((x + w / 2)) $((y + h - 26))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  await eval '[ -z "$(message_box "$title")" ]'
}

# Starts an X server of its own on a free display and exports DISPLAY, with a window manager on
# it as users have one; stop both with stop_xvfb. Where no window manager is installed the server
# runs bare, and the tests that need one skip.
# An X server resets itself when its last client leaves, and a program that connects while it
# does finds no display: with -noreset one program may end and the next start at once.
xvfb_pid=""
start_xvfb() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb_pid=$!
  await test -s "$number" || { echo "Xvfb did not start"; rm -f "$number"; return 1; }
  export DISPLAY=":$(cat "$number")"
  rm -f "$number"
  start_window_manager
}
stop_xvfb() {
  stop_window_manager
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
}

# Openbox with the settings its package gives every user (the user's own would make the tests
# depend on them), ready once it has claimed the screen.
window_manager_pid=""
window_manager_config=""
start_window_manager() {
  command -v openbox >/dev/null || return 0
  window_manager_config=$(mktemp -d)
  XDG_CONFIG_HOME="$window_manager_config" openbox --sm-disable >/dev/null 2>&1 &
  window_manager_pid=$!
  await window_manager_runs || { echo "the window manager did not start"; return 1; }
}
stop_window_manager() {
  if [ -n "$window_manager_pid" ]; then
    kill "$window_manager_pid" 2>/dev/null || true
    wait "$window_manager_pid" 2>/dev/null || true
  fi
  [ -n "$window_manager_config" ] && rm -rf "$window_manager_config"
  window_manager_pid=""
  window_manager_config=""
}

# Whether a window manager that keeps the desktops' conventions runs on the display.
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; }
# Ends the test as skipped (status 77) unless one does.
needs_window_manager() { window_manager_runs || { echo "skipped: no window manager"; exit 77; }; }

# CPU time that process PID has had so far, all its threads, in nanoseconds.
cpu_ns() {  # PID
  cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# The wall clock in nanoseconds, on the scale of the program's frame log.
now_ns() { echo "${EPOCHREALTIME/./}000"; }

# The window brought back to 320 × 200 against a headless frame: the number of pixels that
# differ. They need $window, and $work for the screenshot.
differing() {  # PNG
  timeout 10 import -window "$window" "$work/window.png" 2>/dev/null &&
    convert "$work/window.png" -sample 320x200 "$work/window320.png" 2>/dev/null &&
    compare -metric AE "$work/window320.png" "$1" null: 2>&1
}
same_as() { [ "$(differing "$1")" = 0 ]; }  # PNG

# One click at (X, Y) on the chooser (--choose), made by the runner and by hand in the real
# window, each with a state folder of its own under $work: true when the window comes to the
# runner's frame after it, $work/shots/main.png. Needs $work, $replay and $quartermaster; sets
# pid and window. The runner's pointer is put back where the click was, as the desktop's stays.
click_chooser_as_headless() {  # X Y
  printf 'wait 5\nclick %d %d\nwait 5\nmove %d %d\nwait 5\nshot main\n' "$1" "$2" "$1" "$2" >"$work/script"
  (cd "$work" && XDG_STATE_HOME="$work/state-headless" timeout 60 "$replay" --choose --shots "$work/shots" \
    "$work/script" >/dev/null 2>"$work/replay.err")
  [ -f "$work/shots/main.png" ] || { echo "no headless frame: $(cat "$work/replay.err")"; exit 1; }
  await_display
  (cd "$work" && XDG_STATE_HOME="$work/state-window" exec "$quartermaster" --choose >"$work/out" 2>"$work/err") &
  pid=$!
  window=$(window_of "$pid") || { fail "no window: $(cat "$work/err")"; exit 1; }
  sleep 0.5
  click_at "$1" "$2"
  await same_as "$work/shots/main.png"
}
