#!/usr/bin/env bash
# The keyboard in the real window, on the hidden screen: a key that types no character (an
# arrow) still reaches the program, and breaks the key word typed around it; the word typed
# whole is taken. Each time the window is compared with the headless frame of the same moment.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
quartermaster=$(realpath "$1")
replay=$(realpath "$2")
demo_save=$(realpath "$3")
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
needs_display_and xdotool import convert compare

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$demo_save" "$work/save" >/dev/null || { echo "no demo save"; exit 1; }
cd "$work/save" || exit 1

# The hidden screen as it opens, and with the key word typed.
printf 'wait 5\nclick 294 177\nwait 5\nshot opened\ntype XYZZY\nwait 5\nshot word\n' >"$work/script"
timeout 60 "$replay" --shots "$work/shots" "$work/script" >/dev/null 2>"$work/replay.err"
[ -f "$work/shots/word.png" ] || { echo "no headless frames: $(cat "$work/replay.err")"; exit 1; }

await_display
"$quartermaster" >"$work/out" 2>"$work/err" &
pid=$!
window=$(window_of "$pid") || { fail "no window: $(cat "$work/err")"; exit 1; }
sleep 0.5
click_at 294 177
await same_as "$work/shots/opened.png" || fail "the hidden screen differs from the headless one in $(differing "$work/shots/opened.png") pixels"

xdotool key --delay 50 X Y Left Z Z Y
sleep 0.5
same_as "$work/shots/opened.png" || fail "the word was taken with an arrow inside it"
xdotool key --delay 50 X Y Z Z Y
await same_as "$work/shots/word.png" || fail "the word typed whole was not taken: $(differing "$work/shots/word.png") pixels differ"
exit "$failed"
