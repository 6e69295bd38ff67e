#!/usr/bin/env bash
# The program as `make run` starts it: scripts/run-with-zone with the build's own launcher and install folder,
# in its own process under an X server of its own, with an empty storage folder. The launcher must check, load
# and hand over; the game must draw its cover and, after a tap on it and on the name's confirm button, start its
# scripted first fight, in which it is stopped. Then once more with the same (now used) storage folder and the
# zone server as its own program already listening, where a tap on the cover leads to the town, and on through
# the tutorial's two first story fights, each won and paid by that server, back to the town. Any signal or early
# exit fails. It minds only the processes it starts (their pids, never a search over the machine) and ends them
# within seconds on any failure.
#   launcher-start.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd); src=$(cd "$2" && pwd)
limit=${VT_START_SECONDS:-240}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "launcher-start: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
work=$(mktemp -d)
xpid=""; runpid=""; zpid=""; launcher=""; runzone=""
# Ends one process this script started: SIGTERM, then SIGKILL when it is still there 5 s later.
end_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}
# The launcher first: run-with-zone then ends and stops the zone server it started.
cleanup() {
  end_pid "$launcher"; end_pid "$runzone"; end_pid "$runpid"; end_pid "$zpid"; end_pid "$xpid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# An X server on a display number nobody uses, at the size of a laptop screen.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "launcher-start: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
# The window must reach this X server whatever the caller's environment names (a test runner's offscreen driver).
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"

fail() {
  echo "launcher-start: $*"
  echo "--- the program's output:"; tail -n 40 "$log"
  exit 1
}
started=0
log=/dev/null
# The lines of the log before the current step: a panel counts once it opens after them.
mark=0
seen() { tail -n +"$((mark + 1))" "$log" | grep -qx "vantor: panel $1"; }
# Waits for a panel, failing when the run ended first or the time is up.
await() {
  while ! seen "$1"; do
    kill -0 "$runpid" 2>/dev/null || { wait "$runpid"; fail "the program ended ($?) before $1"; }
    [ $(( $(date +%s) - started )) -lt "$limit" ] || fail "no $1 within $limit s"
    sleep 0.5
  done
}
# Taps points of the game's window (window coordinates) in turn until the next panel shows. With the tutorial
# on, only the control it points at takes a tap, so the points can name every control the way goes through.
#   taps_until NEXT X1 Y1 [X2 Y2 ...]
taps_until() {
  local next=$1 win i; shift
  local points=("$@")
  while ! seen "$next"; do
    for ((i = 0; i < ${#points[@]}; i += 2)); do
      win=$(xdotool search --onlyvisible --pid "$launcher" 2>/dev/null | head -n 1)
      [ -n "$win" ] && xdotool mousemove --window "$win" "${points[i]}" "${points[i + 1]}" click 1 2>/dev/null
      for _ in 1 2 3 4 5 6; do seen "$next" && return; sleep 0.5; done
    done
    kill -0 "$runpid" 2>/dev/null || { wait "$runpid"; fail "the program ended ($?) before $next"; }
    [ $(( $(date +%s) - started )) -lt "$limit" ] || fail "no $next within $limit s"
  done
}
run() {
  log="$work/run$1.log"
  started=$(date +%s); mark=0
  (cd "$work" && exec "$src/scripts/run-with-zone" "$build") >"$log" 2>&1 &
  runpid=$!
  launcher=""; runzone=""
  # run-with-zone's own children: its launcher, and the zone server it started, if any.
  for _ in $(seq 200); do
    launcher=$(pgrep -P "$runpid" -f "^$build/src/vantor/vantor-launcher" || true)
    [ -n "$launcher" ] && break
    kill -0 "$runpid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$launcher" ] || fail "the launcher did not start"
  runzone=$(pgrep -P "$runpid" -f "^$build/tools/zone/vantor-zone" || true)
  await PanelCover
  grep -q "^vantor-launcher: handed over to the logic module" "$log" || fail "the cover came without a hand-over"
}
stop() {
  # SIGTERM to the launcher, as a user's Ctrl-C: it ends its module's frame loop and exits 0, and run-with-zone
  # then stops the zone server it started.
  kill "$launcher" 2>/dev/null
  for _ in $(seq 300); do kill -0 "$runpid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$runpid" 2>/dev/null && fail "the program did not end within 30 s of SIGTERM"
  wait "$runpid"; local rc=$?
  runpid=""; launcher=""; runzone=""
  grep -qiE "segmentation|core dumped|AddressSanitizer|runtime error" "$log" && fail "the run reported a fault"
  [ $rc -eq 0 ] || fail "the run ended with $rc when stopped"
}

# 1. Empty storage folder; run-with-zone starts the zone server.
# The install folder's default server entry is this port: with another program on it, the launcher would log in
# there, so the test stops at once and says so.
port_taken() {
  (exec 3<>/dev/tcp/127.0.0.1/20241) 2>/dev/null || return 1
  echo "launcher-start: the default zone port 20241 is taken (another \`make run\` or zone server?); free it and run again"
  command -v ss >/dev/null && ss -ltnp 2>/dev/null | grep -w 20241
  exit 1
}
port_taken
run 1
taps_until PanelCreatUser 480 400
# The name confirmed, the scripted first fight, stopped in its middle: the program must still end cleanly.
taps_until PanelBattle 480 434
sleep 3
stop

# 2. The storage folder of the first run, and a zone server already listening on the default entry: the
# launcher starts no other, and the player logs in to the town.
port_taken
"$build/tools/zone/vantor-zone" --assets "$build/src/vantor/assets" --host 127.0.0.1 --port 20241 \
  >"$work/zone.log" 2>&1 &
zpid=$!
for _ in $(seq 100); do grep -q "listening" "$work/zone.log" && break; sleep 0.1; done
grep -q "listening" "$work/zone.log" || { cat "$work/zone.log"; fail "the zone server did not start"; }
run 2
grep -q "^vantor-zone: listening" "$log" && fail "run-with-zone started a second zone server"
taps_until PanelHome 480 400
# Each step of the fights below has the whole time of its own (a sanitized fight is several times slower), and
# waits for a panel opened after it began (the town's scripted fight came before).
step() { started=$(date +%s); mark=$(wc -l <"$log"); }
# The zone server's lines of what a won story fight paid (the server that answers is the one started above).
paid() { grep -c "granted [0-9]* money for STORYLINE" "$work/zone.log"; }
# Then the tutorial's first story fight (the battle building, chapter 1 and its challenge, the hero placed and
# the start), fought to its end: a tap on the ground moves the fight's talk on. The server must pay the win.
step; taps_until PanelBattleList 500 305
step; taps_until PanelTactical 105 290 865 482
step; taps_until PanelBattle 108 210 815 490
step; taps_until PanelFightResult 600 540
for _ in $(seq 20); do [ "$(paid)" -ge 1 ] && break; sleep 0.5; done
[ "$(paid)" -ge 1 ] || fail "stage 1-1 was won on screen and the zone server paid nothing: $(grep -E '1008003|refused' "$work/zone.log" | tail -n 3)"
# The guide's next stage (1-2), won the same way, and its way home, where the rewards stand in the town.
step; taps_until PanelBattleList 668 608
step; taps_until PanelTactical 865 482
step; taps_until PanelBattle 108 210 815 490
step; taps_until PanelFightResult 600 540
for _ in $(seq 20); do [ "$(paid)" -ge 2 ] && break; sleep 0.5; done
[ "$(paid)" -ge 2 ] || fail "stage 1-2 was won on screen and the zone server paid nothing"
step; taps_until PanelHome 790 48
stop
echo "launcher-start: the first run stopped in its scripted fight; cover and town reached twice (empty and used storage folder); stages 1-1 and 1-2 won and paid"
