#!/usr/bin/env bash
# The sandbox in a real window under a virtual X server: look at it, switch to
# fullscreen with F11 and back, click the door with a real pointer event while
# fullscreen, see it open, close the window as a window manager would, and
# check that the program logged its exit and ended with 0. Then the game's
# title screen, which ticks 250 frames a second, must not draw more pictures
# than the display can show; and a saved game continued from it must be heard.
#
#   window_test.sh PEXO WINDOW_PROBE WORK_DIR
set -uo pipefail

if (($# != 3)); then
  echo "usage: $0 PEXO WINDOW_PROBE WORK_DIR" >&2
  exit 2
fi

# Run under our own X server; the window needs the real X11 video driver.
if [ -z "${PEXO_WINDOW_TEST_INNER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    env PEXO_WINDOW_TEST_INNER=1 SDL_VIDEODRIVER=x11 "$0" "$@"
fi

pexo=$1
probe=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
pass=setup
pid=
win=
log=
out=

now_ms() { date +%s%3N; }

# Ends pexo if it is still running: politely, then for sure.
stop_pexo() {
  [ -n "$pid" ] || return 0
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    local deadline=$(($(now_ms) + 2000))
    while kill -0 "$pid" 2>/dev/null && (($(now_ms) < deadline)); do sleep 0.05; done
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  pid=
}
trap stop_pexo EXIT

fail() {
  echo "window test FAILED ($pass): $*" >&2
  stop_pexo
  if [ -n "$log" ]; then
    echo "--- pexo log ($log) ---" >&2
    cat "$log" >&2 2>/dev/null
  fi
  exit 1
}

# How long a check waits for what it expects; each returns as soon as it holds,
# so a generous wait costs nothing, and a loaded machine (a parallel test run
# under the sanitizers) still gets there.
patience_ms=10000

# expect_pixel WHAT X Y RRGGBB TIMEOUT_MS: screenshots until the screen pixel
# at absolute X,Y has the colour (the program may not have drawn it yet).
expect_pixel() {
  local what=$1 x=$2 y=$3 want=$4 deadline=$(($(now_ms) + $5)) got shot
  shot=$out/$what.png
  while :; do
    "$probe" shot "$shot" || fail "cannot take a screenshot"
    got=$("$probe" pixel "$shot" "$x" "$y") || fail "cannot read the pixel $x,$y of $shot"
    if [ "$got" = "$want" ]; then
      echo "ok ($pass): $what: #$got at $x,$y"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "pexo ended while waiting for $what"
    (($(now_ms) >= deadline)) && fail "$what: pixel $x,$y is #$got, expected #$want (see $shot)"
    sleep 0.05
  done
}

# expect_window QUERY WHAT WANT TIMEOUT_MS: what the probe's QUERY says of the
# window, until it is WANT: geometry, its place and size on the screen
# ("X Y W H"); state, its _NET_WM_STATE atoms, sorted ("none": no state).
expect_window() {
  local query=$1 what=$2 want=$3 deadline=$(($(now_ms) + $4)) got
  while :; do
    got=$("$probe" "$query" "$win") || fail "cannot read the window's $query"
    if [ "$got" = "$want" ]; then
      echo "ok ($pass): $what: the window's $query is $got"
      return 0
    fi
    (($(now_ms) >= deadline)) && fail "$what: the window's $query is $got, expected $want"
    sleep 0.05
  done
}
expect_geometry() { expect_window geometry "$@"; }
expect_state() { expect_window state "$@"; }

# settled_geometry: the window's place and size once two reads 200 ms apart agree.
settled_geometry() {
  local last= got deadline=$(($(now_ms) + patience_ms))
  while :; do
    got=$("$probe" geometry "$win") || fail "cannot read the window's geometry"
    [ "$got" = "$last" ] && break
    (($(now_ms) >= deadline)) && fail "the window keeps changing (now $got)"
    last=$got
    sleep 0.2
  done
  echo "$got"
}

# The screen point of a stage point in fullscreen: the 800 x 480 stage scaled
# by 1.28 into the 1024 x 768 screen, centred with bars above and below.
fs_x() { echo $(($1 * 128 / 100)); }
fs_y() { echo $((77 + $1 * 128 / 100)); }

# expect_log TEXT TIMEOUT_MS
expect_log() {
  local deadline=$(($(now_ms) + $2))
  until grep -qF -- "$1" "$log"; do
    (($(now_ms) >= deadline)) && fail "the log has no line '$1'"
    sleep 0.05
  done
  echo "ok ($pass): log: $1"
}

# One run of the sandbox in a window; the arguments are extra environment of pexo.
run_pass() {
  pass=$1
  shift
  out=$work/$pass
  log=$out/pexo.log
  mkdir -p "$out/data"

  env "$@" "$pexo" --sandbox --log --data-dir "$out/data" 2>"$log" &
  pid=$!

  local found wx wy ww wh
  found=$("$probe" wait Pexo 10000) || fail "the window 'Pexo' did not appear"
  read -r win wx wy ww wh <<<"$found"
  echo "window $win at $wx,$wy size ${ww}x$wh"
  # At its first size the window shows the stage one to one.
  [ "$ww" = 800 ] && [ "$wh" = 480 ] || fail "the window is ${ww}x$wh, expected 800x480"

  # Stage points of the sandbox: open floor and the closed door.
  local bg_x=20 bg_y=300 door_x=140 door_y=280
  expect_pixel before-background $((wx + bg_x)) $((wy + bg_y)) 203040 "$patience_ms"
  expect_pixel before-door $((wx + door_x)) $((wy + door_y)) C03020 "$patience_ms"

  # F11: the whole screen, the stage letterboxed in it, the pointer mapped to it.
  "$probe" key "$win" F11 || fail "cannot press F11"
  expect_geometry fullscreen "0 0 1024 768" "$patience_ms"
  expect_pixel fullscreen-bar 512 30 000000 "$patience_ms"
  expect_pixel fullscreen-background "$(fs_x $bg_x)" "$(fs_y $bg_y)" 203040 "$patience_ms"
  expect_pixel fullscreen-door "$(fs_x $door_x)" "$(fs_y $door_y)" C03020 "$patience_ms"
  "$probe" click "$win" "$(fs_x $door_x)" "$(fs_y $door_y)" || fail "cannot click the door"
  # The door plays its "Open" segment and stops on its dark last frame.
  expect_log "Sandbox: the door opens" "$patience_ms"
  expect_pixel fullscreen-after-door "$(fs_x $door_x)" "$(fs_y $door_y)" 101010 "$patience_ms"
  expect_log "Sandbox: door open on frame 10" "$patience_ms"

  # A second F11 gives the window back as it was.
  "$probe" key "$win" F11 || fail "cannot press F11 again"
  expect_geometry windowed "$wx $wy 800 480" "$patience_ms"
  expect_pixel after-door $((wx + door_x)) $((wy + door_y)) 101010 "$patience_ms"
  expect_pixel after-background $((wx + bg_x)) $((wy + bg_y)) 203040 "$patience_ms"

  close_and_expect_exit
  expect_log "Application exiting" 0
}

# SDL's software renderer, with no OpenGL at all: leak checking stays on.
# closes the window of the current pass and expects a clean end.
close_and_expect_exit() {
  "$probe" close "$win" || fail "cannot send the close message"
  expect_exit "the close"
}

# expect_exit WHAT: pexo ends within 10 s of WHAT, with exit code 0.
expect_exit() {
  local deadline=$(($(now_ms) + 10000)) code
  while kill -0 "$pid" 2>/dev/null; do
    (($(now_ms) >= deadline)) && fail "pexo is still running 10 s after $1"
    sleep 0.05
  done
  wait "$pid"
  code=$?
  pid=
  [ "$code" = 0 ] || fail "pexo ended with exit code $code, expected 0"
  echo "ok ($pass): exit code 0"
}

# The processor time pexo has used so far, in clock ticks (user and system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

# report_core_share WHAT SECONDS: sleeps SECONDS while pexo runs and reports
# the share of one core it took meanwhile (reported, never checked: it depends
# on the machine and its load).
report_core_share() {
  local what=$1 ticks_per_s idle_start idle_ms before after
  ticks_per_s=$(getconf CLK_TCK)
  before=$(cpu_ticks "$pid")
  idle_start=$(now_ms)
  sleep "$2"
  after=$(cpu_ticks "$pid")
  idle_ms=$(($(now_ms) - idle_start))
  if [ -n "$before" ] && [ -n "$after" ] && ((idle_ms > 0)); then
    echo "$pass: $what took $(((after - before) * 1000 * 1000 / ticks_per_s / idle_ms / 10)) % of one core" \
      "($(((after - before) * 1000 / ticks_per_s)) ms of processor time in $idle_ms ms)"
  fi
}

# The game's title screen for two seconds: its stage ticks far faster than
# the display refreshes (60 a second on this virtual screen), the window
# draws at most about that many pictures. While it idles there, the share of
# one core it takes is measured and reported (not checked: it depends on the
# machine and its load). The game opens sound output too,
# whose unloaded drivers leave allocations LeakSanitizer cannot name, so this
# pass runs without leak checking as well.
title_pass() {
  pass=title
  out=$work/$pass
  log=$out/pexo.log
  mkdir -p "$out/data"
  SDL_RENDER_DRIVER=software ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$pexo" --log --data-dir "$out/data" 2>"$log" &
  pid=$!
  local found
  found=$("$probe" wait Pexo 10000) || fail "the window 'Pexo' did not appear"
  sleep 1
  report_core_share "the idle title screen" 2
  # Found again: SDL may have made the window anew while choosing its renderer.
  found=$("$probe" wait Pexo 5000) || fail "the window 'Pexo' is gone"
  read -r win _ <<<"$found"
  close_and_expect_exit
  local line frames pictures ms
  line=$(grep -o 'Window: [0-9]* frames and [0-9]* pictures in [0-9]* ms' "$log") || fail "no drawing count in the log"
  read -r frames pictures ms <<<"$(echo "$line" | tr -cs '0-9' ' ')"
  echo "$pass: $line"
  ((ms > 0 && pictures * 1000 / ms <= 70)) || fail "$pictures pictures in $ms ms: more than the display shows"
  ((frames > pictures)) || fail "$frames frames for $pictures pictures: the stage did not tick at its own rate"
  echo "ok ($pass): at most one picture per refresh"
}

# Saves a game headless in the winner's room into $out/data, its main flow
# ended: the game the window passes continue.
save_in_winners_room() {
  mkdir -p "$out/data"
  cat >"$out/save.scenario" <<'SCENARIO'
start game in CUARTO_GANADOR
wait 3
click mcPresentation.btnMainJugar
click mcPresentation.btnMainContinuar
until game-state 101 within 400
until scene CUARTO_GANADOR within 400
until main-flow none within 400
save now
SCENARIO
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$pexo" --headless --data-dir "$out/data" \
    --scenario "$out/save.scenario" >"$out/save.out" 2>&1 || fail "the saving run failed: $(cat "$out/save.out")"
}

# Starts the program over $out/data in a window, with the environment given
# (VAR=value ...), and continues the saved game: Play (the continue caption
# on it), then the instructions' Continue; each waits for its button's colour
# first. Without leak checking, as the title pass.
continue_in_window() {
  env SDL_RENDER_DRIVER=software ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" \
    "$pexo" --log --data-dir "$out/data" 2>"$log" &
  pid=$!
  local found wx wy
  found=$("$probe" wait Pexo 10000) || fail "the window 'Pexo' did not appear"
  read -r win wx wy _ <<<"$found"
  expect_pixel title-play $((wx + 300)) $((wy + 205)) 5A3A7A "$patience_ms"
  # Found again: SDL may have made the window anew while choosing its renderer.
  found=$("$probe" wait Pexo 5000) || fail "the window 'Pexo' is gone"
  read -r win _ <<<"$found"
  "$probe" click "$win" 400 222 || fail "cannot click Play"
  expect_pixel instructions-continue $((wx + 300)) $((wy + 385)) 3A5A7A "$patience_ms"
  "$probe" click "$win" 400 402 || fail "cannot click Continue"
  expect_log "/////TERMINO RESTARTGAME*****" "$patience_ms"
}

# A game continued from the title screen is heard. A headless run of the same
# program saves a game in the winner's room; the window then shows the title,
# Play and Continue are pressed with the real pointer, and SDL's disk audio
# driver records what the mixer sends to the device (16-bit stereo). Once play
# has resumed, the seconds recorded must be sound (the room's ambience), not
# silence; the share of one core those seconds of idle play took is reported.
# Without leak checking, as the title pass.
continue_pass() {
  pass=continue
  out=$work/$pass
  log=$out/pexo.log
  save_in_winners_room
  echo "ok ($pass): a game saved in the winner's room"

  local audio=$out/audio.raw
  continue_in_window SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
  # The new run's audio probe (200 ms) lets the held-back sounds start.
  sleep 0.5
  local from to
  from=$(stat -c %s "$audio") || fail "the disk audio driver wrote no $audio"
  # The same three seconds measure idle play in a window.
  report_core_share "idle play in the winner's room" 3
  to=$(stat -c %s "$audio")
  close_and_expect_exit
  local counts heard total
  counts=$(tail -c +$((from + 1)) "$audio" | head -c $((to - from)) | od -An -v -td2 -w2 |
    awk '$1 != 0 { n++ } END { print n + 0, NR + 0 }')
  read -r heard total <<<"$counts"
  echo "$pass: $heard of $total samples after the continue are not silent"
  ((total > 44100)) || fail "only $total samples were recorded in 3 s"
  ((heard * 10 >= total * 9)) || fail "$heard of $total samples are not silent: the continued game is not heard"
  echo "ok ($pass): the continued game is heard"
}

# Under a window manager (openbox), once: F11 asks it for the whole screen,
# the stage letterboxed and centred in it, with nothing of the frame left;
# a second F11 gives the window back where it was and as large as it was.
# The same from a maximized window gives it back maximized.
# SDL's work with the manager leaves allocations in X libraries it unloads,
# which LeakSanitizer cannot name: this pass runs without leak checking.
wm_pid=
# Ends openbox as stop_pexo ends pexo (politely, then for sure).
stop_wm() {
  local pexo_pid=$pid
  pid=$wm_pid
  stop_pexo
  wm_pid=
  pid=$pexo_pid
}

window_manager_pass() {
  pass=window-manager
  out=$work/$pass
  log=$out/pexo.log
  mkdir -p "$out/data" "$out/home"
  trap 'stop_pexo; stop_wm' EXIT
  HOME=$out/home XDG_CONFIG_HOME=$out/home XDG_CACHE_HOME=$out/home openbox --sm-disable >"$out/openbox.log" 2>&1 &
  wm_pid=$!
  local deadline=$(($(now_ms) + patience_ms))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$out/openbox.log")"
    (($(now_ms) >= deadline)) && fail "openbox did not take the screen"
    sleep 0.05
  done
  echo "ok ($pass): openbox manages the screen"

  SDL_RENDER_DRIVER=software ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$pexo" --sandbox --log --data-dir "$out/data" 2>"$log" &
  pid=$!
  local found wx wy ww wh last=
  "$probe" wait Pexo 10000 >/dev/null || fail "the window 'Pexo' did not appear"
  # The manager frames and places the window (SDL may make it anew while
  # choosing its renderer): wait until the same window stays put.
  deadline=$(($(now_ms) + patience_ms))
  while :; do
    found=$("$probe" wait Pexo 2000) || fail "the window 'Pexo' is gone"
    [ "$found" = "$last" ] && break
    (($(now_ms) >= deadline)) && fail "the window keeps changing (now $found)"
    last=$found
    sleep 0.2
  done
  read -r win wx wy ww wh <<<"$found"
  echo "window $win placed at $wx,$wy size ${ww}x$wh"
  [ "$ww" = 800 ] && [ "$wh" = 480 ] || fail "the window is ${ww}x$wh, expected 800x480"
  expect_pixel before-background $((wx + 20)) $((wy + 300)) 203040 "$patience_ms"

  "$probe" key "$win" F11 || fail "cannot press F11"
  expect_geometry fullscreen "0 0 1024 768" "$patience_ms"
  # The stage's floor reaches both sides and both its own edges (stage rows
  # 0 and 479); black bars of 77 rows above and below, down to the last row.
  expect_pixel fullscreen-left 0 384 203040 "$patience_ms"
  expect_pixel fullscreen-right 1023 384 203040 "$patience_ms"
  expect_pixel fullscreen-stage-top "$(fs_x 20)" "$(fs_y 0)" 203040 "$patience_ms"
  expect_pixel fullscreen-stage-bottom "$(fs_x 20)" "$(fs_y 479)" 203040 "$patience_ms"
  local at
  for at in "512 0" "512 76" "512 $(($(fs_y 479) + 2))" "512 767" "0 767" "1023 767"; do
    expect_pixel "fullscreen-bar-at-${at/ /-}" $at 000000 "$patience_ms"
  done

  "$probe" key "$win" F11 || fail "cannot press F11 again"
  expect_geometry windowed "$wx $wy 800 480" "$patience_ms"
  expect_pixel after-background $((wx + 20)) $((wy + 300)) 203040 "$patience_ms"

  # Maximized with the frame's button, then F11 twice: the window comes back
  # maximized, as large as it was, and un-maximized it has its size from
  # before again.
  local maximized_state="_NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_MAXIMIZED_VERT" maximized
  "$probe" maximize "$win" on || fail "cannot maximize the window"
  expect_state maximized "$maximized_state" "$patience_ms"
  maximized=$(settled_geometry)
  [ "$maximized" != "$wx $wy 800 480" ] || fail "maximized, the window kept its size"
  echo "maximized at $maximized"
  "$probe" key "$win" F11 || fail "cannot press F11 in the maximized window"
  expect_geometry fullscreen-from-maximized "0 0 1024 768" "$patience_ms"
  "$probe" key "$win" F11 || fail "cannot press F11 again in the whole screen"
  expect_state maximized-again "$maximized_state" "$patience_ms"
  expect_geometry maximized-again "$maximized" "$patience_ms"
  "$probe" maximize "$win" off || fail "cannot un-maximize the window"
  expect_state restored none "$patience_ms"
  expect_geometry restored "$wx $wy 800 480" "$patience_ms"

  close_and_expect_exit
  expect_log "Application exiting" 0
  stop_wm
}

# Closing the window during play saves first: a game saved headless in the
# winner's room is continued in the window, played on for a moment, and the
# window closed as a window manager would. The program ends with 0 and the
# slot holds a newer save, the one before it kept beside it. Then the same
# with SIGTERM in place of the close, and with two signals close together.
# Without leak checking, as the title pass.
close_in_play_pass() {
  pass=close-in-play
  out=$work/$pass
  log=$out/pexo.log
  save_in_winners_room
  local slot=$out/data/Pexo/Player1/slot1.txt before
  before=$(md5sum <"$slot") || fail "the saving run left no slot"
  close_in_play_continue
  close_and_expect_exit
  expect_log "se guarda antes de salir" 0
  expect_log "Termina SaveGame" 0
  [ "$(md5sum <"$slot")" != "$before" ] || fail "the slot is as it was before the close"
  [ "$(md5sum <"$slot.bak")" = "$before" ] || fail "the save before the close is not kept beside the slot"
  echo "ok ($pass): the close saved the game"

  # The system's request to end (SIGTERM) is taken as a close.
  before=$(md5sum <"$slot")
  close_in_play_continue
  kill -TERM "$pid"
  expect_exit SIGTERM
  expect_log "Termina SaveGame" 0
  [ "$(md5sum <"$slot")" != "$before" ] || fail "the slot is as it was before SIGTERM"
  echo "ok ($pass): SIGTERM saved the game"

  # Stop signals close together, as a logout sends them, are one request:
  # the save finishes, then the program ends with 0.
  signals_save "TERM and HUP at once" TERM 0 HUP
  signals_save "TERM twice 50 ms apart" TERM 0.05 TERM
}

# signals_save WHAT SIGNAL PAUSE SIGNAL: continues the saved game, sends the
# two signals PAUSE seconds apart, and expects a newer slot and exit code 0.
signals_save() {
  local slot=$out/data/Pexo/Player1/slot1.txt before
  before=$(md5sum <"$slot")
  close_in_play_continue
  kill -"$2" "$pid"
  sleep "$3"
  kill -"$4" "$pid" 2>/dev/null
  expect_exit "$1"
  expect_log "Termina SaveGame" 0
  [ "$(md5sum <"$slot")" != "$before" ] || fail "the slot is as it was before $1"
  echo "ok ($pass): $1 saved the game"
}

# Continues the saved game in a window and plays on for a moment.
close_in_play_continue() {
  log=$out/pexo-$(now_ms).log
  continue_in_window SDL_AUDIODRIVER=dummy
  sleep 1
}

run_pass software SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# The renderer players get (OpenGL, here Mesa's software driver). Mesa unloads
# that driver while allocations are still held by it; with the library gone
# LeakSanitizer cannot name them, so only this pass runs without leak checking.
run_pass accelerated "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
title_pass
continue_pass
close_in_play_pass
window_manager_pass
echo "window test passed"
