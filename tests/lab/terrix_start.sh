#!/usr/bin/env bash
# The built laboratory program on a new installation under a virtual X server:
# its main window appears, the first start has laid out the sample master,
# planning and laboratory data, and "Daten" > "Ende" ends it.
set -u
terrix=$1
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || scheitern "no X server"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM QV_VIEW

mkdir -p "$work/home"
printf '[windows]\ndevice=PDF,PDF,C:\\DRUCK\n' >"$work/home/win.ini"
(cd "$work/home" && QV_HOME="$work/home" exec "$terrix") >"$work/terrix.log" 2>&1 &
prog=$!

fenster=""
for _ in $(seq 100); do
  fenster=$(xdotool search --onlyvisible --name '^Düngeplan - Labor$' 2>/dev/null | head -1)
  [ -n "$fenster" ] && break
  kill -0 "$prog" 2>/dev/null || scheitern "terrix ended: $(cat "$work/terrix.log")"
  sleep 0.1
done
[ -n "$fenster" ] || scheitern "no main window"
echo "main window $fenster: $(xdotool getwindowname "$fenster")"
for datei in nahrstff.btr nsoll.btr bukd.btr bual.btr schaetz.ini nmin.txt; do
  ls "$work/home/dat" | grep -qi "^$datei\$" || scheitern "no $datei in dat"
done

# The end has no accelerator: through the menu.
xdotool windowfocus --sync "$fenster" key alt+d
sleep 0.5
xdotool key e
for _ in $(seq 50); do kill -0 "$prog" 2>/dev/null || break; sleep 0.1; done
kill -0 "$prog" 2>/dev/null && scheitern "Daten > Ende did not end terrix"
wait "$prog"
rc=$?
prog=0
[ "$rc" -eq 0 ] || scheitern "terrix ended with $rc"
echo "ok"
