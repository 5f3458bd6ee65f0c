#!/usr/bin/env bash
# Takes the README's screenshots of the desktop program: the setup window,
# a results window with the note of a cut report, the Drive change dialog, a
# message box, and the graph windows of a two-variable linear program with
# an optimum and of an unbounded one. Runs optwin from a build folder (it builds nothing) on a
# virtual X display of its own with the openbox window manager, drives it
# with xdotool and writes docs/setup-window.png, docs/results-window.png,
# docs/drive-change.png, docs/message-box.png, docs/graph-window.png and
# docs/graph-unbounded.png.
#
#   tools/screenshots.sh [BUILD_DIR]     (default: build-cc, else build)
#
# Installs xvfb, openbox, xdotool and imagemagick through apt when missing.
# Not part of the test suite. SCREENSHOT_DISPLAY=:N picks the display number.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  for candidate in build-cc build; do
    if [ -x "$repo/$candidate/optwin" ]; then build=$repo/$candidate; break; fi
  done
fi
optwin=$(cd "${build:-.}" 2>/dev/null && pwd)/optwin
[ -x "$optwin" ] || { echo "No optwin in '${build:-build-cc or build}': build it first." >&2; exit 1; }

# The tools, installed when missing.
"$repo/tools/install-deps.sh" openbox xdotool imagemagick

# A display number nobody uses.
display=${SCREENSHOT_DISPLAY:-}
if [ -z "$display" ]; then
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
  done
fi
[ -n "$display" ] || { echo "No free display number between :70 and :99." >&2; exit 1; }
export DISPLAY=$display

# Short paths read well in the pictures: the runs work in this folder.
work=/tmp/opt-screenshots
rm -rf "$work"
mkdir -p "$work"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The example linear program, and one of 800 variables whose report is
# longer than a results window shows: x(i) + x(i+1) <= 10 + i mod 7.
cp "$repo/examples/lp.txt" "$work/lp.txt"
cp "$repo/examples/workshop.txt" "$work/workshop.txt"
# Maximise x + 2 y under x - y <= 1 and x + y >= 2: unbounded.
printf '0,1,x\r\n0,2,y\r\n0,3,RHS\r\n1,0,Mix\r\n1,1,1\r\n1,2,-1\r\n1,3,1\r\n2,0,Demand\r\n2,1,1\r\n2,2,1\r\n2,3,2\r\n3,0,Profit\r\n3,1,1\r\n3,2,2\r\n' \
  > "$work/unbounded.txt"
awk -v n=800 'BEGIN {
  for (j = 1; j <= n; j++) printf "0,%d,X%d\r\n", j, j
  printf "0,%d,Limit\r\n", n + 1
  for (i = 1; i <= n; i++) {
    printf "%d,0,Limit %d\r\n%d,%d,1\r\n", i, i, i, i
    if (i < n) printf "%d,%d,1\r\n", i, i + 1
    printf "%d,%d,%d\r\n", i, n + 1, 10 + i % 7
  }
  printf "%d,0,Profit\r\n", n + 1
  for (j = 1; j <= n; j++) printf "%d,%d,%d\r\n", n + 1, j, 1 + j % 5
}' > "$work/lp800.txt"

# Waits (up to a minute: a run may take a while) for a visible top-level
# window titled exactly $1 and prints its id.
window_named() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "No window '$1' appeared." >&2
  return 1
}

# A top-level window with the window manager's frame.
capture_window() { xdotool mousemove 0 1023; sleep 0.5; import -frame -window "$1" "$2"; }

# The child windows inside the frame are drawn by the program itself. The
# active one is found on a screenshot by its title bar's dark outline (its
# corners are rounded); its frame's grey border then runs down the left edge
# to the window's bottom.
title_outline='#1B4E6E'
child_border='#727272'
active_child_box() {  # screenshot -> "WIDTH HEIGHT LEFT TOP"
  local w h x y bottom
  read -r w h x y < <(convert "$1" -fill black +opaque "$title_outline" -fill white -opaque "$title_outline" \
                        -trim -format '%w %h %[fx:page.x] %[fx:page.y]\n' info:)
  bottom=$(convert "$1" -crop "1x$((1024 - y))+$x+$y" +repage txt:- | awk -v a="$title_outline" -v b="$child_border" '
    NR > 1 && !ended { split($1, at, /[,:]/); if ($3 == a || $3 == b) { seen = 1; last = at[2] } else if (seen) ended = 1 }
    END { print last }')
  [ "$w" -gt 100 ] && [ "${bottom:-0}" -gt "$h" ] || { echo "No active child window found on $1." >&2; return 1; }
  echo "$w $((bottom + 1)) $x $y"
}
# Captures the active child window into $1 once its place differs from $2
# (the place of the child window active before), waiting up to ten seconds.
capture_active_child() {
  local box=""
  xdotool mousemove 0 1023
  for _ in $(seq 20); do
    sleep 0.5
    import -window root "$work/screen.png"
    box=$(active_child_box "$work/screen.png" 2>/dev/null || true)
    if [ -n "$box" ] && [ "$box" != "${2:-}" ]; then break; fi
  done
  [ -n "$box" ] && [ "$box" != "${2:-}" ] || { echo "The expected child window did not appear." >&2; return 1; }
  local w h x y
  read -r w h x y <<< "$box"
  convert "$work/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$1"
  echo "$box"
}

# Starts optwin in the work folder (more arguments: shell commands run
# before it, such as a file size limit) and closes its first spreadsheet
# window with the close button of its title bar, leaving the setup window
# alone and active.
start_optwin() {
  (cd "$work" && eval "${1:-:}" && QT_STYLE_OVERRIDE=Fusion exec "$optwin") >/dev/null 2>&1 &
  optwin_pid=$!
  pids+=("$optwin_pid")
  window_named "Linear Programming" >/dev/null
  sleep 2
  import -window root "$work/screen.png"
  local w h x y
  read -r w h x y < <(active_child_box "$work/screen.png")
  xdotool mousemove $((x + w - 14)) $((y + 12)) click 1
  sleep 1
}
stop_optwin() { kill "$optwin_pid" 2>/dev/null || true; wait "$optwin_pid" 2>/dev/null || true; }

# Keys into the setup window: an access key, then the box's new text.
set_box() { xdotool key "$1" ctrl+a; xdotool type --delay 15 "$2"; }

# The setup window with the example's run; then the 800-variable run, its
# closing message and its results window.
start_optwin
set_box alt+1 lp.txt
set_box alt+l 2
set_box alt+e 1
set_box alt+g 1
set_box alt+n 3
xdotool key alt+x alt+s
set_box alt+i lp-result
setup=$(capture_active_child "$repo/docs/setup-window.png")

set_box alt+1 lp800.txt
set_box alt+l 800
set_box alt+e 0
set_box alt+g 0
set_box alt+n 800
set_box alt+i lp800-result
xdotool key Return
box=$(window_named "OPT - Solution")
capture_window "$box" "$repo/docs/message-box.png"
xdotool windowactivate --sync "$box" key Return
capture_active_child "$repo/docs/results-window.png" "$setup" >/dev/null
stop_optwin

# The Drive change dialog: with files limited to 16 KB the report cannot be
# written, as on a full disk; Yes to "Try Again?" opens the dialog.
start_optwin "ulimit -f 16; trap '' XFSZ"
set_box alt+1 lp800.txt
set_box alt+l 800
set_box alt+n 800
xdotool key alt+x
set_box alt+i lp800-full
xdotool key Return
# The message title is the last one set: the setup window's, or the spreadsheet's.
question=$(window_named "(OPT - Error|Spreadsheet Error)")
xdotool windowactivate --sync "$question" key alt+y
dialog=$(window_named "Drive change")
capture_window "$dialog" "$repo/docs/drive-change.png"
stop_optwin

# The graph of the workshop example, opened with Alt+G from its results
# window; then the graph of the unbounded program, which opens no results
# window, from the setup window's File menu.
start_optwin
setup=$(capture_active_child "$work/setup.png")
set_box alt+1 workshop.txt
set_box alt+l 2
set_box alt+e 1
set_box alt+g 1
xdotool key alt+x alt+s
set_box alt+i workshop-result
xdotool key Return
box=$(window_named "OPT - Solution")
xdotool windowactivate --sync "$box" key Return
results=$(capture_active_child "$work/results.png" "$setup")
xdotool key alt+g
capture_active_child "$repo/docs/graph-window.png" "$results" >/dev/null
stop_optwin

start_optwin
set_box alt+1 unbounded.txt
set_box alt+l 1
set_box alt+g 1
xdotool key alt+x
set_box alt+i unbounded-result
xdotool key Return
box=$(window_named "OPT - Revised Simplex")
xdotool windowactivate --sync "$box" key Return
sleep 1
setup=$(capture_active_child "$work/setup.png")
xdotool key alt+f g
capture_active_child "$repo/docs/graph-unbounded.png" "$setup" >/dev/null
stop_optwin

ls -l "$repo"/docs/{setup-window,results-window,drive-change,message-box,graph-window,graph-unbounded}.png
