#!/usr/bin/env bash
# A built program on a new installation under a virtual X server: its main
# window appears, the first start has laid out the data files named, and
# the keys given end it.
#
#   programm_start.sh PROGRAM "WINDOW TITLE" "FILE..." KEYS...
#
# Each of KEYS is one xdotool key argument, sent half a second apart.
set -u
programm=$1
titel=$2
dateien=$3
shift 3
work=$(mktemp -d)
xvfb=0
prog=0
aufraeumen() {
  [ "$prog" -ne 0 ] && kill "$prog" 2>/dev/null
  [ "$xvfb" -ne 0 ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap aufraeumen EXIT
scheitern() { echo "FAIL: $*"; exit 1; }
name=$(basename "$programm")

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || scheitern "no X server"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM QV_VIEW

mkdir -p "$work/home"
printf '[windows]\ndevice=PDF,PDF,C:\\DRUCK\n' >"$work/home/win.ini"
(cd "$work/home" && QV_HOME="$work/home" exec "$programm") >"$work/$name.log" 2>&1 &
prog=$!

fenster=""
for _ in $(seq 100); do
  fenster=$(xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null | head -1)
  [ -n "$fenster" ] && break
  kill -0 "$prog" 2>/dev/null || scheitern "$name ended: $(cat "$work/$name.log")"
  sleep 0.1
done
[ -n "$fenster" ] || scheitern "no main window"
echo "main window $fenster: $(xdotool getwindowname "$fenster")"
for datei in $dateien; do
  ls "$work/home/dat" | grep -qi "^$datei\$" || scheitern "no $datei in dat"
done

xdotool windowfocus --sync "$fenster"
for taste in "$@"; do
  xdotool key "$taste"
  sleep 0.5
done
for _ in $(seq 50); do kill -0 "$prog" 2>/dev/null || break; sleep 0.1; done
kill -0 "$prog" 2>/dev/null && scheitern "$* did not end $name"
wait "$prog"
rc=$?
prog=0
[ "$rc" -eq 0 ] || scheitern "$name ended with $rc"
echo "ok"
